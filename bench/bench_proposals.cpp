// Times View > Proposal in the program's main window, on an embedded
// database of 100,000 proposals (a fifth of them expired): from the menu
// action until the window's record tree lists every current proposal and is
// painted, and the resident growth once the program is idle again. Beside
// it, the sqlite3 tool in a new process reading every row of the statements
// that open ran, less its own start.
//
//   bench_proposals [<proposals> [<folder>]]
#include "BenchSupport.h"
#include "RecordWindowRows.h"
#include "core/database/Database.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QSqlQuery>
#include <cstdio>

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
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList&) {
        qv::bench::ListOpening opening =
            qv::bench::MenuList(QStringLiteral("mnuMainForms(2)"), QStringLiteral("frmProposal"));
        opening.rows = qv::bench::RecordWindowRows;
        return opening;
    });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("proposals");
    list.sizes = "100000";
    list.what = QStringLiteral("proposal window on %1 proposals");
    list.grow = [](const QString& folder, const QString&, int, int rows) {
        return qv::bench::GrowThroughProgram(folder, [rows] { build(rows); });
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;
    for (const qv::bench::ListFigures& f : *figures)
        qv::bench::PrintToolGoal(QStringLiteral("the proposal window on %1 proposals, %2 listed")
                                     .arg(f.rows)
                                     .arg(f.listed),
                                 f, 1.5);
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
