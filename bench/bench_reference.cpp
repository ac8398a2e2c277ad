// Times opening a reference window on a large table: the offices window on
// an embedded database of 100,000 offices (its SELECT read into the window's
// record set, the list of all rows built and sized, the panel cleared),
// beside the sqlite3 command-line tool running the same SELECT on the same
// file and writing the rows out.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "organisation/OrganisationWindows.h"
#include "reference/ReferenceWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

void build(int rows)
{
    qv::Transaction tx;
    QSqlQuery q(qv::DBConnection());
    q.prepare("insert into offices (office, office_name, office_phone_ext, mail_stop, address, "
              "city, zip, e_mail, url, remarks, fax, office_phone, state, account_number, "
              "fund_code, office_manager_id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?)");
    for (int i = 1; i <= rows; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Office %1 of the county").arg(i));
        q.addBindValue(QString::number(i % 1000));
        q.addBindValue(QStringLiteral("MS-%1").arg(i % 300));
        q.addBindValue(QStringLiteral("%1 Main Street").arg(i));
        q.addBindValue(QStringLiteral("City %1").arg(i % 50));
        q.addBindValue(QStringLiteral("%1").arg(10000 + i % 80000));
        q.addBindValue(QStringLiteral("office%1@example.org").arg(i));
        q.addBindValue(QStringLiteral("https://example.org/office/%1").arg(i));
        q.addBindValue(i % 3 ? QVariant(QStringLiteral("Open weekdays")) : QVariant());
        q.addBindValue(QStringLiteral("555%1").arg(i % 10000000, 7, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("512%1").arg(i % 10000000, 7, 10, QLatin1Char('0')));
        q.addBindValue(QString::number(i % 50));
        q.addBindValue(QStringLiteral("A-%1").arg(i % 40));
        q.addBindValue(QStringLiteral("F-%1").arg(i % 20));
        q.addBindValue(QVariant());
        q.exec();
    }
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    std::printf("building %d offices...\n", rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});

    // Each figure is the median of five runs, ours and the tool's taken in
    // turn, so that a busy machine weighs on both alike.
    constexpr int kRuns = 5;
    const qv::reference::ReferenceDescription d = qv::organisation::OfficesDescription();
    std::vector<double> ours, tool;
    int listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = new qv::reference::ReferenceWindow(d);
        w->resize(1000, 800);
        w->show();
        app.processEvents();
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        listed = w->ListView1()->rows()->size();
        delete w;
        app.processEvents();
        tool.push_back(
            qv::bench::RunSqliteTool(dir.path(), dbFile, d.select, QStringLiteral("rows.txt")));
    }
    // The part of it that reads the rows into the window's record set.
    std::vector<double> reading;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        qv::RecordSetPtr rs = qv::BuildRecordSet(d.select, false, false, false);
        reading.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double o = qv::bench::Median(ours), r = qv::bench::Median(tool);
    std::printf("of which reading the rows: %.0f ms\n", qv::bench::Median(reading));
    std::printf("offices window on %d rows: quorvane %.0f ms (first %.0f), sqlite3 %.0f ms, "
                "ratio %.2f (goal 1.5)\n",
                listed, o, ours.front(), r, o / r);
    return 0;
}
