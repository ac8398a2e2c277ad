#pragma once

#include <functional>
#include <memory>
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

    static std::unique_ptr<EarlyRead> start(Work work);
    // Waits for the work.
    ~EarlyRead();
    EarlyRead(const EarlyRead&) = delete;
    EarlyRead& operator=(const EarlyRead&) = delete;

    // Waits for the work and answers what it answered; false also when it
    // threw.
    bool finish();

private:
    EarlyRead() = default;

    std::thread thread_;
    sqlite3* connection_ = nullptr;
    bool ok_ = false;
};

// The early readers' connection, opened for the program's embedded
// connection `program` (nothing for a database that is not a file) and
// closed again; called as the program connects and disconnects.
void OpenEarlyReader(sqlite3* program);
void CloseEarlyReader();
// The connection itself, for the benchmarks that record what it runs; null
// while there is none.
sqlite3* EarlyReaderHandle();

} // namespace qv
