#pragma once

#include "Database.h"
#include "Dialect.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace qv
{

// A column of a statement read through a ServerCursor: its name, the type its
// values come in (a QMetaType id) and whether the program reads it as a date.
struct ServerColumn {
    QString name;
    int type = 0;
    bool date = false;
};

// Given a statement's columns, a condition on them that every row the reader
// wants meets, so that the server passes over the others; empty to read
// every row.
using ServerRowFilter = std::function<QString(const std::vector<ServerColumn>&)>;

// A statement's rows read from the server a page at a time. The server keeps
// them in a cursor, on a connection of its own made like the program's one,
// in one read-only transaction that sees the database as it stood when the
// read began. Neither the program nor the ODBC driver (which otherwise takes
// in a whole result before giving its first row) holds more than a page, and
// the first rows come while the server is still reading. A connection left
// by one read serves the next one begun soon after. Used on the thread that
// owns the program's connection.
class ServerCursor
{
public:
    // Whether the program's engine can be read so: a server with cursors.
    static bool possible();

    // Opens the cursor and reads its first page; throws qv::Error when the
    // connection cannot be made or the server refuses the statement. With a
    // filter, the rows are those of `sql` that meet its condition.
    explicit ServerCursor(const QString& sql, const ServerRowFilter& filter = {},
                          int pageRows = kPageRows);
    ~ServerCursor();
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The number of the statement's rows, as the cursor sees the database,
    // those a filter leaves out included.
    int count();
    // How many of the statement's rows lie up to the current one, those a
    // filter left out included; after the last, all of them.
    int place() const { return place_; }
    // The statement's columns; none when it has no rows.
    const QStringList& columns() const { return columns_; }
    // Moves to the next row (the first at the first call); false after the
    // last. Throws qv::Error when a page cannot be read.
    bool next();
    // A value of the current row, as the program's own reads give it.
    QVariant value(int column) const;

    static constexpr int kPageRows = 1000;

private:
    void open(const ServerRowFilter& filter);
    void exec(const QString& sql);
    void fetch();
    std::vector<ServerColumn> describe();

    Dialect dialect_;
    ConnectionSettings settings_;
    QString sql_;
    QString connectionName_;
    int pageRows_;
    std::optional<QSqlQuery> query_;
    QStringList columns_;
    std::vector<bool> dates_;
    // With a filter each row comes with its place, in a first column.
    int firstColumn_ = 0;
    std::optional<int> counted_;
    int place_ = 0;
    int pageRead_ = 0;
    bool ended_ = false;
};

} // namespace qv
