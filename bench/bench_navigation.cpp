// Times the navigation tree and the database search, each the first in a new
// process, each beside the sqlite3 command-line tool running the statements
// it ran on the same file, less the tool's own start:
// - filling the tree's "Active Contracts" category with 50,000 contracts,
//   then with 250,000 (of twice as many, half of them complete): once with
//   the tree shown before the fill, and once in a process where nothing was
//   shown before (the tree made, loaded, shown and filled);
// - on the first of those databases (100,000 contracts with their dates and
//   100,000 vendors), a whole-database search for a word found in 1% of the
//   records.
//
//   bench_navigation [<listed>[,<listed>...] [<folder>]]
//
// The sizes (active contracts listed, rising) default to 50000,250000; the
// database grows to each in turn.
#include "BenchSupport.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/style/ProgramStyle.h"
#include "navigation/KeyedTree.h"
#include "navigation/clsTreeview.h"
#include "navigation/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{

const QString kWord = QStringLiteral("zebra");

// Adds the contracts numbered from `from` to `to`, with their dates, and
// vendors of the same numbers up to `vendorsTo`.
void build(int from, int to, int vendorsTo)
{
    const QDate today = QDate::currentDate();
    qv::Transaction tx;
    QSqlQuery c(qv::DBConnection());
    c.prepare("insert into contracts (contract_number, title, job_number, work_order_number, "
              "contract_description, file_location, contract_manager, remarks, objectives, "
              "vendor_number, contract_type, priority, owner_id) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery d(qv::DBConnection());
    d.prepare("insert into contract_dates (contract_number, award_date, contract_expiration_date, "
              "planned_start_date, planned_completion_date, actual_start_date, "
              "actual_completion_date) values (?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery v(qv::DBConnection());
    v.prepare("insert into vendors (vendor_number, vendor_name, vendor_address, vendor_city, "
              "vendor_zip, e_mail, url, remarks, tin, date_started, date_ended, vendor_phone, "
              "vendor_type, status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto ts = [](const QDate& day) { return day.toString("yyyy-MM-dd") + " 00:00:00"; };
    for (int i = from; i <= to; ++i) {
        const bool hit = i % 100 == 0; // 1% of the records hold the word
        const QString number = QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0'));
        c.addBindValue(number);
        c.addBindValue(
            QStringLiteral("Contract %1 for %2 services").arg(i).arg(hit ? "Zebra" : "road"));
        c.addBindValue(QStringLiteral("J%1").arg(i % 5000));
        c.addBindValue(QStringLiteral("WO-%1").arg(i % 7000));
        c.addBindValue(QStringLiteral("Maintenance of the county roads, lot %1").arg(i % 300));
        c.addBindValue(QStringLiteral("Cabinet %1").arg(i % 40));
        c.addBindValue(QStringLiteral("Manager %1").arg(i % 90));
        c.addBindValue(i % 3 ? QVariant(QStringLiteral("Remark on contract %1").arg(i))
                             : QVariant());
        c.addBindValue(QStringLiteral("Keep the roads open"));
        c.addBindValue(i % 1000);
        c.addBindValue(i % 12);
        c.addBindValue(i % 5);
        c.addBindValue(i % 4 ? QVariant(QStringLiteral("user%1").arg(i % 20)) : QVariant());
        c.exec();

        d.addBindValue(number);
        d.addBindValue(ts(today.addDays(-400 - i % 300)));
        d.addBindValue(ts(today.addDays(300 + i % 300)));
        d.addBindValue(ts(today.addDays(-390 - i % 300)));
        d.addBindValue(ts(today.addDays(200 + i % 300)));
        d.addBindValue(ts(today.addDays(-380 - i % 300)));
        // Half the contracts are complete, the other half still run.
        d.addBindValue(i % 2 ? QVariant(ts(today.addDays(-(i % 700) - 1))) : QVariant());
        d.exec();

        if (i > vendorsTo)
            continue;
        v.addBindValue(i);
        v.addBindValue(QStringLiteral("Vendor %1 %2 Ltd").arg(i).arg(hit ? "zebra" : "works"));
        v.addBindValue(QStringLiteral("%1 Industrial Way").arg(i % 900));
        v.addBindValue(QStringLiteral("Springfield"));
        v.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999));
        v.addBindValue(QStringLiteral("sales%1@vendor.example").arg(i));
        v.addBindValue(QStringLiteral("http://vendor%1.example").arg(i));
        v.addBindValue(i % 2 ? QVariant(QStringLiteral("Delivers on time")) : QVariant());
        v.addBindValue(QStringLiteral("%1").arg(100000000 + i));
        v.addBindValue(ts(today.addDays(-1000 - i % 500)));
        v.addBindValue(i % 5 ? QVariant() : QVariant(ts(today.addDays(-(i % 400)))));
        v.addBindValue(QStringLiteral("555%1").arg(1000000 + i));
        v.addBindValue(i % 9);
        v.addBindValue(i % 4);
        v.exec();
    }
    tx.commit();
}

// The child's part: the tree's first fill, with the tree shown before it or
// with nothing shown before, or the first search.
qv::bench::Opening sample(const QString& mode)
{
    // What the opening works on, kept for as long as the child runs it.
    struct State {
        std::unique_ptr<QWidget> window;
        std::optional<qv::clsTreeview> tree;
        qv::KeyedTree* treeWidget = nullptr;
        // The category filled, held so that counting its rows does not
        // look a key up (which would index the keys the fill leaves to
        // the program's first idle moment).
        qv::KeyedNode* category = nullptr;
        qv::frmSearch* search = nullptr;
    };
    auto state = std::make_shared<State>();
    qv::bench::Opening opening;
    // The tree control with its categories, shown.
    const auto makeTree = [state] {
        state->treeWidget = qv::clsTreeview::CreateTreeview();
        state->window.reset(state->treeWidget);
        state->tree.emplace();
        state->tree->SetTreeview(state->treeWidget);
        state->tree->LoadTreeView();
        state->category = state->treeWidget->Item("CO_new");
        state->treeWidget->resize(300, 600);
        state->treeWidget->show();
    };
    const auto listed = [state](QWidget*) { return state->category->childCount(); };
    if (mode == QLatin1String("tree-first")) {
        // Nothing before: the tree made, loaded, shown and filled at once,
        // as a person's first click after the program's start would.
        opening.open = [state, makeTree]() -> QWidget* {
            makeTree();
            state->tree->TreeView1_NodeClick(state->category);
            return state->treeWidget;
        };
        opening.close = [state](QWidget*) {
            state->tree.reset();
            state->window.reset();
        };
        opening.listed = listed;
    } else if (mode == QLatin1String("tree")) {
        // The tree control exists, with its categories, before the fill.
        opening.prepare = [state, makeTree] {
            makeTree();
            qv::bench::ShowAndSettle(state->treeWidget);
        };
        // Every click reads the category again.
        opening.open = [state]() -> QWidget* {
            state->tree->TreeView1_NodeClick(state->category);
            return state->treeWidget;
        };
        opening.listed = listed;
    } else {
        opening.prepare = [state] {
            state->search = new qv::frmSearch;
            state->window.reset(state->search);
            qv::bench::ShowAndSettle(state->search);
            state->search->chkAll()->click();
            state->search->txtSearch()->setText(kWord);
        };
        opening.open = [state]() -> QWidget* {
            state->search->cmdSearch_Click();
            return state->search;
        };
    }
    return opening;
}

} // namespace

int main(int argc, char* argv[])
{
    qv::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    // The program's own style, as the program runs with it.
    qv::InstallProgramStyle();
    if (const auto child = qv::bench::ServeSample(argc, argv, sample))
        return *child;

    std::vector<int> sizes;
    for (const QString& size : QString::fromLocal8Bit(argc > 1 ? argv[1] : "50000,250000")
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int listed = size.toInt(); listed > (sizes.empty() ? 0 : sizes.back()))
            sizes.push_back(listed);
    if (sizes.empty()) {
        std::printf("the sizes must rise: %s\n", argv[1]);
        return 1;
    }
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    // Half the contracts still run; the search's vendors are as many as the
    // first size's contracts.
    const int vendors = 2 * sizes.front();

    std::vector<qv::bench::FirstOpenFigures> shown, first;
    qv::bench::FirstOpenFigures searchFigures;
    int built = 0;
    for (const int listed : sizes) {
        const int rows = 2 * listed;
        if (!qv::IsConnected() && !qv::bench::OpenExistingDatabase(dir))
            return 1;
        std::printf("building %d contracts with their dates and %d vendors...\n", rows,
                    std::min(rows, vendors));
        std::fflush(stdout);
        build(built + 1, rows, vendors);
        built = rows;
        qv::Disconnect();

        qv::bench::FirstOpenBench tree;
        tree.what =
            QStringLiteral("tree fill of %1 active contracts, the tree shown before").arg(listed);
        tree.mode = QStringLiteral("tree");
        tree.folder = dir.path();
        tree.dbFile = dbFile;
        // The tree control is shown before the timed call, so Qt's first
        // window is not part of it.
        tree.bareYardstick = false;
        shown.push_back(qv::bench::MeasureFirstOpens(tree));

        qv::bench::FirstOpenBench fresh = tree;
        fresh.what =
            QStringLiteral("tree fill of %1 active contracts, nothing shown before").arg(listed);
        fresh.mode = QStringLiteral("tree-first");
        fresh.bareYardstick = true;
        first.push_back(qv::bench::MeasureFirstOpens(fresh));

        if (listed == sizes.front()) {
            qv::bench::FirstOpenBench search = tree;
            search.what = QStringLiteral("search of the whole database for \"%1\"").arg(kWord);
            search.mode = QStringLiteral("search");
            searchFigures = qv::bench::MeasureFirstOpens(search);
        }
    }

    for (std::size_t i = 0; i < sizes.size(); ++i)
        qv::bench::PrintGoal(
            QStringLiteral("the tree's first fill of %1 active contracts").arg(sizes[i]), shown[i],
            1.5, sizes[i] == 250000 ? 60 : -1);
    for (const qv::bench::FirstOpenFigures& f : first)
        qv::bench::PrintRatioLine("first fill, nothing shown before", f);
    for (const qv::bench::FirstOpenFigures& f : shown)
        qv::bench::PrintHeapLine(f);
    bool ok = searchFigures.ok;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        qv::bench::PrintRatioLine("first open", shown[i]);
        ok = ok && shown[i].ok && first[i].ok;
    }
    qv::bench::PrintRatioLine("search", searchFigures);
    return ok ? 0 : 1;
}
