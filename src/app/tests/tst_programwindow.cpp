#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "Wiring.h"
#include "admin/frmAudit.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "mainwindow/frmMDI.h"
#include "navigation/KeyedTree.h"
#include "navigation/clsTreeview.h"
#include "navigation/frmSearch.h"
#include "platform/ProfileFile.h"
#include "records/RecordWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace qv;

// The main window with the program's own windows in it, as a user meets it:
// its place and size are the user's, whatever opens inside it, and File >
// Exit ends the program in one go.
class tst_programwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void recordWindowsKeepTheMainWindowsPlace_data();
    void recordWindowsKeepTheMainWindowsPlace();
    void aRecordAnotherUserDeletedLeavesTheTree_data();
    void aRecordAnotherUserDeletedLeavesTheTree();
    void exitWhileATypedQueryRunsEndsTheProgram();
    void exitWhileASearchRunsEndsTheProgram();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    QPointer<frmMDI> window_;
};

void tst_programwindow::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    ToolBarVisible = true;
    ShowTreeview = true;
    ScreenWidth = 60;
    ScreenHeight = 60;
    QApplication::setQuitOnLastWindowClosed(false);
    // Neither wizard nor tip over the windows under test.
    ProfileFile(SettingsPath()).write("MAINWIN", "LoadWizard", "FALSE");
    ProfileFile(SettingsPath()).write("TipofDay", "LoadOnStart", "FALSE");
    const QString failed = test::FirstFailing({
        "insert into contracts (contract_number, title) values ('C-1', 'Road repair')",
        "insert into vendors (vendor_number, vendor_name) values (1, 'O''Brien Supply')",
        "insert into proposals (proposal_number, title) values ('P-1', 'Bridge')",
        "insert into clients (client_number, organization_name) values (1, 'County')",
        "insert into projects (project_number, project_title) values (1, 'Harbour')",
        "insert into cost_benefit_risk_analysis (CBA_number, description) values (1, 'Ferry')",
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    boxes_ = std::make_unique<test::ScriptedMessages>();
    WireProgram();
}

void tst_programwindow::init()
{
    window_ = new frmMDI;
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
}

void tst_programwindow::cleanup()
{
    delete window_.data();
    for (QWidget* w : OpenForms())
        delete w;
}

void tst_programwindow::cleanupTestCase()
{
    boxes_.reset();
    db_.reset();
    folder_.reset();
}

void tst_programwindow::recordWindowsKeepTheMainWindowsPlace_data()
{
    QTest::addColumn<QString>("form");
    for (const char* form :
         {"frmContracts", "frmVendor", "frmProposal", "frmClient", "frmProjects", "frmCBAnalysis"})
        QTest::newRow(form) << QString::fromLatin1(form);
}

// A main window lower than the record pages: the record window fits its
// window area and its page scrolls; the main window neither grows nor moves,
// while the window is open or after it has closed.
void tst_programwindow::recordWindowsKeepTheMainWindowsPlace()
{
    QFETCH(QString, form);
    window_->showNormal();
    const QRect placed(40, 30, 700, 450);
    window_->setGeometry(placed);
    QTRY_COMPARE(window_->geometry(), placed);
    QVERIFY(LoadForm(form, true) == 1);
    auto* record = qobject_cast<records::RecordWindow*>(FindOpenForm(form));
    QVERIFY(record);
    auto* sub = qobject_cast<QMdiSubWindow*>(record->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(sub->isMaximized());
    // Whatever the window does once it is placed has had its turn.
    QTest::qWait(300);
    QCOMPARE(window_->geometry(), placed);
    QMdiArea* area = window_->mdiArea();
    QVERIFY2(area->viewport()->rect().contains(sub->geometry()),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(sub->width())
                            .arg(sub->height())
                            .arg(area->viewport()->width())
                            .arg(area->viewport()->height())));
    QVERIFY(!area->verticalScrollBar()->isVisible());
    sub->close();
    QTRY_VERIFY(!FindOpenForm(form));
    QCOMPARE(window_->geometry(), placed);
}

void tst_programwindow::aRecordAnotherUserDeletedLeavesTheTree_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("entry"); // the node clicked to open the record
    QTest::addColumn<QString>("box");   // "" for none
    QTest::newRow("contract") << "CO"
                              << "C-9"
                              << "contracts where contract_number = 'C-9'"
                              << "contracts (contract_number, title) values ('C-9', 'Road gone')"
                              << "CSC-9"
                              << "Contract #C-9 not found.  Unloading Form.";
    // The windows that list their records say nothing of a record that is
    // not there; above all not that the user has no right to see it.
    const QString refused;
    QTest::newRow("proposal") << "PR"
                              << "P-9"
                              << "proposals where proposal_number = 'P-9'"
                              << "proposals (proposal_number, title) values ('P-9', 'Bridge gone')"
                              << "PRP-9" << refused;
    QTest::newRow("project")
        << "PJ"
        << "9"
        << "projects where project_number = '9'"
        << "projects (project_number, project_title) values ('9', 'Harbour gone')"
        << "PJ9" << refused;
    QTest::newRow("analysis")
        << "CB"
        << "9"
        << "cost_benefit_risk_analysis where CBA_number = 9"
        << "cost_benefit_risk_analysis (CBA_number, description) values (9, 'Ferry gone')"
        << "CB9" << refused;
}

// A record listed in the navigation tree that another user has deleted since:
// opening it from the tree finds it gone, and it leaves the tree with no
// blank node, the family's other records staying listed.
void tst_programwindow::aRecordAnotherUserDeletedLeavesTheTree()
{
    QFETCH(QString, family);
    QFETCH(QString, key);
    QFETCH(QString, table);
    QFETCH(QString, insert);
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QVERIFY(ExecuteSQL(QStringLiteral("insert into ") + insert));
    auto* nav = window_->findChild<clsTreeview*>();
    QVERIFY(nav);
    KeyedTree* tree = nav->TreeView1();
    nav->TreeView1_NodeClick(tree->Item(family + QStringLiteral("_new")));
    QTRY_VERIFY(nav->Node(family + key));
    const int listed = tree->Item(family + QStringLiteral("_new"))->childCount();
    KeyedNode* opened = family == QLatin1String("CO") ? tree->Item(entry) : nav->Node(entry);
    QVERIFY(opened);
    tree->setCurrentItem(opened);

    QVERIFY(ExecuteSQL(QStringLiteral("delete from ") + table));
    boxes_->clear();
    if (!box.isEmpty())
        boxes_->answer(vbOK);
    nav->TreeView1_NodeClick(opened);
    QCOMPARE(boxes_->texts(), box.isEmpty() ? QStringList() : QStringList{box});
    QTRY_VERIFY(!tree->nodeModel()->Held(family + key));
    KeyedNode* category = tree->Item(family + QStringLiteral("_new"));
    QCOMPARE(category->childCount(), listed - 1);
    for (int i = 0; i < category->childCount(); ++i)
        QVERIFY(!category->child(i)->text(0).trimmed().isEmpty());
}

// Exit while a typed query runs stops the query, closes its window and then
// the main window: one Exit, not two.
void tst_programwindow::exitWhileATypedQueryRunsEndsTheProgram()
{
    QVERIFY(LoadForm(QStringLiteral("frmAudit"), true) == 1);
    QPointer<admin::frmAudit> audit =
        qobject_cast<admin::frmAudit*>(FindOpenForm(QStringLiteral("frmAudit")));
    QVERIFY(audit);
    audit->tabSearch()->setCurrentIndex(1);
    audit->sqlText()->setPlainText(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c) select count(*) from c"));
    bool running = false;
    QTimer::singleShot(500, window_.data(), [&] {
        running = audit && audit->cancelButton()->isVisible();
        window_->runMenuCommand(QStringLiteral("mnuExit"));
    });
    audit->cmdSearch_Click();
    QVERIFY(running);
    QTRY_VERIFY(audit.isNull());
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(MainWindow, nullptr);
}

// The same while the database search runs: the search stops, its window goes
// once the search has returned, and the main window with it.
void tst_programwindow::exitWhileASearchRunsEndsTheProgram()
{
    QVERIFY(LoadForm(QStringLiteral("frmSearch"), true) == 1);
    QPointer<frmSearch> search =
        qobject_cast<frmSearch*>(FindOpenForm(QStringLiteral("frmSearch")));
    QVERIFY(search);
    search->chkAll()->click();
    search->txtSearch()->setText(QStringLiteral("anything"));
    bool running = false;
    // Events first run between the tables the search reads.
    QTimer::singleShot(0, window_.data(), [&] {
        running = search && search->searchRunning();
        window_->runMenuCommand(QStringLiteral("mnuExit"));
    });
    search->cmdSearch_Click();
    QVERIFY(running);
    QTRY_VERIFY(search.isNull());
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(MainWindow, nullptr);
}

QTEST_MAIN(tst_programwindow)
#include "tst_programwindow.moc"
