#include "BenchSupport.h"
#include "ProcessorShare.h"

#include "core/database/EarlyRead.h"

#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <utility>

namespace qv::bench
{

namespace
{

// The share of a first open's statement work one processor must have run
// for the tool to be run on that processor.
constexpr double kMostlyOneProcessor = 0.75;
// How long a child waits for a list before it says so and gives up.
constexpr qint64 kPatienceMs = 120000;
// How long after its rows are there a list may take to be painted.
constexpr qint64 kPaintPatienceMs = 2000;

void UseDatabaseIn(const QDir& dir)
{
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    ConnectString = kDefaultConnectString;
    DBType = 1;
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("Admin");
}

// The resident set and its peak, in kB, from /proc/self/status.
struct Memory {
    qint64 rssKb = 0;
    qint64 peakKb = 0;
};

Memory ReadMemory()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto kb = [&line](const char* field) {
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("VmRSS:"))
            m.rssKb = kb("VmRSS:");
        else if (line.startsWith("VmHWM:"))
            m.peakKb = kb("VmHWM:");
    }
    return m;
}

// Lowers the recorded peak to the present resident set, so that the peak
// read later is the open's own. False where the kernel does not allow it.
bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Notes that a list has been painted: a paint reaching an item view's
// viewport anywhere in the program.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            // A view with rows; not a header, nor an empty list.
            auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
            if (view && watched == view->viewport() && !qobject_cast<QHeaderView*>(view) &&
                view->model())
                painted = view->model()->rowCount(view->rootIndex()) > 0;
        }
        return false;
    }
};

// Processes events until `window` is exposed, lists some rows and has
// painted them; the milliseconds of `t` at that moment, and the rows.
double WaitListed(QWidget* window, const std::function<int(QWidget*)>& listed,
                  const QElapsedTimer& t, int& rows)
{
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The wait sleeps until something happens, as the program's own event
    // loop does: spinning here would take a core from a window that reads
    // its rows in a thread of its own. The heartbeat keeps the checks below
    // going when nothing else happens.
    QTimer heartbeat;
    heartbeat.start(10);
    double readyMs = -1, doneMs = -1;
    for (;;) {
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QWindow* handle = window->window()->windowHandle();
        const bool shown = window->isVisible() && handle && handle->isExposed();
        rows = shown ? listed(window) : 0;
        const double now = double(t.nsecsElapsed()) / 1e6;
        if (!shown || rows == 0) {
            // A paint before the rows came painted an empty list.
            watch.painted = false;
            readyMs = -1;
            if (now > kPatienceMs) {
                std::fprintf(stderr, "the list did not fill within %lld s\n", kPatienceMs / 1000);
                break;
            }
            continue;
        }
        if (readyMs < 0)
            readyMs = now;
        if (watch.painted) {
            doneMs = now;
            break;
        }
        if (now - readyMs > kPaintPatienceMs) {
            std::fprintf(stderr, "the list was not painted; timed to its rows\n");
            doneMs = readyMs;
            break;
        }
    }
    qApp->removeEventFilter(&watch);
    return doneMs;
}

// The statements run on the database while a capture is on, each as SQLite
// started it, with the values bound to it written in.
struct Capture {
    std::mutex lock;
    bool on = false;
    QStringList statements;
    // The time each thread spent running them (ns).
    std::map<int, double> threadNs;
};

Capture& TheCapture()
{
    static Capture capture;
    return capture;
}

// Each statement as it starts, and its time when it ends.
constexpr unsigned kCaptured = SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE;

int CaptureStatement(unsigned event, void*, void* statement, void* text)
{
    if (event == SQLITE_TRACE_PROFILE) {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        if (capture.on)
            capture.threadNs[ThisThread()] += double(*static_cast<const sqlite3_int64*>(text));
        return 0;
    }
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const char* own = sqlite3_sql(stmt);
    // A trigger's part is named by a comment; the statement that fired it is
    // captured already and does that work again in the tool.
    if (!own || !text || std::strcmp(own, static_cast<const char*>(text)) != 0)
        return 0;
    char* expanded = sqlite3_expanded_sql(stmt);
    {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        // Without its values (no memory, or longer than SQLite writes out)
        // the text runs with nulls in their place.
        if (capture.on)
            capture.statements << QString::fromUtf8(expanded ? expanded : own);
    }
    sqlite3_free(expanded);
    return 0;
}

// Also a connection of its own that the open makes (a reader on another
// thread) has its statements captured.
int CaptureOnNewConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, kCaptured, CaptureStatement, nullptr);
    return SQLITE_OK;
}

void (*const kCaptureEntry)() = reinterpret_cast<void (*)()>(CaptureOnNewConnection);

void StartCapture()
{
    {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        capture.statements.clear();
        capture.threadNs.clear();
        capture.on = true;
    }
    for (sqlite3* db : {NativeSqliteHandle(), EarlyReaderHandle()})
        if (db)
            sqlite3_trace_v2(db, kCaptured, CaptureStatement, nullptr);
    sqlite3_auto_extension(kCaptureEntry);
}

// The time each thread spent in the statements captured last.
std::map<int, double> StatementTimeByThread()
{
    Capture& capture = TheCapture();
    const std::lock_guard<std::mutex> guard(capture.lock);
    return capture.threadNs;
}

QStringList StopCapture()
{
    sqlite3_cancel_auto_extension(kCaptureEntry);
    for (sqlite3* db : {NativeSqliteHandle(), EarlyReaderHandle()})
        if (db)
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    Capture& capture = TheCapture();
    const std::lock_guard<std::mutex> guard(capture.lock);
    capture.on = false;
    return std::exchange(capture.statements, {});
}

bool WriteStatements(const QString& file, const QStringList& statements)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&f);
    out << statements;
    return out.status() == QDataStream::Ok && f.flush();
}

std::optional<QStringList> ReadStatements(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&f);
    QStringList statements;
    in >> statements;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return statements;
}

// The statements as one script for the tool; each ends on a line of its
// own, after any comment it closes with.
QString Script(const QStringList& statements)
{
    QString script;
    for (const QString& statement : statements)
        script += statement + QStringLiteral("\n;\n");
    return script;
}

} // namespace

void UseOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
}

bool OpenFreshDatabase(const QDir& dir)
{
    // A folder named on the command line may not exist yet; the connection
    // would only report it in a box nobody answers.
    QDir().mkpath(dir.path());
    UseDatabaseIn(dir);
    if (Connect(DBType, {}, {}) != 1 ||
        schema::EnsureSchema().kind != schema::SchemaState::Created) {
        std::printf("no fresh database in %s\n", qPrintable(dir.path()));
        return false;
    }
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

double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out, int processor)
{
    QProcess p;
    if (processor >= 0)
        p.setChildProcessModifier([processor] { KeepToProcessor(processor); });
    p.setStandardOutputFile(QDir(folder).filePath(out));
    // The tool runs each argument after the file's name in turn. One
    // argument may be at most 128 kB long and all together 2 MB; beyond
    // that the script goes in on standard input, where the tool drops a
    // carriage return at the end of a line, even inside a quoted value.
    constexpr qsizetype kArgumentBytes = 100000, kArgumentsBytes = 1500000;
    QStringList arguments{dbFile};
    const QByteArray whole = sql.toUtf8();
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
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(whole) != whole.size())
            return -1;
        f.close();
        p.setStandardInputFile(script);
        arguments = QStringList{dbFile};
    } else {
        // With no statement at all the tool would wait for some.
        p.setStandardInputFile(QProcess::nullDevice());
    }
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), arguments);
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double QtSqlReadMs(const QString& sql)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(DBConnection());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return -1;
    const int columns = q.record().count();
    qsizetype characters = 0;
    while (q.next())
        for (int i = 0; i < columns; ++i)
            characters += q.value(i).toString().size();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return characters >= 0 ? ms : -1;
}

double QtSqlReadMs(const QStringList& statements)
{
    double total = 0;
    for (const QString& statement : statements) {
        const double ms = QtSqlReadMs(statement);
        if (ms < 0)
            return -1;
        total += ms;
    }
    return total;
}

double Median(std::vector<double> runs)
{
    if (runs.empty())
        return -1;
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

int RowsShown(QWidget* window)
{
    QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
    if (auto* self = qobject_cast<QAbstractItemView*>(window))
        views << self;
    int most = 0;
    for (const QAbstractItemView* view : views) {
        const QAbstractItemModel* model = view->model();
        if (!model || !view->isVisible())
            continue;
        const QModelIndex root = view->rootIndex();
        const int top = model->rowCount(root);
        // A tree under one or a few roots (the vendors under "Vendors").
        int below = 0;
        if (top <= 20)
            for (int row = 0; row < top; ++row)
                below += model->rowCount(model->index(row, 0, root));
        most = std::max({most, top, below});
    }
    return most;
}

void ShowAndSettle(QWidget* window)
{
    window->show();
    QElapsedTimer t;
    t.start();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (;;) {
        dispatcher->processEvents(QEventLoop::AllEvents);
        QWindow* handle = window->window()->windowHandle();
        if ((handle && handle->isExposed()) || t.elapsed() > kPatienceMs)
            break;
    }
    // Whatever the show posted (layouts, the first paint) before timing.
    for (int round = 0; round < 10; ++round)
        dispatcher->processEvents(QEventLoop::AllEvents);
}

int RunSample(const Opening& opening, const QString& statementsFile)
{
    if (opening.prepare)
        opening.prepare();
    const Memory before = ReadMemory();
    const bool reset = ResetPeak();

    const bool capture = !statementsFile.isEmpty();
    if (capture)
        StartCapture();
    QElapsedTimer t;
    ProcessorShare share;
    t.start();
    QWidget* window = opening.open();
    int listed = 0;
    const double firstMs = WaitListed(window, opening.listed, t, listed);
    // Where the statements ran: the tool runs those.
    const ProcessorShare::Result ran =
        share.stop(capture ? StatementTimeByThread() : std::map<int, double>{});
    const Memory after = ReadMemory();
    if (capture && !WriteStatements(statementsFile, StopCapture())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(statementsFile));
        return 1;
    }

    if (opening.close) {
        opening.close(window);
        for (int round = 0; round < 10; ++round)
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    }
    t.restart();
    window = opening.open();
    int warmListed = 0;
    const double warmMs = WaitListed(window, opening.listed, t, warmListed);
    if (opening.close)
        opening.close(window);

    // Without a reset the peak may be the start's, before the open.
    std::printf("sample first=%.3f warm=%.3f rss-before=%lld peak-after=%lld rss-after=%lld "
                "peak-reset=%d listed=%d processor=%d share=%.2f\n",
                firstMs, warmMs, before.rssKb, after.peakKb, after.rssKb, reset ? 1 : 0, listed,
                ran.processor, ran.share);
    std::fflush(stdout);
    return firstMs >= 0 && warmMs >= 0 && listed > 0 ? 0 : 1;
}

std::optional<int> ServeSample(int argc, char* argv[],
                               const std::function<Opening(const QString& mode)>& make)
{
    if (argc < 4 || qstrcmp(argv[1], "--sample") != 0)
        return std::nullopt;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("bare")) {
        // What any first window costs before a row is read: Qt's fonts,
        // style and first paint.
        Opening bare;
        bare.open = []() -> QWidget* {
            auto* list = new QTreeWidget;
            new QTreeWidgetItem(list, {QStringLiteral("One row")});
            list->resize(1000, 700);
            list->show();
            return list;
        };
        bare.close = [](QWidget* list) { delete list; };
        return RunSample(bare);
    }
    if (!OpenExistingDatabase(QDir(QString::fromLocal8Bit(argv[3]))))
        return 1;
    return RunSample(make(mode), argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
}

namespace
{

struct Sample {
    double firstMs = -1;
    double warmMs = -1;
    long long rssBeforeKb = 0;
    long long peakAfterKb = 0;
    long long rssAfterKb = 0;
    int peakReset = 0;
    int listed = 0;
    // The processor that ran most of the first open's statement work, and
    // its share of it.
    int processor = -1;
    double share = 0;
};

std::optional<Sample> RunChild(const FirstOpenBench& bench, const QString& mode,
                               const QString& statementsFile = {})
{
    QStringList arguments{QStringLiteral("--sample"), mode, bench.folder};
    if (!statementsFile.isEmpty())
        arguments << statementsFile;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = p.waitForFinished(int(kPatienceMs) * 3);
    const QByteArray out = p.readAllStandardOutput();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (!finished)
            p.kill();
        std::printf("the %s sample failed:\n%s%s\n", qPrintable(bench.what), out.constData(),
                    p.readAllStandardError().constData());
        return std::nullopt;
    }
    for (const QByteArray& line : out.split('\n')) {
        Sample s;
        if (std::sscanf(line.constData(),
                        "sample first=%lf warm=%lf rss-before=%lld peak-after=%lld "
                        "rss-after=%lld peak-reset=%d listed=%d processor=%d share=%lf",
                        &s.firstMs, &s.warmMs, &s.rssBeforeKb, &s.peakAfterKb, &s.rssAfterKb,
                        &s.peakReset, &s.listed, &s.processor, &s.share) == 9)
            return s;
    }
    std::printf("the %s sample said nothing readable:\n%s\n", qPrintable(bench.what),
                out.constData());
    return std::nullopt;
}

double Mb(long long kb)
{
    return double(kb) / 1024.0;
}

// The statements a first open ran, as the details show them: each on one
// line, shortened, and only the first few of many.
void PrintStatements(const QStringList& statements)
{
    constexpr int kShown = 40, kWidth = 150;
    std::printf("  the reference runs the %lld statement(s) that first open ran:\n",
                static_cast<long long>(statements.size()));
    for (qsizetype i = 0; i < statements.size() && i < kShown; ++i) {
        QString line = statements[i].simplified();
        if (line.size() > kWidth)
            line = line.left(kWidth - 3) + QStringLiteral("...");
        std::printf("    %s\n", qPrintable(line));
    }
    if (statements.size() > kShown)
        std::printf("    ... and %lld more\n", static_cast<long long>(statements.size() - kShown));
}

} // namespace

FirstOpenFigures MeasureFirstOpens(const FirstOpenBench& bench)
{
    FirstOpenFigures f;
    const QString out = bench.mode + QStringLiteral(".txt");
    const QString captured =
        QDir(bench.folder).filePath(bench.mode + QStringLiteral(".statements"));
    const QString base = QStringLiteral("select 1");
    std::printf("%s: first open in %d new processes, each followed by a warm open; after each, "
                "the sqlite3 tool running the statements that first open ran, less its own start "
                "(select 1), on the processor that ran that first open's statements when one "
                "ran three quarters of them\n",
                qPrintable(bench.what), bench.samples);
    std::fflush(stdout);
    // The statements one child's first open ran, or nothing when it failed.
    const auto sample = [&]() -> std::optional<std::pair<Sample, QStringList>> {
        QFile::remove(captured);
        const std::optional<Sample> s = RunChild(bench, bench.mode, captured);
        if (!s)
            return std::nullopt;
        const std::optional<QStringList> statements = ReadStatements(captured);
        if (!statements) {
            std::printf("the %s sample left no statements in %s\n", qPrintable(bench.what),
                        qPrintable(captured));
            return std::nullopt;
        }
        return std::make_pair(*s, *statements);
    };
    // One of each first, uncounted, so that both find their files cached.
    const auto warmUp = sample();
    if (!warmUp || (bench.bareYardstick && !RunChild(bench, QStringLiteral("bare"))))
        return f;
    PrintStatements(warmUp->second);
    RunSqliteTool(bench.folder, bench.dbFile, Script(warmUp->second), out);
    RunSqliteTool(bench.folder, bench.dbFile, base, out);

    std::vector<double> first, warm, heap, tool, start, freeTool, bare, bareHeap;
    for (int i = 0; i < bench.samples; ++i) {
        const auto s = sample();
        const std::optional<Sample> b =
            bench.bareYardstick ? RunChild(bench, QStringLiteral("bare")) : Sample{};
        if (!s || !b)
            return f;
        const QStringList& statements = s->second;
        // Statements of the early reader's connection and of the program's
        // own interleave in no set order: the same ones in another order
        // are the same work.
        const auto sorted = [](QStringList list) {
            list.sort();
            return list;
        };
        if (sorted(statements) != sorted(warmUp->second))
            std::printf("  process %d ran other statements than the first: %lld of them\n", i + 1,
                        static_cast<long long>(statements.size()));
        // When one processor ran nearly all of the open's statements, the
        // tool runs on that one, and once more where the system puts it,
        // for the record. Statements run on several processors have no one
        // processor to match: the tool then runs where the system puts it.
        const Sample& ours = s->first;
        const int on = ours.share >= kMostlyOneProcessor ? ours.processor : -1;
        const QString script = Script(statements);
        const double toolMs = RunSqliteTool(bench.folder, bench.dbFile, script, out, on);
        const double startMs = RunSqliteTool(bench.folder, bench.dbFile, base, out, on);
        const double freeMs =
            on < 0 ? toolMs : RunSqliteTool(bench.folder, bench.dbFile, script, out);
        if (toolMs < 0 || startMs < 0 || freeMs < 0)
            return f;
        const double growth = Mb(ours.peakAfterKb - ours.rssBeforeKb);
        const QByteArray yardstick =
            bench.bareYardstick
                ? QStringLiteral(" | bare one-row list %1 ms").arg(b->firstMs, 0, 'f', 0).toUtf8()
                : QByteArray();
        const QByteArray reference =
            on < 0 ? QStringLiteral("sqlite3 %1 ms, select 1 %2 ms")
                         .arg(toolMs, 0, 'f', 0)
                         .arg(startMs, 0, 'f', 0)
                         .toUtf8()
                   : QStringLiteral("sqlite3 on processor %1 %2 ms, select 1 %3 ms; sqlite3 "
                                    "where the system put it %4 ms")
                         .arg(on)
                         .arg(toolMs, 0, 'f', 0)
                         .arg(startMs, 0, 'f', 0)
                         .arg(freeMs, 0, 'f', 0)
                         .toUtf8();
        std::printf("  process %d: first %.0f ms (%.0f%% on processor %d), warm %.0f ms, %d "
                    "listed; RSS %.0f MB, peak %.0f MB (+%.0f%s), after %.0f MB%s | %s\n",
                    i + 1, ours.firstMs, 100 * ours.share, ours.processor, ours.warmMs, ours.listed,
                    Mb(ours.rssBeforeKb), Mb(ours.peakAfterKb), growth,
                    ours.peakReset ? "" : ", peak not reset", Mb(ours.rssAfterKb),
                    yardstick.constData(), reference.constData());
        std::fflush(stdout);
        first.push_back(ours.firstMs);
        warm.push_back(ours.warmMs);
        heap.push_back(growth);
        tool.push_back(toolMs);
        start.push_back(startMs);
        freeTool.push_back(freeMs);
        bare.push_back(b->firstMs);
        bareHeap.push_back(Mb(b->peakAfterKb - b->rssBeforeKb));
        f.listed = ours.listed;
        f.statements = statements;
    }
    f.oursMs = Median(first);
    f.warmMs = Median(warm);
    f.heapMb = Median(heap);
    const double toolMs = Median(tool), startMs = Median(start);
    f.toolMs = std::max(toolMs - startMs, 0.001);
    f.freeToolMs = std::max(Median(freeTool) - startMs, 0.001);
    f.ok = true;
    std::printf("%s, %d listed, medians: first open %.0f ms (heap growth +%.0f MB peak RSS), "
                "warm %.0f ms; sqlite3 %.0f ms less its start %.0f ms = %.0f ms (where the "
                "system put it: %.0f ms, ratio %.2f)\n",
                qPrintable(bench.what), f.listed, f.oursMs, f.heapMb, f.warmMs, toolMs, startMs,
                f.toolMs, f.freeToolMs, f.oursMs / f.freeToolMs);
    if (bench.bareYardstick)
        std::printf("a bare one-row list opened first in a new process (Qt's fonts, style and "
                    "first paint, which every first open above pays too): %.0f ms, +%.0f MB peak "
                    "RSS\n",
                    Median(bare), Median(bareHeap));
    std::fflush(stdout);
    return f;
}

void PrintQtSqlFloor(const QString& folder, const FirstOpenFigures& figures)
{
    if (!figures.ok || !OpenExistingDatabase(QDir(folder)))
        return;
    std::vector<double> floor;
    for (int run = 0; run < 3; ++run)
        floor.push_back(QtSqlReadMs(figures.statements));
    Disconnect();
    std::printf("the same statements read through Qt's SQL module alone, warm: %.0f ms\n",
                Median(floor));
    std::fflush(stdout);
}

void PrintGoal(const QString& what, const FirstOpenFigures& figures, double maxRatio,
               double maxHeapMb)
{
    const double ratio = figures.ok ? figures.oursMs / figures.toolMs : -1;
    const bool fast = figures.ok && ratio <= maxRatio;
    const bool small = maxHeapMb < 0 || (figures.ok && figures.heapMb <= maxHeapMb);
    QString heap;
    if (maxHeapMb >= 0)
        heap = QStringLiteral("; heap growth at most %1 MB: %2 MB")
                   .arg(maxHeapMb, 0, 'f', 0)
                   .arg(figures.heapMb, 0, 'f', 0);
    std::printf("goal for %s: first open at most %.1fx sqlite3: %.2fx%s, %s\n", qPrintable(what),
                maxRatio, ratio, qPrintable(heap), fast && small ? "met" : "not met");
    std::fflush(stdout);
}

void PrintHeapLine(const FirstOpenFigures& figures)
{
    std::printf("heap: %.0f MB\n", figures.heapMb);
    std::fflush(stdout);
}

void PrintRatioLine(const char* label, const FirstOpenFigures& figures)
{
    std::printf("%s: ours %.0f ms, sqlite3 %.0f ms, ratio %.2f\n", label, figures.oursMs,
                figures.toolMs, figures.ok ? figures.oursMs / figures.toolMs : -1.0);
    std::fflush(stdout);
}

Opening WindowOpening(std::function<QWidget*()> make, QSize size)
{
    Opening opening;
    opening.open = [make = std::move(make), size]() -> QWidget* {
        QWidget* window = make();
        if (size.isValid())
            window->resize(size);
        window->show();
        return window;
    };
    opening.close = [](QWidget* window) { delete window; };
    return opening;
}

} // namespace qv::bench
