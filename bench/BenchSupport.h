#pragma once

// What the list benchmarks share: a fresh embedded database to build on, the
// sqlite3 command-line tool timed on the same file, the median of runs, and
// the harness that times a list opened from the program's own main window.
//
// How it measures, so that nothing favours us:
// - A list benchmark builds its database, then starts itself again as a
//   child for each sample (`--sample <mode> <folder> <statements file>
//   [<argument>...]`). The child starts the whole program as `quorvane`
//   does (its wiring, its start, its main window with the navigation tree),
//   waits until the program is idle, and only then does what a person does:
//   it chooses the list's menu entry (Management > Offices, View > Vendor,
//   Tools > Audit Information and its search, Add-Ins > Tickler Dates) or
//   clicks the navigation tree's node. The time runs from that action until
//   the list's rows are painted.
// - The child then waits until the program is idle again: a quiet period in
//   which its event loop slept and the whole process, every thread of it,
//   used next to no processor time, so no read or thread is still at work.
//   The heap figure is the growth of the resident set (VmRSS) from just
//   before the action to that moment: all the work after the first paint
//   is counted.
// - Where asked, the child then types a prefix into the list (the time until
//   its row is selected) and clicks a column header (the time until the new
//   first rows are painted), each with a real key or mouse event.
// - The reference is the sqlite3 tool in a new process of its own, where the
//   system puts it (nothing is pinned), on the same file in the same run,
//   less the time of the tool's own start (`select 1` in a new process). It
//   runs the list's statements over every row: those the first sample's
//   open ran, reads only, without any `limit`/`offset`, each once. The sort
//   and find reference statements are named by the benchmark (one screenful
//   `order by <column> limit <rows on screen>`, and the find's lookup).
// - Ours and the tool alternate which goes first from sample to sample, so
//   that a busy machine and warm caches weigh on both alike.

#include "platform/MessageService.h"

#include <QDir>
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

// Runs offscreen unless a platform is asked for; call before QApplication.
void UseOffscreenPlatform();

// Opens a new embedded database in `dir` as the administrator, with the
// program's settings there set so that its start opens no wizard and no tip
// (they would stand in front of every list). False, and said, when `dir`
// already holds one or it cannot be opened.
bool OpenFreshDatabase(const QDir& dir);

// Opens the embedded database already in `dir` as the administrator.
bool OpenExistingDatabase(const QDir& dir);

// Times the sqlite3 tool running `sql` (one or more statements) on `dbFile`
// in a new process, where the system puts it, its rows written to `out` in
// `folder`; -1 when it fails.
double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out);

// The same for one statement, which the tool times itself: the statement's
// own time as it reports it ("Run Time: real"), without the process's start,
// which varies by more than a short statement takes. -1 when it fails.
double TimeSqliteStatement(const QString& folder, const QString& dbFile, const QString& sql,
                           const QString& out);

// Fills the database with `sql` run by the tool (a recursive common table
// expression builds millions of rows in seconds); said when it fails.
bool BuildWithTool(const QString& folder, const QString& dbFile, const QString& sql);

// The middle figure of a set of runs.
double Median(std::vector<double> runs);

// The sizes on the command line (`argv[1]`, comma separated), or `fallback`;
// they must rise. Empty, and said, when they do not.
std::vector<int> Sizes(int argc, char* argv[], const char* fallback);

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
    // After the open, when set: the prefix typed into the list, and the
    // header section clicked.
    QString findPrefix;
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
// gives for the mode and the arguments after the statements file. The
// child's exit code, or nothing when this process is the parent. Call after
// QApplication is made.
std::optional<int> ServeSample(
    int argc, char* argv[],
    const std::function<ListOpening(const QString& mode, const QStringList& arguments)>& make);

// ---- the parent's side ------------------------------------------------

// A list open to measure against the tool.
struct ListBench {
    QString what;          // said in the figures, e.g. "offices, 1000 rows"
    QString mode;          // passed to the child
    QString folder;        // the database's folder
    QString dbFile;        // the database file, for the tool
    QStringList arguments; // passed to the child after the statements file
    int samples = 5;
    // When the child sorts: the tool's statement for one screenful of
    // `rows` rows sorted as the click sorts.
    std::function<QString(int rows)> sortStatement;
    // When the child finds: the tool's lookup of the row found.
    QString findStatement;
};

// The medians of one measurement.
struct ListFigures {
    bool ok = false;
    int rows = 0;       // the table's size, for the size comparison
    int listed = 0;     // rows the list held when painted
    double oursMs = 0;  // menu action to the rows painted
    double idleMs = 0;  // menu action to the program idle again
    double toolMs = 0;  // the tool reading every row, less its start
    double heapMb = 0;  // resident growth at idle
    double sortMs = -1; // header click, at the list's top, to the new first rows painted
    double sortToolMs = -1;
    // The same with the list where the find left it, far down: the rows
    // painted are those there in the new order.
    double sortFarMs = -1;
    double findMs = -1; // typed prefix to its row selected
    double findToolMs = -1;
};

// Runs the children and the tool in turn, alternating which goes first;
// prints the details and returns the medians. The database must not be
// open for writing meanwhile.
ListFigures MeasureList(const ListBench& bench, int rows);

// A list measured at each of rising sizes, on one database grown to each
// in turn: `<benchmark> [<size>[,<size>...] [<folder>]]`.
struct SizedList {
    QString mode;
    const char* sizes = "1000"; // when none are given
    QString what;               // with %1 for the size, "offices, %1 rows"
    // Grows the database, its file closed to the program, from size `from`
    // (0 at first) to `to`; false when it could not (said).
    std::function<bool(const QString& folder, const QString& dbFile, int from, int to)> grow;
    // What a size adds to the bench (the sort and find statements). May be
    // empty.
    std::function<void(ListBench& bench, int size)> more;
};

// Measures `list` at every size; the figures by size, or nothing when the
// database could not be made.
std::optional<std::vector<ListFigures>> MeasureSizes(int argc, char* argv[], const SizedList& list);

// Grows the database through the program's own connection, opened for
// `build` and closed again (for a build that binds values row by row).
bool GrowThroughProgram(const QString& folder, const std::function<void()>& build);

// A record window opened from its menu on databases of rising sizes grown
// through the program: the whole of such a benchmark, its goal the first
// open at most `limit` times the tool reading every row. Makes the
// application; answers the process's exit code.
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

// "goal for <what>, first open against sqlite3: ...": the first open at most
// `limit` times the tool reading every row.
bool PrintToolGoal(const QString& what, const ListFigures& figures, double limit);

// The goals every size-taking list shares: each size's first open within
// 1.25x of the same at 1,000 rows (the smallest size measured when 1,000 is
// not), and its heap growth at idle within 5 MB of that one's.
void PrintSizeGoals(const QString& what, const std::vector<ListFigures>& bySize);

// The closing lines, each kind for every size in turn:
//   first open: ours <ms> ms, sqlite3 <ms> ms, ratio <r>
//   size: <rows> rows <ms> ms, 1000 rows <ms> ms, ratio <r>
//   sort: ours <ms> ms, sqlite3 <ms> ms, ratio <r>       (when measured)
//   find: ours <ms> ms, sqlite3 <ms> ms, ratio <r>       (when measured)
//   heap: <MB> MB
// Answers whether every measurement succeeded.
bool PrintLastLines(const std::vector<ListFigures>& bySize);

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
