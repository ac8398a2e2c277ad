// The contract and dates pages on the page engine: their lists, keys,
// captions, frames and the row columns they carry, on the engine under test.

#include "TestEnvironment.h"
#include "contracts/pages/ContractPages.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace qv;
using namespace qv::records;

// Checks the contract pages against a test database that is filled once and shared by the test
// methods. Pages are built either from a class identifier through the registry or straight from a
// description, then loaded, edited and read back through RecordPage. A test that adds rows has to
// remove them again, as later ones see the same tables. The caption and key checks for the
// sub-record pages are driven by a data table, one row per case.
class tst_contractpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesAreCreatedByClassIdentifier();
    void ratedByCopiesTheOwnerList();
    void contractKeyTreeTextAndFrames();
    void hiddenSecurityClassComesBackUnchanged();
    void datesPageAnswersMinusOneAndHasNoLists();
    void subRecordCaptionsAndKeys_data();
    void subRecordCaptionsAndKeys();

private:
    RecordSetPtr contractRow(const QString& number);
    // Declared ahead of db_, so that if the members are destroyed without cleanupTestCase the
    // database still goes first and its folder after it.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

// The folder has to exist before the database that is built on it, and the pages must be
// registered before a test looks one up by class identifier.
void tst_contractpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    RegisterContractPages();
    // The data carries its own edge cases: a quote in the contract number and in a last name,
    // blanks around the title, a security class that the page keeps hidden, and a phone number
    // stored as bare digits. The doubled quotes are SQL escapes, so the stored number is
    // O'Brien-1.
    for (const QString& s :
         {QStringLiteral("insert into security (user_id, first_name, last_name) values "
                         "('jdoe', 'John', 'Doe')"),
          QStringLiteral("insert into security (user_id, first_name, last_name) values "
                         "('pat', 'Pat', 'O''Brien')"),
          QStringLiteral("insert into contracts (contract_number, title, security_class, "
                         "contract_mgr_phone, owner_id) values ('O''Brien-1', ' Paving ', "
                         "'SECRET', '5551234567', 'pat')")})
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
}

// Releases in reverse order of creation, because the database was built from the folder.
void tst_contractpages::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

// Selects just the columns the contract page binds, so the row follows the description when inputs
// are added or removed. The number goes through Sql::quote, since the quote in O'Brien-1 would
// otherwise end the literal early.
RecordSetPtr tst_contractpages::contractRow(const QString& number)
{
    return BuildRecordSet(
        QStringLiteral("select ") + BindingColumns(ctlCo1Description()).join(QStringLiteral(", ")) +
            QStringLiteral(" from contracts where contract_number = ") + Sql::quote(number),
        false, false, true, QStringLiteral("contracts"));
}

void tst_contractpages::pagesAreCreatedByClassIdentifier()
{
    QWidget host;
    PageControl* contract = CreatePage(QStringLiteral("Quorvane.ctlCo1"), &host);
    PageControl* dates = CreatePage(QStringLiteral("Quorvane.ctlCo2"), &host);
    QVERIFY(contract && dates);
    QCOMPARE(contract->FrameNumber(), 1);
    QCOMPARE(dates->FrameNumber(), 2);
    QVERIFY(!contract->ListControl() && !dates->ListControl());
    // The column counts are fixed here on purpose to be exact: binding one more column on either
    // page fails this test until its number is raised.
    QCOMPARE(BindingColumns(ctlCo1Description()).size(), 39);
    QCOMPARE(BindingColumns(ctlCo2Description()).size(), 15);
}

// The two combos must show the same rows in the same order, both when the page is built and after
// a refresh.
void tst_contractpages::ratedByCopiesTheOwnerList()
{
    RecordPage page(ctlCo1Description());
    LookupCombo* owner = page.combo(9);
    LookupCombo* ratedBy = page.combo(11);
    QCOMPARE(owner->rowCount(), 3); // the blank row and two users
    QCOMPARE(ratedBy->rowCount(), owner->rowCount());
    for (int i = 0; i < owner->rowCount(); ++i)
        QCOMPARE(ratedBy->row(i), owner->row(i));
    QVERIFY(ExecuteSQL(QStringLiteral(
        "insert into security (user_id, first_name, last_name) values ('new', 'Ann', 'New')")));
    // Kind 1 leaves the user lists alone, so the new user is still absent and the count stays at
    // 3. Kind 2 reloads them, and both lists grow to 4.
    page.RefreshComboLists(1);
    QCOMPARE(owner->rowCount(), 3);
    page.RefreshComboLists(2);
    QCOMPARE(owner->rowCount(), 4);
    QCOMPARE(ratedBy->rowCount(), 4);
    // Puts the security table back to its two users for whatever runs next.
    QVERIFY(ExecuteSQL(QStringLiteral("delete from security where user_id = 'new'")));
}

void tst_contractpages::contractKeyTreeTextAndFrames()
{
    RecordPage page(ctlCo1Description());
    RecordSetPtr rs = contractRow(QStringLiteral("O'Brien-1"));
    QVERIFY(rs && !rs->eof());
    page.SetForm(*rs);
    QCOMPARE(page.TreeText(), QStringLiteral(" Paving ")); // as typed
    // The blanks around the number are dropped by KeyText on this page, unlike the title above,
    // and unlike the keys of the sub-record pages tested further down.
    qobject_cast<QLineEdit*>(page.input(InputKind::Text, 0))
        ->setText(QStringLiteral(" O'Brien-1 "));
    QCOMPARE(page.KeyText(), QStringLiteral("O'Brien-1"));
    QCOMPARE(qobject_cast<PhoneInput*>(page.input(InputKind::Phone, 0))->text(),
             QStringLiteral("555-123-4567"));
    // The combo's value is the stored user_id, not the name it displays.
    QCOMPARE(GetComboValue(page.combo(9)), QStringLiteral("pat"));

    QCOMPARE(page.frame(0)->title(), QStringLiteral(" Contract "));
    QCOMPARE(page.frame(1)->title(), QStringLiteral(" Contract Extras"));
    page.FrameVisible(1);
    // Uses isHidden because the page itself is never shown: isVisible would be false for both
    // frames and could not tell them apart.
    QVERIFY(page.frame(0)->isHidden() && !page.frame(1)->isHidden());
    // Every change on either frame is a change of the contract.
    QSignalSpy changes(&page, &PageControl::Change);
    // The spy is created after SetForm, so loading the record does not count, and this one edit
    // must give exactly one signal.
    qobject_cast<MemoInput*>(page.input(InputKind::Text, 18))->setText(QStringLiteral("x"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toString(), QStringLiteral("CO"));
    page.FrameVisible(0);
    QVERIFY(!page.frame(0)->isHidden() && page.frame(1)->isHidden());
    QCOMPARE(page.input(InputKind::Date, 0)->accessibleName(), QStringLiteral("Date Rated:"));
}

// An input the user cannot see must still carry its column from SetForm through SetRS to the
// table; if it were skipped or cleared, saving would lose SECRET.
void tst_contractpages::hiddenSecurityClassComesBackUnchanged()
{
    RecordPage page(ctlCo1Description());
    RecordSetPtr rs = contractRow(QStringLiteral("O'Brien-1"));
    page.SetForm(*rs);
    QVERIFY(page.input(InputKind::Text, 4)->isHidden());
    // A real edit beside the hidden value shows that the update did reach the table, so an
    // unchanged security class is not just the result of a save that wrote nothing.
    qobject_cast<QLineEdit*>(page.input(InputKind::Text, 2))->setText(QStringLiteral("J-9"));
    QVERIFY(page.SetRS(*rs)); // no input of this page is required
    rs->update();
    QCOMPARE(GetSingleValue(QStringLiteral("select security_class from contracts where "
                                           "contract_number = 'O''Brien-1'")),
             QStringLiteral("SECRET"));
    QCOMPARE(GetSingleValue(QStringLiteral("select job_number from contracts where "
                                           "contract_number = 'O''Brien-1'")),
             QStringLiteral("J-9"));
}

// The dates page has no input for a key, so KeyText answers -1 before and after a key is set, and
// setting one must not spill into the first date, which also serves as the caption.
void tst_contractpages::datesPageAnswersMinusOneAndHasNoLists()
{
    RecordPage page(ctlCo2Description());
    QCOMPARE(page.KeyText(), QStringLiteral("-1"));
    auto* award = qobject_cast<DateInput*>(page.input(InputKind::Date, 0));
    award->setText(QStringLiteral("03/05/2004"));
    page.setKeyText(QStringLiteral("12"));
    QCOMPARE(award->text(), QStringLiteral("03/05/2004")); // a key has nowhere to go here
    QCOMPARE(page.KeyText(), QStringLiteral("-1"));
    QCOMPARE(page.TreeText(), QStringLiteral("03/05/2004"));
    QCOMPARE(page.labelOf(page.input(InputKind::Date, 1))->text(),
             QStringLiteral("Expiration Date"));
    // With no lists on the page, refreshing must neither signal a change nor disturb the typed
    // date.
    QSignalSpy changes(&page, &PageControl::Change);
    for (int kind : {0, 1, 2, 7})
        page.RefreshComboLists(kind);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(award->text(), QStringLiteral("03/05/2004"));
}

// Each row gives a class identifier without its prefix, the text to enter and the caption expected
// from it.
void tst_contractpages::subRecordCaptionsAndKeys_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<QString>("text"); // put into the caption's input
    QTest::addColumn<QString>("caption");
    const QString fifty(50, QLatin1Char('f'));
    QTest::newRow("action kept as typed") << "ctlCo3"
                                          << " Two\nlines "
                                          << " Two\nlines ";
    QTest::newRow("action empty") << "ctlCo3"
                                  << ""
                                  << "";
    QTest::newRow("flag joined on one line") << "ctlCo5"
                                             << " Late\r\nparts "
                                             << "Late parts";
    // Outer blanks are trimmed, but the line break becomes one blank that stays at the end: Late
    // plus a break gives five characters.
    QTest::newRow("flag ending in a line break") << "ctlCo5"
                                                 << "Late\r\n"
                                                 << "Late ";
    QTest::newRow("flag of exactly 50") << "ctlCo5" << fifty << fifty;
    // Fifty f's followed by thirty x's must come back as the f's alone, with no dots added.
    QTest::newRow("flag of 80 cut to 50") << "ctlCo5" << fifty + QString(30, 'x') << fifty;
    QTest::newRow("flag of blanks") << "ctlCo5"
                                    << "   "
                                    << "";
    QTest::newRow("note without a date") << "ctlCo6"
                                         << ""
                                         << "New Record";
    QTest::newRow("note dated") << "ctlCo6"
                                << "03/05/2004"
                                << "03/05/2004";
    QTest::newRow("status without a date") << "ctlCo8"
                                           << ""
                                           << "New Record";
    QTest::newRow("report without a date") << "ctlCo10"
                                           << ""
                                           << "New Record";
    QTest::newRow("report dated") << "ctlCo10"
                                  << "12/31/2005"
                                  << "12/31/2005";
    // The text column is empty for the pages captioned by a combo, because the test does not type
    // into those.
    QTest::newRow("no coordination type") << "ctlCo4"
                                          << ""
                                          << "No Coordination Type";
    QTest::newRow("no review type") << "ctlCo7"
                                    << ""
                                    << "No Review Type";
    QTest::newRow("no report type") << "ctlCo9"
                                    << ""
                                    << "No Report Type";
}

// Runs once per data row, taking the description from the registry, so the pages must have been
// registered in initTestCase.
void tst_contractpages::subRecordCaptionsAndKeys()
{
    QFETCH(QString, classId);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const PageDescription* d = PageDescriptionOf(QStringLiteral("Quorvane.") + classId);
    QVERIFY(d);
    RecordPage page(*d);
    // Combo captions are tested with nothing chosen. Where the description names no valid caption
    // input, as can happen when a hook supplies the caption, the text goes into Text 1, which is
    // the description on the flags page.
    if (d->treeText.input.kind != InputKind::Combo)
        page.setInputText(
            d->treeText.input.valid() ? d->treeText.input : InputRef{InputKind::Text, 1}, text);
    QCOMPARE(page.TreeText(), caption);
    // The record's number comes back as written, blanks and all.
    page.setKeyText(QStringLiteral(" 12 "));
    QCOMPARE(page.KeyText(), QStringLiteral(" 12 "));
    QVERIFY(page.input(InputKind::Text, 0)->isHidden());
}

QTEST_MAIN(tst_contractpages)
#include "tst_contractpages.moc"
