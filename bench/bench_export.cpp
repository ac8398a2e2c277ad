// Times the table export writer on a table of 1,000,000 rows against the
// sqlite3 command-line tool writing the same rows as delimited text.
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Export.h"
#include "core/schema/SchemaSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

// Fills a new database in a temporary folder with made-up offices, then times two writers in turn
// over the same stored rows. The program's own export runs inside this process, the tool as a
// child process on the database file. Filling is not timed. A failed export or a nonzero exit of
// the tool returns 1 before any timing is printed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    qv::ConnectString = qv::kDefaultConnectString;
    qv::DBType = 1;
    // Goes on only if the schema was created just now, so the table holds no rows but those added
    // below.
    if (qv::Connect(qv::DBType, {}, {}) != 1 ||
        qv::schema::EnsureSchema().kind != qv::schema::SchemaState::Created)
        return 1;

    std::printf("building offices with %d rows...\n", rows);
    {
        // One transaction spans the inserts, as SQLite would otherwise commit each row by itself.
        qv::Transaction tx;
        QSqlQuery q(qv::DBConnection());
        q.prepare("insert into offices (office, office_name, office_phone_ext, mail_stop, address, "
                  "city, zip, e_mail, remarks) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= rows; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Office number %1").arg(i));
            q.addBindValue(QString::number(i % 1000));
            q.addBindValue(QStringLiteral("MS-%1").arg(i % 97));
            q.addBindValue(QStringLiteral("%1 Main Street").arg(i));
            q.addBindValue(QStringLiteral("Springfield"));
            // Keeps to five digits: 1 gives 10001, 89998 gives 99998, and 89999 starts again at
            // 10000.
            q.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999));
            q.addBindValue(QStringLiteral("office%1@example.org").arg(i));
            q.addBindValue(i % 3 ? QVariant(QStringLiteral("Remark for office %1").arg(i))
                                 : QVariant());
            q.exec();
        }
        tx.commit();
    }
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});

    const QString ours = dir.filePath("ours.txt");
    QElapsedTimer t;
    t.start();
    if (!qv::ExportCommaSeperatedFile("offices", ours, ","))
        return 1;
    const double oursMs = double(t.nsecsElapsed()) / 1e6;

    const QString theirs = dir.filePath("sqlite3.txt");
    QProcess p;
    p.setStandardOutputFile(theirs);
    // Restarted before the launch, so the tool's time includes starting its process.
    t.restart();
    // The separators follow .mode because choosing a mode resets them. No shell is involved:
    // sqlite3 itself turns the escapes into CR LF.
    p.start("sqlite3", {dbFile, ".mode list", ".separator , \"\\r\\n\"", "select * from offices"});
    p.waitForFinished(-1);
    const double toolMs = double(t.nsecsElapsed()) / 1e6;
    if (p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return 1;
    }
    std::printf("export of %d rows: quorvane %.0f ms (%lld bytes), sqlite3 %.0f ms (%lld bytes), "
                "ratio %.2f\n",
                rows, oursMs, QFile(ours).size(), toolMs, QFile(theirs).size(), oursMs / toolMs);
    return 0;
}
