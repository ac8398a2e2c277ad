// Times the navigation tree's Active Contracts in the program's main window,
// on the embedded file or on the private PostgreSQL server: a click on the
// node, with Contracts opened before, until the contracts it lists are
// painted, and the resident growth and the longest freeze until the program
// is idle again (its count and marks); then a listed contract's title typed
// ("Contract 77778 ") until its row is selected and painted, and the scroll bar's thumb
// dragged to the middle until the rows there are painted. On a database
// listing 1,000 active contracts, then 250,000, then 1,000,000 (of twice as
// many contracts, half of them complete; the database grows to each in
// turn). Beside each, the references the harness derives from the
// statements the program ran (BenchSupport.h).
//
//   bench_navigation [--engine postgres] [<listed>[,<listed>...] [<folder>]]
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
// statements of the engine's own dialect; the odd ones are complete.
QString build(int from, int to)
{
    const bool pg = qv::bench::OnPostgres();
    const QString numbers = qv::bench::NumbersFrom(from, to);
    const QString number = qv::bench::ContractNumberOf(QStringLiteral("i"));
    const QString day = pg ? QStringLiteral("(current_date + (%1))::timestamp")
                           : QStringLiteral("strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', "
                                            "(%1) || ' days')");
    const QString odd = pg ? QStringLiteral("i % 2 <> 0") : QStringLiteral("i % 2");
    const QString third = pg ? QStringLiteral("i % 3 <> 0") : QStringLiteral("i % 3");
    const QString fourth = pg ? QStringLiteral("i % 4 <> 0") : QStringLiteral("i % 4");
    return QStringLiteral("insert into contracts (contract_number, title, job_number, "
                          "work_order_number, contract_description, file_location, "
                          "contract_manager, remarks, objectives, vendor_number, contract_type, "
                          "priority, owner_id) select ") +
           number +
           QStringLiteral(", 'Contract ' || i || ' for road services', "
                          "'J' || (i % 5000), 'WO-' || (i % 7000), "
                          "'Maintenance of the county roads, lot ' || (i % 300), "
                          "'Cabinet ' || (i % 40), 'Manager ' || (i % 90), "
                          "case when %1 then 'Remark on contract ' || i end, "
                          "'Keep the roads open', i % 1000, i % 12, i % 5, "
                          "case when %2 then 'user' || (i % 20) end ")
               .arg(third, fourth) +
           numbers +
           QStringLiteral(";\ninsert into contract_dates (contract_number, award_date, "
                          "contract_expiration_date, planned_start_date, "
                          "planned_completion_date, actual_start_date, actual_completion_date) "
                          "select ") +
           number +
           QStringLiteral(", %1, %2, %3, %4, %5, case when %7 then %6 end ")
               .arg(day.arg(QStringLiteral("-400 - i % 300")),
                    day.arg(QStringLiteral("300 + i % 300")),
                    day.arg(QStringLiteral("-390 - i % 300")),
                    day.arg(QStringLiteral("200 + i % 300")),
                    day.arg(QStringLiteral("-380 - i % 300")),
                    day.arg(QStringLiteral("-(i % 700) - 1")), odd) +
           numbers;
}

// The title typed in the category: a listed contract's (an even number)
// three quarters down, or 77778 once there are that many.
QString typedTitle(int listed)
{
    const int number = 2 * listed >= 77778 ? 77778 : 2 * (listed * 3 / 4);
    return QStringLiteral("Contract %1 ").arg(number);
}

qv::KeyedTree* treeOf(QMainWindow* main)
{
    return main->findChild<qv::KeyedTree*>();
}

} // namespace

int main(int argc, char* argv[])
{
    argc = qv::bench::ChooseEngine(argc, argv);
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const auto child =
        qv::bench::ServeSample(argc, argv, [](const QString&, const QStringList& arguments) {
            qv::bench::ListOpening opening;
            // Then a listed contract's title typed, and the thumb dragged.
            opening.findPrefix = arguments.value(0);
            opening.dragThumb = true;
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
    list.grow =
        qv::bench::GrowWithTool([](int first, int last) { return build(2 * first - 1, 2 * last); });
    list.more = [](qv::bench::ListBench& bench, int listed) {
        bench.typed = typedTitle(listed);
        bench.bareShown = true;
        bench.arguments = {bench.typed};
    };
    const auto figures = qv::bench::MeasureSizes(argc, argv, list);
    if (!figures)
        return 1;

    qv::bench::PrintSizeGoals(QStringLiteral("Active Contracts"), *figures);
    for (const qv::bench::ListFigures& f : *figures)
        qv::bench::PrintToolGoal(QStringLiteral("Active Contracts at %1 listed").arg(f.rows), f,
                                 1.5);
    return qv::bench::PrintLastLines(*figures, "type-ahead") ? 0 : 1;
}
