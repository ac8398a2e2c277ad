// Times the first open of the vendor window in a new process, on an embedded
// database of 100,000 vendors (a fifth of them inactive): from the call that
// opens the window until its record tree lists every active vendor and is
// painted. Beside it, the sqlite3 command-line tool runs the statements that
// open ran on the same file, less the tool's own start.
#include "BenchSupport.h"
#include "RecordWindowRows.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/style/ProgramStyle.h"
#include "vendors/frmVendor.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

void build(int rows)
{
    const QDate today = QDate::currentDate();
    auto ts = [](const QDate& day) { return day.toString("yyyy-MM-dd") + " 00:00:00"; };
    qv::Transaction tx;
    QSqlQuery v(qv::DBConnection());
    v.prepare("insert into vendors (vendor_number, vendor_name, vendor_address, vendor_city, "
              "e_mail, remarks, date_ended, vendor_phone, last_review_date) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= rows; ++i) {
        v.addBindValue(i);
        v.addBindValue(QStringLiteral("Vendor %1 Ltd").arg((i * 7919) % rows));
        v.addBindValue(QStringLiteral("%1 Industrial Way").arg(i % 900));
        v.addBindValue(QStringLiteral("Springfield"));
        v.addBindValue(QStringLiteral("sales%1@vendor.example").arg(i));
        v.addBindValue(i % 2 ? QVariant(QStringLiteral("Delivers\r\non time")) : QVariant());
        v.addBindValue(i % 5 ? QVariant() : QVariant(ts(today.addDays(-(i % 400) - 1))));
        v.addBindValue(QStringLiteral("555%1").arg(1000000 + i));
        v.addBindValue(i % 3 ? QVariant(ts(today.addDays(-(i % 700)))) : QVariant());
        v.exec();
    }
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    // The program's own style, as the program runs with it.
    qv::InstallProgramStyle();
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&) {
        qv::RegisterVendorWindow();
        qv::bench::Opening opening =
            qv::bench::WindowOpening([]() -> QWidget* { return new qv::frmVendor; }, {1000, 700});
        opening.listed = qv::bench::RecordWindowRows;
        return opening;
    });
    if (child)
        return *child;

    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    std::printf("building %d vendors...\n", rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();

    qv::bench::FirstOpenBench bench;
    bench.what = QStringLiteral("vendor window on %1 vendors").arg(rows);
    bench.mode = QStringLiteral("vendors");
    bench.folder = dir.path();
    bench.dbFile = dbFile;
    const qv::bench::FirstOpenFigures f = qv::bench::MeasureFirstOpens(bench);
    qv::bench::PrintQtSqlFloor(dir.path(), f);
    qv::bench::PrintGoal(
        QStringLiteral("the vendor window on %1 vendors, %2 listed").arg(rows).arg(f.listed), f,
        1.5, 25);
    qv::bench::PrintHeapLine(f);
    qv::bench::PrintRatioLine("first open", f);
    return f.ok ? 0 : 1;
}
