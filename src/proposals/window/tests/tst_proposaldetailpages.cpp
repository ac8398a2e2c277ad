// The proposal's numbered pages (status, notes, mailing, advertising,
// coordination, requirements) and the scores kept per vendor under a
// requirement, driven through the proposal window as a user drives it.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "navigation/KeyedTree.h"
#include "proposals/pages/ProposalPages.h"
#include "proposals/window/frmProposal.h"
#include "records/PageToolbar.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace qv;
using namespace qv::records;

namespace
{

// The quote would end an SQL literal early if the number were written unquoted. The comma also
// separates the parts of node keys, so a key split at each comma would take this number for two
// parts.
const QString kOdd = QStringLiteral("P'1,A");

// Returns the whole literal with its enclosing quotes, so callers join it into a statement without
// adding any.
QString q(const QString& s)
{
    return Sql::quote(s);
}

} // namespace

// The program folder and the database live for the whole run, while the scripted message boxes and
// the window belong to one test. Qt Test calls init() and cleanup() around each test and each data
// row, so every row starts from the tables as init() leaves them.
class tst_proposaldetailpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyPageSavesShowsAndDeletes_data();
    void everyPageSavesShowsAndDeletes();
    void anAdCostOverTheLimitIsRefused_data();
    void anAdCostOverTheLimitIsRefused();
    void scoresAreKeptPerVendorUnderTheRequirement();
    void aVendorIsScoredOncePerRequirement();
    void theScoringPageRefusesNoVendor();
    void pagesShowTheirInputsNamed();

private:
    // Call it once per test: it overwrites window_ without deleting a window opened before, and
    // cleanup() deletes just the one window_ points to.
    frmProposal* open();
    // Asked for anew at each call because moving between screens changes the window's page. It is
    // null when the current page is not a RecordPage.
    RecordPage* page() const { return qobject_cast<RecordPage*>(window_->page()); }
    QString single(const QString& sql) const { return GetSingleValue(sql); }
    // The texts must match the boxes shown, in order and in number. With the default empty list
    // the save has to go through without showing a box.
    void save(const QStringList& expectedTexts = {});

    // Declared before db_, which is built from it; members are destroyed in reverse order, so the
    // database goes first.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // Becomes null by itself when the window is deleted, which is what cleanup() tests for.
    QPointer<frmProposal> window_;
};

void tst_proposaldetailpages::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // These settings are global and init() does not reset them, so they hold for every test in the
    // run.
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    ShowAllCombo = true;
    RegisterProposalWindow();
    // The user named in CurrentUserID keeps its row here. The second user's last name is stored as
    // O'Hara, so the lists built from users also carry a quote.
    QStringList sql{"delete from lookup_table", "delete from offices",
                    "delete from security where user_id <> 'Admin'",
                    "insert into offices (office, office_name) values (3, 'Main Office')",
                    "insert into security (user_id, first_name, last_name) values ('jo', 'Jo', "
                    "'O''Hara')"};
    // One value in every look-up list the pages offer.
    int record = 100;
    // The counter rises before use, so type 72 gets record 101, type 59 gets 102, and so on to
    // type 9 with 108. The marker %2 stands twice and both places take the type, giving 'Kind 72'
    // for the first row.
    for (const int type : {72, 59, 37, 39, 23, 31, 15, 9})
        sql << QStringLiteral("insert into lookup_table (record_no, lookup_type, description) "
                              "values (%1, %2, 'Kind %2')")
                   .arg(++record)
                   .arg(type);
    // An empty string means that every statement ran; otherwise the comparison prints what came
    // back.
    QCOMPARE(test::FirstFailing(sql), QString());
}

void tst_proposaldetailpages::cleanupTestCase()
{
    // The database was built on the folder, so it has to go before the folder does.
    db_.reset();
    folder_.reset();
}

void tst_proposaldetailpages::init()
{
    QStringList sql;
    // Several tests count all rows of a table, and new record numbers follow the highest one
    // present, so rows left by an earlier test would change both results.
    for (const QString& t : ProposalRenumberTables())
        sql << "delete from " + t;
    // Two vendors of one name, told apart by number only.
    sql << "delete from vendors"
        << "insert into vendors (vendor_number, vendor_name) values (7, 'Acme')"
        << "insert into vendors (vendor_number, vendor_name) values (8, 'Acme')"
        << "insert into vendors (vendor_number, vendor_name) values (9, 'Zeta')"
        << "insert into proposals (proposal_number, title) values (" + q(kOdd) + ", 'Odd')"
        << "insert into proposals (proposal_number, title) values ('B-2', 'Beta')";
    QCOMPARE(test::FirstFailing(sql), QString());
    // A new script for each test, so that an unused answer found in cleanup() belongs to the test
    // that has just run.
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_proposaldetailpages::cleanup()
{
    // A test may end, or fail, with edits still on the page. The changed mark is dropped first so
    // that the window is not destroyed while it holds unsaved work.
    if (window_) {
        window_->setChanged(false);
        delete window_.data();
    }
    // An answer left over means that a box the test expected never appeared, even if all its other
    // checks passed.
    QVERIFY2(boxes_->allAnswersUsed(), "an answer was left unused");
    boxes_.reset();
}

frmProposal* tst_proposaldetailpages::open()
{
    // Created without a parent, so nothing but cleanup() deletes it.
    window_ = new frmProposal;
    window_->resize(900, 650);
    window_->show();
    return window_.data();
}

void tst_proposaldetailpages::save(const QStringList& expectedTexts)
{
    // Boxes recorded earlier in the test are dropped, because the comparison below is about this
    // save alone.
    boxes_->clear();
    for (int i = 0; i < expectedTexts.size(); ++i)
        boxes_->answer(vbOK);
    window_->cmdModify_click();
    // On a mismatch QCOMPARE marks the test as failed but returns from save() only; the calling
    // test goes on with its next line.
    QCOMPARE(boxes_->texts(), expectedTexts);
}

void tst_proposaldetailpages::everyPageSavesShowsAndDeletes_data()
{
    // The screen number serves twice: it is the toolbar button that opens the page and the ending
    // of the page's class name, so screen 3 must show ctlPR3.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::newRow("status") << 3 << "proposal_status"
                            << "status_record_no";
    QTest::newRow("notes") << 4 << "proposal_notes"
                           << "note_number";
    QTest::newRow("mailing") << 5 << "proposal_mailing"
                             << "mailing_number";
    QTest::newRow("ad tracking") << 6 << "ad_tracking"
                                 << "ad_number";
    QTest::newRow("coordination") << 7 << "proposal_coordination_approval"
                                  << "coord_record_no";
    QTest::newRow("requirements") << 8 << "proposal_requirements"
                                  << "requirement_no";
}

void tst_proposaldetailpages::everyPageSavesShowsAndDeletes()
{
    QFETCH(int, screen);
    QFETCH(QString, table);
    QFETCH(QString, key);
    // Another proposal's row: numbers run over the whole table.
    QVERIFY(
        ExecuteSQL("insert into " + table + " (" + key + ", proposal_number) values (5, 'B-2')"));
    // The window is opened after the other proposal's row is in the table, so number 5 is taken
    // before the new record asks for one.
    open();
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(screen);
    QCOMPARE(page()->description().className, QStringLiteral("ctlPR%1").arg(screen));

    // Every input shown gets a value.
    QMap<QString, QString> typed;
    // The inputs come from the page's own description, so an input added to a page is covered here
    // without changing the test. Hidden ones are left out because a user cannot fill them.
    for (const InputSpec& input : page()->description().inputs) {
        if (input.hidden)
            continue;
        const InputRef ref{input.kind, input.index};
        if (input.kind == InputKind::Combo) {
            LookupCombo* c = page()->combo(input.index);
            // With a single row the last row would also be the first, and choosing it would not
            // show that a real choice is stored.
            QVERIFY2(c->rowCount() > 1, qPrintable(input.column));
            c->setSelectedIndex(c->rowCount() - 1);
        } else {
            // The text carries a quote and a trailing blank: the quote must survive the SQL, and
            // the blank must come back untrimmed.
            const QMap<InputKind, QString> values{{InputKind::Text, "O'Neil "},
                                                  {InputKind::Date, "03/04/2026"},
                                                  {InputKind::Number, "12"},
                                                  {InputKind::Check, "1"}};
            page()->setInputText(ref, values.value(input.kind));
        }
        // What the page shows after the entry is kept, not the raw value, since an input may put
        // its value into a form of its own.
        typed[input.column] = page()->inputText(ref);
    }
    // Read while the typed values are on the page; after the save the tree node must carry this
    // same text.
    const QString caption = page()->TreeText().trimmed();
    save();
    QVERIFY(!window_->isChanged());
    // The highest number in the table is 5, held by proposal B-2, so the new row gets 5 + 1 = 6
    // although it is the first one of this proposal.
    QCOMPARE(page()->KeyText(), QStringLiteral("6"));
    QCOMPARE(single("select count(*) from " + table + " where " + key +
                    " = 6 and proposal_number = " + q(kOdd)),
             QStringLiteral("1"));
    const QString code = page()->description().pageCode;
    // A node's key is the page's code followed by the record number.
    KeyedNode* node = window_->nodes()->Item(code + "6");
    QVERIFY(node);
    // A page whose inputs give no caption appears in the tree as "New Record" instead of as an
    // empty line.
    QCOMPARE(node->text(0).trimmed(), caption.isEmpty() ? QStringLiteral("New Record") : caption);
    // Saving a requirement makes it the one that scores entered next are filed under.
    if (screen == 8)
        QCOMPARE(window_->subParentKey(), QStringLiteral("6"));

    // Shown again, the row gives back what was typed (text as typed).
    window_->cmdClear_Click();
    // The page was cleared just before, so the values compared below can only have come from the
    // stored row.
    QVERIFY(window_->ViewRecord(QStringLiteral("6"), screen));
    QCOMPARE(page()->KeyText(), QStringLiteral("6"));
    // A requirement shown is the current one.
    if (screen == 8)
        QCOMPARE(window_->subParentKey(), QStringLiteral("6"));
    for (const InputSpec& input : page()->description().inputs) {
        if (input.hidden)
            continue;
        const QString shown = page()->inputText({input.kind, input.index});
        // Amounts come back in the engine's own form ("12.00").
        if (input.kind == InputKind::Number)
            QCOMPARE(shown.toDouble(), typed[input.column].toDouble());
        else
            QCOMPARE(shown, typed[input.column]);
    }

    // Deleting asks for confirmation, and this is the answer to it.
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    // The one row left is number 5 of proposal B-2, so the delete did not reach beyond its own
    // record.
    QCOMPARE(single("select count(*) from " + table), QStringLiteral("1"));
    QVERIFY(!window_->nodes()->Item(code + "6"));
}

void tst_proposaldetailpages::anAdCostOverTheLimitIsRefused_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("the limit") << "9999.99"
                               << "9999.99";
    QTest::newRow("the limit, formatted") << "$9,999.99"
                                          << "9999.99";
    // Only 0.001 above the limit and still refused, so the amount must not be rounded to 9999.99
    // before it is compared.
    QTest::newRow("a thousandth over") << "9999.991" << QString();
    QTest::newRow("formatted over") << "$10,000.00" << QString();
    // The limit works upwards only; an amount below zero is stored as it is.
    QTest::newRow("negative") << "-5"
                              << "-5";
    // Text that reads as no number is refused on every page (the record
    // page's own test); no cost at all stores none.
    QTest::newRow("no cost") << "  "
                             << "null";
}

void tst_proposaldetailpages::anAdCostOverTheLimitIsRefused()
{
    // An empty "stored" column selects the refusal branch. That is why the row without a cost
    // carries the word "null" and not an empty string.
    QFETCH(QString, cost);
    QFETCH(QString, stored);
    open();
    QVERIFY(window_->GetRecord(kOdd));
    window_->tbrHeader_ButtonClick(6);
    const InputRef adCost{InputKind::Number, 0};
    page()->setInputText(adCost, cost);
    page()->setInputText({InputKind::Text, 1}, QStringLiteral("Gazette"));
    if (stored.isEmpty()) {
        // Two boxes follow each other: first the reason for this input, then the general notice
        // that something marked red keeps the record from being saved.
        save({"Ad Cost cannot be larger than $9,999.99.",
              "The textboxes in red are required to save the record."});
        QCOMPARE(boxes_->boxes().first().title, QStringLiteral("Value to High"));
        // Nothing stored; the edits and the mark stay for a lower cost.
        QCOMPARE(single("select count(*) from ad_tracking"), QStringLiteral("0"));
        QVERIFY(window_->isChanged());
        QVERIFY(RecordPage::isMarkedRequired(page()->input(adCost)));
        QCOMPARE(page()->inputText({InputKind::Text, 1}), QStringLiteral("Gazette"));
        // The same record is saved after lowering the cost alone. This shows that a refusal does
        // not block later saves and that the red mark goes away.
        page()->setInputText(adCost, QStringLiteral("9999.99"));
        save();
        QVERIFY(!RecordPage::isMarkedRequired(page()->input(adCost)));
        // From here on the row is expected as if the limit had been typed at once, so the checks
        // below serve both branches.
        stored = QStringLiteral("9999.99");
    } else {
        save();
    }
    QVERIFY(!window_->isChanged());
    // Finding the row by its remark also proves that the text typed before a refusal reached the
    // table.
    QCOMPARE(single("select count(*) from ad_tracking where remarks = 'Gazette'"),
             QStringLiteral("1"));
    const QString value = single("select ad_cost from ad_tracking");
    // A null cost is read back as an empty string; comparing it as a number would not tell it from
    // a stored 0.
    if (stored == QLatin1String("null"))
        QVERIFY(value.isEmpty());
    else
        QCOMPARE(value.toDouble(), stored.toDouble());
}

void tst_proposaldetailpages::scoresAreKeptPerVendorUnderTheRequirement()
{
    open();
    QVERIFY(window_->GetRecord(kOdd));
    // Without a requirement nothing is scored, and the requirements page
    // is where one is made.
    window_->tbrHeader_ButtonMenuClick(9, PageToolbar::AddNew);
    QCOMPARE(page()->description().className, QStringLiteral("ctlPR9"));
    // A valid vendor is chosen first, so the missing requirement is the only reason left for the
    // refusal.
    page()->setKeyText(QStringLiteral("7"));
    save({"You must create a Requirement Item first."});
    // The refusal moves the user to screen 8 and drops the started score, so no unsaved mark
    // follows to the other page.
    QCOMPARE(window_->currentFrameType(), 8);
    QVERIFY(!window_->isChanged());
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("0"));

    page()->setInputText({InputKind::Text, 1}, QStringLiteral("Experience"));
    save();
    // The number is given out by the save, so it is read from the window and used in the keys and
    // queries below instead of a fixed value.
    const QString requirement = window_->subParentKey();
    QVERIFY(!requirement.isEmpty());

    // The second of two vendors of one name is scored, and stays chosen
    // when the lists are filled again.
    window_->tbrHeader_ButtonClick(9);
    // On the scoring page the key text is the vendor number. Choosing by name would find vendor 7
    // as well as 8, since both are called Acme.
    page()->setKeyText(QStringLiteral("8"));
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    window_->RefreshComboLists(0);
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("1,234.4"));
    page()->setInputText({InputKind::Text, 0}, QStringLiteral("good"));
    // The entry "1,234.4" is understood with its thousands separator, and the caption shows the
    // points as the whole number 1234.
    QCOMPARE(page()->TreeText(), QStringLiteral("Acme - 1234"));
    save();
    // Begins with "and", so it can only follow an existing condition; the count further down uses
    // "where 1 = 1" for that purpose.
    const QString ofRequirement =
        " and requirement_no = " + requirement + " and proposal_number = " + q(kOdd);
    QCOMPARE(single("select remarks from proposal_scoring where vendor_number = 8" + ofRequirement),
             QStringLiteral("good"));
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("1"));
    // The parts are vendor, requirement and proposal. The proposal number comes last and may
    // itself hold a comma, as in "SC8,6,P'1,A" for a requirement numbered 6.
    const QString nodeKey = "SC8," + requirement + "," + kOdd;
    KeyedNode* node = window_->nodes()->Item(nodeKey);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Acme - 1234"));
    window_->cmdClear_Click();
    // The page is empty after the clear, so the vendor and the current requirement must both be
    // found again from the node's key.
    window_->trvMinor_NodeClick(node);
    QCOMPARE(page()->KeyText(), QStringLiteral("8"));
    QCOMPARE(window_->subParentKey(), requirement);

    // No vendor, or one scored already on this requirement, is refused.
    window_->cmdAdd_Click();
    page()->setInputText({InputKind::Text, 0}, QStringLiteral("again"));
    save({"Invalid Vendor.  Please select a Vendor."});
    page()->setKeyText(QStringLiteral("8"));
    // Vendor 8 already has its score on this requirement, so a second one is refused and the count
    // stays at 1.
    save({"Vendor already exists.  Unable to change Vendor."});
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("1"));
    // The namesake is another vendor.
    page()->setKeyText(QStringLiteral("7"));
    save();
    QCOMPARE(
        single("select count(*) from proposal_scoring" + QString(" where 1 = 1") + ofRequirement),
        QStringLiteral("2"));

    // Deleting the requirement takes its scores along.
    QVERIFY(window_->ViewRecord(requirement, 8));
    // This Yes confirms deleting the requirement; the counts below show that both of its scores
    // went with it.
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("0"));
    QCOMPARE(single("select count(*) from proposal_requirements"), QStringLiteral("0"));
    QVERIFY(!window_->nodes()->Item(nodeKey));
    // The deleted requirement is no longer the one scores are filed under.
    QVERIFY(window_->subParentKey().isEmpty());
    // The same refusal as at the start of the test: a requirement number still remembered after
    // the delete would let this score be stored under a row that is gone.
    window_->tbrHeader_ButtonMenuClick(9, PageToolbar::AddNew);
    page()->setKeyText(QStringLiteral("7"));
    save({"You must create a Requirement Item first."});
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("0"));
}

// A score is identified by proposal, requirement and vendor together. Each step changes one row
// and then reads the same vendor's row on the other requirement, which a statement with the
// requirement missing from its condition would also hit.
void tst_proposaldetailpages::aVendorIsScoredOncePerRequirement()
{
    // Vendor 7 scored on requirement 1; requirement 2 has no scores yet.
    const QString p = q(kOdd);
    QCOMPARE(test::FirstFailing(
                 {"insert into proposal_requirements (requirement_no, proposal_number) values "
                  "(1, " +
                      p + ")",
                  "insert into proposal_requirements (requirement_no, proposal_number) values "
                  "(2, " +
                      p + ")",
                  "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
                  "points_given, remarks) values (" +
                      p + ", 1, 7, 10, 'on one')"}),
             QString());
    // The proposal number in p is already quoted, so %1 stands without quotes. The arg() calls
    // replace in turn, so a proposal number containing a marker such as %2 would upset the later
    // ones.
    const auto remarks = [&](int requirement, int vendor) {
        return single(QStringLiteral("select remarks from proposal_scoring where "
                                     "proposal_number = %1 and requirement_no = %2 and "
                                     "vendor_number = %3")
                          .arg(p)
                          .arg(requirement)
                          .arg(vendor));
    };
    open();
    QVERIFY(window_->GetRecord(kOdd));

    // A new score of the same vendor on requirement 2 is a row of its own.
    QVERIFY(window_->ViewRecord(QStringLiteral("2"), 8));
    // Showing the requirement makes it the current one, and the score entered next is filed under
    // it.
    QCOMPARE(window_->subParentKey(), QStringLiteral("2"));
    window_->tbrHeader_ButtonClick(9);
    page()->setKeyText(QStringLiteral("7"));
    page()->setInputText({InputKind::Number, 0}, QStringLiteral("20"));
    page()->setInputText({InputKind::Text, 0}, QStringLiteral("on two"));
    save();
    QCOMPARE(remarks(1, 7), QStringLiteral("on one"));
    QCOMPARE(remarks(2, 7), QStringLiteral("on two"));

    // Edited again, it stays that row.
    page()->setInputText({InputKind::Text, 0}, QStringLiteral("two, edited"));
    save();
    QCOMPARE(remarks(2, 7), QStringLiteral("two, edited"));
    QCOMPARE(remarks(1, 7), QStringLiteral("on one"));
    // Still two rows after the second save: it updated the row on requirement 2 and did not add a
    // third.
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("2"));

    // Each requirement's list opens its own score of the vendor.
    for (const auto& [requirement, text] :
         std::vector<std::pair<QString, QString>>{{"1", "on one"}, {"2", "two, edited"}}) {
        // The requirement's node, opened, holds its scores' category.
        window_->trvMinor_NodeClick(window_->nodes()->Item("RE_" + kOdd));
        KeyedNode* node = window_->nodes()->Item("RE" + requirement);
        QVERIFY(node);
        // The category with the scores is looked up only after its requirement has been expanded.
        window_->trvMinor_Expand(node);
        KeyedNode* category = window_->nodes()->Item("SC_" + requirement);
        QVERIFY(category);
        window_->trvMinor_NodeClick(category);
        RowListModel* list = window_->page()->ListViewControl()->rows();
        QVERIFY(list);
        // Read as shown, for the requirement alone; its key names the
        // requirement after the vendor.
        QVERIFY(list->source());
        // Vendor 7 has two scores in this proposal, so a list not limited to its requirement would
        // show 2 rows.
        QCOMPARE(list->size(), 1);
        QVERIFY2(list->key(0).endsWith("7," + requirement), qPrintable(list->key(0)));
        // The list key alone has to lead to the right record: it opens screen 9 and sets the
        // current requirement again.
        QVERIFY(window_->ParseKey(list->key(0)));
        QCOMPARE(window_->currentFrameType(), 9);
        QCOMPARE(window_->subParentKey(), requirement);
        QCOMPARE(page()->inputText({InputKind::Text, 0}), text);
    }

    // The vendor changed on requirement 2 leaves requirement 1's score.
    QVERIFY(window_->ViewRecord("7," + QStringLiteral("2,") + kOdd, 9));
    QCOMPARE(page()->inputText({InputKind::Text, 0}), QStringLiteral("two, edited"));
    // Vendor 9 has no score on requirement 2, so the change is possible, but it alters the key of
    // a stored row and the user is asked first.
    page()->setKeyText(QStringLiteral("9"));
    boxes_->clear();
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(boxes_->texts(), QStringList{"Vendor has been changed.  Do you wish to continue?"});
    QCOMPARE(remarks(2, 9), QStringLiteral("two, edited"));
    QCOMPARE(remarks(1, 7), QStringLiteral("on one"));
    // The row moved from vendor 7 to vendor 9; a copy would have made the count 3.
    QCOMPARE(single("select count(*) from proposal_scoring"), QStringLiteral("2"));
    // Back to vendor 7, free on requirement 2 again.
    page()->setKeyText(QStringLiteral("7"));
    boxes_->clear();
    boxes_->answer(vbYes);
    window_->cmdModify_click();
    QCOMPARE(remarks(2, 7), QStringLiteral("two, edited"));
    QCOMPARE(remarks(1, 7), QStringLiteral("on one"));

    // Deleting the score on requirement 1 leaves the one on requirement 2.
    QVERIFY(window_->ViewRecord("7," + QStringLiteral("1,") + kOdd, 9));
    QCOMPARE(page()->inputText({InputKind::Text, 0}), QStringLiteral("on one"));
    boxes_->clear();
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(single("select count(*) from proposal_scoring where requirement_no = 1"),
             QStringLiteral("0"));
    QCOMPARE(remarks(2, 7), QStringLiteral("two, edited"));
}

void tst_proposaldetailpages::theScoringPageRefusesNoVendor()
{
    // The page's own check, before the window writes a column.
    RecordPage scoring(ctlPR9Description());
    // The key is -1 while no vendor is chosen, and the check has to treat that as no vendor.
    QCOMPARE(scoring.KeyText(), QStringLiteral("-1"));
    QCOMPARE(scoring.TreeText(), QStringLiteral("  - No Score"));
    QCOMPARE(int(scoring.description().checkBeforeWrite(scoring)), int(PageCheck::Refuse));
    QVERIFY(RecordPage::isMarkedRequired(scoring.combo(0)));
    // A vendor no longer listed chooses nothing.
    scoring.setKeyText(QStringLiteral("42"));
    // Number 42 is not in the vendors table. Setting it leaves the page without a vendor instead
    // of keeping a number that the list cannot show.
    QCOMPARE(scoring.KeyText(), QStringLiteral("-1"));
    scoring.setKeyText(QStringLiteral("9"));
    QCOMPARE(scoring.TreeText(), QStringLiteral("Zeta - No Score"));
    QCOMPARE(int(scoring.description().checkBeforeWrite(scoring)), int(PageCheck::Accept));
}

void tst_proposaldetailpages::pagesShowTheirInputsNamed()
{
    // The program's usual settings, for pictures as a person sees them.
    FormColor = 0xC0C0C0;
    ToolbarCaption = true;
    // Factor 105 is the look-up record made for type 23 in initTestCase(): types 72, 59, 37 and 39
    // took 101 to 104.
    QVERIFY(ExecuteSQL("insert into proposal_requirements (requirement_no, proposal_number, "
                       "factor) values (1, " +
                       q(kOdd) + ", 105)"));
    open();
    window_->resize(1000, 720);
    QVERIFY(window_->GetRecord(kOdd));
    // Only the writing of the picture is checked, not what it shows; the pictures are for a person
    // to look at.
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/proposal-page-1.png")));
    for (int screen = 3; screen <= 9; ++screen) {
        window_->tbrHeader_ButtonClick(screen);
        QCOMPARE(window_->currentFrameType(), screen);
        QGroupBox* frame = page()->frame(0);
        QCOMPARE(frame->objectName(), QStringLiteral("fraProposal"));
        // Every input a person sees is named by its caption, and no label
        // covers an input.
        QList<QWidget*> shown;
        // Labels are left out here because they supply the names; everything else in the frame
        // that is not hidden must have one.
        for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && !qobject_cast<QLabel*>(w)) {
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
                shown << w;
            }
        // The rectangles are compared as laid out, so even a label whose text is short fails if
        // its box reaches into an input.
        for (QLabel* label : frame->findChildren<QLabel*>())
            for (QWidget* w : shown)
                QVERIFY2(!label->geometry().intersects(w->geometry()),
                         qPrintable(label->text() + " covers " + w->objectName()));
        QVERIFY(window_->grab().save(
            QStringLiteral(QV_TEST_OUTPUT_DIR "/proposal-page-%1.png").arg(screen)));
    }
    window_->trvMinor_NodeClick(window_->nodes()->Item("RE_" + kOdd));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/proposal-requirements.png")));
    window_->trvMinor_NodeClick(window_->nodes()->Item(QStringLiteral("H")));
    QVERIFY(window_->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/proposal-list.png")));
    // Both settings are global and init() leaves them alone, so they are put back here for
    // whatever runs next.
    FormColor = 0;
    ToolbarCaption = false;
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_proposaldetailpages)
#include "tst_proposaldetailpages.moc"
