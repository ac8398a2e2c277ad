#pragma once

#include "core/schema/Schema.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QSqlDatabase;

namespace qv
{

// Everything that differs between the embedded engine (SQLite) and a server
// reached through ODBC (PostgreSQL is the one we test) lives here; nothing
// else in the program branches on the engine.
class Dialect
{
public:
    enum class Kind { SQLite, PostgreSQL, Odbc };

    explicit Dialect(Kind kind = Kind::SQLite) : kind_(kind) {}
    Kind kind() const { return kind_; }
    bool isSQLite() const { return kind_ == Kind::SQLite; }

    // Decides the dialect of an open connection.
    static Dialect detect(QSqlDatabase& db);

    // The statement as this engine understands it: "select TOP n ..."
    // becomes "select ... LIMIT n".
    QString prepare(const QString& sql) const;

    // A unique-key violation, recognised by the driver's native code.
    bool isUniqueViolation(const QSqlError& error) const;
    // Another user's change held the data longer than the connection waits
    // (SQLite's busy or locked file, PostgreSQL's lock timeout).
    bool isBusy(const QSqlError& error) const;
    // Whether a failure is the database's disk (or its size limit) being
    // full: nothing could be stored.
    bool isFull(const QSqlError& error) const;
    // The description a failure is reported with: the driver's text, led by
    // a sentence with the word "unique" for a unique-key violation.
    QString describe(const QSqlError& error) const;

    // A value to bind for this engine (dates as "yyyy-mm-dd hh:nn:ss" text on
    // SQLite, where the column keeps text).
    QVariant bindValue(const QVariant& value) const;
    // A value to bind into a known column: text typed on screen becomes the
    // column's kind (a date, a number) first, so that a server with strict
    // types takes it; empty text in such a column is Null.
    // A number the column cannot keep exactly is refused (qv::Error), never
    // stored as another number.
    QVariant bindForColumn(const QString& table, const QString& column,
                           const QVariant& value) const;
    // The largest magnitude a number column keeps exactly, for a value with
    // `decimals` decimals as it is read back and shown: 15 significant digits
    // on both engines (their reads give numbers back as doubles), fewer where
    // the column itself keeps less (the server's 32-bit whole numbers).
    // Amounts are NUMERIC(19,4), 15 whole digits, on both.
    double largestExact(const schema::Column& column, int decimals) const;
    // A value read from a column, in the form the program works with (dates
    // kept as text on SQLite come back as dates).
    QVariant readValue(const QVariant& value, bool dateColumn) const;
    // Whether values of a column of this name are read as dates.
    bool readsAsDate(const QString& column) const;
    // The same for each of a statement's columns, by name.
    template <typename Names> std::vector<bool> dateColumns(const Names& names) const
    {
        std::vector<bool> dates;
        dates.reserve(std::size_t(names.size()));
        for (const QString& name : names)
            dates.push_back(readsAsDate(name));
        return dates;
    }
    // Reads the values of a row's date columns as dates, as a record set
    // gives them.
    void readDates(std::vector<QVariant>& row, const std::vector<bool>& dates) const;

    // DDL of the schema for this engine.
    QStringList schemaPreamble() const;
    QString columnType(const schema::Column& column) const;
    QStringList createTable(const schema::Table& table) const;
    // A table's indexes, each made only where it is missing (a database of
    // an earlier version gains those added since, its rows untouched).
    QStringList createIndexes(const schema::Table& table) const;
    // Whether a comparison of rows ("(a, b) > (?, ?)") on the expression and
    // a key is read as a range of an index that holds them: the embedded
    // engine seeks one on a column, not on an expression (lower(name)),
    // which it would read from the start.
    bool seeksRowValues(const QString& expression) const;
    // Statements run on each new connection, after it is made.
    QStringList sessionSettings() const;
    // A text without regard to case, as a list orders a text column and
    // its index holds it.
    QString foldCase(const QString& text) const;
    // Where rows without a value go in a list's order: first when it
    // ascends, last when it descends, on every engine (SQLite's own order;
    // a server is told).
    QString nullsPlace(bool ascending) const;
    // A column a condition only filters by: the rows are read by the index
    // of the statement's order. SQLite, which keeps no statistics here,
    // would otherwise gather both sides of an "or" by the column's index and
    // sort them all, a whole table's worth for each page of a list; a server
    // weighs that by its statistics.
    QString filterOnly(const QString& column) const;
    // A condition that holds for few rows, on an engine that keeps no
    // statistics to tell (SQLite): a range is said to hold rarely
    // (likelihood()); any condition on `table`'s rows is looked up first, as
    // the rows it holds for, which SQLite does once for a statement, by the
    // condition's own index, where it would otherwise walk the index of the
    // statement's order testing each row (an "or" of a column's ranges,
    // read from a key onwards). As it stands on a server, which weighs it by
    // its own statistics.
    QString rarely(const QString& range) const;
    QString amongFew(const QString& table, const QString& condition) const;
    // Whether the engine is to be told so (and filterOnly() for a condition
    // that holds for most rows).
    bool guessesHowOften() const { return kind_ == Kind::SQLite; }
    // Whether the engine sorts a statement's rows itself, no index keeping
    // their order, as SQLite's plan says. A server, whose lists are marked
    // apart from the window, is not asked (false).
    bool sortsItself(const QSqlDatabase& db, const QString& sql, const QVariantList& values) const;
    // Values compared in a statement with bound values ("?"): a server that
    // takes a bound value as text of no type is told the type of what it is
    // compared with (as typesOf() names it), so that the comparison is the
    // column's own and a range of its index; SQLite compares a value bound
    // as it was read. `boundForm` is what a statement reads to bind again
    // later: on a server, the value's exact text. On a server the value is
    // one the plan does not depend on, as the rows near any row are read
    // alike.
    QString parameter(const QString& type) const;
    // A condition of parameter()s as it is tested on a row already found
    // (by its key): each value's type given plainly, as no index is looked
    // in for it; a server plans a value it does not know at once as a
    // statement of its own.
    QString onFoundRow(const QString& condition) const;
    QString boundForm(const QString& expression) const;
    // A statement whose one row names the types of `expressions` over
    // `from` (the text after "from"), also for a table without rows; empty
    // where parameter() needs no type.
    QString typesOf(const QStringList& expressions, const QString& from) const;
    // The type of a column as the tables are made here, named as typesOf()
    // names it; empty where parameter() needs no type.
    QString declaredType(const schema::Column& column) const;
    // The same for the column's foldCase(): its text type where the column
    // holds text the program's own type makes.
    QString foldedType(const schema::Column& column) const;
    // The text foldCase() was given for `expression`; empty when the
    // expression is no such fold.
    QString unfolded(const QString& expression) const;
    // A condition: the value of `expression`, as text, matches `pattern` (a
    // quoted LIKE pattern of small letters, with its escape clause) without
    // regard to case. SQLite's LIKE already ignores case and takes any
    // value as text, so a scan calls no function a row there.
    QString matchesNoCase(const QString& expression, const QString& pattern) const;
    // A stored date as the program shows it (TextForm: "M/d/yyyy", then
    // "h:mm:ss AM" when the time is not midnight), made in SQL.
    QString dateText(const QString& column) const;
    // A stored date's day as "yyyy-mm-dd" and its time as "hh:mm:ss" (24
    // hours), texts that sort as the values do.
    QString dayText(const QString& column) const;
    QString timeText(const QString& column) const;
    // SQLite: triggers that complete a date written alone with its time.
    QStringList dateTriggers(const schema::Table& table) const;
    // The names of the tables in the database, lower case; a listing that
    // fails throws.
    QStringList tableNames(QSqlDatabase& db) const;

    // Statements that make the open transaction read only (on) and undo it
    // again after its rollback (off), for queries typed by a user.
    QStringList readOnlyStatements(bool on) const;
    // Statements that make a connection's later transactions read only,
    // each reading the database as it stood at its first read, whatever
    // others change meanwhile; run before the transaction starts.
    QStringList snapshotStatements() const;

    // A query typed by a user, opened on the server as a cursor, inside the
    // read-only transaction above: the server's own parser then takes the
    // whole text as exactly one statement that yields rows, and refuses
    // anything else (several statements, COMMIT, SET, COPY) before it runs.
    // The text reaches the server as a bound value, which the ODBC driver
    // passes on as it is; given as statement text, the driver would split it
    // at each semicolon it sees and run the pieces one by one. The statements
    // in order, the first of which takes the text as its one bound value;
    // empty on an engine without such a cursor.
    QStringList queryCursorStatements() const;
    // Reads up to `rows` rows from that cursor.
    QString fetchFromQueryCursor(int rows) const;
    // A statement's rows kept by the server for a read a page at a time,
    // inside a transaction: the statement that opens them as the cursor
    // `name`, empty on an engine without such a cursor; and the one that
    // reads up to `rows` more of them.
    QString openCursor(const QString& name, const QString& sql) const;
    QString fetchFromCursor(const QString& name, int rows) const;
    // A column's name as statement text, whatever characters it holds.
    static QString quotedName(const QString& column);
    // A condition that holds for every row in which a value of one of the
    // text columns, put in upper case, may hold `upperAscii` (printable ASCII,
    // in upper case): ASCII letters compared without regard to case, and any
    // row with other characters in those columns let through, their upper
    // case being the program's to judge. Empty on an engine that answers it
    // no faster than the program.
    QString mayHoldUpper(const QStringList& textColumns, const QString& upperAscii) const;
    // Answers "on" while the transaction is still the read-only one.
    QString readOnlyCheck() const;

    // How a read inside a write transaction holds the rows it found until
    // the transaction ends (appended to a select): `forChange` against any
    // other writer of them (the owner of a delete or of a key change, read
    // first), otherwise against another user's delete or key change only
    // (a parent that a new row is filed under). Empty on the embedded
    // engine, whose write transaction already keeps every other writer out,
    // and on a server of unknown kind.
    QString rowLock(bool forChange) const;

    // A user's first and last name with one blank between them, a missing
    // part counting as empty (statements that show users by name).
    QString userName(const QString& first = QStringLiteral("first_name"),
                     const QString& last = QStringLiteral("last_name")) const;
    // A user's name as the users drop-downs list and order it: "last,
    // first", or whichever of the two is given, without blanks around
    // them; empty or null for a user with neither.
    QString listedUserName(const QString& first = QStringLiteral("first_name"),
                           const QString& last = QStringLiteral("last_name")) const;

private:
    Kind kind_;
};

// Throws a driver's failure as qv::Error: a busy database under its own
// number (errDatabaseBusy) and a full disk under its own (errDatabaseFull),
// whose boxes say so in words; any other as errDatabase with the driver's
// description.
[[noreturn]] void RaiseSqlError(const Dialect& dialect, const QSqlError& error);

// Whether values of this type (a QMetaType id) are numbers, yes/no values
// included.
bool IsNumberType(int type);

} // namespace qv
