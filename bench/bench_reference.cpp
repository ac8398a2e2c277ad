// Times the first open of a reference window on a large table in a new
// process: the offices window on an embedded database of 100,000 offices,
// from the call that opens it until its list is filled and painted, beside
// the sqlite3 command-line tool running the same SELECT on the same file and
// writing the rows out, less the tool's own start.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "organisation/OrganisationWindows.h"
#include "reference/ReferenceWindow.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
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
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&) {
        return qv::bench::WindowOpening(
            []() -> QWidget* {
                return new qv::reference::ReferenceWindow(qv::organisation::OfficesDescription());
            },
            {1000, 800});
    });
    if (child)
        return *child;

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
    const qv::reference::ReferenceDescription d = qv::organisation::OfficesDescription();

    // The floor under any list of these rows, in this (warm) process.
    std::vector<double> floor;
    for (int run = 0; run < 3; ++run)
        floor.push_back(qv::bench::QtSqlReadMs(d.select));
    std::printf("the same rows read through Qt's SQL module alone, warm: %.0f ms\n",
                qv::bench::Median(floor));
    qv::Disconnect();

    qv::bench::FirstOpenBench bench;
    bench.what = QStringLiteral("offices window");
    bench.mode = QStringLiteral("offices");
    bench.folder = dir.path();
    bench.dbFile = dbFile;
    bench.sql = d.select;
    const qv::bench::FirstOpenFigures f = qv::bench::MeasureFirstOpens(bench);
    qv::bench::PrintRatioLine("first open", f);
    return f.ok ? 0 : 1;
}
