// Times the delimited import of 1,000,000 rows written by our export against
// the sqlite3 command-line tool importing the same file (CSV mode, which ends
// lines at CR LF as the file does; its two header lines
// skipped) into the same empty table.
#include "admin/ExportTables.h"
#include "admin/ImportFile.h"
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

// Builds one delimited file and two databases with the same empty table, then loads the file into
// each. The rows are inserted, exported and deleted again, and the emptied database is copied for
// the tool. The program's import then runs in this process on the original, and the tool runs as a
// child process on the copy. Only the two imports are timed.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    qputenv("QUORVANE_HOME", dir.path().toLocal8Bit());
    qv::ConnectString = qv::kDefaultConnectString;
    qv::DBType = 1;
    if (qv::Connect(qv::DBType, {}, {}) != 1 ||
        qv::schema::EnsureSchema().kind != qv::schema::SchemaState::Created)
        return 1;

    std::printf("writing offices with %d rows and exporting them...\n", rows);
    {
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
            q.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999));
            q.addBindValue(QStringLiteral("office%1@example.org").arg(i));
            // Rows 3, 6, 9 and so on get a null remark; the others get text.
            q.addBindValue(i % 3 ? QVariant(QStringLiteral("Remark for office %1").arg(i))
                                 : QVariant());
            q.exec();
        }
        tx.commit();
    }
    const QString file = dir.filePath("offices.csv");
    if (!qv::ExportCommaSeperatedFile("offices", file, ","))
        return 1;
    qv::ExecuteSQL("delete from offices");
    // Deleting leaves the freed pages in the file; vacuum rebuilds it without them, so neither
    // import starts with a file full of free space. It cannot run inside a transaction, so the
    // inserts must be committed by now.
    qv::ExecuteSQL("vacuum");
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    // Closes the connection before the file is copied, so the copy is not taken from a database
    // this process has open.
    qv::Disconnect();
    const QString theirDb = dir.filePath("sqlite3.db");
    QFile::copy(dbFile, theirDb);
    qv::Connect(qv::DBType, {}, {});

    QElapsedTimer t;
    t.start();
    const qv::admin::ImportOutcome out = qv::admin::ImportFile(file, qv::admin::ExportTables(5));
    const double oursMs = double(t.nsecsElapsed()) / 1e6;
    // A partial import would make the time meaningless: 999999 rows added out of 1000000 ends the
    // run.
    if (!out.ok || out.rowsAdded != rows) {
        std::printf("import failed: %s\n", qPrintable(out.failure));
        return 1;
    }

    QProcess p;
    t.restart();
    // The table already exists in the copy, so .import adds to it and does not take column names
    // from the file.
    p.start("sqlite3", {theirDb, ".mode csv", ".import --skip 2 " + file + " offices"});
    p.waitForFinished(-1);
    const double toolMs = double(t.nsecsElapsed()) / 1e6;
    if (p.exitCode() != 0) {
        std::printf("sqlite3 failed: %s\n", p.readAllStandardError().constData());
        return 1;
    }
    QProcess count;
    // Counted after the clock is read, so this second process adds nothing to the tool's time. The
    // count is printed for the reader to compare.
    count.start("sqlite3", {theirDb, "select count(*) from offices"});
    count.waitForFinished(-1);
    std::printf("import of %d rows (%lld bytes): quorvane %.0f ms, sqlite3 .import %.0f ms "
                "(%s rows), ratio %.2f\n",
                rows, QFile(file).size(), oursMs, toolMs,
                count.readAllStandardOutput().trimmed().constData(), oursMs / toolMs);
    return 0;
}
