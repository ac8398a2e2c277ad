#include "BenchSupport.h"

#include "Wiring.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/schema/SchemaSetup.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"
#include "toolkit/Accessibility.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace qv::bench
{

namespace
{

// How long a child waits for a list, or for the program to be idle, before
// it says so and gives up.
constexpr qint64 kPatienceMs = 300000;
// How long after its rows are there a list may take to be painted.
constexpr qint64 kPaintPatienceMs = 5000;
// The program is idle once its event loop has slept through this long a
// period in which the whole process used at most this much processor time.
constexpr qint64 kQuietMs = 300;
constexpr double kQuietProcessorMs = 15;
// A statement that takes this long is said.
constexpr double kSlowStatementMs = 50;

// ---- the engine -------------------------------------------------------

bool g_postgres = false;
QString g_toolDatabase;
// The server's databases made by this process, dropped at its end.
QStringList g_madeOnServer;
// A database kept for a closer look, with the folder named for it.
bool g_keepOnServer = false;

// The private server's attributes ("SERVER=..;PORT=..;UID=..;PWD=..").
QString ServerAttributes()
{
    return qEnvironmentVariable("QUORVANE_TEST_PG");
}

QString ServerAttribute(const QString& name)
{
    for (const QString& part : ServerAttributes().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString ServerConnectString(const QString& database)
{
    return QStringLiteral("DRIVER={PostgreSQL Unicode};") + ServerAttributes() +
           QStringLiteral(";DATABASE=") + database + QLatin1Char(';');
}

// Runs statements on the server's maintenance database; the first row's
// first value of the last, or nothing when one fails (said).
std::optional<QString> ServerAdmin(const QStringList& statements)
{
    const QString name = QStringLiteral("qvbench_admin");
    std::optional<QString> answer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(ServerConnectString(QStringLiteral("postgres")));
        if (db.open()) {
            answer = QString();
            for (const QString& sql : statements) {
                QSqlQuery q(db);
                if (!q.exec(sql)) {
                    std::printf("the server refused %s: %s\n", qPrintable(sql),
                                qPrintable(q.lastError().text()));
                    answer.reset();
                    break;
                }
                *answer = q.next() ? q.value(0).toString() : QString();
            }
            db.close();
        } else {
            std::printf("the server cannot be reached: %s\n", qPrintable(db.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return answer;
}

void DropMadeOnServer()
{
    Disconnect();
    if (g_keepOnServer) {
        std::printf("kept on the server: %s\n", qPrintable(g_madeOnServer.join(u' ')));
        return;
    }
    for (const QString& database : std::exchange(g_madeOnServer, {}))
        if (!ServerAdmin({QStringLiteral("drop database if exists %1 with (force)").arg(database)}))
            ServerAdmin({QStringLiteral("drop database if exists %1").arg(database)});
}

// The server's log, where every statement of a benchmark's database is
// written with its time.
QString ServerLog()
{
    return qEnvironmentVariable("QUORVANE_BENCH_PG_LOG");
}

void SetProgramGlobals()
{
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("Admin");
}

// The resident set in kB, from /proc/self/status.
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The processor time every thread of this process has used, in ms.
double ProcessorMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Processes events, sleeping until something happens as the program's own
// loop does (spinning would take a core from the program's own threads),
// until `done` holds; the milliseconds of `t` then, or -1 past the patience.
// A slow heartbeat keeps the checks going when nothing else happens.
double WaitFor(const std::function<bool()>& done, const QElapsedTimer& t, const char* what)
{
    QTimer heartbeat;
    heartbeat.start(20);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (!done()) {
        if (t.elapsed() > kPatienceMs) {
            std::fprintf(stderr, "%s: not within %lld s\n", what, kPatienceMs / 1000);
            return -1;
        }
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return Ms(t);
}

// How the event loop was held while it watches: a fine timer that should
// fire every few milliseconds, how late it fired at worst and in all.
class FreezeWatch
{
public:
    FreezeWatch()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = Ms(clock_);
            const double late = std::max(0.0, now - last_ - kTickMs);
            longest_ = std::max(longest_, late);
            held_ += late;
            last_ = now;
        });
        clock_.start();
        timer_.start(int(kTickMs));
    }
    double longestMs() const { return std::max(longest_, lateNow()); }
    double heldMs() const { return held_ + lateNow(); }

private:
    double lateNow() const { return std::max(0.0, Ms(clock_) - last_ - kTickMs); }
    static constexpr double kTickMs = 5;
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
    double held_ = 0;
};

// Whether the server still runs a statement for the program: its threads
// then only wait, and use no processor time. Asked on a connection of its
// own, which the server's log leaves out.
bool ServerBusy()
{
    if (!g_postgres)
        return false;
    const QString name = QStringLiteral("qvbench_watch");
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(ConnectString);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("set log_min_duration_statement = -1"));
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                 "current_database() and state = 'active' and pid <> "
                                 "pg_backend_pid()")) &&
           q.next() && q.value(0).toInt() > 0;
}

// Processes events until the program is idle: a quiet period in which the
// process as a whole (a thread reading rows included) used next to no
// processor time, no pooled thread ran and, on PostgreSQL, the server ran
// no statement of the program's. The milliseconds of `t` when the last
// work before that quiet period was seen, or -1.
double WaitIdle(const QElapsedTimer& t)
{
    // Looked at every few milliseconds: work is seen when the process used
    // a quarter of the time since the last look, or its event loop was held
    // that long (steps that wait on the server use little processor time).
    constexpr double kLookMs = 20, kBusyShare = 0.25;
    const FreezeWatch held;
    double lookedAt = Ms(t), busyAt = lookedAt, serverAt = -1;
    double processorAtLook = ProcessorMs(), processorAtBusy = processorAtLook;
    double heldAtLook = held.heldMs();
    const auto idle = [&] {
        const double now = Ms(t);
        if (now - lookedAt < kLookMs)
            return false;
        const double processor = ProcessorMs();
        const double heldNow = held.heldMs();
        const bool busy = processor - processorAtLook > kBusyShare * (now - lookedAt) ||
                          heldNow - heldAtLook > kBusyShare * (now - lookedAt) ||
                          QThreadPool::globalInstance()->activeThreadCount() > 0;
        lookedAt = now;
        processorAtLook = processor;
        heldAtLook = heldNow;
        if (!busy && now - busyAt < kQuietMs)
            return false;
        // A little work all along is work too.
        if (busy || processor - processorAtBusy > kQuietProcessorMs) {
            busyAt = now;
            processorAtBusy = processor;
            return false;
        }
        // Asked again at the next looks while the server works; once it is
        // done, two more quiet looks, in case the answer sets the program
        // to work.
        if (ServerBusy()) {
            serverAt = Ms(t);
            busyAt = serverAt - kQuietMs + 2 * kLookMs;
            return false;
        }
        return true;
    };
    return WaitFor(idle, t, "the program was not idle") >= 0 ? std::max(busyAt, serverAt) : -1;
}

// Notes a paint of one list's viewport made while `ready` held: the list's
// rows painted, not an empty list nor rows from before.
class PaintWatch : public QObject
{
public:
    PaintWatch(std::function<QAbstractItemView*()> view, std::function<bool()> ready)
        : view_(std::move(view)), ready_(std::move(ready))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted &&
            qobject_cast<QAbstractItemView*>(watched->parent())) {
            QAbstractItemView* view = view_();
            painted = view && watched == view->viewport() && ready_();
        }
        return false;
    }

private:
    std::function<QAbstractItemView*()> view_;
    std::function<bool()> ready_;
};

// Waits until `ready` holds and a paint of the view followed; the
// milliseconds of `t` at that paint, or -1.
double WaitPainted(const std::function<QAbstractItemView*()>& view,
                   const std::function<bool()>& ready, const QElapsedTimer& t, const char* what)
{
    PaintWatch watch(view, ready);
    double readyMs = -1;
    const double doneMs = WaitFor(
        [&] {
            if (watch.painted)
                return true;
            if (readyMs < 0 && view() && ready())
                readyMs = Ms(t);
            return readyMs >= 0 && Ms(t) - readyMs > kPaintPatienceMs;
        },
        t, what);
    if (doneMs >= 0 && !watch.painted) {
        std::fprintf(stderr, "%s: not painted; timed to the rows being there\n", what);
        return readyMs;
    }
    return doneMs;
}

// ---- the statements a step ran ----------------------------------------

// The statements run on the database while a capture is on, each as the
// engine ran it, with the values bound to it written in; and those that
// took long, with their time.
struct Capture {
    std::mutex lock;
    bool on = false;
    QStringList statements;
    // On the embedded file the statements wait in a file, as the server's
    // log holds them: held in memory, a step of many statements (a count
    // and its marks) would grow the resident memory the harness reads at
    // idle with the harness's own copies.
    std::FILE* spool = nullptr;
    QStringList slow;
    qint64 logFrom = 0;
};

Capture& TheCapture()
{
    static Capture capture;
    return capture;
}

int CaptureStatement(unsigned type, void*, void* statement, void* detail)
{
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const char* own = sqlite3_sql(stmt);
    if (type == SQLITE_TRACE_PROFILE) {
        const double ms = double(*static_cast<sqlite3_int64*>(detail)) / 1e6;
        if (ms < kSlowStatementMs || !own)
            return 0;
        char* expanded = sqlite3_expanded_sql(stmt);
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        if (capture.on)
            capture.slow << QStringLiteral("%1 ms: %2")
                                .arg(ms, 0, 'f', 1)
                                .arg(QString::fromUtf8(expanded ? expanded : own).simplified());
        sqlite3_free(expanded);
        return 0;
    }
    // A trigger's part is named by a comment; the statement that fired it is
    // captured already.
    if (!own || !detail || std::strcmp(own, static_cast<const char*>(detail)) != 0)
        return 0;
    char* expanded = sqlite3_expanded_sql(stmt);
    {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        // Without its values (no memory, or longer than SQLite writes out)
        // the text runs with nulls in their place.
        const char* text = expanded ? expanded : own;
        if (capture.on && capture.spool) {
            const std::uint32_t size = std::uint32_t(std::strlen(text));
            std::fwrite(&size, sizeof size, 1, capture.spool);
            std::fwrite(text, 1, size, capture.spool);
        } else if (capture.on) {
            capture.statements << QString::fromUtf8(text);
        }
    }
    sqlite3_free(expanded);
    return 0;
}

constexpr unsigned kTraced = SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE;

// Also a connection of its own that the open makes (a reader on another
// thread) has its statements captured.
int CaptureOnNewConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, kTraced, CaptureStatement, nullptr);
    return SQLITE_OK;
}

void (*const kCaptureEntry)() = reinterpret_cast<void (*)()>(CaptureOnNewConnection);

// One statement the server logged: its session, its time and its text.
struct Logged {
    QString session;
    double ms = 0;
    QString sql;
};

// Writes a logged statement's parameters ("$1 = '...', $2 = NULL") into it.
QString WithParameters(QString sql, const QString& parameters)
{
    static const QRegularExpression parameter(QStringLiteral("\\$(\\d+) = (NULL|'(?:[^']|'')*')"));
    QMap<int, QString> values;
    for (auto it = parameter.globalMatch(parameters); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        values.insert(m.captured(1).toInt(), m.captured(2));
    }
    // The highest first, so that $1 is not taken for the start of $10.
    for (auto it = values.constEnd(); it != values.constBegin();) {
        --it;
        sql.replace(QRegularExpression(QStringLiteral("\\$%1(?!\\d)").arg(it.key())), it.value());
    }
    return sql;
}

// The statements in the server's log (`%m [%p] ` before each entry, an
// entry's further lines indented by a tab): those it ran (a simple
// statement, or the execution of a prepared one with its parameters written
// in), in order.
QList<Logged> ReadServerLog(const QByteArray& text)
{
    static const QRegularExpression entryStart(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d "));
    static const QRegularExpression entry(
        QStringLiteral("^\\S+ \\S+ \\S+ \\[(\\d+)\\] ([A-Z]+):  (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ran(
        QStringLiteral("^duration: ([0-9.]+) ms  (statement|execute [^:]*): (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList entries;
    for (const QByteArray& line : text.split('\n')) {
        const QString l = QString::fromUtf8(line);
        if (entryStart.match(l).hasMatch() || entries.isEmpty())
            entries << l;
        else
            entries.last() += QLatin1Char('\n') + (l.startsWith(QLatin1Char('\t')) ? l.mid(1) : l);
    }
    QList<Logged> logged;
    QMap<QString, qsizetype> lastExecuted;
    for (const QString& e : entries) {
        const QRegularExpressionMatch m = entry.match(e);
        if (!m.hasMatch())
            continue;
        const QString session = m.captured(1), level = m.captured(2), message = m.captured(3);
        if (level == QLatin1String("LOG")) {
            const QRegularExpressionMatch r = ran.match(message);
            if (!r.hasMatch())
                continue;
            logged.append({session, r.captured(1).toDouble(), r.captured(3).trimmed()});
            if (r.captured(2).startsWith(QLatin1String("execute")))
                lastExecuted[session] = logged.size() - 1;
            else
                lastExecuted.remove(session);
        } else if (level == QLatin1String("DETAIL") &&
                   message.startsWith(QLatin1String("parameters: ")) &&
                   lastExecuted.contains(session)) {
            Logged& l = logged[lastExecuted.take(session)];
            l.sql = WithParameters(l.sql, message.mid(12));
        }
    }
    return logged;
}

void StartCapture()
{
    {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        capture.statements.clear();
        capture.slow.clear();
        capture.on = true;
        if (g_postgres)
            capture.logFrom = QFileInfo(ServerLog()).size();
        else if (!capture.spool)
            capture.spool = std::tmpfile();
    }
    if (g_postgres)
        return;
    if (sqlite3* db = NativeSqliteHandle())
        sqlite3_trace_v2(db, kTraced, CaptureStatement, nullptr);
    sqlite3_auto_extension(kCaptureEntry);
}

// The statements since StartCapture; those that took long are said, with
// `step`.
QStringList StopCapture(const char* step)
{
    Capture& capture = TheCapture();
    if (g_postgres) {
        QFile log(ServerLog());
        if (log.open(QIODevice::ReadOnly) && log.seek(capture.logFrom)) {
            const QByteArray text = log.readAll();
            const std::lock_guard<std::mutex> guard(capture.lock);
            for (const Logged& l : ReadServerLog(text)) {
                capture.statements << l.sql;
                if (l.ms >= kSlowStatementMs)
                    capture.slow
                        << QStringLiteral("%1 ms: %2").arg(l.ms, 0, 'f', 1).arg(l.sql.simplified());
            }
        } else {
            std::fprintf(stderr, "the server's log %s cannot be read\n", qPrintable(ServerLog()));
        }
    } else {
        sqlite3_cancel_auto_extension(kCaptureEntry);
        if (sqlite3* db = NativeSqliteHandle())
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    const std::lock_guard<std::mutex> guard(capture.lock);
    capture.on = false;
    if (std::FILE* spool = std::exchange(capture.spool, nullptr)) {
        std::rewind(spool);
        std::uint32_t size = 0;
        QByteArray text;
        while (std::fread(&size, sizeof size, 1, spool) == 1) {
            text.resize(qsizetype(size));
            if (std::fread(text.data(), 1, size, spool) != size)
                break;
            capture.statements << QString::fromUtf8(text);
        }
        std::fclose(spool);
    }
    for (const QString& slow : std::exchange(capture.slow, {}))
        std::fprintf(stderr, "slow statement in the %s: %s\n", step, qPrintable(slow.left(2000)));
    return std::exchange(capture.statements, {});
}

using Steps = QMap<QString, QStringList>;

bool WriteSteps(const QString& file, const Steps& steps)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&f);
    out << steps;
    return out.status() == QDataStream::Ok && f.flush();
}

std::optional<Steps> ReadSteps(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&f);
    Steps steps;
    in >> steps;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return steps;
}

// ---- the references, from the statements a step ran -------------------

const QRegularExpression& ReadPattern()
{
    static const QRegularExpression read(QStringLiteral("^\\s*(select|with)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return read;
}

const QRegularExpression& WindowPattern()
{
    static const QRegularExpression window(
        QStringLiteral("\\s+limit\\s+(\\d+)(\\s*(offset|,)\\s*(\\d+))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return window;
}

QString Trimmed(QString statement)
{
    statement = statement.trimmed();
    while (statement.endsWith(QLatin1Char(';')))
        statement = statement.chopped(1).trimmed();
    return statement;
}

// A statement as the tool would run it alone: without the transaction and
// savepoint statements the ODBC driver sends before it, and a cursor's
// statement instead of its declaration (the tool then reads every row the
// cursor would give).
QString AsRunAlone(const QString& statement)
{
    static const QRegularExpression driver(
        QStringLiteral("^\\s*(begin|release\\s+\\w+|savepoint\\s+\\w+)\\s*;"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cursor(
        QStringLiteral("^\\s*declare\\s+\\w+\\s+(no\\s+)?(scroll\\s+)?cursor\\s+for\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    QString s = statement;
    for (QRegularExpressionMatch m = driver.match(s); m.hasMatch(); m = driver.match(s))
        s = s.mid(m.capturedEnd());
    if (const QRegularExpressionMatch m = cursor.match(s); m.hasMatch())
        s = s.mid(m.capturedEnd());
    return Trimmed(s);
}

// The reads among statements, each once, in order.
QStringList Reads(const QStringList& ran)
{
    QStringList reads;
    for (const QString& statement : ran) {
        const QString s = AsRunAlone(statement);
        if (ReadPattern().match(s).hasMatch() && !reads.contains(s))
            reads << s;
    }
    return reads;
}

// The open's first read of a screenful (a window of rows from the list's
// start, or failing that its first ordered read), limited to `screen` rows:
// the least a window must read to show the same rows.
QString OneScreen(const QStringList& open, int screen)
{
    return OneScreenRead(open, screen, {});
}

} // namespace

QSqlDatabase BareConnection()
{
    if (DBType == 1) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(EmbeddedDatabaseFile(ConnectString));
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"));
    db.setDatabaseName(ConnectString);
    return db;
}

QString NumbersFrom(int from, int to)
{
    if (OnPostgres())
        return QStringLiteral("from generate_series(%1, %2) as n(i)").arg(from).arg(to);
    return QStringLiteral("from (with recursive n(i) as (select %1 union all select i + 1 from "
                          "n where i < %2) select i from n) as n")
        .arg(from)
        .arg(to);
}

QString ContractNumberOf(const QString& i)
{
    return OnPostgres() ? QStringLiteral("'C-' || lpad(%1::text, 7, '0')").arg(i)
                        : QStringLiteral("printf('C-%07d', %1)").arg(i);
}

QString OneScreenRead(const QStringList& ran, int screen, const QString& table)
{
    // A count reads no rows to show.
    static const QRegularExpression count(QStringLiteral("^select count\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList reads;
    for (const QString& s : Reads(ran))
        if ((table.isEmpty() ||
             s.contains(QStringLiteral(" from %1 ").arg(table), Qt::CaseInsensitive)) &&
            !count.match(s).hasMatch())
            reads << s;
    for (const QString& s : reads) {
        const QRegularExpressionMatch w = WindowPattern().match(s);
        if (w.hasMatch() && w.captured(1).toLongLong() > 1 && w.captured(4).toLongLong() == 0)
            return s.left(w.capturedStart()) + QStringLiteral(" limit %1").arg(screen);
    }
    // Only windows past an offset: the same read from where it starts, as
    // one that went there by a key would.
    for (const QString& s : reads) {
        const QRegularExpressionMatch w = WindowPattern().match(s);
        if (w.hasMatch() && w.captured(1).toLongLong() > 1)
            return s.left(w.capturedStart()) + QStringLiteral(" limit %1").arg(screen);
    }
    for (const QString& s : reads)
        if (s.contains(QLatin1String(" order by "), Qt::CaseInsensitive) &&
            !WindowPattern().match(s).hasMatch())
            return s + QStringLiteral(" limit %1").arg(screen);
    for (const QString& s : reads)
        if (!WindowPattern().match(s).hasMatch() &&
            !s.contains(QLatin1String("count("), Qt::CaseInsensitive))
            return s + QStringLiteral(" limit %1").arg(screen);
    return {};
}

namespace
{

// The server's count of the rows a one-screen statement reads from: the
// statement without its window and closing order, counted.
QString CountOf(const QString& oneScreen)
{
    QString s = oneScreen;
    const QRegularExpressionMatch w = WindowPattern().match(s);
    if (w.hasMatch())
        s.truncate(w.capturedStart());
    const qsizetype order = s.lastIndexOf(QLatin1String(" order by "), -1, Qt::CaseInsensitive);
    if (order > 0 && !s.mid(order).contains(QLatin1Char(')')))
        s.truncate(order);
    return s.isEmpty() ? QString() : QStringLiteral("select count(*) from (%1) counted").arg(s);
}

// A sort's first read in the new order.
QStringList SortReads(const QStringList& ran)
{
    for (const QString& s : Reads(ran))
        if (s.contains(QLatin1String(" order by "), Qt::CaseInsensitive))
            return {s};
    return {};
}

// The reads that looked the typed text up and read the rows around it
// (those that hold it, in any letter case); all the step's reads when none
// does. A count of the rows before it (its place for the scroll bar) is
// left out: the row is chosen and shown without waiting for it, and the
// tool needs no place to find the row.
QStringList LookupReads(const QStringList& ran, const QString& typed)
{
    static const QRegularExpression count(QStringLiteral("^select count\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList reads = Reads(ran);
    QStringList lookups;
    const QString text = typed.trimmed();
    for (const QString& s : reads)
        if (!text.isEmpty() && s.contains(text, Qt::CaseInsensitive) && !count.match(s).hasMatch())
            lookups << s;
    return lookups.isEmpty() ? reads : lookups;
}

// The program's navigation tree, once it lists its categories.
bool NavigationFilled(QMainWindow* main)
{
    for (const QAbstractItemView* tree :
         main->findChildren<QAbstractItemView*>(QStringLiteral("trvContract")))
        if (tree->isVisible() && tree->model() && tree->model()->rowCount() > 0)
            return true;
    return false;
}

// Starts the program as `quorvane` does and waits until its main window is
// shown with its navigation tree and the program is idle.
QMainWindow* StartProgram()
{
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    InstallProgramStyle();
    InstallAccessibility();
    WireProgram();
    // The splash's pauses only hold its texts up to be read.
    setStartupPause(0);
    Main(QString());
    QElapsedTimer t;
    t.start();
    const auto shown = [] {
        QWindow* handle = MainWindow ? MainWindow->windowHandle() : nullptr;
        return handle && handle->isExposed() && NavigationFilled(MainWindow);
    };
    if (WaitFor(shown, t, "the main window") < 0 || WaitIdle(t) < 0)
        return nullptr;
    return MainWindow;
}

QHeaderView* HeaderOf(QAbstractItemView* view)
{
    // Whatever kind of view: its column headings are the horizontal header
    // it holds.
    if (!view)
        return nullptr;
    for (QHeaderView* header : view->findChildren<QHeaderView*>(Qt::FindDirectChildrenOnly))
        if (header->orientation() == Qt::Horizontal)
            return header;
    return nullptr;
}

// The text of the current row's first column.
QString CurrentText(const QAbstractItemView* view)
{
    return view->currentIndex().siblingAtColumn(0).data().toString();
}

// Types `prefix` into the list, as keys; the milliseconds until a row whose
// first column starts with it is current and selected and the list has been
// painted so, or -1.
double TimeFind(QAbstractItemView* view, const QString& prefix, QString& found)
{
    view->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClicks(view, prefix);
    const double ms = WaitPainted([view] { return view; },
                                  [&] {
                                      const QModelIndex current = view->currentIndex();
                                      return current.isValid() && view->selectionModel() &&
                                             view->selectionModel()->isRowSelected(
                                                 current.row(), current.parent()) &&
                                             CurrentText(view).startsWith(prefix);
                                  },
                                  t, "the typed row");
    found = CurrentText(view);
    return ms;
}

// Drags the scroll bar's thumb to the middle; the milliseconds until the
// rows there are painted, or -1.
double TimeThumb(QAbstractItemView* view)
{
    QScrollBar* bar = view->verticalScrollBar();
    if (!bar || bar->maximum() <= 0)
        return -1;
    const int middle = bar->maximum() / 2;
    const auto middleRow = [view] {
        return view->indexAt(view->viewport()->rect().center()).siblingAtColumn(0);
    };
    QElapsedTimer t;
    t.start();
    bar->setSliderDown(true);
    bar->setSliderPosition(middle);
    bar->setSliderDown(false);
    return WaitPainted([view] { return view; },
                       [&] {
                           const QModelIndex row = middleRow();
                           return bar->value() == middle && row.isValid() &&
                                  !row.data().toString().trimmed().isEmpty();
                       },
                       t, "the rows at the thumb");
}

// Clicks the header of `section`; the milliseconds until the list, sorted
// anew, has painted its first rows, or -1.
double TimeSort(QAbstractItemView* view, int section)
{
    QHeaderView* header = HeaderOf(view);
    QAbstractItemModel* model = view->model();
    if (!header || !model || section >= header->count())
        return -1;
    // Sorted anew: the model says its rows moved or changed, or another
    // model took its place.
    bool changed = false;
    const auto note = [&changed] { changed = true; };
    QObject guard;
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &guard, note);
    QObject::connect(model, &QAbstractItemModel::modelReset, &guard, note);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &guard, note);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &guard, note);
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    return WaitPainted([view] { return view; },
                       [&] {
                           return (changed || view->model() != model) && view->model() &&
                                  view->model()->rowCount(view->rootIndex()) > 0;
                       },
                       t, "the sorted list");
}

// The rows a view shows at once.
int RowsOnScreen(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    const QModelIndex top = view->indexAt(QPoint(1, 1));
    const QModelIndex first = top.isValid() ? top
                              : model && model->rowCount(view->rootIndex()) > 0
                                  ? model->index(0, 0, view->rootIndex())
                                  : QModelIndex();
    const int height = first.isValid() ? view->visualRect(first).height() : 0;
    return height > 0 ? (view->viewport()->height() + height - 1) / height : 0;
}

// One repaint of the view's rows, the middle of three.
double TimeRepaint(QAbstractItemView* view)
{
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        view->viewport()->repaint();
        runs.push_back(Ms(t));
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

int RunSample(const ListOpening& opening, const QString& statementsFile)
{
    AnsweringMessages answers;
    setMessageService(&answers);
    QMainWindow* main = StartProgram();
    if (!main)
        return 1;
    if (opening.prepare) {
        opening.prepare(main);
        QElapsedTimer settle;
        settle.start();
        if (WaitIdle(settle) < 0)
            return 1;
    }
    auto* mdi = qobject_cast<frmMDI*>(main);
    QAction* entry = opening.menu.isEmpty() || !mdi ? nullptr : mdi->menuEntry(opening.menu);
    if (!opening.menu.isEmpty() && !entry) {
        std::fprintf(stderr, "no menu entry %s\n", qPrintable(opening.menu));
        return 1;
    }

    Steps steps;
    const qint64 beforeKb = ResidentKb();
    StartCapture();
    QElapsedTimer t;
    t.start();
    if (entry)
        entry->trigger();
    else
        opening.act(main);
    if (opening.then)
        opening.then(main);
    // The list once found is kept: looking it up through the window's
    // children at every paint and every turn of the loop is the harness's
    // work, which the bare window, holding its list, does not do either.
    QPointer<QAbstractItemView> listFound;
    const auto view = [&]() -> QAbstractItemView* {
        if (!listFound || !listFound->isVisible())
            listFound = opening.view(main);
        return listFound;
    };
    const auto rows = [&] {
        QAbstractItemView* v = view();
        if (!v || !v->model())
            return 0;
        return opening.rows ? opening.rows(v) : RowsListed(v);
    };
    const double firstMs = WaitPainted(
        view, [&] { return rows() > 0; }, t, "the list");
    const int listed = rows();
    double idleMs = -1, freezeMs = -1;
    // Counted when the list last grew: its marks are made after that.
    double countedMs = firstMs;
    if (firstMs >= 0) {
        QObject growth;
        int most = listed;
        const auto grew = [&] {
            if (const int now = rows(); now > most) {
                most = now;
                countedMs = Ms(t);
            }
        };
        if (QAbstractItemView* v = view(); v && v->model()) {
            QObject::connect(v->model(), &QAbstractItemModel::rowsInserted, &growth, grew);
            QObject::connect(v->model(), &QAbstractItemModel::layoutChanged, &growth, grew);
            QObject::connect(v->model(), &QAbstractItemModel::modelReset, &growth, grew);
        }
        const FreezeWatch freeze;
        idleMs = WaitIdle(t);
        freezeMs = freeze.longestMs();
    }
    const qint64 idleKb = ResidentKb();
    steps.insert(QStringLiteral("open"), StopCapture("open"));

    double findMs = -1, sortMs = -1, sortFarMs = -1, sortedFindMs = -1, thumbMs = -1,
           repaintMs = -1;
    int screen = 0;
    QString found;
    if (idleMs >= 0 && view()) {
        screen = RowsOnScreen(view());
        repaintMs = TimeRepaint(view());
        if (!opening.findPrefix.isEmpty()) {
            StartCapture();
            findMs = TimeFind(view(), opening.findPrefix, found);
            if (WaitIdle(t) < 0)
                findMs = -1;
            steps.insert(QStringLiteral("find"), StopCapture("find"));
        }
        if (opening.dragThumb) {
            StartCapture();
            thumbMs = TimeThumb(view());
            if (WaitIdle(t) < 0)
                thumbMs = -1;
            steps.insert(QStringLiteral("thumb"), StopCapture("thumb"));
        }
        if (opening.sortSection >= 0) {
            // At the list's top, as the tool's screenful; then again (the
            // other way) with the row found in sight, far down.
            view()->scrollToTop();
            if (WaitIdle(t) >= 0) {
                StartCapture();
                sortMs = TimeSort(view(), opening.sortSection);
                if (sortMs >= 0 && WaitIdle(t) < 0)
                    sortMs = -1;
                steps.insert(QStringLiteral("sort"), StopCapture("sort"));
            }
            if (sortMs >= 0) {
                view()->scrollTo(view()->currentIndex());
                if (WaitIdle(t) >= 0)
                    sortFarMs = TimeSort(view(), opening.sortSection);
            }
            // The key typed again in the order the header left, a new search
            // from its own row: no other row begins with it, so the find
            // goes past every row after it and round to it.
            if (sortFarMs >= 0 && !opening.findPrefix.isEmpty() && WaitIdle(t) >= 0) {
                QTest::qWait(QApplication::keyboardInputInterval() + 50);
                QString again;
                StartCapture();
                sortedFindMs = TimeFind(view(), opening.findPrefix, again);
                if (WaitIdle(t) < 0)
                    sortedFindMs = -1;
                steps.insert(QStringLiteral("sorted find"), StopCapture("sorted find"));
            }
        }
    }
    if (!WriteSteps(statementsFile, steps)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(statementsFile));
        return 1;
    }
    std::printf("sample first=%.3f idle=%.3f rss-before=%lld rss-idle=%lld listed=%d screen=%d "
                "find=%.3f sort=%.3f sort-far=%.3f sorted-find=%.3f thumb=%.3f repaint=%.3f "
                "freeze=%.3f counted=%.3f\n",
                firstMs, idleMs, static_cast<long long>(beforeKb), static_cast<long long>(idleKb),
                listed, screen, findMs, sortMs, sortFarMs, sortedFindMs, thumbMs, repaintMs,
                freezeMs, countedMs);
    if (!found.isEmpty())
        std::printf("found %s\n", qPrintable(found));
    const bool ok = firstMs >= 0 && idleMs >= 0 && listed > 0 &&
                    (opening.findPrefix.isEmpty() || findMs >= 0) &&
                    (!opening.dragThumb || thumbMs >= 0) &&
                    (opening.sortSection < 0 || (sortMs >= 0 && sortFarMs >= 0)) &&
                    (opening.sortSection < 0 || opening.findPrefix.isEmpty() || sortedFindMs >= 0);
    // Out at once: the program's closing (its settings, its questions) is
    // not what is measured.
    std::fflush(nullptr);
    _exit(ok ? 0 : 1);
}

// The bare window: a plain list showing the rows of one statement, its
// connection open before the clock starts; the milliseconds until its rows
// are painted.
int RunBare(const QString& folder, const QString& statementFile, bool shownBefore)
{
    UseDatabaseIn(QDir(folder));
    QFile f(statementFile);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QString sql = QString::fromUtf8(f.readAll());
    QSqlDatabase db = BareConnection();
    if (!db.open()) {
        std::fprintf(stderr, "the bare window cannot connect: %s\n",
                     qPrintable(db.lastError().text()));
        return 1;
    }
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.resize(800, 600);
    QElapsedTimer t;
    if (shownBefore) {
        // The window there already, as the navigation tree is: only its
        // rows are timed.
        list.show();
        t.start();
        if (WaitFor([&list] { return list.windowHandle() && list.windowHandle()->isExposed(); }, t,
                    "the bare window") < 0 ||
            WaitIdle(t) < 0)
            return 1;
    }
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "the bare window's statement failed: %s\n",
                     qPrintable(q.lastError().text()));
        return 1;
    }
    const QSqlRecord record = q.record();
    QStringList headings;
    for (int c = 0; c < record.count(); ++c)
        headings << record.fieldName(c);
    list.setHeaderLabels(headings);
    QList<QTreeWidgetItem*> items;
    while (q.next()) {
        QStringList texts;
        for (int c = 0; c < record.count(); ++c)
            texts << q.value(c).toString();
        items << new QTreeWidgetItem(texts);
    }
    list.addTopLevelItems(items);
    list.show();
    const double ms =
        WaitPainted([&list]() -> QAbstractItemView* { return &list; },
                    [&list] { return list.topLevelItemCount() > 0; }, t, "the bare window");
    std::printf("bare first=%.3f rows=%lld\n", ms, static_cast<long long>(items.size()));
    std::fflush(nullptr);
    _exit(ms >= 0 ? 0 : 1);
}

struct Sample {
    double firstMs = -1;
    double idleMs = -1;
    double countedMs = -1;
    long long rssBeforeKb = 0;
    long long rssIdleKb = 0;
    int listed = 0;
    int screen = 0;
    double findMs = -1;
    double sortMs = -1;
    double sortFarMs = -1;
    double sortedFindMs = -1;
    double thumbMs = -1;
    double repaintMs = -1;
    double freezeMs = -1;
};

// Starts this program again as a child with `arguments`; its standard
// output, or nothing when it failed (said, with what it wrote).
std::optional<QByteArray> RunSelf(const QString& what, const QStringList& arguments)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = p.waitForFinished(int(kPatienceMs) * 3);
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (!finished)
            p.kill();
        std::printf("the %s sample failed:\n%s%s\n", qPrintable(what), out.constData(),
                    err.constData());
        return std::nullopt;
    }
    // What the program said (boxes answered, a list not painted, a slow
    // statement), without the platform's own chatter.
    for (const QByteArray& line : err.split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith("QStandardPaths:") &&
            !line.startsWith("This plugin does not support"))
            std::printf("  the program said: %s\n", line.constData());
    return out;
}

std::optional<Sample> RunChild(const ListBench& bench, const QString& statementsFile)
{
    const auto out = RunSelf(bench.what, QStringList{QStringLiteral("--sample"), bench.mode,
                                                     bench.folder, statementsFile} +
                                             bench.arguments);
    if (!out)
        return std::nullopt;
    for (const QByteArray& line : out->split('\n')) {
        Sample s;
        if (std::sscanf(line.constData(),
                        "sample first=%lf idle=%lf rss-before=%lld rss-idle=%lld listed=%d "
                        "screen=%d find=%lf sort=%lf sort-far=%lf sorted-find=%lf thumb=%lf "
                        "repaint=%lf freeze=%lf counted=%lf",
                        &s.firstMs, &s.idleMs, &s.rssBeforeKb, &s.rssIdleKb, &s.listed, &s.screen,
                        &s.findMs, &s.sortMs, &s.sortFarMs, &s.sortedFindMs, &s.thumbMs,
                        &s.repaintMs, &s.freezeMs, &s.countedMs) == 14)
            return s;
    }
    std::printf("the %s sample said nothing readable:\n%s\n", qPrintable(bench.what),
                out->constData());
    return std::nullopt;
}

double RunBareChild(const ListBench& bench, const QString& statementFile)
{
    const auto out = RunSelf(bench.what + QStringLiteral(" bare window"),
                             {QStringLiteral("--bare"), bench.folder, statementFile,
                              bench.bareShown ? QStringLiteral("shown") : QStringLiteral("new")});
    if (!out)
        return -1;
    for (const QByteArray& line : out->split('\n')) {
        double ms = -1;
        if (std::sscanf(line.constData(), "bare first=%lf", &ms) == 1)
            return ms;
    }
    return -1;
}

double Mb(long long kb)
{
    return double(kb) / 1024.0;
}

// The statements a reference runs, as the details show them: each on one
// line, shortened, and only the first few of many.
void PrintStatements(const char* heading, const QStringList& statements)
{
    constexpr int kShown = 20, kWidth = 300;
    std::printf("  %s (%lld):\n", heading, static_cast<long long>(statements.size()));
    for (qsizetype i = 0; i < statements.size() && i < kShown; ++i) {
        QString line = statements[i].simplified();
        if (line.size() > kWidth)
            line = line.left(kWidth - 3) + QStringLiteral("...");
        std::printf("    %s\n", qPrintable(line));
    }
    if (statements.size() > kShown)
        std::printf("    ... and %lld more\n", static_cast<long long>(statements.size() - kShown));
}

// The references' figures of one sample: the bare window's time, and each
// statement's own time as the tool reports it.
struct Reference {
    QString oneScreen;
    QString count;
    QStringList sort, find, sortedFind, thumb, whole;
};

struct ReferenceSample {
    double bareMs = -1;
    double screenMs = -1;
    double countMs = -1;
    double sortMs = -1;
    double findMs = -1;
    double sortedFindMs = -1;
    double thumbMs = -1;
    double wholeMs = -1;
    double sortFirstMs = -1;
    double findFirstMs = -1;
    double sortedFindFirstMs = -1;
    double thumbFirstMs = -1;
};

std::optional<ReferenceSample> RunReference(const ListBench& bench, const Reference& reference,
                                            const QString& statementFile)
{
    const QString out = bench.mode + QStringLiteral(".txt");
    ReferenceSample s;
    s.bareMs = RunBareChild(bench, statementFile);
    s.screenMs = TimeToolStatements(bench.folder, bench.database, {reference.oneScreen}, out);
    if (!reference.count.isEmpty())
        s.countMs = TimeToolStatements(bench.folder, bench.database, {reference.count}, out);
    if (!reference.sort.isEmpty())
        s.sortMs =
            TimeToolStatements(bench.folder, bench.database, reference.sort, out, &s.sortFirstMs);
    if (!reference.find.isEmpty())
        s.findMs =
            TimeToolStatements(bench.folder, bench.database, reference.find, out, &s.findFirstMs);
    if (!reference.sortedFind.isEmpty())
        s.sortedFindMs = TimeToolStatements(bench.folder, bench.database, reference.sortedFind, out,
                                            &s.sortedFindFirstMs);
    if (!reference.thumb.isEmpty())
        s.thumbMs =
            TimeToolStatements(bench.folder, bench.database, reference.thumb, out, &s.thumbFirstMs);
    if (!reference.whole.isEmpty())
        s.wholeMs = TimeToolStatements(bench.folder, bench.database, reference.whole, out);
    if (s.bareMs < 0 || s.screenMs < 0 || (!reference.whole.isEmpty() && s.wholeMs < 0))
        return std::nullopt;
    return s;
}

// The ratio printed: -1 when either side failed.
double Ratio(double ours, double tool)
{
    return ours >= 0 && tool > 0 ? ours / tool : -1;
}

} // namespace

void StartStatements()
{
    StartCapture();
}

QStringList StopStatements(const char* step)
{
    return StopCapture(step);
}

int ChooseEngine(int argc, char* argv[])
{
    QByteArray chosen = qgetenv("QUORVANE_BENCH_ENGINE");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--engine") == 0 && i + 1 < argc)
            chosen = argv[++i];
        else if (qstrncmp(argv[i], "--engine=", 9) == 0)
            chosen = argv[i] + 9;
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    chosen = chosen.toLower();
    if (chosen == "postgres" || chosen == "postgresql") {
        g_postgres = true;
    } else if (!chosen.isEmpty() && chosen != "sqlite") {
        std::printf("no engine %s: sqlite or postgres\n", chosen.constData());
        std::exit(2);
    }
    qputenv("QUORVANE_BENCH_ENGINE", g_postgres ? "postgres" : "sqlite");
    return kept;
}

bool OnPostgres()
{
    return g_postgres;
}

const char* ToolName()
{
    return g_postgres ? "psql" : "sqlite3";
}

const char* EngineName()
{
    return g_postgres ? "PostgreSQL" : "SQLite";
}

QString MachineLoad()
{
    QProcess p;
    p.start(QStringLiteral("uptime"), {});
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void UseOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
}

void UseDatabaseIn(const QDir& dir)
{
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    if (g_postgres) {
        AreaRecord();
    } else {
        ConnectString = kDefaultConnectString;
        DBType = 1;
    }
    SetProgramGlobals();
}

QString ToolDatabase()
{
    return g_toolDatabase;
}

bool OpenFreshDatabase(const QDir& dir)
{
    // A folder named on the command line may not exist yet; the connection
    // would only report it in a box nobody answers.
    QDir().mkpath(dir.path());
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    if (g_postgres) {
        if (ServerAttributes().isEmpty()) {
            std::printf("QUORVANE_TEST_PG is not set: start the private server first (source "
                        "scripts/pg-server.sh; qv_pg_start; qv_pg_check_odbc)\n");
            return false;
        }
        static int made = 0;
        const QString name =
            QStringLiteral("qvbench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        // Every statement of this database is logged with its time: the
        // children read what each step ran from there.
        const auto data = ServerAdmin(
            {QStringLiteral("create database %1").arg(name),
             QStringLiteral("alter database %1 set log_min_duration_statement = 0").arg(name),
             QStringLiteral("select current_setting('data_directory')")});
        if (!data)
            return false;
        if (g_madeOnServer.isEmpty())
            qAddPostRoutine(DropMadeOnServer);
        g_madeOnServer << name;
        // The server's log is beside its data (scripts/pg-server.sh).
        qputenv("QUORVANE_BENCH_PG_LOG",
                QFileInfo(*data).dir().filePath(QStringLiteral("server.log")).toLocal8Bit());
        ProfileFile ini(DatabaseSettingsPath());
        if (!ini.write(QStringLiteral("DATABASE"), QStringLiteral("DBType"), QStringLiteral("2")) ||
            !ini.write(QStringLiteral("DATABASE"), QStringLiteral("ConnectString"),
                       ServerConnectString(name))) {
            std::printf("cannot write %s\n", qPrintable(DatabaseSettingsPath()));
            return false;
        }
        g_toolDatabase = name;
    }
    UseDatabaseIn(dir);
    if (Connect(DBType, {}, {}) != 1 ||
        schema::EnsureSchema().kind != schema::SchemaState::Created) {
        std::printf("no fresh database in %s\n", qPrintable(dir.path()));
        return false;
    }
    if (!g_postgres)
        g_toolDatabase = EmbeddedDatabaseFile(ConnectString);
    WriteIniValue(QStringLiteral("MAINWIN"), QStringLiteral("LoadWizard"), QStringLiteral("FALSE"));
    WriteIniValue(QStringLiteral("TipofDay"), QStringLiteral("LoadOnStart"),
                  QStringLiteral("FALSE"));
    return true;
}

bool OpenExistingDatabase(const QDir& dir)
{
    UseDatabaseIn(dir);
    if (Connect(DBType, {}, {}) != 1) {
        std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(dir.path()));
        return false;
    }
    return true;
}

namespace
{

// psql on the private server's database, its password from the
// environment.
void PreparePsql(QProcess& p, const QString& database, QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), ServerAttribute(QStringLiteral("PWD")));
    p.setProcessEnvironment(env);
    arguments = QStringList{QStringLiteral("-X"), QStringLiteral("-q"),
                            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                            QStringLiteral("-h"), ServerAttribute(QStringLiteral("SERVER")),
                            QStringLiteral("-p"), ServerAttribute(QStringLiteral("PORT")),
                            QStringLiteral("-U"), ServerAttribute(QStringLiteral("UID")),
                            QStringLiteral("-d"), database} +
                arguments;
}

bool WriteScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

} // namespace

double RunTool(const QString& folder, const QString& database, const QString& sql,
               const QString& out)
{
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(out));
    const QByteArray whole = sql.toUtf8();
    QStringList arguments;
    if (g_postgres) {
        const QString script = QDir(folder).filePath(out + QStringLiteral(".sql"));
        if (!WriteScript(script, whole))
            return -1;
        arguments = {QStringLiteral("-f"), script};
        PreparePsql(p, database, arguments);
        p.setStandardInputFile(QProcess::nullDevice());
    } else {
        // The tool runs each argument after the file's name in turn. One
        // argument may be at most 128 kB long and all together 2 MB; beyond
        // that the script goes in on standard input, where the tool drops a
        // carriage return at the end of a line, even inside a quoted value.
        constexpr qsizetype kArgumentBytes = 100000, kArgumentsBytes = 1500000;
        arguments = QStringList{database};
        bool fits = whole.size() <= kArgumentsBytes;
        for (qsizetype from = 0; fits && from < whole.size();) {
            qsizetype to = std::min(whole.size(), from + kArgumentBytes);
            if (to < whole.size()) {
                // Cut after a statement's closing line.
                const qsizetype cut = whole.lastIndexOf("\n;\n", to - 3);
                fits = cut >= from;
                to = cut + 3;
            }
            if (fits)
                arguments << QString::fromUtf8(whole.mid(from, to - from));
            from = to;
        }
        if (!fits) {
            const QString script = QDir(folder).filePath(out + QStringLiteral(".sql"));
            if (!WriteScript(script, whole))
                return -1;
            p.setStandardInputFile(script);
            arguments = QStringList{database};
        } else {
            // With no statement at all the tool would wait for some.
            p.setStandardInputFile(QProcess::nullDevice());
        }
    }
    QElapsedTimer t;
    t.start();
    p.start(QString::fromLatin1(ToolName()), arguments);
    p.waitForFinished(-1);
    const double ms = Ms(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("%s failed: %s\n", ToolName(), p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

namespace
{

// The tool's own times for `statements`, summed, each statement standing
// `copies` times in one statement of its own (`union all` of the same
// read).
double TimeToolOnce(const QString& folder, const QString& database, const QStringList& statements,
                    const QString& out, int copies)
{
    QByteArray text;
    QList<QByteArray> timed;
    for (const QString& s : statements) {
        QStringList parts;
        for (int i = 0; i < copies; ++i)
            parts << (copies == 1 ? Trimmed(s)
                                  : QStringLiteral("select * from (%1)").arg(Trimmed(s)));
        timed << parts.join(QStringLiteral(" union all ")).toUtf8();
    }
    // The tool's session set as the program sets its own, so that both
    // plan a statement alike.
    if (g_postgres)
        for (const QString& s : Dialect(Dialect::Kind::PostgreSQL).sessionSettings())
            text += s.toUtf8() + ";\n";
    for (const QByteArray& s : timed)
        text += (g_postgres ? "explain " : "explain query plan ") + s + ";\n";
    text += g_postgres ? "\\timing on\n" : ".timer on\n";
    for (const QByteArray& s : timed)
        text += s + "\n;\n";
    const QString script = QDir(folder).filePath(out + QStringLiteral(".sql"));
    if (!WriteScript(script, text))
        return -1;
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(out));
    p.setStandardInputFile(script);
    QStringList arguments;
    if (g_postgres)
        PreparePsql(p, database, arguments);
    else
        arguments = QStringList{database};
    p.start(QString::fromLatin1(ToolName()), arguments);
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("%s failed: %s\n", ToolName(), p.readAllStandardError().constData());
        return -1;
    }
    QFile written(QDir(folder).filePath(out));
    if (!written.open(QIODevice::ReadOnly))
        return -1;
    double ms = -1;
    int times = 0;
    while (!written.atEnd()) {
        const QByteArray line = written.readLine();
        bool ok = false;
        double m = 0;
        if (!g_postgres && line.startsWith("Run Time: real "))
            m = line.mid(15).split(' ').value(0).toDouble(&ok) * 1000;
        else if (g_postgres && line.startsWith("Time: "))
            m = line.mid(6).split(' ').value(0).toDouble(&ok);
        if (ok) {
            ms = std::max(ms, 0.0) + m;
            ++times;
        }
    }
    if (times != statements.size()) {
        std::printf("%s gave %d times for %lld statements: %s\n", ToolName(), times,
                    static_cast<long long>(statements.size()), qPrintable(statements.join(u'\n')));
        return -1;
    }
    return ms;
}

} // namespace

double TimeToolStatements(const QString& folder, const QString& database,
                          const QStringList& statements, const QString& out, double* firstRun)
{
    if (statements.isEmpty())
        return -1;
    const double once = TimeToolOnce(folder, database, statements, out, 1);
    if (firstRun)
        *firstRun = once;
    // sqlite3 tells a statement's time in whole milliseconds: a short one
    // is timed fifty times over in one statement instead.
    constexpr int kCopies = 50;
    if (g_postgres || once < 0 || once >= 20)
        return once;
    const double many = TimeToolOnce(folder, database, statements, out, kCopies);
    return many < 0 ? -1 : many / kCopies;
}

std::function<bool(const QString&, const QString&, int, int)>
GrowWithTool(std::function<QString(int first, int last)> rows)
{
    return
        [rows = std::move(rows)](const QString& folder, const QString& database, int from, int to) {
            return BuildWithTool(folder, database, rows(from + 1, to));
        };
}

bool BuildWithTool(const QString& folder, const QString& database, const QString& sql)
{
    // The server vacuums and analyzes a table by itself soon after many
    // rows are added to it; done at once here, both the program and the
    // tool read the tables as a server holds them from then on.
    const double ms =
        RunTool(folder, database, g_postgres ? sql + QStringLiteral(";\nvacuum analyze;\n") : sql,
                QStringLiteral("build.txt"));
    if (ms < 0)
        std::printf("the database could not be built\n");
    else
        std::printf("  built in %.1f s\n", ms / 1000);
    std::fflush(stdout);
    return ms >= 0;
}

double Median(std::vector<double> runs)
{
    if (runs.empty())
        return -1;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

std::vector<int> Sizes(int argc, char* argv[], const char* fallback)
{
    const QString given = QString::fromLocal8Bit(argc > 1 ? argv[1] : fallback);
    std::vector<int> sizes;
    for (const QString& size : given.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int rows = size.toInt();
        if (rows <= (sizes.empty() ? 0 : sizes.back())) {
            std::printf("the sizes must rise: %s\n", qPrintable(given));
            return {};
        }
        sizes.push_back(rows);
    }
    return sizes;
}

ListOpening MenuList(const QString& menu, const QString& windowName)
{
    ListOpening opening;
    opening.menu = menu;
    opening.view = [windowName](QMainWindow* main) { return ListIn(main, windowName); };
    return opening;
}

int RowsListed(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return 0;
    const QModelIndex root = view->rootIndex();
    const int top = model->rowCount(root);
    int below = 0;
    if (top <= 20)
        for (int row = 0; row < top; ++row)
            below += model->rowCount(model->index(row, 0, root));
    return std::max(top, below);
}

QAbstractItemView* ListIn(QMainWindow* main, const QString& windowName)
{
    QWidget* window = main->findChild<QWidget*>(windowName);
    if (!window)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == windowName)
                window = top;
    if (!window || !window->isVisible())
        return nullptr;
    QAbstractItemView* most = nullptr;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->model() && view->isVisible() && !qobject_cast<QHeaderView*>(view) &&
            (!most || RowsListed(view) > RowsListed(most)))
            most = view;
    return most;
}

std::optional<int> ServeSample(
    int argc, char* argv[],
    const std::function<ListOpening(const QString& mode, const QStringList& arguments)>& make)
{
    if (argc >= 4 && qstrcmp(argv[1], "--bare") == 0)
        return RunBare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       argc > 4 && qstrcmp(argv[4], "shown") == 0);
    if (argc < 5 || qstrcmp(argv[1], "--sample") != 0)
        return std::nullopt;
    UseDatabaseIn(QDir(QString::fromLocal8Bit(argv[3])));
    QStringList arguments;
    for (int i = 5; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return RunSample(make(QString::fromLocal8Bit(argv[2]), arguments),
                     QString::fromLocal8Bit(argv[4]));
}

ListFigures MeasureList(const ListBench& bench, int rows)
{
    ListFigures f;
    f.rows = rows;
    const QString captured =
        QDir(bench.folder).filePath(bench.mode + QStringLiteral(".statements"));
    const QString oneScreenFile =
        QDir(bench.folder).filePath(bench.mode + QStringLiteral(".screen.sql"));
    std::printf("%s on %s: the program started in a new process for each of %d samples, the "
                "list opened by its menu action; the bare window in a process of its own "
                "showing the open's first screenful; %s timing each step's own statements, "
                "the schema loaded first; they take turns at going first\n",
                qPrintable(bench.what), EngineName(), bench.samples, ToolName());
    std::fflush(stdout);
    const auto ours = [&]() -> std::optional<std::pair<Sample, Steps>> {
        QFile::remove(captured);
        const std::optional<Sample> s = RunChild(bench, captured);
        const std::optional<Steps> steps = s ? ReadSteps(captured) : std::nullopt;
        if (!steps)
            return std::nullopt;
        return std::make_pair(*s, *steps);
    };
    // One first, uncounted, so that every process finds its files cached;
    // its statements make the references.
    const auto warmUp = ours();
    if (!warmUp)
        return f;
    const Steps& steps = warmUp->second;
    const int screen = std::max(warmUp->first.screen, 1);
    PrintStatements("statements the open ran", steps.value(QStringLiteral("open")));
    Reference reference;
    reference.oneScreen = OneScreen(steps.value(QStringLiteral("open")), screen);
    if (reference.oneScreen.isEmpty()) {
        std::printf("the open read no screenful that the references could repeat\n");
        return f;
    }
    reference.count = CountOf(reference.oneScreen);
    PrintStatements("the first screenful, for the tool and the bare window", {reference.oneScreen});
    PrintStatements("the count of the same rows", {reference.count});
    if (steps.contains(QStringLiteral("sort"))) {
        PrintStatements("statements the sort ran", steps.value(QStringLiteral("sort")));
        reference.sort = SortReads(steps.value(QStringLiteral("sort")));
        PrintStatements("the sort's reference", reference.sort);
    }
    if (steps.contains(QStringLiteral("find"))) {
        PrintStatements("statements the find ran", steps.value(QStringLiteral("find")));
        reference.find = LookupReads(steps.value(QStringLiteral("find")), bench.typed);
        PrintStatements("the find's reference", reference.find);
    }
    if (steps.contains(QStringLiteral("sorted find"))) {
        PrintStatements("statements the find in the sorted order ran",
                        steps.value(QStringLiteral("sorted find")));
        reference.sortedFind = LookupReads(steps.value(QStringLiteral("sorted find")), bench.typed);
        PrintStatements("the find in the sorted order's reference", reference.sortedFind);
    }
    if (bench.whole) {
        reference.whole = Reads(steps.value(QStringLiteral("open")));
        PrintStatements("the whole task's reference: every read it ran", reference.whole);
    }
    if (steps.contains(QStringLiteral("thumb"))) {
        PrintStatements("statements the dragged thumb ran", steps.value(QStringLiteral("thumb")));
        reference.thumb = Reads(steps.value(QStringLiteral("thumb")));
        PrintStatements("the thumb's reference", reference.thumb);
    }
    if (!WriteScript(oneScreenFile, reference.oneScreen.toUtf8()) ||
        !RunReference(bench, reference, oneScreenFile))
        return f;

    std::vector<double> first, idle, counted, heap, freeze, repaint, bare, screenTool, countTool,
        sort, sortFar, sortTool, find, findTool, sortedFind, sortedFindTool, thumb, thumbTool,
        wholeTool, sortFirstTool, findFirstTool, sortedFindFirstTool, thumbFirstTool;
    for (int i = 0; i < bench.samples; ++i) {
        std::optional<std::pair<Sample, Steps>> s;
        std::optional<ReferenceSample> r;
        const bool referenceFirst = i % 2 == 1;
        if (referenceFirst)
            r = RunReference(bench, reference, oneScreenFile);
        s = ours();
        if (!referenceFirst)
            r = RunReference(bench, reference, oneScreenFile);
        if (!s || !r)
            return f;
        const Sample& o = s->first;
        if (Reads(s->second.value(QStringLiteral("open"))) !=
            Reads(steps.value(QStringLiteral("open"))))
            std::printf("  sample %d's open read other statements than the first\n", i + 1);
        const double growth = Mb(o.rssIdleKb - o.rssBeforeKb);
        std::printf("  sample %d (%s first): ours %.0f ms to the rows painted, %.0f ms to the "
                    "rows counted, %.0f ms to idle (marked), "
                    "longest freeze %.0f ms, %d listed, %d on screen, RSS %.0f MB, +%.1f MB at "
                    "idle, repaint %.1f ms | bare window %.0f ms, %s one screen %.2f ms",
                    i + 1, referenceFirst ? "references" : "ours", o.firstMs, o.countedMs, o.idleMs,
                    o.freezeMs, o.listed, o.screen, Mb(o.rssBeforeKb), growth, o.repaintMs,
                    r->bareMs, ToolName(), r->screenMs);
        if (r->countMs >= 0)
            std::printf(", count %.1f ms", r->countMs);
        if (o.sortMs >= 0)
            std::printf(" | sort: ours %.0f ms (%.0f ms far down), %s %.2f ms", o.sortMs,
                        o.sortFarMs, ToolName(), r->sortMs);
        if (o.findMs >= 0)
            std::printf(" | find: ours %.0f ms, %s %.2f ms", o.findMs, ToolName(), r->findMs);
        if (o.sortedFindMs >= 0)
            std::printf(" | find in the sorted order: ours %.0f ms, %s %.2f ms", o.sortedFindMs,
                        ToolName(), r->sortedFindMs);
        if (o.thumbMs >= 0)
            std::printf(" | thumb: ours %.0f ms, %s %.2f ms", o.thumbMs, ToolName(), r->thumbMs);
        if (r->wholeMs >= 0)
            std::printf(" | every read: %s %.1f ms", ToolName(), r->wholeMs);
        std::printf("\n");
        std::fflush(stdout);
        first.push_back(o.firstMs);
        idle.push_back(o.idleMs);
        counted.push_back(o.countedMs);
        heap.push_back(growth);
        freeze.push_back(o.freezeMs);
        repaint.push_back(o.repaintMs);
        bare.push_back(r->bareMs);
        screenTool.push_back(r->screenMs);
        countTool.push_back(r->countMs);
        sort.push_back(o.sortMs);
        sortFar.push_back(o.sortFarMs);
        sortTool.push_back(r->sortMs);
        find.push_back(o.findMs);
        findTool.push_back(r->findMs);
        sortedFind.push_back(o.sortedFindMs);
        sortedFindTool.push_back(r->sortedFindMs);
        sortedFindFirstTool.push_back(r->sortedFindFirstMs);
        thumb.push_back(o.thumbMs);
        thumbTool.push_back(r->thumbMs);
        wholeTool.push_back(r->wholeMs);
        sortFirstTool.push_back(r->sortFirstMs);
        findFirstTool.push_back(r->findFirstMs);
        thumbFirstTool.push_back(r->thumbFirstMs);
        f.listed = o.listed;
        f.screen = o.screen;
    }
    f.oursMs = Median(first);
    f.idleMs = Median(idle);
    f.countedMs = Median(counted);
    f.heapMb = Median(heap);
    f.freezeMs = Median(freeze);
    f.repaintMs = Median(repaint);
    f.bareMs = Median(bare);
    f.screenToolMs = Median(screenTool);
    f.countToolMs = Median(countTool);
    f.sortMs = Median(sort);
    f.sortFarMs = Median(sortFar);
    f.sortToolMs = Median(sortTool);
    f.findMs = Median(find);
    f.findToolMs = Median(findTool);
    f.sortedFindMs = Median(sortedFind);
    f.sortedFindToolMs = Median(sortedFindTool);
    f.sortedFindFirstToolMs = Median(sortedFindFirstTool);
    f.thumbMs = Median(thumb);
    f.thumbToolMs = Median(thumbTool);
    f.wholeToolMs = Median(wholeTool);
    f.sortFirstToolMs = Median(sortFirstTool);
    f.findFirstToolMs = Median(findFirstTool);
    f.thumbFirstToolMs = Median(thumbFirstTool);
    f.ok = true;
    std::printf("%s, %d listed, medians: ours %.0f ms to the rows painted, %.0f ms to idle, "
                "longest freeze %.0f ms, +%.1f MB at idle; bare window %.0f ms; %s one screen "
                "%.2f ms, count %.1f ms\n",
                qPrintable(bench.what), f.listed, f.oursMs, f.idleMs, f.freezeMs, f.heapMb,
                f.bareMs, ToolName(), f.screenToolMs, f.countToolMs);
    if (f.sortMs >= 0)
        std::printf("%s, a header click: %.0f ms at the list's top, %.0f ms far down where the "
                    "find left it\n",
                    qPrintable(bench.what), f.sortMs, f.sortFarMs);
    std::fflush(stdout);
    return f;
}

std::optional<std::vector<ListFigures>> MeasureSizes(int argc, char* argv[], const SizedList& list)
{
    const std::vector<int> sizes = Sizes(argc, argv, list.sizes);
    if (sizes.empty())
        return std::nullopt;
    std::printf("on %s; load before: %s\n", EngineName(), qPrintable(MachineLoad()));
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    g_keepOnServer = argc > 2;
    if (!OpenFreshDatabase(dir))
        return std::nullopt;
    const QString database = ToolDatabase();
    Disconnect();
    std::vector<ListFigures> figures;
    int built = 0;
    for (const int size : sizes) {
        std::printf("building %s...\n", qPrintable(list.what.arg(size)));
        std::fflush(stdout);
        if (!list.grow(dir.path(), database, built, size))
            return std::nullopt;
        built = size;
        ListBench bench;
        bench.what = list.what.arg(size);
        bench.mode = list.mode;
        bench.folder = dir.path();
        bench.database = database;
        if (list.more)
            list.more(bench, size);
        figures.push_back(MeasureList(bench, size));
    }
    return figures;
}

bool GrowThroughProgram(const QString& folder, const std::function<void()>& build)
{
    if (!OpenExistingDatabase(QDir(folder)))
        return false;
    build();
    Disconnect();
    return true;
}

bool PrintGoal(const QString& what, double value, double limit, const char* unit)
{
    const bool met = value >= 0 && value <= limit;
    std::printf("goal for %s: %.2f%s, at most %.2f%s: %s\n", qPrintable(what), value, unit, limit,
                unit, met ? "met" : "not met");
    std::fflush(stdout);
    return met;
}

bool PrintToolGoal(const QString& what, const ListFigures& figures, double limit)
{
    return PrintGoal(what + QStringLiteral(", first open against the bare window"),
                     figures.ok ? Ratio(figures.oursMs, figures.bareMs) : -1, limit);
}

namespace
{

// The figures sizes are compared with: those at 1,000 rows, else the
// smallest size's.
const ListFigures& Baseline(const std::vector<ListFigures>& bySize)
{
    for (const ListFigures& f : bySize)
        if (f.rows == 1000)
            return f;
    return bySize.front();
}

const char* Met(bool met)
{
    return met ? "met" : "not met";
}

// The Goals hold at 1,000,000 rows and more; a smaller list's figure is
// printed beside them without one.
constexpr int kGoalRows = 1000000;

const char* Goal(const ListFigures& f, bool met)
{
    return f.rows >= kGoalRows ? Met(met) : "none below 1,000,000 rows";
}

// A step against the tool's own statements for it: ours, less one repaint,
// within twice the tool's time. Where the tool's time is that of many runs
// (sqlite3's whole milliseconds), its first run is told beside it: the
// goal still goes by the many.
void PrintStepLine(const char* step, const ListFigures& f, double ours, double tool,
                   double toolFirst)
{
    if (ours < 0 && tool < 0)
        return;
    const double ratio = Ratio(std::max(ours - std::max(f.repaintMs, 0.0), 0.0), tool);
    std::printf("%s: %d rows ours %.0f ms, %s %.2f ms", step, f.rows, ours, ToolName(), tool);
    if (!OnPostgres() && toolFirst >= 0)
        std::printf(" (run once in its session, its pages not yet read: %.0f ms)", toolFirst);
    std::printf(", one repaint %.1f ms, ratio %.2f, goal 2.00: %s\n", f.repaintMs, ratio,
                Goal(f, ours >= 0 && tool >= 0 && ratio <= 2.0));
}

} // namespace

void PrintSizeGoals(const QString& what, const std::vector<ListFigures>& bySize)
{
    if (bySize.size() < 2)
        return;
    const ListFigures& base = Baseline(bySize);
    for (const ListFigures& f : bySize) {
        if (&f == &base)
            continue;
        PrintGoal(QStringLiteral("%1 at %2 rows against %3 rows, first open")
                      .arg(what)
                      .arg(f.rows)
                      .arg(base.rows),
                  f.ok && base.ok ? Ratio(f.oursMs, base.oursMs) : -1, 1.25);
        PrintGoal(QStringLiteral("%1 at %2 rows against %3 rows, heap growth beyond")
                      .arg(what)
                      .arg(f.rows)
                      .arg(base.rows),
                  f.ok && base.ok ? std::max(f.heapMb - base.heapMb, 0.0) : -1, 5, " MB");
    }
}

bool PrintLastLines(const std::vector<ListFigures>& bySize, const char* findName,
                    const char* wholeName)
{
    bool ok = !bySize.empty();
    std::printf("-- %s, %s --\n", EngineName(), ToolName());
    for (const ListFigures& f : bySize) {
        const double ratio = f.ok ? Ratio(f.oursMs, f.bareMs) : -1;
        std::printf("first open: %d rows ours %.0f ms, bare window %.0f ms, ratio %.2f (%s one "
                    "screen %.2f ms), goal 1.50: %s\n",
                    f.rows, f.oursMs, f.bareMs, ratio, ToolName(), f.screenToolMs,
                    Goal(f, ratio >= 0 && ratio <= 1.5));
        ok = ok && f.ok;
    }
    const ListFigures& base = Baseline(bySize);
    if (bySize.size() > 1)
        for (const ListFigures& f : bySize) {
            const double ratio = f.ok && base.ok ? Ratio(f.oursMs, base.oursMs) : -1;
            std::printf("size: %d rows %.0f ms, %d rows %.0f ms, ratio %.2f, goal 1.25: %s\n",
                        f.rows, f.oursMs, base.rows, base.oursMs, ratio,
                        Goal(f, ratio >= 0 && ratio <= 1.25));
        }
    // The count and marks run after the first paint, until the program is
    // idle; meanwhile no step may wait long.
    const double freezeLimit = OnPostgres() ? 50 : 100;
    for (const ListFigures& f : bySize) {
        const double ratio = Ratio(f.countedMs, f.countToolMs);
        std::printf("count: %d rows ours %.0f ms to the rows counted (%.0f ms to idle, marked), "
                    "%s count(*) %.1f ms, ratio %.2f, goal "
                    "2.00: %s; longest freeze %.0f ms, goal %.0f ms: %s\n",
                    f.rows, f.countedMs, f.idleMs, ToolName(), f.countToolMs, ratio,
                    OnPostgres() ? Goal(f, ratio >= 0 && ratio <= 2.0)
                                 : "none on the embedded file",
                    f.freezeMs, freezeLimit, Met(f.freezeMs >= 0 && f.freezeMs <= freezeLimit));
    }
    if (wholeName)
        for (const ListFigures& f : bySize) {
            const double ratio = Ratio(f.oursMs, f.wholeToolMs);
            std::printf("%s: %d rows ours %.0f ms to its rows painted (idle after %.0f ms), %s "
                        "every read %.1f ms, ratio %.2f, goal 1.20: %s\n",
                        wholeName, f.rows, f.oursMs, f.idleMs, ToolName(), f.wholeToolMs, ratio,
                        Met(ratio >= 0 && ratio <= 1.2));
        }
    for (const ListFigures& f : bySize)
        PrintStepLine("sort", f, f.sortMs, f.sortToolMs, f.sortFirstToolMs);
    for (const ListFigures& f : bySize)
        PrintStepLine(findName, f, f.findMs, f.findToolMs, f.findFirstToolMs);
    for (const ListFigures& f : bySize)
        PrintStepLine("find in the sorted order", f, f.sortedFindMs, f.sortedFindToolMs,
                      f.sortedFindFirstToolMs);
    for (const ListFigures& f : bySize)
        PrintStepLine("thumb", f, f.thumbMs, f.thumbToolMs, f.thumbFirstToolMs);
    for (const ListFigures& f : bySize) {
        const double beyond = std::max(f.heapMb - base.heapMb, 0.0);
        std::printf("heap: %d rows %.1f MB, beyond %d rows %.1f MB, goal 5 MB: %s\n", f.rows,
                    f.heapMb, base.rows, beyond, Met(f.ok && base.ok && beyond <= 5));
    }
    std::printf("load: %s\n", qPrintable(MachineLoad()));
    std::fflush(stdout);
    return ok;
}

int RunRecordWindowBench(int argc, char* argv[], const RecordWindowBench& bench)
{
    argc = ChooseEngine(argc, argv);
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = ServeSample(argc, argv, [&bench](const QString&, const QStringList&) {
        return MenuList(bench.menu, bench.windowName);
    });
    if (child)
        return *child;

    SizedList list;
    list.mode = bench.mode;
    list.sizes = bench.sizes;
    list.what = bench.what;
    list.grow = [&bench](const QString& folder, const QString&, int, int rows) {
        return GrowThroughProgram(folder, [&bench, rows] { bench.build(rows); });
    };
    const auto figures = MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;
    for (const ListFigures& f : *figures)
        PrintToolGoal(bench.goal.arg(f.rows).arg(f.listed), f, bench.limit);
    return PrintLastLines(*figures) ? 0 : 1;
}

} // namespace qv::bench
