#pragma once

#include "Dialect.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace qv
{

// A statement's rows read from the server a page at a time. The server keeps
// them in a cursor, on a connection of its own made like the program's one,
// in one read-only transaction that sees the database as it stood when the
// read began. Neither the program nor the ODBC driver (which otherwise takes
// in a whole result before giving its first row) holds more than a page, and
// the first rows come while the server is still reading. Used on the thread
// that owns the program's connection.
class ServerCursor
{
public:
    // Whether the program's engine can be read so: a server with cursors.
    static bool possible();

    // Opens the cursor and reads its first page; throws qv::Error when the
    // connection cannot be made or the server refuses the statement.
    explicit ServerCursor(const QString& sql, int pageRows = kPageRows);
    ~ServerCursor();
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The statement's number of rows, as the cursor sees the database.
    int count();
    const QStringList& columns() const { return columns_; }
    // Moves to the next row (the first at the first call); false after the
    // last. Throws qv::Error when a page cannot be read.
    bool next();
    // A value of the current row, as the program's own reads give it.
    QVariant value(int column) const;

    static constexpr int kPageRows = 1000;

private:
    void exec(const QString& sql);
    void fetch();

    Dialect dialect_;
    QString sql_;
    QString connectionName_;
    int pageRows_;
    std::optional<QSqlQuery> query_;
    QStringList columns_;
    std::vector<bool> dates_;
    int pageRead_ = 0;
    bool ended_ = false;
};

} // namespace qv
