// The organisation's windows as their user drives them: typed keys and the
// duplicate question, numbered keys, telephone numbers and dates, the
// company row, and opening them by name.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/RowList.h"
#include "organisation/OrganisationWindows.h"
#include "organisation/frmCompany.h"
#include "records/RecordPage.h"
#include "reference/ReferenceWindow.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::organisation;
using namespace qv::reference;
using records::InputKind;

// Drives the windows through their buttons and inputs, then reads the tables with plain SQL, so a
// check does not depend on what the window believes it stored. Message boxes are answered from a
// script filled beforehand, and cleanup fails a test whose script was not used up or ran short.
class tst_organisationwindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typedKeySaves_data();
    void typedKeySaves();
    void anOverwrittenRowTakesThePanelWhole();
    void emptyTypedKeyIsRefused();
    void addWithEditsAsksAboutTheShownKey();
    void keysWithQuotesAndHashesAreFoundExactly();
    void fundCodesListTheWholeDescription();
    void periodsKeepDatesWithoutTime();
    void areasStoreTheirEightLookups();
    void officesStoreDigitsAndListThePhone();
    void officeMailOpensTheTextAsTyped_data();
    void officeMailOpensTheTextAsTyped();
    void companyRowIsCreatedThenUpdated();
    void companyAsksForItsName();
    void companyClosing_data();
    void companyClosing();
    void windowsOpenByNameAndLevelOneIsRefused_data();
    void windowsOpenByNameAndLevelOneIsRefused();

private:
    ReferenceWindow* open(const ReferenceDescription& d);
    void type(InputKind kind, int index, const QString& text);
    // Clicks the real button on the bar instead of calling the window's method, so the wiring
    // between them is tested too.
    void press(int button) { w_->ctlButton()->button(button)->click(); }
    QString single(const QString& sql) const { return GetSingleValue(sql); }
    QStringList listKeys() const;

    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Guarded pointers turn null when the window is deleted, which lets a test delete its window
    // and lets cleanup run whether or not one was opened.
    QPointer<ReferenceWindow> w_;
    QPointer<frmCompany> company_;
};

void tst_organisationwindows::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    // Needed once for the whole run by the test that opens windows by name.
    RegisterOrganisationWindows();
}

void tst_organisationwindows::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

void tst_organisationwindows::init()
{
    // Each test starts with these tables empty, so counts such as select count(*) speak of its own
    // rows and those inserted below.
    for (const char* table : {"accounts", "fund_code", "accounting_periods", "demographic_areas",
                              "offices", "company", "lookup_table"})
        QVERIFY(ExecuteSQL(QStringLiteral("delete from ") + QLatin1String(table)));
    // Look-up type 78 feeds the state combos, 28 the areas' region and 27 their other district.
    // Accounts A-1 and B-2 are the stored numbers that the typed-key tests collide with.
    const QStringList rows = {
        "insert into accounts (account_number, account_name) values ('A-1', 'Operating')",
        "insert into accounts (account_number, account_name) values ('B-2', 'Capital')",
        "insert into lookup_table (record_no, lookup_type, description) values (1, 78, 'TX')",
        "insert into lookup_table (record_no, lookup_type, description) values (2, 28, 'North')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 27, 'Ward 9')",
    };
    for (const QString& s : rows)
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_organisationwindows::cleanup()
{
    for (QWidget* w : {static_cast<QWidget*>(w_.data()), static_cast<QWidget*>(company_.data())}) {
        if (!w)
            continue;
        // Asks each window by its own measure: the reference window for its record mark, the
        // company window for its changed mark.
        const bool changed =
            (w == w_ && w_->recordChanged()) || (w == company_ && company_->isChanged());
        // A changed window that is still open asks about saving when closed. The answer is queued
        // just for that case, since an unused one would fail the test.
        if (w->isVisible() && changed)
            boxes_->answer(vbNo);
        w->close();
        delete w;
    }
    // Catches windows opened by name, which neither pointer holds.
    for (QWidget* w : OpenForms())
        delete w;
    // The test of access levels lowers this and may stop early, so it is put back here for the
    // next test.
    SecurityLevel = 5;
    const bool used = boxes_->allAnswersUsed();
    const int unanswered = boxes_->unanswered();
    // Copied before the script is released, to name the boxes that did appear if an answer was
    // left over.
    const QStringList texts = boxes_->texts();
    boxes_.reset();
    QVERIFY2(used, qPrintable("an answer was left over: " + texts.join(" | ")));
    QCOMPARE(unanswered, 0);
}

// Shown without a frame and not tracked; w_ is what leads cleanup back to it.
ReferenceWindow* tst_organisationwindows::open(const ReferenceDescription& d)
{
    w_ = new ReferenceWindow(d);
    w_->resize(900, 700);
    w_->show();
    return w_;
}

// Setting the text marks the record as changed, as typing would; the tests rely on this to have
// Save accept it.
void tst_organisationwindows::type(InputKind kind, int index, const QString& text)
{
    w_->page()->setInputText({kind, index}, text);
}

// Column 0 holds the key, so this gives the keys in the order the list shows them.
QStringList tst_organisationwindows::listKeys() const
{
    QStringList out;
    for (int i = 0; i < w_->ListView1()->rows()->size(); ++i)
        out << w_->ListView1()->rows()->text(i, 0);
    return out;
}

// The rows cover how a typed number meets the stored ones. The question is asked when the save
// would write over a row the user did not have on the panel, or after Add; otherwise a stored
// number is simply updated.
void tst_organisationwindows::typedKeySaves_data()
{
    QTest::addColumn<bool>("afterAdd"); // the panel was started by Add
    QTest::addColumn<QString>("shown"); // the account shown first ("" none)
    QTest::addColumn<QString>("key");   // the number typed
    QTest::addColumn<int>("answer");    // to the duplicate question (0: none asked)
    QTest::addColumn<QString>("aName"); // A-1's name afterwards
    QTest::addColumn<int>("accounts");

    QTest::newRow("new number adds") << true << ""
                                     << "C-3" << 0 << "Operating" << 3;
    QTest::newRow("stored number after Add, Yes overwrites") << true << ""
                                                             << "A-1" << int(vbYes) << "Typed" << 2;
    QTest::newRow("stored number after Add, No keeps it") << true << ""
                                                          << "A-1" << int(vbNo) << "Operating" << 2;
    // Nothing is shown and Add was not pressed, so the typed number is taken as naming the stored
    // row, and no question comes.
    QTest::newRow("stored number into the opened panel updates") << false << ""
                                                                 << "A-1" << 0 << "Typed" << 2;
    QTest::newRow("shown row's own number updates") << false << "A-1"
                                                    << "A-1" << 0 << "Typed" << 2;
    // Keys compare without regard to case: a-1 is still the shown A-1, so the row is updated and
    // the count stays 2.
    QTest::newRow("shown row's own number in other case updates") << false << "A-1"
                                                                  << "a-1" << 0 << "Typed" << 2;
    // Changing the number does not rename the row. B-2 stays as it was and C-3 is added, which
    // makes 3.
    QTest::newRow("shown row renumbered to a new one adds") << false << "B-2"
                                                            << "C-3" << 0 << "Operating" << 3;
    QTest::newRow("shown row given another stored number asks, No")
        << false << "B-2"
        << "A-1" << int(vbNo) << "Operating" << 2;
    // A-1 takes the panel's contents and B-2 remains, so there are still 2 accounts.
    QTest::newRow("shown row given another stored number asks, Yes")
        << false << "B-2"
        << "A-1" << int(vbYes) << "Typed" << 2;
}

void tst_organisationwindows::typedKeySaves()
{
    QFETCH(bool, afterAdd);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QFETCH(int, answer);
    QFETCH(QString, aName);
    QFETCH(int, accounts);
    open(AccountsDescription());
    // Shown before Add or typing, as the save treats the row shown differently from any other
    // stored one.
    if (!shown.isEmpty())
        w_->ViewRecord(shown);
    if (afterAdd)
        press(ctlAMDCButton2::Add);
    type(InputKind::Text, 0, key);
    type(InputKind::Text, 1, QStringLiteral("Typed"));
    // Zero stands for no question. Queuing nothing then makes an unexpected box show up as
    // unanswered.
    if (answer)
        boxes_->answer(answer);
    press(ctlAMDCButton2::Save);
    if (answer) {
        QCOMPARE(boxes_->boxes().size(), 1);
        QCOMPARE(boxes_->boxes().first().text,
                 "Account number " + key + " already exists.\r\nDo you wish to overwrite it?");
        QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Duplicate Item"));
    } else {
        QCOMPARE(boxes_->boxes().size(), 0);
    }
    // The name of A-1 tells the outcomes apart: Typed if it was written over, Operating if it was
    // left alone.
    QCOMPARE(single("select account_name from accounts where account_number = 'A-1'"), aName);
    QCOMPARE(single("select count(*) from accounts"), QString::number(accounts));
    // No keeps the panel, its edits and Save; a write clears the mark.
    QCOMPARE(w_->recordChanged(), answer == vbNo);
    QCOMPARE(w_->ctlButton()->isButtonEnabled(ctlAMDCButton2::Save), answer == vbNo);
    // The list must match the table after the save, without the window being opened again.
    QCOMPARE(listKeys().size(), accounts);
}

void tst_organisationwindows::anOverwrittenRowTakesThePanelWhole()
{
    // The shown account given another's number, written over it: the other
    // row takes every input, also those left as the shown row had them.
    QVERIFY(ExecuteSQL("update accounts set description = 'Old' where account_number = 'A-1'"));
    open(AccountsDescription());
    w_->ViewRecord(QStringLiteral("B-2"));
    type(InputKind::Text, 0, QStringLiteral("A-1"));
    boxes_->answer(vbYes);
    press(ctlAMDCButton2::Save);
    QCOMPARE(boxes_->boxes().size(), 1);
    // Capital was B-2's name and was never typed. It is written because the whole panel goes to
    // A-1, not just the edited inputs.
    QCOMPARE(single("select account_name from accounts where account_number = 'A-1'"),
             QStringLiteral("Capital"));
    // B-2 has no description, and that emptiness replaces Old.
    QCOMPARE(single("select description from accounts where account_number = 'A-1'"), QString());
    QVERIFY(!w_->recordChanged());
}

void tst_organisationwindows::emptyTypedKeyIsRefused()
{
    open(FundCodesDescription());
    // A name without a code makes the record changed, so Save is tried and has to refuse it for
    // the missing key.
    type(InputKind::Text, 1, QStringLiteral("No code"));
    boxes_->answer(vbOK);
    press(ctlAMDCButton2::Save);
    QCOMPARE(boxes_->texts(), QStringList{"A unique key must be given to save the record."});
    QCOMPARE(single("select count(*) from fund_code"), QStringLiteral("0"));
    // The refusal keeps the edit, which is why closing has something to ask about.
    QVERIFY(w_->recordChanged());
    // Closing asks; Yes meets the same refusal and the window stays open.
    boxes_->answer(vbYes).answer(vbOK);
    // Two boxes come up here: the question, answered Yes, and the refusal, answered OK. As the
    // record is still unsaved, the close is turned down.
    QVERIFY(!w_->close());
    QVERIFY(w_->isVisible());
    // Box 0 was the refusal from Save, so the closing question is box 1.
    QCOMPARE(boxes_->boxes().at(1).text,
             QStringLiteral("Do you wish to save changes to the current record in Fund Codes?"));
    // Unless the system ends the program.
    w_->setUnloadMode(2);
    // The same two boxes appear again, but in this mode the failed save no longer holds the window
    // open.
    boxes_->answer(vbYes).answer(vbOK);
    QVERIFY(w_->close());
}

// Add first saves what was edited. Unlike Save, it asks the duplicate question even for the shown
// row's own number, and Yes writes the edit to B-2.
void tst_organisationwindows::addWithEditsAsksAboutTheShownKey()
{
    open(AccountsDescription());
    w_->ViewRecord(QStringLiteral("B-2"));
    type(InputKind::Text, 1, QStringLiteral("Capital edited"));
    boxes_->answer(vbYes);
    press(ctlAMDCButton2::Add);
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Duplicate Item"));
    QCOMPARE(single("select account_name from accounts where account_number = 'B-2'"),
             QStringLiteral("Capital edited"));
    QCOMPARE(w_->keyText(), QString()); // saved, then emptied for the new row
}

void tst_organisationwindows::keysWithQuotesAndHashesAreFoundExactly()
{
    // The stored key begins with the one typed below. A search by prefix, or one that stops at the
    // hash or trips over the quote, would find this row by mistake.
    QVERIFY(ExecuteSQL("insert into accounts (account_number, account_name) values (" +
                       Sql::quote("O'B#12") + ", 'Longer')"));
    open(AccountsDescription());
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 0, QStringLiteral("O'B#1"));
    type(InputKind::Text, 1, QStringLiteral("O'Brien's"));
    press(ctlAMDCButton2::Save); // not the stored O'B#12: no question
    QCOMPARE(
        single("select account_name from accounts where account_number = " + Sql::quote("O'B#1")),
        QStringLiteral("O'Brien's"));
    QCOMPARE(
        single("select account_name from accounts where account_number = " + Sql::quote("O'B#12")),
        QStringLiteral("Longer"));
    // Empties the panel first, so the values checked next come from the table and not from what
    // was typed.
    press(ctlAMDCButton2::Clear);
    w_->ViewRecord(QStringLiteral("O'B#1"));
    QCOMPARE(w_->page()->inputText({InputKind::Text, 1}), QStringLiteral("O'Brien's"));
    // Delete asks before it removes the row.
    boxes_->answer(vbYes);
    press(ctlAMDCButton2::Delete);
    // Two accounts began with O; only the exact match may go, which leaves the longer one.
    QCOMPARE(single("select count(*) from accounts where account_number like 'O%'"),
             QStringLiteral("1"));
    QVERIFY(!listKeys().contains(QStringLiteral("O'B#1")));
    QVERIFY(listKeys().contains(QStringLiteral("O'B#12")));
}

void tst_organisationwindows::fundCodesListTheWholeDescription()
{
    // Long enough, at 80 + 2 + 80 characters, to show any cutting, with a line break in the
    // middle.
    const QString text = QString(80, 'x') + "\r\n" + QString(80, 'y');
    QVERIFY(ExecuteSQL("insert into fund_code (fund_code, fund_name, fund_description) values "
                       "('F1', 'General', " +
                       Sql::quote(text) + ")"));
    open(FundCodesDescription());
    // The text comes whole, and the line break shows as a single blank because a list row is one
    // line.
    QCOMPARE(w_->ListView1()->rows()->text(0, 2), QString(80, 'x') + " " + QString(80, 'y'));
    QVERIFY(w_->ListView1()->header()->sectionSize(0) > 0); // a typed key is shown
}

void tst_organisationwindows::periodsKeepDatesWithoutTime()
{
    QVERIFY(ExecuteSQL("insert into accounting_periods (accounting_period, period_name, "
                       "beginning_date) values (4, 'Q1', '2004-01-01 13:30:00')"));
    open(AccountingPeriodsDescription());
    // The list shows the stored time in twelve-hour form, 1:30 for 13:30. This proves the time was
    // there before the save.
    QVERIFY(w_->ListView1()->rows()->text(0, 2).contains(QStringLiteral("1:30")));
    w_->ViewRecord(QStringLiteral("4"));
    // Only the remark is edited. The save still writes the date input, which holds no time, and so
    // sets the stored value to midnight.
    type(InputKind::Text, 2, QStringLiteral("Remark"));
    press(ctlAMDCButton2::Save);
    RecordSetPtr rs =
        BuildRecordSet("select beginning_date, ending_date from accounting_periods", true);
    QCOMPARE(rs->value(0).toDateTime(), QDateTime(QDate(2004, 1, 1), QTime(0, 0)));
    // An empty date input is stored as null, not as some default day.
    QVERIFY(rs->value(1).isNull());
    // A new period follows the highest number; its dates may be left empty.
    press(ctlAMDCButton2::Add);
    type(InputKind::Text, 1, QStringLiteral("Q2"));
    press(ctlAMDCButton2::Save);
    // The highest number is 4, so the new period gets 4 + 1.
    QCOMPARE(single("select accounting_period from accounting_periods where period_name = 'Q2'"),
             QStringLiteral("5"));
}

void tst_organisationwindows::areasStoreTheirEightLookups()
{
    open(DemographicAreasDescription());
    QCOMPARE(w_->page()->combo(0)->rowCount(), 2); // blank and "North"
    // Chooses in the first and the last of the eight combos, 0 and 7, so that a shift in the order
    // of the columns would show.
    w_->page()->combo(0)->selectKey(QStringLiteral("2"));
    w_->page()->combo(7)->selectKey(QStringLiteral("3"));
    type(InputKind::Text, 1, QStringLiteral("Area"));
    press(ctlAMDCButton2::Save);
    QCOMPARE(single("select region from demographic_areas"), QStringLiteral("2"));
    QCOMPARE(single("select other_district from demographic_areas"), QStringLiteral("3"));
    // Combos left at the blank row store null, not zero or an empty key.
    QCOMPARE(single("select count(*) from demographic_areas where state is null and city is null"),
             QStringLiteral("1"));
}

void tst_organisationwindows::officesStoreDigitsAndListThePhone()
{
    // init puts in accounts and a state but no fund code, and the offices' combo 2 needs one to
    // choose.
    QVERIFY(ExecuteSQL("insert into fund_code (fund_code, fund_name) values ('F1', 'General')"));
    open(OfficesDescription());
    type(InputKind::Text, 1, QStringLiteral("O'Hare office"));
    type(InputKind::Phone, 1, QStringLiteral("(555) 123-4567"));
    // Blanks alone must count as no number; the check for a null fax below depends on it.
    type(InputKind::Phone, 0, QStringLiteral("   "));
    w_->page()->combo(0)->selectKey(QStringLiteral("1"));
    // Accounts and fund codes are chosen by their typed keys, the state by its look-up number.
    w_->page()->combo(1)->selectKey(QStringLiteral("A-1"));
    w_->page()->combo(2)->selectKey(QStringLiteral("F1"));
    press(ctlAMDCButton2::Save);
    // The brackets, blank and dash are left out of the table.
    QCOMPARE(single("select office_phone from offices"), QStringLiteral("5551234567"));
    QCOMPARE(single("select count(*) from offices where fax is null and office_manager_id is null"),
             QStringLiteral("1"));
    QCOMPARE(single("select account_number from offices"), QStringLiteral("A-1"));
    QCOMPARE(single("select state from offices"), QStringLiteral("1"));
    QCOMPARE(w_->ListView1()->rows()->text(0, 1), QStringLiteral("O'Hare office"));
    // The list builds its own form from the ten digits, without the blank that was typed after the
    // bracket.
    QCOMPARE(w_->ListView1()->rows()->text(0, 2), QStringLiteral("(555)123-4567"));
    // The list holds the key and its four columns, not the office's sixteen.
    QCOMPARE(int(w_->ListView1()->rows()->row(0).cells.size()), 5);
    QVERIFY(w_->page()->findChild<QPushButton*>(QStringLiteral("cmdButton(0)")));
    // Missing leading digits show as zeros, digits beyond ten go before the
    // area's, anything but digits shows as stored.
    QVERIFY(ExecuteSQL("insert into offices (office, office_name, office_phone) values "
                       "(2, 'B', '1234'), (3, 'C', '555-CALL'), (4, 'D', '15125550123'), "
                       "(5, 'E', null)"));
    // The new rows went in behind the window's back, so it is opened again to read them.
    delete w_;
    open(OfficesDescription());
    QStringList phones;
    for (int r = 0; r < w_->ListView1()->rows()->size(); ++r)
        phones << w_->ListView1()->rows()->text(r, 2);
    // Rows follow the office number. 1234 is filled to 0000001234 and reads (000)000-1234; of
    // 15125550123 the last seven digits are split 555-0123 and the rest, 1512, goes in the
    // brackets. The null number stays empty.
    QCOMPARE(phones,
             (QStringList{"(555)123-4567", "(000)000-1234", "555-CALL", "(1512)555-0123", ""}));
}

void tst_organisationwindows::officeMailOpensTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << "pat@acme.com"
                             << "mailto:pat@acme.com";
    // An empty address still opens a message, one without a recipient.
    QTest::newRow("empty") << ""
                           << "mailto:";
    // The leading blank is kept and encoded, not trimmed.
    QTest::newRow("leading blank") << " pat@acme.com"
                                   << "mailto:%20pat@acme.com";
    // The question mark, equals sign and slashes are encoded, so the text after the address stays
    // part of it and does not become a field of the message.
    QTest::newRow("fields stay in the address") << "a@b.c?attach=/etc/passwd"
                                                << "mailto:a@b.c%3Fattach%3D%2Fetc%2Fpasswd";
}

// The offices' button opens mail as every page's mail button does.
void tst_organisationwindows::officeMailOpensTheTextAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    open(OfficesDescription());
    // Text 7 is the office's e-mail address.
    type(InputKind::Text, 7, text);
    auto* mail = w_->page()->findChild<QPushButton*>(QStringLiteral("cmdButton(0)"));
    QVERIFY(mail);
    QCOMPARE(mail->text(), QStringLiteral("E-mail Address"));
    QStringList urls;
    // Takes the place of the desktop, so no mail program starts and the address can be compared.
    // Returning true reports it as opened.
    setUrlOpener([&](const QUrl& u) {
        // Fully encoded, since the default text form of a QUrl may show some percent codes as
        // plain characters.
        urls << u.toString(QUrl::FullyEncoded);
        return true;
    });
    mail->click();
    // The opener refers to the local list, so it must be removed before this method ends.
    setUrlOpener(nullptr);
    QCOMPARE(urls, QStringList{opened});
}

void tst_organisationwindows::companyRowIsCreatedThenUpdated()
{
    company_ = new frmCompany;
    company_->show();
    // Filling the empty page while opening is no edit, so there is nothing to save yet.
    QVERIFY(!company_->cmdModify()->isEnabled());
    company_->page()->setInputText({InputKind::Text, 0}, QStringLiteral("O'Neil & Sons"));
    company_->page()->setInputText({InputKind::Phone, 1}, QStringLiteral("555-123-4567"));
    QVERIFY(company_->cmdModify()->isEnabled());
    boxes_->answer(vbYes);
    company_->cmdModify()->click();
    QCOMPARE(boxes_->boxes().first().text,
             QStringLiteral("Do you wish to save changes to the Company information?"));
    // The apostrophe and the ampersand must come through the save unaltered.
    QCOMPARE(single("select company_name from company"), QStringLiteral("O'Neil & Sons"));
    QCOMPARE(single("select phone from company"), QStringLiteral("5551234567"));
    // Every later save asks again and updates the one row, also a new name.
    company_->page()->setInputText({InputKind::Text, 0}, QStringLiteral("Acme"));
    // No first: the new name stays in the box and the changed mark stays set, so the next click
    // asks again.
    boxes_->answer(vbNo);
    company_->cmdModify()->click();
    QVERIFY(company_->isChanged()); // No leaves it changed
    boxes_->answer(vbYes);
    company_->cmdModify()->click();
    // The row was found by its old name, O'Neil & Sons, and renamed. Searching for Acme would have
    // found nothing and added a second row.
    QCOMPARE(single("select count(*) from company"), QStringLiteral("1"));
    QCOMPARE(single("select company_name from company"), QStringLiteral("Acme"));
    QVERIFY(!company_->isChanged());
}

void tst_organisationwindows::companyAsksForItsName()
{
    company_ = new frmCompany;
    company_->show();
    // Any input but the name, so the window is changed while the required one is empty.
    company_->page()->setInputText({InputKind::Text, 1}, QStringLiteral("Manager"));
    boxes_->answer(vbOK);
    company_->cmdModify()->click();
    // The save question is not among the texts: the missing name is reported before it would be
    // asked.
    QCOMPARE(boxes_->texts(), QStringList{"Company Name is required to be filled in."});
    QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Missing Value"));
    QCOMPARE(single("select count(*) from company"), QStringLiteral("0"));
    QVERIFY(company_->isChanged());
    // The window ends the test changed and visible, so cleanup queues a No for its closing
    // question.
    company_->page()->setInputText({InputKind::Text, 0}, QStringLiteral("Named"));
}

void tst_organisationwindows::companyClosing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("stored");
    // Both answers close the window; what differs is the name left in the table.
    QTest::newRow("yes saves and closes") << int(vbYes) << true << "Edited";
    QTest::newRow("no closes and keeps the row") << int(vbNo) << true << "Stored";
}

void tst_organisationwindows::companyClosing()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, stored);
    // Inserted before the window is made, because the row is read in its constructor.
    QVERIFY(ExecuteSQL("insert into company (company_name) values ('Stored')"));
    company_ = new frmCompany;
    company_->show();
    QCOMPARE(company_->page()->inputText({InputKind::Text, 0}), QStringLiteral("Stored"));
    company_->page()->setInputText({InputKind::Text, 0}, QStringLiteral("Edited"));
    // One answer is enough for Yes as well: saving on closing does not ask a second time.
    boxes_->answer(answer);
    // Once closed the window is no longer visible, so cleanup queues no further answer for it.
    QCOMPARE(company_->close(), closes);
    QCOMPARE(single("select company_name from company"), stored);
}

void tst_organisationwindows::windowsOpenByNameAndLevelOneIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Whether a user at level 1 may open the window; of the six, the accounting periods and the
    // offices may be opened.
    QTest::addColumn<bool>("levelOne");
    QTest::newRow("accounts") << "frmAccounts"
                              << "Accounts" << false;
    QTest::newRow("fund codes") << "frmFundCode"
                                << "Fund Codes" << false;
    QTest::newRow("periods") << "frmAccountPeriod"
                             << "Accounting Periods" << true;
    QTest::newRow("areas") << "frmDemographic"
                           << "Demographic Areas" << false;
    QTest::newRow("offices") << "frmOffice"
                             << "Offices" << true;
    QTest::newRow("company") << "frmCompany"
                             << "Company" << false;
}

void tst_organisationwindows::windowsOpenByNameAndLevelOneIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, levelOne);
    // LoadForm gives 1 when the window opened and 0 when it was refused. The cast is there because
    // QCOMPARE wants the same type on both sides.
    QCOMPARE(LoadForm(name), std::int16_t(1));
    QWidget* w = FindOpenForm(name);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    // Must be gone before the second attempt, which is meant to open the window anew under the
    // lower level.
    delete w;
    SecurityLevel = 1;
    // A refusal is told in a box that needs an answer; a window that opens shows none.
    if (!levelOne)
        boxes_->answer(vbOK);
    QCOMPARE(LoadForm(name), std::int16_t(levelOne ? 1 : 0));
    if (!levelOne)
        QCOMPARE(boxes_->texts(), QStringList{"You do not have access to this screen."});
}

QTEST_MAIN(tst_organisationwindows)
#include "tst_organisationwindows.moc"
