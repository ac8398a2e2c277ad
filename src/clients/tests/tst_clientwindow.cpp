// The client window driven as its callers and its user drive it: through its
// public operations, its tree and side panel, its two pages and its button
// bar, with the message boxes answered by script, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "clients/frmClient.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

// The name of client 2. Its apostrophe would end an SQL literal early, which is why init() passes
// it through q(); its ampersand is a character that Qt can read as a shortcut mark in captions.
const QString kQuoted = QStringLiteral("O'Brien & Sons");

} // namespace

// Each test starts from the rows that init() writes and opens its own window, so the tests do not
// depend on each other's order. Counts and new numbers expected in the tests follow from those
// rows: three clients numbered 1 to 3, and two contacts numbered 5 and 7.
class tst_clientwindow : public QObject, protected qv::records::checks::WindowFixture<frmClient>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithTheActiveClients();
    void showAllAndReturnToDefault();
    void getRecordLooksAmongTheInactiveOnce_data();
    void getRecordLooksAmongTheInactiveOnce();
    void aNewClientGetsTheNextNumberInBothTrees();
    void anUnlistedClientIsUpdatedNotStoredAgain();
    void refillingTheListKeepsTheClientShown();
    void contactsAreSavedListedAndDeletedUnderTheirClient();
    void contactListsShowTheirCells();
    void aContactWithoutAClientIsRefused();
    void deletingAClientTakesItsContacts();
    void aFailedClientDeleteKeepsEverything();
    void addressButtonsOpenOnlyGoodAddresses_data();
    void addressButtonsOpenOnlyGoodAddresses();
    void pagesShowTheirInputsNamed();
    void callersOpenItByNameAndFindAnyRecord();

private:
    // Reads from whichever page is shown, so the same index means different things: text(1) is the
    // organization name on the client page and the first name on the contact page.
    QString text(int index) const { return page()->inputText({InputKind::Text, index}); }

    QMainWindow main_;
    // Keeps what the window reports to the main tree as lines of text, such as "remove CL1", for
    // the tests to search.
    checks::MainTreeSpy mainTree_;
};

void tst_clientwindow::initTestCase()
{
    setUpProgram(RegisterClientWindow, {.audit = false, .statusHost = false});
    // The global points at a member of this object, so it has to be cleared again before the
    // object goes; cleanupTestCase() does that.
    MainWindow = &main_;
}

void tst_clientwindow::cleanupTestCase()
{
    MainWindow = nullptr;
    tearDownProgram();
}

void tst_clientwindow::init()
{
    // Rows outlive a test, so the tables are emptied before they are filled. Client 1 is active
    // and has a status, client 2 ends today, client 3 ended yesterday. Of the look-up table only
    // type 75 is replaced, the list behind the client page's Status box.
    const QStringList sql = {
        "delete from clients",
        "delete from client_contacts",
        "delete from lookup_table where lookup_type = 75",
        "insert into lookup_table (record_no, lookup_type, description) values (9101, 75, "
        "'Good')",
        "insert into clients (client_number, organization_name, status, status_date, remarks) "
        "values (1, 'Acme', 9101, '2004-03-05 00:00:00', 'one')",
        "insert into clients (client_number, organization_name, date_ended, security_class) "
        "values (2, " +
            q(kQuoted) + ", " + day(0) + ", 'S2')",
        "insert into clients (client_number, organization_name, date_ended) values (3, 'Old Co', " +
            day(-1) + ")",
        // Contact numbers run over every client.
        "insert into client_contacts (contact_number, first_name, last_name, client_number) "
        "values (5, 'Ann', 'Lee', 1)",
        "insert into client_contacts (contact_number, first_name, last_name, client_number) "
        "values (7, 'Bo', 'Ng', 3)",
    };
    // An empty string means that no statement failed. A failure here makes Qt Test skip the test
    // function instead of running it on half-filled tables.
    QCOMPARE(test::FirstFailing(sql), QString());
    // A fresh script for each test, so that neither unused answers nor recorded boxes carry over.
    // The list of main tree calls is a member that lives through all tests and is emptied for the
    // same reason.
    boxes_ = std::make_unique<test::ScriptedMessages>();
    mainTree_.calls.clear();
}

void tst_clientwindow::cleanup()
{
    closeWindow();
}

void tst_clientwindow::opensWithTheActiveClients()
{
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Clients"));
    // The window opens on the client page with no record: frame type 1 and an empty key.
    QCOMPARE(window_->currentFrameType(), 1);
    QVERIFY(page()->KeyText().isEmpty());
    KeyedTree* tree = window_->nodes();
    KeyedNode* root = tree->topLevelItem(0);
    QCOMPARE(KeyedTree::Key(root), QStringLiteral("H"));
    QCOMPARE(root->text(0), QStringLiteral("Clients"));
    // By name; one that ends today is still active.
    QCOMPARE(root->childCount(), 2);
    // A node's key is the page's code followed by the record's number, here "CL" and 1.
    QCOMPARE(KeyedTree::Key(root->child(0)), QStringLiteral("CL1"));
    QCOMPARE(root->child(1)->text(0), kQuoted);
    QVERIFY(!tree->Item(QStringLiteral("CL3")));
    QCOMPARE(window_->trvMinor()->ViewCaption(), QStringLiteral("Display Inactive Clients"));
    // One button for each page. The second, for contacts, stays disabled until a client is shown.
    QCOMPARE(window_->tbrHeader()->buttonCount(), 2);
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(2));

    // A client's node holds its contacts' category.
    KeyedNode* acme = tree->Item(QStringLiteral("CL1"));
    // The category's key carries the client's number after an underscore, "CO_1", which keeps it
    // apart from the key of a contact, such as "CO5".
    tree->expandItem(acme);
    QCOMPARE(acme->childCount(), 1);
    QCOMPARE(acme->child(0)->text(0), QStringLiteral("Client Contacts"));
    QCOMPARE(KeyedTree::Key(acme->child(0)), QStringLiteral("CO_1"));

    // The root lists the clients on the list page.
    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    RowListModel* list = window_->page()->ListViewControl()->rows();
    // Five values are selected for a client but four columns appear; the number has none.
    QCOMPARE(list->columnCount(), 4);
    QCOMPARE(list->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Status Date"));
    QCOMPARE(list->size(), 2);
    const int first = 0;
    QCOMPARE(list->text(first, 0), QStringLiteral("Acme"));
    QCOMPARE(list->text(first, 1), QStringLiteral("Good"));
    QCOMPARE(list->text(first, 2), QStringLiteral("03/05/2004"));
    // Client 2 has no status date, and its cell holds one blank rather than an empty text.
    QCOMPARE(list->text(1, 2), QStringLiteral(" "));
    QCOMPARE(checks::ChosenKey(*window_, 1), QStringLiteral("CL2"));
    // A row opens its client.
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), "CL2"}});
    QCOMPARE(window_->currentFrameType(), 1);
    QCOMPARE(text(1), kQuoted);
    QCOMPARE(window_->parentKey(), QStringLiteral("2"));
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_clientwindow::showAllAndReturnToDefault()
{
    open();
    // Changing the view refills the tree and also leaves the client page for the list, hence frame
    // type 0.
    window_->trvMinor_ShowAll(true);
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->nodes()->Item(QStringLiteral("CL3")));
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 3);
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CL3")));
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 2);
    // No clients at all: the root alone and the list's one row, which
    // starts a new client.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from clients")));
    // The rows were deleted behind the window's back, so its lists still hold the old clients
    // until this call refills them.
    window_->trvMinor_ShowAll(false);
    QCOMPARE(window_->nodes()->Count(), 1);
    const RowListModel* shown = window_->page()->ListViewControl()->rows();
    QCOMPARE(shown->text(0, 0), QStringLiteral("No Clients"));
    // The row that says "No Clients" has an empty key. Passing that empty key on as the chosen one
    // opens a blank client page.
    QVERIFY(shown->key(0).isEmpty());
    window_->ctl_ObjectEvent(QStringLiteral("Change"), {{QStringLiteral("sType"), QString()}});
    QCOMPARE(window_->currentFrameType(), 1);
    QVERIFY(page()->KeyText().isEmpty());
}

void tst_clientwindow::getRecordLooksAmongTheInactiveOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    // Whether the window lists inactive clients after the search. A number missing from the active
    // list switches the view, and the view stays switched even if the second look fails too, as
    // for 99.
    QTest::addColumn<bool>("showsAll");
    QTest::newRow("active") << "1" << true << false;
    QTest::newRow("ended yesterday") << "3" << true << true;
    QTest::newRow("unknown") << "99" << false << true;
    // Text that is not a number matches no client, although it begins with the number of one.
    QTest::newRow("no number") << "1 or 1=1" << false << true;
}

void tst_clientwindow::getRecordLooksAmongTheInactiveOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, found);
    QFETCH(bool, showsAll);
    open();
    // Client 2 is shown first so that a failed search has something to leave in place; with a
    // blank window the checks below could not tell.
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    QCOMPARE(window_->GetRecord(number), found);
    QCOMPARE(window_->showsAll(), showsAll);
    // A client not found leaves the one shown, and the current client, as
    // they were.
    const QString shown = found ? number : QStringLiteral("2");
    QCOMPARE(window_->parentKey(), shown);
    QCOMPARE(page()->KeyText(), shown);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_clientwindow::aNewClientGetsTheNextNumberInBothTrees()
{
    open();
    window_->cmdAdd_Click();
    // The blanks around the name are dropped on saving, as the stored value below shows.
    setText(1, QStringLiteral(" O'Hara Ltd "));
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // The highest number in init() is 3, so the new client gets 4.
    QCOMPARE(page()->KeyText(), QStringLiteral("4"));
    QCOMPARE(window_->parentKey(), QStringLiteral("4"));
    // Its contacts may follow.
    QVERIFY(window_->tbrHeader()->isButtonEnabled(2));
    QCOMPARE(single("select organization_name from clients where client_number = 4"),
             QStringLiteral("O'Hara Ltd"));
    // Nothing typed is stored as no value; the flag as 0.
    QCOMPARE(single("select count(*) from clients where client_number = 4 and address is null"),
             QStringLiteral("1"));
    QCOMPARE(single("select selection_flag from clients where client_number = 4"),
             QStringLiteral("0"));
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("CL4"));
    QVERIFY(node);
    window_->nodes()->expandItem(node);
    QCOMPARE(node->childCount(), 1);
    // The main tree gets the new client's key and the name as stored, without the typed blanks.
    QVERIFY(mainTree_.calls.contains(QStringLiteral("add CL4 CL_new O'Hara Ltd")));

    // Renamed: the same row, one node, one category under it.
    setText(1, QStringLiteral("O'Hara Group"));
    window_->cmdModify_click();
    // Three clients from init() and the new one: saving again updates row 4 and adds none.
    QCOMPARE(single("select count(*) from clients"), QStringLiteral("4"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CL4"))->text(0),
             QStringLiteral("O'Hara Group"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CL4"))->childCount(), 1);
    // A rename reaches the main tree as another "add" with the same key, not as a call of its own.
    QCOMPARE(mainTree_.calls.last(), QStringLiteral("add CL4 CL_new O'Hara Group"));
}

void tst_clientwindow::anUnlistedClientIsUpdatedNotStoredAgain()
{
    open();
    // Client 3 ended yesterday, so finding it switches the view to all clients. The return to the
    // default view then removes its node while its page stays open, which is the state this test
    // needs.
    QVERIFY(window_->GetRecord(QStringLiteral("3")));
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CL3")));
    QCOMPARE(window_->currentFrameType(), 1);
    setText(1, QStringLiteral("Old Co Renamed"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    // Still three rows: the save goes by the key on the page and not by whether the client has a
    // node in the tree.
    QCOMPARE(single("select count(*) from clients"), QStringLiteral("3"));
    QCOMPARE(single("select organization_name from clients where client_number = 3"),
             QStringLiteral("Old Co Renamed"));
    // The hidden security class goes back as it was read.
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    // Ticking the box is the one change made, yet the hidden security class belongs to the same
    // row; it has to come back as "S2" and not be emptied.
    qobject_cast<QCheckBox*>(page()->input(InputKind::Check, 0))->setChecked(true);
    QVERIFY(window_->isChanged());
    window_->cmdModify_click();
    QCOMPARE(single("select security_class from clients where client_number = 2"),
             QStringLiteral("S2"));
    QCOMPARE(single("select selection_flag from clients where client_number = 2"),
             QStringLiteral("1"));
}

void tst_clientwindow::refillingTheListKeepsTheClientShown()
{
    open();
    // Client 2 is active, so it stays listed when the default view returns.
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    // Refilled lists and a number not found leave client 2 current.
    window_->trvMinor_ReturnDefault();
    QVERIFY(!window_->GetRecord(QStringLiteral("99")));
    // The failed search for 99 has switched the view to all clients, so this call really refills
    // the lists once more.
    window_->trvMinor_ReturnDefault();
    QCOMPARE(window_->parentKey(), QStringLiteral("2"));
    QCOMPARE(text(1), kQuoted);

    // A new contact is filed under it.
    window_->tbrHeader_ButtonClick(2);
    QVERIFY(window_->tbrHeader()->isButtonEnabled(2));
    setText(1, QStringLiteral("Cy"));
    window_->cmdModify_click();
    QCOMPARE(single("select client_number from client_contacts where first_name = 'Cy'"),
             QStringLiteral("2"));

    // The list page holds no client: Delete there asks nothing and deletes
    // nothing.
    window_->trvMinor_ShowAll(true);
    QCOMPARE(window_->currentFrameType(), 0);
    // No answer has been scripted at this point; the check that follows expects that no box came
    // up at all.
    window_->cmdDelete_Click();
    QVERIFY(boxes_->boxes().isEmpty());
    QCOMPARE(single("select count(*) from clients"), QStringLiteral("3"));

    // A new client has no contacts to offer.
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    QVERIFY(window_->tbrHeader()->isButtonEnabled(2));
    // Choosing the page's own button while a client is shown starts a new one: the key becomes
    // empty and the contacts are disabled again.
    window_->tbrHeader_ButtonClick(1);
    QVERIFY(page()->KeyText().isEmpty());
    QVERIFY(!window_->tbrHeader()->isButtonEnabled(2));

    // Deleting acts on the client shown, and on no other.
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    // Refills the lists between showing the client and deleting it, so the deletion has to rely on
    // the current client that survived the refill.
    window_->trvMinor_ReturnDefault();
    // Answers are queued before the call that asks, because the call does not return until its box
    // has been answered.
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->texts(),
             QStringList{QStringLiteral("Deleting this client will delete all records associated "
                                        "to this client. Proceed?")});
    QCOMPARE(single("select count(*) from clients where client_number = 2"), QStringLiteral("0"));
    QCOMPARE(single("select count(*) from clients"), QStringLiteral("2"));
    // Two contacts from init() plus Cy make three; Cy belonged to client 2 and went with it.
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("2"));
}

void tst_clientwindow::contactsAreSavedListedAndDeletedUnderTheirClient()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // A click on the category opens the list page with this client's contacts only: contact 5, not
    // contact 7 of client 3.
    click(QStringLiteral("CO_1"));
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->tbrHeader()->isButtonEnabled(2));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->key(0), QStringLiteral("CO5"));
    // Clicked twice, each contact is listed once.
    click(QStringLiteral("CO_1"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CO_1"))->childCount(), 1);

    // A new contact of client 1 takes the next number of the whole table.
    window_->cmdAdd_Click();
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(window_->parentKey(), QStringLiteral("1"));
    setText(1, QStringLiteral(" Pat "));
    setText(2, QStringLiteral("O'Neil"));
    window_->cmdModify_click();
    QVERIFY(boxes_->boxes().isEmpty());
    QVERIFY(!window_->isChanged());
    // The highest contact number is 7 and belongs to client 3, yet the next one is 8, since
    // numbering does not start again for each client.
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QCOMPARE(single("select client_number from client_contacts where contact_number = 8"),
             QStringLiteral("1"));
    QCOMPARE(single("select last_name from client_contacts where contact_number = 8"),
             QStringLiteral("O'Neil"));
    KeyedNode* node = window_->nodes()->Item(QStringLiteral("CO8"));
    QVERIFY(node);
    QCOMPARE(KeyedTree::Key(node->parent()), QStringLiteral("CO_1"));
    QCOMPARE(node->text(0), QStringLiteral("O'Neil, Pat"));

    // Opened by code and key, changed, deleted.
    QVERIFY(window_->ParseKey(QStringLiteral("CO8")));
    QCOMPARE(text(2), QStringLiteral("O'Neil"));
    // Without a last name the page's tree text is empty, so the node reads "New Record" even
    // though the first name Pat is still there.
    setText(2, QString());
    window_->cmdModify_click();
    // The two contacts from init() and number 8: changing the name has not added a row.
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("3"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CO8"))->text(0), QStringLiteral("New Record"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete Record"));
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("2"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CO8")));
    // After the deletion the contact page stays open, blank and still under client 1, ready for
    // another contact.
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(window_->parentKey(), QStringLiteral("1"));
}

void tst_clientwindow::contactListsShowTheirCells()
{
    // Three shapes of contact: 11 has both names, with blanks around them, and all cells; 12 has a
    // last name and a short telephone number; 13 has no last name and an extension without a
    // telephone.
    const QStringList sql = {
        "insert into client_contacts (contact_number, first_name, last_name, phone, extension, "
        "e_mail, next_contact_date, client_number) values (11, ' Al ', ' Bo ', '5551234567', "
        "'12', 'a@b.c', '2004-03-05 00:00:00', 2)",
        "insert into client_contacts (contact_number, last_name, phone, extension, client_number) "
        "values (12, 'Cy', '1234567', '9', 2)",
        "insert into client_contacts (contact_number, first_name, extension, client_number) "
        "values (13, 'Di', '9', 2)",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("2")));
    click(QStringLiteral("CO_2"));
    RowListModel* list = window_->page()->ListViewControl()->rows();
    QCOMPARE(list->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Next Contact"));
    // Rows are found by key so that the checks do not depend on how the list is sorted.
    QMap<QString, int> rows;
    for (int i = 0; i < list->size(); ++i)
        rows[list->key(i)] = i;
    QCOMPARE(rows.size(), 3);
    QCOMPARE(list->text(rows["CO11"], 0), QStringLiteral("Bo, Al"));
    QCOMPARE(list->text(rows["CO11"], 1), QStringLiteral("(555) 123-4567  x12"));
    QCOMPARE(list->text(rows["CO11"], 2), QStringLiteral("a@b.c"));
    QCOMPARE(list->text(rows["CO11"], 3), QStringLiteral("03/05/2004"));
    QCOMPARE(list->text(rows["CO12"], 0), QStringLiteral("Cy"));
    // Seven digits leave the area code empty but keep its brackets. One blank stands before the
    // extension because the first name is missing.
    QCOMPARE(list->text(rows["CO12"], 1), QStringLiteral("() 123-4567 x9"));
    QCOMPARE(list->text(rows["CO12"], 3), QStringLiteral(" "));
    QCOMPARE(list->text(rows["CO13"], 0), QStringLiteral("New Record"));
    // Extension 9 is stored, but without a telephone number the whole cell stays empty.
    QCOMPARE(list->text(rows["CO13"], 1), QString());
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CO11"))->text(0), QStringLiteral("Bo, Al"));
    // A client without contacts.
    click(QStringLiteral("H"));
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // The contact is removed directly in the table; the click on the category afterwards reads the
    // contacts again and finds none.
    QVERIFY(ExecuteSQL("delete from client_contacts where client_number = 1"));
    click(QStringLiteral("CO_1"));
    QCOMPARE(window_->page()->ListViewControl()->rows()->text(0, 0),
             QStringLiteral("No Client Contacts"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("CO_1"))->childCount(), 0);
}

void tst_clientwindow::aContactWithoutAClientIsRefused()
{
    open();
    window_->cmdAdd_Click();
    // Calls the handler directly, since the button itself is disabled while no client is shown.
    // The refusal on saving is therefore tested on its own.
    window_->tbrHeader_ButtonClick(2);
    QCOMPARE(window_->currentFrameType(), 2);
    setText(1, QStringLiteral("Nobody"));
    boxes_->answer(vbOK);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{QStringLiteral("Please choose or save a client first.")});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Client"));
    // The inputs stay, and no client is made up for the contact.
    QVERIFY(window_->isChanged());
    QCOMPARE(text(1), QStringLiteral("Nobody"));
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("2"));
    QCOMPARE(single("select count(*) from clients"), QStringLiteral("3"));
    // A refused contact leaves no trace in the main tree either.
    QVERIFY(mainTree_.calls.isEmpty());
}

void tst_clientwindow::deletingAClientTakesItsContacts()
{
    // Gives client 1 a second contact, one without names, so that the deletion has more than one
    // row to take. There are now three contacts in all.
    QVERIFY(
        ExecuteSQL("insert into client_contacts (contact_number, client_number) values (6, 1)"));
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // Opening the category puts the contact nodes into the tree; without that, the later check
    // that CO5 is gone would prove nothing. ParseKey then goes back to the client itself, so that
    // Delete means the client and not a contact.
    click(QStringLiteral("CO_1"));
    QVERIFY(window_->ParseKey(QStringLiteral("CL1")));
    // Answering No must leave all three contacts in place.
    boxes_->answer(vbNo);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("3"));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(boxes_->boxes().last().title, QStringLiteral("Delete All Records"));
    QCOMPARE(single("select count(*) from clients where client_number = 1"), QStringLiteral("0"));
    // Another client's contact stays.
    QCOMPARE(single("select count(*) from client_contacts"), QStringLiteral("1"));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CL1")));
    QVERIFY(!window_->nodes()->Item(QStringLiteral("CO5")));
    QVERIFY(mainTree_.calls.contains(QStringLiteral("remove CL1")));
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(window_->parentKey().isEmpty());
    // Client 2 alone: client 3 still exists but is inactive, and the view shows active clients.
    QCOMPARE(window_->page()->ListViewControl()->rows()->size(), 1);
}

void tst_clientwindow::aFailedClientDeleteKeepsEverything()
{
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    // The contacts go first; then the clients table fails.
    QVERIFY(ExecuteSQL("alter table clients rename to clients_away"));
    // The first answer is for the question, the second for the message about the failure, which
    // makes the two boxes counted below.
    boxes_->answer(vbYes).answer(vbOK);
    window_->cmdDelete_Click();
    // Renamed back before the first comparison: a failing QCOMPARE leaves the function at once,
    // and the tests that follow need the table under its own name.
    QVERIFY(ExecuteSQL("alter table clients_away rename to clients"));
    QCOMPARE(boxes_->boxes().size(), 2);
    QCOMPARE(single("select count(*) from client_contacts where client_number = 1"),
             QStringLiteral("1"));
    QCOMPARE(single("select count(*) from clients where client_number = 1"), QStringLiteral("1"));
    QVERIFY(window_->nodes()->Item(QStringLiteral("CL1")));
    QVERIFY(!mainTree_.calls.contains(QStringLiteral("remove CL1")));
    QCOMPARE(page()->KeyText(), QStringLiteral("1"));
    QCOMPARE(window_->parentKey(), QStringLiteral("1"));
}

void tst_clientwindow::addressButtonsOpenOnlyGoodAddresses_data()
{
    QTest::addColumn<int>("frameType");
    // The index of the address input on its page: 9 is the URL of a client, 8 the e-mail address
    // of a contact. An empty "opened" means that nothing may be opened.
    QTest::addColumn<int>("textIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web") << 1 << 9 << "acme.com"
                         << "http://acme.com";
    QTest::newRow("web https") << 1 << 9 << "https://acme.com/a"
                               << "https://acme.com/a";
    // A file address and a plain path are refused, so the button cannot start a local file or
    // program.
    QTest::newRow("web file") << 1 << 9 << "file:///etc/passwd"
                              << "";
    QTest::newRow("web program") << 1 << 9 << "/bin/sh"
                                 << "";
    QTest::newRow("mail") << 2 << 8 << "pat@acme.com"
                          << "mailto:pat@acme.com";
    // The question mark and the equals sign are percent-encoded and so remain part of the address;
    // left as they are, they would add a field to the mail.
    QTest::newRow("mail with fields") << 2 << 8 << "a@b.c?attach=x"
                                      << "mailto:a@b.c%3Fattach%3Dx";
}

void tst_clientwindow::addressButtonsOpenOnlyGoodAddresses()
{
    QFETCH(int, frameType);
    QFETCH(int, textIndex);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QStringList urls;
    // Stands in for opening a real browser or mail program. The address is recorded in its encoded
    // form, which is what the expected texts are written in.
    setUrlOpener([&](const QUrl& u) {
        urls << u.toString(QUrl::FullyEncoded);
        return true;
    });
    open();
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    window_->tbrHeader_ButtonClick(frameType);
    setText(textIndex, text);
    // Typing the address has marked the page as changed. Clearing the mark lets the last check see
    // the effect of the click alone.
    window_->setChanged(false);
    auto* b = page()->findChild<QPushButton*>(QStringLiteral("cmdButton(0)"));
    QVERIFY(b);
    // The button takes the place of a label, so its caption also serves as the accessible name of
    // the input.
    QCOMPARE(page()->input(InputKind::Text, textIndex)->accessibleName(), b->text());
    b->click();
    // The opener holds a reference to the local list, so it is taken out before the result is
    // compared and the function ends.
    setUrlOpener(nullptr);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    // Opening an address changes nothing in the record.
    QVERIFY(!window_->isChanged());
}

void tst_clientwindow::pagesShowTheirInputsNamed()
{
    // The program's usual settings, for pictures as a person sees them.
    FormColor = 0xC0C0C0;
    ToolbarCaption = true;
    open();
    window_->resize(1000, 800);
    QVERIFY(window_->GetRecord(QStringLiteral("1")));
    for (int f = 1; f <= 2; ++f) {
        window_->tbrHeader_ButtonClick(f);
        QCOMPARE(window_->currentFrameType(), f);
        QGroupBox* frame = page()->frame(0);
        QCOMPARE(frame->objectName(), QStringLiteral("fraClient"));
        QList<QWidget*> shown;
        // Collects the visible inputs and buttons that lie directly in the frame. Labels and
        // separators, whose names begin with "Line", are left out, as are hidden inputs such as
        // the key and the security class.
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !qobject_cast<QLabel*>(w) &&
                !w->objectName().startsWith("Line")) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                shown << w;
            }
        // Compares each label with each collected widget; the positions are typed in by hand in
        // the page descriptions, so an overlap is easily made there.
        for (QLabel* label : frame->findChildren<QLabel*>())
            for (QWidget* w : shown)
                QVERIFY2(!label->geometry().intersects(w->geometry()),
                         qPrintable(label->text() + " covers " + w->objectName()));
        // What the pictures look like is not checked, only that they could be written.
        QVERIFY(
            window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/client-page-%1.png").arg(f)));
    }
    click(QStringLiteral("H"));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/client-list.png")));
    FormColor = 0;
    ToolbarCaption = false;
}

void tst_clientwindow::callersOpenItByNameAndFindAnyRecord()
{
    // As the search and the go-to dialog do: the window by name, the client
    // by its number (an ended one too), then the record by code and key.
    QCOMPARE(LoadForm(QStringLiteral("frmClient"), true), 1);
    // The loader created this window, not open(), so the fixture's pointer is set here; page() and
    // text() below rely on it.
    window_ = qobject_cast<frmClient*>(FindOpenForm(QStringLiteral("frmClient")));
    QVERIFY(window_);
    // Comparing with an optional that holds true fails both for false and for an empty result.
    QCOMPARE(recordwindow::GetRecord(window_, QStringLiteral("3")), std::optional<bool>(true));
    // Contact 7 belongs to client 3, which therefore stays the current client.
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("CO7")), std::optional<bool>(true));
    QCOMPARE(window_->currentFrameType(), 2);
    QCOMPARE(text(1), QStringLiteral("Bo"));
    QCOMPARE(window_->parentKey(), QStringLiteral("3"));
    // This window has no page with the code "VE", so the key is turned down; the checks below show
    // that client 3 and the contact page are still in place.
    QCOMPARE(recordwindow::ParseKey(window_, QStringLiteral("VE5")), std::optional<bool>(false));
    // A new record of the page shown: a contact of the same client.
    QVERIFY(recordwindow::cmdAdd_Click(window_));
    QCOMPARE(window_->currentFrameType(), 2);
    QVERIFY(page()->KeyText().isEmpty());
    QCOMPARE(window_->parentKey(), QStringLiteral("3"));
}

QTEST_MAIN(tst_clientwindow)
#include "tst_clientwindow.moc"
