/*
 * These tests drive the navigation panel as a user would, through its tabs, buttons, lists and
 * tree, and check the widgets, signals and message boxes that result. Each test gets a new panel
 * from init, along with a program folder and a scripted message recorder, and cleanup takes them
 * down in a fixed order. An answer to a message box has to be queued before the action that raises
 * the box. Tests with a _data partner run once for each row of its table. The last tests follow
 * clicks, keys and typed letters from the tree widget to the panel's NodeClick signal.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace qv;

class TestCtlTree : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again before each data row, so no row sees
    // state left by another. The globals come first and the panel last, so the panel is built with
    // the level, the user, the folder and the message recorder already in place.
    void init()
    {
        ResetGlobals();
        SecurityLevel = 5;
        CurrentUserID = QStringLiteral("jdoe");
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        messages_ = std::make_unique<test::ScriptedMessages>();
        panel_ = std::make_unique<ctlTree>();
        panel_->show();
    }
    void cleanup()
    {
        // The panel goes first, while the message recorder and the folder it may still use exist.
        // Resetting is harmless when a test has already destroyed the panel itself.
        panel_.reset();
        // Objects given to deleteLater would otherwise wait for an event loop that does not run
        // here. Forcing their deletion keeps them from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A queued answer that no box consumed means an expected message did not appear, so this
        // fails the test even if its own checks passed.
        QVERIFY(messages_->allAnswersUsed());
        messages_.reset();
        folder_.reset();
    }

    void startsOnTheTree()
    {
        QCOMPARE(panel_->tsTree()->count(), 2);
        QCOMPARE(panel_->tsTree()->tabText(0), QStringLiteral("&Treeview"));
        QCOMPARE(panel_->tsTree()->tabText(1), QStringLiteral("&Search"));
        QCOMPARE(panel_->tsTree()->currentIndex(), 0);
        QVERIFY(panel_->trvSearch()->isVisible());
        QVERIFY(!panel_->fraSearch()->isVisible());
        // No module has been set yet, so 2 is the panel's own starting value. The table list is
        // still empty at this point, because it is setModule that fills it.
        QCOMPARE(panel_->module(), 2);
        QVERIFY(panel_->ShowView());
        QCOMPARE(panel_->cmbTables()->rowCount(), 0);
        QVERIFY(!panel_->searchWindow());
        // Changing the tab is all that swaps the tree for the search frame; the test touches
        // neither widget directly.
        panel_->tsTree()->setCurrentIndex(1);
        QVERIFY(!panel_->trvSearch()->isVisible());
        QVERIFY(panel_->fraSearch()->isVisible());
        // Every input carries its caption for screen readers.
        QCOMPARE(panel_->txtInput()->accessibleName(), QStringLiteral("Search for:"));
        QCOMPARE(panel_->cmbTables()->accessibleName(), QStringLiteral("Look In Table(s):"));
    }

    void tableList_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("ownerVisible");
        QTest::newRow("projects") << 5 << 5 << QStringList{"Search All Tables...", "Projects"}
                                  << true;
        QTest::newRow("clients") << 0 << 5
                                 << QStringList{"Search All Tables...", "Clients",
                                                "Client Contacts"}
                                 << false;
        // An empty caption list means that the list is not checked, not that it should be empty.
        // Module 3 does have rows, since searchGoesToOwnWindow picks its third one.
        QTest::newRow("vendors") << 3 << 5 << QStringList{} << false;
        QTest::newRow("contracts at level 1") << 2 << 1 << QStringList{} << false;
        QTest::newRow("analyses at level 2")
            << 1 << 2 << QStringList{"Search All Tables...", "CB/RA", "Costs", "Benefits"} << true;
    }
    void tableList()
    {
        QFETCH(int, module);
        QFETCH(int, level);
        QFETCH(QStringList, captions);
        QFETCH(bool, ownerVisible);
        // The level has to change before setModule runs, so that the panel works with the row's
        // level and not with the 5 set by init.
        SecurityLevel = level;
        panel_->setModule(module);
        QCOMPARE(panel_->module(), module);
        if (!captions.isEmpty()) {
            QStringList shown;
            for (int i = 0; i < panel_->cmbTables()->rowCount(); ++i)
                shown << panel_->cmbTables()->rowText(i);
            QCOMPARE(shown, captions);
            // Keys run one behind the row numbers: row 0, the search of all tables, has key -1,
            // row 1 has key 0 and row 2 has key 1. searchGoesToOwnWindow relies on the same
            // offset.
            QCOMPARE(panel_->cmbTables()->rowKey(0), QStringLiteral("-1"));
            QCOMPARE(panel_->cmbTables()->rowKey(1), QStringLiteral("0"));
            QCOMPARE(panel_->cmbTables()->selectedIndex(), 0);
        }
        // isVisible is false for any widget on a hidden page, so without this switch the owner box
        // would look hidden for every module.
        panel_->tsTree()->setCurrentIndex(1);
        QCOMPARE(panel_->chkOwner()->isVisible(), ownerVisible);
    }

    void unknownFamilyLeavesListEmpty()
    {
        // Module 0 fills the list with three rows first. Only then does the empty list after
        // module 9 prove that old rows are cleared and not merely that none were added.
        panel_->setModule(0);
        panel_->setModule(9);
        QCOMPARE(panel_->cmbTables()->rowCount(), 0);
        QCOMPARE(panel_->module(), 9);
    }

    void blankSearchText()
    {
        panel_->setModule(2);
        panel_->tsTree()->setCurrentIndex(1);
        // Text made of blanks counts as missing, although the blanks around real text are kept, as
        // the " acme " search shows.
        panel_->txtInput()->setText("   ");
        // The answer is queued before the click because the box is raised and answered inside the
        // click itself.
        messages_->answer(vbOK);
        panel_->cmdSearch()->click();
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text, QStringLiteral("Please enter a Search Item."));
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Missing Item"));
        QCOMPARE(messages_->boxes()[0].icon(), int(vbInformation));
        QVERIFY(!panel_->searchWindow());
        // Focus can only be checked while one of the program's windows is active. On a platform
        // that activates none, the second half lets the check pass.
        QVERIFY(panel_->txtInput()->hasFocus() || !QApplication::activeWindow());
    }

    void searchGoesToOwnWindow_data()
    {
        // The three rows pair each way of starting a search, the button, Enter in the text and
        // Enter in the list, with a different table row, so the key passed on is checked for -1, 0
        // and 1.
        QTest::addColumn<int>("tableRow");
        QTest::addColumn<QString>("tableKey");
        QTest::addColumn<QString>("how");
        QTest::newRow("all tables, button") << 0 << "-1"
                                            << "button";
        QTest::newRow("third item, enter in text") << 2 << "1"
                                                   << "enter text";
        QTest::newRow("second item, enter in list") << 1 << "0"
                                                    << "enter list";
    }
    void searchGoesToOwnWindow()
    {
        QFETCH(int, tableRow);
        QFETCH(QString, tableKey);
        QFETCH(QString, how);
        panel_->setModule(3);
        panel_->tsTree()->setCurrentIndex(1);
        panel_->txtInput()->setText(" acme ");
        panel_->cmbTables()->setSelectedIndex(tableRow);
        if (how == "button")
            panel_->cmdSearch()->click();
        else if (how == "enter text")
            QTest::keyClick(panel_->txtInput(), Qt::Key_Return);
        else
            QTest::keyClick(panel_->cmbTables(), Qt::Key_Return);
        // The pointer is null until the first search, as startsOnTheTree checks, so it is tested
        // before anything is read through it.
        frmSearch* search = panel_->searchWindow();
        QVERIFY(search);
        QVERIFY(search->isVisible());
        // The text goes as typed, with the family and the table's position.
        QCOMPARE(search->txtSearch()->text(), QStringLiteral(" acme "));
        QCOMPARE(search->tsSearch()->currentIndex(), 1);
        LookupCombo* section = search->cmbType(0);
        // The first list of the search window is keyed by module number, so the 3 given to
        // setModule comes back here as the text "3".
        QCOMPARE(section->rowKey(section->selectedIndex()), QStringLiteral("3"));
        LookupCombo* tables = search->cmbType(1);
        QCOMPARE(tables->rowKey(tables->selectedIndex()), tableKey);
        // Only the start of the caption is compared; what follows it is left open.
        QVERIFY(search->lblCaption(7)->text().startsWith(QStringLiteral("Search Completed, ")));
        // The search leaves the search tab shown.
        QCOMPARE(panel_->tsTree()->currentIndex(), 1);

        // A second search reuses the window.
        panel_->cmdSearch()->click();
        QCOMPARE(panel_->searchWindow(), search);
    }

    void ownerFlagGoesWithTheSearch()
    {
        panel_->setModule(2);
        panel_->tsTree()->setCurrentIndex(1);
        // The box starts in whatever state the panel gives it, so it is set outright and not
        // toggled with a click.
        panel_->chkOwner()->setChecked(true);
        panel_->txtInput()->setText("x");
        panel_->cmdSearch()->click();
        QVERIFY(panel_->searchWindow()->chkOwner(2)->isChecked());
    }

    void searchWindowGoesWithThePanel()
    {
        panel_->setModule(5);
        panel_->txtInput()->setText("x");
        panel_->cmdSearch()->click();
        // QPointer turns null when its object is destroyed, which lets the test see the window's
        // end without touching freed memory.
        QPointer<frmSearch> search = panel_->searchWindow();
        QVERIFY(search);
        panel_.reset();
        // The window may go with the panel at once or through deleteLater. Running the deferred
        // deletions covers both before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!search);
    }

    void showViewHidesTheViewPart()
    {
        // The search tab must be in front, or the widgets below would count as invisible whatever
        // setShowView did.
        panel_->tsTree()->setCurrentIndex(1);
        panel_->setShowView(false);
        QVERIFY(!panel_->ShowView());
        // The casts give the braced list one element type; the loop could not deduce one from
        // labels, buttons and lines mixed together.
        for (QWidget* w :
             {static_cast<QWidget*>(panel_->lblItem(2)), static_cast<QWidget*>(panel_->cmdView()),
              static_cast<QWidget*>(panel_->cmdDefault()), static_cast<QWidget*>(panel_->Line(1)),
              static_cast<QWidget*>(panel_->Line(2))})
            QVERIFY(!w->isVisible());
        // The check box is not part of what setShowView(false) hides, so it must still be visible
        // here.
        QVERIFY(panel_->chkView()->isVisible());
        panel_->setShowView(true);
        QVERIFY(panel_->cmdView()->isVisible());
        panel_->setViewCaption(QStringLiteral("Display Inactive Vendors"));
        QCOMPARE(panel_->chkView()->text(), QStringLiteral("Display Inactive Vendors"));
        QCOMPARE(panel_->ViewCaption(), QStringLiteral("Display Inactive Vendors"));
    }

    void displayView_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked") << true;
        QTest::newRow("clear") << false;
    }
    void displayView()
    {
        QFETCH(bool, checked);
        QList<bool> values;
        // Collecting the values in a list, and not just keeping the last one, means the comparison
        // with a single-element list also proves that ShowAll was raised exactly once.
        connect(panel_.get(), &ctlTree::ShowAll, this, [&values](bool& v) { values << v; });
        panel_->tsTree()->setCurrentIndex(1);
        panel_->chkView()->setChecked(checked);
        panel_->cmdView()->click();
        QCOMPARE(values, QList<bool>{checked});
        QCOMPARE(panel_->tsTree()->currentIndex(), 0);
        QVERIFY(panel_->trvSearch()->isVisible());
    }

    void returnToDefault()
    {
        bool checkedWhenRaised = false;
        int raised = 0;
        connect(panel_.get(), &ctlTree::ReturnDefault, this, [&] {
            ++raised;
            // The state is read inside the handler to fix the order: listeners of ReturnDefault
            // still see the box checked, and it is cleared only after the signal. Clearing it
            // first would fail the checkedWhenRaised test below.
            checkedWhenRaised = panel_->chkView()->isChecked();
        });
        panel_->tsTree()->setCurrentIndex(1);
        panel_->chkView()->setChecked(true);
        panel_->cmdDefault()->click();
        QCOMPARE(raised, 1);
        QVERIFY(checkedWhenRaised);
        QVERIFY(!panel_->chkView()->isChecked());
        QCOMPARE(panel_->tsTree()->currentIndex(), 0);
    }

    void nodesAndEvents()
    {
        QList<QString> clicked, expanded;
        connect(panel_.get(), &ctlTree::NodeClick, this,
                [&](KeyedNode* n) { clicked << KeyedTree::Key(n); });
        connect(panel_.get(), &ctlTree::Expand, this,
                [&](KeyedNode* n) { expanded << KeyedTree::Key(n); });
        // With no nodes in the tree there is nothing to fall back on, so the answer is null. Once
        // nodes exist, the same call selects the first one.
        QVERIFY(!panel_->SelectedItem());
        // The empty first argument puts the node at the top level. The next two calls name CO_1
        // there with tvwChild and so hang their nodes below it.
        panel_->Add({}, KeyedTree::tvwLast, "CO_1", "Contract 1", 1);
        panel_->Add("CO_1", KeyedTree::tvwChild, "DT1", "Dates", 2);
        panel_->Add("CO_1", KeyedTree::tvwChild, "AC1", "Actions", 2);
        QCOMPARE(panel_->Nodes->Count(), 3);
        // No node selected: the first is selected and answered.
        KeyedNode* first = panel_->SelectedItem();
        QCOMPARE(KeyedTree::Key(first), QStringLiteral("CO_1"));
        QVERIFY(first->isSelected() || panel_->Nodes->currentItem() == first);
        panel_->setSelectedItem(panel_->Nodes->Item("AC1"));
        QCOMPARE(KeyedTree::Key(panel_->SelectedItem()), QStringLiteral("AC1"));
        // Expanding from code raises Expand just as the user's own expanding would, once for the
        // one node.
        panel_->Nodes->Item("CO_1")->setExpanded(true);
        QCOMPARE(expanded, QList<QString>{"CO_1"});
        // The click below needs real coordinates. visualItemRect gives a usable rectangle only
        // when the window is shown, the items are laid out and CO_1 is expanded.
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        QCoreApplication::processEvents();
        QTest::mouseClick(panel_->Nodes->viewport(), Qt::LeftButton, {},
                          panel_->Nodes->visualItemRect(panel_->Nodes->Item("DT1")).center());
        // The list holds DT1 alone, so the earlier setSelectedItem on AC1 raised no NodeClick.
        QCOMPARE(clicked, QList<QString>{"DT1"});

        // A duplicate key and an unknown key are reported.
        messages_->answer(vbOK).answer(vbOK);
        // A refused Add returns null and leaves the existing DT1 in place. The box it raises uses
        // the first queued answer, and the Remove of an unknown key uses the second.
        QVERIFY(!panel_->Add({}, KeyedTree::tvwLast, "DT1", "again", 0));
        panel_->Remove(QStringLiteral("nothing"));
        QCOMPARE(messages_->boxes().size(), 2);
        QVERIFY(messages_->boxes()[0].text.contains(QStringLiteral("TreeControl-Add")) ||
                messages_->boxes()[0].text.contains(QStringLiteral("Key is not unique")));
        // Removing a node takes its children along: the count falls from 3 to 0 although only CO_1
        // is named.
        panel_->Remove(QStringLiteral("CO_1"));
        QCOMPARE(panel_->Nodes->Count(), 0);
    }

    // A node reached with the keys is chosen as a click chooses it, once per
    // move; Enter chooses the node the tree stands on; a node chosen by the
    // program is no choice of the user's.
    void theKeyboardChoosesNodes()
    {
        QStringList clicked;
        connect(panel_.get(), &ctlTree::NodeClick, this,
                [&](KeyedNode* n) { clicked << KeyedTree::Key(n); });
        panel_->Add({}, KeyedTree::tvwLast, "CO_1", "Contract 1", 1);
        panel_->Add("CO_1", KeyedTree::tvwChild, "DT1", "Dates", 2);
        panel_->Add("CO_1", KeyedTree::tvwChild, "AC1", "Actions", 2);
        panel_->Nodes->Item("CO_1")->setExpanded(true);
        panel_->setSelectedItem(panel_->Nodes->Item("CO_1"));
        // Pending events are handled before the check, so a NodeClick that was merely delayed
        // would still be caught.
        QCoreApplication::processEvents();
        QVERIFY(clicked.isEmpty());

        KeyedTree* tree = panel_->Nodes;
        QTest::keyClick(tree, Qt::Key_Down);
        // QTRY_COMPARE keeps polling while events run, because the choice may be reported after
        // the key press has returned.
        QTRY_COMPARE(clicked, QStringList{"DT1"});
        QTest::keyClick(tree, Qt::Key_End);
        QTRY_COMPARE(clicked, (QStringList{"DT1", "AC1"}));
        // At the end a further Down moves nowhere and chooses nothing again.
        QTest::keyClick(tree, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(clicked.size(), 2);
        QTest::keyClick(tree, Qt::Key_Return);
        // Enter is compared without waiting, so its choice must be reported during the key press.
        // AC1 appears twice, once for End and once for Enter.
        QCOMPARE(clicked, (QStringList{"DT1", "AC1", "AC1"}));
        panel_->setSelectedItem(tree->Item("DT1"));
        QCoreApplication::processEvents();
        QCOMPARE(clicked.size(), 3);
    }

    // Letters typed in a tree whose records are read from the database a
    // page at a time (every record window's list of parents) choose the row
    // they find as a click does: the window then shows that record, and its
    // Save and Delete reach it rather than the record shown before.
    void lettersTypedInAListedTreeChooseTheRowFound()
    {
        test::TestDatabase db(*folder_);
        QV_REQUIRE_DB(db);
        // Doubled quotes are SQL's way of writing one quote inside a string, so the third name is
        // stored as Kelly's Asphalt.
        QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values "
                           "(1, 'Brady Kerbs'), (2, 'D''Arcy Paving'), (3, 'Kelly''s Asphalt'), "
                           "(4, 'Zed Works')"));
        QStringList clicked;
        connect(panel_.get(), &ctlTree::NodeClick, this,
                [&](KeyedNode* n) { clicked << KeyedTree::Key(n); });
        KeyedTree* tree = panel_->Nodes;
        KeyedNode* top = tree->Add({}, KeyedTree::tvwLast, "VE", "Vendors");
        ListedRows rows;
        rows.source = std::make_unique<SqlRowSource>(
            QStringLiteral("vendors"), QStringList{"vendor_number", "vendor_name"}, 0);
        // The source is opened before it is moved into the model, since rows no longer owns it
        // after ListChildren.
        rows.source->open();
        // A row's node key is this prefix followed by its vendor number, so Zed Works, number 4,
        // becomes VE4.
        rows.keyPrefix = QStringLiteral("VE");
        tree->nodeModel()->ListChildren(top, std::move(rows));
        top->setExpanded(true);
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        // The rows arrive page by page while events run, so the test waits until the last one can
        // be found by its key.
        QTRY_VERIFY(tree->Item("VE4"));
        // The user opens Zed Works, then types the first letters of Kelly's.
        tree->setFocus();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->Item("VE4")).center());
        QCOMPARE(clicked, QStringList{"VE4"});
        // As from a keyboard: each key is handled before the next comes.
        for (const char letter : {'k', 'e', 'l'}) {
            QTest::keyClick(tree, letter);
            QTest::qWait(50);
        }
        // The letters spell the start of Kelly's Asphalt, vendor 3, and the current node has to
        // move there from VE4.
        QCOMPARE(KeyedTree::Key(tree->currentItem()), QStringLiteral("VE3"));
        // Chosen once: the letters after the first find the same row.
        QCOMPARE(clicked, (QStringList{"VE4", "VE3"}));
    }

private:
    // Members are destroyed in reverse order of declaration, so even without cleanup the panel
    // would go first, then the messages, then the folder.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    std::unique_ptr<ctlTree> panel_;
};

// QTEST_MAIN supplies main with an application object. The generated moc code is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCtlTree)
#include "tst_ctltree.moc"
