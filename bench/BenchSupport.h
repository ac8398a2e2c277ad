#pragma once

// What every benchmark shares: a fresh embedded database to build on, the
// sqlite3 command-line tool timed on the same file, and the median of runs.

#include <QDir>
#include <QString>

#include <vector>

namespace qv::bench
{

// Runs offscreen unless a platform is asked for; call before QApplication.
void UseOffscreenPlatform();

// Opens a new embedded database in `dir` as the administrator. False, and
// said, when `dir` already holds one or it cannot be opened.
bool OpenFreshDatabase(const QDir& dir);

// Times the sqlite3 tool running `sql` on `dbFile`, its rows written to
// `out` in `folder`; -1 when it fails.
double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out);

// Times Qt's SQL module alone reading every value of `sql`'s rows on the
// open connection, forward only: the floor under any window that lists them.
double QtSqlReadMs(const QString& sql);

// The middle figure of a set of runs.
double Median(std::vector<double> runs);

} // namespace qv::bench
