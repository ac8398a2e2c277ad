// Times View > Vendor in the program's main window, on an embedded database
// of 100,000 vendors (a fifth of them inactive): from the menu action until
// the window's record tree lists every active vendor and is painted, and the
// resident growth once the program is idle again. Beside it, the sqlite3
// tool in a new process reading every row of the statements that open ran,
// less its own start.
//
//   bench_vendors [<vendors> [<folder>]]
#include "BenchSupport.h"
#include "core/database/Database.h"

#include <QDate>
#include <QSqlQuery>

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
    qv::bench::RecordWindowBench bench;
    bench.menu = QStringLiteral("mnuMainForms(6)");
    bench.windowName = QStringLiteral("frmVendor");
    bench.mode = QStringLiteral("vendors");
    bench.what = QStringLiteral("vendor window on %1 vendors");
    bench.goal = QStringLiteral("the vendor window on %1 vendors, %2 listed");
    bench.build = build;
    return qv::bench::RunRecordWindowBench(argc, argv, bench);
}
