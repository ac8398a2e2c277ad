// A category of many records: the tree shows them in the database's order
// while it holds only the few rows and nodes it has reached, on every engine.

#include "FakeWindows.h"
#include "NavigationFixture.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "TreeFixture.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/search/SearchCursor.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "navigation/KeyedTreeRows.h"
#include "navigation/NavigationKeys.h"
#include "navigation/clsTreeview.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <memory>

using namespace qv;

class TestListedCategory : public QObject
{
    Q_OBJECT

    static constexpr int kRecords = 20000;

    // The active contracts' keys as the database orders them.
    static QStringList expectedKeys()
    {
        QStringList keys;
        const auto cursor = SearchCursor::open(nav::CategoryStatement("CO", true));
        while (cursor && cursor->next())
            keys << QStringLiteral("CO") + cursor->textForm(0);
        return keys;
    }

    // The keys of the category's children at some places.
    static QStringList keysAt(KeyedNode* category, const QList<int>& places)
    {
        QStringList keys;
        for (int at : places)
            keys << KeyedTree::Key(category->child(at));
        return keys;
    }
    static QStringList expectedAt(const QStringList& all, const QList<int>& places)
    {
        QStringList keys;
        for (int at : places)
            keys << all.value(at);
        return keys;
    }

    static constexpr int kMany = 100000;

    // A hundred thousand contracts titled "Contract <i> for road services":
    // the even ones open, the odd ones complete, every tenth without dates.
    static bool insertMany()
    {
        const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select "
                                               "i + 1 from n where i < %1) ")
                                    .arg(kMany);
        return ExecuteSQL(numbers + QStringLiteral("insert into contracts (contract_number, title) "
                                                   "select 'K-' || i, 'Contract ' || i || ' for "
                                                   "road services' from n")) &&
               ExecuteSQL(numbers + QStringLiteral("insert into contract_dates (contract_number, "
                                                   "actual_completion_date) select 'K-' || i, %1 "
                                                   "from n where i % 2 = 1 and i % 10 <> 0")
                                        .arg(navtest::day(-1))) &&
               ExecuteSQL(numbers + QStringLiteral("insert into contract_dates (contract_number) "
                                                   "select 'K-' || i from n where i % 2 = 0 and "
                                                   "i % 10 <> 0")) &&
               // As a server does by itself from time to time.
               (!test::testingPostgres() ||
                (ExecuteSQL("analyze contracts") && ExecuteSQL("analyze contract_dates")));
    }

    // How many rows of a table the server has read so far, from its indexes
    // or whole, as its statistics have them once this connection's are in.
    static qint64 rowsRead(const QString& table)
    {
        GetSingleValue(QStringLiteral("select pg_stat_force_next_flush()"));
        GetSingleValue(QStringLiteral("select pg_stat_clear_snapshot()"));
        return GetSingleValue(
                   QStringLiteral("select coalesce(max(t.seq_tup_read), 0) + "
                                  "coalesce(sum(i.idx_tup_read), 0) from pg_stat_user_tables t "
                                  "left join pg_stat_user_indexes i on i.relid = t.relid "
                                  "where t.relname = '%1'")
                       .arg(table))
            .toLongLong();
    }

    // The tree shown, Active Contracts clicked; the category, or null when
    // the tree is not shown.
    KeyedNode* openActiveContracts()
    {
        widget_->resize(300, 400);
        widget_->show();
        if (!QTest::qWaitForWindowExposed(widget_))
            return nullptr;
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        return widget_->Item("CO_new");
    }

    // Three thousand contracts "Road 1001" to "Road 4000" (keys R-1001 to
    // R-4000): Active Contracts opened, counted and marked; null when the
    // tree is not shown.
    KeyedNode* openRoads()
    {
        if (!ExecuteSQL(QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                "insert into contracts (contract_number, title) select 'R-' || (1000 + i), "
                "'Road ' || (1000 + i) from n")))
            return nullptr;
        KeyedNode* category = openActiveContracts();
        if (category &&
            !QTest::qWaitFor([&] { return widget_->nodeModel()->ListedSettled(category); }, 60000))
            return nullptr;
        return category;
    }

private slots:
    void initTestCase() { navtest::RegisterFakeWindows(); }

    void init() { fixture_.start(); }
    void cleanup() { fixture_.stop(); }

    // Twenty thousand contracts, four of each title (and some without one),
    // listed in order, reached at the end, the middle and by key, with a
    // record added and one deleted, and never more than a few pages held.
    void manyRecords()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < %1) insert into contracts (contract_number, title, owner_id) "
                           "select 'L-' || i, case when i % 997 = 0 then null "
                           "else 'Title ' || (i % 5000) end, 'jdoe' from n")
                .arg(kRecords)));
        QStringList expected = expectedKeys();
        QVERIFY(expected.size() > kRecords);
        KeyedNode* category = openActiveContracts();
        QVERIFY(category);
        KeyedTreeModel* model = widget_->nodeModel();
        QVERIFY(model->IsListed(category));
        // A long category shows its first rows at once and counts the rest
        // in steps while the program is idle.
        QVERIFY(category->childCount() <= expected.size());
        QTRY_COMPARE(category->childCount(), expected.size());
        QVERIFY(!widget_->Exists(nav::kLoadingKey));
        const int n = int(expected.size());
        const int top = widget_->rowOfNode(category) + 1;
        QCOMPARE(widget_->shownRows()->rowCount(), top + n + 3);

        // The end and the middle, as drawn and by place.
        QScrollBar* bar = widget_->verticalScrollBar();
        bar->setValue(bar->maximum());
        widget_->viewport()->repaint();
        const int last = top + n - 1;
        const QString lastCaption =
            widget_->shownRows()->data(widget_->shownRows()->index(last)).toString();
        QVERIFY(lastCaption.startsWith(QStringLiteral("Title ")));
        QCOMPARE(KeyedTree::Key(category->child(n - 1)), expected.last());
        QCOMPARE(category->child(n - 1)->text(0), lastCaption);
        bar->setValue(top + n / 2);
        widget_->viewport()->repaint();
        const QList<int> places{0, 1, n / 2, n / 2 + 1, n - 2, n - 1};
        QCOMPARE(keysAt(category, places), expectedAt(expected, places));
        // A row with no title shows as a new record.
        const int untitled = int(expected.indexOf(QStringLiteral("COL-997")));
        QCOMPARE(category->child(untitled)->text(0), QStringLiteral("New Record"));

        // A record chosen by its key, as Go to finds it: at its place, once
        // the marks (which a server may still be making) reach it.
        KeyedNode* chosen = widget_->Item(QStringLiteral("COL-12345"));
        QVERIFY(chosen);
        QCOMPARE(chosen->parent(), category);
        QTRY_COMPARE(chosen->row(), int(expected.indexOf(QStringLiteral("COL-12345"))));
        widget_->setCurrentItem(chosen);
        widget_->scrollToItem(chosen);
        QCOMPARE(widget_->currentItem(), chosen);
        QVERIFY(widget_->visualItemRect(chosen).intersects(widget_->viewport()->rect()));

        // A record saved joins at its place; the chosen one stays chosen.
        QVERIFY(ExecuteSQL("insert into contracts (contract_number, title) "
                           "values ('L-new', 'Title 12')"));
        tree_->AddNode(QStringLiteral("COL-new"), QStringLiteral("CO_new"), QStringLiteral("x"));
        expected = expectedKeys();
        QCOMPARE(category->childCount(), expected.size());
        KeyedNode* added = widget_->Item(QStringLiteral("COL-new"));
        QVERIFY(added);
        QCOMPARE(added->row(), int(expected.indexOf(QStringLiteral("COL-new"))));
        QCOMPARE(widget_->currentItem(), chosen);
        QCOMPARE(chosen->row(), int(expected.indexOf(QStringLiteral("COL-12345"))));

        // A record deleted leaves, one far from the rows read among them.
        for (const char* gone : {"L-19999", "L-new"}) {
            QVERIFY(ExecuteSQL(QStringLiteral("delete from contracts where contract_number = '%1'")
                                   .arg(QLatin1String(gone))));
            tree_->RemoveNode(QStringLiteral("CO") + QLatin1String(gone));
            QVERIFY(!widget_->Exists(QStringLiteral("CO") + QLatin1String(gone)));
        }
        expected = expectedKeys();
        QCOMPARE(category->childCount(), expected.size());
        QCOMPARE(keysAt(category, places), expectedAt(expected, places));
        QCOMPARE(widget_->currentItem(), chosen);

        // Only what was reached is held.
        QVERIFY2(model->MadeListedNodes(category) < 40,
                 qPrintable(QString::number(model->MadeListedNodes(category))));
        QVERIFY(model->HeldListedRows(category) <=
                SqlRowSource::kPageRows * SqlRowSource::kMostPages);
        QVERIFY(widget_->Count() < 25 + 40);

        // The keyboard reaches the ends and finds a caption by its letters.
        widget_->setFocus();
        QTest::keyClick(widget_, Qt::Key_End);
        QCOMPARE(widget_->shownRows()->rowCount() - 1, widget_->currentIndex().row());
        QTest::keyClick(widget_, Qt::Key_PageUp);
        QVERIFY(widget_->currentIndex().row() < widget_->shownRows()->rowCount() - 1);
        widget_->setCurrentItem(category);
        // While the category is still marked, its row is chosen once the
        // marks reach it, the window answering meanwhile.
        widget_->keyboardSearch(QStringLiteral("title 25"));
        QTRY_VERIFY(widget_->currentItem()->text(0).startsWith(QStringLiteral("Title 25")));
        QCOMPARE(widget_->currentItem()->parent(), category);
    }

    // A long category of records joined to their dates is counted step by
    // step, each step reading the dates from where the last ended, then
    // marked; a record's place is then counted from the nearest mark, never
    // over every record before it.
    void countedAndMarkedFromTheNearestRead()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(insertMany());
        const QStringList expected = expectedKeys();
        const int n = int(expected.size());
        QVERIFY(n > kMany / 2);
        const nav::CategoryRows rows = nav::CategoryRowsOf("CO", true);
        const std::unique_ptr<SqlRowSource> source = nav::CategorySource(rows, rows.condition);
        source->setMarkGiveUpMs(test::kSlowestMarkMs);
        const bool server = test::testingPostgres();
        source->open();
        QVERIFY(source->counting());
        int steps = 0;
        while (source->counting()) {
            const qint64 dates = server ? rowsRead("contract_dates") : 0;
            const qint64 contracts = server ? rowsRead("contracts") : 0;
            source->countAhead();
            source->takeCount();
            ++steps;
            // A step reads as many dates as contracts, not every date
            // before the first contract it counts.
            if (server) {
                const qint64 datesRead = rowsRead("contract_dates") - dates;
                const qint64 contractsRead = rowsRead("contracts") - contracts;
                QVERIFY2(datesRead <= contractsRead + 10,
                         qPrintable(QStringLiteral("step %1: %2 dates for %3 contracts")
                                        .arg(steps)
                                        .arg(datesRead)
                                        .arg(contractsRead)));
            }
        }
        QVERIFY(steps > 1);
        QCOMPARE(source->count(), n);

        // Marked on every engine, a mark every thousand records.
        while (source->marking())
            source->markOn();
        QCOMPARE(int(source->marks()), (n - 1) / 1000);
        for (const int at : {0, 1, 999, 1000, 1001, n / 3, n / 2, n / 2 + 1, n - 2, n - 1}) {
            const qint64 dates = server ? rowsRead("contract_dates") : 0;
            QCOMPARE(source->positionOf(expected[at].mid(2)), at);
            if (server) {
                const qint64 read = rowsRead("contract_dates") - dates;
                QVERIFY2(
                    read <= 6000,
                    qPrintable(QStringLiteral("%1 dates read to place row %2").arg(read).arg(at)));
            }
        }
    }

    // An active category of one table (projects, proposals, clients,
    // vendors) is most of its table: the embedded file reads it, and each of
    // its marks, along the index of its caption's order. Led by the end
    // date's index instead, every mark sorts all active records again, the
    // list stops marking after its first (an order taken for one no index
    // keeps), and finding a row near the end then counts from that mark
    // every record to it.
    void anActiveCategoryIsReadInItsOrdersIndex_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("fill");
        // One in fifty finished long ago, as in a table kept for years; the
        // numbers past those the fixture's records use.
        const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select "
                                               "i + 1 from n where i < 30000) ");
        const QString ended = QStringLiteral("case when i % 50 = 0 then '2001-02-03 00:00:00' end");
        QTest::newRow("projects")
            << "PJ"
            << numbers +
                   "insert into projects (project_number, project_title, "
                   "actual_completion_date) select 'P' || i, 'Project ' || i, " +
                   ended + " from n";
        QTest::newRow("proposals")
            << "PR"
            << numbers +
                   "insert into proposals (proposal_number, title, expiration_date) "
                   "select 'R' || i, 'Proposal ' || i, " +
                   ended + " from n";
        QTest::newRow("clients")
            << "CL"
            << numbers +
                   "insert into clients (client_number, organization_name, date_ended) "
                   "select 100000 + i, 'Client ' || i, " +
                   ended + " from n";
        QTest::newRow("vendors")
            << "VE"
            << numbers +
                   "insert into vendors (vendor_number, vendor_name, date_ended) select "
                   "100000 + i, 'O''Brien ' || i, " +
                   ended + " from n";
    }
    void anActiveCategoryIsReadInItsOrdersIndex()
    {
        QFETCH(QString, family);
        QFETCH(QString, fill);
        QV_REQUIRE_DB(*db_);
        if (test::testingPostgres())
            QSKIP("a server plans by its own statistics of the dates");
        QVERIFY(ExecuteSQL(fill));
        // The category as the tree reads it, its first mark's row.
        const QString sql =
            nav::CategoryStatement(family, true) + QStringLiteral(" limit 1 offset 10000");
        const QString used = test::PlanOf(sql);
        QVERIFY2(!used.contains(QLatin1String("TEMP B-TREE")),
                 qPrintable(sql + QStringLiteral(": ") + used));
    }

    // Typing a record's title in the tree, spaces and all, reaches its row
    // among a hundred thousand without opening a window; a space typed
    // among letters is one of them, not a click.
    void typingReachesATitleAndOpensNothing()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(insertMany());
        KeyedNode* category = openActiveContracts();
        QVERIFY(category);
        QVERIFY(widget_->nodeModel()->IsListed(category));
        widget_->setFocus();

        // A contract's entry chosen: "contract" moves to the next entry
        // beginning so, where the space that follows would open its window.
        KeyedNode* contract = widget_->Item("COC-10");
        QVERIFY(contract);
        tree_->TreeView1_NodeClick(contract);
        QVERIFY(contract->isExpanded());
        widget_->setCurrentItem(widget_->Item("CSC-10"));
        QTest::keyClicks(widget_, "contract f");
        QTRY_COMPARE(KeyedTree::Key(widget_->currentItem()), QStringLiteral("FIC-10"));
        QTRY_VERIFY(!widget_->typing());
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList());

        // A listed contract's title, typed from the category.
        widget_->setCurrentItem(category);
        QTest::keyClicks(widget_, "Contract 77778 f");
        QTRY_COMPARE(KeyedTree::Key(widget_->currentItem()), QStringLiteral("COK-77778"));
        QCOMPARE(widget_->currentItem()->parent(), category);
        QVERIFY(widget_->visualItemRect(widget_->currentItem())
                    .intersects(widget_->viewport()->rect()));
        QTRY_VERIFY(!widget_->typing());
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList());

        // Once typing has paused, a space chooses the node as a click does.
        QTest::keyClick(widget_, Qt::Key_Space);
        QVERIFY(widget_->currentItem()->isExpanded());
        widget_->setCurrentItem(widget_->Item("FIC-10"));
        QTest::keyClick(widget_, Qt::Key_Space);
        QCOMPARE(navtest::FakeRecordWindow::calls,
                 QStringList{QStringLiteral("frmContractFinancial.GetRecord(C-10)")});

        // A title and Enter typed in one go, faster than the title is
        // looked up: Enter chooses the node the title finds.
        widget_->setCurrentItem(category);
        QTRY_VERIFY(!widget_->typing());
        QTest::keyClicks(widget_, "Contract 77776");
        QTest::keyClick(widget_, Qt::Key_Return);
        QTRY_COMPARE(KeyedTree::Key(widget_->currentItem()), QStringLiteral("COK-77776"));
        QVERIFY(widget_->currentItem()->isExpanded());
        QVERIFY(category->isExpanded());
    }

    // A title typed while the category is still counted is chosen at once:
    // its row stands after those counted until the count and the marks
    // reach it, and then its own row, in its place, is the one chosen.
    void typedWhileCountingStandsAfterTheRows()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(insertMany());
        const QStringList expected = expectedKeys();
        const QString key = QStringLiteral("COK-77778");
        KeyedNode* category = openActiveContracts();
        QVERIFY(category);
        KeyedTreeModel* model = widget_->nodeModel();
        QVERIFY(category->childCount() < expected.size());
        widget_->setFocus();
        widget_->keyboardSearch(QStringLiteral("contract 77778 "));

        KeyedNode* held = widget_->currentItem();
        QVERIFY(held);
        QCOMPARE(KeyedTree::Key(held), key);
        QCOMPARE(held->text(0), QStringLiteral("Contract 77778 for road services"));
        QCOMPARE(held->parent(), category);
        QVERIFY(!model->IsListedRow(held));
        QCOMPARE(held->row(), category->childCount() - 1);
        QVERIFY(widget_->visualItemRect(held).intersects(widget_->viewport()->rect()));
        // A screen reader finds it among the rows on screen, chosen.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget_);
        QVERIFY(access);
        QAccessibleInterface* reached = nullptr;
        for (int i = 0; i < access->childCount() && !reached; ++i)
            if (access->child(i)->text(QAccessible::Name) == held->text(0))
                reached = access->child(i);
        QVERIFY(reached);
        QCOMPARE(reached->role(), QAccessible::TreeItem);
        QVERIFY(reached->state().selected);
        // The same letters again keep the row where it stands.
        widget_->keyboardSearch(QStringLiteral("contract 77778 "));
        QCOMPARE(widget_->currentItem(), held);
        QTRY_VERIFY_WITH_TIMEOUT(model->IsListedRow(widget_->currentItem()), 60000);
        KeyedNode* placed = widget_->currentItem();
        QCOMPARE(KeyedTree::Key(placed), key);
        QCOMPARE(placed->row(), int(expected.indexOf(key)));
        QCOMPARE(widget_->Item(key), placed);
        QTRY_COMPARE(category->childCount(), expected.size());
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList());
    }

    // A row asked for while its category is counted stands after the rows;
    // a record saved meanwhile has the rest counted at once and is looked up
    // itself. The row held keeps its node, which then takes its place (also
    // where the category is too short to be marked, with no step left).
    void heldRowPlacedWhenASaveCountsTheRest()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
            "insert into contracts (contract_number, title) select 'S-' || i, 'Contract ' || i "
            "|| ' for road services' from n")));
        KeyedNode* category = openActiveContracts();
        QVERIFY(category);
        KeyedTreeModel* model = widget_->nodeModel();
        const QString key = QStringLiteral("COS-5999");
        KeyedNode* held = widget_->Item(key);
        QVERIFY(held);
        QVERIFY(!model->IsListedRow(held));
        QVERIFY(ExecuteSQL("insert into contracts (contract_number, title) "
                           "values ('S-new', 'Contract new')"));
        tree_->AddNode(QStringLiteral("COS-new"), QStringLiteral("CO_new"), QStringLiteral("x"));
        const QStringList expected = expectedKeys();
        QTRY_VERIFY(model->IsListedRow(widget_->Item(key)));
        QCOMPARE(widget_->Item(key), held);
        QCOMPARE(held->row(), int(expected.indexOf(key)));
    }

    // Another user deletes the chosen contract, and rows above it, and the
    // category is read again: nothing stays chosen, and Up or Down go on
    // from where it stood, not from the top of the tree; where the contract
    // above went too, from its place in the category.
    void keysGoOnFromWhereADeletedNodeStood_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("aboveDeleted");
        QTest::addColumn<int>("expectedOffset");
        QTest::newRow("Up") << int(Qt::Key_Up) << false << -1;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 1;
        QTest::newRow("Up, the one above deleted too") << int(Qt::Key_Up) << true << 0;
    }
    void keysGoOnFromWhereADeletedNodeStood()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, key);
        QFETCH(bool, aboveDeleted);
        QFETCH(int, expectedOffset);
        QVERIFY(ExecuteSQL(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 6000) "
            "insert into contracts (contract_number, title) select 'S-' || (100000 + i), "
            "'Contract ' || (100000 + i) || ' for road services' from n")));
        KeyedNode* category = openActiveContracts();
        QVERIFY(category);
        const QStringList expected = expectedKeys();
        KeyedTreeModel* model = widget_->nodeModel();
        QTRY_VERIFY_WITH_TIMEOUT(model->ListedSettled(category), 60000);
        QCOMPARE(category->childCount(), int(expected.size()));
        widget_->setFocus();
        const int at = int(expected.indexOf(QStringLiteral("COS-103000")));
        QVERIFY(at > 100);
        widget_->setCurrentItem(widget_->Item(expected.at(at)));
        widget_->scrollToItem(widget_->currentItem());

        QVERIFY(ExecuteSQL(
            QStringLiteral("delete from contracts where contract_number = 'S-103000' or "
                           "(contract_number >= 'S-102900' and contract_number < 'S-102950')%1")
                .arg(aboveDeleted ? QStringLiteral(" or contract_number = 'S-102999'")
                                  : QString())));
        const int gone = aboveDeleted ? 52 : 51;
        // The program looks a contract near it up by key (as Go to does):
        // the look-up meets the change, and, as after a paint, the category
        // is counted again.
        QVERIFY(widget_->Item(expected.at(at - 2)));
        model->AfterReading();
        QTRY_COMPARE_WITH_TIMEOUT(category->childCount(), int(expected.size()) - gone, 60000);
        QVERIFY(!widget_->currentItem());

        QTest::keyClick(widget_, Qt::Key(key));
        KeyedNode* now = widget_->currentItem();
        QVERIFY(now);
        QCOMPARE(now->parent(), category);
        if (expectedOffset != 0)
            QCOMPARE(KeyedTree::Key(now), expected.at(at + expectedOffset));
    }

    // A row's node may list rows of its own under the node it holds (a
    // proposal's requirement, its scores). When the row goes, as the list
    // above it is read again or the row is deleted, what it lists goes too:
    // a list left behind outlives its node, and the tree would write into
    // freed memory when it is cleared.
    void aListUnderAListedRowGoesWithIt_data()
    {
        QTest::addColumn<bool>("rowDeleted");
        QTest::newRow("the rows above read again") << false;
        QTest::newRow("the row deleted") << true;
    }
    void aListUnderAListedRowGoesWithIt()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(bool, rowDeleted);
        KeyedTreeModel* model = widget_->nodeModel();
        QVERIFY(!model->listsRows());
        const auto vendors = [](const QString& prefix) {
            ListedRows rows;
            rows.source = std::make_unique<SqlRowSource>(
                QStringLiteral("vendors"), QStringList{"vendor_number", "vendor_name"}, 0);
            rows.source->open();
            rows.keyPrefix = prefix;
            return rows;
        };
        KeyedNode* top = widget_->Add({}, KeyedTree::tvwLast, "T", "Vendors");
        ListedRows above = vendors(QStringLiteral("TV"));
        above.childKeyPrefix = QStringLiteral("TS");
        above.childCaption = QStringLiteral("Their vendors");
        model->ListChildren(top, std::move(above));
        KeyedNode* held = widget_->Item("TS3");
        QVERIFY(held);
        model->ListChildren(held, vendors(QStringLiteral("TI")));
        QVERIFY(model->IsListed(held));
        QVERIFY(widget_->Item("TI1"));
        if (rowDeleted) {
            QVERIFY(ExecuteSQL("delete from vendors where vendor_number = 3"));
            QCOMPARE(model->RefreshListed(top, QStringLiteral("TV3")), -1);
            QVERIFY(!widget_->Exists("TS3"));
        }
        model->RemoveChildren(top);
        QVERIFY(!model->listsRows());
        QVERIFY(!widget_->Exists("TI1"));
    }

    // Another user deletes a contract the tree still shows (chosen, so its
    // node is held); the user saves another contract of the category (its
    // row read again) and then opens the deleted one, which the tree drops.
    // Every other row keeps its own place, after the save and after the
    // drop: none is shown twice and none goes missing.
    void aSaveThenADeletedRecordDroppedKeepsTheOthers_data()
    {
        QTest::addColumn<bool>("savedFirst");
        QTest::addColumn<bool>("goneExpanded");
        QTest::newRow("dropped alone") << false << true;
        QTest::newRow("after a save, the gone one closed") << true << false;
        QTest::newRow("after a save, the gone one open") << true << true;
    }
    void aSaveThenADeletedRecordDroppedKeepsTheOthers()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(bool, savedFirst);
        QFETCH(bool, goneExpanded);
        KeyedNode* category = openRoads();
        QVERIFY(category);
        const QString saved = QStringLiteral("COR-1011");
        const QString gone = QStringLiteral("COR-1015");
        // The user opened the contract to be saved, and the one to go.
        KeyedNode* open = tree_->Node(saved);
        QVERIFY(open);
        open->setExpanded(true);
        KeyedNode* goneNode = tree_->Node(gone);
        QVERIFY(goneNode);
        goneNode->setExpanded(goneExpanded);
        // The user chose the gone contract's first entry to open it.
        widget_->setCurrentItem(goneExpanded ? goneNode->child(0) : goneNode);
        widget_->scrollToItem(widget_->currentItem());
        widget_->viewport()->repaint();

        QVERIFY(ExecuteSQL("delete from contracts where contract_number = 'R-1015'"));
        if (savedFirst) {
            QVERIFY(ExecuteSQL("update contracts set job_number = 'J1' "
                               "where contract_number = 'R-1011'"));
            tree_->AddNode(saved, QStringLiteral("CO_new"), QStringLiteral("Road 1011"));
        }
        // The gone one may still show until it is dropped or the list is
        // counted again; its neighbour, which nobody changed, is never
        // hidden under it for longer than that.
        const auto firstKeys = [&] {
            widget_->viewport()->repaint();
            QStringList keys;
            for (int i = 0; i < 40; ++i)
                keys << KeyedTree::Key(category->child(i));
            return keys.join(u' ');
        };
        QTRY_VERIFY2_WITH_TIMEOUT(firstKeys().contains(QStringLiteral("COR-1016")),
                                  qPrintable(firstKeys()), 10000);
        tree_->RemoveNode(gone);

        const QStringList expected = expectedKeys();
        QVERIFY(!expected.contains(gone));
        QTRY_COMPARE_WITH_TIMEOUT(category->childCount(), int(expected.size()), 10000);
        QStringList shown;
        for (int i = 0; i < category->childCount(); ++i)
            shown << KeyedTree::Key(category->child(i));
        QCOMPARE(shown, expected);
        // The rows as drawn: the records next to the gone one, each once.
        QStringList drawn;
        for (int i = widget_->rowOfNode(category) + 1; i < widget_->shownRows()->rowCount(); ++i)
            drawn << widget_->shownRows()->data(widget_->shownRows()->index(i)).toString();
        QCOMPARE(drawn.count(QStringLiteral("Road 1016")), 1);
        QCOMPARE(drawn.count(QStringLiteral("Road 1017")), 1);
    }

    // The server goes away while the category is open: the rows not read
    // yet stay blank, with a word on why, and the user's next step (the
    // wheel) reads them again once the server is back, the chosen contract
    // still chosen.
    void aServerBackReadsTheRowsThatCouldNotBeRead()
    {
        QV_REQUIRE_DB(*db_);
        if (!test::testingPostgres())
            QSKIP("the embedded file is never lost this way");
        KeyedNode* category = openRoads();
        QVERIFY(category);
        KeyedTreeModel* model = widget_->nodeModel();
        const QStringList expected = expectedKeys();
        widget_->setCurrentItem(tree_->Node(QStringLiteral("COR-1020")));
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        // The program's session ends, and the reopen meets a port where
        // nothing listens.
        RecordSetPtr pid = BuildRecordSet(QStringLiteral("select pg_backend_pid()"), true);
        QVERIFY(pid && !pid->eof());
        test::OtherUser other;
        const QString connectString = DBConnection().databaseName();
        QString away = connectString;
        away.replace(QRegularExpression(QStringLiteral("PORT=\\d+"),
                                        QRegularExpression::CaseInsensitiveOption),
                     QStringLiteral("PORT=1"));
        QVERIFY(away != connectString);
        DBConnection().setDatabaseName(away);
        QCOMPARE(
            other.run(
                {QStringLiteral("select pg_terminate_backend(%1)").arg(pid->value(0).toString())}),
            QString());
        QThread::msleep(300);
        // The category's last row as drawn.
        const auto lastShown = [&] {
            widget_->viewport()->repaint();
            const QModelIndex last =
                widget_->shownRows()->index(widget_->rowOfNode(category) + int(expected.size()));
            return widget_->shownRows()->data(last).toString();
        };
        widget_->verticalScrollBar()->setValue(widget_->verticalScrollBar()->maximum());
        QVERIFY(lastShown().isEmpty());
        QVERIFY(model->AnyUnavailable());
        QCOMPARE(boxes.boxes().size(), 1);
        // Back: the wheel reads the rows again.
        DBConnection().setDatabaseName(connectString);
        QTest::qWait(5);
        const QPointF at = widget_->viewport()->rect().center();
        QWheelEvent wheel(at, widget_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget_->viewport(), &wheel);
        QVERIFY(!model->AnyUnavailable());
        QVERIFY(!lastShown().isEmpty());
        QCOMPARE(KeyedTree::Key(category->child(int(expected.size()) - 1)), expected.last());
        QCOMPARE(KeyedTree::Key(widget_->currentItem()), QStringLiteral("COR-1020"));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // The last record of a listed category deleted brings back its "No ..."
    // entry; a record saved into an emptied list replaces it.
    void lastRecordGoes()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL("delete from vendors where vendor_number <> 3"));
        tree_->TreeView1_NodeClick(widget_->Item("VE_new"));
        QVERIFY(widget_->nodeModel()->IsListed(widget_->Item("VE_new")));
        QVERIFY(ExecuteSQL("delete from vendors"));
        tree_->RemoveNode(QStringLiteral("VE3"));
        QCOMPARE(widget_->Item("VE_new")->childCount(), 1);
        QVERIFY(widget_->Exists(nav::kNoRecordPrefix + QStringLiteral("VE_new")));
    }

private:
    navtest::TreeFixture fixture_;
    std::unique_ptr<test::TestDatabase>& db_ = fixture_.db;
    std::unique_ptr<clsTreeview>& tree_ = fixture_.tree;
    KeyedTree*& widget_ = fixture_.widget;
};

QTEST_MAIN(TestListedCategory)
#include "tst_listedcategory.moc"
