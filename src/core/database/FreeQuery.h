#pragma once

#include "Database.h"
#include "Dialect.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QThread;

namespace qv
{

// How long a query a user typed (the audit viewer's free query) may run, in
// seconds, before it is stopped (DATABASE.INI, section DATABASE, key
// QueryTimeout). A query that never ends would otherwise hold its connection
// and the server's work for ever.
constexpr int kDefaultQueryTimeout = 60;
int QueryTimeout();
// Sets the limit for later queries; anything below one second gives the
// default.
void SetQueryTimeout(int seconds);

// The reason given for a query stopped at its time limit.
QString FreeQueryTimeLimitText(int seconds);

// One query a user typed, run as RunReadOnlyQuery describes, on a connection
// of its own (made like the program's one) in a thread of its own: the
// program goes on drawing while it runs, and the user can end it at once.
// It ends by itself at the time limit. Made, started and cancelled on the
// thread that owns the program's connection.
class FreeQuery : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Running,   // not ended yet (or not started)
        Done,      // the rows are in rows()
        Failed,    // the engine refused the text or the query failed: error()
        NotReady,  // the database is not prepared for typed queries: error() says what is missing
        Cancelled, // the user ended it
        TimedOut,  // it ran past the time limit
    };

    // Takes the connection's settings and the engine from the program's
    // connection, which must be open.
    FreeQuery(const QString& sql, int limit, QObject* parent = nullptr);
    // Ends a query still running and waits for its thread.
    ~FreeQuery() override;
    FreeQuery(const FreeQuery&) = delete;
    FreeQuery& operator=(const FreeQuery&) = delete;

    // Starts it with the limit in seconds (QueryTimeout() unless given).
    void start(int timeoutSeconds = 0);
    // Ends it at once; finished() follows. Nothing once it has ended.
    void cancel();
    // Waits for the end without an event loop, stopping the query at its
    // time limit; answers the outcome.
    Outcome wait();

    bool isRunning() const;
    Outcome outcome() const { return outcome_; }
    int timeoutSeconds() const { return timeoutSeconds_; }
    const QueryRows& rows() const { return rows_; }
    const QString& error() const { return error_; }

signals:
    // The query has ended, in whatever way (outcome()).
    void finished();

private:
    enum class Stop { None, Cancel, Timeout };

    void run();
    void runSqlite(const QSqlDatabase& db);
    void runServer(QSqlDatabase& db);
    void runPostgres(QSqlDatabase& db);
    void exec(QSqlQuery& q, const QString& sql, const QVariantList& values = {});
    void stop(Stop why);
    void ended();
    bool stopped() const;

    QString sql_;
    int limit_;
    Dialect dialect_;
    ConnectionSettings connection_;
    int timeoutSeconds_ = kDefaultQueryTimeout;

    QThread* thread_ = nullptr;
    QTimer deadline_;
    Outcome outcome_ = Outcome::Running;
    bool started_ = false;

    // Filled by the query's thread; read after it ended.
    QueryRows rows_;
    QString error_;
    bool notReady_ = false;

    // What the other thread may end the query through, while it runs.
    mutable QMutex mutex_;
    Stop stop_ = Stop::None;
    void* sqliteHandle_ = nullptr;
    void* statementHandle_ = nullptr;
};

} // namespace qv
