#include "ReadApart.h"

#include "Dialect.h"
#include "core/ErrorHandler.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

namespace qv
{

namespace
{

std::atomic<int> g_apartConnections{0};

} // namespace

struct ReadApart::Shared {
    Dialect dialect;
    QMutex mutex;
    ReadApart* owner = nullptr;
    bool stopped = false;
    bool failed = false;
    void* statementHandle = nullptr;
    std::vector<std::optional<QueryRows>> done;

    void stop()
    {
        QMutexLocker lock(&mutex);
        owner = nullptr;
        stopped = true;
        StopOdbcStatement(statementHandle);
    }

    // Tells the owner, while there is one, on its own thread.
    void tell()
    {
        QMutexLocker lock(&mutex);
        if (owner)
            QMetaObject::invokeMethod(
                owner, [o = owner] { emit o->progressed(); }, Qt::QueuedConnection);
    }

    void exec(QSqlQuery& q, const Read& read)
    {
        // The driver's statement, through which the owner stops it.
        RunStoppable(
            q, dialect.prepare(read.sql), read.values, dialect, mutex, statementHandle,
            [this] { return stopped; }, QStringLiteral("The read was stopped."));
    }
};

namespace
{

// The reads under way, stopped as the program ends: a long count would hold
// the end.
QMutex g_runningMutex;
std::vector<std::weak_ptr<ReadApart::Shared>> g_running;

// Long enough for a stopped read to close its connection.
constexpr int kEndWaitMs = 10000;

void stopRunning()
{
    QMutexLocker lock(&g_runningMutex);
    for (const std::weak_ptr<ReadApart::Shared>& running : g_running)
        if (const std::shared_ptr<ReadApart::Shared> shared = running.lock())
            shared->stop();
}

// As the application goes: the reads are stopped and their threads have
// closed their connections before the database drivers are unloaded. A
// thread still closing one as the process ends would do it while the
// drivers and the list of connections are torn down under it.
void endRunning()
{
    stopRunning();
    QThreadPool::globalInstance()->waitForDone(kEndWaitMs);
}

// Reads apart mostly wait on the server: more may run than there are cores.
QThreadPool* apartPool()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    static const bool ready = [pool] {
        pool->setMaxThreadCount(std::max(pool->maxThreadCount(), 16));
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &stopRunning);
        return true;
    }();
    Q_UNUSED(ready);
    return pool;
}

void keepRunning(const std::shared_ptr<ReadApart::Shared>& shared)
{
    QMutexLocker lock(&g_runningMutex);
    std::erase_if(g_running, [](const std::weak_ptr<ReadApart::Shared>& r) { return r.expired(); });
    g_running.push_back(shared);
    // Ahead of the routines added before it, which may close the database
    // these reads use.
    qRemovePostRoutine(&endRunning);
    qAddPostRoutine(&endRunning);
}

} // namespace

bool ReadApart::possible()
{
    return IsConnected() && !CurrentDialect().isSQLite();
}

ReadApart::ReadApart(std::vector<Read> reads, QObject* parent)
    : QObject(parent), reads_(std::move(reads)), connection_(ConnectionSettings::ofProgram()),
      shared_(std::make_shared<Shared>())
{
    shared_->dialect = CurrentDialect();
    shared_->owner = this;
    shared_->done.resize(reads_.size());
}

ReadApart::~ReadApart()
{
    stop();
}

void ReadApart::stop()
{
    shared_->stop();
}

void ReadApart::start()
{
    if (std::exchange(started_, true))
        return;
    if (connection_.driver.isEmpty()) {
        QMutexLocker lock(&shared_->mutex);
        shared_->failed = true;
        return;
    }
    QThreadPool* pool = apartPool();
    keepRunning(shared_);
    pool->start([shared = shared_, reads = reads_, connection = connection_] {
        run(shared, reads, connection);
    });
}

std::optional<QueryRows> ReadApart::rows(std::size_t n) const
{
    QMutexLocker lock(&shared_->mutex);
    return n < shared_->done.size() ? shared_->done[n] : std::nullopt;
}

bool ReadApart::failed() const
{
    QMutexLocker lock(&shared_->mutex);
    return shared_->failed;
}

void ReadApart::run(const std::shared_ptr<Shared>& shared, const std::vector<Read>& reads,
                    const ConnectionSettings& connection)
{
    {
        QMutexLocker lock(&shared->mutex);
        if (shared->stopped)
            return;
    }
    const Dialect& dialect = shared->dialect;
    const QString name =
        QStringLiteral("Quorvane read apart %1").arg(g_apartConnections.fetch_add(1) + 1);
    bool ok = false;
    {
        QSqlDatabase db;
        try {
            db = OpenReadingConnection(connection, name, dialect);
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!db.transaction())
                RaiseSqlError(dialect, db.lastError());
            std::optional<QueryRows> before;
            for (std::size_t n = 0; n < reads.size(); ++n) {
                Read read = reads[n];
                if (read.ready)
                    read.ready(read, before ? &*before : nullptr);
                shared->exec(q, read);
                QueryRows out;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    out.columns << rec.fieldName(i);
                // Values as the program's own reads give them, to be bound
                // again in its statements.
                const std::vector<bool> dates = dialect.dateColumns(out.columns);
                while (q.next()) {
                    std::vector<QVariant> row;
                    row.reserve(std::size_t(rec.count()));
                    for (int i = 0; i < rec.count(); ++i)
                        row.push_back(dialect.readValue(q.value(i), dates[std::size_t(i)]));
                    out.rows.push_back(std::move(row));
                }
                if (q.lastError().type() != QSqlError::NoError)
                    RaiseSqlError(dialect, q.lastError());
                before = out;
                {
                    QMutexLocker lock(&shared->mutex);
                    shared->done[n] = std::move(out);
                }
                shared->tell();
            }
            ok = true;
        } catch (...) {
            // Nothing more is read here: the owner reads in its own way.
            ok = false;
        }
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        {
            QMutexLocker lock(&shared->mutex);
            shared->failed = true;
        }
        shared->tell();
    }
}

} // namespace qv
