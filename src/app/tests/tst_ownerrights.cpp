/*
 * Runs the program's windows against a database seeded anew for each data row, with ANN signed in
 * at level 1 through the globals CurrentUserID and SecurityLevel, and message boxes answered from
 * a script. The main window is built once after the database and the wiring, and is shared by the
 * tests; other windows are closed after each row. One test compares what the lists offer with the
 * keys expected. The other two send a window and a key through reach, which imitates one way of
 * asking for a record, and then look at the messages, the window's keys and, for a refusal, the
 * row counts taken at seeding.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "Wiring.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/search/SearchResultList.h"
#include "core/style/RowList.h"
#include "mainwindow/frmMDI.h"
#include "navigation/KeyedTree.h"
#include "navigation/clsTreeview.h"
#include "navigation/frmGoTo.h"
#include "navigation/frmSearch.h"
#include "navigation/tests/TreeKeys.h"
#include "records/PageControl.h"
#include "records/RecordWindow.h"
#include "reminders/TicklerSources.h"
#include "reminders/frmTickler.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qv;

// A user of security level 1 works with their own and ownerless contracts,
// proposals, projects and analyses only. Whichever way another user's record
// is reached (the navigation tree, the go-to dialog, the search, the
// reminder list, a window's list), it is either not offered or refused by the
// window that would show it, and nothing of it can be deleted.
class tst_ownerrights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // Qt Test runs the slot ending in _data first, then the slot of the same name once for each
    // row, with init and cleanup around each of these runs.
    void listsHoldOnlyOwnAndOwnerless_data();
    void listsHoldOnlyOwnAndOwnerless();
    void anotherOwnersRecordIsRefused_data();
    void anotherOwnersRecordIsRefused();
    void ownAndOwnerlessRecordsOpen_data();
    void ownAndOwnerlessRecordsOpen();

private:
    // A QVERIFY or QCOMPARE that fails in here returns from reach alone: the test is marked as
    // failed, but its caller carries on with the next statement.
    void reach(const QString& path, const QString& window, const QString& key);
    void closeWindows();
    // Null when the open form of that name is not a RecordWindow.
    records::RecordWindow* recordWindow(const QString& name) const;
    QStringList bobsRows() const;

    // The database is built from the folder, so cleanupTestCase releases these from the bottom up.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Created with no parent and deleted by hand in cleanupTestCase. The QPointer turns null when
    // the window is destroyed, which closeWindows tests for.
    QPointer<frmMDI> main_;
    // The counts init took straight after seeding, which a refused request must leave as they
    // were.
    QStringList bobsRows_;
};

namespace
{

// Only a contract that is not there at all is refused as missing.
const QString kContractMissing = QStringLiteral("Contract #C-9 not found.  Unloading Form.");
// Compared with the whole text of a message box, so a change of wording in the program has to be
// made here too.
const QString kNoRights =
    QStringLiteral("Unable to retrieve record. You do not have rights to see this record.");

// The go-to dialog's category of a window's family.
const QHash<QString, QString> kGoToCategory = {{QStringLiteral("frmContracts"), "2"},
                                               {QStringLiteral("frmProposal"), "4"},
                                               {QStringLiteral("frmProjects"), "5"},
                                               {QStringLiteral("frmCBAnalysis"), "1"}};

// Gives the first row with that key, or -1 if there is none, which reach takes as the sign that it
// must add the row itself.
int rowOfKey(const LookupCombo* combo, const QString& key)
{
    for (int i = 0; i < combo->rowCount(); ++i)
        if (combo->rowKey(i) == key)
            return i;
    return -1;
}

// First column of the first row as text. A count that finds nothing gives "0", while a missing
// record set or one without rows gives an empty string, so the two stay apart in bobsRows.
QString scalar(const QString& sql)
{
    RecordSetPtr rs = OpenStatic(sql);
    return rs && !rs->eof() ? rs->value(0).toString() : QString();
}

// The tickler key of a row of one of the reminder list's tables.
QString ticklerKey(const char* table, const QVariantList& keyValues)
{
    // ItemKey takes the position of the source as well as the source, so the position is looked up
    // by table name and follows any reordering of the sources. The first source with that table is
    // used; an unknown table gives an empty key.
    const auto sources = reminders::TicklerSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (QLatin1String(sources[i].table) == QLatin1String(table))
            return reminders::ItemKey(int(i), sources[i], keyValues);
    return {};
}

} // namespace

void tst_ownerrights::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // Set before the main window is built, since the tests need the tree that RegisteredMainTree()
    // returns and fail without one.
    ShowTreeview = true;
    boxes_ = std::make_unique<test::ScriptedMessages>();
    WireProgram();
    main_ = new frmMDI;
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.data()));
}

void tst_ownerrights::init()
{
    QV_REQUIRE_DB(*db_);
    // Written year first, as the SQL below takes it. Rows dated today are the ones the reminder
    // list is expected to weigh: Ann's must show and Bob's must not.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList seed;
    // The tables are emptied first, so each data row starts from the same records, whatever the
    // row before it did.
    for (const char* table :
         {"security", "contracts", "contract_dates", "contract_actions", "contract_flags",
          "payments", "proposals", "proposal_clauses", "projects", "cost_benefit_risk_analysis"})
        seed << QStringLiteral("delete from ") + QLatin1String(table);
    // Both users have level 1, so Ann has no higher rank to lean on. The number tells the owner: 1
    // is Ann's, 2 is Bob's and 3 is nobody's, as in C-1, C-2 and C-3. Projects and analyses have
    // no ownerless record. Action numbers run the other way: action 1 belongs to Bob's C-2 and
    // action 2 to Ann's C-1.
    seed << "insert into security (user_id, first_name, last_name, security_level) values "
            "('ANN', 'Ann', 'Lee', 1)"
         << "insert into security (user_id, first_name, last_name, security_level) values "
            "('BOB', 'Bob', 'O''Hara', 1)"
         // Ann's, Bob's and nobody's record of each family.
         << "insert into contracts (contract_number, title, owner_id) values ('C-1', 'Ann''s "
            "road', 'ANN')"
         << "insert into contracts (contract_number, title, owner_id) values ('C-2', 'Bob''s "
            "bridge', 'BOB')"
         << "insert into contracts (contract_number, title) values ('C-3', 'Anyone''s ferry')"
         << "insert into contract_dates (contract_number) values ('C-2')"
         << "insert into contract_actions (action_number, contract_number, action, "
            "tickler_date) values (1, 'C-2', 'Inspect', '" +
                today + "')"
         << "insert into contract_actions (action_number, contract_number, action, "
            "tickler_date) values (2, 'C-1', 'Survey', '" +
                today + "')"
         << "insert into contract_flags (flag_number, contract_number, flag_description) "
            "values (1, 'C-2', 'Late')"
         << "insert into payments (payment_number, contract_number, payment_for) values "
            "(1, 'C-2', 'Steel')"
         << "insert into proposals (proposal_number, title, owner_id, tickler_date) values "
            "('P-1', 'Ann''s hall', 'ANN', '" +
                today + "')"
         << "insert into proposals (proposal_number, title, owner_id, tickler_date) values "
            "('P-2', 'Bob''s pier', 'BOB', '" +
                today + "')"
         << "insert into proposals (proposal_number, title) values ('P-3', 'Anyone''s dock')"
         << "insert into proposal_clauses (line_number, proposal_number, clause_keyword) "
            "values (1, 'P-2', 'Terms')"
         << "insert into projects (project_number, project_title, owner_id) values ('J-1', "
            "'Ann''s harbour', 'ANN')"
         << "insert into projects (project_number, project_title, owner_id) values ('J-2', "
            "'Bob''s canal', 'BOB')"
         << "insert into cost_benefit_risk_analysis (CBA_number, description, owner_id) "
            "values (1, 'Ann''s ferry', 'ANN')"
         << "insert into cost_benefit_risk_analysis (CBA_number, description, owner_id) "
            "values (2, 'Bob''s tunnel', 'BOB')";
    // An empty result means that all the statements ran; otherwise the text returned becomes the
    // failure message.
    const QString failing = test::FirstFailing(seed);
    QVERIFY2(failing.isEmpty(), qPrintable(failing));
    // Set again for each row, as these are globals of the program that the windows opened by a
    // test share.
    CurrentUserID = QStringLiteral("ANN");
    SecurityLevel = 1;
    // Must follow the seeding. Each of the nine counts is 1 at this point, so the loss of a single
    // child row changes the list.
    bobsRows_ = bobsRows();
    boxes_->clear();
}

void tst_ownerrights::cleanup()
{
    // Windows go before the next init empties the tables, so none is left holding a record of the
    // previous row.
    closeWindows();
    boxes_->clear();
}

void tst_ownerrights::cleanupTestCase()
{
    closeWindows();
    // The main window goes while the message script and the database still exist. Deleting it sets
    // main_ to null.
    delete main_.data();
    boxes_.reset();
    db_.reset();
    folder_.reset();
}

void tst_ownerrights::closeWindows()
{
    // main_ is null until initTestCase has built the window, which it does not reach if an earlier
    // step ends it.
    if (!main_)
        return;
    // subWindowList() returns its own list, so closing a window does not disturb the loop.
    if (auto* area = main_->findChild<QMdiArea*>())
        for (QMdiSubWindow* sub : area->subWindowList())
            sub->close();
    // Forms that stand outside the MDI area are closed here; the main window is kept for the next
    // row, and menus are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main_ && w->isVisible() && !qobject_cast<QMenu*>(w))
            w->close();
    // Qt destroys a window closed with delete-on-close through a deferred event. Sending those
    // events now makes it go at once, instead of lingering into the next row where it could be
    // found again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

records::RecordWindow* tst_ownerrights::recordWindow(const QString& name) const
{
    return qobject_cast<records::RecordWindow*>(FindOpenForm(name));
}

// Every row of Bob's records, as the count of each table: what a delete
// would take.
QStringList tst_ownerrights::bobsRows() const
{
    // Each entry is the query followed by its count, such as "select count(*) from projects where
    // project_number = 'J-2': 1", so a failed comparison names the table that lost a row.
    QStringList counts;
    for (const char* sql : {"select count(*) from contracts where contract_number = 'C-2'",
                            "select count(*) from contract_dates where contract_number = 'C-2'",
                            "select count(*) from contract_actions where contract_number = 'C-2'",
                            "select count(*) from contract_flags where contract_number = 'C-2'",
                            "select count(*) from payments where contract_number = 'C-2'",
                            "select count(*) from proposals where proposal_number = 'P-2'",
                            "select count(*) from proposal_clauses where proposal_number = 'P-2'",
                            "select count(*) from projects where project_number = 'J-2'",
                            "select count(*) from cost_benefit_risk_analysis where CBA_number = 2"})
        counts << QLatin1String(sql) + QStringLiteral(": ") + scalar(QLatin1String(sql));
    return counts;
}

// Asks for the record `key` of `window` the way `path` does.
void tst_ownerrights::reach(const QString& path, const QString& window, const QString& key)
{
    if (path == QLatin1String("go to")) {
        QVERIFY(LoadForm(QStringLiteral("frmGoTo"), true) == 1);
        auto* goTo = qobject_cast<frmGoTo*>(FindOpenForm(QStringLiteral("frmGoTo")));
        QVERIFY(goTo);
        // The category comes first, because the second combo is read for the records of the
        // category chosen. The tests pass just the four windows kGoToCategory knows; another would
        // give an empty category.
        goTo->cmbType(0)->setSelectedIndex(rowOfKey(goTo->cmbType(0), kGoToCategory.value(window)));
        // A row listed before the record changed hands: the window decides.
        if (rowOfKey(goTo->cmbType(1), key) < 0)
            goTo->cmbType(1)->addRow(QStringLiteral("Bob's"), key);
        // The row is looked up again, as it may have been added a moment ago and its place is not
        // assumed.
        goTo->cmbType(1)->setSelectedIndex(rowOfKey(goTo->cmbType(1), key));
        goTo->cmdAction(0)->click();
    } else if (path == QLatin1String("tree")) {
        // A node left in the tree from before the record changed hands.
        auto* tree = dynamic_cast<clsTreeview*>(RegisteredMainTree());
        QVERIFY(tree);
        // The two letters that begin a node's key for each window. The four contract windows have
        // a code each, although they show parts of the same contract.
        const QHash<QString, QString> code = {{QStringLiteral("frmContracts"), "CS"},
                                              {QStringLiteral("frmContractFinancial"), "FI"},
                                              {QStringLiteral("frmContractContractors"), "CT"},
                                              {QStringLiteral("frmContractLegal"), "LE"},
                                              {QStringLiteral("frmProposal"), "PR"},
                                              {QStringLiteral("frmProjects"), "PJ"},
                                              {QStringLiteral("frmCBAnalysis"), "CB"}};
        const QString family = code.value(window);
        // The node to click: "FI" and "C-2" give "FIC-2", "CB" and "2" give "CB2".
        QString nodeKey = family + key;
        if (family == QLatin1String("PR") || family == QLatin1String("PJ") ||
            family == QLatin1String("CB")) {
            // These families have one node for each record, placed directly under the category, so
            // the added node is the one clicked.
            tree->AddNode(nodeKey, family + QStringLiteral("_new"), QStringLiteral("Bob's"));
        } else {
            // A contract is added as its "CO" node, for instance "COC-2", while the node clicked
            // is the one of the window asked for, such as "LEC-2". The check below therefore also
            // needs the tree to supply these part nodes once the contract node is added.
            tree->AddNode(QStringLiteral("CO") + key, QStringLiteral("CO_new"),
                          QStringLiteral("Bob's"));
        }
        KeyedNode* node = tree->Node(nodeKey);
        QVERIFY2(node, qPrintable(nodeKey));
        tree->TreeView1_NodeClick(node);
    } else if (path == QLatin1String("search")) {
        QVERIFY(LoadForm(QStringLiteral("frmSearch"), true) == 1);
        auto* search = qobject_cast<frmSearch*>(FindOpenForm(QStringLiteral("frmSearch")));
        QVERIFY(search);
        // The start of a result line's key for each window; with the record's key it makes, for
        // example, "0,COC-2" or "11,PJJ-2".
        const QHash<QString, QString> prefix = {{QStringLiteral("frmContracts"), "0,CO"},
                                                {QStringLiteral("frmProposal"), "4,PR"},
                                                {QStringLiteral("frmProjects"), "11,PJ"},
                                                {QStringLiteral("frmCBAnalysis"), "5,CB"}};
        // At level 1 the search lists Ann's records and none of Bob's.
        if (!search->chkAll()->isChecked())
            search->chkAll()->click();
        // Each seeded title with an owner holds the owner's name, so "Ann" has something to find.
        // Requiring rows for her shows that the search works, and that no rows for Bob means his
        // were held back.
        for (const QString& who : {QStringLiteral("Ann"), QStringLiteral("Bob")}) {
            search->txtSearch()->setText(who);
            search->cmdSearch()->click();
            QCOMPARE(search->lsvSearch()->rows()->size() > 0, who == QLatin1String("Ann"));
        }
        // A line found before the record changed hands.
        const QString line = prefix.value(window) + key;
        // The caption is the same whoever owns the record; the line's key is what tells them
        // apart. The line is flushed into the list before findLine looks for it.
        search->lsvSearch()->addLine(line, QStringLiteral("Bob's"), 1, QStringLiteral("Table"),
                                     &key);
        search->lsvSearch()->flushLines();
        // The double-click handler has no argument, so the line must be made current before it is
        // called.
        search->lsvSearch()->setCurrentRow(search->lsvSearch()->findLine(line));
        search->lsvSearch_DblClick();
    } else if (path == QLatin1String("reminder")) {
        // An item loaded before the record changed hands.
        QVERIFY(LoadForm(QStringLiteral("frmTickler"), true) == 1);
        auto* tickler =
            qobject_cast<reminders::frmTickler*>(FindOpenForm(QStringLiteral("frmTickler")));
        QVERIFY(tickler);
        // A window other than frmProposal is taken as a contract, asked for through its action
        // number 1. The key is put together from the values alone, so C-9 gets one although no
        // such action is stored.
        const QString item = window == QLatin1String("frmProposal")
                                 ? ticklerKey("proposals", {key})
                                 : ticklerKey("contract_actions", {1, key});
        tickler->ViewRecord(item);
    } else if (path == QLatin1String("list")) {
        // A double-click on the window's list of records.
        QVERIFY(LoadForm(window, true) == 1);
        records::RecordWindow* w = recordWindow(window);
        QVERIFY(w);
        // The window's handlers are called directly: first for its top node, then with the
        // "Change" event a list row would raise.
        w->trvMinor_NodeClick(w->nodes()->topLevelItem(0));
        const QString code = w->description().page(w->description().defaultPage).code;
        // The default page's code and the record's key travel joined in one sType value, with no
        // separator between them.
        w->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), code + key}});
    } else {
        // A path that matches none of the names above, such as "window", asks the window itself.
        // GetRecord must answer false; an empty optional is not equal to false and would fail as
        // well.
        QVERIFY(LoadForm(window, true) == 1);
        QCOMPARE(recordwindow::GetRecord(FindOpenForm(window), key, true),
                 std::optional<bool>(false));
    }
}

void tst_ownerrights::listsHoldOnlyOwnAndOwnerless_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("window");
    // Keys as the tree writes them, two letters and then the record's key, in sorted order:
    // "COC-1" is contract C-1.
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("contracts") << "CO_new"
                               << "frmContracts" << QStringList{"COC-1", "COC-3"};
    QTest::newRow("proposals") << "PR_new"
                               << "frmProposal" << QStringList{"PRP-1", "PRP-3"};
    QTest::newRow("projects") << "PJ_new"
                              << "frmProjects" << QStringList{"PJJ-1"};
    QTest::newRow("analyses") << "CB_new"
                              << "frmCBAnalysis" << QStringList{"CB1"};
}

// The navigation tree, the windows' own lists and the reminder list offer
// Bob's records to Ann not at all.
void tst_ownerrights::listsHoldOnlyOwnAndOwnerless()
{
    QFETCH(QString, category);
    QFETCH(QString, window);
    QFETCH(QStringList, listed);
    auto* tree = dynamic_cast<clsTreeview*>(RegisteredMainTree());
    QVERIFY(tree);
    // The category is clicked as a user would do it, and its children are read afterwards. They
    // are sorted, as it is their presence and not their order that is tested.
    tree->TreeView1_NodeClick(tree->TreeView1()->Item(category));
    QStringList keys = test::ChildKeys(*tree->TreeView1(), category);
    keys.sort();
    QCOMPARE(keys, listed);

    // The go-to dialog's list, of open records and of all of them.
    QVERIFY(LoadForm(QStringLiteral("frmGoTo"), true) == 1);
    auto* goTo = qobject_cast<frmGoTo*>(FindOpenForm(QStringLiteral("frmGoTo")));
    QVERIFY(goTo);
    goTo->cmbType(0)->setSelectedIndex(rowOfKey(goTo->cmbType(0), kGoToCategory.value(window)));
    // Both states of the box must give the same list: asking for all records does not widen what
    // level 1 may see. The box is clicked just when its state differs, so that its handler runs as
    // for a user.
    for (bool all : {false, true}) {
        if (goTo->chkOwner()->isChecked() != all)
            goTo->chkOwner()->click();
        QStringList offered;
        for (int i = 0; i < goTo->cmbType(1)->rowCount(); ++i) {
            const QString key = goTo->cmbType(1)->rowKey(i);
            // Rows that stand for no record are skipped. The others get the category's first two
            // letters, so that C-1 becomes "COC-1" and matches the listed keys.
            if (!key.isEmpty() && key != QLatin1String(LookupCombo::kNoValueKey))
                offered << category.left(2) + key;
        }
        offered.sort();
        QCOMPARE(offered, listed);
    }
    goTo->close();

    if (window != QLatin1String("frmContracts")) {
        const QString& name = window;
        QVERIFY(LoadForm(name, true) == 1);
        records::RecordWindow* w = recordWindow(name);
        QVERIFY(w);
        // The window is asked to show all its records, the widest list it has, and must still
        // offer no more than the tree did.
        w->trvMinor_ShowAll(true);
        // The records hang under the window's first top node, so its key names the parent whose
        // children are read.
        QStringList own = test::ChildKeys(*w->nodes(), KeyedTree::Key(w->nodes()->topLevelItem(0)));
        own.sort();
        QCOMPARE(own, listed);
    }

    QVERIFY(LoadForm(QStringLiteral("frmTickler"), true) == 1);
    auto* tickler =
        qobject_cast<reminders::frmTickler*>(FindOpenForm(QStringLiteral("frmTickler")));
    QVERIFY(tickler);
    tickler->LoadListView();
    QStringList items;
    for (int i = 0; i < tickler->ListView1()->rows()->size(); ++i)
        items << tickler->ListView1()->rows()->key(i);
    // Ann's items are looked for first: without them, an empty list would pass the two checks that
    // Bob's are absent.
    QVERIFY2(items.contains(ticklerKey("proposals", {QStringLiteral("P-1")})),
             qPrintable(items.join(QLatin1Char(' '))));
    // The key holds the action number and then the contract, so it is action 2 for Ann's C-1 and
    // action 1 for Bob's C-2.
    QVERIFY(items.contains(ticklerKey("contract_actions", {2, QStringLiteral("C-1")})));
    QVERIFY(!items.contains(ticklerKey("proposals", {QStringLiteral("P-2")})));
    QVERIFY(!items.contains(ticklerKey("contract_actions", {1, QStringLiteral("C-2")})));
}

void tst_ownerrights::anotherOwnersRecordIsRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    // Refused for rights, whichever window and way; only the window's own
    // list keeps to itself silently.
    QTest::addColumn<QStringList>("messages");
    const QStringList rights{kNoRights};
    // Another name for the same list: contracts are refused in the same words as the other
    // families.
    const QStringList& contract = rights;
    QTest::newRow("go to contract") << "go to"
                                    << "frmContracts"
                                    << "C-2" << contract;
    QTest::newRow("go to proposal") << "go to"
                                    << "frmProposal"
                                    << "P-2" << rights;
    QTest::newRow("go to project") << "go to"
                                   << "frmProjects"
                                   << "J-2" << rights;
    QTest::newRow("go to analysis") << "go to"
                                    << "frmCBAnalysis"
                                    << "2" << rights;
    QTest::newRow("tree contract") << "tree"
                                   << "frmContracts"
                                   << "C-2" << contract;
    QTest::newRow("tree financial") << "tree"
                                    << "frmContractFinancial"
                                    << "C-2" << contract;
    QTest::newRow("tree contractors") << "tree"
                                      << "frmContractContractors"
                                      << "C-2" << contract;
    QTest::newRow("tree legal") << "tree"
                                << "frmContractLegal"
                                << "C-2" << contract;
    QTest::newRow("tree proposal") << "tree"
                                   << "frmProposal"
                                   << "P-2" << rights;
    QTest::newRow("tree project") << "tree"
                                  << "frmProjects"
                                  << "J-2" << rights;
    QTest::newRow("tree analysis") << "tree"
                                   << "frmCBAnalysis"
                                   << "2" << rights;
    QTest::newRow("search contract") << "search"
                                     << "frmContracts"
                                     << "C-2" << rights;
    QTest::newRow("search proposal") << "search"
                                     << "frmProposal"
                                     << "P-2" << rights;
    QTest::newRow("search project") << "search"
                                    << "frmProjects"
                                    << "J-2" << rights;
    QTest::newRow("search analysis") << "search"
                                     << "frmCBAnalysis"
                                     << "2" << rights;
    QTest::newRow("reminder contract") << "reminder"
                                       << "frmContracts"
                                       << "C-2" << rights;
    QTest::newRow("reminder proposal") << "reminder"
                                       << "frmProposal"
                                       << "P-2" << rights;
    // No part of the seed makes a C-9, so the answer turns on existence and not on ownership. The
    // path "window" has no branch of its own in reach and takes the last one.
    QTest::newRow("missing contract") << "window"
                                      << "frmContracts"
                                      << "C-9" << QStringList{kContractMissing};
    // A contract that is not there is said once, by its window, whichever
    // road asked for it: no refusal for rights follows.
    QTest::newRow("tree missing contract") << "tree"
                                           << "frmContracts"
                                           << "C-9" << QStringList{kContractMissing};
    QTest::newRow("search missing contract") << "search"
                                             << "frmContracts"
                                             << "C-9" << QStringList{kContractMissing};
    QTest::newRow("reminder missing contract") << "reminder"
                                               << "frmContracts"
                                               << "C-9" << QStringList{kContractMissing};
    // An empty list means that no box may appear at all; the record must still not be shown.
    QTest::newRow("list proposal") << "list"
                                   << "frmProposal"
                                   << "P-2" << QStringList();
    QTest::newRow("list project") << "list"
                                  << "frmProjects"
                                  << "J-2" << QStringList();
    QTest::newRow("list analysis") << "list"
                                   << "frmCBAnalysis"
                                   << "2" << QStringList();
}

void tst_ownerrights::anotherOwnersRecordIsRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(QStringList, messages);
    // One OK is queued for each message expected, before reach runs, since the boxes come up while
    // it is working.
    for (int i = 0; i < messages.size(); ++i)
        boxes_->answer(vbOK);
    reach(path, window, key);
    // The texts are taken and cleared here, so that questions asked by the delete below do not mix
    // with the refusal.
    const QStringList said = boxes_->texts();
    boxes_->clear();

    // Whatever the window shows now, Delete and Yes to every question take
    // nothing of Bob's.
    QPointer<records::RecordWindow> w = recordWindow(window);
    // A window that is on its way out still exists as an object, so it counts as closed. Its keys
    // are read before the delete, which may change or unload it.
    const bool open = w && !w->isUnloading();
    const QString shown = open ? w->parentKey() : QString();
    const QString stored = open ? w->storedKey() : QString();
    if (open) {
        // Four answers are queued for whatever the delete may ask; those not used are dropped by
        // the clear, so they cannot answer a later test.
        for (int i = 0; i < 4; ++i)
            boxes_->answer(vbYes);
        w->cmdDelete_Click();
        boxes_->clear();
    }
    // Compared before the messages, so that a lost row is reported even when the wording is wrong
    // too.
    QCOMPARE(bobsRows(), bobsRows_);

    // Refused with the window's own words: closed, or showing nothing of his.
    QCOMPARE(said, messages);
    // A closed window leaves both strings empty, which differs from each key in the table. An open
    // one may show another record, but not the one refused.
    QVERIFY(shown != key);
    QVERIFY(stored != key);
}

void tst_ownerrights::ownAndOwnerlessRecordsOpen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    QTest::newRow("go to own contract") << "go to"
                                        << "frmContracts"
                                        << "C-1";
    QTest::newRow("go to ownerless contract") << "go to"
                                              << "frmContracts"
                                              << "C-3";
    QTest::newRow("tree own financial") << "tree"
                                        << "frmContractFinancial"
                                        << "C-1";
    QTest::newRow("search ownerless proposal") << "search"
                                               << "frmProposal"
                                               << "P-3";
    QTest::newRow("go to own project") << "go to"
                                       << "frmProjects"
                                       << "J-1";
    QTest::newRow("list own analysis") << "list"
                                       << "frmCBAnalysis"
                                       << "1";
}

// The same roads open Ann's own and ownerless records.
void tst_ownerrights::ownAndOwnerlessRecordsOpen()
{
    QFETCH(QString, path);
    QFETCH(QString, window);
    QFETCH(QString, key);
    // Opening the contracts category first brings Ann's contracts into the tree, so here reach
    // works with a record that the tree itself offers, unlike Bob's, which it has to plant.
    if (path == QLatin1String("tree"))
        dynamic_cast<clsTreeview*>(RegisteredMainTree())
            ->TreeView1_NodeClick(
                dynamic_cast<clsTreeview*>(RegisteredMainTree())->TreeView1()->Item("CO_new"));
    reach(path, window, key);
    // No answers were queued: a single box of any kind is a failure, and its text is printed.
    QVERIFY2(boxes_->boxes().isEmpty(), qPrintable(boxes_->texts().join(QLatin1Char('\n'))));
    records::RecordWindow* w = recordWindow(window);
    QVERIFY(w);
    // An open window is not enough; it must hold the record asked for, and not a blank or a
    // neighbouring one.
    QCOMPARE(w->parentKey(), key);
}

QTEST_MAIN(tst_ownerrights)
#include "tst_ownerrights.moc"
