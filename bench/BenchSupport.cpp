#include "BenchSupport.h"

#include "Wiring.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "mainwindow/frmMDI.h"
#include "platform/MessageService.h"
#include "toolkit/Accessibility.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <algorithm>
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

void UseDatabaseIn(const QDir& dir)
{
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    ConnectString = kDefaultConnectString;
    DBType = 1;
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

// Processes events until the program is idle: a quiet period in which the
// process as a whole (a thread reading rows included) used next to no
// processor time and no pooled thread ran. The milliseconds of `t` when the
// last work before that quiet period was seen, or -1.
double WaitIdle(const QElapsedTimer& t)
{
    // Looked at every few milliseconds: work is seen when the process used
    // a quarter of the time since the last look.
    constexpr double kLookMs = 20, kBusyShare = 0.25;
    double lookedAt = Ms(t), busyAt = lookedAt;
    double processorAtLook = ProcessorMs(), processorAtBusy = processorAtLook;
    const auto idle = [&] {
        const double now = Ms(t);
        if (now - lookedAt < kLookMs)
            return false;
        const double processor = ProcessorMs();
        const bool busy = processor - processorAtLook > kBusyShare * (now - lookedAt) ||
                          QThreadPool::globalInstance()->activeThreadCount() > 0;
        lookedAt = now;
        processorAtLook = processor;
        if (!busy && now - busyAt < kQuietMs)
            return false;
        // A little work all along is work too.
        if (busy || processor - processorAtBusy > kQuietProcessorMs) {
            busyAt = now;
            processorAtBusy = processor;
            return false;
        }
        return true;
    };
    return WaitFor(idle, t, "the program was not idle") >= 0 ? busyAt : -1;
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

// The statements run on the database while a capture is on, each as SQLite
// started it, with the values bound to it written in.
struct Capture {
    std::mutex lock;
    bool on = false;
    QStringList statements;
};

Capture& TheCapture()
{
    static Capture capture;
    return capture;
}

int CaptureStatement(unsigned, void*, void* statement, void* text)
{
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const char* own = sqlite3_sql(stmt);
    // A trigger's part is named by a comment; the statement that fired it is
    // captured already.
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
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CaptureStatement, nullptr);
    return SQLITE_OK;
}

void (*const kCaptureEntry)() = reinterpret_cast<void (*)()>(CaptureOnNewConnection);

void StartCapture()
{
    {
        Capture& capture = TheCapture();
        const std::lock_guard<std::mutex> guard(capture.lock);
        capture.statements.clear();
        capture.on = true;
    }
    if (sqlite3* db = NativeSqliteHandle())
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CaptureStatement, nullptr);
    sqlite3_auto_extension(kCaptureEntry);
}

QStringList StopCapture()
{
    sqlite3_cancel_auto_extension(kCaptureEntry);
    if (sqlite3* db = NativeSqliteHandle())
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

// The list's statements over every row, from those an open ran: the reads
// only (the audit trail's own writes are not the list's work), each once,
// and each without a closing window of rows (`limit <n> offset <m>`, or a
// limit of more than one row), so that a list that reads a screenful at a
// time is held to the tool reading the whole table. A lookup of one row
// (`limit 1`, the next audit number) stays as it is.
QStringList EveryRow(const QStringList& ran)
{
    static const QRegularExpression read(QStringLiteral("^\\s*(select|with)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression window(
        QStringLiteral("\\s+limit\\s+(\\d+)(\\s*(offset|,)\\s*\\d+)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    for (QString statement : ran) {
        if (!read.match(statement).hasMatch())
            continue;
        const QRegularExpressionMatch limit = window.match(statement);
        // One row past others is where a long list marks its places, once
        // it is shown: not a read of the list's rows.
        if (limit.hasMatch() && limit.captured(1).toLongLong() == 1 && limit.hasCaptured(2))
            continue;
        if (limit.hasMatch() && (limit.captured(1).toLongLong() > 1 || limit.hasCaptured(2)))
            statement.truncate(limit.capturedStart());
        if (!statements.contains(statement))
            statements << statement;
    }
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

// The text of a list's cell.
QString Cell(const QAbstractItemView* view, int row, int column)
{
    const QAbstractItemModel* model = view->model();
    return model ? model->index(row, column, view->rootIndex()).data().toString() : QString();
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

// Types `prefix` into the list, as keys; the milliseconds until a row whose
// first column starts with it is current and selected, or -1.
double TimeFind(QAbstractItemView* view, const QString& prefix, QString& found)
{
    view->setFocus();
    QElapsedTimer t;
    t.start();
    QTest::keyClicks(view, prefix);
    const double ms = WaitFor(
        [&] {
            const QModelIndex current = view->currentIndex();
            return current.isValid() && view->selectionModel() &&
                   view->selectionModel()->isRowSelected(current.row(), current.parent()) &&
                   Cell(view, current.row(), 0).startsWith(prefix);
        },
        t, "the typed row");
    found = Cell(view, view->currentIndex().row(), 0);
    return ms;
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
    const int height = model && model->rowCount(view->rootIndex()) > 0
                           ? view->visualRect(model->index(0, 0, view->rootIndex())).height()
                           : 0;
    return height > 0 ? (view->viewport()->height() + height - 1) / height : 0;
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
    const auto view = [&] { return opening.view(main); };
    const auto rows = [&] {
        QAbstractItemView* v = view();
        if (!v || !v->model())
            return 0;
        return opening.rows ? opening.rows(v) : RowsListed(v);
    };
    const double firstMs = WaitPainted(
        view, [&] { return rows() > 0; }, t, "the list");
    const int listed = rows();
    const double idleMs = firstMs < 0 ? -1 : WaitIdle(t);
    const qint64 idleKb = ResidentKb();
    if (!WriteStatements(statementsFile, StopCapture())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(statementsFile));
        return 1;
    }

    double findMs = -1, sortMs = -1, sortFarMs = -1;
    int screen = 0;
    QString found;
    if (idleMs >= 0 && view()) {
        screen = RowsOnScreen(view());
        if (!opening.findPrefix.isEmpty()) {
            findMs = TimeFind(view(), opening.findPrefix, found);
            if (WaitIdle(t) < 0)
                findMs = -1;
        }
        if (opening.sortSection >= 0) {
            // At the list's top, as the tool's screenful; then again (the
            // other way) with the row found in sight, far down.
            view()->scrollToTop();
            if (WaitIdle(t) >= 0)
                sortMs = TimeSort(view(), opening.sortSection);
            if (sortMs >= 0 && WaitIdle(t) >= 0) {
                view()->scrollTo(view()->currentIndex());
                if (WaitIdle(t) >= 0)
                    sortFarMs = TimeSort(view(), opening.sortSection);
            }
        }
    }
    std::printf("sample first=%.3f idle=%.3f rss-before=%lld rss-idle=%lld listed=%d screen=%d "
                "find=%.3f sort=%.3f sort-far=%.3f\n",
                firstMs, idleMs, static_cast<long long>(beforeKb), static_cast<long long>(idleKb),
                listed, screen, findMs, sortMs, sortFarMs);
    if (!found.isEmpty())
        std::printf("found %s\n", qPrintable(found));
    const bool ok = firstMs >= 0 && idleMs >= 0 && listed > 0 &&
                    (opening.findPrefix.isEmpty() || findMs >= 0) &&
                    (opening.sortSection < 0 || (sortMs >= 0 && sortFarMs >= 0));
    // Out at once: the program's closing (its settings, its questions) is
    // not what is measured.
    std::fflush(nullptr);
    _exit(ok ? 0 : 1);
}

struct Sample {
    double firstMs = -1;
    double idleMs = -1;
    long long rssBeforeKb = 0;
    long long rssIdleKb = 0;
    int listed = 0;
    int screen = 0;
    double findMs = -1;
    double sortMs = -1;
    double sortFarMs = -1;
};

std::optional<Sample> RunChild(const ListBench& bench, const QString& statementsFile)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--sample"), bench.mode, bench.folder, statementsFile} +
                bench.arguments);
    const bool finished = p.waitForFinished(int(kPatienceMs) * 3);
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray err = p.readAllStandardError();
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (!finished)
            p.kill();
        std::printf("the %s sample failed:\n%s%s\n", qPrintable(bench.what), out.constData(),
                    err.constData());
        return std::nullopt;
    }
    // What the program said (boxes answered, a list not painted), without
    // the platform's own chatter.
    for (const QByteArray& line : err.split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith("QStandardPaths:") &&
            !line.startsWith("This plugin does not support"))
            std::printf("  the program said: %s\n", line.constData());
    for (const QByteArray& line : out.split('\n')) {
        Sample s;
        if (std::sscanf(line.constData(),
                        "sample first=%lf idle=%lf rss-before=%lld rss-idle=%lld listed=%d "
                        "screen=%d find=%lf sort=%lf sort-far=%lf",
                        &s.firstMs, &s.idleMs, &s.rssBeforeKb, &s.rssIdleKb, &s.listed, &s.screen,
                        &s.findMs, &s.sortMs, &s.sortFarMs) == 9)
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

// The statements the tool runs, as the details show them: each on one
// line, shortened, and only the first few of many.
void PrintStatements(const char* heading, const QStringList& statements)
{
    constexpr int kShown = 20, kWidth = 150;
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

// The tool's figures of one sample, each a new process: the process's
// time for every row and for its start, the statement's own time for a
// sort and a find.
struct ToolSample {
    double everyRowMs = -1;
    double startMs = -1;
    double sortMs = -1;
    double findMs = -1;
};

std::optional<ToolSample> RunTool(const ListBench& bench, const QString& script, int screen)
{
    const QString out = bench.mode + QStringLiteral(".txt");
    ToolSample s;
    s.everyRowMs = RunSqliteTool(bench.folder, bench.dbFile, script, out);
    s.startMs = RunSqliteTool(bench.folder, bench.dbFile, QStringLiteral("select 1"), out);
    if (bench.sortStatement)
        s.sortMs =
            TimeSqliteStatement(bench.folder, bench.dbFile, bench.sortStatement(screen), out);
    if (!bench.findStatement.isEmpty())
        s.findMs = TimeSqliteStatement(bench.folder, bench.dbFile, bench.findStatement, out);
    if (s.everyRowMs < 0 || s.startMs < 0 || (bench.sortStatement && s.sortMs < 0) ||
        (!bench.findStatement.isEmpty() && s.findMs < 0))
        return std::nullopt;
    return s;
}

// The ratio printed: -1 when either side failed.
double Ratio(double ours, double tool)
{
    return ours >= 0 && tool > 0 ? ours / tool : -1;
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

double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out)
{
    QProcess p;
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
    const double ms = Ms(t);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

double TimeSqliteStatement(const QString& folder, const QString& dbFile, const QString& sql,
                           const QString& out)
{
    // The tool times only what it reads as its input, not its arguments.
    const QString script = QDir(folder).filePath(out + QStringLiteral(".sql"));
    QFile f(script);
    const QByteArray text = sql.toUtf8() + ";\n";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return -1;
    f.close();
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(out));
    p.setStandardInputFile(script);
    p.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-cmd"), QStringLiteral(".timer on"), dbFile});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    QFile written(QDir(folder).filePath(out));
    if (!written.open(QIODevice::ReadOnly))
        return -1;
    double seconds = -1;
    while (!written.atEnd()) {
        const QByteArray line = written.readLine();
        if (!line.startsWith("Run Time: real "))
            continue;
        bool ok = false;
        const double s = line.mid(15).split(' ').value(0).toDouble(&ok);
        if (ok)
            seconds = std::max(seconds, 0.0) + s;
    }
    if (seconds < 0)
        std::printf("sqlite3 gave no time for: %s\n", qPrintable(sql));
    return seconds < 0 ? -1 : seconds * 1000;
}

bool BuildWithTool(const QString& folder, const QString& dbFile, const QString& sql)
{
    const double ms = RunSqliteTool(folder, dbFile, sql, QStringLiteral("build.txt"));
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
    std::printf("%s: the program started in a new process for each of %d samples, the list "
                "opened by its menu action; the sqlite3 tool in a new process, reading every "
                "row less its own start (select 1), a sort's or a find's statement as the tool "
                "times it; the two take turns at going first\n",
                qPrintable(bench.what), bench.samples);
    std::fflush(stdout);
    const auto ours = [&]() -> std::optional<std::pair<Sample, QStringList>> {
        QFile::remove(captured);
        const std::optional<Sample> s = RunChild(bench, captured);
        const std::optional<QStringList> statements = s ? ReadStatements(captured) : std::nullopt;
        if (!statements)
            return std::nullopt;
        return std::make_pair(*s, *statements);
    };
    // One of each first, uncounted, so that both find their files cached;
    // its statements are the ones the tool runs.
    const auto warmUp = ours();
    if (!warmUp)
        return f;
    PrintStatements("statements the open ran", warmUp->second);
    const QStringList reference = EveryRow(warmUp->second);
    PrintStatements("the tool runs the reads over every row", reference);
    if (bench.sortStatement)
        PrintStatements("the tool's sort", {bench.sortStatement(warmUp->first.screen)});
    if (!bench.findStatement.isEmpty())
        PrintStatements("the tool's find", {bench.findStatement});
    const QString script = Script(reference);
    if (!RunTool(bench, script, warmUp->first.screen))
        return f;

    std::vector<double> first, idle, heap, tool, start, sort, sortFar, sortTool, find, findTool;
    for (int i = 0; i < bench.samples; ++i) {
        std::optional<std::pair<Sample, QStringList>> s;
        std::optional<ToolSample> r;
        // The screenful the tool sorts is the one the list showed.
        const int screen = warmUp->first.screen;
        const bool toolFirst = i % 2 == 1;
        if (toolFirst)
            r = RunTool(bench, script, screen);
        s = ours();
        if (!toolFirst)
            r = RunTool(bench, script, screen);
        if (!s || !r)
            return f;
        const Sample& o = s->first;
        if (EveryRow(s->second) != reference)
            std::printf("  sample %d read other statements than the first\n", i + 1);
        const double growth = Mb(o.rssIdleKb - o.rssBeforeKb);
        std::printf("  sample %d (%s first): ours %.0f ms to the rows painted, %.0f ms to idle, "
                    "%d listed, RSS %.0f MB, +%.1f MB at idle | sqlite3 every row %.0f ms, "
                    "select 1 %.0f ms",
                    i + 1, toolFirst ? "sqlite3" : "ours", o.firstMs, o.idleMs, o.listed,
                    Mb(o.rssBeforeKb), growth, r->everyRowMs, r->startMs);
        if (bench.sortStatement)
            std::printf(" | sort: ours %.0f ms (%.0f ms far down), sqlite3 %.1f ms", o.sortMs,
                        o.sortFarMs, r->sortMs);
        if (!bench.findStatement.isEmpty())
            std::printf(" | find: ours %.0f ms, sqlite3 %.1f ms", o.findMs, r->findMs);
        std::printf("\n");
        std::fflush(stdout);
        first.push_back(o.firstMs);
        idle.push_back(o.idleMs);
        heap.push_back(growth);
        tool.push_back(r->everyRowMs);
        start.push_back(r->startMs);
        sort.push_back(o.sortMs);
        sortFar.push_back(o.sortFarMs);
        sortTool.push_back(r->sortMs);
        find.push_back(o.findMs);
        findTool.push_back(r->findMs);
        f.listed = o.listed;
    }
    const double startMs = Median(start);
    const auto lessStart = [startMs](double ms) { return std::max(ms - startMs, 0.001); };
    f.oursMs = Median(first);
    f.idleMs = Median(idle);
    f.heapMb = Median(heap);
    f.toolMs = lessStart(Median(tool));
    if (bench.sortStatement) {
        f.sortMs = Median(sort);
        f.sortFarMs = Median(sortFar);
        f.sortToolMs = Median(sortTool);
    }
    if (!bench.findStatement.isEmpty()) {
        f.findMs = Median(find);
        f.findToolMs = Median(findTool);
    }
    f.ok = true;
    std::printf("%s, %d listed, medians: ours %.0f ms to the rows painted, %.0f ms to idle, "
                "+%.1f MB at idle; sqlite3 every row %.0f ms less its start %.0f ms = %.0f ms\n",
                qPrintable(bench.what), f.listed, f.oursMs, f.idleMs, f.heapMb, Median(tool),
                startMs, f.toolMs);
    if (bench.sortStatement)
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
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!OpenFreshDatabase(dir))
        return std::nullopt;
    const QString dbFile = EmbeddedDatabaseFile(ConnectString);
    Disconnect();
    std::vector<ListFigures> figures;
    int built = 0;
    for (const int size : sizes) {
        std::printf("building %s...\n", qPrintable(list.what.arg(size)));
        std::fflush(stdout);
        if (!list.grow(dir.path(), dbFile, built, size))
            return std::nullopt;
        built = size;
        ListBench bench;
        bench.what = list.what.arg(size);
        bench.mode = list.mode;
        bench.folder = dir.path();
        bench.dbFile = dbFile;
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
    return PrintGoal(what + QStringLiteral(", first open against sqlite3"),
                     figures.ok ? Ratio(figures.oursMs, figures.toolMs) : -1, limit);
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

bool PrintLastLines(const std::vector<ListFigures>& bySize)
{
    bool ok = !bySize.empty();
    for (const ListFigures& f : bySize) {
        std::printf("first open: ours %.0f ms, sqlite3 %.0f ms, ratio %.2f\n", f.oursMs, f.toolMs,
                    f.ok ? Ratio(f.oursMs, f.toolMs) : -1);
        ok = ok && f.ok;
    }
    if (bySize.size() > 1) {
        const ListFigures& base = Baseline(bySize);
        for (const ListFigures& f : bySize)
            std::printf("size: %d rows %.0f ms, %d rows %.0f ms, ratio %.2f\n", f.rows, f.oursMs,
                        base.rows, base.oursMs,
                        f.ok && base.ok ? Ratio(f.oursMs, base.oursMs) : -1);
    }
    for (const ListFigures& f : bySize)
        if (f.sortToolMs >= 0 || f.sortMs >= 0)
            std::printf("sort: ours %.0f ms, sqlite3 %.1f ms, ratio %.2f\n", f.sortMs, f.sortToolMs,
                        Ratio(f.sortMs, f.sortToolMs));
    for (const ListFigures& f : bySize)
        if (f.findToolMs >= 0 || f.findMs >= 0)
            std::printf("find: ours %.0f ms, sqlite3 %.1f ms, ratio %.2f\n", f.findMs, f.findToolMs,
                        Ratio(f.findMs, f.findToolMs));
    for (const ListFigures& f : bySize)
        std::printf("heap: %.1f MB\n", f.heapMb);
    std::fflush(stdout);
    return ok;
}

int RunRecordWindowBench(int argc, char* argv[], const RecordWindowBench& bench)
{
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
