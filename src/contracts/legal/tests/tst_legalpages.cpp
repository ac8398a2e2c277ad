// The five legal pages against their window: each binds the columns of its
// statement by position, the statements and lists run on the engine, and
// the pages' own keys, captions and the copy of a standard clause.

#include "TestEnvironment.h"
#include "contracts/legal/LegalPages.h"
#include "contracts/legal/frmContractLegal.h"
#include "core/database/Database.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"
#include "records/tests/BindingChecks.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QSignalSpy>
#include <QTest>

using namespace qv;
using namespace qv::records;

// Checks descriptions and single pages without opening the window. Tests that build a RecordPage
// first require the database, because a page fills its lists from it.
class tst_legalpages : public QObject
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
    void aStandardClauseIsCopiedAsTyped_data();
    void aStandardClauseIsCopiedAsTyped();

private:
    // The order of the two members matters: they are destroyed in reverse, so the database goes
    // before the folder fixture it was built on.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_legalpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    // The tests look up page descriptions by class id, which works only once the pages are
    // registered.
    RegisterLegalPages();
}

void tst_legalpages::pagesBindTheColumnsOfTheirStatement_data()
{
    QTest::addColumn<int>("frameType");
    // Frame type and class name share their number, so 1 to 5 names the rows ctlCoL1 to ctlCoL5.
    for (int f = 1; f <= 5; ++f)
        QTest::newRow(qPrintable(QStringLiteral("ctlCoL%1").arg(f))) << f;
}

void tst_legalpages::pagesBindTheColumnsOfTheirStatement()
{
    QFETCH(int, frameType);
    const WindowDescription window = LegalWindowDescription();
    checks::CheckPageBinding(window, frameType, checks::TextLengths::FitTheirColumn);
    // A failed check inside the helper returns only from the helper. Without this test the
    // function would go on to compare specs of a window already found wrong.
    if (QTest::currentTestFailed())
        return;
    // Each page is numbered as its frame type and reached by its frame's
    // code; after its own columns comes the contract alone.
    const FrameTypeSpec* frame = window.frameType(frameType);
    // Goes from frame type to page number to page spec, the way the window links them, so a row
    // out of place in the page list shows up in the comparisons below.
    const PageSpec* spec = window.findPage(frame->pageNumber);
    QCOMPARE(PageDescriptionOf(frame->classId)->frameNumber, frameType);
    QCOMPARE(frame->code, spec->code);
    QCOMPARE(spec->windowColumns, QStringList{"contract_number"});
}

void tst_legalpages::statementsRunOnTheEngine()
{
    QV_REQUIRE_DB(*db_);
    // The parent is handed over as a finished SQL literal, hence the quotes inside the string:
    // contract numbers are text.
    checks::CheckPageStatements(LegalWindowDescription(), {.parent = QStringLiteral("'x'"),
                                                           .rows = checks::RowsBy::Parent,
                                                           .listed = QStringLiteral("1"),
                                                           .everyPageListed = true});
}

void tst_legalpages::typedNumberKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("not a number") << "abc"
                                  << "0";
    QTest::newRow("group separator") << "1,234"
                                     << "1234";
    QTest::newRow("leading zeros") << "0012"
                                   << "12";
    // 99999999999 is above 2147483647, the largest signed 32-bit number. It has to read as 0 and
    // not as some other number left after an overflow.
    QTest::newRow("beyond 32 bits") << "99999999999"
                                    << "0";
}

void tst_legalpages::typedNumberKeys()
{
    // The page fills its lists from the database.
    QV_REQUIRE_DB(*db_);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    // Clause line numbers and waiver item numbers read the same way.
    for (const PageDescription& d : {ctlCoL2Description(), ctlCoL5Description()}) {
        // Built anew for each description, so the second page cannot pass on what the first was
        // given.
        RecordPage page(d);
        // Puts the text in as the user would type it; KeyText() then returns it normalised, so
        // "0012" goes in and "12" comes out.
        page.setKeyText(typed);
        QCOMPARE(page.KeyText(), key);
    }
}

void tst_legalpages::treeTexts_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    const int text = int(InputKind::Text);
    QTest::newRow("amendment on two lines") << 1 << text << 1 << " Extend term\r\nby a year "
                                            << "Extend term by a year";
    QTest::newRow("empty amendment") << 1 << text << 1 << ""
                                     << "";
    // Clause keywords and bond numbers keep their outer blanks, while amendments and requirements
    // are trimmed and joined to one line.
    QTest::newRow("clause keyword as typed") << 2 << text << 0 << " Indemnity "
                                             << " Indemnity ";
    QTest::newRow("requirement on two lines") << 3 << text << 1 << "Insurance\nproof "
                                              << "Insurance proof";
    QTest::newRow("bond number as typed") << 4 << text << 1 << "B-1 "
                                          << "B-1 ";
    QTest::newRow("waiver without a type") << 5 << int(InputKind::Number) << 0 << "1,234"
                                           << "Item 1234";
    // An empty number normalises to "0", and the caption still carries it.
    QTest::newRow("cleared waiver") << 5 << int(InputKind::Number) << 0 << ""
                                    << "Item 0";
}

void tst_legalpages::treeTexts()
{
    // The page fills its lists from the database.
    QV_REQUIRE_DB(*db_);
    QFETCH(int, frameType);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    const WindowDescription window = LegalWindowDescription();
    RecordPage page(*PageDescriptionOf(window.frameType(frameType)->classId));
    // Clearing first leaves the waiver's type combo without a choice, so the expected caption is
    // "Item 1234" with no type after it.
    page.Clear();
    page.setInputText({InputKind(kind), index}, typed);
    QCOMPARE(page.TreeText(), caption);
}

void tst_legalpages::aStandardClauseIsCopiedAsTyped_data()
{
    // The clause picked, and what the page's keyword, remarks, details and
    // document reference read afterwards.
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    // The stored keyword and remarks have blanks around them, and the copy comes out trimmed.
    // Reference 5 reads as its policy text.
    QTest::newRow("a full clause")
        << "1" << QStringList{"Venue", "O'Brien's", "Courts of X", "Policy"} << true;
    // Clause 2 has a keyword only. Its missing remarks and reference overwrite what the page held,
    // but a missing clause text does not: "typed details" remains.
    QTest::newRow("no clause text: the details stay")
        << "2" << QStringList{"Notice", "", "typed details", " "} << true;
    QTest::newRow("the placeholder row")
        << "-1" << QStringList{"mine", "my remarks", "typed details", "Policy"} << false;
    QTest::newRow("a clause deleted since")
        << "99" << QStringList{"mine", "my remarks", "typed details", "Policy"} << false;
    // The text begins with the number of an existing clause, so this row shows that the whole text
    // must be a number before anything is looked up.
    QTest::newRow("no record number")
        << "1 or 1=1" << QStringList{"mine", "my remarks", "typed details", "Policy"} << false;
}

void tst_legalpages::aStandardClauseIsCopiedAsTyped()
{
    QV_REQUIRE_DB(*db_);
    QFETCH(QString, picked);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    for (const QString& s :
         {QStringLiteral("delete from standard_contract_clauses"),
          QStringLiteral("delete from doc_references"),
          QStringLiteral("insert into doc_references (doc_reference, policy) values (5, 'Policy')"),
          QStringLiteral("insert into standard_contract_clauses (cont_clause_record_no, "
                         "clause_keyword, remarks, doc_reference, contract_clause) values (1, "
                         "' Venue ', ' O''Brien''s ', 5, 'Courts of X')"),
          QStringLiteral("insert into standard_contract_clauses (cont_clause_record_no, "
                         "clause_keyword) values (2, 'Notice')")})
        QVERIFY2(ExecuteSQL(s), qPrintable(s));
    RecordPage page(ctlCoL2Description());
    // The combo list is refreshed after the inserts above; reference 5 has to be in it before
    // selectKey can choose it below.
    page.RefreshComboLists(0);
    page.setInputText({InputKind::Number, 0}, QStringLiteral("7"));
    page.setInputText({InputKind::Text, 0}, QStringLiteral("mine"));
    page.setInputText({InputKind::Text, 1}, QStringLiteral("my remarks"));
    page.setInputText({InputKind::Text, 2}, QStringLiteral("typed details"));
    page.combo(0)->selectKey(QStringLiteral("5"));
    // Attached only after the page has been filled, so a change recorded here comes from
    // SetStandardClause and not from the setup.
    QSignalSpy change(&page, &PageControl::Change);
    SetStandardClause(page, picked);
    QCOMPARE(
        (QStringList{page.inputText({InputKind::Text, 0}), page.inputText({InputKind::Text, 1}),
                     page.inputText({InputKind::Text, 2}), page.inputText({InputKind::Combo, 0})}),
        after);
    // Never the line number.
    QCOMPARE(page.KeyText(), QStringLiteral("7"));
    QCOMPARE(!change.isEmpty(), changed);
    // The signal's first argument is the page code, and it is read only when a signal was
    // recorded, since first() on an empty spy is not allowed.
    if (changed)
        QCOMPARE(change.first().first().toString(), QStringLiteral("CL"));
}

// The test class is declared in this source file, so its moc output has to be included after it,
// below this macro.
QTEST_MAIN(tst_legalpages)
#include "tst_legalpages.moc"
