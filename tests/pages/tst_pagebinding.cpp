// Every page of every record window, one row each: the page is registered
// under its frame's class, its inputs name columns its table has (and a text
// box lets the user type no more than its column holds), and the window's
// statement for it reads exactly the page's columns and then the window's.
// Every page statement, category list and list of parents runs on the
// engine, and every described page is shown by some window. A stored row
// shown on its page is no edit, however the user then moves through it.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "clients/ClientPages.h"
#include "clients/frmClient.h"
#include "contracts/contractors/ContractorPages.h"
#include "contracts/contractors/frmContractContractors.h"
#include "contracts/financials/FinancialPages.h"
#include "contracts/financials/frmContractFinancial.h"
#include "contracts/legal/LegalPages.h"
#include "contracts/legal/frmContractLegal.h"
#include "contracts/pages/ContractPages.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "costbenefit/CBPages.h"
#include "costbenefit/frmCBAnalysis.h"
#include "navigation/ctlTree.h"
#include "projects/ProjectPage.h"
#include "projects/frmProjects.h"
#include "proposals/pages/ProposalPages.h"
#include "proposals/window/frmProposal.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "records/RecordWindow.h"
#include "records/tests/BindingChecks.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"
#include "vendors/VendorPages.h"
#include "vendors/frmVendor.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalSpy>
#include <QTest>

using namespace qv;
using namespace qv::records;

namespace
{

// A record window under test: its description, the pages it registers, how
// strictly its text boxes are held to their columns, and the keys its
// statements are read with.
struct WindowUnderTest {
    const char* name;
    WindowDescription (*describe)();
    void (*registerPages)();
    checks::TextLengths lengths;
    checks::StatementKeys keys;
};

const std::vector<WindowUnderTest>& windows()
{
    using checks::RowsBy;
    using checks::TextLengths;
    static const std::vector<WindowUnderTest> list = {
        {"frmClient",
         ClientWindowDescription,
         RegisterClientPages,
         TextLengths::FitTheirColumn,
         {.key = QStringLiteral("1")}},
        // A category list gives at least a key, a tree text and a list text.
        {"frmContracts",
         ContractWindowDescription,
         RegisterContractPages,
         TextLengths::FitTheirColumn,
         {.parent = QStringLiteral("'x'"),
          .rows = RowsBy::KeyForChildren,
          .listed = QStringLiteral("1"),
          .listColumns = 3}},
        {"frmContractContractors",
         ContractorsWindowDescription,
         RegisterContractorPages,
         TextLengths::FitTheirColumn,
         {.parent = QStringLiteral("'x'"), .listed = QStringLiteral("1"), .everyPageListed = true}},
        // A purchase order is a text key.
        {"frmContractFinancial",
         FinancialWindowDescription,
         RegisterFinancialPages,
         TextLengths::FitTheirColumn,
         {.parent = QStringLiteral("'x'"),
          .rows = RowsBy::Parent,
          .listed = QStringLiteral("'1'"),
          .everyPageListed = true}},
        {"frmContractLegal",
         LegalWindowDescription,
         RegisterLegalPages,
         TextLengths::FitTheirColumn,
         {.parent = QStringLiteral("'x'"),
          .rows = RowsBy::Parent,
          .listed = QStringLiteral("1"),
          .everyPageListed = true}},
        {"frmCBAnalysis",
         AnalysisWindowDescription,
         RegisterCBPages,
         TextLengths::Unchecked,
         {.key = QStringLiteral("1")}},
        {"frmProjects",
         ProjectWindowDescription,
         RegisterProjectPage,
         TextLengths::FitTheirColumn,
         {.key = QStringLiteral("'1'")}},
        {"frmProposal",
         ProposalWindowDescription,
         RegisterProposalPages,
         TextLengths::FitTheirColumn,
         {.parent = QStringLiteral("'x'"),
          .rows = RowsBy::KeyForChildren,
          .listed = QStringLiteral("1")}},
        {"frmVendor",
         VendorWindowDescription,
         RegisterVendorPages,
         TextLengths::Unchecked,
         {.key = QStringLiteral("1")}},
    };
    return list;
}

// A record of each kind the record-number lists offer.
const QStringList& numberedRecords()
{
    static const QStringList sql = {
        "insert into projects (project_number, project_title) values ('P-1', 'Bridge')",
        "insert into contracts (contract_number, title) values ('C-1', 'Deck')",
        "insert into proposals (proposal_number, title) values (1, 'Piers')",
    };
    return sql;
}

// The user goes through every input of the page, typing nothing, and then
// to `away`.
void walkThrough(const RecordPage& page, QWidget* away)
{
    for (QWidget* input : page.boundInputs()) {
        if (!input->isVisible() || !input->isEnabled())
            continue;
        input->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    away->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

} // namespace

class tst_pagebinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void everyDescribedPageIsShownByAWindow();
    void statementsRunOnTheEngine_data();
    void statementsRunOnTheEngine();
    void aShownRowIsNoEdit_data();
    void aShownRowIsNoEdit();
    void everyPageShowsARowUnchanged_data();
    void everyPageShowsARowUnchanged();
};

void tst_pagebinding::initTestCase()
{
    for (const WindowUnderTest& w : windows())
        w.registerPages();
    // The windows a stored row is shown in.
    RegisterVendorWindow();
}

void tst_pagebinding::pagesBindTheColumnsOfTheirStatement_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("frameType");
    for (int i = 0; i < int(windows().size()); ++i) {
        const WindowUnderTest& w = windows()[std::size_t(i)];
        // Every frame type but the category list shows a described page;
        // the contract's page is shown by two.
        for (const FrameTypeSpec& f : w.describe().frameTypes)
            if (f.frameType > 0)
                QTest::addRow("%s: %s (frame type %d)", w.name, qPrintable(f.classId), f.frameType)
                    << i << f.frameType;
    }
}

void tst_pagebinding::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, window);
    QFETCH(int, frameType);
    const WindowUnderTest& w = windows()[std::size_t(window)];
    checks::CheckPageBinding(w.describe(), frameType, w.lengths);
}

void tst_pagebinding::everyDescribedPageIsShownByAWindow()
{
    QStringList shown;
    for (const WindowUnderTest& w : windows())
        for (const FrameTypeSpec& f : w.describe().frameTypes)
            shown << f.classId;
    const QStringList described = DescribedPages();
    for (const QString& id : described)
        QVERIFY2(shown.contains(id), qPrintable(id));
    // ... and every page a window shows is described, the list aside.
    for (const QString& id : std::as_const(shown))
        QVERIFY2(id == QLatin1String("Quorvane.ctlLV") || described.contains(id), qPrintable(id));
}

void tst_pagebinding::everyPageShowsARowUnchanged_data()
{
    pagesBindTheColumnsOfTheirStatement_data();
}

void tst_pagebinding::everyPageShowsARowUnchanged()
{
    QFETCH(int, window);
    QFETCH(int, frameType);
    const WindowUnderTest& w = windows()[std::size_t(window)];
    const WindowDescription d = w.describe();
    const FrameTypeSpec* frame = d.frameType(frameType);
    QVERIFY(frame);
    const PageSpec* spec = d.findPage(frame->pageNumber);
    QVERIFY(spec);
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    QCOMPARE(test::FirstFailing(numberedRecords()), QString());
    test::ScriptedMessages boxes;
    QWidget host;
    host.resize(900, 700);
    auto* page = qobject_cast<RecordPage*>(CreatePage(frame->classId, &host));
    QVERIFY(page);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    // A new row of the page's table whose every list names its last row.
    RecordSetPtr rs = BuildRecordSet(d.selectText(*spec) + QStringLiteral(" where 1 = 0"), false,
                                     true, true, d.readTable(*spec));
    QVERIFY(rs);
    rs->addNew();
    for (const InputSpec& input : BindingOrder(page->description()))
        if (LookupCombo* list = page->combo(input.index);
            input.kind == InputKind::Combo && list && list->rowCount() > 1)
            rs->setValue(input.column, list->rowKey(list->rowCount() - 1));
    QSignalSpy changes(page, &PageControl::Change);
    page->SetForm(*rs);
    changes.clear(); // the window forgets what showing the row raised

    walkThrough(*page, &host);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(boxes.texts(), QStringList());
}

void tst_pagebinding::statementsRunOnTheEngine_data()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < int(windows().size()); ++i)
        QTest::newRow(windows()[std::size_t(i)].name) << i;
}

void tst_pagebinding::statementsRunOnTheEngine()
{
    QFETCH(int, window);
    const WindowUnderTest& w = windows()[std::size_t(window)];
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    const WindowDescription d = w.describe();
    checks::CheckPageStatements(d, w.keys);
    if (QTest::currentTestFailed() || !d.parentList.present())
        return;
    // The list of parents, for every user and for a level-1 user (who sees
    // only their own) whose id holds a quote.
    const QScopedValueRollback<QString> user(CurrentUserID, QStringLiteral("O'Hara"));
    const std::int32_t start = SecurityLevel;
    const QScopedValueRollback<std::int32_t> level(SecurityLevel);
    for (const std::int32_t security : {start, 5, 1}) {
        SecurityLevel = security;
        for (const bool all : {false, true}) {
            // The list page's rows and the tree's, as their reads put them
            // together: the values of the rows meeting the condition,
            // ordered by each; the tree's caption is one of the values.
            const ParentListSpec& list = d.parentList;
            QVERIFY(list.treeCaption >= 0 && list.treeCaption < list.listValues.size() - 1);
            const QString condition = list.listCondition(all);
            for (const QString& value : list.listValues) {
                const QString sql =
                    QStringLiteral("select ") + list.listValues.join(QStringLiteral(", ")) +
                    QStringLiteral(" from ") + list.listFrom +
                    (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition) +
                    QStringLiteral(" order by ") + value;
                QVERIFY2(BuildRecordSet(sql, true, false, false), qPrintable(sql));
            }
        }
    }
}

void tst_pagebinding::aShownRowIsNoEdit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("node");
    // Each row is read with the numbered records in the database: a stored
    // number shows in its list's text while the list holds a row of it too.
    QTest::newRow("frmVendor: history naming a project and a contract")
        << QStringLiteral("frmVendor")
        << QStringList{"insert into vendors (vendor_number, vendor_name) values (1, 'Acme')",
                       "insert into vendor_history (report_number, project_number, "
                       "contract_number, remarks, vendor_number) values (1, 'P-1', 'C-1', "
                       "'On time', 1)"}
        << QStringLiteral("1") << QStringLiteral("HI1");
}

void tst_pagebinding::aShownRowIsNoEdit()
{
    QFETCH(QString, window);
    QFETCH(QStringList, rows);
    QFETCH(QString, parent);
    QFETCH(QString, node);
    test::ProgramFolderFixture folder;
    test::TestDatabase db(folder);
    QV_REQUIRE_DB(db);
    const QScopedValueRollback<QString> user(CurrentUserID, QStringLiteral("Admin"));
    const QScopedValueRollback<std::int32_t> level(SecurityLevel, 5);
    QCOMPARE(test::FirstFailing(numberedRecords() + rows), QString());
    test::ScriptedMessages boxes;
    QCOMPARE(LoadForm(window, true), 1);
    QPointer<RecordWindow> shown = qobject_cast<RecordWindow*>(FindOpenForm(window));
    QVERIFY(shown);
    const auto closeUnasked = qScopeGuard([&shown] {
        if (shown) {
            shown->setChanged(false);
            delete shown.data();
        }
    });
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QVERIFY(shown->GetRecord(parent));
    QVERIFY(shown->ParseKey(node));
    const auto unchanged = [&shown] {
        return !shown->isChanged() && !shown->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save);
    };
    QVERIFY(unchanged());

    // The user goes through every input and back to the tree, typing nothing.
    auto* page = qobject_cast<RecordPage*>(shown->page());
    QVERIFY(page);
    walkThrough(*page, shown->trvMinor());
    QVERIFY(unchanged());
    // ... and leaves the record without being asked to save it.
    QVERIFY(shown->ParseKey(node));
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(tst_pagebinding)
#include "tst_pagebinding.moc"
