#include "SqlRowSource.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace qv
{

namespace
{

RecordSetPtr Read(const QString& sql)
{
    return std::make_unique<RecordSet>(DBConnection(), CurrentDialect(), RecordSet::Mode::ReadOnly,
                                       sql);
}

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
QString DigitPrefixRanges(const QString& column, const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == QLatin1Char('0') ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return QString();
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t low = digits.toLongLong();
    std::int64_t high = low;
    QStringList ranges;
    while (true) {
        ranges << QStringLiteral("%1 between %2 and %3").arg(column).arg(low).arg(high);
        if (low > kLargest / 10)
            break;
        low *= 10;
        high = high > (kLargest - 9) / 10 ? kLargest : high * 10 + 9;
    }
    return QStringLiteral(" and (") + ranges.join(QStringLiteral(" or ")) + QLatin1Char(')');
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

std::unique_ptr<SqlRowSource> SqlRowSource::fresh() const
{
    auto copy = std::make_unique<SqlRowSource>(table_, columns_, keyColumn_, condition_);
    copy->sortExpressions_ = sortExpressions_;
    copy->shownTexts_ = shownTexts_;
    copy->maker_ = maker_;
    copy->setOrder(orderColumn_, order_, as_);
    return copy;
}

std::unique_ptr<SqlRowSource> SqlRowSource::reordered(int column, Qt::SortOrder order,
                                                      SortAs as) const
{
    auto copy = fresh();
    copy->setOrder(column, order, as);
    if (!counting_)
        copy->count_ = count_;
    return copy;
}

void SqlRowSource::setOrder(int column, Qt::SortOrder order, SortAs as)
{
    orderColumn_ = column >= 0 && column < columns_.size() ? column : -1;
    order_ = order;
    as_ = as;
    pages_.clear();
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

void SqlRowSource::forget()
{
    pages_.clear();
    count_.reset();
    counting_ = false;
    countedKey_.clear();
    ahead_.reset();
}

QString SqlRowSource::where(const QStringList& conditions) const
{
    QStringList all = conditions;
    if (!condition_.isEmpty())
        all.prepend(QLatin1Char('(') + condition_ + QLatin1Char(')'));
    return all.isEmpty() ? QString()
                         : QStringLiteral(" where ") + all.join(QStringLiteral(" and "));
}

int SqlRowSource::readCount() const
{
    RecordSetPtr rs = Read(QStringLiteral("select count(*) from ") + table_ + where(QStringList()));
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
    QElapsedTimer took;
    took.start();
    const QString k = columns_[keyColumn_];
    QStringList after;
    if (!countedKey_.isNull())
        after << k + QStringLiteral(" > ") + keyLiteral(countedKey_);
    RecordSetPtr rs =
        Read(QStringLiteral("select count(*), max(counted.k) from (select %1 as k from %2%3 order "
                            "by %1 limit %4) as counted")
                 .arg(k, table_, where(after))
                 .arg(countRows_));
    const int n = rs->eof() ? 0 : rs->value(0).toInt();
    ahead_ = CountStep{*count_ + n, n > 0 ? rs->value(1).toString() : countedKey_, n < countRows_};
    // The next step about as long as wanted, whatever the engine and the
    // table make a row cost.
    const double ms = std::max<double>(1.0, double(took.elapsed()));
    countRows_ = int(std::clamp(countRows_ * kCountStepMs / ms, 5000.0, 4000000.0));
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

QString SqlRowSource::keyLiteral(const QString& key) const
{
    if (!numericKey_)
        return Sql::quote(key);
    // A key that no stored row can have finds none.
    return Sql::number(key).value_or(QStringLiteral("null"));
}

QString SqlRowSource::keyOf(const RowListRow& row) const
{
    return row.cells.text(std::size_t(keyColumn_));
}

SqlRowSource::Anchor SqlRowSource::anchorOf(const RowListRow& row) const
{
    const RowCells::Kind kind =
        orderColumn_ < 0 ? RowCells::Kind::Null : row.cells.kind(std::size_t(orderColumn_));
    return {keyOf(row), kind == RowCells::Kind::Null || kind == RowCells::Kind::Invalid};
}

QString SqlRowSource::sortExpression() const
{
    if (orderColumn_ < 0 || orderColumn_ == keyColumn_)
        return QString();
    const QString own = sortExpressions_.value(orderColumn_);
    const QString column = own.isEmpty() ? columns_[orderColumn_] : own;
    return as_ == SortAs::TextNoCase ? QStringLiteral("lower(%1)").arg(column) : column;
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

QStringList SqlRowSource::beyond(const Anchor& anchor, bool reversed) const
{
    const bool up = (order_ == Qt::AscendingOrder) != reversed;
    const QString k = columns_[keyColumn_];
    const QString K = keyLiteral(anchor.key);
    const QString after = up ? QStringLiteral(" > ") : QStringLiteral(" < ");
    const QString s = sortExpression();
    if (s.isEmpty())
        return {k + after + K};
    // Rows without a value stand before the others when the list ascends,
    // after them when it descends: the rows of the anchor's kind after it,
    // then, where they follow, all those of the other kind. Each part is a
    // range of the list's index, which a condition with "or" would not be.
    if (anchor.valueNull) {
        const QString nulls = QStringLiteral("%1 is null and %2%3%4").arg(s, k, after, K);
        if (up)
            return {nulls, s + QStringLiteral(" is not null")};
        return {nulls};
    }
    // The anchor's value as stored, read by its key: no value goes through
    // a text of its own.
    const QString value = QStringLiteral("(select %1 from %2 where %3 = %4)").arg(s, table_, k, K);
    const QString compared = QStringLiteral("(%1, %2)%3(%4, %5)").arg(s, k, after, value, K);
    if (up)
        return {compared};
    return {compared, s + QStringLiteral(" is null")};
}

int SqlRowSource::countWhere(const QStringList& conditions) const
{
    RecordSetPtr rs = Read(QStringLiteral("select count(*) from ") + table_ + where(conditions));
    return rs->eof() ? 0 : rs->value(0).toInt();
}

std::vector<RowListRow> SqlRowSource::select(const QStringList& conditions, bool reversed,
                                             int limit, int offset) const
{
    if (limit <= 0)
        return {};
    QString sql = QStringLiteral("select ") + columns_.join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + table_ + where(conditions) + orderBy(reversed) +
                  QStringLiteral(" limit ") + QString::number(limit);
    if (offset > 0)
        sql += QStringLiteral(" offset ") + QString::number(offset);
    std::vector<RowListRow> rows;
    rows.reserve(std::size_t(limit));
    for (RecordSetPtr rs = Read(sql); !rs->eof(); rs->moveNext())
        rows.push_back(maker_ ? maker_(RowListRow{QString(), rs->cells(), -1})
                              : RowListRow{QString(), rs->cells(), -1});
    return rows;
}

std::vector<RowListRow> SqlRowSource::readBeyond(const Anchor* anchor, bool reversed, int limit,
                                                 int offset) const
{
    if (!anchor)
        return select({}, reversed, limit, offset);
    const QStringList parts = beyond(*anchor, reversed);
    std::vector<RowListRow> rows = select({parts.front()}, reversed, limit, offset);
    if (int(rows.size()) >= limit || parts.size() < 2)
        return rows;
    // The first part ended: the rest from the second, past the rows of the
    // offset that the first did not hold.
    const int skipped = rows.empty() && offset > 0 ? offset - countWhere({parts.front()}) : 0;
    std::vector<RowListRow> more =
        select({parts.back()}, reversed, limit - int(rows.size()), std::max(0, skipped));
    std::move(more.begin(), more.end(), std::back_inserter(rows));
    return rows;
}

const SqlRowSource::Page& SqlRowSource::page(int number) const
{
    if (auto at = pages_.find(number); at != pages_.end()) {
        at->second.used = ++uses_;
        return at->second;
    }
    const int first = number * kPageRows;
    const int end = std::min(count(), first + kPageRows);
    // The nearest start: the top, the bottom (read upwards), or a page at
    // hand (read on from its last row, or upwards from its first).
    int offset = first;
    bool reversed = false;
    const RowListRow* anchor = nullptr;
    if (!counting_ && count() - end < offset) {
        offset = count() - end;
        reversed = true;
    }
    for (const auto& [at, held] : pages_) {
        if (held.rows.empty())
            continue;
        if (at < number) {
            const int distance = first - (at * kPageRows + int(held.rows.size()));
            if (distance >= 0 && distance < offset) {
                offset = distance;
                reversed = false;
                anchor = &held.rows.back();
            }
        } else if (const int distance = at * kPageRows - end; distance >= 0 && distance < offset) {
            offset = distance;
            reversed = true;
            anchor = &held.rows.front();
        }
    }
    Page read;
    try {
        const std::optional<Anchor> from =
            anchor ? std::optional<Anchor>(anchorOf(*anchor)) : std::nullopt;
        read.rows = readBeyond(from ? &*from : nullptr, reversed, end - first, offset);
        if (reversed)
            std::reverse(read.rows.begin(), read.rows.end());
    } catch (...) {
        // Shown empty, and read again when next asked for.
        return unread_;
    }
    read.used = ++uses_;
    dropFarPages(number);
    return pages_[number] = std::move(read);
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

int SqlRowSource::cachedPosition(const QString& key) const
{
    for (const auto& [at, held] : pages_)
        for (std::size_t i = 0; i < held.rows.size(); ++i)
            if (keyOf(held.rows[i]) == key)
                return at * kPageRows + int(i);
    return -1;
}

int SqlRowSource::positionOf(const QString& key) const
{
    try {
        const QString k = columns_[keyColumn_];
        const QString s = sortExpression();
        RecordSetPtr found =
            Read(QStringLiteral("select ") + (s.isEmpty() ? k : s) + QStringLiteral(" from ") +
                 table_ + where({k + QStringLiteral(" = ") + keyLiteral(key)}));
        if (found->eof())
            return -1;
        const Anchor anchor{key, !s.isEmpty() && found->value(0).isNull()};
        int before = 0;
        for (const QString& part : beyond(anchor, true))
            before += countWhere({part});
        holdPageAround(anchor, before);
        return before;
    } catch (...) {
        return -1;
    }
}

void SqlRowSource::holdPageAround(const Anchor& anchor, int position) const
{
    // The row found is most often shown next: its page is read from the row
    // itself (the rows before it upwards, then the row and those after it),
    // not from the nearest page or end, which may lie a million rows away.
    const int number = position / kPageRows;
    if (position < 0 || position >= count() || pages_.count(number))
        return;
    const int first = number * kPageRows;
    const int end = std::min(count(), first + kPageRows);
    Page read;
    try {
        read.rows = readBeyond(&anchor, true, position - first, 0);
        std::reverse(read.rows.begin(), read.rows.end());
        std::vector<RowListRow> itself = select(
            {columns_[keyColumn_] + QStringLiteral(" = ") + keyLiteral(anchor.key)}, false, 1, 0);
        std::vector<RowListRow> after = readBeyond(&anchor, false, end - position - 1, 0);
        // Another user's change since the count: the page is read as any
        // other when it is asked for.
        if (int(read.rows.size()) != position - first || itself.size() != 1 ||
            int(after.size()) != end - position - 1)
            return;
        read.rows.push_back(std::move(itself.front()));
        std::move(after.begin(), after.end(), std::back_inserter(read.rows));
    } catch (...) {
        return;
    }
    read.used = ++uses_;
    dropFarPages(number);
    pages_[number] = std::move(read);
}

int SqlRowSource::findPrefix(int column, const QString& prefix, int start, bool skipStart) const
{
    if (column < 0 || column >= columns_.size() || prefix.isEmpty())
        return -1;
    const QString shown = shownTexts_.value(column);
    const QString match = CurrentDialect().matchesNoCase(shown.isEmpty() ? columns_[column] : shown,
                                                         LikePrefix(prefix));
    const QString k = columns_[keyColumn_];
    // In the column the list is sorted by, the texts that begin with the
    // letters in any case lie between those letters in capitals and in
    // small letters followed by the last character: a range of the list's
    // index, not every row.
    QString within;
    if (column == orderColumn_ && column != keyColumn_ && as_ == SortAs::Text &&
        sortExpressions_.value(column).isEmpty() && shown.isEmpty())
        within = QStringLiteral(" and %1 >= %2 and %1 <= %3")
                     .arg(columns_[column], Sql::quote(prefix.toUpper()),
                          Sql::quote(prefix.toLower() + QString(QChar::highSurrogate(0x10FFFF)) +
                                     QChar::lowSurrogate(0x10FFFF)));
    // Digits typed in a list of whole-number keys: the keys that begin with
    // them lie in a few ranges of the key's index.
    else if (column == keyColumn_ && wholeKey_ && shown.isEmpty())
        within = DigitPrefixRanges(k, prefix);
    const auto first = [&](QStringList conditions) -> std::optional<QString> {
        conditions.first() += within;
        RecordSetPtr rs = Read(QStringLiteral("select ") + k + QStringLiteral(" from ") + table_ +
                               where(conditions) + orderBy(false) + QStringLiteral(" limit 1"));
        if (rs->eof())
            return std::nullopt;
        return rs->value(0).toString();
    };
    try {
        std::optional<QString> key;
        if (start >= 0 && start < count()) {
            const RowListRow& at = row(start);
            if (!skipStart &&
                at.cells.text(std::size_t(column)).startsWith(prefix, Qt::CaseInsensitive))
                return start;
            const QStringList parts = beyond(anchorOf(at), false);
            for (auto part = parts.begin(); part != parts.end() && !key; ++part)
                key = first({match, *part});
        }
        // Past the last row the search goes on from the top.
        if (!key)
            key = first({match});
        return key ? positionOf(*key) : -1;
    } catch (...) {
        return -1;
    }
}

std::size_t SqlRowSource::heldRows() const
{
    std::size_t held = 0;
    for (const auto& [at, p] : pages_)
        held += p.rows.size();
    return held;
}

} // namespace qv
