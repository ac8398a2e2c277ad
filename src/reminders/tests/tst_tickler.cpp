// The reminder list on the engine under test: its load from the 28 tables,
// day counts, announcement and hourly reload, the item actions, View Item
// into the record windows that exist, "Advanced" and the print.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "contracts/financials/frmContractFinancial.h"
#include "contracts/window/frmContracts.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/schema/Schema.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/SqlRowSource.h"
#include "platform/ProgramFolder.h"
#include "proposals/window/frmProposal.h"
#include "records/RecordWindow.h"
#include "reminders/ReminderForms.h"
#include "reminders/TicklerItem.h"
#include "reminders/TicklerSettings.h"
#include "reminders/TicklerSources.h"
#include "reminders/frmTickler.h"
#include "reminders/frmTicklerAdv.h"
#include "reports/windows/ReportPreview.h"
#include "vendors/frmVendor.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace qv;
using namespace qv::reminders;

namespace
{

// The clock is fixed at this moment before each test, and the expected dates and day counts are
// worked out from it. The contract and proposal keys below hold apostrophes, so a statement that
// failed to quote them would break.
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));
const QDate kToday = kNow.date();
const QString kContract = QStringLiteral("O'Brien-5");
const QString kOtherContract = QStringLiteral("Z-9");
const QString kProposal = QStringLiteral("P'1");

// The value a key column gets in the rows of these tests.
QVariant keyValue(const QString& column, int n)
{
    // Parent keys are constants, so that rows of different sources belong to the same contract,
    // proposal, vendor or client. Only a column not named here takes n, which makes it the row's
    // own number.
    if (column == QLatin1String("contract_number"))
        return kContract;
    if (column == QLatin1String("proposal_number"))
        return kProposal;
    if (column == QLatin1String("vendor_number"))
        return 12;
    if (column == QLatin1String("client_number"))
        return 9;
    if (column == QLatin1String("project_number"))
        return QStringLiteral("PJ'1");
    if (column == QLatin1String("purchase_order"))
        return QStringLiteral("PO'9");
    return n;
}

// Inserts a row, giving every required column the test did not name a value
// of its kind.
void insert(const QString& table, QVariantMap values)
{
    // A failed QVERIFY returns from this helper only; the test is marked as failed but its
    // remaining lines still run.
    const schema::Table* t = schema::findTable(table);
    QVERIFY(t);
    // Static, so the filled-in values go on rising through the whole run (k101, then 102) and do
    // not repeat between rows or tests.
    static int counter = 100;
    for (const schema::Column& c : t->columns) {
        const QString name = QString::fromLatin1(c.name);
        if (values.contains(name) || !c.notNull)
            continue;
        switch (c.type) {
        case schema::ColType::Text:
        case schema::ColType::KeyText:
        case schema::ColType::Memo:
            values[name] = QStringLiteral("k%1").arg(++counter);
            break;
        case schema::ColType::Date:
            values[name] = QDateTime(kToday, QTime(0, 0));
            break;
        default:
            values[name] = ++counter;
        }
    }
    // One placeholder per value. keys() and values() of a QVariantMap both follow the key order,
    // which keeps columns and values paired.
    QStringList marks(values.size(), QStringLiteral("?"));
    ExecuteBound(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values.values());
}

// One row of a source dated `offset` days from today, with the tests' keys.
void addSourceRow(int row, int offset, int number = 4)
{
    // With the default number 4, source 6 gives the list key "6,4,O'Brien-5": the source's number
    // first, then its key values.
    const TicklerSource& s = *TicklerSourceAt(row);
    QVariantMap values;
    for (const QString& c : KeyColumns(s))
        values[BareColumn(c)] = keyValue(BareColumn(c), number);
    // Midnight of the chosen day, so the offset alone decides the day count and whether the row
    // falls in the filter.
    values[BareColumn(TicklerColumn(s))] = QDateTime(kToday.addDays(offset), QTime(0, 0));
    insert(QString::fromLatin1(s.table), values);
}

void addVendor(int number, int offset)
{
    insert(QStringLiteral("vendors"),
           {{"vendor_number", number},
            {"vendor_name", QStringLiteral("V%1").arg(number)},
            {"tickler_date", QDateTime(kToday.addDays(offset), QTime(0, 0))}});
}

QStringList column(const RowListView* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->rows()->size(); ++i)
        out << list->rows()->text(i, c);
    return out;
}

// The row whose key column shows `key`; -1.
int itemWithKey(const RowListView* list, const QString& key)
{
    for (int i = 0; i < list->rows()->size(); ++i)
        if (list->rows()->text(i, frmTickler::ColKey) == key)
            return i;
    return -1;
}

void settle()
{
    // Deletions put off by deleteLater are sent explicitly, because processEvents() alone can
    // leave them waiting. Without this a closed window could still exist when the next one is
    // opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// Runs the list window against a test database. init() gives each test empty tables, a fixed clock
// and a fresh message script, and cleanup() closes the windows and checks the script. The tests
// reach the window through window_, which open() sets, so list() and select() may be used only
// after open() has succeeded.
class tst_tickler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyKindLoadsOnThisEngine_data();
    void everyKindLoadsOnThisEngine();
    void everyKindIsMovedAndCleared();
    void theListIsTheSameInATransactionOrOutside();
    void dayCountsIconsAndCaption();
    void ownerFilterKeepsToOwnAndOwnerless_data();
    void ownerFilterKeepsToOwnAndOwnerless();
    void rangeBoundsAreInclusive();
    void dateColumnSortsByDate();
    void announcement_data();
    void announcement();
    void hourlyReloadGoesOnPastMidnight();
    void remindAndClearAreAudited();
    void aKeyHoldingACommaActsOnItsOwnRecord();
    void invalidKeysAndTheNoRecordsItem();
    void viewItemOpensTheRecordOnItsPage_data();
    void viewItemOpensTheRecordOnItsPage();
    void advancedSavesAndReloads();
    void printPreviewsTheList();
    void aFailingLoadStepIsRetriedOnce();
    void aLongListIsReadAsItIsShown();
    void anActionReachesTheChosenItemAfterOthersChangeAroundIt_data();
    void anActionReachesTheChosenItemAfterOthersChangeAroundIt();

private:
    frmTickler* open();
    RowListView* list() const { return window_->ListView1(); }
    void select(const QString& key);

    // The database is built on the folder, so the folder is declared first and outlives it.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> boxes_;
    // A QPointer, so it turns null when the closed window is deleted.
    QPointer<frmTickler> window_;
    QStringList sounds_;
};

void tst_tickler::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    // Windows are opened by name through LoadForm, so the ones these tests open are registered
    // first.
    RegisterReminderForms();
    RegisterVendorWindow();
    RegisterContractWindow();
    RegisterFinancialWindow();
    RegisterProposalWindow();
    // The player only notes the path, which lets the announcement test check which file would
    // sound.
    setSoundPlayer([this](const QString& path) { sounds_ << path; });
}

void tst_tickler::cleanupTestCase()
{
    SetProgramClock(QDateTime());
    // Released in the reverse order of their making, since the database was made from the folder.
    db_.reset();
    folder_.reset();
}

void tst_tickler::init()
{
    SetProgramClock(kNow);
    // User "ann" at level 5 sees records of other owners unless the setting says otherwise; the
    // owner test shows that level 1 is filtered regardless.
    CurrentUserID = QStringLiteral("ann");
    SecurityLevel = 5;
    AuditEnabled = false;
    // Without stored settings the list falls back to its defaults: by date, up to 7 days ahead,
    // all owners.
    DeleteIniFile();
    sounds_.clear();
    // The sources' own tables are emptied in a loop, so a source added to the list is covered
    // without a change here. Contracts and the audit trail are named separately below.
    for (const TicklerSource& s : TicklerSources())
        Execute(QStringLiteral("delete from ") + QString::fromLatin1(s.table));
    for (const char* t : {"contracts", "audit_trail"})
        Execute(QStringLiteral("delete from ") + QLatin1String(t));
    // The parent of the rows that carry a contract number. It belongs to ann, so the owner filter
    // lets those rows through.
    insert(QStringLiteral("contracts"), {{"contract_number", kContract}, {"owner_id", "ann"}});
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_tickler::cleanup()
{
    // Windows are closed and deleted while the message script still exists, so a box shown on
    // closing is still caught by it.
    for (QWidget* w : OpenForms())
        w->close();
    settle();
    // An answer left over means that an expected message did not appear, which the test itself may
    // not have noticed.
    QVERIFY2(boxes_->allAnswersUsed(), "a scripted answer was left over");
    boxes_.reset();
}

frmTickler* tst_tickler::open()
{
    // Gives null when the window did not load, which is why the tests wrap the call in QVERIFY.
    if (LoadForm(QStringLiteral("frmTickler"), true) != 1)
        return nullptr;
    window_ = qobject_cast<frmTickler*>(FindOpenForm(QStringLiteral("frmTickler")));
    return window_;
}

void tst_tickler::select(const QString& key)
{
    // Makes the row current as well as looking it up, because the item actions and keyParts work
    // from the current row.
    const int item = itemWithKey(list(), key);
    QVERIFY2(item >= 0, qPrintable(key));
    list()->setCurrentRow(item);
}

void tst_tickler::everyKindLoadsOnThisEngine_data()
{
    QTest::addColumn<bool>("ownerFilter");
    QTest::newRow("all records") << false;
    QTest::newRow("own records") << true;
}

void tst_tickler::everyKindLoadsOnThisEngine()
{
    // Every statement runs on this engine, with and without the owner
    // filter, and gives its item.
    QFETCH(bool, ownerFilter);
    WriteIniValue(kTicklerSection, QStringLiteral("Show Owner"), ownerFilter ? "TRUE" : "FALSE");
    // Source 4 is the proposals table itself, so its row is made here with an owner and skipped in
    // the loop. Other proposal rows need it as their parent.
    insert(QStringLiteral("proposals"), {{"proposal_number", kProposal}, {"owner_id", "ann"}});
    // The offsets run from -3 to 4 (row 0 gives -3, row 7 gives 4), all within the default 7 days,
    // so a missing row cannot be put down to the date filter.
    for (int row = 0; row < 28; ++row)
        if (row != 4)
            addSourceRow(row, row % 8 - 3);
    // The proposal was inserted without a tickler date; dating it now makes it the row of source
    // 4.
    Execute(QStringLiteral("update proposals set tickler_date = ") + Sql::date(kToday));
    QVERIFY(open());
    QCOMPARE(boxes_->boxes().size(), 0);
    QCOMPARE(list()->rows()->size(), 28);
    // The first part of a key is its source number. Collecting them in a set shows that the 28
    // rows come from 28 different sources and not from one listed twice.
    QSet<int> rows;
    for (const QString& key : column(list(), frmTickler::ColKey))
        rows.insert(key.section(QLatin1Char(','), 0, 0).toInt());
    QCOMPARE(rows.size(), 28);
    // Samples of the key forms: payment 4 with its contract, a key of three values after the
    // source number, and a key of one value.
    QVERIFY(itemWithKey(list(), QStringLiteral("6,4,") + kContract) >= 0);
    QVERIFY(itemWithKey(list(), QStringLiteral("23,4,9,") + kContract) >= 0);
    QVERIFY(itemWithKey(list(), QStringLiteral("26,4")) >= 0);
}

void tst_tickler::theListIsTheSameInATransactionOrOutside()
{
    // A row of every kind, many on the same day, so that the order of rows
    // that sort alike shows too.
    insert(QStringLiteral("proposals"), {{"proposal_number", kProposal}, {"owner_id", "ann"}});
    // The offsets are -1, 0 and 1 only, so nine or ten rows share each day and their order rests
    // on the tie-breaking alone.
    for (int row = 0; row < 28; ++row)
        if (row != 4)
            addSourceRow(row, row % 3 - 1);
    Execute(QStringLiteral("update proposals set tickler_date = ") + Sql::date(kToday));
    const auto shown = [this] {
        QStringList rows;
        for (int i = 0; i < list()->rows()->size(); ++i) {
            // The hidden columns are compared too, so a difference in the key would show even
            // where the visible text agrees.
            QStringList cells;
            for (int c = 0; c < list()->rows()->columnCount(); ++c)
                cells << list()->rows()->text(i, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    // Read inside a transaction or outside one, the list is the same.
    QVERIFY(open());
    const QStringList both = shown();
    // The first window must be gone before the second open(), so that the list is read anew and
    // not just found again.
    window_->close();
    settle();
    QStringList one;
    {
        // The second window opens, reads and closes entirely within the transaction.
        Transaction tx;
        QVERIFY(open());
        one = shown();
        window_->close();
        settle();
        tx.commit();
    }
    // The count is checked first, since two empty lists would also be equal.
    QCOMPARE(both.size(), 28);
    QCOMPARE(both, one);
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_tickler::everyKindIsMovedAndCleared()
{
    // Every Remind and Clear statement runs on this engine and changes its
    // own row.
    for (int row = 0; row < 28; ++row)
        addSourceRow(row, -1);
    QVERIFY(open());
    QCOMPARE(list()->rows()->size(), 28);
    // Going by position works because a reminded row stays in its place; after 28 steps each row
    // has been moved once.
    for (int i = 0; i < 28; ++i) {
        list()->setCurrentRow(i);
        window_->mnuRemindWeek_Click();
    }
    QCOMPARE(boxes_->boxes().size(), 0);
    // Duplicates are removed, so a single text remains only if all 28 rows show it.
    QStringList texts = column(list(), frmTickler::ColDescription);
    texts.removeDuplicates();
    QCOMPARE(texts, QStringList{"7 Days Left"});
    // 17 March at midnight. Each source's table must hold exactly one such date, which shows that
    // the update reached the database and not only the list.
    const QString week = Sql::timestamp(QDateTime(kToday.addDays(7), QTime(0, 0)));
    for (const TicklerSource& s : TicklerSources())
        QVERIFY2(GetSingleValue(QStringLiteral("select count(*) from %1 where %2 = %3")
                                    .arg(QString::fromLatin1(s.table), BareColumn(TicklerColumn(s)),
                                         week)) == QLatin1String("1"),
                 s.table);
    // Clearing removes the row, so the next one moves up to position 0 and the loop ends with an
    // empty list. A message box fails the comparison inside the loop, which leaves the test
    // instead of repeating forever.
    while (list()->rows()->size() > 0) {
        list()->setCurrentRow(0);
        window_->mnuClear_Click();
        QCOMPARE(boxes_->boxes().size(), 0);
    }
    // Dates a week ahead are still within the default filter, so an uncleared one would come back
    // on this reload.
    window_->LoadListView();
    QCOMPARE(column(list(), 0), QStringList{"No Records Found"});
}

void tst_tickler::dayCountsIconsAndCaption()
{
    // The default filter has no lower limit but ends 7 days ahead, so -10 is listed while 8 and 12
    // are not.
    const int offsets[] = {-10, -1, 0, 1, 7, 8, 12};
    int n = 1;
    for (int offset : offsets)
        insert(QStringLiteral("vendors"),
               {{"vendor_number", n++},
                {"vendor_name", QStringLiteral("V%1").arg(offset)},
                {"tickler_date", QDateTime(kToday.addDays(offset), QTime(0, 0))}});
    // A date with a time of day on the window's last day is listed too.
    insert(QStringLiteral("projects"),
           {{"project_number", "PJ-7"},
            {"project_title", "Late"},
            {"tickler_date", QDateTime(kToday.addDays(7), QTime(17, 30))}});
    QVERIFY(open());
    QCOMPARE(column(list(), frmTickler::ColSubject),
             QStringList({"Vendors -  V-10", "Vendors -  V-1", "Vendors -  V0", "Vendors -  V1",
                          "Vendors -  V7", "Projects -  Late"}));
    // Dates are shown with an unpadded month and a two-digit day. Ten days before 10 March 2026 is
    // 28 February.
    QCOMPARE(column(list(), frmTickler::ColDate),
             QStringList(
                 {"2/28/2026", "3/09/2026", "3/10/2026", "3/11/2026", "3/17/2026", "3/17/2026"}));
    // Only calendar days count: the project due at 17:30 on the 17th has 7 days left, just like
    // the vendor due at midnight.
    QCOMPARE(column(list(), frmTickler::ColDescription),
             QStringList({"10 Days Expired", "1 Day Expired", "Expires Today", "1 Day Left",
                          "7 Days Left", "7 Days Left"}));
    QList<int> images;
    for (int i = 0; i < list()->rows()->size(); ++i) {
        QVERIFY(!list()->rows()->data(list()->rows()->index(i, 0), Qt::DecorationRole).isNull());
        // 1 a date ahead, 2 a date due today or past.
        images << list()->rows()->row(i).image + 1;
    }
    QCOMPARE(images, QList<int>({2, 2, 2, 1, 1, 1}));
    // Three are expired: -10, -1 and 0, so a date due today counts as well.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tickler Dates  (3 Records Expired)"));
    // The count is back at 0 after the announcement, while the caption keeps the number announced.
    QCOMPARE(window_->expiredCount(), 0);
    QVERIFY(list()->header()->isSectionHidden(3) || list()->columnWidth(3) == 0);
    QCOMPARE(list()->columnWidth(4), 0);
}

void tst_tickler::ownerFilterKeepsToOwnAndOwnerless_data()
{
    QTest::addColumn<QString>("showOwner");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("keys");
    // Payments are source 6. The three keys stand for a contract of ann's, one without an owner
    // and one of bob's.
    const QString own = QStringLiteral("6,1,") + kContract;
    const QString ownerless = QStringLiteral("6,2,X-1");
    const QString others = QStringLiteral("6,3,") + kOtherContract;
    // Projects have owners of their own, as contracts do.
    const std::span<const TicklerSource> sources = TicklerSources();
    // The projects' source number is looked up by table name, so the keys stay right if the
    // sources are reordered.
    const auto projects = std::find_if(sources.begin(), sources.end(), [](const TicklerSource& s) {
        return QLatin1String(s.table) == QLatin1String("projects");
    });
    QVERIFY(projects != sources.end());
    const QString project = QString::number(projects - sources.begin()) + QLatin1Char(',');
    const QStringList ownProjects{project + "P-ANN", project + "P-NONE"};
    const QString othersProject = project + "P-BOB";
    QTest::newRow("everyone's") << "FALSE" << 5
                                << QStringList{"0,12", own, ownerless, others, othersProject} +
                                       ownProjects;
    // Lower case on purpose: the setting is read without regard to case. Vendor 12 stays listed
    // although it has no owner through a contract.
    QTest::newRow("show owner") << "true" << 5 << QStringList{"0,12", own, ownerless} + ownProjects;
    QTest::newRow("level 1 whatever the setting")
        << "FALSE" << 1 << QStringList{"0,12", own, ownerless} + ownProjects;
}

void tst_tickler::ownerFilterKeepsToOwnAndOwnerless()
{
    QFETCH(QString, showOwner);
    QFETCH(int, level);
    SecurityLevel = level;
    WriteIniValue(kTicklerSection, QStringLiteral("Show Owner"), showOwner);
    // No owner_id is given, which makes this the contract without an owner.
    insert(QStringLiteral("contracts"), {{"contract_number", "X-1"}});
    insert(QStringLiteral("contracts"), {{"contract_number", kOtherContract}, {"owner_id", "bob"}});
    const QDateTime date(kToday, QTime(0, 0));
    insert(QStringLiteral("payments"),
           {{"payment_number", 1}, {"contract_number", kContract}, {"tickler_date", date}});
    insert(QStringLiteral("payments"),
           {{"payment_number", 2}, {"contract_number", "X-1"}, {"tickler_date", date}});
    insert(QStringLiteral("payments"),
           {{"payment_number", 3}, {"contract_number", kOtherContract}, {"tickler_date", date}});
    insert(QStringLiteral("vendors"),
           {{"vendor_number", 12}, {"vendor_name", "Acme"}, {"tickler_date", date}});
    for (const auto& [number, owner] :
         {std::pair("P-ANN", "ann"), std::pair("P-BOB", "bob"), std::pair("P-NONE", "")}) {
        QVariantMap values{{"project_number", number},
                           {"project_title", "Bob's secret project"},
                           {"tickler_date", date}};
        // An empty name leaves the column out, so P-NONE is stored without an owner.
        if (*owner)
            values.insert(QStringLiteral("owner_id"), owner);
        insert(QStringLiteral("projects"), values);
    }
    QVERIFY(open());
    QFETCH(QStringList, keys);
    // Both sides are sorted because this test is about which rows are shown, not their order.
    keys.sort();
    QStringList shown = column(list(), frmTickler::ColKey);
    shown.sort();
    QCOMPARE(shown, keys);
}

void tst_tickler::rangeBoundsAreInclusive()
{
    // Ten vendors numbered 6 to 15, each its offset plus 10. The one on the range's last day is
    // dated 23:00, which a comparison with that day's midnight would miss.
    for (int offset = -4; offset <= 5; ++offset)
        insert(
            QStringLiteral("vendors"),
            {{"vendor_number", offset + 10},
             {"vendor_name", QString::number(offset)},
             {"tickler_date", QDateTime(kToday.addDays(offset), QTime(offset == 3 ? 23 : 0, 0))}});
    WriteIniValue(kTicklerSection, QStringLiteral("Date Type"), "RANGE");
    WriteIniValue(kTicklerSection, QStringLiteral("Begin Date"),
                  kToday.addDays(-2).toString(QStringLiteral("MM/dd/yyyy")));
    WriteIniValue(kTicklerSection, QStringLiteral("End Date"),
                  kToday.addDays(3).toString(QStringLiteral("MM/dd/yyyy")));
    QVERIFY(open());
    // Offsets -2 to 3 are vendors 8 to 13, so both end days belong to the range, the 23:00 row
    // included.
    QCOMPARE(column(list(), frmTickler::ColKey),
             QStringList({"0,8", "0,9", "0,10", "0,11", "0,12", "0,13"}));

    // An end that is not a date is no bound: every date from the begin on.
    WriteIniValue(kTicklerSection, QStringLiteral("End Date"), QString());
    window_->LoadListView();
    // From offset -2 to 5 there are eight rows.
    QCOMPARE(list()->rows()->size(), 8);
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_tickler::dateColumnSortsByDate()
{
    // As text "9/30/2026" would follow "10/01/2026".
    SetProgramClock(QDateTime(QDate(2026, 9, 29), QTime(9, 0)));
    insert(QStringLiteral("vendors"), {{"vendor_number", 1},
                                       {"vendor_name", "October"},
                                       {"tickler_date", QDateTime(QDate(2026, 10, 1), QTime())}});
    insert(QStringLiteral("vendors"), {{"vendor_number", 2},
                                       {"vendor_name", "September"},
                                       {"tickler_date", QDateTime(QDate(2026, 9, 30), QTime())}});
    QVERIFY(open());
    // Both dates fall within the 7 days after 29 September, so the filter keeps them and only the
    // order is tested.
    QCOMPARE(column(list(), frmTickler::ColDate), QStringList({"9/30/2026", "10/01/2026"}));
    // A second load by the same column turns the order round.
    window_->LoadListView();
    QCOMPARE(column(list(), frmTickler::ColDate), QStringList({"10/01/2026", "9/30/2026"}));
    // "DESC" sorts by the subject, ascending after another column.
    WriteIniValue(kTicklerSection, QStringLiteral("ColumnSort"), "DESC");
    window_->LoadListView();
    // Back to A to Z, although the load before this one had turned the order round.
    QCOMPARE(column(list(), frmTickler::ColSubject),
             QStringList({"Vendors -  October", "Vendors -  September"}));
}

void tst_tickler::announcement_data()
{
    QTest::addColumn<QString>("alertType");
    QTest::addColumn<QString>("wavFile"); // in the program folder; empty: none written
    QTest::addColumn<int>("expired");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("sound");
    const QString one = QStringLiteral("Tickler Dates  (1 Record Expired)");
    const QString two = QStringLiteral("Tickler Dates  (2 Records Expired)");
    // Type 0 gives caption and sound, 1 the caption alone, and 2 neither of them.
    QTest::newRow("sound of the chosen file") << "0"
                                              << "mine.wav" << 1 << one << "mine.wav";
    QTest::newRow("missing file: the program's own")
        << "0"
        << "gone.wav" << 2 << two << "Libraries/DefaultNotify.wav";
    QTest::newRow("message without sound") << "1"
                                           << "mine.wav" << 2 << two << "";
    QTest::newRow("neither") << "2"
                             << "mine.wav" << 2 << "Tickler Dates"
                             << "";
    // With nothing expired there is no sound either, even for the type that plays one.
    QTest::newRow("nothing expired") << "0"
                                     << "mine.wav" << 0 << "Tickler Dates"
                                     << "";
}

void tst_tickler::announcement()
{
    QFETCH(QString, alertType);
    QFETCH(QString, wavFile);
    QFETCH(int, expired);
    QDir(folder_->path()).mkpath(QStringLiteral("Libraries"));
    // "gone.wav" is not written, so that case has to fall back to the default file, which does
    // exist.
    for (const char* f : {"mine.wav", "Libraries/DefaultNotify.wav"}) {
        QFile file(ProgramPath(QLatin1String(f)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    WriteIniValue(kTicklerSection, QStringLiteral("AlertType"), alertType);
    WriteIniValue(kTicklerSection, QStringLiteral("WavFile"), ProgramPath(wavFile));
    // Vendor 1 is due today and vendor 2 yesterday, so both kinds of expired date enter the count.
    for (int i = 0; i < expired; ++i)
        addVendor(i + 1, -i);
    // A project two days ahead is listed but not expired. It keeps the list from being empty and
    // the caption from simply counting rows.
    addSourceRow(27, 2);
    QVERIFY(open());
    QTEST(window_->windowTitle(), "caption");
    QFETCH(QString, sound);
    // The whole list of sounds is compared, so a second sound or a wrong path fails as well.
    QCOMPARE(sounds_, sound.isEmpty() ? QStringList() : QStringList{ProgramPath(sound)});
}

void tst_tickler::hourlyReloadGoesOnPastMidnight()
{
    SetProgramClock(QDateTime(kToday, QTime(23, 30)));
    addSourceRow(27, 3);
    QVERIFY(open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tickler Dates"));
    // An hour after 23:30 is 00:30 of the next day, so the comparison has to use date and time
    // together.
    QCOMPARE(window_->nextLoadTime(), QDateTime(kToday.addDays(1), QTime(0, 30)));
    // Added after the load, so only a new read of the tables can bring this vendor into the list.
    addVendor(7, 1);

    SetProgramClock(QDateTime(kToday.addDays(1), QTime(0, 20)));
    // At 00:20 the moment has not come, and the timer leaves the list alone.
    window_->Timer1_Timer();
    QCOMPARE(list()->rows()->size(), 1);

    // Past the moment: the list is read again and announced; tomorrow's
    // vendor has become today's.
    SetProgramClock(QDateTime(kToday.addDays(1), QTime(0, 31)));
    window_->Timer1_Timer();
    QCOMPARE(list()->rows()->size(), 2);
    QVERIFY(itemWithKey(list(), QStringLiteral("0,7")) >= 0);
    QCOMPARE(list()->rows()->text(itemWithKey(list(), QStringLiteral("0,7")), 2),
             QStringLiteral("Expires Today"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tickler Dates  (1 Record Expired)"));
    // The next load counts from this reload at 00:31, not from the 00:30 that was planned.
    QCOMPARE(window_->nextLoadTime(), QDateTime(kToday.addDays(1), QTime(1, 31)));
    QVERIFY(window_->Timer1()->isActive());
}

void tst_tickler::remindAndClearAreAudited()
{
    AuditEnabled = true;
    addSourceRow(6, 3);  // payment 4 of O'Brien-5
    addSourceRow(9, -2); // its dates
    QVERIFY(open());
    const QString payment = QStringLiteral("6,4,") + kContract;
    // The payment was due in three days; the new date is a week from today, so 17 March and not 20
    // March.
    select(payment);
    window_->mnuRemindWeek_Click();
    const int item = itemWithKey(list(), payment);
    // A row changed in place shows the month with its zero, unlike the dates of freshly loaded
    // rows.
    QCOMPARE(list()->rows()->text(item, 1), QStringLiteral("03/17/2026"));
    QCOMPARE(list()->rows()->text(item, 2), QStringLiteral("7 Days Left"));
    QCOMPARE(GetSingleValue(QStringLiteral("select count(*) from payments where tickler_date = ") +
                            Sql::timestamp(QDateTime(kToday.addDays(7), QTime(0, 0))) +
                            QStringLiteral(" and contract_number = ") + Sql::quote(kContract)),
             QStringLiteral("1"));
    // Acting on an item does not announce again, so the caption stays as it was at the load.
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tickler Dates  (1 Record Expired)"));

    // Contract dates are keyed by the contract alone, so no number stands between source and
    // contract.
    select(QStringLiteral("9,") + kContract);
    window_->mnuClear_Click();
    QVERIFY(itemWithKey(list(), QStringLiteral("9,") + kContract) < 0);
    QCOMPARE(GetSingleValue(QStringLiteral("select count(*) from contract_dates where "
                                           "contract_tickler_date is null")),
             QStringLiteral("1"));
    // Only updates ('U') are counted, so the inserts made above do not matter: one entry for the
    // moved payment and one for the cleared date.
    for (const char* table : {"payments", "contract_dates"})
        QCOMPARE(GetSingleValue(QStringLiteral("select count(*) from audit_trail where "
                                               "transaction_type = 'U' and trim(table_name) = ") +
                                Sql::quote(QLatin1String(table))),
                 QStringLiteral("1"));
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_tickler::aKeyHoldingACommaActsOnItsOwnRecord()
{
    insert(QStringLiteral("contracts"), {{"contract_number", "A,1"}});
    insert(QStringLiteral("contracts"), {{"contract_number", "A"}});
    const QDateTime date(kToday, QTime(0, 0));
    insert(QStringLiteral("payments"),
           {{"payment_number", 1}, {"contract_number", "A,1"}, {"tickler_date", date}});
    // A decoy under contract "A", which is where the key text would lead if it were split at its
    // last comma.
    insert(QStringLiteral("payments"),
           {{"payment_number", 2}, {"contract_number", "A"}, {"tickler_date", date}});
    QVERIFY(open());
    select(QStringLiteral("6,1,A,1"));
    // The selected row is current, so keyParts hands over the contract number "A,1" whole and
    // payment 1 is the one cleared.
    window_->mnuClear_Click();
    QCOMPARE(GetSingleValue(QStringLiteral("select payment_number from payments where tickler_date "
                                           "is null")),
             QStringLiteral("1"));
    QCOMPARE(list()->rows()->size(), 1);
}

void tst_tickler::invalidKeysAndTheNoRecordsItem()
{
    QVERIFY(open());
    QCOMPARE(column(list(), 0), QStringList{"No Records Found"});
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tickler Dates"));
    // Nothing to act on and nothing to print.
    list()->setCurrentRow(0);
    // None of these calls may open the menu or a message; the comparison after the print would
    // show an extra text.
    window_->ListView1_MouseUp(Qt::RightButton, QPoint());
    QVERIFY(!window_->mnuOptions()->isVisible());
    window_->ListView1_DblClick();
    window_->mnuRemindWeek_Click();
    window_->ViewRecord(QStringLiteral("NoRecords"));
    // Queued before the print, because a message box is answered from the script as soon as it
    // appears.
    boxes_->answer(vbOK);
    window_->cmdPrint_Click();
    QCOMPARE(boxes_->texts(), QStringList{"No Tickler Dates available to Print."});

    // An item whose key column is empty.
    boxes_->clear();
    // The added row is made current, since both the date actions and ViewRecord work on the
    // current row.
    list()->setCurrentRow(list()->rows()->addRow(TicklerRow(QStringLiteral("Broken"))));
    boxes_->answer(vbOK).answer(vbOK);
    // Both actions only report the invalid key and leave the row, which is still there for the
    // double-click below.
    window_->mnuRemindWeek_Click();
    window_->mnuClear_Click();
    QCOMPARE(boxes_->texts(),
             QStringList({"Invalid Key for this Line.\nUnable to update the tickler date.",
                          "Invalid Key for this Line.\nUnable to clear the tickler date."}));
    boxes_->clear();
    boxes_->answer(vbOK);
    // Viewing is what removes a row with an invalid key.
    window_->ListView1_DblClick();
    QCOMPARE(boxes_->texts(), QStringList{"Invalid Key for selected row."});
    QCOMPARE(boxes_->boxes().constFirst().title, QStringLiteral("Invalid Key"));
    QCOMPARE(list()->rows()->size(), 1); // the broken item is gone
}

void tst_tickler::viewItemOpensTheRecordOnItsPage_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("key");
    // Each case gives the source, the window expected to open, the page it should show and the key
    // of that page's record or of its parent.
    QTest::newRow("vendor") << 0 << "frmVendor" << 1 << "12";
    QTest::newRow("vendor contact") << 1 << "frmVendor" << 2 << "4";
    QTest::newRow("proposal") << 4 << "frmProposal" << 1 << kProposal;
    QTest::newRow("payment") << 6 << "frmContractFinancial" << 2 << "4";
    QTest::newRow("purchase") << 12 << "frmContractFinancial" << 4 << "PO'9";
    QTest::newRow("contract dates") << 9 << "frmContracts" << 3 << kContract;
    QTest::newRow("contract action") << 18 << "frmContracts" << 4 << "4";
    // Windows not built yet open nothing and say nothing.
    QTest::newRow("project") << 27 << "" << 0 << "";
}

void tst_tickler::viewItemOpensTheRecordOnItsPage()
{
    QFETCH(int, row);
    // Parents are added unless the source under test is that very table, where addSourceRow makes
    // the row itself and a second one would have the same key.
    if (row != 0)
        insert(QStringLiteral("vendors"), {{"vendor_number", 12}, {"vendor_name", "Acme"}});
    if (row != 4)
        insert(QStringLiteral("proposals"), {{"proposal_number", kProposal}, {"title", "Roofs"}});
    if (row != 9)
        insert(QStringLiteral("contract_dates"), {{"contract_number", kContract}});
    addSourceRow(row, 1);
    QVERIFY(open());
    // The parents were given no tickler date, so the one dated row is at position 0.
    list()->setCurrentRow(0);
    // A key release, not a press, because the list opens its record on the release. Sending it to
    // the list also tests the path from the event to ViewRecord.
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list(), &enter);
    QCOMPARE(boxes_->boxes().size(), 0);
    QFETCH(QString, window);
    // For a window that is not there, it is enough that no message came.
    if (window.isEmpty())
        return;
    auto* w = qobject_cast<records::RecordWindow*>(FindOpenForm(window));
    QVERIFY(w);
    QTEST(w->currentFrameType(), "frame");
    QFETCH(QString, key);
    // A page of one row per parent is read by its parent.
    QVERIFY2(w->storedKey() == key || w->parentKey() == key, qPrintable(w->storedKey()));
}

void tst_tickler::advancedSavesAndReloads()
{
    // 40 days ahead is 19 April: beyond the default 7 days but within the two months chosen below.
    addSourceRow(0, 40);
    QVERIFY(open());
    QCOMPARE(column(list(), 0), QStringList{"No Records Found"});
    bool seen = false;
    // cmdAdv_Click blocks in the dialog's exec(), so the clicks are queued first and run from the
    // dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<frmTicklerAdv*>(FindOpenForm(QStringLiteral("frmTicklerAdv")));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(dialog->cmdMore()->isVisible());
        dialog->optDate(1)->click();
        dialog->wwInput(1)->setValue(2);
        // Shows after exec() that the steps above were reached, since a failed QVERIFY leaves only
        // the lambda.
        seen = true;
        // Comes last because it closes the dialog. The save box is ticked by default, so OK saves
        // without a question.
        dialog->cmdAction(0)->click();
    });
    window_->cmdAdv_Click();
    QVERIFY(seen);
    QCOMPARE(ReadIniValue(kTicklerSection, QStringLiteral("Date Type"), QString()),
             QStringLiteral("MONTH"));
    QCOMPARE(ReadIniValue(kTicklerSection, QStringLiteral("Date Range"), QString()),
             QStringLiteral("2"));
    QCOMPARE(column(list(), frmTickler::ColKey), QStringList{"0,12"});
    // The mark is emptied once it has been used, so it cannot trigger a reload later.
    QCOMPARE(window_->property("Tag").toString(), QString());

    // Cancelled: nothing is read again.
    Execute(QStringLiteral("delete from vendors"));
    QTimer::singleShot(0, this, [&] {
        FindOpenForm(QStringLiteral("frmTicklerAdv"))
            ->findChild<QPushButton*>("cmdAction(1)")
            ->click();
    });
    window_->cmdAdv_Click();
    // The vendor is gone from the table but still listed, which shows that cancelling did not
    // reload.
    QCOMPARE(column(list(), frmTickler::ColKey), QStringList{"0,12"});
}

void tst_tickler::printPreviewsTheList()
{
    // The name at the head of the print comes from this row; its apostrophe must come through
    // unchanged.
    insert(QStringLiteral("company"), {{"company_name", "O'Neil Works"}, {"city", "Springfield"}});
    addSourceRow(27, 5);
    addSourceRow(0, -1);
    QVERIFY(open());
    window_->cmdPrint_Click();
    auto* preview = reports::ReportPreview::find(QStringLiteral("arTickler"));
    QVERIFY(preview);
    const auto lines = preview->document().lines(0);
    QString text;
    for (const QStringList& line : lines)
        text += line.join(QLatin1Char('|')) + QLatin1Char('\n');
    QVERIFY2(text.contains(QStringLiteral("Tickler Dates")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("O'Neil Works")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Date|Description|Subject")), qPrintable(text));
    // Ascending by date, the date as "mm/dd/yyyy".
    const qsizetype vendor = text.indexOf(QStringLiteral("03/09/2026|1 Day Expired|Vendors"));
    // Five days after 10 March, found further down in the text than the vendor of 9 March.
    const qsizetype project = text.indexOf(QStringLiteral("03/15/2026|5 Days Left|Projects"));
    QVERIFY2(vendor >= 0 && project > vendor, qPrintable(text));
    // The print's time is the fixed program clock.
    QVERIFY2(text.contains(QStringLiteral("03/10/2026  10:00:00 AM")), qPrintable(text));
    preview->close();
    // init() does not empty the company table, so the row is removed here.
    Execute(QStringLiteral("delete from company"));
}

void tst_tickler::aFailingLoadStepIsRetriedOnce()
{
    ErrorScope es(QStringLiteral("frmTickler-Form_load"));
    int calls = 0;
    // One answer for the one report: the first try fails and the second succeeds, so the step
    // counts as done.
    boxes_->answer(vbOK);
    QVERIFY(RunLoadStep(es, 10, [&] {
        if (++calls == 1)
            Raise(errApplication, QStringLiteral("test"), QStringLiteral("first try"));
    }));
    QCOMPARE(calls, 2);
    calls = 0;
    // Both attempts fail here and each is reported, so two answers are needed.
    boxes_->answer(vbOK).answer(vbOK);
    QVERIFY(!RunLoadStep(es, 20, [&] {
        ++calls;
        Raise(errApplication, QStringLiteral("test"), QStringLiteral("never"));
    }));
    QCOMPARE(calls, 2);
    // One box from the first step and two from the second.
    QCOMPARE(boxes_->boxes().size(), 3);
}

void tst_tickler::anActionReachesTheChosenItemAfterOthersChangeAroundIt_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Clear Tickler") << QStringLiteral("clear");
    QTest::newRow("Remind me in a week") << QStringLiteral("remind");
    QTest::newRow("sorted by the subject") << QStringLiteral("sort");
}

// A long list read in pages: another user deletes the three reminders just
// above the chosen one and adds five just before it, the user scrolls away
// and then acts on the chosen row. The action reaches the chosen record and
// no other, and no row in sight is blank.
void tst_tickler::anActionReachesTheChosenItemAfterOthersChangeAroundIt()
{
    QFETCH(QString, action);
    constexpr int kRows = 30000;
    // Vendor n at place n - 1: by day, then by the time of day.
    const auto dateOf = [](int n) {
        return QDateTime(kToday.addDays(n / 5000 - 6), QTime(0, 0).addSecs((n % 5000) * 10));
    };
    {
        Transaction tx;
        for (int n = 1; n <= kRows; ++n)
            insert(QStringLiteral("vendors"), {{"vendor_number", n},
                                               {"vendor_name", QStringLiteral("V'%1").arg(n)},
                                               {"tickler_date", dateOf(n)}});
        tx.commit();
    }
    QVERIFY(open());
    RowListModel* model = list()->rows();
    QTRY_COMPARE_WITH_TIMEOUT(model->size(), kRows, 20000);
    // The list is read on in the background; the test waits for that to end so that the changes
    // below meet a settled list.
    QTRY_VERIFY_WITH_TIMEOUT(!model->source()->counting() && !model->source()->marking(), 20000);
    // 22346 / 5000 is 4, so this one is due two days ago at 2346 * 10 seconds, which is 06:31:00.
    const int chosen = 22346;
    const QString key = QStringLiteral("0,%1").arg(chosen);
    list()->setCurrentRow(chosen - 1);
    QCOMPARE(list()->currentKey(), key);
    test::OtherUser other;
    QStringList change{QStringLiteral("delete from vendors where vendor_number in (%1, %2, %3)")
                           .arg(chosen - 3)
                           .arg(chosen - 2)
                           .arg(chosen - 1)};
    // The added dates lie 5 to 1 seconds before the chosen one, inside the 10 second gap after its
    // former neighbour. With three rows gone and five new, the chosen record now stands two places
    // further down.
    for (int k = 1; k <= 5; ++k)
        change << QStringLiteral("insert into vendors (vendor_number, vendor_name, tickler_date) "
                                 "values (%1, 'Added O''Neil %2', %3)")
                      .arg(40000 + k)
                      .arg(k)
                      .arg(Sql::timestamp(dateOf(chosen).addSecs(k - 6)));
    // An empty answer means that all the statements ran.
    QCOMPARE(other.run(change), QString());
    // Scrolled to the top: the chosen row's page is let go.
    for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
        QVERIFY(!model->key(p).isEmpty());
    // The selection is known by its key, so it holds although the record's place in the table has
    // shifted.
    QCOMPARE(list()->currentKey(), key);
    // Looks at 61 rows around the chosen place; an empty key would be a row that could not be read
    // again.
    const auto noBlankRow = [&] {
        for (int p = chosen - 30; p <= chosen + 30; ++p)
            if (model->text(p, frmTickler::ColKey).isEmpty())
                return false;
        return true;
    };
    // No vendor has this date beforehand, so a count of one points to the action alone.
    const QString week = Sql::timestamp(QDateTime(kToday.addDays(7), QTime(0, 0)));
    if (action == QLatin1String("clear")) {
        window_->mnuClear_Click();
        // The count shows that just one record changed, and the next query that it was the chosen
        // one.
        QCOMPARE(GetSingleValue("select count(*) from vendors where tickler_date is null"),
                 QStringLiteral("1"));
        QCOMPARE(GetSingleValue(QStringLiteral("select vendor_number from vendors where "
                                               "tickler_date is null")),
                 QString::number(chosen));
    } else if (action == QLatin1String("remind")) {
        window_->mnuRemindWeek_Click();
        QCOMPARE(GetSingleValue(
                     QStringLiteral("select count(*) from vendors where tickler_date = ") + week),
                 QStringLiteral("1"));
        QCOMPARE(GetSingleValue(QStringLiteral("select vendor_number from vendors where "
                                               "tickler_date = ") +
                                week),
                 QString::number(chosen));
        QCOMPARE(list()->currentKey(), key);
        QCOMPARE(model->text(list()->currentRow(), frmTickler::ColDescription),
                 QStringLiteral("7 Days Left"));
    } else {
        // Emitting the header's signal stands in for a click on the column.
        emit list()->header()->sectionClicked(frmTickler::ColSubject);
        // Sorting this many rows may take several steps, so the key and the text are waited for,
        // not read once.
        QTRY_COMPARE_WITH_TIMEOUT(list()->currentKey(), key, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(model->text(list()->currentRow(), frmTickler::ColSubject),
                                  QStringLiteral("Vendors -  V'%1").arg(chosen), 20000);
    }
    QVERIFY(noBlankRow());
    QCOMPARE(boxes_->boxes().size(), 0);
}

void tst_tickler::aLongListIsReadAsItIsShown()
{
    // Reminders of three sources, many on each day, more than the list
    // holds at once.
    int expired = 0;
    int rows = 0;
    {
        Transaction tx;
        for (int i = 0; i < 3600; ++i) {
            // Offsets run from -10 to 6, all within the default filter, so the 3600 rows must all
            // be listed. The hour varies with i % 24, which gives a day's rows different times.
            const int offset = i % 17 - 10;
            const QDateTime date(kToday.addDays(offset), QTime(i % 24, 0));
            // Padded to five digits, so that sorting as text gives the same order as sorting by
            // number.
            const QString n = QString::number(i).rightJustified(5, QLatin1Char('0'));
            if (i % 3 == 0)
                insert(QStringLiteral("vendors"), {{"vendor_number", i},
                                                   {"vendor_name", QStringLiteral("V") + n},
                                                   {"tickler_date", date}});
            else if (i % 3 == 1)
                insert(QStringLiteral("clients"), {{"client_number", i},
                                                   {"organization_name", QStringLiteral("C") + n},
                                                   {"tickler_date", date}});
            else
                insert(QStringLiteral("projects"), {{"project_number", QStringLiteral("P'") + n},
                                                    {"project_title", QStringLiteral("P") + n},
                                                    {"tickler_date", date}});
            // Counted by the test itself, today included, to compare with the number in the
            // caption.
            expired += offset <= 0 ? 1 : 0;
            ++rows;
        }
        tx.commit();
    }
    QVERIFY(open());
    RowListModel* model = list()->rows();
    // Its first rows show at once, the rest are counted on in steps.
    QTRY_COMPARE(model->size(), rows);
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Tickler Dates  (%1 Records Expired)").arg(expired));
    // However far the list is scrolled, the source may hold no more than its limit of pages.
    const auto bounded = [&] {
        return model->source() &&
               model->source()->heldRows() <=
                   std::size_t(SqlRowSource::kPageRows) * SqlRowSource::kMostPages;
    };
    // The source number is the first part of the key.
    const auto source = [&](int at) { return model->key(at).section(',', 0, 0).toInt(); };
    // By date, ascending; a day's rows in the sources' order, each source's
    // by the time of day; every row as its source gives it.
    for (int at = 1; at < rows; ++at) {
        // Walking through all the neighbours also takes the source through its pages, which is why
        // the limit is checked afterwards.
        const QDate before = model->row(at - 1).cells[frmTickler::ColDate].toDate();
        const QDate date = model->row(at).cells[frmTickler::ColDate].toDate();
        QVERIFY(before <= date);
        if (before == date)
            QVERIFY(source(at - 1) <= source(at));
    }
    QVERIFY(bounded());
    const int last = rows - 1;
    // The last row has the greatest offset, 6, and the picture for a date ahead; the first is 10
    // days past and has the other picture.
    QCOMPARE(model->text(last, frmTickler::ColDescription), QStringLiteral("6 Days Left"));
    QCOMPARE(model->row(last).image, 0);
    QCOMPARE(model->row(0).image, 1);
    QVERIFY(model->text(0, frmTickler::ColSubject)
                .startsWith(QStringLiteral("Vendors -  V"))); // the first source first

    // A selected row stays selected through a sort by the subject.
    const int chosen = 2345;
    list()->setCurrentRow(chosen);
    const QString key = list()->currentKey();
    const QString subject = model->text(chosen, frmTickler::ColSubject);
    emit list()->header()->sectionClicked(frmTickler::ColSubject);
    QCOMPARE(model->sortColumn(), int(frmTickler::ColSubject));
    QCOMPARE(list()->currentKey(), key);
    QCOMPARE(model->text(list()->currentRow(), frmTickler::ColSubject), subject);
    // Spot checks at the start, within each third and at the end, each against the row before it.
    for (int at : {1, 200, 1799, 2400, last})
        QVERIFY(model->text(at - 1, 0) < model->text(at, 0));
    // Clients sort before projects and vendors. 1 is the lowest client number, and 3597 is the
    // highest multiple of 3 below 3600 and so the last vendor.
    QCOMPARE(model->text(0, 0), QStringLiteral("Client -  C00001"));
    QCOMPARE(model->text(last, 0), QStringLiteral("Vendors -  V03597"));
    QVERIFY(bounded());

    // Typing finds a subject in the list's order; its key opens its record.
    list()->setCurrentIndex(model->index(0, 0));
    // Typed in lower case to show that the search ignores case. The first project is number 2, the
    // lowest i with i % 3 == 2.
    list()->keyboardSearch(QStringLiteral("projects -  p0"));
    QTRY_COMPARE(model->text(list()->currentRow(), 0), QStringLiteral("Projects -  P00002"));
    QCOMPARE(model->text(list()->currentRow(), frmTickler::ColKey), QStringLiteral("27,P'00002"));
    // A third of the rows are clients, so the first project is at position 1200.
    QCOMPARE(list()->currentRow(), rows / 3); // after the clients

    // Moved a week ahead, a row keeps its place and shows its new date.
    emit list()->header()->sectionClicked(frmTickler::ColDate);
    // Among the oldest rows, so by its new date it would belong near the end if the list were
    // sorted again.
    list()->setCurrentRow(10);
    const QString moved = list()->currentKey();
    window_->mnuRemindWeek_Click();
    QCOMPARE(list()->currentKey(), moved);
    // Checked by position as well as by selection, since the selection alone would also follow a
    // row that had moved.
    QCOMPARE(model->key(10), moved);
    QCOMPARE(model->text(10, frmTickler::ColDescription), QStringLiteral("7 Days Left"));
    QCOMPARE(model->size(), rows);
    QCOMPARE(boxes_->boxes().size(), 0);
}

QTEST_MAIN(tst_tickler)
#include "tst_tickler.moc"
