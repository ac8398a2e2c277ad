#pragma once

// What the list benchmarks share: a fresh database to build on (the embedded
// file, or a database of its own on the private PostgreSQL server), the
// engine's own tool (sqlite3 or psql) timed on the same data, a bare window
// showing the same rows, the median of runs, and the harness that times a
// list opened from the program's own main window.
//
// How it measures, so that nothing favours us:
// - A list benchmark builds its database, then starts itself again as a
//   child for each sample (`--sample <mode> <folder> <statements file>
//   [<argument>...]`). The child starts the whole program as `quorvane`
//   does (its wiring, its start, its main window with the navigation tree),
//   waits until the program is idle, and only then does what a person does:
//   it chooses the list's menu entry (Management > Offices, Tools > Audit
//   Information and its search, Add-Ins > Tickler Dates) or clicks the
//   navigation tree's node. The time runs from that action until the list's
//   rows are painted.
// - The child then waits until the program is idle again: a quiet period in
//   which its event loop slept and the whole process, every thread of it,
//   used next to no processor time, so no read or thread is still at work.
//   That time is the list's count and marks; the longest the event loop was
//   held meanwhile is its longest freeze. The heap figure is the growth of
//   the resident set (VmRSS) from just before the action to that moment.
// - Where asked, the child then types a text into the list (the time until
//   its row is selected and painted), drags the scroll bar's thumb to the middle (until
//   the rows there are painted) and clicks a column header (until the new
//   first rows are painted), each with a real key, slider or mouse event.
// - The child records the statements each step ran: on the embedded file
//   by the engine's own trace, on PostgreSQL from the server's log (every
//   statement of the benchmark's database is logged with its time). A step's
//   statement of 50 ms or more is said as the child's remark.
// - The references are the least work that answers the same step, derived
//   from the statements the program ran, so that they follow the program:
//   for the first open, the open's first read of a screenful, limited to the
//   rows on screen, as the tool times that statement alone, and a bare
//   window (a process of its own, its connection open before the clock
//   starts) that runs it and shows its rows in a plain list; for the count,
//   the server's count(*) of the same rows; for a sort, the sort's first
//   read; for a find or a type-ahead, the reads that looked the typed text
//   up; for the dragged thumb, the reads it ran. The tool times each
//   statement itself, in a new process, its schema loaded and the statement
//   planned first (`explain`): sqlite3 `.timer on`, psql `\timing on`.
// - Ours and the references alternate which goes first from sample to
//   sample, so that a busy machine and warm caches weigh on both alike.
//   Nothing is pinned.

#include "platform/MessageService.h"

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractItemView;
class QMainWindow;

namespace qv::bench
{

// ---- the engine -------------------------------------------------------

// The engine a benchmark runs on: `--engine postgres` (or `--engine
// sqlite`, the default) anywhere on its command line, taken out of it, else
// QUORVANE_BENCH_ENGINE; the children it starts inherit the choice. On
// PostgreSQL the server is the private one QUORVANE_TEST_PG names
// (`source scripts/pg-server.sh; qv_pg_start; qv_pg_check_odbc`). Call it
// first, before the application is made; it answers the new argument count.
int ChooseEngine(int argc, char* argv[]);
bool OnPostgres();
// "sqlite3" or "psql".
const char* ToolName();
// "SQLite" or "PostgreSQL".
const char* EngineName();
// What the machine is doing besides: `uptime`'s line.
QString MachineLoad();

// Runs offscreen unless a platform is asked for; call before QApplication.
void UseOffscreenPlatform();

// Opens a new database for the program folder `dir` as the administrator:
// the embedded file in it, or on PostgreSQL a database of its own on the
// server, named in the folder's DATABASE.INI, made with the program's own
// schema and dropped when the application ends. The program's settings
// there are set so that its start opens no wizard and no tip (they would
// stand in front of every list). False, and said, when `dir` already holds
// one or it cannot be opened.
bool OpenFreshDatabase(const QDir& dir);

// Opens the database of the program folder `dir` as the administrator.
bool OpenExistingDatabase(const QDir& dir);

// The program folder's database for the globals the program connects by
// (the embedded file there, or the server's database its DATABASE.INI
// names).
void UseDatabaseIn(const QDir& dir);

// The tool's name for the database OpenFreshDatabase made last: the
// embedded file, or the server's database.
QString ToolDatabase();

// Times the tool running `sql` (one or more statements) on `database` in a
// new process, where the system puts it, its rows written to `out` in
// `folder`; -1 when it fails.
double RunTool(const QString& folder, const QString& database, const QString& sql,
               const QString& out);

// The tool's own time for `statements`, summed, as it reports each ("Run
// Time: real" of sqlite3, "Time:" of psql), without the process's start,
// which varies by more than a short statement takes. Each statement is
// planned first (`explain`), so that the schema is loaded and the tables'
// and indexes' descriptions read before the clock runs. sqlite3 tells whole
// milliseconds: statements that took under 20 ms are timed again, each
// fifty times over in one `union all` statement, and the time divided. -1
// when it fails. `firstRun`, when given, gets the statements' time as run
// once in the tool's session (the pages they read not yet in its cache), or
// -1.
double TimeToolStatements(const QString& folder, const QString& database,
                          const QStringList& statements, const QString& out,
                          double* firstRun = nullptr);

// Fills the database with `sql` run by the tool (a recursive common table
// expression on SQLite, generate_series on PostgreSQL, build millions of
// rows in seconds), then on PostgreSQL has the server vacuum the tables and
// gather their statistics; said when it fails.
bool BuildWithTool(const QString& folder, const QString& database, const QString& sql);

// The middle figure of a set of runs.
double Median(std::vector<double> runs);

// The sizes on the command line (`argv[1]`, comma separated), or `fallback`;
// they must rise. Empty, and said, when they do not.
std::vector<int> Sizes(int argc, char* argv[], const char* fallback);

// The numbers from `from` to `to` as rows of one column `i`, a "from" in
// the engine's own dialect (a recursive common table expression, or
// generate_series), and a contract number made of one ("C-0000042").
QString NumbersFrom(int from, int to);
QString ContractNumberOf(const QString& number);

// The connection a bare window opens to the program folder's database (see
// UseDatabaseIn()), not open yet.
QSqlDatabase BareConnection();

// ---- the child's side -------------------------------------------------

// A list opened from the main window, as the child times it.
struct ListOpening {
    // Untimed, before the action; the program is then let go idle again
    // (the navigation tree's Contracts opened). May be empty.
    std::function<void(QMainWindow*)> prepare;
    // The menu entry chosen, by its control name ("mnuOffice"); or, when
    // empty, `act` is the action.
    QString menu;
    std::function<void(QMainWindow*)> act;
    // Right after the action, and timed with it: what a person then does
    // to fill the list (the audit window's Search). May be empty.
    std::function<void(QMainWindow*)> then;
    // The view that lists the rows, once it is there; may be null before.
    std::function<QAbstractItemView*(QMainWindow*)> view;
    // The rows it lists; the open is complete once there are some and they
    // are painted. By default RowsListed.
    std::function<int(QAbstractItemView*)> rows;
    // After the open, when set: the text typed into the list (found once
    // the current row's text starts with it), the scroll bar's thumb
    // dragged to the middle, and the header section clicked.
    QString findPrefix;
    bool dragThumb = false;
    int sortSection = -1;
};

// The list of the window a menu entry opens (`windowName`), counted by
// RowsListed.
ListOpening MenuList(const QString& menu, const QString& windowName);

// The rows a view lists: at its root or, under a few rows there (the vendors
// under "Vendors"), one level down.
int RowsListed(const QAbstractItemView* view);

// The view in `window` (a window the main window opened, found by its
// object name) with the most rows; null until there is one.
QAbstractItemView* ListIn(QMainWindow* main, const QString& windowName);

// Serves a child's request when this process was started as one: starts the
// program on the database in the folder and times the list opening `make`
// gives for the mode and the arguments after the statements file; or shows
// the bare window. The child's exit code, or nothing when this process is
// the parent. Call after QApplication is made.
std::optional<int> ServeSample(
    int argc, char* argv[],
    const std::function<ListOpening(const QString& mode, const QStringList& arguments)>& make);

// Records the statements the program runs from now on (the engine's trace,
// or the server's log), and stops: those it ran, each once as it ran, with
// any of 50 ms or more said on the standard error with `step`.
void StartStatements();
QStringList StopStatements(const char* step);

// The first read of a screenful among statements a step ran (a window of
// rows from a start, or failing that an ordered read) from `table` (any
// when empty), limited to `screen` rows: what a bare window runs to show
// the same rows.
QString OneScreenRead(const QStringList& ran, int screen, const QString& table);

// ---- the parent's side ------------------------------------------------

// A list open to measure against the references.
struct ListBench {
    QString what;          // said in the figures, e.g. "offices, 1000 rows"
    QString mode;          // passed to the child
    QString folder;        // the program folder
    QString database;      // the tool's database
    QStringList arguments; // passed to the child after the statements file
    int samples = 5;
    // The text the child types, when it does: the reads that contain it
    // are the find's reference.
    QString typed;
    // When the open is a whole task rather than a screenful (a search of
    // the whole database, done when the click on Search returns): its
    // reference is every read it ran, as it ran them.
    bool whole = false;
    // When the list is in a window there before the action (the navigation
    // tree): the bare window too is shown before its clock starts.
    bool bareShown = false;
};

// The medians of one measurement; -1 where not measured.
struct ListFigures {
    bool ok = false;
    int rows = 0;             // the table's size, for the size comparison
    int listed = 0;           // rows the list held when painted
    int screen = 0;           // rows on screen
    double oursMs = 0;        // menu action to the rows painted
    double idleMs = 0;        // menu action to the program idle again (counted, marked)
    double countedMs = -1;    // menu action to the list's last growth (counted)
    double heapMb = 0;        // resident growth at idle
    double freezeMs = -1;     // the longest the event loop was held between the paint and idle
    double repaintMs = -1;    // one repaint of the list's rows
    double bareMs = -1;       // the bare window showing the same rows
    double screenToolMs = -1; // the tool's one-screen statement
    double countToolMs = -1;  // the tool counting the same rows
    double sortMs = -1;       // header click, at the list's top, to the new first rows painted
    double sortToolMs = -1;
    // The tool's statements for a step run once in its session, the pages
    // they read not yet in its cache (as the program's first read of a new
    // order); the goals go by the times above.
    double sortFirstToolMs = -1;
    // The same with the list where the find left it, far down: the rows
    // painted are those there in the new order.
    double sortFarMs = -1;
    double findMs = -1; // typed text to its row selected
    double findToolMs = -1;
    double findFirstToolMs = -1;
    // The key typed again once sorted, from its own row (no other matches).
    double sortedFindMs = -1;
    double sortedFindToolMs = -1;
    double sortedFindFirstToolMs = -1;
    double thumbMs = -1; // thumb dragged to the middle to its rows painted
    double thumbToolMs = -1;
    double thumbFirstToolMs = -1;
    double wholeToolMs = -1; // every read of a whole task
};

// Runs the children, the bare window and the tool in turn, alternating
// which goes first; prints the details and returns the medians. The
// database must not be open for writing meanwhile.
ListFigures MeasureList(const ListBench& bench, int rows);

// A list measured at each of rising sizes, on one database grown to each
// in turn: `<benchmark> [--engine postgres] [<size>[,<size>...] [<folder>]]`.
struct SizedList {
    QString mode;
    const char* sizes = "1000"; // when none are given
    QString what;               // with %1 for the size, "offices, %1 rows"
    // Grows the database, closed to the program, from size `from` (0 at
    // first) to `to` with the tool; false when it could not (said).
    std::function<bool(const QString& folder, const QString& database, int from, int to)> grow;
    // What a size adds to the bench (the arguments, the typed text). May be
    // empty.
    std::function<void(ListBench& bench, int size)> more;
};

// A SizedList's grow that adds, with the tool, the rows numbered from one
// past the size reached to the size wanted: `rows(first, last)` is the
// statement that adds those numbered first to last.
std::function<bool(const QString&, const QString&, int, int)>
GrowWithTool(std::function<QString(int first, int last)> rows);

// Measures `list` at every size; the figures by size, or nothing when the
// database could not be made.
std::optional<std::vector<ListFigures>> MeasureSizes(int argc, char* argv[], const SizedList& list);

// Grows the database through the program's own connection, opened for
// `build` and closed again (for a build that binds values row by row).
bool GrowThroughProgram(const QString& folder, const std::function<void()>& build);

// A record window opened from its menu on databases of rising sizes grown
// through the program: the whole of such a benchmark, its goal the first
// open at most `limit` times the bare window showing the same rows. Makes
// the application; answers the process's exit code.
struct RecordWindowBench {
    QString menu;       // "mnuMainForms(6)"
    QString windowName; // "frmVendor"
    QString mode;       // "vendors"
    const char* sizes = "100000";
    QString what; // with %1 for the size, "vendor window on %1 vendors"
    QString goal; // with %1 for the size and %2 for the rows listed
    double limit = 1.5;
    std::function<void(int rows)> build;
};
int RunRecordWindowBench(int argc, char* argv[], const RecordWindowBench& bench);

// "goal for <what>: <value> <unit>, at most <limit>: met" (or "not met").
bool PrintGoal(const QString& what, double value, double limit, const char* unit = "x");

// "goal for <what>, first open against the bare window: ...": the first
// open at most `limit` times the bare window showing the same rows.
bool PrintToolGoal(const QString& what, const ListFigures& figures, double limit);

// The goals every size-taking list shares: each size's first open within
// 1.25x of the same at 1,000 rows (the smallest size measured when 1,000 is
// not), and its heap growth at idle within 5 MB of that one's.
void PrintSizeGoals(const QString& what, const std::vector<ListFigures>& bySize);

// The closing lines, each kind for every size in turn, each with its goal
// and whether it was met (a step not measured is left out):
//   first open: <rows> rows ours <ms> ms, bare window <ms> ms, ratio <r>
//     (<tool> one screen <ms> ms), goal 1.50: met
//   size: <rows> rows <ms> ms, 1000 rows <ms> ms, ratio <r>, goal 1.25: met
//   count: <rows> rows ours <ms> ms to idle, <tool> count(*) <ms> ms,
//     ratio <r>, goal 2.00: met; longest freeze <ms> ms, goal <ms>: met
//   sort: / find: / find in the sorted order: / thumb: <rows> rows ours
//     <ms> ms, <tool> <ms> ms, one repaint <ms> ms, ratio <r> (ours less
//     the repaint, to the tool), goal 2.00: met
//   heap: <rows> rows <MB> MB, beyond 1000 rows <MB> MB, goal 5 MB: met
//   load: <uptime>
//   <whole>: <rows> rows ours <ms> ms to its rows painted, <tool> every
//     read <ms> ms, ratio <r>, goal 1.20: met            (a whole task)
// `findName` names the find step ("find", "type-ahead"), `wholeName` a
// whole task's line. Answers whether every measurement succeeded.
bool PrintLastLines(const std::vector<ListFigures>& bySize, const char* findName = "find",
                    const char* wholeName = nullptr);

// Every box the program shows is answered at once with its first button,
// and said, so that no sample waits for a person.
class AnsweringMessages : public MessageService
{
public:
    int msgBox(const QString& text, int style, const QString&) override
    {
        std::fprintf(stderr, "box answered: %s\n", qPrintable(text.simplified()));
        switch (style & 7) {
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbYesNoCancel:
        case vbYesNo:
            return vbYes;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
        }
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString fileDialog(const FileDialogRequest&) override { return {}; }
    QString folderDialog(const QString&, const QString&) override { return {}; }
    std::optional<QColor> colorDialog(const QColor&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QFont> fontDialog(const QFont&, const QString&) override { return std::nullopt; }
    bool printDialog(QPrinter*, const QString&) override { return false; }
    bool pageSetupDialog(QPrinter*) override { return false; }
};

} // namespace qv::bench
