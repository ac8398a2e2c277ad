// The seven financial pages against their window: each binds the columns of
// its statement by position, the statements and lists run on the engine, and
// the pages' own keys and captions.

#include "TestEnvironment.h"
#include "contracts/financials/FinancialInputs.h"
#include "contracts/financials/FinancialPages.h"
#include "contracts/financials/frmContractFinancial.h"
#include "core/database/Database.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "records/tests/BindingChecks.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"

#include <QDate>
#include <QTest>

using namespace qv;
using namespace qv::records;

class tst_financialpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesBindTheColumnsOfTheirStatement_data();
    void pagesBindTheColumnsOfTheirStatement();
    void statementsRunOnTheEngine();
    void typedNumberKeys_data();
    void typedNumberKeys();
    void treeTexts_data();
    void treeTexts();
    void aClearedFinancialRecordIsDatedToday();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    // Built from the folder, hence declared after it: members are destroyed in reverse order, so
    // the database goes first.
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_financialpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    // PageDescriptionOf looks pages up in the registry, so they must be registered before the
    // first test.
    RegisterFinancialPages();
}

void tst_financialpages::pagesBindTheColumnsOfTheirStatement_data()
{
    QTest::addColumn<int>("frameType");
    for (int f = 1; f <= 7; ++f)
        QTest::newRow(qPrintable(QStringLiteral("ctlCoF%1").arg(f))) << f;
}

void tst_financialpages::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = FinancialWindowDescription();
    checks::CheckPageBinding(window, frameType, checks::TextLengths::FitTheirColumn);
    // A failed check inside the helper returns only from the helper. Without this test the code
    // would go on to use a frame that may be null.
    if (QTest::currentTestFailed())
        return;
    // Each page is numbered as its frame type and reached by its frame's code.
    const FrameTypeSpec* frame = window.frameType(frameType);
    QCOMPARE(PageDescriptionOf(frame->classId)->frameNumber, frameType);
    QCOMPARE(frame->code, window.findPage(frame->pageNumber)->code);
}

// Runs the window's statements for a contract x; both values are passed as SQL text literals,
// quotes included.
void tst_financialpages::statementsRunOnTheEngine()
{
    QV_REQUIRE_DB(*db_);
    // A purchase order is a text key.
    checks::CheckPageStatements(FinancialWindowDescription(), {.parent = QStringLiteral("'x'"),
                                                               .rows = checks::RowsBy::Parent,
                                                               .listed = QStringLiteral("'1'"),
                                                               .everyPageListed = true});
}

// Each row pairs what is typed with the key WholeNumberKey should give; 0 stands for no usable
// number.
void tst_financialpages::typedNumberKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("not a number") << "abc"
                                  << "0";
    QTest::newRow("group separator") << "1,200"
                                     << "1200";
    QTest::newRow("leading zeros") << "0012"
                                   << "12";
    // Rounded to the nearest whole number; cutting off the fraction would give 2.
    QTest::newRow("a fraction") << "2.6"
                                << "3";
    // The largest signed 32-bit number is 2147483647; this larger one gives 0 and is neither
    // clipped nor wrapped.
    QTest::newRow("beyond 32 bits") << "99999999999"
                                    << "0";
}

void tst_financialpages::typedNumberKeys()
{
    // The page fills its lists from the database.
    QV_REQUIRE_DB(*db_);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    // Budget lines and details read their key the same way.
    for (const PageDescription& d : {ctlCoF6Description(), ctlCoF7Description()}) {
        RecordPage page(d);
        // Text goes in through setKeyText and comes back through the page's key hook, which is
        // where 0012 becomes 12.
        page.setKeyText(typed);
        QCOMPARE(page.KeyText(), key);
    }
}

// Each row sets one input of one page and states the caption the tree should show. The input is
// named by its number and its kind, an int that the test casts back to InputKind.
void tst_financialpages::treeTexts_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    const int text = int(InputKind::Text);
    const int date = int(InputKind::Date);
    QTest::newRow("payment without date") << 2 << date << 0 << ""
                                          << "New Payment";
    QTest::newRow("payment date") << 2 << date << 0 << "03/04/2026"
                                  << "03/04/2026";
    QTest::newRow("recoup without date") << 5 << date << 0 << ""
                                         << "No Recoup Date";
    QTest::newRow("record without date") << 1 << date << 3 << ""
                                         << "No Record Date";
    // Covers both steps of the hook: outer blanks are dropped and the line break becomes one
    // space.
    QTest::newRow("encumbrance on two lines") << 3 << text << 1 << " Office lease\nsecond floor "
                                              << "Office lease second floor";
    // The page itself gives an empty caption; it supplies no text of its own as the dated pages
    // do.
    QTest::newRow("empty encumbrance") << 3 << text << 1 << ""
                                       << "";
    QTest::newRow("purchase order with blanks") << 4 << text << 0 << " PO-1 "
                                                << " PO-1 ";
    QTest::newRow("line item") << 6 << text << 0 << "Travel"
                               << "Travel";
    QTest::newRow("detail") << 7 << int(InputKind::Number) << 0 << "12"
                            << "Detail - 12";
}

void tst_financialpages::treeTexts()
{
    // The page fills its lists from the database.
    QV_REQUIRE_DB(*db_);
    QFETCH(int, frameType);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    const WindowDescription window = FinancialWindowDescription();
    RecordPage page(*PageDescriptionOf(window.frameType(frameType)->classId));
    // Starts from an emptied page. On page 1 this also puts today in wwDate(3), which is why an
    // empty date has to be cleared explicitly further down.
    page.Clear();
    page.setInputText({InputKind(kind), index}, typed);
    if (InputKind(kind) == InputKind::Date && typed.isEmpty())
        qobject_cast<DateInput*>(page.input(InputKind::Date, index))->clearDate();
    QCOMPARE(page.TreeText(), caption);
}

// Follows one clear from a filled page to its new state: typed amount and key gone, record date
// set by the page's hook.
void tst_financialpages::aClearedFinancialRecordIsDatedToday()
{
    // The page fills its lists from the database.
    QV_REQUIRE_DB(*db_);
    RecordPage page(ctlCoF1Description());
    page.setInputText({InputKind::Number, 0}, QStringLiteral("12"));
    page.Clear();
    // A cleared number reads as empty text, not as 0.
    QCOMPARE(page.inputText({InputKind::Number, 0}), QString());
    QCOMPARE(page.KeyText(), QString());
    // The caption is the record date as month, day and year, so a match shows that the hook ran
    // after the clear.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(page.TreeText(), today);
}

QTEST_MAIN(tst_financialpages)
#include "tst_financialpages.moc"
