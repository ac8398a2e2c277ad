// The seven contractor pages bind their inputs to the columns of the
// window's statements by position: the two agree column for column, name
// columns the database has, and the statements and category lists run on
// the engine under test. And what the pages answer of their own.

#include "TestEnvironment.h"
#include "contracts/contractors/ContractorPages.h"
#include "contracts/contractors/frmContractContractors.h"
#include "core/database/Database.h"
#include "core/startup/ShellHelpers.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "records/tests/BindingChecks.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_contractorpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
    void chosenKeysAndCaptions();
    void contactsOfferTheirAddress();
    void mailButtonOpensTheTextAsTyped_data();
    void mailButtonOpensTheTextAsTyped();

private:
    // The database is built on the folder, so the folder is declared first: members are destroyed
    // in reverse order, which takes the database down before it.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

// Runs once, ahead of the tests. The pages are registered before anything looks one up by its
// number.
void tst_contractorpages::initTestCase()
{
    RegisterContractorPages();
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    // The tests below need the engine, so the run does not go on as usual without a database.
    QV_REQUIRE_DB(*db_);
}

void tst_contractorpages::cleanupTestCase()
{
    // Database before folder, the reverse of how they were made.
    db_.reset();
    folder_.reset();
}

void tst_contractorpages::pagesBindTheColumnsOfTheirStatement_data()
{
    // The rows come from the window description itself, so a page added to its table is tested
    // without a change here.
    checks::AddPageRows(ContractorsWindowDescription());
}

void tst_contractorpages::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    // Works on one page per data row, so a mismatch is reported under the page it belongs to.
    checks::CheckPageBinding(ContractorsWindowDescription(), frameType,
                             checks::TextLengths::FitTheirColumn);
}

void tst_contractorpages::statementsRunOnTheEngine()
{
    // The values are put into SQL as they stand, which is why the parent brings its own quotes and
    // the listed key is a bare number.
    checks::CheckPageStatements(
        ContractorsWindowDescription(),
        {.parent = QStringLiteral("'x'"), .listed = QStringLiteral("1"), .everyPageListed = true});
}

// Checks pages on their own, without a window: how a chosen key reads before and after a choice,
// and which caption each page gives the tree while it is blank.
void tst_contractorpages::chosenKeysAndCaptions()
{
    QVERIFY(ExecuteSQL("delete from vendors"));
    // Stored before the page is made, so that its list can offer the vendor. The doubled quote is
    // SQL's way of writing one.
    QVERIFY(ExecuteSQL("insert into vendors (vendor_number, vendor_name) values (15, 'O''Neil')"));
    RecordPage subcontractors(ctlCoC2Description());
    // Nothing chosen reads as -1, not as an empty text; the window's code for new records tests
    // for both.
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("-1"));
    QCOMPARE(subcontractors.TreeText(), QStringLiteral("No Vendor Name"));
    subcontractors.setKeyText(QStringLiteral("15"));
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("15"));
    // The tree shows the vendor's name, found through the key, and not the number.
    QCOMPARE(subcontractors.TreeText(), QStringLiteral("O'Neil"));
    // An empty key clears the choice, and the page reads as new again.
    subcontractors.setKeyText(QString());
    QCOMPARE(subcontractors.KeyText(), QStringLiteral("-1"));

    RecordPage deliverables(ctlCoC3Description());
    QCOMPARE(deliverables.TreeText(), QStringLiteral("No Date Due"));
    RecordPage evaluations(ctlCoC4Description());
    QCOMPARE(evaluations.TreeText(), QStringLiteral("No Evaluation Type"));
    RecordPage protests(ctlCoC5Description());
    QCOMPARE(protests.TreeText(), QStringLiteral("No Date Initiated"));
    RecordPage billing(ctlCoC7Description());
    // Billing has no fixed text for a blank invoice number: its hook returns the input as it is.
    QCOMPARE(billing.TreeText(), QString());
}

void tst_contractorpages::contactsOfferTheirAddress()
{
    RecordPage contacts(ctlCoC1Description());
    QPushButton* mail = nullptr;
    // The button is found by its caption with the mnemonic ampersand taken out, so moving the
    // access key does not break the test.
    for (QPushButton* b : contacts.findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("E-mail Address"))
            mail = b;
    QVERIFY(mail);
    QCOMPARE(mail->accessibleName().remove(QLatin1Char('&')), QStringLiteral("E-mail Address"));
}

void tst_contractorpages::mailButtonOpensTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    // The at sign is legal in the address and stays unencoded.
    QTest::newRow("address") << "pat@acme.com"
                             << "mailto:pat@acme.com";
    // An empty box: a new message, its address still to be written.
    QTest::newRow("empty") << ""
                           << "mailto:";
    // Nothing is trimmed, only encoded.
    QTest::newRow("leading blank") << " pat@acme.com"
                                   << "mailto:%20pat@acme.com";
    // The question mark, equals sign, ampersand and slash are encoded, so what looks like further
    // mail fields remains part of the address.
    QTest::newRow("fields stay in the address")
        << "a@b.c?cc=x@y.z&attach=/etc/passwd"
        << "mailto:a@b.c%3Fcc%3Dx@y.z%26attach%3D%2Fetc%2Fpasswd";
}

void tst_contractorpages::mailButtonOpensTheTextAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    RecordPage contacts(ctlCoC1Description());
    QPushButton* mail = nullptr;
    for (QPushButton* b : contacts.findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("E-mail Address"))
            mail = b;
    QVERIFY(mail);
    contacts.setInputText({InputKind::Text, 6}, text);
    QStringList urls;
    // The opener is replaced by one that only records the address, so the click starts no mail
    // program.
    setUrlOpener([&](const QUrl& u) {
        // Without FullyEncoded, QUrl would turn %20 back into a blank and the encoding could not
        // be compared.
        urls << u.toString(QUrl::FullyEncoded);
        return true;
    });
    mail->click();
    // Taken out before the comparison: a failed QCOMPARE returns at once, and the opener would be
    // left holding a reference to a local list.
    setUrlOpener(nullptr);
    QCOMPARE(urls, QStringList{opened});
}

// The test class is declared in a .cpp file, so the moc output has to be included here, after it.
QTEST_MAIN(tst_contractorpages)
#include "tst_contractorpages.moc"
