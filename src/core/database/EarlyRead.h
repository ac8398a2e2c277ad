#pragma once

#include "core/Pages.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

struct sqlite3;

namespace qv
{

// Reads from the embedded database in a thread of its own while the window
// that needs the rows is still being built, so that a long list costs the
// user the longer of the two rather than both. The reads go through a
// second connection to the same file, read-only, opened with the program's
// own connection (its schema read then, not at the first list) and closed
// with it; it sees what others have committed, as a read on the program's
// connection would.
//
// Nothing is started on a server engine, while the program's connection
// holds a transaction (its changes would not be seen), or while another
// early read is running: the caller then reads as it always did. A work that
// fails answers false, and the caller reads again on the program's
// connection, which reports whatever is wrong.
//
// Started, finished and closed on the user-interface thread; the work must
// touch nothing that thread uses until finish() has answered.
class EarlyRead
{
public:
    // Answers true when it read everything it meant to.
    using Work = std::function<bool(sqlite3* connection)>;

    // `done`, when given, is called in the reading thread once the work has
    // ended, whatever it answered: it may only post to the user-interface
    // thread.
    static std::unique_ptr<EarlyRead> start(Work work, std::function<void()> done = {});
    // Waits for the work.
    ~EarlyRead();
    EarlyRead(const EarlyRead&) = delete;
    EarlyRead& operator=(const EarlyRead&) = delete;

    // Waits for the work and answers what it answered; false also when it
    // threw.
    bool finish();
    // Whether the work has ended: finish() would not wait.
    bool ready() const { return ended_.load(std::memory_order_acquire); }

private:
    EarlyRead() = default;

    std::thread thread_;
    sqlite3* connection_ = nullptr;
    bool ok_ = false;
    std::atomic<bool> ended_{false};
};

// A `done` for an early read that calls `call` on the user-interface thread,
// through `receiver`'s event queue. The receiver must wait for the read
// before it goes (it does when the read is one of its members).
template <typename Call> std::function<void()> PostTo(QObject* receiver, Call call)
{
    return [receiver, call] { QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection); };
}

// What an early read makes of one statement (a list's rows, a tree's
// nodes): started as soon as the statement is known, taken where the caller
// would have read it. A result not taken goes with this, once the read is
// done.
template <typename Result> class EarlyResult
{
public:
    // Fills the result on the lent connection; answers false when it could
    // not read every row. Nothing when no early read can start.
    using Make = std::function<bool(sqlite3* connection, Result& out)>;
    static std::unique_ptr<EarlyResult> start(QString sql, Make make,
                                              std::function<void()> done = {})
    {
        auto early = std::unique_ptr<EarlyResult>(new EarlyResult(std::move(sql)));
        Result* out = &early->result_;
        early->read_ = EarlyRead::start(
            [out, make = std::move(make)](sqlite3* connection) { return make(connection, *out); },
            std::move(done));
        if (!early->read_)
            return nullptr;
        return early;
    }

    // Has the heap made ready, while the rows are read, `bytesPerRow` for
    // each row read so far, up to `most` (see HeapReserve): given back just
    // before take() answers, for the caller that lays the rows out at once.
    // Call on that caller's thread. The result tells its rows so far, from
    // any thread, with progress().
    void prepareHeap(std::size_t bytesPerRow, std::size_t most)
    {
        if (!read_ || read_->ready())
            return;
        const Result* out = &result_;
        reserve_ = std::make_unique<HeapReserve>(
            most, [out, bytesPerRow] { return out->progress() * bytesPerRow; });
    }

    // Whether this reads `sql`, and whether it has ended (take() would not
    // wait).
    bool reads(const QString& sql) const { return sql == sql_; }
    bool ready() const { return !read_ || read_->ready(); }

    // Waits for the read. The result when `sql` is the statement read and
    // every row was read; nothing otherwise, and the caller reads itself.
    std::optional<Result> take(const QString& sql)
    {
        std::optional<Result> result = take();
        if (sql != sql_)
            return std::nullopt;
        return result;
    }
    // The same for the statement it reads, whichever that is.
    std::optional<Result> take()
    {
        const bool ok = read_ && read_->finish();
        read_.reset();
        reserve_.reset();
        Result result = std::exchange(result_, Result());
        if (!ok)
            return std::nullopt;
        return result;
    }

private:
    explicit EarlyResult(QString sql) : sql_(std::move(sql)) {}

    QString sql_;
    Result result_;
    // After the result, which it watches.
    std::unique_ptr<HeapReserve> reserve_;
    // Last: the read ends before the rest goes.
    std::unique_ptr<EarlyRead> read_;
};

// The early readers' connection, opened for the program's embedded
// connection `program` (nothing for a database that is not a file) and
// closed again; called as the program connects and disconnects.
void OpenEarlyReader(sqlite3* program);
void CloseEarlyReader();
// The connection itself, for the benchmarks that record what it runs; null
// while there is none.
sqlite3* EarlyReaderHandle();
// For tests: while held, an early read waits before it reads, so that what
// a window shows before its rows are in can be seen. Waiting for a read
// lets it go.
void HoldEarlyReads(bool hold);

} // namespace qv
