#include "Dialect.h"

#include "Reconnect.h"
#include "Sql.h"
#include "core/ErrorHandler.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv
{

Dialect Dialect::detect(QSqlDatabase& db)
{
    if (db.driverName() == QLatin1String("QSQLITE"))
        return Dialect(Kind::SQLite);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("select version()")) && q.next() &&
        q.value(0).toString().contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialect(Kind::PostgreSQL);
    return Dialect(Kind::Odbc);
}

QString Dialect::prepare(const QString& sql) const
{
    static const QRegularExpression top(
        QStringLiteral("^(\\s*select\\s+(?:distinct\\s+)?)top\\s+(\\d+)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(sql);
    if (!m.hasMatch())
        return sql;
    QString rest = sql.mid(m.capturedLength(0));
    QString body = m.captured(1) + rest;
    while (body.endsWith(QLatin1Char(';')) || body.endsWith(QLatin1Char(' ')))
        body.chop(1);
    return body + QStringLiteral(" LIMIT ") + m.captured(2);
}

bool Dialect::isUniqueViolation(const QSqlError& error) const
{
    if (error.type() == QSqlError::NoError)
        return false;
    const QString code = error.nativeErrorCode();
    if (kind_ == Kind::SQLite)
        return code == QLatin1String("1555") || code == QLatin1String("2067") ||
               (code == QLatin1String("19") &&
                error.text().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive));
    // The ODBC driver does not carry the SQLSTATE; the server's own text does.
    const QString text = error.text();
    return code == QLatin1String("23505") || text.contains(QLatin1String("23505")) ||
           text.contains(QLatin1String("duplicate key value violates unique constraint"));
}

namespace
{

// The embedded engine's primary result code of a failure (its extended code
// without the extension); -1 when the driver gave none.
int SqliteResult(const QSqlError& error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric ? code & 0xff : -1;
}

} // namespace

bool Dialect::isBusy(const QSqlError& error) const
{
    if (error.type() == QSqlError::NoError)
        return false;
    const QString text = error.text();
    if (kind_ == Kind::SQLite) {
        // SQLITE_BUSY and SQLITE_LOCKED with their extended codes.
        if (SqliteResult(error) == 5 || SqliteResult(error) == 6)
            return true;
        return text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
    }
    // 55P03, lock_not_available; the ODBC driver passes on the server's text.
    return error.nativeErrorCode() == QLatin1String("55P03") ||
           text.contains(QLatin1String("55P03")) ||
           text.contains(QLatin1String("lock timeout"), Qt::CaseInsensitive);
}

bool Dialect::isFull(const QSqlError& error) const
{
    if (error.type() == QSqlError::NoError)
        return false;
    const QString text = error.text();
    if (kind_ == Kind::SQLite) {
        // SQLITE_FULL: the disk, or the file's page limit, is full.
        return SqliteResult(error) == 13 ||
               text.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive);
    }
    // 53100, disk_full; the ODBC driver passes on the server's text.
    return error.nativeErrorCode() == QLatin1String("53100") ||
           text.contains(QLatin1String("53100")) ||
           text.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

void RaiseSqlError(const Dialect& dialect, const QSqlError& error)
{
    if (IsConnectionLost(dialect, error))
        RaiseLostConnection(error);
    Raise(dialect.isBusy(error)   ? errDatabaseBusy
          : dialect.isFull(error) ? errDatabaseFull
                                  : errDatabase,
          QStringLiteral("Database"), dialect.describe(error));
}

QString Dialect::describe(const QSqlError& error) const
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    else if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text = error.driverText() + QStringLiteral(": ") + text;
    if (isUniqueViolation(error))
        return QStringLiteral("Duplicate key: the value violates a unique key. ") + text;
    return text;
}

QVariant Dialect::bindValue(const QVariant& value) const
{
    if (value.isNull() || kind_ != Kind::SQLite)
        return value;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

bool Dialect::readsAsDate(const QString& column) const
{
    return kind_ == Kind::SQLite && schema::isDateColumnName(column);
}

void Dialect::readDates(std::vector<QVariant>& row, const std::vector<bool>& dates) const
{
    for (std::size_t i = 0; i < row.size() && i < dates.size(); ++i)
        if (dates[i])
            row[i] = readValue(row[i], true);
}

double Dialect::largestExact(const schema::Column& column, int decimals) const
{
    using schema::ColType;
    // Fifteen significant digits: a double reads any such decimal back as
    // it was written.
    const int d = std::clamp(decimals, 0, 14);
    const double digits = std::pow(10.0, 15 - d) - std::pow(10.0, -d);
    switch (column.type) {
    case ColType::Integer:
    case ColType::Boolean:
        return kind_ != Kind::SQLite && !column.wide ? 2147483647.0 : std::pow(10.0, 15) - 1;
    case ColType::Number:
    case ColType::Money:
        return digits;
    default:
        return 0;
    }
}

namespace
{

// A number bound for a number column that it could not keep: a server would
// refuse it with its own words, the embedded engine keep another number.
void refuseUnkept(const Dialect& dialect, const schema::Column& c, const QVariant& value)
{
    using schema::ColType;
    if (c.type != ColType::Integer && c.type != ColType::Number && c.type != ColType::Money)
        return;
    bool ok = false;
    double d = value.toDouble(&ok);
    // A number written out that no double holds is beyond every column.
    if (!ok && value.typeId() != QMetaType::QString)
        return;
    if (!ok)
        d = std::numeric_limits<double>::infinity();
    // What the column keeps at its own precision: amounts 15 whole digits
    // (NUMERIC(19,4)), whole numbers their 32 or 64 bits, decimal numbers any
    // double.
    double largest = std::numeric_limits<double>::max();
    if (c.type == ColType::Money)
        largest = std::pow(10.0, 15) - 1e-4;
    else if (c.type == ColType::Integer)
        largest = !dialect.isSQLite() && !c.wide ? 2147483647.0 : 9.2e18;
    if (std::isfinite(d) && std::abs(d) <= largest)
        return;
    Raise(errDatabase, QStringLiteral("Database"),
          QStringLiteral("The number %1 is too large for %2 to keep exactly; nothing was "
                         "stored.")
              .arg(value.toString(), QLatin1String(c.name)));
}

} // namespace

QVariant Dialect::bindForColumn(const QString& table, const QString& column,
                                const QVariant& value) const
{
    using schema::ColType;
    const schema::Table* t = schema::findTable(table);
    const schema::Column* c = t ? schema::findColumn(*t, column) : nullptr;
    if (c && !value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
            refuseUnkept(*this, *c, value);
            break;
        case QMetaType::QString:
            if (const std::optional<QString> n = Sql::number(value.toString().trimmed()))
                refuseUnkept(*this, *c, QVariant(*n));
            break;
        default:
            break;
        }
    }
    if (!c || value.isNull() || value.typeId() != QMetaType::QString)
        return bindValue(value);
    const QString text = value.toString().trimmed();
    switch (c->type) {
    case ColType::Date: {
        if (text.isEmpty())
            return bindValue(QVariant(QMetaType::fromType<QDateTime>()));
        QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = Sql::parseScreenDate(text);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        return bindValue(dt.isValid() ? QVariant(dt) : value);
    }
    case ColType::Integer:
    case ColType::Boolean: {
        if (text.isEmpty())
            return QVariant(QMetaType::fromType<qlonglong>());
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : value;
    }
    case ColType::Number:
    case ColType::Money: {
        if (text.isEmpty())
            return QVariant(QMetaType::fromType<double>());
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    default:
        return bindValue(value);
    }
}

namespace
{

// "yyyy-MM-dd HH:mm:ss", the form dates are stored in, read without the
// general parser: lists read it for every row.
QDateTime storedDateTime(const QString& s)
{
    if (s.size() != 19 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-') ||
        s.at(10) != QLatin1Char(' ') || s.at(13) != QLatin1Char(':') ||
        s.at(16) != QLatin1Char(':'))
        return {};
    int part[6] = {};
    const int starts[6] = {0, 5, 8, 11, 14, 17};
    const int lengths[6] = {4, 2, 2, 2, 2, 2};
    for (int p = 0; p < 6; ++p) {
        int n = 0;
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const QChar c = s.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
            n = n * 10 + (c.unicode() - '0');
        }
        part[p] = n;
    }
    const QDate d(part[0], part[1], part[2]);
    const QTime t(part[3], part[4], part[5]);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

} // namespace

QVariant Dialect::readValue(const QVariant& value, bool dateColumn) const
{
    if (!dateColumn || value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    const QString s = value.toString();
    QDateTime dt = storedDateTime(s);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? QVariant(dt) : value;
}

QStringList Dialect::readOnlyStatements(bool on) const
{
    if (kind_ == Kind::SQLite)
        return {on ? QStringLiteral("PRAGMA query_only = ON")
                   : QStringLiteral("PRAGMA query_only = OFF")};
    if (on)
        return {QStringLiteral("SET TRANSACTION READ ONLY")};
    return {};
}

QStringList Dialect::snapshotStatements() const
{
    // A read transaction of the embedded file already sees one state of it.
    // The ODBC driver runs each statement of a transaction in a savepoint of
    // its own, where the server takes no change of isolation: the session's
    // default is set instead.
    if (kind_ != Kind::PostgreSQL)
        return {};
    return {QStringLiteral(
        "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")};
}

namespace
{

const char kQueryCursor[] = "quorvane_free_query";

} // namespace

QStringList Dialect::queryCursorStatements() const
{
    if (kind_ != Kind::PostgreSQL)
        return {};
    // The setting lasts as long as the transaction, which is rolled back.
    return {QStringLiteral("select set_config('quorvane.free_query', ?, true)"),
            QStringLiteral("DO $$DECLARE c refcursor := '%1'; BEGIN OPEN c FOR EXECUTE "
                           "current_setting('quorvane.free_query'); END$$")
                .arg(QLatin1String(kQueryCursor))};
}

QString Dialect::fetchFromQueryCursor(int rows) const
{
    return fetchFromCursor(QLatin1String(kQueryCursor), rows);
}

QString Dialect::openCursor(const QString& name, const QString& sql) const
{
    if (kind_ != Kind::PostgreSQL)
        return {};
    return QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR %2").arg(name, sql);
}

QString Dialect::fetchFromCursor(const QString& name, int rows) const
{
    return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(name);
}

QString Dialect::quotedName(const QString& column)
{
    return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString Dialect::mayHoldUpper(const QStringList& textColumns, const QString& upperAscii) const
{
    if (kind_ != Kind::PostgreSQL || textColumns.isEmpty())
        return {};
    // The values are joined by a character no search text holds, so that
    // none fits across two of them; the "C" collation puts ASCII letters in
    // upper case whatever the server's locale, and leaves every other
    // character as it is. A text longer in UTF-8 than in characters holds
    // some that are not ASCII.
    QStringList values;
    for (const QString& column : textColumns)
        values << quotedName(column) + QStringLiteral("::text");
    const QString joined =
        QStringLiteral("concat_ws(chr(1), %1)").arg(values.join(QStringLiteral(", ")));
    return QStringLiteral("(strpos(upper(%1 collate \"C\"), %2) > 0 or "
                          "octet_length(convert_to(%1, 'UTF8')) <> char_length(%1))")
        .arg(joined, Sql::quote(upperAscii));
}

QString Dialect::readOnlyCheck() const
{
    return QStringLiteral("select current_setting('transaction_read_only')");
}

QString Dialect::rowLock(bool forChange) const
{
    if (kind_ != Kind::PostgreSQL)
        return {};
    // A key share lock lets other users change the parent's other columns
    // meanwhile; it conflicts only with a delete or a change of its key.
    return forChange ? QStringLiteral(" for update") : QStringLiteral(" for key share");
}

QStringList Dialect::schemaPreamble() const
{
    if (kind_ == Kind::PostgreSQL)
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")};
    return {};
}

QString Dialect::columnType(const schema::Column& c) const
{
    using schema::ColType;
    const bool lite = kind_ == Kind::SQLite;
    switch (c.type) {
    case ColType::Integer:
    case ColType::Boolean:
        return c.wide && !lite ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColType::Number:
        return lite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
    case ColType::Money:
        return QStringLiteral("NUMERIC(19,4)");
    case ColType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(schema::maxTextLength(c));
    case ColType::KeyText:
        if (lite)
            return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(schema::maxTextLength(c));
        return QStringLiteral("CITEXT");
    case ColType::Memo:
        return QStringLiteral("TEXT");
    case ColType::Date:
        return lite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
    case ColType::Blob:
        return lite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    }
    return QStringLiteral("TEXT");
}

QStringList Dialect::createTable(const schema::Table& t) const
{
    QStringList cols;
    for (const schema::Column& c : t.columns) {
        QString def = QStringLiteral("\"%1\" %2").arg(QLatin1String(c.name), columnType(c));
        if (c.type == schema::ColType::KeyText && kind_ != Kind::SQLite && c.length > 0)
            def += QStringLiteral(" CHECK (length(\"%1\") <= %2)")
                       .arg(QLatin1String(c.name))
                       .arg(c.length);
        if (c.notNull)
            def += QStringLiteral(" NOT NULL");
        cols << def;
    }
    if (!t.primaryKey.empty()) {
        QStringList pk;
        for (const char* k : t.primaryKey)
            pk << QStringLiteral("\"%1\"").arg(QLatin1String(k));
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(pk.join(QStringLiteral(", ")));
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (%2)")
               .arg(QLatin1String(t.name), cols.join(QStringLiteral(", ")));
    out << createIndexes(t);
    if (kind_ == Kind::SQLite)
        out << dateTriggers(t);
    return out;
}

QStringList Dialect::createIndexes(const schema::Table& t) const
{
    QStringList out;
    for (const schema::Index& ix : t.indexes) {
        // Indexes of expressions differ from server to server.
        if (ix.userName && kind_ == Kind::Odbc)
            continue;
        QStringList ic;
        for (const char* c : ix.columns)
            ic << QStringLiteral("\"%1\"").arg(QLatin1String(c));
        if (ix.userName && ic.size() >= 2) {
            ic.replace(
                1, QLatin1Char('(') +
                       listedUserName(QLatin1String(ix.columns[0]), QLatin1String(ix.columns[1])) +
                       QLatin1Char(')'));
            ic.removeFirst();
        }
        // A list's index holds its rows in the list's order, those without
        // a value first, so that the server reads a page of it in order.
        if (ix.foldCase && !ic.isEmpty())
            ic.first() = foldCase(ic.first());
        if (ix.listOrder && !ic.isEmpty())
            ic.first() += nullsPlace(true);
        out << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(ix.name),
                        QLatin1String(t.name), ic.join(QStringLiteral(", ")));
    }
    // SQLite keeps the rows of a table with one whole-number key in that
    // key's own tree, beside all their values: counting the rows of a long
    // list, or those before a row, would read every row. The key alone in
    // an index of its own is read many times faster. A server's key index
    // serves already.
    const bool listed = std::any_of(t.indexes.begin(), t.indexes.end(),
                                    [](const schema::Index& ix) { return ix.listOrder; });
    if (kind_ == Kind::SQLite && listed && t.primaryKey.size() == 1) {
        const schema::Column* key = schema::findColumn(t, QLatin1String(t.primaryKey.front()));
        if (key && key->type == schema::ColType::Integer)
            out << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_key ON %1 (\"%2\")")
                       .arg(QLatin1String(t.name), QLatin1String(t.primaryKey.front()));
    }
    return out;
}

bool Dialect::seeksRowValues(const QString& expression) const
{
    if (kind_ != Kind::SQLite)
        return true;
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\"]*$"));
    return column.match(expression).hasMatch();
}

QStringList Dialect::sessionSettings() const
{
    if (kind_ != Kind::PostgreSQL)
        return {};
    // A list reads a short range in its index's order (a page, a mark, a
    // count up to a limit), in a few milliseconds; the server plans such a
    // range of bound values at a ninth of a long table and starts workers
    // for it, which alone take some fifty. Made dearer, workers are still
    // started for a read of a whole table (a report, a count).
    // Nor does the server compile a statement to machine code: for a long
    // table it plans that for any statement with many expressions (a
    // search's), which takes seconds before the first row, and a cursor read
    // a page at a time gets nothing back for it. Set through the settings'
    // table, a server too old to compile statements skips it.
    return {QStringLiteral("SET parallel_setup_cost = 20000"),
            QStringLiteral("select set_config(name, 'off', false) from pg_settings where name = "
                           "'jit'")};
}

QString Dialect::foldCase(const QString& text) const
{
    // The same function on both engines, so that a list's statement names
    // its index's expression exactly as the index was made with it.
    return QStringLiteral("lower(%1)").arg(text);
}

QString Dialect::nullsPlace(bool ascending) const
{
    if (kind_ == Kind::SQLite)
        return QString();
    return ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
}

QString Dialect::filterOnly(const QString& column) const
{
    return kind_ == Kind::SQLite ? QLatin1Char('+') + column : column;
}

QString Dialect::rarely(const QString& range) const
{
    return guessesHowOften() ? QStringLiteral("likelihood(%1, 0.001)").arg(range) : range;
}

QString Dialect::amongFew(const QString& table, const QString& condition) const
{
    return guessesHowOften()
               ? QStringLiteral("%1.rowid in (select rowid from %1 where %2)").arg(table, condition)
               : condition;
}

bool Dialect::sortsItself(const QSqlDatabase& db, const QString& sql,
                          const QVariantList& values) const
{
    // SQLite names a sort of the whole order "TEMP B-TREE FOR ORDER BY".
    if (kind_ != Kind::SQLite)
        return false;
    QSqlQuery plan(db);
    if (!plan.prepare(QStringLiteral("explain query plan ") + sql))
        return false;
    for (const QVariant& v : values)
        plan.addBindValue(v);
    if (!plan.exec())
        return false;
    while (plan.next())
        if (plan.value(3).toString().contains(QLatin1String("TEMP B-TREE FOR ORDER BY")))
            return true;
    return false;
}

QString Dialect::matchesNoCase(const QString& expression, const QString& pattern) const
{
    switch (kind_) {
    case Kind::SQLite:
        return expression + QStringLiteral(" like ") + pattern;
    case Kind::PostgreSQL:
        return QStringLiteral("cast(%1 as varchar(255)) ilike %2").arg(expression, pattern);
    case Kind::Odbc:
        break;
    }
    return QStringLiteral("lower(cast(%1 as varchar(255))) like %2").arg(expression, pattern);
}

QString Dialect::dateText(const QString& column) const
{
    if (kind_ != Kind::SQLite)
        return QStringLiteral("(to_char(%1, 'FMMM/FMDD/YYYY') || case when cast(%1 as time) = "
                              "'00:00:00' then '' else to_char(%1, ' FMHH12:MI:SS AM') end)")
            .arg(column);
    // SQLite has no month or hour without its leading zero, nor a 12-hour
    // clock.
    return QStringLiteral(
               "(cast(strftime('%m', %1) as integer) || '/' || cast(strftime('%d', %1) as integer) "
               "|| '/' || strftime('%Y', %1) || case when strftime('%H:%M:%S', %1) = '00:00:00' "
               "then '' else ' ' || ((cast(strftime('%H', %1) as integer) + 11) % 12 + 1) || "
               "strftime(':%M:%S', %1) || case when cast(strftime('%H', %1) as integer) < 12 "
               "then ' AM' else ' PM' end end)")
        .replace(QLatin1String("%1"), column);
}

QString Dialect::dayText(const QString& column) const
{
    return kind_ == Kind::SQLite ? QStringLiteral("strftime('%Y-%m-%d', %1)").arg(column)
                                 : QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(column);
}

QString Dialect::timeText(const QString& column) const
{
    return kind_ == Kind::SQLite ? QStringLiteral("strftime('%H:%M:%S', %1)").arg(column)
                                 : QStringLiteral("to_char(%1, 'HH24:MI:SS')").arg(column);
}

QStringList Dialect::dateTriggers(const schema::Table& t) const
{
    // Statements write dates as 'yyyy-mm-dd'; SQLite keeps text, so a date
    // alone is completed to 'yyyy-mm-dd 00:00:00' as it is stored, and
    // comparisons with today's 'yyyy-mm-dd 00:00:00' give the right answer.
    QStringList sets, tests, names;
    for (const schema::Column& c : t.columns) {
        if (c.type != schema::ColType::Date)
            continue;
        const QString n = QString::fromLatin1(c.name);
        names << n;
        sets << QStringLiteral("%1 = CASE WHEN length(%1) = 10 THEN %1 || ' 00:00:00' ELSE %1 END")
                    .arg(n);
        tests << QStringLiteral("length(NEW.%1) = 10").arg(n);
    }
    if (names.isEmpty())
        return {};
    const QString table = QString::fromLatin1(t.name);
    const QString body = QStringLiteral("BEGIN UPDATE %1 SET %2 WHERE rowid = NEW.rowid; END")
                             .arg(table, sets.join(QStringLiteral(", ")));
    const QString when = tests.join(QStringLiteral(" OR "));
    return {QStringLiteral("CREATE TRIGGER %1_dates_ins AFTER INSERT ON %1 WHEN %2 %3")
                .arg(table, when, body),
            QStringLiteral("CREATE TRIGGER %1_dates_upd AFTER UPDATE OF %2 ON %1 WHEN %3 %4")
                .arg(table, names.join(QStringLiteral(", ")), when, body)};
}

QStringList Dialect::tableNames(QSqlDatabase& db) const
{
    QStringList names;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString sql;
    if (kind_ == Kind::SQLite)
        sql = QStringLiteral("select name from sqlite_master where type = 'table'");
    else if (kind_ == Kind::PostgreSQL)
        sql = QStringLiteral("select table_name from information_schema.tables "
                             "where table_schema = current_schema()");
    if (!sql.isEmpty()) {
        // A listing that fails says nothing about which tables exist: taken
        // as empty, it would have every table created again over the ones
        // already there.
        if (!q.exec(sql))
            RaiseSqlError(*this, q.lastError());
        while (q.next())
            names << q.value(0).toString().toLower();
        return names;
    }
    for (const QString& t : db.tables(QSql::Tables))
        names << t.toLower();
    return names;
}

QString Dialect::parameter(const QString& type) const
{
    if (kind_ != Kind::PostgreSQL || type.isEmpty())
        return QStringLiteral("?");
    // A value the server plans without: the rows beyond a row are read in
    // the list's index order a few at a time, as for any value. Planned with
    // the value, a short range of a list joined to another table has the
    // server read the whole of that table to join it by hashing.
    return QStringLiteral("(select cast(? as %1))").arg(type);
}

QString Dialect::onFoundRow(const QString& condition) const
{
    if (kind_ != Kind::PostgreSQL)
        return condition;
    static const QRegularExpression unknown(QStringLiteral(R"(\(select cast\(\? as ([^()]+)\)\))"));
    QString plain = condition;
    return plain.replace(unknown, QStringLiteral("cast(? as \\1)"));
}

QString Dialect::boundForm(const QString& expression) const
{
    if (kind_ != Kind::PostgreSQL)
        return expression;
    return QStringLiteral("cast(%1 as varchar)").arg(expression);
}

QString Dialect::typesOf(const QStringList& expressions, const QString& from) const
{
    if (kind_ != Kind::PostgreSQL || expressions.isEmpty())
        return QString();
    // The types of the values as the table declares them; an outer join
    // gives the one row without reading any of the table's (the type of a
    // missing value is still its column's): a row read would cost the
    // server a walk past every row the condition leaves out first.
    QStringList types;
    QStringList named;
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        named << QStringLiteral("%1 as t%2").arg(expressions[i]).arg(i);
        types << QStringLiteral("pg_typeof(one.t%1)::text").arg(i);
    }
    return QStringLiteral("select %1 from (select 1 as x) as anyrow left join (select %2 from %3 "
                          "limit 0) as one on true")
        .arg(types.join(QStringLiteral(", ")), named.join(QStringLiteral(", ")), from);
}

QString Dialect::declaredType(const schema::Column& c) const
{
    if (kind_ != Kind::PostgreSQL)
        return QString();
    using schema::ColType;
    switch (c.type) {
    case ColType::Integer:
    case ColType::Boolean:
        return c.wide ? QStringLiteral("bigint") : QStringLiteral("integer");
    case ColType::Number:
        return QStringLiteral("double precision");
    case ColType::Money:
        return QStringLiteral("numeric");
    case ColType::Text:
        return QStringLiteral("character varying");
    case ColType::Memo:
        return QStringLiteral("text");
    case ColType::Date:
        return QStringLiteral("timestamp without time zone");
    case ColType::Blob:
        return QStringLiteral("bytea");
    case ColType::KeyText:
        // The program's tables take the type by this name from the search
        // path, as its statements do.
        return QStringLiteral("citext");
    }
    return QString();
}

QString Dialect::foldedType(const schema::Column& c) const
{
    if (kind_ != Kind::PostgreSQL)
        return QString();
    // lower() of any of the program's text types is text.
    using schema::ColType;
    return c.type == ColType::Text || c.type == ColType::Memo || c.type == ColType::KeyText
               ? QStringLiteral("text")
               : QString();
}

QString Dialect::unfolded(const QString& expression) const
{
    const QString bare = foldCase(QString());
    const QString open = bare.left(bare.size() - 1);
    const QString close = bare.right(1);
    if (expression.size() <= bare.size() || !expression.startsWith(open) ||
        !expression.endsWith(close))
        return QString();
    return expression.mid(open.size(), expression.size() - bare.size());
}

QString Dialect::userName(const QString& first, const QString& last) const
{
    const QString a = QStringLiteral("COALESCE(") + first + QStringLiteral(", '')");
    const QString b = QStringLiteral("COALESCE(") + last + QStringLiteral(", '')");
    // "+" adds numbers on SQLite and fails on PostgreSQL; "||" joins text on
    // both. Other servers reached through ODBC take the standard function.
    if (kind_ == Kind::Odbc)
        return QStringLiteral("CONCAT(CONCAT(") + a + QStringLiteral(", ' '), ") + b +
               QLatin1Char(')');
    return a + QStringLiteral(" || ' ' || ") + b;
}

QString Dialect::listedUserName(const QString& first, const QString& last) const
{
    const QString f = QStringLiteral("TRIM(") + first + QLatin1Char(')');
    const QString l = QStringLiteral("TRIM(") + last + QLatin1Char(')');
    const QString both = kind_ == Kind::Odbc
                             ? QStringLiteral("CONCAT(CONCAT(%1, ', '), %2)").arg(l, f)
                             : QStringLiteral("%1 || ', ' || %2").arg(l, f);
    return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN %2 WHEN COALESCE(%2, '') = '' "
                          "THEN %1 ELSE %3 END")
        .arg(f, l, both);
}

bool IsNumberType(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace qv
