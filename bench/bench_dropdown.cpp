// Times the contract window opened on a contract whose vendor is the last of
// every open vendor in the "Vendor:" list's order, on a database of 1,000
// and then 1,000,000 vendors, on the embedded file or on the private
// PostgreSQL server: from the window asked for until the "Vendor:" combo is
// painted showing that vendor, and the resident growth once the program is
// idle again. Then, in the same program, the drop-down opened (until its
// rows are painted), its scroll bar moved to the middle (until painted) and
// "Zeta" typed in it (until the last vendor is current), each from the
// program idle. A statement of 50 ms or more that a step ran is said.
//
// The reference is a bare window in a new process of its own, its database
// connection open before the clock starts: the least a window can do to
// show the same page. It runs the page's read of the contract and its first
// read (or its drop-down's) of a window of vendors for one screenful
// ("limit 30"), and shows the contract window's controls, as they stood on
// screen in our window, built from plain Qt widgets with the same places,
// texts and fonts; its "Vendor:" combo holds the screenful. A bare window
// of that one combo alone is timed too and printed beside, for comparison.
// Ours and the two bare windows take turns at going first.
//
//   bench_dropdown [--engine postgres] [<vendors>[,<vendors>...] [<samples>]]
//
// The last lines, each with its goal: "drop-down page: <rows> rows ours <ms>
// ms, bare window <ms> ms, ratio <r>, ... (a bare window of the combo alone
// <ms> ms, ratio <r>)", "size: ...", "drop-down: <rows> rows open <ms> ms,
// scroll <ms> ms, typed <ms> ms", "heap: ...", "load: ...".
#include "BareCopy.h"
#include "BenchSupport.h"
#include "PaintCount.h"
#include "Wiring.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "platform/MessageService.h"
#include "toolkit/Accessibility.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/ComboRows.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

using namespace qv;

namespace
{

const QString kLast = QStringLiteral("Zeta O'Brien Supplies");
constexpr int kBareRows = 30;

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double ProcessorMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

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

// Processes events, sleeping as the program's loop does, until `done`; the
// milliseconds of `t` then, or -1 after five minutes.
double WaitFor(const std::function<bool()>& done, const QElapsedTimer& t, const char* what)
{
    QTimer heartbeat;
    heartbeat.start(5);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    while (!done()) {
        if (t.elapsed() > 300000) {
            std::fprintf(stderr, "%s: not within 300 s\n", what);
            return -1;
        }
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return Ms(t);
}

// Until the process used next to no processor time for 300 ms; the time of
// the last work seen, or -1.
double WaitIdle(const QElapsedTimer& t)
{
    double lookedAt = Ms(t), busyAt = lookedAt;
    double processorAtLook = ProcessorMs(), processorAtBusy = processorAtLook;
    const auto idle = [&] {
        const double now = Ms(t);
        if (now - lookedAt < 20)
            return false;
        const double processor = ProcessorMs();
        const bool busy = processor - processorAtLook > 0.25 * (now - lookedAt) ||
                          QThreadPool::globalInstance()->activeThreadCount() > 0;
        lookedAt = now;
        processorAtLook = processor;
        if (!busy && now - busyAt < 300)
            return false;
        if (busy || processor - processorAtBusy > 15) {
            busyAt = now;
            processorAtBusy = processor;
            return false;
        }
        return true;
    };
    return WaitFor(idle, t, "the program was not idle") >= 0 ? busyAt : -1;
}

LookupCombo* VendorCombo(QWidget* window)
{
    if (!window)
        return nullptr;
    for (LookupCombo* combo : window->findChildren<LookupCombo*>())
        if (combo->accessibleName() == QLatin1String("Vendor:") && combo->isVisible())
            return combo;
    return nullptr;
}

// The program started, the contract window opened on C-1, then its
// drop-down used.
int OursSample(const QString& folder)
{
    bench::AnsweringMessages answers;
    setMessageService(&answers);
    bench::UseDatabaseIn(QDir(folder));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    InstallProgramStyle();
    InstallAccessibility();
    WireProgram();
    setStartupPause(0);
    Main(QString());
    QElapsedTimer start;
    start.start();
    if (WaitFor(
            [] {
                return MainWindow && MainWindow->windowHandle() &&
                       MainWindow->windowHandle()->isExposed();
            },
            start, "the main window") < 0 ||
        WaitIdle(start) < 0)
        return 1;

    const qint64 beforeKb = ResidentKb();
    bench::StartStatements();
    QElapsedTimer t;
    t.start();
    if (LoadForm(QStringLiteral("frmContracts")) != 1)
        return 1;
    QWidget* window = FindOpenForm(QStringLiteral("frmContracts"));
    if (!recordwindow::GetRecord(window, QStringLiteral("C-1")).value_or(false)) {
        std::fprintf(stderr, "the contract did not open\n");
        return 1;
    }
    test::PaintCount watch;
    LookupCombo* combo = nullptr;
    const double openMs = WaitFor(
        [&] {
            if (!combo && (combo = VendorCombo(window)) != nullptr) {
                watch.watch(combo);
                combo->update();
            }
            return combo && combo->text() == kLast && watch.paints > 0;
        },
        t, "the vendor combo");
    const double idleMs = openMs < 0 ? -1 : WaitIdle(t);
    const qint64 idleKb = ResidentKb();
    // The page's controls as they stand, for the bare copy.
    {
        QFile controls(QDir(folder).filePath(QStringLiteral("page.controls")));
        if (controls.open(QIODevice::WriteOnly | QIODevice::Truncate))
            controls.write(bench::DescribeControls(window));
    }
    // What the page and its drop-down read, for the bare window's
    // statement.
    QStringList ran = bench::StopStatements("page's open");
    if (idleMs < 0)
        return 1;

    QAbstractItemView* view = combo->view();
    test::PaintCount rows(view->viewport());
    bench::StartStatements();
    t.restart();
    combo->showPopup();
    const double popupMs =
        WaitFor([&] { return view->isVisible() && rows.paints > 0; }, t, "the drop-down");
    if (popupMs < 0 || WaitIdle(t) < 0)
        return 1;
    ran += bench::StopStatements("drop-down's open");
    {
        QFile page(QDir(folder).filePath(QStringLiteral("page.statements")));
        if (page.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QDataStream out(&page);
            out << ran;
        }
    }
    rows.paints = 0;
    bench::StartStatements();
    t.restart();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    const double scrollMs = WaitFor([&] { return rows.paints > 0; }, t, "the scrolled rows");
    if (scrollMs < 0 || WaitIdle(t) < 0)
        return 1;
    bench::StopStatements("drop-down's scroll");
    QTest::qWait(QApplication::keyboardInputInterval() + 10);
    bench::StartStatements();
    t.restart();
    QTest::keyClicks(view, QStringLiteral("Zeta"));
    const double typedMs =
        WaitFor([&] { return view->currentIndex().data(ComboRows::ShownRole).toString() == kLast; },
                t, "the typed row");
    WaitIdle(t);
    bench::StopStatements("drop-down's typed letters");
    QTest::keyClick(view, Qt::Key_Escape);
    WaitIdle(t);
    const qint64 afterKb = ResidentKb();
    std::printf("result open=%.3f idle=%.3f heap=%.3f popup=%.3f scroll=%.3f typed=%.3f "
                "heap-after=%.3f\n",
                openMs, idleMs, double(idleKb - beforeKb) / 1024.0, popupMs, scrollMs, typedMs,
                double(afterKb - beforeKb) / 1024.0);
    std::fflush(nullptr);
    _exit(typedMs >= 0 ? 0 : 1);
}

QByteArray ReadFile(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The screenful of vendors the page read, as the parent took it from the
// page's statements; else the list's own statement.
QString ScreenfulStatement(const QString& folder)
{
    const QByteArray sql = ReadFile(folder, QStringLiteral("bare.sql"));
    return !sql.isEmpty() ? QString::fromUtf8(sql)
                          : ComboStatement(ComboVendors, ShowAllCombo) +
                                QStringLiteral(" limit %1").arg(kBareRows);
}

// A bare copy of the page: the contract's read and the screenful of
// vendors, and the page's controls as plain widgets.
int BarePageSample(const QString& folder)
{
    bench::UseDatabaseIn(QDir(folder));
    QSqlDatabase db = bench::BareConnection();
    if (!db.open())
        return 1;
    const QString record = QString::fromUtf8(ReadFile(folder, QStringLiteral("record.sql")));
    const QString screenful = ScreenfulStatement(folder);
    const QByteArray controls = ReadFile(folder, QStringLiteral("page.controls"));
    if (record.isEmpty() || controls.isEmpty()) {
        std::fprintf(stderr, "the page's controls or its contract's read were not written\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariantList values;
    if (!q.exec(record))
        return 1;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i);
    QList<std::pair<QString, QVariant>> vendors;
    if (!q.exec(screenful))
        return 1;
    while (q.next())
        vendors.append({q.value(1).toString(), q.value(0)});
    QComboBox* vendorCombo = nullptr;
    std::unique_ptr<QWidget> window(
        bench::BuildBareCopy(controls, [&](QComboBox* combo, const QString& name, const QString&) {
            if (name != QLatin1String("Vendor:"))
                return;
            vendorCombo = combo;
            for (const auto& [shown, key] : vendors)
                combo->addItem(shown, key);
        }));
    if (!window || !vendorCombo)
        return 1;
    test::PaintCount watch(vendorCombo);
    window->show();
    const double ms = WaitFor([&] { return watch.paints > 0; }, t, "the bare page");
    std::printf("result open=%.3f\n", ms);
    std::fflush(nullptr);
    _exit(ms >= 0 ? 0 : 1);
}

// A bare window: a combo showing one screenful of the same statement.
int BareSample(const QString& folder)
{
    bench::UseDatabaseIn(QDir(folder));
    QSqlDatabase db = bench::BareConnection();
    if (!db.open())
        return 1;
    const QString sql = ScreenfulStatement(folder);
    QElapsedTimer t;
    t.start();
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setGeometry(10, 10, 300, 24);
    QSqlQuery q(db);
    if (!q.exec(sql))
        return 1;
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0));
    test::PaintCount watch(combo);
    window.resize(640, 480);
    window.show();
    const double ms = WaitFor([&] { return watch.paints > 0; }, t, "the bare combo");
    std::printf("result open=%.3f\n", ms);
    std::fflush(nullptr);
    _exit(ms >= 0 ? 0 : 1);
}

struct Result {
    double open = -1, idle = -1, heap = 0, popup = -1, scroll = -1, typed = -1, heapAfter = 0;
};

std::optional<Result> RunChild(const QString& mode, const QString& argument)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, argument});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::printf("  %s sample failed\n", qPrintable(mode));
        return std::nullopt;
    }
    Result r;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("result "))
            continue;
        for (const QByteArray& field : line.mid(7).split(' ')) {
            const QList<QByteArray> kv = field.split('=');
            if (kv.size() != 2)
                continue;
            const double v = kv[1].toDouble();
            if (kv[0] == "open")
                r.open = v;
            else if (kv[0] == "idle")
                r.idle = v;
            else if (kv[0] == "heap")
                r.heap = v;
            else if (kv[0] == "popup")
                r.popup = v;
            else if (kv[0] == "scroll")
                r.scroll = v;
            else if (kv[0] == "typed")
                r.typed = v;
            else if (kv[0] == "heap-after")
                r.heapAfter = v;
        }
        return r;
    }
    return std::nullopt;
}

// Every open vendor named "Vendor <number>" in another order than their
// numbers, the last of them by name "Zeta O'Brien Supplies", and a contract
// of that vendor; in the engine's own dialect.
QString BuildSql(int vendors)
{
    const QString n = QString::number(vendors);
    const QString rows =
        bench::OnPostgres()
            ? QStringLiteral("select i, 'Vendor ' || (100000 + (i::bigint * 7919) % %1)::text "
                             "from generate_series(1, %1) as n(i); ")
            : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                             "where i < %1) select i, 'Vendor ' || cast(100000 + (i * 7919) % %1 "
                             "as varchar(10)) from n; ");
    return QStringLiteral("begin; insert into vendors (vendor_number, vendor_name) ") +
           rows.arg(n) +
           QStringLiteral("insert into vendors (vendor_number, vendor_name) values (%1, 'Zeta "
                          "O''Brien Supplies'); "
                          "insert into contracts (contract_number, title, vendor_number) values "
                          "('C-1', 'Bench contract', %1); commit")
               .arg(vendors + 1);
}

} // namespace

int main(int argc, char* argv[])
{
    argc = bench::ChooseEngine(argc, argv);
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) {
        const QString mode = QString::fromLocal8Bit(argv[2]);
        const QString argument = QString::fromLocal8Bit(argv[3]);
        if (mode == QLatin1String("ours"))
            return OursSample(argument);
        return mode == QLatin1String("page") ? BarePageSample(argument) : BareSample(argument);
    }
    const std::vector<int> sizes = bench::Sizes(argc, argv, "1000,1000000");
    if (sizes.empty())
        return 1;
    const int samples = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    struct Figures {
        int rows = 0;
        double ours = -1, bare = -1, heap = 0, popup = -1, scroll = -1, typed = -1, heapAfter = 0;
        double oneCombo = -1;
    };
    std::vector<Figures> bySize;
    for (int size : sizes) {
        QTemporaryDir dir;
        if (!bench::OpenFreshDatabase(QDir(dir.path())))
            return 1;
        const QString database = bench::ToolDatabase();
        Disconnect();
        if (!bench::BuildWithTool(dir.path(), database, BuildSql(size)))
            return 1;
        std::printf("contract window, %d vendors: the program started in a new process for each "
                    "of %d samples, the window opened on a contract of the last vendor; a bare "
                    "copy of the page in a new process, its vendor list %d rows of the same "
                    "statement, and a bare window of that combo alone; the three take turns at "
                    "going first\n",
                    size, samples, kBareRows);
        std::vector<double> ours, bare, oneCombo, heap, popup, scroll, typed, heapAfter;
        // One of each first, uncounted, so that both find their files cached.
        if (!RunChild(QStringLiteral("ours"), dir.path()))
            return 1;
        // The bare window shows a screenful of the vendors as the page or
        // its drop-down read them: their first read of a window of vendors,
        // limited to a screen.
        {
            QFile page(QDir(dir.path()).filePath(QStringLiteral("page.statements")));
            QStringList ran;
            if (page.open(QIODevice::ReadOnly)) {
                QDataStream in(&page);
                in >> ran;
            }
            const QString screen = bench::OneScreenRead(ran, kBareRows, QStringLiteral("vendors"));
            QFile bare(QDir(dir.path()).filePath(QStringLiteral("bare.sql")));
            if (!screen.isEmpty() && bare.open(QIODevice::WriteOnly | QIODevice::Truncate))
                bare.write(screen.toUtf8());
            std::printf("  the bare window's statement: %s\n",
                        screen.isEmpty() ? "the list's own, no screenful of vendors was read"
                                         : qPrintable(screen));
            // The page's read of its contract: the widest read of contracts
            // it ran.
            QString record;
            for (const QString& s : ran)
                if (s.startsWith(QLatin1String("select "), Qt::CaseInsensitive) &&
                    s.contains(QLatin1String(" from contracts where "), Qt::CaseInsensitive) &&
                    s.size() > record.size())
                    record = s;
            QFile recordFile(QDir(dir.path()).filePath(QStringLiteral("record.sql")));
            if (recordFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
                recordFile.write(record.toUtf8());
            std::printf("  the bare copy's read of the contract: %s\n",
                        record.isEmpty() ? "none found" : qPrintable(record.left(120) + "..."));
        }
        if (!RunChild(QStringLiteral("page"), dir.path()) ||
            !RunChild(QStringLiteral("bare"), dir.path()))
            return 1;
        for (int i = 0; i < samples; ++i) {
            std::optional<Result> o, b, c;
            // Each of the three goes first, second and third in turn.
            for (int k = 0; k < 3; ++k) {
                switch ((i + k) % 3) {
                case 0:
                    o = RunChild(QStringLiteral("ours"), dir.path());
                    break;
                case 1:
                    b = RunChild(QStringLiteral("page"), dir.path());
                    break;
                default:
                    c = RunChild(QStringLiteral("bare"), dir.path());
                }
            }
            if (!o || !b || !c)
                return 1;
            std::printf("  sample %d: ours %.0f ms to the combo painted, %.0f ms to idle, +%.1f "
                        "MB at idle | drop-down %.0f ms, scroll %.0f ms, typed %.0f ms, +%.1f MB "
                        "after | bare copy of the page %.0f ms | the combo alone %.0f ms\n",
                        i + 1, o->open, o->idle, o->heap, o->popup, o->scroll, o->typed,
                        o->heapAfter, b->open, c->open);
            std::fflush(stdout);
            ours.push_back(o->open);
            bare.push_back(b->open);
            oneCombo.push_back(c->open);
            heap.push_back(o->heap);
            popup.push_back(o->popup);
            scroll.push_back(o->scroll);
            typed.push_back(o->typed);
            heapAfter.push_back(o->heapAfter);
        }
        bySize.push_back({size, bench::Median(ours), bench::Median(bare), bench::Median(heap),
                          bench::Median(popup), bench::Median(scroll), bench::Median(typed),
                          bench::Median(heapAfter), bench::Median(oneCombo)});
    }
    const Figures& base = bySize.front();
    const auto met = [](bool m) { return m ? "met" : "not met"; };
    std::printf("-- %s --\n", bench::EngineName());
    for (const Figures& f : bySize)
        std::printf("drop-down page: %d rows ours %.0f ms, bare window %.0f ms, ratio %.2f, goal "
                    "1.50: %s (a bare window of the combo alone %.0f ms, ratio %.2f)\n",
                    f.rows, f.ours, f.bare, f.ours / f.bare, met(f.ours / f.bare <= 1.5),
                    f.oneCombo, f.ours / f.oneCombo);
    for (const Figures& f : bySize)
        std::printf("size: %d rows %.0f ms, %d rows %.0f ms, ratio %.2f, goal 1.25: %s\n", f.rows,
                    f.ours, base.rows, base.ours, f.ours / base.ours,
                    met(f.ours / base.ours <= 1.25));
    for (const Figures& f : bySize)
        std::printf("drop-down: %d rows open %.0f ms, scroll %.0f ms, typed %.0f ms, goal under "
                    "100 ms each: %s\n",
                    f.rows, f.popup, f.scroll, f.typed,
                    met(f.popup >= 0 && f.scroll >= 0 && f.typed >= 0 && f.popup < 100 &&
                        f.scroll < 100 && f.typed < 100));
    for (const Figures& f : bySize)
        std::printf("heap: %d rows %.1f MB at idle (%.1f MB after the drop-down), beyond %d rows "
                    "%.1f MB, goal 5 MB: %s\n",
                    f.rows, f.heap, f.heapAfter, base.rows, std::max(f.heap - base.heap, 0.0),
                    met(f.heap - base.heap <= 5));
    std::printf("load: %s\n", qPrintable(bench::MachineLoad()));
    return 0;
}
