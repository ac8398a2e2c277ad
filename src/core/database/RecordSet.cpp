/*
 * Runs a query and gives its rows out by column name or index, in one of two ways. A read-only set
 * keeps one row at a time, moves forward only and fetches a row's values when they are first asked
 * for. In the other modes open() copies the whole result into rows_, where it can be searched and
 * moved through, and an editable set can also change it. Changes gather in edit_ with a flag per
 * column in changed_, and reach the table and rows_ only through update(). Moving, searching,
 * adding or reading again before that drops them.
 */
#include "RecordSet.h"

#include "Dialect.h"
#include "OdbcRows.h"
#include "Reconnect.h"
#include "Sql.h"
#include "SqliteRows.h"
#include "core/ErrorHandler.h"
#include "core/schema/Schema.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("Database");

[[noreturn]] void fail(const Dialect& d, const QSqlError& e)
{
    RaiseSqlError(d, e);
}

// For misuse found here, with no driver error behind it. Callers rely on neither form of fail()
// coming back: find() would otherwise go on with an empty field name.
[[noreturn]] void fail(const QString& text)
{
    Raise(errDatabase, kSource, text);
}

} // namespace

// A null pointer tells open() that there are no values to bind, which is not the same as an empty
// list: the text is then run directly instead of being prepared.
RecordSet::RecordSet(QSqlDatabase db, const Dialect& dialect, Mode mode, const QString& sql,
                     const QString& table)
    : db_(std::move(db)), dialect_(dialect), mode_(mode), table_(table), sql_(sql)
{
    open(nullptr);
}

// A query with values is read-only, so the values need not be kept: requery(), which refuses this
// mode, runs sql_ without any.
RecordSet::RecordSet(QSqlDatabase db, const Dialect& dialect, const QString& sql,
                     const QVariantList& values)
    : db_(std::move(db)), dialect_(dialect), mode_(Mode::ReadOnly), sql_(sql)
{
    open(&values);
}

// Picks a reader, learns the column names and takes the first step. Names come before
// dateColumns_, and both before any row, because reading a row looks up its date flag by column
// position. A failure throws out of the constructor, so no half-opened set is left behind.
void RecordSet::open(const QVariantList* values)
{
    // A connection lost earlier is opened again first (or the loss told),
    // never read from as if it were not open.
    if (ConnectionLost())
        RequireConnection(true);
    if (!db_.isOpen())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    const QString prepared = dialect_.prepare(sql_);
    if (dialect_.isSQLite())
        native_ =
            values ? SqliteRows::open(db_, prepared, *values) : SqliteRows::open(db_, prepared);
    else if (dialect_.kind() == Dialect::Kind::PostgreSQL)
        // The PostgreSQL driver's descriptions are those the reader is made
        // for (a date's type code, for one, differs between drivers); other
        // servers are read through Qt's driver.
        native_ = OdbcRows::open(db_, dialect_, prepared, values);
    // No native reader, whether none was tried or none was given back, means the query goes
    // through Qt's driver.
    if (native_) {
        names_ = native_->names();
    } else {
        query_ = std::make_unique<QSqlQuery>(db_);
        // Has to be set before the query is prepared or run. Rows are only ever stepped through
        // once here, so the driver need not keep those already passed.
        query_->setForwardOnly(true);
        bool ran = false;
        // The values are bound by position. A failed prepare skips both binding and running, so
        // lastError() below is still that of the prepare.
        if (values) {
            ran = query_->prepare(prepared);
            for (qsizetype i = 0; ran && i < values->size(); ++i)
                query_->addBindValue(values->at(i));
            ran = ran && query_->exec();
        } else {
            ran = query_->exec(prepared);
        }
        if (!ran)
            fail(dialect_, query_->lastError());
        const QSqlRecord rec = query_->record();
        for (int i = 0; i < rec.count(); ++i)
            names_.push_back(rec.fieldName(i));
    }
    dateColumns_ = dialect_.dateColumns(names_);
    open_ = true;
    // The first row is stepped to at once, so eof() answers rightly before any moveNext().
    if (mode_ == Mode::ReadOnly) {
        readCurrentForward();
    } else if (native_) {
        Row r;
        while (native_->next(r)) {
            readDates(r);
            rows_.push_back(std::move(r));
        }
        // The rows now stand on their own, so the reader and what it holds on the connection are
        // let go. With no rows, pos_ 0 is not below the size 0 and eof() is true at once.
        native_.reset();
        pos_ = 0;
    } else {
        fetchAll(*query_);
        query_.reset();
    }
}

void RecordSet::readDates(Row& row) const
{
    dialect_.readDates(row, dateColumns_);
}

RecordSet::~RecordSet() = default;

// Marking the row as read keeps current() from reaching for a reader that is gone. The set can
// come back to life only through requery(), which sets open_ again.
void RecordSet::close()
{
    open_ = false;
    query_.reset();
    native_.reset();
    rows_.clear();
    current_.clear();
    currentRead_ = true;
}

void RecordSet::readCurrentForward()
{
    // Only the move: the values are read when first asked for, either as
    // values or straight into a list row.
    current_.clear();
    // Reset before the step, so that after the last row current() gives an empty row and not the
    // one before.
    currentRead_ = false;
    atEnd_ = native_ ? !native_->step() : !query_->next();
}

// Fills current_ on the first call for a row and returns the same values on later calls, so asking
// for ten columns reads the row once. The reference holds only until the next move or close().
const RecordSet::Row& RecordSet::current() const
{
    if (currentRead_ || atEnd_)
        return current_;
    currentRead_ = true;
    if (native_) {
        native_->read(current_);
        readDates(current_);
        return current_;
    }
    current_.reserve(names_.size());
    for (int i = 0; i < int(names_.size()); ++i) {
        QVariant value = query_->value(i);
        // Only date columns pass through the dialect here; the others are moved over as the driver
        // gave them.
        current_.push_back(dateColumns_[i] ? dialect_.readValue(value, true) : std::move(value));
    }
    return current_;
}

// Builds the current row as list cells. A row not yet asked for goes from the native reader
// straight into the builder, without a QVariant list in between; one already read, or held in
// rows_, is added value by value, so a pending edit shows in the cells too.
RowCells RecordSet::cells() const
{
    checkRow();
    if (mode_ == Mode::ReadOnly && native_ && !currentRead_) {
        native_->append(builder_, dateColumns_, dialect_);
    } else {
        for (int i = 0; i < int(names_.size()); ++i)
            builder_.add(value(i));
    }
    return builder_.take();
}

// Appends to rows_, so callers start with it empty, and needs dateColumns_ to match the query's
// columns.
void RecordSet::fetchAll(QSqlQuery& query)
{
    while (query.next()) {
        Row r;
        r.reserve(names_.size());
        for (int i = 0; i < int(names_.size()); ++i)
            r.push_back(dialect_.readValue(query.value(i), dateColumns_[i]));
        rows_.push_back(std::move(r));
    }
    // next() returns false both at the end and on a failure; only the error tells a complete
    // result from one cut short.
    if (query.lastError().type() != QSqlError::NoError)
        fail(dialect_, query.lastError());
    pos_ = 0;
}

// A closed set counts as at its end. A row being added counts as a current row even when rows_ is
// empty, so its values can be set and read.
bool RecordSet::eof() const
{
    if (!open_)
        return true;
    if (mode_ == Mode::ReadOnly)
        return atEnd_;
    return adding_ ? false : pos_ >= int(rows_.size());
}

// Past the end this does nothing more: with 3 rows pos_ goes 0, 1, 2, 3 and stays at 3. Unsaved
// changes to the row left behind are dropped, not written.
void RecordSet::moveNext()
{
    if (!open_)
        fail(QStringLiteral("The record set is closed."));
    if (mode_ == Mode::ReadOnly) {
        if (!atEnd_)
            readCurrentForward();
        return;
    }
    cancelUpdate();
    if (pos_ < int(rows_.size()))
        ++pos_;
}

void RecordSet::moveFirst()
{
    if (mode_ == Mode::ReadOnly)
        fail(QStringLiteral("A read-only record set moves forward only."));
    cancelUpdate();
    pos_ = 0;
}

// A forward read cannot know its length before it ends, hence -1. A row being added counts only
// once update() has stored it.
int RecordSet::recordCount() const
{
    if (mode_ == Mode::ReadOnly)
        return -1;
    return int(rows_.size());
}

QString RecordSet::fieldName(int index) const
{
    if (index < 0 || index >= int(names_.size()))
        Raise(errSubscript, kSource, QStringLiteral("Item cannot be found in the collection."));
    return names_[index];
}

// Names match without regard to case, and the first match wins: when a join gives two columns of
// one name, the second can be reached by index only.
int RecordSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < int(names_.size()); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The closed state is asked first because eof() is true for it as well, and the message would then
// speak of a missing row.
void RecordSet::checkRow() const
{
    if (!open_)
        fail(QStringLiteral("The record set is closed."));
    if (eof() || (mode_ != Mode::ReadOnly && !adding_ && pos_ < 0))
        fail(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

QVariant RecordSet::value(int index) const
{
    checkRow();
    if (index < 0 || index >= int(names_.size()))
        Raise(errSubscript, kSource, QStringLiteral("Item cannot be found in the collection."));
    if (mode_ == Mode::ReadOnly)
        return current()[std::size_t(index)];
    // Once a row is being changed edit_ holds all of its columns, so untouched ones are read from
    // there just as well.
    if (adding_ || dirty_)
        return edit_[index];
    return rows_[pos_][index];
}

QVariant RecordSet::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        Raise(3265, kSource,
              QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return value(i);
}

void RecordSet::checkEditable() const
{
    if (mode_ != Mode::Editable)
        fail(QStringLiteral("The record set cannot be changed."));
    if (!open_)
        fail(QStringLiteral("The record set is closed."));
}

void RecordSet::setValue(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        Raise(3265, kSource,
              QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    setValue(i, value);
}

// Puts a value into the edit, not yet into the row. Setting a column read as 5 to 7 marks it
// changed; setting it back to 5 clears the mark, and update() then has nothing to write for it. In
// a new row there is nothing to compare with, so each value set counts, even a null.
void RecordSet::setValue(int index, const QVariant& value)
{
    checkEditable();
    checkRow();
    if (index < 0 || index >= int(names_.size()))
        Raise(errSubscript, kSource, QStringLiteral("Item cannot be found in the collection."));
    // The first change copies the row as read; rows_ keeps the original, which later comparisons
    // and the key in update() need.
    if (!adding_ && !dirty_) {
        edit_ = rows_[pos_];
        changed_.assign(names_.size(), false);
        dirty_ = true;
    }
    if (!adding_ && sameAsRead(index, value)) {
        // Left as read, also after another value meanwhile: the row keeps
        // its own, which may be another user's by now.
        edit_[index] = rows_[pos_][index];
        changed_[index] = false;
        return;
    }
    edit_[index] = value;
    changed_[index] = true;
}

namespace
{

using schema::ColType;

// Null, invalid, or text of nothing but white space. Zero and false are values, not blanks.
bool isBlank(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool holdsDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

bool holdsNumber(const QVariant& v)
{
    return IsNumberType(v.typeId());
}

// A date to the second, as a stored date, a date alone (its midnight) or a
// date text in the stored or the screen form.
std::optional<QDateTime> asDateTime(const QVariant& v)
{
    QDateTime dt;
    if (v.typeId() == QMetaType::QDateTime) {
        dt = v.toDateTime();
    } else if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0));
    } else if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        // The stored form is tried first, then ISO, which also takes a date alone as its midnight,
        // and last the form typed on screen.
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = Sql::parseScreenDate(text);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
    }
    if (!dt.isValid())
        return std::nullopt;
    // Rebuilt from the date and clock time alone, so milliseconds and any time zone drop out:
    // 10:15:30.250 equals 10:15:30.
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()));
}

// Flags become 1 or 0, also when written as text. Text is read with a decimal point whatever the
// user's locale, so "1.50" gives 1.5 while "1,50" gives nothing, and the caller then compares as
// text.
std::optional<double> asNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (holdsNumber(v))
        return v.toDouble();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1.0;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0.0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool sameNumber(double a, double b)
{
    // Amounts read back from a decimal column may differ from the typed
    // ones in the last bits only.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Whether a value given for a column is the one read: dates, numbers and
// flags by what they stand for however they are held, a text also without
// the blanks it was read with, and a blank the same as none.
bool sameValue(std::optional<ColType> type, const QVariant& read, const QVariant& given)
{
    // Beyond this test both values are known to hold something. A null given for a text read as
    // two spaces is therefore no change, while a null given for 0 is one.
    const bool readBlank = isBlank(read), givenBlank = isBlank(given);
    if (readBlank || givenBlank)
        return readBlank && givenBlank;
    // Without a column type from the schema the values decide: a date on either side makes it a
    // date comparison, otherwise a number on either side a numeric one.
    if (!type) {
        if (holdsDate(read) || holdsDate(given))
            type = ColType::Date;
        else if (holdsNumber(read) || holdsNumber(given))
            type = ColType::Number;
        else
            type = ColType::Text;
    }
    switch (*type) {
    case ColType::Date: {
        const auto a = asDateTime(read), b = asDateTime(given);
        if (a && b)
            return *a == *b;
        // When one side cannot be read as a date, both are compared as text below; numbers do the
        // same.
        break;
    }
    case ColType::Integer:
    case ColType::Boolean:
    case ColType::Number:
    case ColType::Money: {
        const auto a = asNumber(read), b = asNumber(given);
        if (a && b)
            return sameNumber(*a, *b);
        break;
    }
    case ColType::Blob:
        if (read.typeId() == QMetaType::QByteArray || given.typeId() == QMetaType::QByteArray)
            return read.toByteArray() == given.toByteArray();
        break;
    case ColType::Text:
    case ColType::KeyText:
    case ColType::Memo:
        break;
    }
    // A text read with blanks around it comes back without them from a page
    // or a caller that shows it trimmed; blanks typed around it are the
    // user's.
    const QString readText = read.toString(), givenText = given.toString();
    // The two sides are not treated alike: read "AB " and given "AB" are the same, but read "AB"
    // and given "AB " are a change.
    return readText == givenText || readText.trimmed() == givenText;
}

} // namespace

// Compares with the row as it was read, not with the pending edit. False when the set is closed or
// stands on no row. The index is not checked here; callers pass one that is in range.
bool RecordSet::sameAsRead(int index, const QVariant& value) const
{
    const QVariant* read = nullptr;
    if (mode_ == Mode::ReadOnly) {
        if (!open_ || atEnd_)
            return false;
        read = &current()[std::size_t(index)];
    } else {
        if (!open_ || pos_ < 0 || pos_ >= int(rows_.size()))
            return false;
        read = &rows_[std::size_t(pos_)][std::size_t(index)];
    }
    // Stays empty when the schema does not know the table or the column; sameValue() then goes by
    // the values themselves.
    std::optional<ColType> type;
    if (const schema::Table* t = schema::findTable(table_))
        if (const schema::Column* c = schema::findColumn(*t, names_[std::size_t(index)]))
            type = c->type;
    return sameValue(type, *read, value);
}

// Unlike value(), an unknown column is answered with false and raises nothing.
bool RecordSet::holds(const QString& column, const QVariant& value) const
{
    const int i = fieldIndex(column);
    return i >= 0 && sameAsRead(i, value);
}

// Starts a row of nulls with no column marked, so the insert names only those set afterwards. pos_
// is left alone: giving the new row up returns to the row that was current before. The old edit is
// dropped first because cancelUpdate() also clears adding_.
void RecordSet::addNew()
{
    checkEditable();
    cancelUpdate();
    adding_ = true;
    edit_.assign(names_.size(), QVariant());
    changed_.assign(names_.size(), false);
}

void RecordSet::cancelUpdate()
{
    adding_ = false;
    dirty_ = false;
    edit_.clear();
    changed_.clear();
}

// The names of the columns that pick out one row for an update or a delete. The schema is asked
// first, the database itself only when the schema gives no key.
QStringList RecordSet::keyColumns() const
{
    QStringList keys;
    if (const schema::Table* t = schema::findTable(table_)) {
        for (const char* k : t->primaryKey)
            keys << QString::fromLatin1(k);
    }
    if (keys.isEmpty()) {
        const QSqlIndex pk = db_.primaryIndex(table_);
        for (int i = 0; i < pk.count(); ++i)
            keys << pk.fieldName(i);
    }
    // The key's values are taken from rows_ by these positions, so a key column the query did not
    // select would have no value to look for.
    for (const QString& k : keys)
        if (fieldIndex(k) < 0)
            fail(
                QStringLiteral("The key column %1 of %2 is not in the record set.").arg(k, table_));
    // Without a key the where clause would be empty, so the write is refused.
    if (keys.isEmpty())
        fail(QStringLiteral("The table %1 has no key to write the row back by.").arg(table_));
    return keys;
}

// Writes the pending row with one statement that names only the changed columns, leaving the
// others as they are in the table. Changing just a name gives "set name = ? where id = ?", bound
// in that order. rows_ and the edit flags change only after the statement has succeeded.
void RecordSet::update()
{
    checkEditable();
    if (!adding_ && !dirty_)
        return;
    if (table_.isEmpty())
        fail(QStringLiteral("The record set names no table to write to."));
    QSqlQuery q(db_);
    QVariantList binds;
    QString sql;
    if (adding_) {
        QStringList cols, marks;
        for (int i = 0; i < int(names_.size()); ++i) {
            if (!changed_[i])
                continue;
            cols << names_[i];
            marks << QStringLiteral("?");
            binds << dialect_.bindForColumn(table_, names_[i], edit_[i]);
        }
        if (cols.isEmpty())
            fail(QStringLiteral("A new row needs at least one value."));
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(table_, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        const QStringList keys = keyColumns();
        QStringList sets, where;
        for (int i = 0; i < int(names_.size()); ++i) {
            if (!changed_[i])
                continue;
            sets << names_[i] + QStringLiteral(" = ?");
            binds << dialect_.bindForColumn(table_, names_[i], edit_[i]);
        }
        // Each change was set back to the value read, so nothing is sent to the database.
        if (sets.isEmpty()) {
            cancelUpdate();
            return;
        }
        for (const QString& k : keys) {
            // The key as read, not as edited: a row whose key is being changed is still found by
            // its old one.
            const QVariant v = rows_[pos_][fieldIndex(k)];
            // In SQL "= null" is true for no row, so a null part of the key needs its own test and
            // takes no bound value.
            if (v.isNull()) {
                where << k + QStringLiteral(" is null");
            } else {
                where << k + QStringLiteral(" = ?");
                binds << dialect_.bindValue(v);
            }
        }
        sql =
            QStringLiteral("update %1 set %2 where %3")
                .arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    }
    if (!q.prepare(sql))
        fail(dialect_, q.lastError());
    // The marks have no names, so the order of binds must follow that of the marks: new values
    // first, then the key.
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        fail(dialect_, q.lastError()); // the edit stays, so the caller may retry
    if (adding_) {
        // The new row goes to the end of rows_ and becomes the current one, whatever the query's
        // order. It holds what was set here; columns the database filled in by itself stay null
        // until requery().
        rows_.push_back(edit_);
        pos_ = int(rows_.size()) - 1;
    } else {
        rows_[pos_] = edit_;
    }
    cancelUpdate();
}

// Deletes by the key as read, leaving pos_ where it is, so the following row becomes the current
// one: deleting at 1 of 3 rows leaves pos_ 1 on the former third. A loop that deletes must not
// also call moveNext() after it. For a row still being added nothing is sent; it is only given up.
void RecordSet::deleteCurrent()
{
    checkEditable();
    if (adding_) {
        cancelUpdate();
        return;
    }
    checkRow();
    const QStringList keys = keyColumns();
    QStringList where;
    QVariantList binds;
    for (const QString& k : keys) {
        const QVariant v = rows_[pos_][fieldIndex(k)];
        if (v.isNull()) {
            where << k + QStringLiteral(" is null");
        } else {
            where << k + QStringLiteral(" = ?");
            binds << dialect_.bindValue(v);
        }
    }
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("delete from %1 where %2")
                       .arg(table_, where.join(QStringLiteral(" and ")))))
        fail(dialect_, q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        fail(dialect_, q.lastError());
    // The edit belonged to the deleted row; kept, it would apply to the row that moves into its
    // place.
    cancelUpdate();
    rows_.erase(rows_.begin() + pos_);
}

// Searches from the first row, not from the current one, and stops at the first match without
// regard to case. Two forms are understood: a field equal to a quoted value, and a field like a
// quoted beginning that ends in a star. "Name like 'Ab*'" looks in Name for values starting with
// Ab.
bool RecordSet::find(const QString& criteria)
{
    if (mode_ == Mode::ReadOnly)
        fail(QStringLiteral("A read-only record set cannot search."));
    // The closing mark must be the same as the opening one.
    static const QRegularExpression eq(QStringLiteral("^\\s*(\\w+)\\s*=\\s*(['#])(.*)\\2\\s*$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression like(QStringLiteral("^\\s*(\\w+)\\s+like\\s+'(.*)\\*'\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QString field, wanted;
    bool prefix = false;
    if (const auto m = eq.match(criteria); m.hasMatch()) {
        field = m.captured(1);
        wanted = m.captured(3);
    } else if (const auto l = like.match(criteria); l.hasMatch()) {
        field = l.captured(1);
        wanted = l.captured(2);
        wanted.replace(QLatin1String("''"), QLatin1String("'"));
        prefix = true;
    } else {
        fail(QStringLiteral("The find condition is not understood: %1").arg(criteria));
    }
    const int col = fieldIndex(field);
    if (col < 0)
        Raise(3265, kSource,
              QStringLiteral("Item cannot be found in the collection: %1").arg(field));
    // Dropped only now, so a condition that is not understood or names an unknown field leaves the
    // pending edit as it was.
    cancelUpdate();
    for (int i = 0; i < int(rows_.size()); ++i) {
        const QVariant& v = rows_[i][col];
        if (v.isNull())
            continue;
        const QString s = v.toString();
        if (prefix ? s.startsWith(wanted, Qt::CaseInsensitive)
                   : s.compare(wanted, Qt::CaseInsensitive) == 0) {
            pos_ = i;
            return true;
        }
    }
    // Not found leaves the set past its last row, so eof() is true and reading a value raises an
    // error until the next move to a row.
    pos_ = int(rows_.size());
    return false;
}

namespace
{

// Whether a stored value is the key: numbers as numbers, anything else as
// text without regard to case.
bool sameKey(const QVariant& stored, const QVariant& key)
{
    if (stored.isNull() || key.isNull())
        return false;
    bool storedIsNumber = false, keyIsNumber = false;
    const double a = stored.toString().trimmed().toDouble(&storedIsNumber);
    const double b = key.toString().trimmed().toDouble(&keyIsNumber);
    // The type of the stored value decides, not that of the key: a stored number 7 matches the key
    // text "7.0", while a stored text "007" does not match the number 7.
    const bool numericColumn = stored.typeId() != QMetaType::QString;
    if (numericColumn)
        return keyIsNumber && storedIsNumber && a == b;
    return stored.toString().compare(key.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Like find(), but takes the key as a value, so quotes or stars in it have no special meaning.
bool RecordSet::findKey(const QString& column, const QVariant& key)
{
    if (mode_ == Mode::ReadOnly)
        fail(QStringLiteral("A read-only record set cannot search."));
    const int col = fieldIndex(column);
    if (col < 0)
        Raise(3265, kSource,
              QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    cancelUpdate();
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (sameKey(rows_[i][col], key)) {
            pos_ = i;
            return true;
        }
    }
    pos_ = int(rows_.size());
    return false;
}

// Runs the same text again and stands on the first row. Column names and date flags are kept from
// open(), so the query must still give the same columns in the same order. A closed set is open
// again afterwards.
void RecordSet::requery()
{
    if (mode_ == Mode::ReadOnly)
        fail(QStringLiteral("A read-only record set is read once."));
    cancelUpdate();
    ReadWithReconnect([&] {
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.exec(dialect_.prepare(sql_)))
            fail(dialect_, query.lastError());
        // Cleared inside the read, since the read may run twice: rows fetched before a connection
        // was lost must not stay in front of those from the second run. A query that fails to
        // start leaves the old rows in place.
        rows_.clear();
        open_ = true;
        fetchAll(query);
    });
}

} // namespace qv
