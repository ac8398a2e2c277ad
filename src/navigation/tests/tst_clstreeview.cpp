#include "FakeWindows.h"
#include "NavigationFixture.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "TreeFixture.h"
#include "TreeKeys.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "core/search/SearchCursor.h"
#include "navigation/KeyedTree.h"
#include "navigation/NavigationKeys.h"
#include "navigation/clsTreeview.h"

#include <QMainWindow>
#include <QTest>

using namespace qv;

namespace
{

// Returns a marker text for a missing key, so a comparison fails with a readable message and no
// null node is dereferenced.
QString caption(const KeyedTree& tree, const QString& key)
{
    KeyedNode* node = tree.Item(key);
    return node ? node->text(0) : QStringLiteral("<missing>");
}

// A frame that records what its status bar is told.
class StatusHost : public MdiHost
{
public:
    void addChildWindow(QWidget*) override {}
    void activateChildWindow(QWidget*) override {}
    void refreshTabs() override {}
    void setStatusText(const QString& text) override { status << text; }
    QStringList status;
};

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test and each data row. A
// test may therefore change the globals, the tables or the connection without undoing it for the
// next one, since start() sets these up again.
class TestClsTreeview : public QObject
{
    Q_OBJECT
private slots:
    // Once is enough: ResetFakeWindows closes the windows after each test but leaves their
    // registrations in place.
    void initTestCase() { navtest::RegisterFakeWindows(); }

    void init() { fixture_.start(); }
    void cleanup() { fixture_.stop(); }

    void fixedNodes()
    {
        QCOMPARE(widget_->objectName(), QStringLiteral("trvContract"));
        // 25 is 5 top nodes, 3 children under each of CB, PR, CO and PJ (12), CL and VE under AD
        // (2), and 3 children under each of those two (6).
        QCOMPARE(widget_->Count(), 25);
        QStringList top;
        for (int i = 0; i < widget_->topLevelItemCount(); ++i)
            top << KeyedTree::Key(widget_->topLevelItem(i));
        QCOMPARE(top, (QStringList{"CB", "PR", "CO", "PJ", "AD"}));
        QCOMPARE(test::ChildKeys(*widget_, "CO"), (QStringList{"COadd", "CO_new", "CO_old"}));
        QCOMPARE(test::ChildKeys(*widget_, "AD"), (QStringList{"CL", "VE"}));
        QCOMPARE(test::ChildKeys(*widget_, "VE"), (QStringList{"VEadd", "VE_new", "VE_old"}));
        QCOMPARE(caption(*widget_, "PR_old"), QStringLiteral("Expired Proposals"));
        QCOMPARE(caption(*widget_, "CBadd"), QStringLiteral("Create a New CB/RA"));
        QCOMPARE(KeyedTree::Image(widget_->Item("PJ_new")), 13);
        QCOMPARE(KeyedTree::Image(widget_->Item("CLadd")), 14);
        QCOMPARE(KeyedTree::Image(widget_->Item("AD")), 9);
        // The fixed nodes are bold, which sets them apart from record nodes; contractRecordNodes
        // checks that a contract is not.
        KeyedNodeIterator it(widget_);
        for (; *it; ++it)
            QVERIFY2(KeyedTree::Bold(*it), qPrintable(KeyedTree::Key(*it)));
        // Loading again starts from scratch.
        tree_->LoadTreeView();
        QCOMPARE(widget_->Count(), 25);
    }

    // Each row gives a security level, the category to click and the record keys expected there.
    // At level 5 the owner does not matter. At level 1 jdoe sees his own records and those without
    // an owner, so C-13, owned by "other", drops out while C-11 and C-14 stay.
    void activeContractsByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("records");
        // C-11 ends today and is still active; C-14 has no dates row.
        QTest::newRow("level 5 active")
            << 5 << "CO_new" << QStringList{"COC-10", "COC-11", "COC-13", "COC-14"};
        QTest::newRow("level 5 completed") << 5 << "CO_old" << QStringList{"COC-12"};
        QTest::newRow("level 1 active")
            << 1 << "CO_new" << QStringList{"COC-10", "COC-11", "COC-14"};
        QTest::newRow("level 1 completed") << 1 << "CO_old" << QStringList{"COC-12"};
        QTest::newRow("level 1 proposals") << 1 << "PR_new" << QStringList{"PRP-1"};
        // P-2 is expired but belongs to "other", so level 1 gets an empty list here and level 5
        // gets the record in the next row.
        QTest::newRow("level 1 expired proposals") << 1 << "PR_old" << QStringList{};
        QTest::newRow("level 5 expired proposals") << 5 << "PR_old" << QStringList{"PRP-2"};
        // Clients and vendors have no owners.
        QTest::newRow("level 1 vendors") << 1 << "VE_new" << QStringList{"VE1", "VE3"};
        QTest::newRow("level 1 inactive vendors") << 1 << "VE_old" << QStringList{"VE2"};
        QTest::newRow("level 1 clients") << 1 << "CL_new" << QStringList{"CL1"};
        // PJ-1 is the only project and belongs to "other", which leaves nothing for jdoe.
        QTest::newRow("level 1 projects") << 1 << "PJ_new" << QStringList{};
        QTest::newRow("level 1 analyses") << 1 << "CB_new" << QStringList{"CB1"};
    }
    void activeContractsByLevel()
    {
        // The fixture inserts its records only when the database opened, so tests that read
        // records start with this check.
        QV_REQUIRE_DB(*db_);
        QFETCH(int, level);
        QFETCH(QString, category);
        QFETCH(QStringList, records);
        // Set after the tree was loaded: the level in force at the click decides what is listed.
        SecurityLevel = level;
        tree_->TreeView1_NodeClick(widget_->Item(category));
        QStringList keys = test::ChildKeys(*widget_, category);
        // An empty category is not childless. It holds one placeholder whose key is the prefix
        // plus the category key, for example "__norecordPJ_new".
        if (records.isEmpty())
            records << nav::kNoRecordPrefix + category;
        // Both lists are sorted because only membership counts here; the order is checked in
        // contractRecordNodes and aLongCategoryListsEveryRecord.
        keys.sort();
        records.sort();
        QCOMPARE(keys, records);
        QVERIFY(widget_->Item(category)->isExpanded());
        // The temporary loading node must be gone once the records are in, or it would remain as a
        // false entry.
        QVERIFY(!widget_->Exists(nav::kLoadingKey));
    }

    void contractRecordNodes()
    {
        QV_REQUIRE_DB(*db_);
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        QCOMPARE(caption(*widget_, "COC-11"), QStringLiteral("O'Brien paving"));
        QCOMPARE(caption(*widget_, "COC-14"), QStringLiteral("New Record"));
        KeyedNode* c10 = widget_->Item("COC-10");
        QVERIFY(!KeyedTree::Bold(c10));
        QCOMPARE(KeyedTree::Image(c10), 4);
        // Ordered by title where there is one.
        const QStringList order = test::ChildKeys(*widget_, "CO_new");
        // By title this is "O'Brien paving", "Other's contract", "Road repair", which differs from
        // the order of the contract numbers (11, 13, 10). C-14 has no title, so its place is not
        // checked.
        QVERIFY(order.indexOf("COC-11") < order.indexOf("COC-13"));
        QVERIFY(order.indexOf("COC-13") < order.indexOf("COC-10"));

        // A contract record opens to show its four windows; nothing opens.
        QVERIFY(!c10->isExpanded());
        tree_->TreeView1_NodeClick(c10);
        QVERIFY(c10->isExpanded());
        QVERIFY(navtest::FakeRecordWindow::calls.isEmpty());
        // The entry keys swap the CO of the parent for CS, FI, CT or LE and keep the contract
        // number, so an entry key alone is enough to find its contract.
        QCOMPARE(test::ChildKeys(*widget_, "COC-10"),
                 (QStringList{"CSC-10", "FIC-10", "CTC-10", "LEC-10"}));
        QCOMPARE(caption(*widget_, "CTC-10"), QStringLiteral("Contract Contractors"));
        // The user sees them: the rows stand in the view, not only in the tree.
        widget_->resize(300, 800);
        widget_->show();
        // Row rectangles depend on a laid-out view, so the widget has to be on screen before
        // visualItemRect is asked.
        QVERIFY(QTest::qWaitForWindowExposed(widget_));
        widget_->scrollToItem(widget_->Item("FIC-10"));
        QVERIFY(widget_->visualItemRect(widget_->Item("FIC-10")).isValid());
        widget_->scrollToItem(widget_->Item("COC-11"));
        QVERIFY(widget_->visualItemRect(widget_->Item("COC-11")).isValid());
        QCOMPARE(KeyedTree::Image(widget_->Item("LEC-10")), 5);
        QVERIFY(KeyedTree::Bold(widget_->Item("FIC-10")));
        // The entries of a contract not yet opened are there when asked for.
        KeyedNode* entry = widget_->Item("CTC-13");
        QVERIFY(entry);
        QCOMPARE(KeyedTree::Key(entry->parent()), QStringLiteral("COC-13"));
        QCOMPARE(test::ChildKeys(*widget_, "COC-13").size(), 4);
        QVERIFY(tree_->Node("COC-14"));
        QCOMPARE(test::ChildKeys(*widget_, "COC-14").size(), 4);
        // An entry key for a contract that is not listed is not made up.
        QVERIFY(!widget_->Item("FIC-99"));

        // A second click rebuilds the list: the entries come back closed.
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        QVERIFY(widget_->Item("COC-10") != nullptr);
        // COC-10 was open before the second click, so a closed node shows that the list was
        // rebuilt and not merely kept.
        QVERIFY(!widget_->Item("COC-10")->isExpanded());
        QCOMPARE(test::ChildKeys(*widget_, "CO_new").size(), 4);
    }

    // A category of thousands of records lists every one in the order its
    // statement gives, whatever the titles, each found by its key; a second
    // click lists them again once, not twice.
    void aLongCategoryListsEveryRecord()
    {
        QV_REQUIRE_DB(*db_);
        // Adds projects PL-1 to PL-9000 with awkward titles: null for 4, empty for 5, and
        // non-ASCII, emoji or leading-blank ones at fixed remainders of 1000. The others get (i *
        // 7919) % 9000 in front. As 7919 shares no factor with 9000, this scatters the titles, so
        // title order does not follow the project numbers.
        QVERIFY(ExecuteSQL(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 9000) "
            "insert into projects (project_number, project_title, owner_id) select 'PL-' || i, "
            "case when i = 4 then null when i = 5 then '' "
            "when i % 1000 = 1 then 'Ωmega ' || i when i % 1000 = 2 then '😀 ' || i "
            "when i % 1000 = 3 then ' Lead ' || i when i % 1000 = 6 then ' ' || i "
            "else 'Long ' || ((i * 7919) % 9000) || ' of ' || i end, 'other' from n"));
        QStringList expected;
        // The expected keys come from the category statement itself, read straight through a
        // cursor, so the test follows the database's own sorting of the odd titles and does not
        // repeat its rules.
        const auto cursor = SearchCursor::open(nav::CategoryStatement("PJ", true));
        QVERIFY(cursor);
        while (cursor->next())
            expected << QStringLiteral("PJ") + cursor->textForm(0);
        // The 9000 new projects plus PJ-1 from the fixture.
        QCOMPARE(expected.size(), 9001);
        widget_->resize(300, 600);
        widget_->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget_));
        for (int round = 0; round < 2; ++round) {
            tree_->TreeView1_NodeClick(widget_->Item("PJ_new"));
            // The first rows at once, the others as they are counted.
            QTRY_COMPARE(widget_->Item("PJ_new")->childCount(), expected.size());
            QCOMPARE(test::ChildKeys(*widget_, "PJ_new"), expected);
            // 4321 * 7919 is 34217999, which leaves 8999 when divided by 9000.
            QCOMPARE(widget_->Item("PJPL-4321")->text(0), QStringLiteral("Long 8999 of 4321"));
            QCOMPARE(widget_->Item("PJPL-4")->text(0), QStringLiteral("New Record"));
            // The stored title is " Lead 3003"; the caption drops the leading blank.
            QCOMPARE(widget_->Item("PJPL-3003")->text(0), QStringLiteral("Lead 3003"));
            QCOMPARE(widget_->Item("PJPJ-1")->text(0), QStringLiteral("Main project"));
            QVERIFY(!widget_->Exists(nav::kLoadingKey));
        }
    }

    void emptyCategory()
    {
        QV_REQUIRE_DB(*db_);
        // The one project in the fixture is open, so the completed list is empty.
        tree_->TreeView1_NodeClick(widget_->Item("PJ_old"));
        QCOMPARE(test::ChildKeys(*widget_, "PJ_old"), QStringList{"__norecordPJ_old"});
        KeyedNode* none = widget_->Item("__norecordPJ_old");
        QCOMPARE(none->text(0), QStringLiteral("No Completed Projects"));
        QCOMPARE(KeyedTree::Image(none), 13);
        // A click on it does nothing.
        tree_->TreeView1_NodeClick(none);
        // The click is still noted as the last one, although it neither opens a window nor changes
        // the list.
        QCOMPARE(tree_->lastClickedKey(), QStringLiteral("__norecordPJ_old"));
        QCOMPARE(test::ChildKeys(*widget_, "PJ_old"), QStringList{"__norecordPJ_old"});
    }

    void emptyActiveContracts()
    {
        QV_REQUIRE_DB(*db_);
        QVERIFY(ExecuteSQL("delete from contracts"));
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        KeyedNode* none = widget_->Item("__norecordCO_new");
        QVERIFY(none);
        QCOMPARE(none->text(0), QStringLiteral("No Active Contracts"));
        QCOMPARE(KeyedTree::Image(none), 4);
    }

    void addNode()
    {
        // Needs no database: the category has not been read, so the new node is its only child and
        // no placeholder is involved.
        tree_->AddNode("CO12", "CO_new", "Twelve");
        QCOMPARE(test::ChildKeys(*widget_, "CO_new"), QStringList{"CO12"});
        QCOMPARE(test::ChildKeys(*widget_, "CO12"), (QStringList{"CS12", "FI12", "CT12", "LE12"}));
        for (const char* k : {"CS12", "FI12", "CT12", "LE12"})
            QVERIFY(KeyedTree::Bold(widget_->Item(k)));
        // The same key again only changes the caption.
        tree_->TreeView1_NodeClick(widget_->Item("CO12"));
        tree_->AddNode("CO12", "CO_new", "Twelve again");
        QCOMPARE(caption(*widget_, "CO12"), QStringLiteral("Twelve again"));
        QCOMPARE(test::ChildKeys(*widget_, "CO_new"), QStringList{"CO12"});
        QCOMPARE(test::ChildKeys(*widget_, "CO12").size(), 4);
        QVERIFY(widget_->Item("CO12")->isExpanded());
        // A blank caption shows as a new record; other families have no entries.
        tree_->AddNode("VE7", "VE_new", "   ");
        QCOMPARE(caption(*widget_, "VE7"), QStringLiteral("New Record"));
        QCOMPARE(KeyedTree::Image(widget_->Item("VE7")), 10);
        QVERIFY(test::ChildKeys(*widget_, "VE7").isEmpty());
        // An unknown parent changes nothing and says nothing.
        test::ScriptedMessages messages;
        tree_->AddNode("PJ9", "nowhere", "x");
        QVERIFY(!widget_->Exists("PJ9"));
    }

    // The first record saved into a category that listed none takes the
    // place of its "No ..." entry, in every category; its last record
    // deleted brings the entry back.
    void firstRecordReplacesEmptyEntry_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("table");
        const QList<std::pair<const char*, const char*>> families = {
            {"CO", "contracts"}, {"CL", "clients"},  {"CB", "cost_benefit_risk_analysis"},
            {"PR", "proposals"}, {"PJ", "projects"}, {"VE", "vendors"}};
        // Six families with two suffixes each give twelve rows, named after the category key.
        for (const auto& [code, table] : families)
            for (const QString& suffix : {nav::kActiveSuffix, nav::kInactiveSuffix}) {
                const QString category = QLatin1String(code) + suffix;
                QTest::newRow(qPrintable(category)) << category << QString::fromLatin1(table);
            }
    }
    void firstRecordReplacesEmptyEntry()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(QString, category);
        QFETCH(QString, table);
        // Emptying the whole table makes both categories of the family empty, so the click below
        // lists the placeholder alone.
        QVERIFY(ExecuteSQL("delete from " + table));
        tree_->TreeView1_NodeClick(widget_->Item(category));
        const QString none = nav::kNoRecordPrefix + category;
        // Kept to check at the end that the placeholder comes back with the same wording as when
        // the database was read.
        const QString noneCaption = caption(*widget_, none);
        QCOMPARE(test::ChildKeys(*widget_, category), QStringList{none});

        // The first two letters of the category are the family code, so "CO_new" gives "CO7" and
        // "CO8".
        const QString first = category.left(2) + QStringLiteral("7");
        const QString second = category.left(2) + QStringLiteral("8");
        tree_->AddNode(first, category, QStringLiteral("First"));
        QCOMPARE(test::ChildKeys(*widget_, category), QStringList{first});
        tree_->AddNode(second, category, QStringLiteral("Second"));
        tree_->RemoveNode(first);
        // One record is still listed, so the placeholder must not return yet; it does so only
        // after the second removal.
        QCOMPARE(test::ChildKeys(*widget_, category), QStringList{second});
        tree_->RemoveNode(second);
        QCOMPARE(test::ChildKeys(*widget_, category), QStringList{none});
        QCOMPARE(caption(*widget_, none), noneCaption);
        QCOMPARE(KeyedTree::Image(widget_->Item(none)), nav::EmptyListImage(category.left(2)));
    }

    void savedRecordKeepsItsPlace()
    {
        QV_REQUIRE_DB(*db_);
        tree_->TreeView1_NodeClick(widget_->Item("CO_old"));
        // AddNode's parent counts only for a key the tree does not hold yet. COC-12 already stands
        // under CO_old, so it gets the new caption but does not move to CO_new.
        tree_->AddNode("COC-12", "CO_new", "Renamed bridge");
        QCOMPARE(KeyedTree::Key(widget_->Item("COC-12")->parent()), QStringLiteral("CO_old"));
        QCOMPARE(caption(*widget_, "COC-12"), QStringLiteral("Renamed bridge"));
    }

    // A record reopened since its family's other category was read stays
    // where the tree shows it, with the caption just read, when its active
    // category is read; with the other category unread it lists there.
    void reopenedRecord_data()
    {
        QTest::addColumn<bool>("otherRead");
        QTest::addColumn<QString>("listedUnder");
        QTest::newRow("completed ones read before") << true << "CO_old";
        QTest::newRow("completed ones not read") << false << "CO_new";
    }
    // Keys are unique in the tree, so a record that now belongs to CO_new but is still shown under
    // CO_old cannot be listed twice. The node already there wins and takes the new caption.
    void reopenedRecord()
    {
        QFETCH(bool, otherRead);
        QFETCH(QString, listedUnder);
        QV_REQUIRE_DB(*db_);
        // Has to come before the updates: reading CO_old while C-12 is still completed is what
        // puts its node there.
        if (otherRead) {
            tree_->TreeView1_NodeClick(widget_->Item("CO_old"));
            QVERIFY(widget_->Item("COC-12"));
        }
        // Without a completion date C-12 counts as active, so the next read of CO_new returns it.
        QVERIFY(ExecuteSQL("update contract_dates set actual_completion_date = null "
                           "where contract_number = 'C-12'"));
        QVERIFY(ExecuteSQL("update contracts set title = 'Reopened bridge' "
                           "where contract_number = 'C-12'"));
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        KeyedNode* reopened = widget_->Item("COC-12");
        QVERIFY(reopened);
        QCOMPARE(KeyedTree::Key(reopened->parent()), listedUnder);
        QCOMPARE(reopened->text(0), QStringLiteral("Reopened bridge"));
        // The record is under CO_new exactly when CO_old was not read before, which rules out a
        // second node in either case.
        QCOMPARE(test::ChildKeys(*widget_, "CO_new").contains("COC-12"), !otherRead);
        // Its entries are made under the one node that has its key.
        QVERIFY(widget_->Item("FIC-12"));
        QCOMPARE(KeyedTree::Key(widget_->Item("FIC-12")->parent()), QStringLiteral("COC-12"));
    }

    void removeNode()
    {
        test::ScriptedMessages messages;
        tree_->AddNode("CO12", "CO_new", "Twelve");
        // An unknown, empty or blank key is ignored without a message, and the count below shows
        // that no node was lost.
        tree_->RemoveNode("nothing");
        tree_->RemoveNode("");
        tree_->RemoveNode("   ");
        // The contract node and its four entries make the 5.
        QCOMPARE(widget_->Count(), 25 + 5);
        tree_->RemoveNode("CO12");
        // The entries go with their contract. CO_new was never read, so no placeholder takes its
        // place; one would make the count 26.
        QCOMPARE(widget_->Count(), 25);
        QVERIFY(!widget_->Exists("FI12"));
        QVERIFY(messages.boxes().isEmpty());
    }

    // Each row pairs a clicked key with the whole call log expected from it. The window gets the
    // number without the two-letter code, so "FIC-10" asks frmContractFinancial for "C-10".
    void entriesOpenWindows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("financial")
            << "FIC-10" << QStringList{"frmContractFinancial.GetRecord(C-10)"};
        QTest::newRow("management") << "CSC-10" << QStringList{"frmContracts.GetRecord(C-10)"};
        QTest::newRow("legal") << "LEC-10" << QStringList{"frmContractLegal.GetRecord(C-10)"};
        QTest::newRow("new contract") << "COadd" << QStringList{"frmNewContract.Create()"};
        QTest::newRow("new client") << "CLadd" << QStringList{"frmClient.cmdAdd_Click()"};
        QTest::newRow("new proposal") << "PRadd" << QStringList{"frmProposal.cmdAdd_Click()"};
        QTest::newRow("vendor") << "VE3" << QStringList{"frmVendor.GetRecord(3)"};
        // Only the proposal window takes a second argument, and a click in the tree passes true
        // for it.
        QTest::newRow("proposal") << "PRP-1" << QStringList{"frmProposal.GetRecord(P-1,true)"};
    }
    void entriesOpenWindows()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, calls);
        // The nodes are added by hand, so this test needs no records from the database; AddNode on
        // the contract also makes the FI, CS and LE entries.
        tree_->AddNode("COC-10", "CO_new", "Road repair");
        tree_->AddNode("VE3", "VE_new", "Acme Supplies");
        tree_->AddNode("PRP-1", "PR_new", "Bridge proposal");
        tree_->TreeView1_NodeClick(widget_->Item(key));
        QCOMPARE(navtest::FakeRecordWindow::calls, calls);
        // The new-contract dialog is loaded without being shown.
        if (key == "COadd")
            QVERIFY(!FindOpenForm("frmNewContract")->isVisible());
    }

    void recordNumberWithAddIsARecord()
    {
        // "PRADD-1" is proposal ADD-1, while "PRadd" is the entry for a new proposal. A prefix
        // test that ignored case would confuse the two and call cmdAdd_Click.
        tree_->AddNode("PRADD-1", "PR_new", "Padded");
        tree_->TreeView1_NodeClick(widget_->Item("PRADD-1"));
        QCOMPARE(navtest::FakeRecordWindow::calls,
                 QStringList{"frmProposal.GetRecord(ADD-1,true)"});
    }

    void groupOpensWithoutReading()
    {
        // Without a connection any read would be reported.
        Disconnect();
        test::ScriptedMessages messages;
        tree_->TreeView1_NodeClick(widget_->Item("PR"));
        QVERIFY(widget_->Item("PR")->isExpanded());
        tree_->TreeView1_NodeClick(widget_->Item("AD"));
        QVERIFY(widget_->Item("AD")->isExpanded());
        QVERIFY(messages.boxes().isEmpty());
        QCOMPARE(test::ChildKeys(*widget_, "PR").size(), 3);
    }

    void failedRead()
    {
        Disconnect();
        test::ScriptedMessages messages;
        // The click shows two boxes, so two answers are queued. Only the last one is compared in
        // detail.
        messages.answer(vbOK).answer(vbOK);
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        QCOMPARE(messages.boxes().size(), 2);
        QCOMPARE(messages.boxes().last().text,
                 QStringLiteral("Error Retrieving Data from the database."));
        QCOMPARE(messages.boxes().last().title, QStringLiteral("Error"));
        QCOMPARE(messages.boxes().last().icon(), int(vbCritical));
        // Not even the "No Active Contracts" placeholder appears, so a failed read cannot be
        // mistaken for an empty category.
        QVERIFY(test::ChildKeys(*widget_, "CO_new").isEmpty());
    }

    void noDatabase()
    {
        NoDatabase = true;
        test::ScriptedMessages messages;
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        tree_->TreeView1_NodeClick(widget_->Item("CLadd"));
        QVERIFY(test::ChildKeys(*widget_, "CO_new").isEmpty());
        // With NoDatabase set the clicks are dropped before the key is noted, unlike a click on a
        // placeholder, which is recorded.
        QVERIFY(tree_->lastClickedKey().isEmpty());
        QVERIFY(navtest::FakeRecordWindow::calls.isEmpty());
        QCOMPARE(widget_->Count(), 25);
    }

    void quotedUserAtLevelOne()
    {
        QV_REQUIRE_DB(*db_);
        SecurityLevel = 1;
        // The name has to be quoted correctly inside the category statement; a bare apostrophe
        // would end the SQL string early.
        CurrentUserID = QStringLiteral("o'neil");
        QVERIFY(
            ExecuteSQL("update contracts set owner_id = 'o''neil' where contract_number = 'C-13'"));
        test::ScriptedMessages messages;
        tree_->TreeView1_NodeClick(widget_->Item("CO_new"));
        QStringList keys = test::ChildKeys(*widget_, "CO_new");
        keys.sort();
        // C-13 now belongs to the current user, C-11 and C-14 have no owner, and C-10 drops out
        // because it is jdoe's.
        QCOMPARE(keys, (QStringList{"COC-11", "COC-13", "COC-14"}));
    }

    void plainClickClearsStatus()
    {
        StatusHost host;
        SetMdiHost(&host);
        QMainWindow main;
        MainWindow = &main;
        tree_->TreeView1_Click();
        // The status text is set to a single blank, not to an empty string.
        QCOMPARE(host.status, QStringList{" "});
        // The same through a mouse click on the tree.
        widget_->show();
        QTest::mouseClick(widget_->viewport(), Qt::LeftButton, {},
                          widget_->visualItemRect(widget_->Item("CO")).center());
        // One message came from the direct call and one from the mouse click.
        QCOMPARE(host.status.size(), 2);
        // Both globals point at locals of this function, so they are cleared before main and host
        // go out of scope.
        MainWindow = nullptr;
        SetMdiHost(nullptr);
    }

private:
    // Must stay ahead of the three references below, which bind to its members in declaration
    // order. Being references, they follow the new objects that start() creates for each test.
    navtest::TreeFixture fixture_;
    std::unique_ptr<test::TestDatabase>& db_ = fixture_.db;
    std::unique_ptr<clsTreeview>& tree_ = fixture_.tree;
    KeyedTree*& widget_ = fixture_.widget;
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestClsTreeview)
#include "tst_clstreeview.moc"
