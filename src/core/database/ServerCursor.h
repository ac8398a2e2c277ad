#pragma once

#include "Database.h"
#include "Dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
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

// What the server leaves out of a statement's rows: those that do not meet a
// condition (none when it is empty), and the values a reader has no use for,
// given as Null. `sentWhere` holds, for each column, the condition on the row
// under which its value is sent: nothing for every row, kNever for none.
struct ServerNarrowing {
    QString condition;
    std::vector<QString> sentWhere;
    static inline const QString kNever = QStringLiteral("false");
};
// Given a statement's columns, what the server may leave out. Called on the
// thread that reads.
using ServerRowFilter = std::function<ServerNarrowing(const std::vector<ServerColumn>&)>;

// A statement's rows read from the server a page at a time. The server keeps
// them in a cursor, on a connection of its own made like the program's one,
// in one read-only transaction that sees the database as it stood when the
// read began; the rows are counted first. A thread of its own reads the next
// page while the rows before it are used, and while it waits on the server
// the window goes on: the owner's calls that wait for it let events run
// meanwhile. Neither the program nor the ODBC driver (which otherwise takes in
// a whole result before giving its first row) holds more than two pages. A
// connection left by one read serves the next one begun soon after. Made and
// used on the thread that owns the program's connection.
class ServerCursor
{
public:
    // Whether the program's engine can be read so: a server with cursors.
    static bool possible();

    // Counts the rows and, where there are any, reads their first page;
    // throws qv::Error when the connection cannot be made or the server
    // refuses the statement. With a filter, the rows are those of `sql` that
    // meet its condition. Once `givenUp` says so, while the cursor waits for
    // the server, the read is stopped and the wait ends as a failure.
    explicit ServerCursor(const QString& sql, const ServerRowFilter& filter = {},
                          std::function<bool()> givenUp = {});
    // Stops the read under way without waiting for it.
    ~ServerCursor();
    ServerCursor(const ServerCursor&) = delete;
    ServerCursor& operator=(const ServerCursor&) = delete;

    // The number of the statement's rows, as the cursor sees the database,
    // those a filter leaves out included.
    int count() const { return count_; }
    // The statement's columns; none when it has no rows.
    const QStringList& columns() const { return columns_; }
    // Moves to the next row (the first at the first call); false after the
    // last. Throws qv::Error when a page cannot be read.
    bool next();
    // A value of the current row, as the program's own reads give it.
    const QVariant& value(int column) const;
    // How many of the statement's rows lie up to the current one, those a
    // filter left out included; after the last, all of them.
    int place() const { return place_; }

    static constexpr int kPageRows = 500;

    // What the reading thread fills and the owner takes from.
    struct Job;
    struct Page {
        std::vector<std::vector<QVariant>> rows;
        // Each row's place, when a filter left rows out.
        std::vector<int> places;
    };

private:
    void waitFor(const std::function<bool()>& ready);
    void raiseFailure();

    std::shared_ptr<Job> job_;
    std::function<bool()> givenUp_;
    int count_ = 0;
    QStringList columns_;
    Page page_;
    std::size_t row_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int place_ = 0;
};

} // namespace qv
