// Times the navigation tree and the database search, each the first in a new
// process, on an embedded database of 100,000 contracts (with their dates)
// and 100,000 vendors, each beside the sqlite3 command-line tool running the
// bare statement on the same file, less the tool's own start:
// - filling the tree's "Active Contracts" category, against the category's
//   SELECT;
// - a whole-database search for a word found in 1% of the records, against a
//   LIKE scan of every column of the same tables.
#include "BenchSupport.h"
#include "core/Catalogue.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "navigation/KeyedTree.h"
#include "navigation/NavigationKeys.h"
#include "navigation/clsTreeview.h"
#include "navigation/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{

const QString kWord = QStringLiteral("zebra");

void build(int rows)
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
    for (int i = 1; i <= rows; ++i) {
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

// Every column of every table of the nine families, tested with LIKE.
QString likeScan()
{
    QStringList statements;
    for (int m = 0; m < 9; ++m) {
        std::vector<qv::TableInfo> tables(std::size_t(qv::GetTableCount(m)) + 1);
        bool owner = false;
        qv::GetModuleTables(m, tables, owner);
        for (const qv::TableInfo& t : tables) {
            const QSqlRecord rec = qv::DBConnection().record(t.TableName);
            QStringList tests;
            for (int i = 0; i < rec.count(); ++i)
                tests << rec.fieldName(i) + " like '%" + kWord + "%'";
            statements << "select * from " + t.TableName + " where " + tests.join(" or ") + ";";
        }
    }
    return statements.join('\n');
}

// The child's part: the tree's first fill, or the first search.
qv::bench::Opening sample(const QString& mode)
{
    // What the opening works on, kept for as long as the child runs it.
    struct State {
        std::unique_ptr<QWidget> window;
        std::optional<qv::clsTreeview> tree;
        qv::KeyedTree* treeWidget = nullptr;
        qv::frmSearch* search = nullptr;
    };
    auto state = std::make_shared<State>();
    qv::bench::Opening opening;
    if (mode == QLatin1String("tree")) {
        // The tree control exists, with its categories, before the fill.
        opening.prepare = [state] {
            state->treeWidget = qv::clsTreeview::CreateTreeview();
            state->window.reset(state->treeWidget);
            state->tree.emplace();
            state->tree->SetTreeview(state->treeWidget);
            state->tree->LoadTreeView();
            state->treeWidget->resize(300, 600);
            qv::bench::ShowAndSettle(state->treeWidget);
        };
        // Every click reads the category again.
        opening.open = [state]() -> QWidget* {
            state->tree->TreeView1_NodeClick(state->treeWidget->Item("CO_new"));
            return state->treeWidget;
        };
        opening.listed = [state](QWidget*) {
            return state->treeWidget->Item("CO_new")->childCount();
        };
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
    if (const auto child = qv::bench::ServeSample(argc, argv, sample))
        return *child;

    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    // A folder may be named to keep the database for a closer look.
    QTemporaryDir temp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    if (!qv::bench::OpenFreshDatabase(dir))
        return 1;
    std::printf("building %d contracts with their dates and %d vendors...\n", rows, rows);
    build(rows);
    const QString dbFile = qv::EmbeddedDatabaseFile(qv::ConnectString);
    qv::Disconnect();
    qv::Connect(qv::DBType, {}, {});
    const QString category = qv::nav::CategoryStatement("CO", true);
    const QString scan = likeScan();
    qv::Disconnect();

    qv::bench::FirstOpenBench tree;
    tree.what = QStringLiteral("tree fill of the active contracts");
    tree.mode = QStringLiteral("tree");
    tree.folder = dir.path();
    tree.dbFile = dbFile;
    tree.sql = category;
    // The tree control and the search window are shown before the timed
    // call, so Qt's first window is not part of it.
    tree.bareYardstick = false;
    const qv::bench::FirstOpenFigures treeFigures = qv::bench::MeasureFirstOpens(tree);

    qv::bench::FirstOpenBench search = tree;
    search.what = QStringLiteral("search of the whole database for \"%1\"").arg(kWord);
    search.mode = QStringLiteral("search");
    search.sql = scan;
    const qv::bench::FirstOpenFigures searchFigures = qv::bench::MeasureFirstOpens(search);

    qv::bench::PrintRatioLine("first open", treeFigures);
    qv::bench::PrintRatioLine("search", searchFigures);
    return treeFigures.ok && searchFigures.ok ? 0 : 1;
}
