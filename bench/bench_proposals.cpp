// Times View > Proposal in the program's main window, on an embedded
// database of 100,000 proposals (a fifth of them expired): from the menu
// action until the window's record tree lists every current proposal and is
// painted, and the resident growth once the program is idle again. Beside
// it, the sqlite3 tool in a new process reading every row of the statements
// that open ran, less its own start.
//
//   bench_proposals [<proposals> [<folder>]]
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
    v.prepare("insert into proposals (proposal_number, title, description, contact, "
              "contact_phone, expiration_date, owner_id) values (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= rows; ++i) {
        v.addBindValue(QStringLiteral("P-%1").arg(i, 6, 10, QLatin1Char('0')));
        v.addBindValue(QStringLiteral("Proposal %1").arg((i * 7919) % rows));
        v.addBindValue(i % 2 ? QVariant(QStringLiteral("Supply of\r\nparts")) : QVariant());
        v.addBindValue(QStringLiteral("Pat Jones"));
        v.addBindValue(QStringLiteral("555%1").arg(1000000 + i));
        v.addBindValue(i % 5 ? QVariant() : QVariant(ts(today.addDays(-(i % 400) - 1))));
        v.addBindValue(i % 3 ? QVariant(QStringLiteral("Admin")) : QVariant());
        v.exec();
    }
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::RecordWindowBench bench;
    bench.menu = QStringLiteral("mnuMainForms(2)");
    bench.windowName = QStringLiteral("frmProposal");
    bench.mode = QStringLiteral("proposals");
    bench.what = QStringLiteral("proposal window on %1 proposals");
    bench.goal = QStringLiteral("the proposal window on %1 proposals, %2 listed");
    bench.build = build;
    return qv::bench::RunRecordWindowBench(argc, argv, bench);
}
