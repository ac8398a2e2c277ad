#include "BenchSupport.h"

#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace qv::bench
{

void UseOffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
}

bool OpenFreshDatabase(const QDir& dir)
{
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    ConnectString = kDefaultConnectString;
    DBType = 1;
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("Admin");
    if (Connect(DBType, {}, {}) != 1 ||
        schema::EnsureSchema().kind != schema::SchemaState::Created) {
        std::printf("no fresh database in %s\n", qPrintable(dir.path()));
        return false;
    }
    return true;
}

double RunSqliteTool(const QString& folder, const QString& dbFile, const QString& sql,
                     const QString& out)
{
    QProcess p;
    p.setStandardOutputFile(QDir(folder).filePath(out));
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {dbFile, sql});
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitCode() != 0) {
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

double Median(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace qv::bench
