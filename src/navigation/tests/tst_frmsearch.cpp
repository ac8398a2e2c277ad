/*
 * Drives the search window through its own controls and calls, then reads back its result list,
 * its status caption and the message boxes it raised. The tests that look for records run against
 * a temporary database filled by InsertFixture, while the tests that open a result put lines into
 * the list by hand and compare the calls logged by fake record windows. Globals such as
 * SecurityLevel are set before open() makes the window. Answers to message boxes are queued before
 * the action that raises them, and cleanup checks that none is left over.
 */
#include "FakeWindows.h"
#include "NavigationFixture.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/search/SearchResultList.h"
#include "navigation/frmSearch.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace qv;

namespace
{

// Sorted, so a comparison does not depend on the order in which the search visits its tables.
// Expected lists must therefore be written in string order, with "0,COC-10" before "0,DTC-10".
// Duplicates stay in, so a record listed twice fails the comparison.
QStringList lineKeys(const SearchResultList* list)
{
    QStringList keys;
    for (int i = 0; i < list->rows()->size(); ++i)
        keys << list->lineKey(i);
    keys.sort();
    return keys;
}

// Gives the first match, or -1 when no row has the key. The result goes straight into
// setSelectedIndex, so a missing key shows up only in the checks that follow.
int rowOfKey(const LookupCombo* combo, const QString& key)
{
    for (int i = 0; i < combo->rowCount(); ++i)
        if (combo->rowKey(i) == key)
            return i;
    return -1;
}

// Same search by the shown text, which must match whole and in the same case.
int rowOfText(const LookupCombo* combo, const QString& text)
{
    for (int i = 0; i < combo->rowCount(); ++i)
        if (combo->rowText(i) == text)
            return i;
    return -1;
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot with a _data partner runs once
// for each row, with init() and cleanup() around every row, so each row has its own database and
// window.
class TestFrmSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { navtest::RegisterFakeWindows(); }

    // Level 5 and user jdoe are what a test gets unless it sets something else before open(). The
    // window is not made here for that reason. Without a database the fixture is skipped, and the
    // tests that need records guard themselves with QV_REQUIRE_DB.
    void init()
    {
        ResetGlobals();
        SecurityLevel = 5;
        CurrentUserID = QStringLiteral("jdoe");
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        messages_ = std::make_unique<test::ScriptedMessages>();
        // Built on the program folder, so the folder has to exist first and is released last in
        // cleanup().
        db_ = std::make_unique<test::TestDatabase>(*folder_);
        if (db_->ok())
            QVERIFY(navtest::InsertFixture());
    }
    void cleanup()
    {
        // Tests change static members of FakeRecordWindow, such as answer and closeOnGet, and
        // leave it to this call to put them back.
        navtest::ResetFakeWindows();
        // The window goes while the database and the message script still exist. If a test has
        // already destroyed it, the QPointer is null and the delete does nothing.
        delete search_;
        // deleteLater() only posts an event. Sending those events here destroys the objects
        // waiting for it before the database is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db_.reset();
        // A queued answer that nobody asked for fails the test, which catches a message box that
        // should have appeared and did not.
        QVERIFY(messages_->allAnswersUsed());
        messages_.reset();
        folder_.reset();
    }

    // Has no QV_REQUIRE_DB, so what it checks must hold before any search and without records: the
    // captions, the sorted lists and which controls are on.
    void startsEmpty()
    {
        open();
        QCOMPARE(search_->windowTitle(), QStringLiteral("Search Results"));
        QCOMPARE(search_->tsSearch()->currentIndex(), 0);
        QVERIFY(search_->fraArea()->isVisible());
        QVERIFY(!search_->fraSection()->isVisible());
        QVERIFY(!search_->cmdStop()->isEnabled());
        QCOMPARE(search_->lsvSearch()->rows()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Item"));
        QCOMPARE(search_->lsvSearch()->rows()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Key"));
        // The sections show sorted, the first chosen; its lists are built.
        LookupCombo* sections = search_->cmbType(0);
        // Nine sections, as many as the category check boxes that wholeDatabaseBox() walks
        // through.
        QCOMPARE(sections->rowCount(), 9);
        QCOMPARE(sections->rowText(0), QStringLiteral("Client Category"));
        QCOMPARE(sections->rowText(1), QStringLiteral("Contract (Contractors) Category"));
        QCOMPARE(sections->selectedIndex(), 0);
        QCOMPARE(search_->cmbType(1)->rowText(0),
                 QStringLiteral("Search All Tables in Category..."));
        QCOMPARE(search_->cmbType(1)->rowText(2), QStringLiteral("Client Contacts"));
        // The field list: the blank item first, then the fields by caption.
        LookupCombo* fields = search_->cmbType(2);
        // The blank item is a single space, not an empty string, and its key is the word None.
        QCOMPARE(fields->rowText(0), QStringLiteral(" "));
        QCOMPARE(fields->rowKey(0), QStringLiteral("None"));
        QCOMPARE(fields->rowText(1), QStringLiteral("Client Type"));
        QCOMPARE(fields->rowText(fields->rowCount() - 1), QStringLiteral("Status Date"));
        // Off at the start; chooseSection() clicks chkOwner(1) before it picks a field.
        QVERIFY(!fields->isEnabled());
        QVERIFY(search_->chkOwner(0)->isVisible());
    }

    // Below level 2 the owner choice is taken away but not the restriction: box 0 is hidden and
    // yet checked. The "level 1" row of areaSearch() shows the effect on the results.
    void ownerOptionsBelowLevelTwo()
    {
        SecurityLevel = 1;
        open();
        QVERIFY(!search_->chkOwner(0)->isVisible());
        QVERIFY(search_->chkOwner(0)->isChecked());
        QVERIFY(!search_->chkOwner(2)->isVisible());
    }

    // The box for everything and the nine category boxes move each other. click() is used because
    // it acts as a user does and emits clicked(), which setChecked() does not.
    void wholeDatabaseBox()
    {
        open();
        search_->chkAll()->click();
        for (int i = 0; i < 9; ++i)
            QVERIFY(search_->chkCategory(i)->isChecked());
        // Clearing one category must clear chkAll without chkAll then clearing the other eight,
        // which is why box 0 is checked again below. Setting the ninth category back turns chkAll
        // on by itself.
        search_->chkCategory(4)->click();
        QVERIFY(!search_->chkAll()->isChecked());
        QVERIFY(search_->chkCategory(0)->isChecked());
        search_->chkCategory(4)->click();
        QVERIFY(search_->chkAll()->isChecked());
        search_->chkAll()->click();
        for (int i = 0; i < 9; ++i)
            QVERIFY(!search_->chkCategory(i)->isChecked());
    }

    // Three spaces count as no text. After the message the search still runs to its normal end, so
    // the status names no items and Stop is off again.
    void blankAreaSearch()
    {
        open();
        search_->chkAll()->click();
        search_->txtSearch()->setText("   ");
        // Queued first, because the box is raised inside the click and needs its answer there.
        messages_->answer(vbOK);
        search_->cmdSearch()->click();
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text,
                 QStringLiteral("No value entered to search for.\n Required for Area searches."));
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Missing search item."));
        QCOMPARE(status(), QStringLiteral("Search Completed, No Items Found!"));
        QCOMPARE(search_->lsvSearch()->rows()->size(), 0);
        QVERIFY(!search_->cmdStop()->isEnabled());
    }

    // Text without a category is no error: no answer is queued, and the search simply ends with
    // nothing found.
    void noFamilyChosen()
    {
        open();
        search_->txtSearch()->setText("acme");
        search_->cmdSearch()->click();
        QCOMPARE(status(), QStringLiteral("Search Completed, No Items Found!"));
    }

    // A line key is the family number, a comma, and a record key whose first two letters tell the
    // table. So "0,COC-11" and "0,DTC-11" are the same contract, C-11, in two tables of family 0.
    void areaSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QStringList>("keys");
        const QStringList acme = {"0,AC1", "0,NO5", "1,PA1", "2,AM1", "3,CT2",
                                  "5,CO9", "6,CL1", "6,CO4", "7,QU7", "7,VE3"};
        // Upper case here and lower case in the next rows, over the same records, so the search
        // must ignore case.
        QTest::newRow("every family") << "ACME" << 5 << false << acme;
        // C-13 belongs to another user.
        QTest::newRow("only mine")
            << "acme" << 5 << true
            << QStringList{"0,AC1", "1,PA1", "2,AM1", "5,CO9", "6,CL1", "6,CO4", "7,QU7", "7,VE3"};
        // The box is left alone in this row, and the result must equal "only mine": the ten lines
        // of the first row less "0,NO5" and "3,CT2".
        QTest::newRow("level 1 keeps to own records")
            << "acme" << 1 << false
            << QStringList{"0,AC1", "1,PA1", "2,AM1", "5,CO9", "6,CL1", "6,CO4", "7,QU7", "7,VE3"};
        // The quote has to reach the query as part of the value, since a bare one would end the
        // SQL string early. As the only row with a single result, it also covers the singular "1
        // Record Found!".
        QTest::newRow("a name with a quote") << "o'malley" << 5 << false << QStringList{"7,VE1"};
        // The # stands for a digit, so the text finds C-10 to C-14. It also finds records that
        // refer to such a contract: "0,AC1" has C-10 in its key column.
        QTest::newRow("one character and a digit")
            << "c-1#" << 5 << false
            << QStringList{"0,AC1",    "0,COC-10", "0,COC-11", "0,COC-12", "0,COC-13",
                           "0,COC-14", "0,DTC-10", "0,DTC-11", "0,DTC-12", "0,DTC-13",
                           "0,NO5",    "1,PA1",    "2,AM1",    "3,CT2"};
    }
    // The click returns only when the search is over, so the list and the status can be compared
    // at once, with no waiting.
    void areaSearch()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(QString, text);
        QFETCH(int, level);
        QFETCH(bool, mine);
        QFETCH(QStringList, keys);
        SecurityLevel = level;
        open();
        search_->chkAll()->click();
        // Set only when the row asks for it, as at level 1 the window has checked the box itself.
        if (mine)
            search_->chkOwner(0)->setChecked(true);
        search_->txtSearch()->setText(text);
        search_->cmdSearch()->click();
        QCOMPARE(lineKeys(search_->lsvSearch()), keys);
        const QString count = keys.size() == 1
                                  ? QStringLiteral("1 Record Found!")
                                  : QStringLiteral("%1 Records Found!").arg(keys.size());
        QCOMPARE(status(), QStringLiteral("Search Completed, ") + count);
        QVERIFY(!search_->cmdStop()->isEnabled());
        // The progress bar goes back to zero at the end and does not stay full.
        QCOMPARE(search_->pbSearch()->value(), 0);
    }

    void resultLine()
    {
        QV_REQUIRE_DB(*db_);
        open();
        // The index of a check box is not the family number: box 2 brings the contract lines,
        // whose keys start with 0.
        search_->chkCategory(2)->click();
        search_->txtSearch()->setText("call");
        search_->cmdSearch()->click();
        const int line = search_->lsvSearch()->findLine("0,AC1");
        // findLine() gives a negative number for a key that is not listed, so this comes before
        // the row is read.
        QVERIFY(line >= 0);
        const RowListModel& rows = *search_->lsvSearch()->rows();
        QCOMPARE(rows.text(line, 0), QStringLiteral("Call acme"));
        QCOMPARE(rows.text(line, 1), QStringLiteral("Contract Actions"));
        QCOMPARE(rows.text(line, 2), QStringLiteral("C-10"));
        QVERIFY(!rows.data(rows.index(line, 0), Qt::DecorationRole).isNull());
    }

    // Empty text is allowed for a section and brings all its records. The third argument of
    // BeginSearch picks one table, with -1 for all of them.
    void sectionWithoutText()
    {
        QV_REQUIRE_DB(*db_);
        open();
        search_->BeginSearch(QString(), ModVendors, -1, false);
        // BeginSearch brings the section page to the front itself.
        QCOMPARE(search_->tsSearch()->currentIndex(), 1);
        QCOMPARE(lineKeys(search_->lsvSearch()), (QStringList{"7,QU7", "7,VE1", "7,VE2", "7,VE3"}));
        QCOMPARE(status(), QStringLiteral("Search Completed, 4 Records Found!"));
        // One table of the section.
        search_->BeginSearch(QString(), ModVendors, 5, false);
        // One line and not five: each search starts with an emptied list.
        QCOMPARE(lineKeys(search_->lsvSearch()), QStringList{"7,QU7"});
        QCOMPARE(status(), QStringLiteral("Search Completed, 1 Record Found!"));
        // A table number the family does not have: all tables.
        search_->BeginSearch(QString(), ModVendors, 42, false);
        QCOMPARE(search_->lsvSearch()->rows()->size(), 4);
    }

    // Dates are given in days from today, so the rows hold on whatever day they run. The expected
    // lists put the completion date of C-11 on today and that of C-12 on yesterday.
    void dateCondition_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("keys");
        // Stands for a date box left empty; dateCondition() tests for the same 99.
        const int none = 99;
        // Both ends count: from yesterday to today finds C-12 and C-11. The next row gives the
        // ends in reverse and must find the same.
        QTest::newRow("range") << -1 << 0 << QStringList{"0,COC-11", "0,COC-12"};
        QTest::newRow("range the other way") << 0 << -1 << QStringList{"0,COC-11", "0,COC-12"};
        // One date alone means that day, not an open range: C-12, a day earlier, stays out. The
        // same goes for a date in the second box alone.
        QTest::newRow("today alone") << 0 << none << QStringList{"0,COC-11"};
        QTest::newRow("yesterday in To alone") << none << -1 << QStringList{"0,COC-12"};
        QTest::newRow("same day twice") << 0 << 0 << QStringList{"0,COC-11"};
        // With neither date given the chosen field sets no condition, and all five contracts come
        // back.
        QTest::newRow("no date") << none << none
                                 << QStringList{"0,COC-10", "0,COC-11", "0,COC-12", "0,COC-13",
                                                "0,COC-14"};
    }
    void dateCondition()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, keys);
        open();
        chooseSection(ModContracts, "Actual Completion Date");
        if (from != 99)
            search_->wwDate(0)->setDate(QDate::currentDate().addDays(from));
        if (to != 99)
            search_->wwDate(1)->setDate(QDate::currentDate().addDays(to));
        // The contracts table only: the dates stand in another table.
        search_->cmbType(1)->setSelectedIndex(1);
        search_->tsSearch()->setCurrentIndex(1);
        search_->cmdSearch()->click();
        QCOMPARE(lineKeys(search_->lsvSearch()), keys);
    }

    // cmbType(1) is left on its first row, all tables, so the condition must also choose among the
    // rows of tables that do not hold the date.
    void dateConditionOnEveryTable()
    {
        QV_REQUIRE_DB(*db_);
        open();
        chooseSection(ModContracts, "Actual Completion Date");
        search_->wwDate(0)->setDate(QDate::currentDate());
        search_->tsSearch()->setCurrentIndex(1);
        search_->cmdSearch()->click();
        // The contract that ends today, in each of its tables.
        QCOMPARE(lineKeys(search_->lsvSearch()), (QStringList{"0,COC-11", "0,DTC-11"}));
    }

    // The kind of field decides which input is shown: a date field uses the two date boxes, while
    // Priority shows a list of values in cmbType(3).
    void lookupCondition()
    {
        QV_REQUIRE_DB(*db_);
        open();
        chooseSection(ModContracts, "Priority");
        LookupCombo* values = search_->cmbType(3);
        QVERIFY(values->isVisible());
        QVERIFY(!search_->wwDate(0)->isVisible());
        QCOMPARE(values->rowCount(), 3);
        // Row 0 of this list is the entry for all tables, so row 1 is the table that BeginSearch
        // calls 0.
        search_->cmbType(1)->setSelectedIndex(1);
        search_->tsSearch()->setCurrentIndex(1);
        // The blank value finds nothing.
        search_->cmdSearch()->click();
        // Unlike an empty date, a blank lookup value still counts as a condition, and no contract
        // meets it.
        QCOMPARE(status(), QStringLiteral("Search Completed, No Items Found!"));
        values->setSelectedIndex(rowOfText(values, "High"));
        search_->cmdSearch()->click();
        QCOMPARE(lineKeys(search_->lsvSearch()), QStringList{"0,COC-10"});
        // Without "Search by:" the field does not count.
        search_->chkOwner(1)->click();
        // chooseSection() had turned chkOwner(1) on, so this second click turns it off. "High" is
        // still selected in the disabled list, but the search must ignore it and find all five
        // contracts.
        QVERIFY(!values->isEnabled());
        search_->cmdSearch()->click();
        QCOMPARE(search_->lsvSearch()->rows()->size(), 5);
    }

    void sectionOwner_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("keys");
        const QStringList all = {"0,COC-10", "0,COC-11", "0,COC-12", "0,COC-13", "0,COC-14"};
        // C-13 is the one contract missing here, as it belongs to another user. Level 1 must give
        // this list even when ownerOnly is false.
        const QStringList mine = {"0,COC-10", "0,COC-11", "0,COC-12", "0,COC-14"};
        QTest::newRow("level 5") << 5 << false << int(ModContracts) << all;
        QTest::newRow("level 5, own") << 5 << true << int(ModContracts) << mine;
        QTest::newRow("level 1") << 1 << false << int(ModContracts) << mine;
        // Clients have no owner: asking for one changes nothing.
        QTest::newRow("clients, own")
            << 5 << true << int(ModClients) << QStringList{"6,CL1", "6,CL2", "6,CO4"};
    }
    void sectionOwner()
    {
        QV_REQUIRE_DB(*db_);
        QFETCH(int, level);
        QFETCH(bool, ownerOnly);
        QFETCH(int, family);
        QFETCH(QStringList, keys);
        SecurityLevel = level;
        open();
        // For contracts only table 0 is searched, which keeps the lists down to one line a
        // contract; for the other family all tables are.
        search_->BeginSearch(QString(), family, family == ModContracts ? 0 : -1, ownerOnly);
        QCOMPARE(lineKeys(search_->lsvSearch()), keys);
    }

    // Stops a search from inside itself. The rowsInserted handler runs while cmdSearch's click is
    // still on the stack, so Stop is pressed at a known point, after the first lines have come in.
    void stopKeepsWhatWasFound()
    {
        QV_REQUIRE_DB(*db_);
        {
            // Committed before the window opens, so all 300 notes, numbered 100 to 399, and the
            // report are there when the search starts.
            Transaction tx;
            for (int i = 100; i < 400; ++i)
                Execute(QStringLiteral("insert into contract_notes (note_number, subject, "
                                       "contract_number) values (%1, 'stop here', 'C-10')")
                            .arg(i));
            // A later table that the stopped search must not reach.
            Execute("insert into contract_reports (report_number, contract_number, remarks) "
                    "values (1, 'C-10', 'stop there')");
            tx.commit();
        }
        open();
        search_->chkCategory(2)->click();
        search_->txtSearch()->setText("stop");
        // The list can grow in several steps, and only the first insertion acts.
        int starts = 0;
        connect(search_->lsvSearch()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (starts++ > 0)
                return;
            // With QUORVANE_SHOTS set, the window as it searches is written
            // there as a picture, to be looked at.
            if (const QString shots = qEnvironmentVariable("QUORVANE_SHOTS"); !shots.isEmpty())
                search_->window()->grab().save(shots + "/frmSearch-searching.png");
            // A second start while one runs is refused.
            search_->cmdSearch()->click();
            search_->cmdStop()->click();
            // The caption changes as soon as Stop is pressed. The text with the number of records
            // replaces it once the search has wound up.
            QCOMPARE(status(), QStringLiteral("Search cancelled."));
        });
        search_->cmdSearch()->click();
        const int listed = search_->lsvSearch()->rows()->size();
        // The exact number depends on when the lines reach the list, so the test asks for at least
        // 100 and then wants the same number in the status.
        QVERIFY(listed >= 100);
        QVERIFY(search_->lsvSearch()->findLine("0,RE1") < 0);
        QCOMPARE(status(), QStringLiteral("Search Stopped, %1 Records Found!").arg(listed));
        QVERIFY(!search_->searchRunning());
    }

    // Closes the window from within its own search. The object has to outlive the search, whose
    // code is still running on it, and be destroyed afterwards.
    void closingDuringASearch()
    {
        QV_REQUIRE_DB(*db_);
        open();
        search_->chkAll()->click();
        search_->txtSearch()->setText("acme");
        QPointer<frmSearch> window(search_);
        bool aliveWhenClosed = false;
        connect(search_->lsvSearch()->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            // After the first close the window is hidden, so later insertions fall out here and
            // close() is called once.
            if (!window || !window->isVisible())
                return;
            window->close();
            // Carries out any deletion already posted. Had closing posted one while the search
            // ran, the window would be destroyed here and aliveWhenClosed would stay false.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveWhenClosed = !window.isNull();
        });
        search_->cmdSearch_Click();
        QVERIFY(aliveWhenClosed);
        // The search has returned, so by now the deletion must have been posted, and sending the
        // event destroys the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        search_ = nullptr;
    }

    // The number before the comma chooses the window: 0 opens frmContracts, 1
    // frmContractFinancial, 7 frmVendor. GetRecord then gets the key column, and ParseKey gets
    // what follows the comma.
    void openingResults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("contract dates")
            << "0,DTC-10"
            << "C-10"
            << QStringList{"frmContracts.GetRecord(C-10)", "frmContracts.ParseKey(DTC-10)"};
        QTest::newRow("budget line") << "1,BU7"
                                     << "C-10"
                                     << QStringList{"frmContractFinancial.GetRecord(C-10)",
                                                    "frmContractFinancial.ParseKey(BU7)"};
        // This window's GetRecord takes a second argument, which must be true.
        QTest::newRow("proposal") << "4,PRP-1"
                                  << "P-1"
                                  << QStringList{"frmProposal.GetRecord(P-1,true)",
                                                 "frmProposal.ParseKey(PRP-1)"};
        QTest::newRow("projects window")
            << "11,PJPJ-1"
            << "PJ-1" << QStringList{"frmProjects.GetRecord(PJ-1)", "frmProjects.ParseKey(PJPJ-1)"};
        // With an empty key column there is no record to fetch, so only ParseKey is called.
        QTest::newRow("no key column") << "7,VE3"
                                       << "" << QStringList{"frmVendor.ParseKey(VE3)"};
        // The key column passes whole, as "A,B", while ParseKey gets the line key only up to its
        // second comma.
        QTest::newRow("comma in the record key")
            << "0,COA,B"
            << "A,B" << QStringList{"frmContracts.GetRecord(A,B)", "frmContracts.ParseKey(COA)"};
        // From here on no window can be chosen from the key, so nothing is opened and no message
        // is expected.
        QTest::newRow("unknown window") << "9,XX1"
                                        << "1" << QStringList{};
        QTest::newRow("not a number") << "x,XX1"
                                      << "1" << QStringList{};
        QTest::newRow("no comma") << "0"
                                  << "1" << QStringList{};
    }
    // Needs no database, as the line is put in by hand and the windows are fakes. The order of the
    // calls counts: the record is fetched before the page is shown.
    void openingResults()
    {
        QFETCH(QString, key);
        QFETCH(QString, keyColumn);
        QFETCH(QStringList, calls);
        open();
        addLine(key, keyColumn);
        search_->lsvSearch_DblClick();
        QCOMPARE(navtest::FakeRecordWindow::calls, calls);
    }

    // When GetRecord answers false, the user is told so and ParseKey must not follow.
    void refusedRecord()
    {
        open();
        navtest::FakeRecordWindow::answer = false;
        addLine("7,QU7", "3");
        messages_->answer(vbOK);
        search_->lsvSearch_DblClick();
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList{"frmVendor.GetRecord(3)"});
        QCOMPARE(messages_->boxes().size(), 1);
        QCOMPARE(messages_->boxes()[0].text,
                 QStringLiteral("Unable to retrieve record. You do not have rights to see this "
                                "record."));
        QCOMPARE(messages_->boxes()[0].title, QStringLiteral("Permission Denied"));
    }

    // The fake closes itself during GetRecord. A ParseKey after that would be a call on a window
    // already closed, so the log must end with GetRecord.
    void windowThatClosedItselfIsNotAskedForThePage()
    {
        open();
        navtest::FakeRecordWindow::closeOnGet = true;
        addLine("0,DTC-99", "C-99");
        search_->lsvSearch_DblClick();
        QCOMPARE(navtest::FakeRecordWindow::calls, QStringList{"frmContracts.GetRecord(C-99)"});
    }

    // Without lines there is no key to read, by mouse or by keyboard.
    void emptyListOnlyTakesFocus()
    {
        open();
        search_->lsvSearch_DblClick();
        search_->lsvSearch_KeyUp(Qt::Key_Return);
        QVERIFY(navtest::FakeRecordWindow::calls.isEmpty());
    }

    void enterInTheListOpens()
    {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(search_));
        addLine("5,CB1", "1");
        search_->lsvSearch()->setFocus();
        QTest::keyClick(search_->lsvSearch(), Qt::Key_Return);
        QCOMPARE(navtest::FakeRecordWindow::calls,
                 (QStringList{"frmCBAnalysis.GetRecord(1)", "frmCBAnalysis.ParseKey(CB1)"}));
        // Elsewhere Enter presses "Search  ".
        search_->txtSearch()->setFocus();
        search_->txtSearch()->setText("zzz");
        search_->chkCategory(5)->click();
        // A category and a text are set first, so that Enter starts a complete search with no
        // message box; "zzz" is in no record.
        QTest::keyClick(search_->txtSearch(), Qt::Key_Return);
        QCOMPARE(status(), QStringLiteral("Search Completed, No Items Found!"));
    }

    // The third column shows the key column passed to addLine(), so the two lines differ in both
    // sorted columns: a and 1, b and 2.
    void sortingByColumn()
    {
        open();
        addLine("7,VE1", "1", "a");
        addLine("7,VE2", "2", "b");
        // An unsorted list stands on its first column, ascending: a click
        // there turns the order round, a second click back.
        search_->lsvSearch_ColumnClick(0);
        QCOMPARE(search_->lsvSearch()->rows()->text(0, 0), QStringLiteral("b"));
        search_->lsvSearch_ColumnClick(0);
        QCOMPARE(search_->lsvSearch()->rows()->text(0, 0), QStringLiteral("a"));
        // Another column sorts ascending.
        search_->lsvSearch_ColumnClick(2);
        QCOMPARE(search_->lsvSearch()->rows()->text(0, 2), QStringLiteral("1"));
    }

private:
    // Shown at once, because isVisible() is false for every child of a hidden window. cleanup()
    // deletes what is made here.
    void open()
    {
        search_ = new frmSearch;
        search_->show();
    }
    QString status() const { return search_->lblCaption(7)->text(); }

    // Sets up a section search on the second page. The order matters: cmbType_Validate(0) must
    // take in the section before a field is looked up, as the lists belong to the section, and
    // cmbType_Validate(2) then takes in the field, which decides the input shown.
    void chooseSection(int family, const QString& field)
    {
        search_->tsSearch()->setCurrentIndex(1);
        LookupCombo* sections = search_->cmbType(0);
        sections->setSelectedIndex(rowOfKey(sections, QString::number(family)));
        search_->cmbType_Validate(0);
        search_->chkOwner(1)->click();
        LookupCombo* fields = search_->cmbType(2);
        fields->setSelectedIndex(rowOfText(fields, field));
        search_->cmbType_Validate(2);
    }

    // Lines are held back until flushLines(), so findLine() comes after it. The new line is made
    // current because the double-click handler opens the current row.
    void addLine(const QString& key, const QString& keyColumn, const QString& text = "x")
    {
        search_->lsvSearch()->addLine(key, text, 1, "Table", &keyColumn);
        search_->lsvSearch()->flushLines();
        search_->lsvSearch()->setCurrentRow(search_->lsvSearch()->findLine(key));
    }

    // Declared in the order init() makes them, so that destruction in reverse also releases the
    // database before the folder it is built on.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    std::unique_ptr<test::TestDatabase> db_;
    // Does not own the window. It turns null by itself when the window is destroyed, which
    // cleanup() relies on.
    QPointer<frmSearch> search_;
};

QTEST_MAIN(TestFrmSearch)
#include "tst_frmsearch.moc"
