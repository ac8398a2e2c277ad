#include "SqlRowSource.h"

#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/ReadApart.h"
#include "core/database/Reconnect.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace qv
{

namespace
{

// A prefix for LIKE: its wildcards and the escape character taken as
// themselves.
QString LikePrefix(const QString& prefix)
{
    QString escaped;
    for (const QChar c : prefix.toLower()) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return Sql::quote(escaped + QLatin1Char('%')) + QStringLiteral(" escape '!'");
}

// The whole numbers whose text begins with `digits` (no sign, no leading
// zero), as ranges of the column's values: the digits themselves, then the
// ten numbers they begin, the hundred... up to the largest whole number. A
// look in the column's index for each, where `like` would read every row
// before the first that matches. Empty when the text is no such prefix.
// Up to `largest`, the most the column can hold: a range past it finds
// nothing and only costs the server its planning.
QStringList DigitPrefixRanges(const QString& column, const QString& digits, std::int64_t largest)
{
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == QLatin1Char('0') ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t low = digits.toLongLong();
    std::int64_t high = low;
    QStringList ranges;
    while (low <= largest) {
        ranges << QStringLiteral("%1 between %2 and %3")
                      .arg(column)
                      .arg(low)
                      .arg(std::min(high, largest));
        if (low > kLargest / 10)
            break;
        low *= 10;
        high = high > (kLargest - 9) / 10 ? kLargest : high * 10 + 9;
    }
    return ranges;
}

// Whether the column of the table holds texts, which compare as the text
// range of a typed find takes them.
// The table and column a list's column names: a column named with its
// table ("contracts.title") is that table's, wherever the list reads from.
std::pair<QString, QString> Named(const QString& table, const QString& column)
{
    const qsizetype dot = column.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {table, column};
    return {column.left(dot), column.mid(dot + 1)};
}

const schema::Column* ColumnOf(const QString& table, const QString& column)
{
    const auto [owner, name] = Named(table, column);
    const schema::Table* t = schema::findTable(owner);
    return t ? schema::findColumn(*t, name) : nullptr;
}

// Whether a list sorted by the column reads it by an index that keeps it
// without regard to case.
bool SortsWithoutCase(const QString& table, const QString& column)
{
    const auto [owner, name] = Named(table, column);
    return schema::sortsWithoutCase(owner, name);
}

bool IsTextColumn(const QString& table, const QString& column)
{
    const schema::Column* c = ColumnOf(table, column);
    return c && (c->type == schema::ColType::Text || c->type == schema::ColType::KeyText ||
                 c->type == schema::ColType::Memo);
}

// A column the database compares without regard to case already.
bool ComparesWithoutCase(const QString& table, const QString& column)
{
    const schema::Column* c = ColumnOf(table, column);
    return c && c->type == schema::ColType::KeyText;
}

// The most a whole-number column holds: four bytes on a server unless it is
// wide, eight in the embedded file.
std::int64_t LargestWhole(const QString& table, const QString& column)
{
    const schema::Column* c = ColumnOf(table, column);
    const bool lite = CurrentDialect().kind() == Dialect::Kind::SQLite;
    return c && !lite && !c->wide ? std::numeric_limits<std::int32_t>::max()
                                  : std::numeric_limits<std::int64_t>::max();
}

// Two values as a list ordered by them most likely holds them, or none
// where their kinds do not say: a guess only, which the database confirms,
// since its collation has the last word.
std::optional<int> GuessedOrder(const QVariant& a, const QVariant& b)
{
    const auto sign = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    if (IsNumberType(a.typeId()) && IsNumberType(b.typeId()))
        return sign(a.toDouble(), b.toDouble());
    if (a.typeId() != b.typeId())
        return std::nullopt;
    switch (a.typeId()) {
    case QMetaType::QString:
        return sign(a.toString().compare(b.toString(), Qt::CaseInsensitive), 0);
    case QMetaType::QDateTime:
        return sign(a.toDateTime(), b.toDateTime());
    case QMetaType::QDate:
        return sign(a.toDate(), b.toDate());
    default:
        return std::nullopt;
    }
}

} // namespace

SqlRowSource::SqlRowSource(QString table, QStringList columns, int keyColumn, QString condition)
    : table_(std::move(table)), columns_(std::move(columns)), keyColumn_(keyColumn),
      condition_(std::move(condition))
{
    if (const schema::Table* t = schema::findTable(table_))
        if (const schema::Column* c = schema::findColumn(*t, columns_.value(keyColumn_))) {
            numericKey_ = c->type == schema::ColType::Integer ||
                          c->type == schema::ColType::Number || c->type == schema::ColType::Money;
            wholeKey_ = c->type == schema::ColType::Integer;
        }
}

SqlRowSource::~SqlRowSource() = default;

void SqlRowSource::stopReading()
{
    if (apart_)
        apart_->stop();
}

namespace
{

// How long a source another took the place of is kept: a timer's event
// comes after the paint the change asked for.
constexpr int kLetGoMs = 20;

// Holds such a source until it is let go.
class HeldSource final : public QObject
{
public:
    HeldSource(std::unique_ptr<SqlRowSource> source, QObject* owner)
        : QObject(owner), source_(std::move(source))
    {
    }

private:
    std::unique_ptr<SqlRowSource> source_;
};

} // namespace

void ReplaceSource(std::unique_ptr<SqlRowSource>& slot, std::unique_ptr<SqlRowSource> next,
                   QObject* owner)
{
    std::unique_ptr<SqlRowSource> old = std::exchange(slot, std::move(next));
    if (!old)
        return;
    old->stopReading();
    auto* held = new HeldSource(std::move(old), owner);
    QTimer::singleShot(kLetGoMs, held, &QObject::deleteLater);
}

std::unique_ptr<SqlRowSource> SqlRowSource::fresh() const
{
    auto copy = std::make_unique<SqlRowSource>(table_, columns_, keyColumn_, condition_);
    copy->sortExpressions_ = sortExpressions_;
    copy->shownTexts_ = shownTexts_;
    copy->textColumns_ = textColumns_;
    copy->maker_ = maker_;
    copy->setMarkRows(markRowsAsked_);
    copy->joinedKey_ = joinedKey_;
    copy->setOrder(orderColumn_, order_, as_);
    return copy;
}

std::unique_ptr<SqlRowSource> SqlRowSource::reordered(int column, Qt::SortOrder order,
                                                      SortAs as) const
{
    auto copy = fresh();
    copy->setOrder(column, order, as);
    copy->count_ = count_;
    // A list still counted is counted on in the new order where it was: the
    // count goes by the keys, whatever the order.
    if (counting_) {
        copy->counting_ = true;
        copy->countedKey_ = countedKey_;
        copy->countRows_ = countRows_;
        copy->slowCounts_ = slowCounts_;
        copy->ahead_ = ahead_;
    }
    // The same order the other way is this one backwards, rows without a
    // value and ties on the key included: a row marked at place p stands at
    // count - 1 - p, and the list needs no marking of its own.
    const bool backwards = copy->orderColumn_ == orderColumn_ && as == as_ && order != order_;
    if (backwards && count_ && !counting_ && !changed_ && !unavailable_)
        copy->backwardsOf_ = *count_;
    if (backwards && marked_ && count_ && !counting_) {
        copy->marks_.reserve(marks_.size());
        for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark)
            copy->marks_.push_back({mark->anchor, *count_ - 1 - mark->position});
        copy->marked_ = true;
        copy->markRows_ = markRows_;
    }
    return copy;
}

void SqlRowSource::setOrder(int column, Qt::SortOrder order, SortAs as)
{
    orderColumn_ = column >= 0 && column < columns_.size() ? column : -1;
    order_ = order;
    as_ = as;
    pages_.clear();
    forgetMarks();
}

void SqlRowSource::setColumnText(QStringList& texts, int column, const QString& expression) const
{
    if (column < 0 || column >= columns_.size())
        return;
    while (texts.size() < columns_.size())
        texts << QString();
    texts[column] = expression;
}

void SqlRowSource::setSortExpression(int column, const QString& expression)
{
    setColumnText(sortExpressions_, column, expression);
}

void SqlRowSource::setShownText(int column, const QString& expression)
{
    setColumnText(shownTexts_, column, expression);
}

void SqlRowSource::forgetMarks()
{
    marks_.clear();
    marked_ = false;
    slowMarks_ = 0;
    orderAsked_ = false;
    markRows_ = markRowsAsked_;
    // What was read apart was read for those rows and that order.
    apart_.reset();
    apartCountAt_ = apartMarksAt_ = -1;
    apartFailed_ = false;
}

bool SqlRowSource::holdsOther(int position, const QString& key) const
{
    const auto held = position >= 0 ? pages_.find(position / kPageRows) : pages_.end();
    if (held == pages_.end())
        return false;
    const auto at = std::size_t(position % kPageRows);
    return at < held->second.rows.size() && keyValue(keyOf(held->second.rows[at])) != keyValue(key);
}

void SqlRowSource::forget()
{
    pages_.clear();
    forgetMarks();
    count_.reset();
    counting_ = false;
    countedKey_.clear();
    ahead_.reset();
    slowCounts_ = 0;
    changed_ = false;
}

RecordSetPtr SqlRowSource::read(const QString& sql, const QVariantList& values) const
{
    RecordSetPtr rs;
    try {
        // A connection lost on the way is opened again (the user told once)
        // and the read made once more.
        ReadWithReconnect([&] {
            rs = std::make_unique<RecordSet>(DBConnection(), CurrentDialect(), sql, values);
        });
    } catch (...) {
        unavailable_ = true;
        throw;
    }
    unavailable_ = false;
    return rs;
}

QString SqlRowSource::where(const Conds& conditions, QVariantList& values) const
{
    QStringList all;
    if (!condition_.isEmpty())
        all << QLatin1Char('(') + condition_ + QLatin1Char(')');
    for (const Cond& c : conditions) {
        if (c.text.isEmpty())
            continue;
        all << c.text;
        values += c.values;
    }
    return all.isEmpty() ? QString()
                         : QStringLiteral(" where ") + all.join(QStringLiteral(" and "));
}

QString SqlRowSource::joinedFrom(const Conds& conditions, QVariantList& values) const
{
    if (joinedKey_.isEmpty())
        return table_;
    QString from = table_;
    const QString k = columns_[keyColumn_];
    const QString K = keyParameter();
    for (const Cond& c : conditions)
        for (const QString& op : {QStringLiteral(" > "), QStringLiteral(" >= "),
                                  QStringLiteral(" < "), QStringLiteral(" <= ")})
            if (c.text == k + op + K) {
                from += QStringLiteral(" and ") + joinedKey_ + op + K;
                values += c.values;
            }
    return from;
}

int SqlRowSource::readCount() const
{
    QVariantList values;
    RecordSetPtr rs = read(QStringLiteral("select count(*) from ") + table_ + where({}, values));
    return rs->eof() ? 0 : rs->value(0).toInt();
}

void SqlRowSource::open()
{
    forget();
    count_ = 0;
    counting_ = true;
    countAhead();
    takeCount();
}

int SqlRowSource::countAhead() const
{
    if (!counting_)
        return count();
    if (ahead_)
        return ahead_->count;
    if (const std::optional<int> all = countReadApart()) {
        // Fewer rows than already counted: others deleted some meanwhile,
        // and the list is counted again rather than shrunk under its view.
        if (*all < *count_)
            noteChange();
        ahead_ = CountStep{std::max(*all, *count_), countedKey_, true};
        return ahead_->count;
    }
    QElapsedTimer took;
    took.start();
    const QString k = columns_[keyColumn_];
    Conds after;
    if (!countedKey_.isNull())
        after.push_back({k + QStringLiteral(" > ") + keyParameter(), {keyValue(countedKey_)}});
    QVariantList values;
    const QString from = joinedFrom(after, values);
    const QString within = where(after, values);
    if (slowCounts_ >= 2) {
        // No index keeps the key's order when step after step reads as long
        // as the whole table (once may be the disk): each step would cost the
        // whole read again, however few rows it counts, and thousands would
        // keep the program busy for minutes. The rest is counted in one read.
        RecordSetPtr rs = read(QStringLiteral("select count(*) from ") + from + within, values);
        ahead_ = CountStep{*count_ + (rs->eof() ? 0 : rs->value(0).toInt()), countedKey_, true};
        return ahead_->count;
    }
    RecordSetPtr rs =
        read(QStringLiteral("select count(*), max(counted.k) from (select %1 as k from %2%3 order "
                            "by %1 limit %4) as counted")
                 .arg(k, from, within)
                 .arg(countRows_),
             values);
    const int n = rs->eof() ? 0 : rs->value(0).toInt();
    ahead_ = CountStep{*count_ + n, n > 0 ? rs->value(1).toString() : countedKey_, n < countRows_};
    // The next step about as long as wanted, whatever the engine and the
    // table make a row cost.
    const double ms = std::max<double>(1.0, double(took.elapsed()));
    countRows_ = int(std::clamp(countRows_ * kCountStepMs / ms, 1000.0, 4000000.0));
    slowCounts_ = ms >= markGiveUpMs_ ? slowCounts_ + 1 : 0;
    return ahead_->count;
}

void SqlRowSource::takeCount()
{
    if (!ahead_)
        return;
    count_ = ahead_->count;
    countedKey_ = ahead_->lastKey;
    counting_ = !ahead_->done;
    ahead_.reset();
}

int SqlRowSource::count() const
{
    if (!count_) {
        counting_ = false;
        try {
            count_ = readCount();
        } catch (...) {
            // Nothing read: an empty list, not a failure in the middle of a
            // paint.
            count_ = 0;
        }
    }
    return *count_;
}

QString SqlRowSource::typeOf(const QString& expression) const
{
    const Dialect& dialect = CurrentDialect();
    const QString sql = dialect.typesOf({expression}, table_);
    if (sql.isEmpty())
        return QString();
    // A column as the program makes its table needs no question.
    if (const schema::Column* c = ColumnOf(table_, expression))
        if (QString declared = dialect.declaredType(*c); !declared.isEmpty())
            return declared;
    if (const QString inner = dialect.unfolded(expression); !inner.isEmpty())
        if (const schema::Column* c = ColumnOf(table_, inner))
            if (QString declared = dialect.foldedType(*c); !declared.isEmpty())
                return declared;
    // The tables' columns keep their types while the program runs: each is
    // asked of the server once, and only once a value of it is bound (a new
    // order's first rows are read without).
    static QMutex lock;
    static QHash<QString, QString> known;
    {
        QMutexLocker locked(&lock);
        if (const auto at = known.constFind(sql); at != known.cend())
            return *at;
    }
    RecordSetPtr rs = read(sql);
    if (rs->eof())
        return QString();
    const QString type = rs->value(0).toString();
    QMutexLocker locked(&lock);
    known.insert(sql, type);
    return type;
}

QString SqlRowSource::keyParameter() const
{
    return CurrentDialect().parameter(typeOf(columns_[keyColumn_]));
}

QString SqlRowSource::sortParameter() const
{
    const QString s = sortExpression();
    return CurrentDialect().parameter(s.isEmpty() ? QString() : typeOf(s));
}

QVariant SqlRowSource::keyValue(const QString& key) const
{
    if (!numericKey_)
        return key;
    // A key that no stored row can have finds none.
    const std::optional<QString> number = Sql::number(key);
    if (!number)
        return QVariant(QMetaType::fromType<QString>());
    if (!CurrentDialect().isSQLite())
        return *number;
    bool whole = false;
    const qlonglong n = number->toLongLong(&whole);
    if (whole)
        return n;
    return number->toDouble();
}

SqlRowSource::Cond SqlRowSource::keyIs(const QString& key) const
{
    return {columns_[keyColumn_] + QStringLiteral(" = ") + keyParameter(), {keyValue(key)}};
}

QString SqlRowSource::keyOf(const RowListRow& row) const
{
    return row.cells.text(std::size_t(keyColumn_));
}

SqlRowSource::Anchor SqlRowSource::anchorOf(const Page& page, std::size_t at) const
{
    const QVariant value = at < page.values.size() ? page.values[at] : QVariant();
    return {keyOf(page.rows[at]), orderColumn_ < 0 || value.isNull(), value};
}

QString SqlRowSource::sortExpression() const
{
    if (orderColumn_ < 0 || orderColumn_ == keyColumn_)
        return QString();
    const QString own = sortExpressions_.value(orderColumn_);
    if (!own.isEmpty())
        return as_ == SortAs::TextNoCase ? CurrentDialect().foldCase(own) : own;
    const QString& column = columns_[orderColumn_];
    // A text column with an index that keeps it without regard to case is
    // listed in that index's order, however the list's column compares,
    // so that a long list's every read is a range of it.
    if ((as_ == SortAs::Text || as_ == SortAs::TextNoCase) && SortsWithoutCase(table_, column))
        return CurrentDialect().foldCase(column);
    if (as_ == SortAs::TextNoCase && !ComparesWithoutCase(table_, column))
        return CurrentDialect().foldCase(column);
    return column;
}

QString SqlRowSource::orderBy(bool reversed) const
{
    const bool up = (order_ == Qt::AscendingOrder) != reversed;
    const QString way = up ? QStringLiteral(" asc") : QStringLiteral(" desc");
    const QString key = columns_[keyColumn_] + way;
    const QString sort = sortExpression();
    if (sort.isEmpty())
        return QStringLiteral(" order by ") + key;
    return QStringLiteral(" order by ") + sort + way + CurrentDialect().nullsPlace(up) +
           QStringLiteral(", ") + key;
}

std::vector<SqlRowSource::Part> SqlRowSource::beyond(const Anchor& anchor, bool reversed,
                                                     bool itself) const
{
    const bool up = (order_ == Qt::AscendingOrder) != reversed;
    const QString k = columns_[keyColumn_];
    const QString K = keyParameter();
    const QVariant key = keyValue(anchor.key);
    const QString after = up ? QStringLiteral(" > ") : QStringLiteral(" < ");
    // The key decides among the rows of the anchor's value: compared with
    // an "or equal", it takes the anchor's own row in.
    const QString keyAfter = !itself ? after : up ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
    const QString s = sortExpression();
    if (s.isEmpty())
        return {{{k + keyAfter + K, {key}}, false}};
    // Rows without a value stand before the others when the list ascends,
    // after them when it descends: the rows of the anchor's kind after it,
    // then, where they follow, all those of the other kind. Each part is a
    // range of the list's index, which a condition with "or" would not be.
    if (anchor.valueNull) {
        const Part nulls{{QStringLiteral("%1 is null and %2%3%4").arg(s, k, keyAfter, K), {key}},
                         true};
        if (up)
            return {nulls, {{s + QStringLiteral(" is not null"), {}}, false}};
        return {nulls};
    }
    // The anchor's value as it was read, bound: the rows after it are there
    // whether or not the anchor's own row still is.
    const QString v = sortParameter();
    const Part compared =
        CurrentDialect().seeksRowValues(s)
            ? Part{{QStringLiteral("(%1, %2)%3(%4, %5)").arg(s, k, keyAfter, v, K),
                    {anchor.value, key}},
                   false} // The same as a range of the value and, among the rows of the
                          // anchor's value, of the key.
            : Part{
                  {QStringLiteral("%1%2= %3 and (%1%4%3 or %5%6%7)")
                       .arg(s, after.trimmed().prepend(QLatin1Char(' ')), v, after, k, keyAfter, K),
                   {anchor.value, anchor.value, key}},
                  false};
    if (up)
        return {compared};
    return {compared, {{s + QStringLiteral(" is null"), {}}, true}};
}

int SqlRowSource::countWhere(const Conds& conditions, int most, bool inListOrder) const
{
    QVariantList values;
    const QString from = joinedFrom(conditions, values);
    const QString within = where(conditions, values);
    RecordSetPtr rs = read(
        most > 0 ? QStringLiteral("select count(*) from (select 1 as one from ") + from + within +
                       (inListOrder ? orderBy(false) : QString()) + QStringLiteral(" limit ") +
                       QString::number(most) + QStringLiteral(") as counted")
                 : QStringLiteral("select count(*) from ") + from + within,
        values);
    return rs->eof() ? 0 : rs->value(0).toInt();
}

bool SqlRowSource::anyWhere(const Conds& conditions) const
{
    // One row looked up, never a count the server might plan over the whole
    // of a joined table.
    QVariantList values;
    const QString from = joinedFrom(conditions, values);
    const QString within = where(conditions, values);
    RecordSetPtr rs =
        read(QStringLiteral("select ") + columns_[keyColumn_] + QStringLiteral(" from ") + from +
                 within + QStringLiteral(" limit 1"),
             values);
    return !rs->eof();
}

int SqlRowSource::mostBefore(std::size_t low) const
{
    // With a mark after the row, or the list marked to its end, the rows
    // counted are fewer than lie from one mark to the next.
    if (low < marks_.size())
        return marks_[low].position + 1;
    return marked_ && count_ ? *count_ + 1 : 0;
}

SqlRowSource::Page SqlRowSource::select(const Conds& conditions, bool reversed, int limit,
                                        int offset) const
{
    Page read;
    if (limit <= 0)
        return read;
    const QString s = sortExpression();
    QVariantList values;
    QString sql = QStringLiteral("select ") + columns_.join(QStringLiteral(", ")) +
                  (s.isEmpty() ? QString()
                               : QStringLiteral(", ") + CurrentDialect().boundForm(s) +
                                     QStringLiteral(" as qv_sort_value")) +
                  QStringLiteral(" from ") + joinedFrom(conditions, values) +
                  where(conditions, values) + orderBy(reversed) + QStringLiteral(" limit ") +
                  QString::number(limit);
    if (offset > 0)
        sql += QStringLiteral(" offset ") + QString::number(offset);
    read.rows.reserve(std::size_t(limit));
    read.values.reserve(std::size_t(limit));
    RecordSetPtr rs = this->read(sql, values);
    // The sort value is the statement's last column: a column named above
    // may itself be a list of several (a category's values), so that its
    // place counted from the names would be one of those.
    const auto sortAt = std::size_t(std::max(0, rs->fieldCount() - 1));
    for (; !rs->eof(); rs->moveNext()) {
        RowListRow row{QString(), rs->cells(), -1};
        read.values.push_back(s.isEmpty() ? QVariant() : row.cells.at(sortAt));
        read.rows.push_back(maker_ ? maker_(std::move(row)) : std::move(row));
    }
    return read;
}

SqlRowSource::Page SqlRowSource::readBeyond(const Anchor* anchor, bool reversed, int limit,
                                            int offset, bool itself) const
{
    if (!anchor)
        return select({}, reversed, limit, offset);
    const std::vector<Part> parts = beyond(*anchor, reversed, itself);
    Page rows = select({parts.front().cond}, reversed, limit, offset);
    if (int(rows.rows.size()) >= limit || parts.size() < 2)
        return rows;
    // The first part ended: the rest from the second, past the rows of the
    // offset that the first did not hold.
    const int skipped =
        rows.rows.empty() && offset > 0 ? offset - countWhere({parts.front().cond}) : 0;
    Page more =
        select({parts.back().cond}, reversed, limit - int(rows.rows.size()), std::max(0, skipped));
    std::move(more.rows.begin(), more.rows.end(), std::back_inserter(rows.rows));
    std::move(more.values.begin(), more.values.end(), std::back_inserter(rows.values));
    return rows;
}

bool SqlRowSource::sameRow(const Anchor& read, const Anchor& held) const
{
    return keyValue(read.key) == keyValue(held.key) && read.valueNull == held.valueNull &&
           (read.valueNull || read.value == held.value);
}

bool SqlRowSource::stillThere(const Anchor& anchor) const
{
    const QString s = sortExpression();
    Conds conditions{keyIs(anchor.key)};
    if (!s.isEmpty()) {
        if (anchor.valueNull)
            conditions.push_back({s + QStringLiteral(" is null"), {}});
        else
            conditions.push_back({s + QStringLiteral(" = ") + sortParameter(), {anchor.value}});
    }
    return anyWhere(conditions);
}

SqlRowSource::Start SqlRowSource::nearestStart(int number) const
{
    const int first = number * kPageRows;
    const int end = std::min(count(), first + kPageRows);
    // The nearest start: the top, the bottom (read upwards), a page at hand
    // (read on from its last row, or upwards from its first), or a mark.
    Start start;
    start.offset = first;
    const auto nearer = [&](int distance, bool upwards, const Anchor& anchor) {
        if (distance >= 0 && distance < start.offset) {
            start.offset = distance;
            start.reversed = upwards;
            start.from = anchor;
        }
    };
    if (!counting_ && count() - end < start.offset) {
        start.offset = count() - end;
        start.reversed = true;
    }
    for (const auto& [at, held] : pages_) {
        if (held.rows.empty())
            continue;
        if (at < number)
            nearer(first - (at * kPageRows + int(held.rows.size())), false,
                   anchorOf(held, held.rows.size() - 1));
        else
            nearer(at * kPageRows - end, true, anchorOf(held, 0));
    }
    const auto byPlace = [](const Mark& mark, int position) { return mark.position < position; };
    if (const auto after = std::lower_bound(marks_.begin(), marks_.end(), end, byPlace);
        after != marks_.end())
        nearer(after->position - end, true, after->anchor);
    if (const auto before = std::lower_bound(marks_.begin(), marks_.end(), first, byPlace);
        before != marks_.begin())
        nearer(first - std::prev(before)->position - 1, false, std::prev(before)->anchor);
    return start;
}

int& SqlRowSource::deferring()
{
    thread_local int alive = 0;
    return alive;
}

int SqlRowSource::farRows() const
{
    // No further than from one mark to the next: read from a server whose
    // pages are not in memory yet, a walk of twice as many rows may alone
    // hold a drawing for longer than a person waits without noticing.
    return std::max(kPageRows, markRows_);
}

bool SqlRowSource::drawsAtOnce(int position) const
{
    return unavailable_ || !(counting_ || marking()) || position < 0 || position >= count() ||
           nearestStart(position / kPageRows).offset <= farRows();
}

std::vector<std::pair<int, int>> SqlRowSource::takeReached()
{
    std::vector<std::pair<int, int>> reached;
    const bool still = counting_ || marking();
    for (auto number = waiting_.begin(); number != waiting_.end();) {
        const int first = *number * kPageRows;
        if (first >= count()) {
            number = waiting_.erase(number);
        } else if (!still || nearestStart(*number).offset <= farRows()) {
            reached.emplace_back(first, std::min(count(), first + kPageRows) - 1);
            number = waiting_.erase(number);
        } else {
            ++number;
        }
    }
    return reached;
}

const SqlRowSource::Page& SqlRowSource::page(int number) const
{
    if (auto at = pages_.find(number); at != pages_.end()) {
        at->second.used = ++uses_;
        return at->second;
    }
    // A list whose server cannot be reached shows the rows it holds and
    // reads nothing until it is read again.
    if (unavailable_)
        return unread_;
    const int first = number * kPageRows;
    const int end = std::min(count(), first + kPageRows);
    const Start start = nearestStart(number);
    // While the list is still counted or marked, a view drawing a page far
    // from every row at hand waits for the marks to come near it rather
    // than walk there now: it is told when they have.
    if (deferring() > 0 && start.offset > farRows() && (counting_ || marking())) {
        waiting_.insert(number);
        return unread_;
    }
    const int offset = start.offset;
    const bool reversed = start.reversed;
    const std::optional<Anchor>& from = start.from;
    Page read;
    try {
        // One row more than the page, past its far end: whether it is there
        // tells a list that ends elsewhere than it was counted to.
        const int wanted = end - first;
        // Read on from a row at hand, the row itself comes along: whether it
        // is still where it was (not deleted or moved by another user) is
        // then told by the same read, not by one of its own.
        const bool fromItself = from && offset == 0;
        read = readBeyond(from ? &*from : nullptr, reversed, wanted + 1 + (fromItself ? 1 : 0),
                          offset, fromItself);
        bool fromGone = false;
        if (fromItself) {
            if (!read.rows.empty() && sameRow(anchorOf(read, 0), *from)) {
                read.rows.erase(read.rows.begin());
                read.values.erase(read.values.begin());
            } else {
                fromGone = true;
                if (int(read.rows.size()) > wanted + 1) {
                    read.rows.pop_back();
                    read.values.pop_back();
                }
            }
        }
        // The end counted so far is no end: while the list is still
        // counted, rows after it are the rows not counted yet.
        const bool farEnd = reversed ? first == 0 : end == count() && !counting_;
        const bool overrun = int(read.rows.size()) > wanted;
        if (int(read.rows.size()) < wanted || overrun == farEnd)
            noteChange();
        if (overrun) {
            read.rows.pop_back();
            read.values.pop_back();
        }
        if (reversed) {
            std::reverse(read.rows.begin(), read.rows.end());
            std::reverse(read.values.begin(), read.values.end());
        }
        // A mark or a held row that is gone or has moved: the places are
        // no longer as counted.
        if (from && !changed_ && (fromItself ? fromGone : !stillThere(*from)))
            noteChange();
        // A mark among the rows read from elsewhere stands at its place, or
        // rows came or went between.
        if (!changed_ && !marksInPlace(read, first))
            noteChange();
        // The bottom, counted from the last mark: rows come or gone above
        // it since it was counted. Not while marks are still made: from a
        // mark far above that would count half the list at once, and the
        // marks find such a change themselves as they reach the bottom.
        if (reversed && !from && !changed_ && !marking() && !marks_.empty() && !read.rows.empty() &&
            marks_.back().position < first &&
            countBetween(marks_.back().anchor, anchorOf(read, 0)) !=
                first - marks_.back().position - 1)
            noteChange();
    } catch (...) {
        // Shown empty, and read again when next asked for.
        return unread_;
    }
    read.used = ++uses_;
    dropFarPages(number);
    return pages_[number] = std::move(read);
}

void SqlRowSource::readAhead(int firstRow, int lastRow) const
{
    if (unavailable_ || deferring() > 0 || count() == 0)
        return;
    const int last = std::min(lastRow, count() - 1) / kPageRows;
    int number = std::max(0, firstRow) / kPageRows;
    while (number <= last && pages_.count(number))
        ++number;
    if (number == 0 || number >= last)
        return;
    const auto before = pages_.find(number - 1);
    if (before == pages_.end() || before->second.rows.size() != std::size_t(kPageRows))
        return;
    int end = number;
    while (end < last && !pages_.count(end + 1))
        ++end;
    if (end == number)
        return;
    const int first = number * kPageRows;
    const int wanted = std::min(count(), (end + 1) * kPageRows) - first;
    const Anchor from = anchorOf(before->second, before->second.rows.size() - 1);
    Page read;
    try {
        // The row read on from, the pages' rows, and one past them: as the
        // pages' reads one by one would check them.
        read = readBeyond(&from, false, wanted + 2, 0, true);
    } catch (...) {
        return;
    }
    if (read.rows.empty() || !sameRow(anchorOf(read, 0), from))
        return;
    read.rows.erase(read.rows.begin());
    read.values.erase(read.values.begin());
    const bool farEnd = first + wanted == count() && !counting_;
    if (int(read.rows.size()) < wanted || (int(read.rows.size()) > wanted) == farEnd)
        return;
    read.rows.erase(read.rows.begin() + wanted, read.rows.end());
    read.values.erase(read.values.begin() + wanted, read.values.end());
    if (!marksInPlace(read, first))
        return;
    for (int page = number; page <= end; ++page) {
        const auto from = std::size_t((page - number) * kPageRows);
        keepPage(page, read, from, std::min(read.rows.size(), from + std::size_t(kPageRows)), page);
    }
}

bool SqlRowSource::marksInPlace(const Page& read, int first) const
{
    const auto byPlace = [](const Mark& mark, int position) { return mark.position < position; };
    for (auto mark = std::lower_bound(marks_.begin(), marks_.end(), first, byPlace);
         mark != marks_.end() && mark->position < first + int(read.rows.size()); ++mark)
        if (keyValue(keyOf(read.rows[std::size_t(mark->position - first)])) !=
            keyValue(mark->anchor.key))
            return false;
    return true;
}

void SqlRowSource::keepPage(int number, Page& read, std::size_t from, std::size_t to,
                            int near) const
{
    Page one;
    one.rows.assign(std::make_move_iterator(read.rows.begin() + std::ptrdiff_t(from)),
                    std::make_move_iterator(read.rows.begin() + std::ptrdiff_t(to)));
    one.values.assign(read.values.begin() + std::ptrdiff_t(from),
                      read.values.begin() + std::ptrdiff_t(to));
    one.used = ++uses_;
    dropFarPages(near);
    pages_[number] = std::move(one);
}

void SqlRowSource::dropFarPages(int near) const
{
    while (pages_.size() >= kMostPages) {
        auto far = std::max_element(pages_.begin(), pages_.end(), [near](auto& a, auto& b) {
            return std::abs(a.first - near) < std::abs(b.first - near);
        });
        pages_.erase(far);
    }
}

const RowListRow& SqlRowSource::row(int position) const
{
    if (position < 0 || position >= count())
        return blank_;
    const Page& p = page(position / kPageRows);
    const auto at = std::size_t(position % kPageRows);
    return at < p.rows.size() ? p.rows[at] : blank_;
}

std::optional<RowListRow> SqlRowSource::rowOfKey(const QString& key) const
{
    Page read = select({keyIs(key)}, false, 1, 0);
    if (read.rows.empty())
        return std::nullopt;
    return std::move(read.rows.front());
}

int SqlRowSource::cachedPosition(const QString& key) const
{
    for (const auto& [at, held] : pages_)
        for (std::size_t i = 0; i < held.rows.size(); ++i)
            if (keyOf(held.rows[i]) == key)
                return at * kPageRows + int(i);
    return -1;
}

bool SqlRowSource::holds(int position) const
{
    return position >= 0 && pages_.count(position / kPageRows) > 0;
}

std::optional<SqlRowSource::Anchor> SqlRowSource::anchorOfKey(const QString& key) const
{
    QVariantList values;
    const QString within = where({keyIs(key)}, values);
    RecordSetPtr found = read(QStringLiteral("select ") + columns_[keyColumn_] + sortValueColumn() +
                                  QStringLiteral(" from ") + table_ + within,
                              values);
    if (found->eof())
        return std::nullopt;
    Anchor anchor = readAnchor(*found, 1);
    anchor.key = key;
    return anchor;
}

QString SqlRowSource::sortValueColumn() const
{
    // The value under a name of its own: read as stored, never as a date
    // the program shows.
    const QString s = sortExpression();
    return s.isEmpty() ? QString()
                       : QStringLiteral(", ") + CurrentDialect().boundForm(s) +
                             QStringLiteral(" as qv_sort_value");
}

SqlRowSource::Anchor SqlRowSource::readAnchor(RecordSet& rs, int valueAt) const
{
    const QVariant value = sortExpression().isEmpty() ? QVariant() : rs.value(valueAt);
    return Anchor{rs.value(0).toString(), value.isNull(), value};
}

std::optional<int> SqlRowSource::markedPosition(const QString& key) const
{
    // Nothing to place it by yet (a new order, its marks still to come): the
    // row's value is not looked up for nothing.
    if (noMarksYet())
        return std::nullopt;
    try {
        const std::optional<Anchor> anchor = anchorOfKey(key);
        if (!anchor)
            return -1;
        return markedPosition(*anchor);
    } catch (...) {
        return counting_ || marking() ? std::nullopt : std::optional<int>(-1);
    }
}

std::optional<int> SqlRowSource::markedPosition(const Anchor& anchor) const
{
    try {
        // Not yet counted, or not marked past it: counting the rows before
        // it could walk the whole list.
        if (noMarksYet() || (marking() && reaches(anchor, marks_.back().anchor)))
            return std::nullopt;
        return positionOfAnchor(anchor);
    } catch (...) {
        return counting_ || marking() ? std::nullopt : std::optional<int>(-1);
    }
}

std::optional<int> SqlRowSource::knownPosition(const QString& key) const
{
    if (const int held = cachedPosition(key); held >= 0)
        return held;
    return markedPosition(key);
}

int SqlRowSource::positionOf(const QString& key) const
{
    try {
        const std::optional<Anchor> anchor = anchorOfKey(key);
        return anchor ? positionOfAnchor(*anchor) : -1;
    } catch (...) {
        return -1;
    }
}

std::size_t SqlRowSource::marksReached(const Anchor& anchor) const
{
    // In the order of whole-number keys the marks' keys tell at once.
    if (wholeKey_ && sortExpression().isEmpty()) {
        bool whole = false;
        const qlonglong row = anchor.key.toLongLong(&whole);
        if (whole) {
            const bool up = order_ == Qt::AscendingOrder;
            return std::size_t(std::partition_point(marks_.begin(), marks_.end(),
                                                    [&](const Mark& mark) {
                                                        const qlonglong at =
                                                            mark.anchor.key.toLongLong();
                                                        return up ? at <= row : at >= row;
                                                    }) -
                               marks_.begin());
        }
    }
    if (marks_.empty())
        return 0;
    std::size_t low = 0;
    std::size_t high = marks_.size();
    // The marks as the values read say they stand to the row, confirmed by
    // the database in one read: the two marks either side of it.
    if (const std::optional<std::size_t> guess = guessMarksReached(anchor)) {
        const std::size_t g = *guess;
        std::vector<std::size_t> around;
        if (g > 0)
            around.push_back(g - 1);
        if (g < marks_.size())
            around.push_back(g);
        const std::vector<bool> reached = reachesEach(anchor, around);
        const bool fromBelow = g == 0 || reached.front();
        const bool belowNext = g == marks_.size() || !reached.back();
        if (fromBelow && belowNext)
            return g;
        // Wrong on one side: the search goes on over the rest.
        if (!belowNext)
            low = g + 1;
        else
            high = g - 1;
    }
    // The last mark at or before the row, found by looking at the row
    // against several marks spread over the span still in question in one
    // statement, so that a far row takes two or three reads, not one for
    // each halving (a round trip each to a server).
    while (low < high) {
        const std::size_t span = high - low;
        const std::size_t looks = std::min(span, kMarksLookedAtOnce);
        std::vector<std::size_t> at;
        for (std::size_t j = 0; j < looks; ++j)
            at.push_back(low + j * span / looks);
        const std::vector<bool> reached = reachesEach(anchor, at);
        std::size_t yes = 0;
        while (yes < reached.size() && reached[yes])
            ++yes;
        const std::size_t nextLow = yes > 0 ? at[yes - 1] + 1 : low;
        high = yes < at.size() ? at[yes] : high;
        low = nextLow;
    }
    return low;
}

std::optional<std::size_t> SqlRowSource::guessMarksReached(const Anchor& anchor) const
{
    // In the list's order: rows without a value first when it ascends, the
    // key deciding among rows of one value.
    const bool sorted = !sortExpression().isEmpty();
    const bool up = order_ == Qt::AscendingOrder;
    const auto compare = [&](const Anchor& a, const Anchor& b) -> std::optional<int> {
        std::optional<int> c = 0;
        if (sorted && a.valueNull != b.valueNull)
            c = a.valueNull ? -1 : 1;
        else if (sorted && !a.valueNull)
            c = GuessedOrder(a.value, b.value);
        if (c && *c == 0)
            c = GuessedOrder(keyValue(a.key), keyValue(b.key));
        return c ? std::optional<int>(up ? *c : -*c) : std::nullopt;
    };
    bool known = true;
    const auto at = std::partition_point(marks_.begin(), marks_.end(), [&](const Mark& mark) {
        const std::optional<int> c = compare(mark.anchor, anchor);
        known = known && c.has_value();
        return c && *c <= 0;
    });
    if (!known)
        return std::nullopt;
    return std::size_t(at - marks_.begin());
}

std::vector<bool> SqlRowSource::reachesEach(const Anchor& row,
                                            const std::vector<std::size_t>& marks) const
{
    QStringList looks;
    QVariantList values;
    for (const std::size_t m : marks) {
        const Cond reached = atOrAfter(marks_[m].anchor);
        looks << QStringLiteral("case when %1 then 1 else 0 end")
                     .arg(CurrentDialect().onFoundRow(reached.text));
        values += reached.values;
    }
    const QString within = where({keyIs(row.key)}, values);
    RecordSetPtr rs =
        read(QStringLiteral("select ") + looks.join(QStringLiteral(", ")) +
                 QStringLiteral(" from ") + table_ + within + QStringLiteral(" limit 1"),
             values);
    std::vector<bool> reached(marks.size(), false);
    if (!rs->eof())
        for (std::size_t j = 0; j < marks.size(); ++j)
            reached[j] = rs->value(int(j)).toInt() == 1;
    return reached;
}

int SqlRowSource::positionOfAnchor(const Anchor& anchor) const
{
    const std::size_t low = marksReached(anchor);
    const int most = mostBefore(low);
    int before = 0;
    if (low == 0) {
        for (const Part& part : beyond(anchor, true))
            before += countWhere({part.cond}, most);
    } else if (const Mark& mark = marks_[low - 1];
               keyValue(mark.anchor.key) == keyValue(anchor.key)) {
        before = mark.position;
    } else {
        before = mark.position + 1 +
                 countBetween(mark.anchor, anchor, most > 0 ? most - mark.position : 0);
    }
    holdPageAround(anchor, before);
    return before;
}

std::optional<int> SqlRowSource::placeOfChanged(const QString& key, int was) const
{
    // A short list is counted again whole, which also takes in what others
    // changed meanwhile; a long one is followed from its marks.
    if (counting_ || !count_ || changed_ || *count_ <= markRows_)
        return std::nullopt;
    try {
        const std::optional<Anchor> now = anchorOfKey(key);
        // Gone: it leaves its place; a row not held may or may not have
        // been listed, which only a count can tell.
        if (!now)
            return was >= 0 ? std::optional<int>(-1) : std::nullopt;
        // A mark on the row itself has moved with it: the list is counted
        // again rather than marked around a hole.
        for (const Mark& mark : marks_)
            if (keyValue(mark.anchor.key) == keyValue(key))
                return std::nullopt;
        const std::size_t low = marksReached(*now);
        // One more row than the marks give room for: the row itself may be
        // new.
        const int most = mostBefore(low) > 0 ? mostBefore(low) + 1 : 0;
        if (low == 0) {
            int before = 0;
            for (const Part& part : beyond(*now, true))
                before += countWhere({part.cond}, most);
            return before;
        }
        // The mark's place once the row has left its old one.
        const Mark& mark = marks_[low - 1];
        const int from = was >= 0 && mark.position > was ? mark.position - 1 : mark.position;
        return from + 1 + countBetween(mark.anchor, *now, most > 0 ? most - mark.position : 0);
    } catch (...) {
        return std::nullopt;
    }
}

void SqlRowSource::moveRow(int was, int now, const QString& key)
{
    if (!count_)
        return;
    ++moves_;
    pages_.clear();
    if (was >= 0) {
        *count_ -= 1;
        for (Mark& mark : marks_)
            if (mark.position > was)
                --mark.position;
    }
    if (now >= 0) {
        for (Mark& mark : marks_)
            if (mark.position >= now)
                ++mark.position;
        *count_ += 1;
        // Its page read from the row itself: it is most often shown next,
        // and found there when it changes again.
        try {
            if (const std::optional<Anchor> anchor = anchorOfKey(key))
                holdPageAround(*anchor, now);
        } catch (...) {
            // Read when it is asked for.
        }
    }
}

SqlRowSource::Cond SqlRowSource::atOrAfter(const Anchor& mark) const
{
    // The row is the mark, or stands after it.
    Cond either = keyIs(mark.key);
    for (const Part& part : beyond(mark, false)) {
        either.text += QStringLiteral(" or (") + part.cond.text + QLatin1Char(')');
        either.values += part.cond.values;
    }
    either.text = QLatin1Char('(') + either.text + QLatin1Char(')');
    return either;
}

bool SqlRowSource::reaches(const Anchor& row, const Anchor& mark) const
{
    return anyWhere({keyIs(row.key), atOrAfter(mark)});
}

int SqlRowSource::countBetween(const Anchor& first, const Anchor& last, int most) const
{
    // The parts after the first and before the last, paired where they hold
    // the same kind of rows: each pair a range of the list's index that
    // lies between the two.
    int between = 0;
    for (const Part& after : beyond(first, false))
        for (const Part& before : beyond(last, true))
            if (after.nulls == before.nulls)
                between += countWhere({after.cond, before.cond}, most);
    return between;
}

bool SqlRowSource::marking() const
{
    return !marked_ && !counting_ && count_ && *count_ > markRows_;
}

bool SqlRowSource::noMarksYet() const
{
    return counting_ || (marking() && marks_.empty());
}

bool SqlRowSource::awaitingApart(const std::function<void()>& whenRead)
{
    if (!(counting_ || marking()) || apartFailed_)
        return false;
    if (!apart_) {
        if (!ReadApart::possible())
            return false;
        QVariantList values;
        const QString within = where({}, values);
        std::vector<ReadApart::Read> reads;
        if (counting_) {
            apartCountAt_ = int(reads.size());
            reads.push_back({QStringLiteral("select count(*) from ") + table_ + within, values});
        }
        // Every n-th row in the list's order with where it stands, in one
        // pass of the list's index, n as the count read first gives it.
        apartMarksAt_ = int(reads.size());
        const int most = markRowsAsked_;
        const int known = counting_ ? 0 : *count_;
        const QString head =
            QStringLiteral("select qv_marked.* from (select %1%2, row_number() over (%3) as qv_row "
                           "from %4%5) as qv_marked where qv_row %6 ")
                .arg(columns_[keyColumn_], sortValueColumn(), orderBy(false).trimmed(), table_,
                     within, QStringLiteral("%"));
        reads.push_back(
            {head, values, [head, most, known](ReadApart::Read& read, const QueryRows* counted) {
                 const bool read0 = counted && !counted->rows.empty();
                 const int all = read0 ? counted->rows.front().front().toInt() : known;
                 read.sql = head + QString::number(markSpacing(all, most)) +
                            QStringLiteral(" = 1 and qv_row > 1 order by qv_row");
             }});
        apartMoves_ = moves_;
        apart_ = std::make_unique<ReadApart>(std::move(reads));
        QObject::connect(apart_.get(), &ReadApart::progressed, apart_.get(), whenRead);
        apart_->start();
    }
    if (apart_->failed()) {
        apartFailed_ = true;
        return false;
    }
    if (counting_)
        return !countReadApart();
    return apartMarksAt_ >= 0 && !apart_->rows(std::size_t(apartMarksAt_));
}

int SqlRowSource::markSpacing(int rows, int most)
{
    return std::clamp(rows / kMostMarks, std::min(kPageRows, most), most);
}

std::optional<int> SqlRowSource::countReadApart() const
{
    if (!apart_ || apartCountAt_ < 0)
        return std::nullopt;
    const std::optional<QueryRows> read = apart_->rows(std::size_t(apartCountAt_));
    if (!read || read->rows.empty() || read->rows.front().empty())
        return std::nullopt;
    return read->rows.front().front().toInt();
}

bool SqlRowSource::takeMarksReadApart()
{
    if (!apart_ || apartMarksAt_ < 0 || !count_)
        return false;
    const std::optional<QueryRows> read = apart_->rows(std::size_t(apartMarksAt_));
    if (!read)
        return false;
    apartMarksAt_ = -1;
    // Read before this program moved a row, or for another count: marked in
    // steps instead.
    const std::optional<int> all = countReadApart();
    if (apartMoves_ != moves_ || (all && *all != *count_))
        return false;
    markRows_ = markSpacing(*count_, markRowsAsked_);
    const bool sorted = !sortExpression().isEmpty();
    std::vector<Mark> marks;
    marks.reserve(read->rows.size());
    for (const std::vector<QVariant>& row : read->rows) {
        if (row.size() < (sorted ? 3u : 2u))
            break;
        const int position = row.back().toInt() - 1;
        if (position >= *count_)
            break;
        const QVariant value = sorted ? row[1] : QVariant();
        marks.push_back({Anchor{row[0].toString(), value.isNull(), value}, position});
    }
    marks_ = std::move(marks);
    marked_ = true;
    checkRowsAfterLastMark();
    return true;
}

void SqlRowSource::markOn()
{
    if (takeMarksReadApart())
        return;
    QElapsedTimer took;
    took.start();
    // Another mark only where it too ends within the step, as long as the
    // last one took.
    qint64 lastMs = 0;
    while (marking() && took.elapsed() + lastMs <= kCountStepMs) {
        const Mark* last = marks_.empty() ? nullptr : &marks_.back();
        const int position = last ? last->position + markRows_ : markRows_;
        if (position >= *count_) {
            marked_ = true;
            checkRowsAfterLastMark();
            break;
        }
        QElapsedTimer one;
        one.start();
        std::optional<Anchor> next;
        try {
            next = anchorBeyond(last ? &last->anchor : nullptr, last ? markRows_ - 1 : markRows_);
        } catch (...) {
            // Unmarked from here: positions are counted as without marks.
            next.reset();
        }
        if (!next) {
            // Fewer rows than counted: another user's change.
            if (!unavailable_)
                noteChange();
            marked_ = true;
            break;
        }
        marks_.push_back({std::move(*next), position});
        // The last mark: the list is marked without a step more, once the
        // rows after it are as many as counted (others may have added some
        // above it since).
        if (position + markRows_ >= *count_) {
            marked_ = true;
            checkRowsAfterLastMark();
        }
        // No index keeps this order when mark after mark reads as long as
        // the whole table (once may be the disk); or, asked once a mark takes
        // longer than a step, when the engine says it sorts the rows itself:
        // each mark then sorts the rows past the last one again, and every
        // mark more would hold the window as long. A mark an index reads
        // with a filter may take longer and is marked on.
        lastMs = one.elapsed();
        slowMarks_ = lastMs > markGiveUpMs_ ? slowMarks_ + 1 : 0;
        if (slowMarks_ >= 2)
            marked_ = true;
        if (lastMs > std::max<qint64>(kCountStepMs, markGiveUpMs_ / 5) && !orderAsked_) {
            orderAsked_ = true;
            if (sortedByEngine())
                marked_ = true;
        }
    }
}

void SqlRowSource::checkRowsAfterLastMark() const
{
    if (marks_.empty() || changed_ || !count_)
        return;
    const Mark& last = marks_.back();
    const int expected = *count_ - last.position - 1;
    int after = 0;
    try {
        for (const Part& part : beyond(last.anchor, false))
            after += countWhere({part.cond}, expected + 1);
    } catch (...) {
        return;
    }
    if (after != expected)
        noteChange();
}

bool SqlRowSource::sortedByEngine() const
{
    QVariantList values;
    const QString sql = QStringLiteral("select ") + columns_[keyColumn_] + sortValueColumn() +
                        QStringLiteral(" from ") + table_ + where(Conds{}, values) +
                        orderBy(false) + QStringLiteral(" limit 1");
    return CurrentDialect().sortsItself(DBConnection(), sql, values);
}

std::optional<SqlRowSource::Anchor> SqlRowSource::anchorBeyond(const Anchor* from, int offset) const
{
    const QString picked = QStringLiteral("select ") + columns_[keyColumn_] + sortValueColumn() +
                           QStringLiteral(" from ") + table_;
    const std::vector<Part> parts = from ? beyond(*from, false) : std::vector<Part>{Part{}};
    int skip = offset;
    for (std::size_t n = 0; n < parts.size(); ++n) {
        const Conds conditions{parts[n].cond};
        QVariantList values;
        const QString within = where(conditions, values);
        RecordSetPtr rs = read(picked + within + orderBy(false) +
                                   QStringLiteral(" limit 1 offset ") + QString::number(skip),
                               values);
        if (!rs->eof())
            return readAnchor(*rs, 1);
        // This part holds fewer rows than are skipped: the rest are skipped
        // in the next.
        if (n + 1 < parts.size())
            skip -= countWhere(conditions);
    }
    return std::nullopt;
}

void SqlRowSource::holdPageAround(const Anchor& anchor, int position) const
{
    // The row found is most often shown next: its page is read from the row
    // itself (the rows before it upwards, then the row and those after it),
    // not from the nearest page or end, which may lie a million rows away.
    // A row near its page's edge is shown with rows of the page beside it,
    // which the same reads take along.
    const int number = position / kPageRows;
    if (position < 0 || position >= count())
        return;
    if (const auto held = pages_.find(number); held != pages_.end()) {
        // Held as read before another user's change: another row stands at
        // the place now counted for this one. The page is read again around
        // it, and the list counted again.
        const auto at = std::size_t(position - number * kPageRows);
        if (at < held->second.rows.size() &&
            keyValue(keyOf(held->second.rows[at])) == keyValue(anchor.key))
            return;
        noteChange();
        pages_.erase(held);
    }
    const int first = number * kPageRows;
    const int end = std::min(count(), first + kPageRows);
    const bool withBefore =
        number > 0 && position - first < kNearEdgeRows && !pages_.count(number - 1);
    const bool withAfter =
        end < count() && end - position <= kNearEdgeRows && !pages_.count(number + 1);
    const int before = position - first + (withBefore ? kPageRows : 0);
    const int after = end - position + (withAfter ? std::min(kPageRows, count() - end) : 0);
    Page read;
    try {
        read = readBeyond(&anchor, true, before, 0);
        std::reverse(read.rows.begin(), read.rows.end());
        std::reverse(read.values.begin(), read.values.end());
        // The row itself and those after it, in one read.
        Page rest = readBeyond(&anchor, false, after, 0, true);
        // Another user's change since the count (the row gone, or moved
        // away from its value): the page is read as any other when it is
        // asked for, and the list counted again.
        if (int(read.rows.size()) != before || int(rest.rows.size()) != after ||
            keyValue(keyOf(rest.rows.front())) != keyValue(anchor.key)) {
            noteChange();
            return;
        }
        std::move(rest.rows.begin(), rest.rows.end(), std::back_inserter(read.rows));
        std::move(rest.values.begin(), rest.values.end(), std::back_inserter(read.values));
    } catch (...) {
        return;
    }
    // The rows read, from the page before's first (or this page's), cut
    // into their pages.
    const auto keep = [&](int page, std::size_t from, std::size_t to) {
        keepPage(page, read, from, to, number);
    };
    const std::size_t own = withBefore ? std::size_t(kPageRows) : 0;
    const std::size_t ownEnd = own + std::size_t(end - first);
    if (withBefore)
        keep(number - 1, 0, own);
    if (withAfter)
        keep(number + 1, ownEnd, read.rows.size());
    keep(number, own, ownEnd);
}

int SqlRowSource::findPrefix(int column, const QString& prefix, int start, bool skipStart) const
{
    try {
        const std::optional<Anchor> found = findAnchor(column, prefix, start, skipStart);
        if (!found)
            return -1;
        // The row at the start itself, without counting where it stands.
        if (!skipStart && start >= 0 && start < count()) {
            const Page& held = page(start / kPageRows);
            const auto at = std::size_t(start % kPageRows);
            if (at < held.rows.size() && keyOf(held.rows[at]) == found->key)
                return start;
        }
        return positionOfAnchor(*found);
    } catch (...) {
        return -1;
    }
}

std::optional<SqlRowSource::Anchor> SqlRowSource::findAnchor(int column, const QString& prefix,
                                                             int start, bool skipStart,
                                                             bool fromTop) const
{
    if (column < 0 || column >= columns_.size() || prefix.isEmpty())
        return std::nullopt;
    const QString shown = shownTexts_.value(column);
    const QString match = CurrentDialect().matchesNoCase(shown.isEmpty() ? columns_[column] : shown,
                                                         LikePrefix(prefix));
    const QString k = columns_[keyColumn_];
    // In a column of texts, those that begin with the letters in any case
    // lie between those letters and the same followed by the last
    // character, the column kept without regard to case (by its index where
    // it has one): a range of the column's index, not every row. Kept with
    // case, they lie between the letters in capitals and in small letters.
    const QString& name = columns_[column];
    const QString last = QString(QChar::highSurrogate(0x10FFFF)) + QChar::lowSurrogate(0x10FFFF);
    const bool plain = (IsTextColumn(table_, name) || textColumns_.count(column) > 0) &&
                       sortExpressions_.value(column).isEmpty() && shown.isEmpty();
    const bool folded = plain && SortsWithoutCase(table_, name);
    const QString ranged = folded ? CurrentDialect().foldCase(name) : name;
    std::pair<QString, QString> textBounds;
    if (folded)
        textBounds = {CurrentDialect().foldCase(Sql::quote(prefix)),
                      CurrentDialect().foldCase(Sql::quote(prefix + last))};
    else if (plain)
        textBounds = {Sql::quote(prefix.toUpper()), Sql::quote(prefix.toLower() + last)};
    const QString textRange = plain ? QStringLiteral(" and %1 >= %2 and %1 <= %3")
                                          .arg(ranged, textBounds.first, textBounds.second)
                                    : QString();
    // In the column the list is sorted by, that range is the list's own.
    const bool ownRange = plain && column == orderColumn_ && column != keyColumn_ &&
                          (as_ == SortAs::Text || as_ == SortAs::TextNoCase) &&
                          sortExpression() == ranged;
    QString within = ownRange ? textRange : QString();
    // Digits typed in a list of whole-number keys: the keys that begin with
    // them lie in a few ranges of the key's index.
    const QStringList ranges = column == keyColumn_ && wholeKey_ && shown.isEmpty()
                                   ? DigitPrefixRanges(k, prefix, LargestWhole(table_, k))
                                   : QStringList();
    const Cond anyRange{QLatin1Char('(') + ranges.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                        {}};
    if (!ranges.isEmpty())
        within = QStringLiteral(" and ") + anyRange.text;
    // In a list sorted by another column, an engine given the ranges and
    // the rows after the current one may walk the list's own index from
    // there, testing each row's key: most of the table where no row past
    // the current one matches. Where few keys begin with the digits, they
    // are taken by the key's index and put in the list's order instead.
    const auto fewKeys = [&] {
        try {
            return countWhere({anyRange}, kNearRows + 1, false) <= kNearRows;
        } catch (...) {
            return false;
        }
    };
    if (!ranges.isEmpty() && !sortExpression().isEmpty() && fewKeys()) {
        QVariantList none;
        within = QStringLiteral(" and %1 in (select %1 from %2%3)")
                     .arg(k, table_, where({anyRange}, none));
    }
    const auto first = [&](Conds conditions) -> std::optional<Anchor> {
        const Conds rest(conditions.begin() + 1, conditions.end());
        // A list in the keys' order takes the first key of each range in
        // one look each, which a condition with "or" would not be.
        if (!ranges.isEmpty() && sortExpression().isEmpty()) {
            const std::optional<QString> key = firstOfRanges(ranges, rest);
            return key ? std::optional<Anchor>(Anchor{*key, true, {}}) : std::nullopt;
        }
        // In another column: where many rows match, one is among the next
        // rows in the list's order; where few do, the first of those the
        // column's index holds, in the list's order, is found by them.
        if (within.isEmpty() && ranges.isEmpty()) {
            if (std::optional<Anchor> near = nearMatch(rest, match))
                return near;
            conditions.front().text += textRange;
        }
        conditions.front().text += within;
        QVariantList values;
        const QString whereText = where(conditions, values);
        // The row's value with its key: where it stands is then counted
        // without reading it again.
        RecordSetPtr rs =
            read(QStringLiteral("select ") + k + sortValueColumn() + QStringLiteral(" from ") +
                     table_ + whereText + orderBy(false) + QStringLiteral(" limit 1"),
                 values);
        if (rs->eof())
            return std::nullopt;
        return readAnchor(*rs, 1);
    };
    try {
        std::optional<Anchor> key;
        if (start >= 0 && start < count()) {
            const Page& held = page(start / kPageRows);
            const auto at = std::size_t(start % kPageRows);
            if (at < held.rows.size()) {
                const Anchor from = anchorOf(held, at);
                if (!skipStart && held.rows[at]
                                      .cells.text(std::size_t(column))
                                      .startsWith(prefix, Qt::CaseInsensitive))
                    return from;
                std::vector<Part> parts = beyond(from, false);
                if (ownRange && folded && !from.valueNull)
                    parts = rangeBeyond(from, parts, textBounds);
                for (auto part = parts.begin(); part != parts.end() && !key; ++part)
                    key = first({{match, {}}, part->cond});
            }
        }
        // Past the last row the search goes on from the top.
        if (!key && (fromTop || start < 0))
            key = first({{match, {}}});
        return key;
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<SqlRowSource::Part>
SqlRowSource::rangeBeyond(const Anchor& from, const std::vector<Part>& parts,
                          const std::pair<QString, QString>& bounds) const
{
    // The bounds and the value compare as the list's texts do: both folded
    // to small letters, in the engine's own order for texts.
    // An engine given both the row read from and the range starts its read
    // at the row (a row's value and key bound together, unknown when the
    // statement is planned): it would walk every row up to the range. Where
    // the range lies wholly after the row, it is read from its own start;
    // wholly before, not at all.
    const QString v = sortParameter();
    RecordSetPtr rs = read(QStringLiteral("select case when %1 < %2 then 0 when %1 <= %3 then 1 "
                                          "else 2 end")
                               .arg(v, bounds.first, bounds.second),
                           {from.value, from.value});
    const int place = rs->eof() ? 1 : rs->value(0).toInt();
    if (place == 1)
        return parts;
    const bool rangeAfter = (place == 0) == (order_ == Qt::AscendingOrder);
    if (rangeAfter)
        return {{{QString(), {}}, false}};
    return {};
}

std::optional<SqlRowSource::Anchor> SqlRowSource::nearMatch(const Conds& conditions,
                                                            const QString& match) const
{
    // Each row says whether it matches as the database's own test has it,
    // the same test the look beyond these rows makes.
    QVariantList values;
    const QString from = joinedFrom(conditions, values);
    const QString within = where(conditions, values);
    RecordSetPtr rs =
        read(QStringLiteral("select %1, case when %2 then 1 else 0 end%3 from %4")
                     .arg(columns_[keyColumn_], match, sortValueColumn(), from) +
                 within + orderBy(false) + QStringLiteral(" limit ") + QString::number(kNearRows),
             values);
    for (; !rs->eof(); rs->moveNext())
        if (rs->value(1).toInt() == 1)
            return readAnchor(*rs, 2);
    return std::nullopt;
}

std::optional<QString> SqlRowSource::firstOfRanges(const QStringList& ranges,
                                                   const Conds& conditions) const
{
    const QString first =
        order_ == Qt::AscendingOrder ? QStringLiteral("min") : QStringLiteral("max");
    const QString k = columns_[keyColumn_];
    QStringList looks;
    QVariantList values;
    for (const QString& range : ranges) {
        Conds within = conditions;
        within.push_back({range, {}});
        looks << QStringLiteral("select (select %1(%2) from %3%4) as k")
                     .arg(first, k, table_, where(within, values));
    }
    RecordSetPtr rs = read(QStringLiteral("select %1(k) from (%2) as looks")
                               .arg(first, looks.join(QStringLiteral(" union all "))),
                           values);
    if (rs->eof() || rs->value(0).isNull())
        return std::nullopt;
    return rs->value(0).toString();
}

std::size_t SqlRowSource::heldRows() const
{
    std::size_t held = 0;
    for (const auto& [at, p] : pages_)
        held += p.rows.size();
    return held;
}

} // namespace qv
