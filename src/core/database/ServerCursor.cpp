#include "ServerCursor.h"

#include "core/ErrorHandler.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <exception>
#include <limits>
#include <optional>
#include <thread>

namespace qv
{

namespace
{

const QString kCursor = QStringLiteral("quorvane_paged_read");
std::atomic<int> g_connections{0};

// How long a reading thread, its connection open, waits for the next read. A
// search reads one table after another; a connection made for each would
// cost more than reading most of them.
constexpr int kIdleMs = 5000;
// Pages read ahead of the one the owner uses.
constexpr std::size_t kPagesAhead = 1;

// How a column of a narrowed read comes from the server: in a column of its
// own, not at all (its value is Null), or packed with others in the last one.
enum class Sent { Own, Never, Packed };

// A statement's rows as a filter narrows them.
struct NarrowedRead {
    QString statement;
    QStringList names;
    std::vector<Sent> sent;
    bool packed = false;
};

// The driver takes about as long for a Null value as for any other, and a
// search's rows are wide, nearly all of their values Null where nothing fits.
// So the values sent only where a condition holds come together in one text,
// each as "<column>:<its length in UTF-8>:<value>", which costs one value a
// row.
NarrowedRead narrowedRead(const QString& sql, const std::vector<ServerColumn>& columns,
                          const ServerNarrowing& narrowing)
{
    NarrowedRead read;
    // Each row read carries its place among the statement's rows.
    QStringList values{QStringLiteral("narrowed.quorvane_place")};
    QStringList packed;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QString name = Dialect::quotedName(columns[i].name);
        const QString where = i < narrowing.sentWhere.size() ? narrowing.sentWhere[i] : QString();
        read.names << columns[i].name;
        if (where.isEmpty()) {
            read.sent.push_back(Sent::Own);
            values << QStringLiteral("narrowed.") + name;
        } else if (where == ServerNarrowing::kNever) {
            read.sent.push_back(Sent::Never);
        } else {
            read.sent.push_back(Sent::Packed);
            // The value's own text, as the driver would give it (a fixed
            // width one keeps its padding).
            const QString text = QStringLiteral("concat(narrowed.%1)").arg(name);
            packed << QStringLiteral("case when %1 then '%2:' || octet_length(convert_to(%3, "
                                     "'UTF8')) || ':' || %3 end")
                          .arg(where, QString::number(i), text);
        }
    }
    read.packed = !packed.isEmpty();
    if (read.packed)
        values << QStringLiteral("concat(%1)").arg(packed.join(QStringLiteral(", ")));
    read.statement = QStringLiteral("select %1 from (select row_number() over () as "
                                    "quorvane_place, s.* from (%2) s) narrowed where %3")
                         .arg(values.join(QStringLiteral(", ")), sql, narrowing.condition);
    return read;
}

// A number of the packed text, up to the colon after it; -1 where there is
// none.
qint64 packedNumber(const QString& text, qsizetype& at)
{
    qint64 n = 0;
    const qsizetype from = at;
    for (; at < text.size() && text.at(at).isDigit(); ++at) {
        n = n * 10 + text.at(at).digitValue();
        if (n > std::numeric_limits<int>::max())
            return -1;
    }
    if (at == from || at >= text.size() || text.at(at) != QLatin1Char(':'))
        return -1;
    ++at;
    return n;
}

// Puts the values packed in `text` in their places in `row`; false where the
// text is not as packed.
bool unpack(const QString& text, const std::vector<Sent>& sent, std::vector<QVariant>& row)
{
    for (qsizetype at = 0; at < text.size();) {
        const qint64 column = packedNumber(text, at);
        qint64 left = column < 0 ? -1 : packedNumber(text, at);
        if (left < 0 || column >= qint64(sent.size()) || sent[std::size_t(column)] != Sent::Packed)
            return false;
        const qsizetype from = at;
        while (left > 0 && at < text.size()) {
            const char16_t c = text.at(at).unicode();
            if (QChar::isHighSurrogate(c) && at + 1 < text.size() &&
                QChar::isLowSurrogate(text.at(at + 1).unicode())) {
                left -= 4;
                at += 2;
            } else {
                left -= c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
                ++at;
            }
        }
        if (left != 0)
            return false;
        row[std::size_t(column)] = text.mid(from, at - from);
    }
    return true;
}

} // namespace

struct ServerCursor::Job {
    QString sql;
    ServerRowFilter filter;
    int pageRows = kPageRows;
    Dialect dialect;
    ConnectionSettings settings;

    QMutex mutex;
    QWaitCondition taken;
    bool stopped = false;
    void* statement = nullptr;
    std::optional<int> count;
    QStringList columns;
    bool described = false;
    std::deque<ServerCursor::Page> pages;
    bool ended = false;
    std::exception_ptr failure;

    void stop()
    {
        QMutexLocker lock(&mutex);
        stopped = true;
        StopOdbcStatement(statement);
        taken.wakeAll();
    }

    // Wakes the owner's thread, which lets events run while it waits.
    static void tell()
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    }

    void fail(std::exception_ptr error)
    {
        {
            QMutexLocker lock(&mutex);
            failure = std::move(error);
        }
        tell();
    }
};

namespace
{

using Job = ServerCursor::Job;

// A thread with a connection of its own, reading for one cursor at a time.
class Reader
{
public:
    // Hands the job to an idle reader, to one about to be, or to a new one.
    static void take(std::shared_ptr<Job> job);
    static void stopAll();

private:
    Reader() = default;
    void loop();
    bool waitForJob();
    void read(Job& job);
    void readOn(Job& job);
    void connect(const Job& job);
    bool rollBack();
    void closeConnection();
    void run(Job& job, QSqlQuery& q, const QString& sql);

    QMutex mutex_;
    QWaitCondition wake_;
    std::shared_ptr<Job> job_;
    std::shared_ptr<Job> next_;
    bool quit_ = false;
    QString connection_;
    ConnectionSettings settings_;
};

QMutex g_poolMutex;
QWaitCondition g_poolEmptied;
std::vector<Reader*> g_idle;
std::vector<Reader*> g_live;

void Reader::take(std::shared_ptr<Job> job)
{
    {
        QMutexLocker lock(&g_poolMutex);
        if (!g_idle.empty()) {
            Reader* reader = g_idle.back();
            g_idle.pop_back();
            QMutexLocker readerLock(&reader->mutex_);
            reader->job_ = std::move(job);
            reader->wake_.wakeAll();
            return;
        }
        // A reader whose read was just given up only closes it: the job
        // waits for it there rather than for a new connection.
        for (Reader* reader : g_live) {
            QMutexLocker readerLock(&reader->mutex_);
            if (!reader->job_ || reader->next_ || reader->quit_)
                continue;
            QMutexLocker jobLock(&reader->job_->mutex);
            if (reader->job_->stopped) {
                reader->next_ = std::move(job);
                return;
            }
        }
    }
    auto* reader = new Reader;
    reader->job_ = std::move(job);
    {
        QMutexLocker lock(&g_poolMutex);
        // Once, however often the readers have all left before.
        qRemovePostRoutine(&Reader::stopAll);
        qAddPostRoutine(&Reader::stopAll);
        g_live.push_back(reader);
    }
    std::thread([reader] { reader->loop(); }).detach();
}

// As the program ends: every read is stopped and every connection closed
// before the database drivers go.
void Reader::stopAll()
{
    QMutexLocker lock(&g_poolMutex);
    for (Reader* reader : g_live) {
        QMutexLocker readerLock(&reader->mutex_);
        reader->quit_ = true;
        if (reader->job_)
            reader->job_->stop();
        if (reader->next_)
            reader->next_->stop();
        reader->wake_.wakeAll();
    }
    while (!g_live.empty())
        if (!g_poolEmptied.wait(&g_poolMutex, 10000))
            break;
}

bool Reader::waitForJob()
{
    for (;;) {
        {
            QMutexLocker lock(&mutex_);
            while (!job_ && !quit_)
                if (!wake_.wait(&mutex_, kIdleMs))
                    break;
            if (quit_)
                return false;
            if (job_)
                return true;
        }
        // Idle too long: leaves the pool, unless it was just given a job.
        QMutexLocker pool(&g_poolMutex);
        if (const auto it = std::find(g_idle.begin(), g_idle.end(), this); it != g_idle.end()) {
            g_idle.erase(it);
            return false;
        }
    }
}

void Reader::loop()
{
    while (waitForJob()) {
        std::shared_ptr<Job> job;
        {
            QMutexLocker lock(&mutex_);
            job = job_;
        }
        read(*job);
        {
            QMutexLocker lock(&mutex_);
            job_ = std::exchange(next_, {});
            if (job_)
                continue;
        }
        QMutexLocker pool(&g_poolMutex);
        g_idle.push_back(this);
    }
    closeConnection();
    QMutexLocker pool(&g_poolMutex);
    std::erase(g_idle, this);
    std::erase(g_live, this);
    g_poolEmptied.wakeAll();
    pool.unlock();
    delete this;
}

void Reader::connect(const Job& job)
{
    connection_ = QStringLiteral("Quorvane paged read %1").arg(g_connections.fetch_add(1) + 1);
    settings_ = job.settings;
    OpenReadingConnection(settings_, connection_, job.dialect);
}

// Nothing is changed through the connection: the rollback only ends the
// cursor and the view it read.
bool Reader::rollBack()
{
    if (connection_.isEmpty())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return db.isOpen() && db.rollback();
}

void Reader::closeConnection()
{
    if (connection_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
}

void Reader::read(Job& job)
{
    if (!connection_.isEmpty() && settings_ != job.settings)
        closeConnection();
    bool reused = !connection_.isEmpty();
    for (;;) {
        try {
            if (connection_.isEmpty())
                connect(job);
            readOn(job);
            return;
        } catch (...) {
            bool begun = false;
            {
                QMutexLocker lock(&job.mutex);
                begun = job.count.has_value() || job.stopped;
            }
            // The server may have ended an idle session meanwhile: once more
            // on a connection of its own.
            if (reused && !begun) {
                closeConnection();
                reused = false;
                continue;
            }
            // A connection that still answers is kept for the next read.
            if (!rollBack())
                closeConnection();
            job.fail(std::current_exception());
            return;
        }
    }
}

void Reader::run(Job& job, QSqlQuery& q, const QString& sql)
{
    RunStoppable(
        q, sql, {}, job.dialect, job.mutex, job.statement, [&job] { return job.stopped; },
        QStringLiteral("The read was stopped."));
}

void Reader::readOn(Job& job)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        RaiseSqlError(job.dialect, db.lastError());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Counted first, which fixes the view the cursor reads; a search goes
    // through many tables that hold nothing, and opens no cursor on them.
    run(job, q, QStringLiteral("select count(*) from (%1) counted").arg(job.sql));
    const int count = q.next() ? q.value(0).toInt() : 0;
    {
        QMutexLocker lock(&job.mutex);
        job.count = count;
        if (count == 0)
            job.ended = true;
    }
    Job::tell();
    QString statement = job.sql;
    std::optional<NarrowedRead> narrowed;
    if (count > 0 && job.filter) {
        run(job, q, QStringLiteral("select * from (%1) described limit 0").arg(job.sql));
        const QSqlRecord record = q.record();
        std::vector<ServerColumn> columns;
        for (int i = 0; i < record.count(); ++i)
            columns.push_back({record.fieldName(i), record.field(i).metaType().id(),
                               job.dialect.readsAsDate(record.fieldName(i))});
        const ServerNarrowing narrowing = job.filter(columns);
        if (!narrowing.condition.isEmpty()) {
            narrowed = narrowedRead(job.sql, columns, narrowing);
            statement = narrowed->statement;
        }
    }
    if (count > 0) {
        run(job, q, job.dialect.openCursor(kCursor, statement));
        std::vector<bool> dates;
        for (bool last = false; !last;) {
            run(job, q, job.dialect.fetchFromCursor(kCursor, job.pageRows));
            QStringList columns;
            if (narrowed) {
                columns = narrowed->names;
            } else {
                const QSqlRecord record = q.record();
                for (int i = 0; i < record.count(); ++i)
                    columns << record.fieldName(i);
            }
            if (dates.empty())
                dates = job.dialect.dateColumns(columns);
            ServerCursor::Page page;
            while (q.next()) {
                std::vector<QVariant> row;
                if (narrowed) {
                    row.resize(std::size_t(columns.size()));
                    int at = 1;
                    for (std::size_t i = 0; i < row.size(); ++i)
                        if (narrowed->sent[i] == Sent::Own)
                            row[i] = job.dialect.readValue(q.value(at++), dates[i]);
                    if (narrowed->packed) {
                        const QVariant packed = q.value(at);
                        if (!packed.isNull() && !unpack(packed.toString(), narrowed->sent, row))
                            Raise(errDatabase, QStringLiteral("Database"),
                                  QStringLiteral("The server's rows could not be read."));
                    }
                    page.places.push_back(q.value(0).toInt());
                } else {
                    row.reserve(std::size_t(columns.size()));
                    for (int i = 0; i < columns.size(); ++i)
                        row.push_back(job.dialect.readValue(q.value(i), dates[std::size_t(i)]));
                }
                page.rows.push_back(std::move(row));
            }
            if (q.lastError().type() != QSqlError::NoError)
                RaiseSqlError(job.dialect, q.lastError());
            last = int(page.rows.size()) < job.pageRows;
            {
                QMutexLocker lock(&job.mutex);
                while (job.pages.size() > kPagesAhead && !job.stopped)
                    job.taken.wait(&job.mutex);
                if (job.stopped)
                    break;
                if (!job.described) {
                    job.columns = columns;
                    job.described = true;
                }
                job.pages.push_back(std::move(page));
                job.ended = last;
            }
            Job::tell();
        }
    }
    q = QSqlQuery();
    db = QSqlDatabase();
    if (!rollBack())
        closeConnection();
}

} // namespace

bool ServerCursor::possible()
{
    return IsConnected() && !CurrentDialect().openCursor(kCursor, QStringLiteral("x")).isEmpty();
}

ServerCursor::ServerCursor(const QString& sql, const ServerRowFilter& filter,
                           std::function<bool()> givenUp)
    : job_(std::make_shared<Job>()), givenUp_(std::move(givenUp))
{
    job_->dialect = CurrentDialect();
    job_->sql = job_->dialect.prepare(sql);
    job_->filter = filter;
    job_->settings = ConnectionSettings::ofProgram();
    if (job_->settings.driver.isEmpty())
        Raise(errObjectRequired, QStringLiteral("Database"),
              QStringLiteral("The database connection is not open."));
    Reader::take(job_);
    waitFor([this] { return job_->count.has_value() || job_->failure != nullptr; });
    if (!job_->count)
        raiseFailure();
    count_ = *job_->count;
    waitFor([this] { return job_->described || job_->ended || job_->failure != nullptr; });
    if (!job_->described && !job_->ended)
        raiseFailure();
    columns_ = job_->columns;
}

ServerCursor::~ServerCursor()
{
    job_->stop();
}

void ServerCursor::waitFor(const std::function<bool()>& ready)
{
    for (;;) {
        {
            QMutexLocker lock(&job_->mutex);
            if (ready())
                return;
        }
        if (givenUp_ && givenUp_()) {
            job_->stop();
            Raise(errDatabase, QStringLiteral("Database"), QStringLiteral("The read was stopped."));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void ServerCursor::raiseFailure()
{
    std::exception_ptr error;
    {
        QMutexLocker lock(&job_->mutex);
        error = job_->failure;
    }
    if (error)
        std::rethrow_exception(error);
    Raise(errDatabase, QStringLiteral("Database"), QStringLiteral("The read failed."));
}

bool ServerCursor::next()
{
    while (!ended_) {
        if (started_ && row_ + 1 < page_.rows.size()) {
            ++row_;
            place_ = page_.places.empty() ? place_ + 1 : page_.places[row_];
            return true;
        }
        waitFor([this] { return !job_->pages.empty() || job_->ended || job_->failure != nullptr; });
        QMutexLocker lock(&job_->mutex);
        if (!job_->pages.empty()) {
            page_ = std::move(job_->pages.front());
            job_->pages.pop_front();
            job_->taken.wakeAll();
            if (page_.rows.empty())
                continue;
            started_ = true;
            row_ = 0;
            place_ = page_.places.empty() ? place_ + 1 : page_.places[0];
            return true;
        }
        if (job_->failure) {
            lock.unlock();
            raiseFailure();
        }
        ended_ = true;
        place_ = count_;
    }
    return false;
}

const QVariant& ServerCursor::value(int column) const
{
    return page_.rows[row_][std::size_t(column)];
}

} // namespace qv
