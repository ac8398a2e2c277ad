#pragma once

// What every benchmark shares: a fresh embedded database to build on, the
// sqlite3 command-line tool timed on the same file, the median of runs, and
// the harness that times a window's first open in a new process.
//
// A window benchmark builds its database once, then starts itself again as
// a child for each sample (`--sample <mode> <folder> [<statements file>]`).
// The child opens the existing database, times one opening call from the
// call until its list is filled, shown and the event queue idle, with nothing
// opened before it in that process, then a second (warm) open, and writes its
// figures on one line of its standard output for the parent. During the
// first open it records every statement the open ran on the database, with
// its values, into the statements file: the sqlite3 tool then runs exactly
// those, so that the reference reads what the window read, no more and no
// less. The child also notes the processors that ran those statements;
// when one ran three quarters of their time, the tool runs there too (see
// ProcessorShare.h), and its time where the system puts it is printed
// beside, for the record.

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qv::bench
{

// Runs offscreen unless a platform is asked for; call before QApplication.
void UseOffscreenPlatform();

// Opens a new embedded database in `dir` as the administrator. False, and
// said, when `dir` already holds one or it cannot be opened.
bool OpenFreshDatabase(const QDir& dir);

// Opens the embedded database already in `dir` as the administrator.
bool OpenExistingDatabase(const QDir& dir);

// Times the sqlite3 tool running `sql` (one or more statements) on `dbFile`
// in a new process, its rows written to `out` in `folder`; -1 when it fails.
// Given a processor, the tool runs on that one only.
double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out, int processor = -1);

// Times Qt's SQL module alone reading every value of the rows of
// `statements`, in turn, on the open connection, forward only: the floor
// under any window that lists them.
double QtSqlReadMs(const QString& sql);
double QtSqlReadMs(const QStringList& statements);

// The middle figure of a set of runs.
double Median(std::vector<double> runs);

// ---- the child's side -------------------------------------------------

// The rows a window lists: over every item view in it, the most rows either
// at the top level or, under a few top-level rows, one level down.
int RowsShown(QWidget* window);

// One opening, as the child times it.
struct Opening {
    // Untimed: what must exist before the opening call (the tree control
    // the fill goes into). May be empty.
    std::function<void()> prepare;
    // The timed call; returns the window that shows the list.
    std::function<QWidget*()> open;
    // Between the first open and the warm one (closing the window). May be
    // empty.
    std::function<void(QWidget*)> close;
    // The rows listed; the open is complete once there are some.
    std::function<int(QWidget*)> listed = RowsShown;
};

// The opening of a window made by `make` (its constructor fills its list),
// shown at `size` when one is given, and deleted between the opens.
Opening WindowOpening(std::function<QWidget*()> make, QSize size = {});

// Shows `window` and processes events until it is exposed and idle.
void ShowAndSettle(QWidget* window);

// Times `opening` twice in this process (first and warm) with the resident
// memory around the first, and writes the figures for the parent; when
// `statementsFile` is named, the statements the first open ran go into it.
// Returns the child's exit code.
int RunSample(const Opening& opening, const QString& statementsFile = {});

// Serves a child's request when this process was started as one
// (`--sample <mode> <folder> [<statements file>]`): opens the database in the
// folder and times the opening `make` gives for the mode; the yardstick mode
// "bare" opens no database and times a bare one-row list. The child's exit
// code, or nothing when this process is the parent. Call after QApplication
// is made.
std::optional<int> ServeSample(int argc, char* argv[],
                               const std::function<Opening(const QString& mode)>& make);

// ---- the parent's side ------------------------------------------------

// A first open to measure against the tool.
struct FirstOpenBench {
    QString what;   // said in the figures, e.g. "offices window"
    QString mode;   // passed to the child
    QString folder; // the database's folder
    QString dbFile; // the database file, for the tool
    int samples = 5;
    // Times a bare one-row list's first open in a new process beside each
    // sample: what any first window costs before a row is read. Not for an
    // opening whose window was shown before the timed call.
    bool bareYardstick = true;
};

// The medians of one measurement.
struct FirstOpenFigures {
    bool ok = false;
    double oursMs = 0;     // first open in a new process
    double warmMs = 0;     // a second open in the same process
    double toolMs = 0;     // the tool's time less its own start, on the open's processor
    double freeToolMs = 0; // the same where the system put it
    double heapMb = 0;     // peak resident growth during the first open
    int listed = 0;
    // The statements the last sample's first open ran, which the tool ran
    // after it.
    QStringList statements;
};

// Runs the children and the tool in turn (so that a busy machine weighs on
// both alike), the tool running the statements the child before it ran in
// its first open; prints the details and returns the medians. The database
// must not be open for writing meanwhile.
FirstOpenFigures MeasureFirstOpens(const FirstOpenBench& bench);

// Opens the database in `folder` for a while and prints the floor of
// `figures`' statements read through Qt's SQL module alone, warm.
void PrintQtSqlFloor(const QString& folder, const FirstOpenFigures& figures);

// The goal `figures` are held to: the first open at most `maxRatio` times
// the tool's time, and, when `maxHeapMb` is given, its heap growth at most
// that. Prints "goal for <what>: ..., met" or "not met".
void PrintGoal(const QString& what, const FirstOpenFigures& figures, double maxRatio,
               double maxHeapMb = -1);

// "heap: <MB> MB", the first open's heap growth, on its own line.
void PrintHeapLine(const FirstOpenFigures& figures);

// The closing line: "<label>: ours <ms> ms, sqlite3 <ms> ms, ratio <r>".
void PrintRatioLine(const char* label, const FirstOpenFigures& figures);

} // namespace qv::bench
