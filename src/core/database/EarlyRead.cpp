#include "EarlyRead.h"

#include "Database.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>

namespace qv
{

namespace
{

// Only the user-interface thread opens, lends and closes the connection.
sqlite3* g_reader = nullptr;
bool g_lent = false;
// Closed while lent: the read that has it closes it when it is done.
bool g_closeWhenReturned = false;

std::mutex g_holdLock;
std::condition_variable g_holdChanged;
bool g_held = false;

void waitWhileHeld()
{
    std::unique_lock lock(g_holdLock);
    g_holdChanged.wait(lock, [] { return !g_held; });
}

} // namespace

void HoldEarlyReads(bool hold)
{
    {
        const std::lock_guard lock(g_holdLock);
        g_held = hold;
    }
    g_holdChanged.notify_all();
}

void OpenEarlyReader(sqlite3* program)
{
    CloseEarlyReader();
    const char* name = program ? sqlite3_db_filename(program, "main") : nullptr;
    if (!name || !*name)
        return;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(name, &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        // A list is read once from end to end: a small cache does.
        sqlite3_exec(connection, "PRAGMA cache_size=-512", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(connection, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        sqlite3_close_v2(connection);
        return;
    }
    sqlite3_busy_timeout(connection, BusyWait());
    g_reader = connection;
}

void CloseEarlyReader()
{
    if (g_lent) {
        g_closeWhenReturned = true;
    } else if (g_reader) {
        sqlite3_close_v2(g_reader);
    }
    g_reader = nullptr;
}

sqlite3* EarlyReaderHandle()
{
    return g_reader;
}

std::unique_ptr<EarlyRead> EarlyRead::start(Work work, std::function<void()> done)
{
    sqlite3* program = NativeSqliteHandle();
    // Inside a transaction the program's own changes are not yet in the file.
    if (!program || !sqlite3_get_autocommit(program) || !g_reader || g_lent)
        return nullptr;
    auto read = std::unique_ptr<EarlyRead>(new EarlyRead);
    read->connection_ = g_reader;
    g_lent = true;
    EarlyRead* self = read.get();
    try {
        read->thread_ = std::thread([self, work = std::move(work), done = std::move(done)] {
            try {
                waitWhileHeld();
                self->ok_ = work(self->connection_);
            } catch (...) {
                self->ok_ = false;
            }
            self->ended_.store(true, std::memory_order_release);
            try {
                if (done)
                    done();
            } catch (...) {
                // The caller takes the result when it next needs it.
            }
        });
    } catch (...) {
        // No thread to be had: the caller reads as before.
        g_lent = false;
        return nullptr;
    }
    return read;
}

EarlyRead::~EarlyRead()
{
    finish();
}

bool EarlyRead::finish()
{
    if (thread_.joinable()) {
        HoldEarlyReads(false);
        thread_.join();
        g_lent = false;
        if (g_closeWhenReturned) {
            g_closeWhenReturned = false;
            sqlite3_close_v2(connection_);
        }
    }
    return ok_;
}

} // namespace qv
