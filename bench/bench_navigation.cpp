// Times the navigation tree's Active Contracts in the program's main window:
// a click on the node, with Contracts opened before, until the contracts it
// lists are painted, and the resident growth once the program is idle
// again; on an embedded database listing 1,000 active contracts, then
// 250,000, then 1,000,000 (of twice as many contracts, half of them
// complete; the database grows to each in turn). Beside it, the sqlite3 tool
// in a new process reading every row of the category's statement, less its
// own start.
//
//   bench_navigation [<listed>[,<listed>...] [<folder>]]
#include "BenchSupport.h"
#include "navigation/KeyedTree.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <cstdio>
#include <memory>

namespace
{

const QString kCategory = QStringLiteral("CO_new");

// Adds the contracts numbered from `from` to `to` with their dates, in two
// statements; the odd ones are complete.
QString build(int from, int to)
{
    const QString numbers =
        QStringLiteral("with recursive n(i) as (select %1 union all select i + 1 from n where "
                       "i < %2) ")
            .arg(from)
            .arg(to);
    const QString day = QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', "
                                       "(%1) || ' days')");
    return QStringLiteral("insert into contracts (contract_number, title, job_number, "
                          "work_order_number, contract_description, file_location, "
                          "contract_manager, remarks, objectives, vendor_number, contract_type, "
                          "priority, owner_id) ") +
           numbers +
           QStringLiteral(
               "select printf('C-%07d', i), 'Contract ' || i || ' for road services', "
               "'J' || (i % 5000), 'WO-' || (i % 7000), "
               "'Maintenance of the county roads, lot ' || (i % 300), 'Cabinet ' || (i % 40), "
               "'Manager ' || (i % 90), case when i % 3 then 'Remark on contract ' || i end, "
               "'Keep the roads open', i % 1000, i % 12, i % 5, "
               "case when i % 4 then 'user' || (i % 20) end from n;\n") +
           QStringLiteral("insert into contract_dates (contract_number, award_date, "
                          "contract_expiration_date, planned_start_date, "
                          "planned_completion_date, actual_start_date, actual_completion_date) ") +
           numbers +
           QStringLiteral("select printf('C-%07d', i), %1, %2, %3, %4, %5, case when i % 2 then "
                          "%6 end from n")
               .arg(day.arg(QStringLiteral("-400 - i % 300")),
                    day.arg(QStringLiteral("300 + i % 300")),
                    day.arg(QStringLiteral("-390 - i % 300")),
                    day.arg(QStringLiteral("200 + i % 300")),
                    day.arg(QStringLiteral("-380 - i % 300")),
                    day.arg(QStringLiteral("-(i % 700) - 1")));
}

qv::KeyedTree* treeOf(QMainWindow* main)
{
    return main->findChild<qv::KeyedTree*>();
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child = qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList&) {
        qv::bench::ListOpening opening;
        // The category, held so that neither the click nor counting its
        // rows looks a key up (which would index at once the keys a fill
        // leaves to the program's first idle moment).
        auto category = std::make_shared<qv::KeyedNode*>(nullptr);
        // Contracts opened, as a person opens it before choosing in it.
        opening.prepare = [category](QMainWindow* main) {
            qv::KeyedTree* tree = treeOf(main);
            *category = tree ? tree->Item(kCategory) : nullptr;
            if (!*category)
                return;
            if ((*category)->parent())
                (*category)->parent()->setExpanded(true);
            tree->scrollTo(tree->indexFromItem(*category));
        };
        opening.act = [category](QMainWindow* main) {
            qv::KeyedTree* tree = treeOf(main);
            if (!tree || !*category) {
                std::fprintf(stderr, "no Active Contracts in the navigation tree\n");
                return;
            }
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualRect(tree->indexFromItem(*category)).center());
        };
        opening.view = [](QMainWindow* main) -> QAbstractItemView* { return treeOf(main); };
        opening.rows = [category](QAbstractItemView*) {
            return *category ? (*category)->childCount() : 0;
        };
        return opening;
    });
    if (child)
        return *child;

    qv::bench::SizedList list;
    list.mode = QStringLiteral("tree");
    list.sizes = "1000,250000,1000000";
    list.what = QStringLiteral("Active Contracts, %1 listed");
    // Twice as many contracts as are listed.
    list.grow = [](const QString& folder, const QString& dbFile, int from, int to) {
        return qv::bench::BuildWithTool(folder, dbFile, build(2 * from + 1, 2 * to));
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;

    qv::bench::PrintSizeGoals(QStringLiteral("Active Contracts"), *figures);
    for (const qv::bench::ListFigures& f : *figures)
        if (f.rows == 250000)
            qv::bench::PrintToolGoal(QStringLiteral("Active Contracts at %1 listed").arg(f.rows), f,
                                     1.0);
    return qv::bench::PrintLastLines(*figures) ? 0 : 1;
}
