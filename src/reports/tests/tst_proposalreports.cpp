// The proposal, analysis and vendor reports: their runners' statements and
// messages from plain criteria, and each report run from its criteria
// window on the engine under test, read back from the laid-out pages.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "WorkbookCells.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "reports/engine/ReportClock.h"
#include "reports/export/ReportExport.h"
#include "reports/layouts/ProposalReports.h"
#include "reports/windows/CriteriaWindow.h"
#include "reports/windows/ReportForms.h"
#include "reports/windows/ReportPreview.h"
#include "reports/windows/frmRptSettings.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using namespace qv::reports;

namespace
{

// Windows and previews closed here may only be scheduled for deletion. processEvents() on its own
// does not reliably deliver DeferredDelete events, so they are sent explicitly first. Without
// that, a closed form could still be found by name in the next step or test.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every printed line, pages one after the other, cells joined by "|".
QStringList printed(const Document& doc)
{
    // Flattens the pages into one list, so a test can follow the order of lines across page
    // breaks. An empty cell still leaves its separator, which is why expected texts such as "Bolt
    // Inc|03/02/2024||||" count their bars.
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            out << line.join(QLatin1Char('|'));
    return out;
}

// "list=key" pairs, "check=name" for a ticked box, "days=N".
using Choices = QStringList;

// Gives the layout name under which runReport() looks up the preview for a report code. Code 8 and
// any unlisted code fall through to the detail report, so a new code needs its own case here or
// the test would look for the wrong preview.
const char* layoutOf(int code)
{
    switch (code) {
    case 0:
        return "arAdTrackingResults";
    case 1:
        return "arMPL";
    case 2:
        return "arProposalResults";
    case 3:
        return "arProposalScoresheet";
    case 4:
        return "arMVL";
    case 5:
        return "arCBA";
    case 6:
        return "arVendorProposal";
    case 7:
        return "arProposalCoordination";
    default:
        return "arProposalDetail";
    }
}

} // namespace

// plans() hands hand-built criteria straight to the plan functions and checks the SQL text. The
// other tests go through runReport(), which drives the criteria window against the seeded
// database. They share one seed, filled once in initTestCase(), and one fixed clock, set again
// before each test row.
class tst_proposalreports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void plans_data();
    void plans();
    void runs_data();
    void runs();
    void scoresheetTitle_data();
    void scoresheetTitle();
    void missingChoiceStopsTheRun_data();
    void missingChoiceStopsTheRun();
    void timeReceivedShowsTheTimeAlone();

private:
    // Runs a report code from its criteria window; the preview, or none
    // when the run stopped.
    ReportPreview* runReport(int code, const Choices& choices);

    // Declared before db_ because the database is built from this folder. Members are destroyed in
    // reverse order, so the database goes first while its folder still stands.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

// Builds the folder, then the database on it, then the rows that the report tests read. The tests
// insert nothing themselves, so an amount, date or owner changed here shifts expected lines in
// several tests at once.
void tst_proposalreports::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
    RegisterReportForms();
    // The rows are chosen for their edges. Proposal P'1 and vendor O'Malley carry a quote, user
    // solo has no first name and so prints as plain O'Hara, and several costs, bids, points and
    // periods are left null. Amounts like 0.10 and 0.20 have no exact binary form, so their totals
    // show whether sums come out as clean cents.
    const QStringList seed = {
        "insert into security (user_id, first_name, last_name) values ('ann', 'Ann', 'Lee')",
        "insert into security (user_id, first_name, last_name) values ('solo', null, 'O''Hara')",
        "insert into lookup_table (record_no, lookup_type, description) values (1, 44, 'Request')",
        "insert into lookup_table (record_no, lookup_type, description) values (2, 40, "
        "'Newspaper')",
        "insert into lookup_table (record_no, lookup_type, description) values (3, 40, 'Web site')",
        "insert into lookup_table (record_no, lookup_type, description) values (4, 41, "
        "'Technical')",
        "insert into lookup_table (record_no, lookup_type, description) values (5, 42, 'Price')",
        "insert into lookup_table (record_no, lookup_type, description) values (7, 37, 'Legal')",
        "insert into lookup_table (record_no, lookup_type, description) values (8, 50, 'Supplier')",
        "insert into lookup_table (record_no, lookup_type, description) values (9, 51, "
        "'Corporation')",
        "insert into lookup_table (record_no, lookup_type, description) values (12, 52, "
        "'Hardware')",
        "insert into lookup_table (record_no, lookup_type, description) values (13, 53, 'Servers')",
        "insert into lookup_table (record_no, lookup_type, description) values (14, 53, 'Cables')",
        "insert into lookup_table (record_no, lookup_type, description) values (20, 48, "
        "'Electrical')",
        "insert into company (company_name, address, city, zip) values ('Works', '1 Main St', "
        "'Akron', '44301')",
        "insert into clients (client_number, organization_name) values (1, 'Acme Corp')",
        "insert into vendors (vendor_number, vendor_name, vendor_type, organization_type, "
        "vendor_phone, prequalified) "
        "values (1, 'O''Malley Supply', 8, 9, '5551234567', '1')",
        "insert into vendors (vendor_number, vendor_name, vendor_type, organization_type) values "
        "(2, 'Bolt Inc', 8, 9)",
        "insert into vendor_products (product_record_no, vendor_number, product_name, "
        "product_type) values (1, 1, 'Cable', 20)",
        "insert into vendor_products (product_record_no, vendor_number, product_name, "
        "product_type) values (2, 1, 'Plug', 20)",
        "insert into vendor_contacts (contact_no, vendor_number, name, contact_type, phone) values "
        "(1, 1, 'Zed Ray', 'Sales', '5550001111')",
        "insert into vendor_contacts (contact_no, vendor_number, name, contact_type) values (2, 1, "
        "'Amy Fox', 'Billing')",
        "insert into proposals (proposal_number, title, proposal_type, client_number, owner_id, "
        "approved_by_id, "
        "vendor_selected, effective_date, contact_phone, doc_reference) values ('P''1', 'Bridge', "
        "1, 1, 'ann', 'solo', 1, "
        "'2024-03-16 14:00:00', '5551234567', 99)",
        "insert into proposals (proposal_number, title, proposal_type, owner_id, effective_date) "
        "values "
        "('P-2', 'Road', 1, 'solo', '2024-04-30 00:00:00')",
        "insert into proposal_mailing (mailing_number, proposal_number, vendor_number, "
        "date_mailed, finalist_selection) "
        "values (1, 'P''1', 1, '2024-03-01 00:00:00', 1)",
        "insert into proposal_mailing (mailing_number, proposal_number, vendor_number, "
        "date_mailed, finalist_selection) "
        "values (2, 'P''1', 2, '2024-03-02 00:00:00', 0)",
        "insert into proposals (proposal_number, title) values ('P-3', 'Tunnel')",
        "insert into proposal_mailing (mailing_number, proposal_number, vendor_number, "
        "date_mailed, "
        "date_received) values (3, 'P-3', 2, '2026-12-01 00:00:00', '2026-12-14 14:30:05')",
        "insert into ad_tracking (ad_number, placement_location, proposal_number, date_placed, "
        "ad_cost, no_of_inquiries) "
        "values (1, 2, 'P''1', '2024-03-15 09:00:00', 100, 4)",
        "insert into ad_tracking (ad_number, placement_location, proposal_number, date_placed, "
        "ad_cost, no_of_inquiries) "
        "values (2, 2, 'P''1', '2024-03-16 00:00:00', 1300, 2)",
        "insert into ad_tracking (ad_number, placement_location, proposal_number, date_placed, "
        "ad_cost, no_of_inquiries, "
        "no_bids_generated) values (3, 3, 'P-2', '2024-03-20 00:00:00', 500, 0, 4)",
        "insert into proposal_requirements (requirement_no, proposal_number, category, factor) "
        "values (1, 'P''1', 4, 5)",
        "insert into proposal_requirements (requirement_no, proposal_number, category, factor) "
        "values (2, 'P''1', 4, 5)",
        "insert into proposal_requirements (requirement_no, proposal_number) values (3, 'P-2')",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
        "points_given, proposed_cost, "
        "scored_by_id, met_format_requirements) values ('P''1', 1, 1, 10, 100, 'solo', 1)",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
        "proposed_cost) values ('P''1', 2, 1, 50)",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
        "points_given, proposed_cost) "
        "values ('P''1', 1, 2, 5, 0.10)",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
        "points_given, proposed_cost) "
        "values ('P''1', 2, 2, 3, 0.20)",
        "insert into proposal_scoring (proposal_number, requirement_no, vendor_number, "
        "points_given) values ('P-2', 3, 1, 7)",
        "insert into proposal_clauses (proposal_number, line_number, added_clause_detail) values "
        "('P''1', 1, 'Bonded work only')",
        "insert into proposal_line_items (proposal_number, line_no, item_name, quantity, "
        "estimated_cost, "
        "estimated_completion_period, item_category, item_type) values ('P''1', 1, 'Rack', 2, "
        "0.10, 5, 12, 13)",
        "insert into proposal_line_items (proposal_number, line_no, item_name, quantity, "
        "estimated_cost, item_category, "
        "item_type) values ('P''1', 2, 'Patch cord', 9, 0.20, 12, 14)",
        "insert into proposal_line_items (proposal_number, line_no, item_name, estimated_cost) "
        "values ('P-2', 1, 'Gravel', 1000)",
        "insert into vendor_proposals (vendor_number, proposal_number, bid_date, "
        "company_information) values "
        "(1, 'P''1', '2024-03-01 00:00:00', 'Family firm')",
        "insert into vendor_proposals (vendor_number, proposal_number, bid_date) values (2, "
        "'P''1', '2024-03-02 00:00:00')",
        "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount, "
        "proposed_completion_period) "
        "values ('P''1', 1, 1, 0.05, 2)",
        "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no) values "
        "('P''1', 1, 2)",
        "insert into vendor_line_item_bid (proposal_number, vendor_number, line_no, bid_amount) "
        "values ('P''1', 2, 1, 0.30)",
        "insert into cost_benefit_risk_analysis (cba_number, description, analyst_id) values (1, "
        "'Upgrade', 'solo')",
        "insert into cost_benefit_risk_analysis (cba_number, description) values (2, 'Nothing "
        "yet')",
        "insert into costs (cost_number, cba_number, item, cost) values (1, 1, 'Servers', 0.10)",
        "insert into costs (cost_number, cba_number, item, cost) values (2, 1, 'Training', 0.20)",
        "insert into costs (cost_number, cba_number, item) values (3, 1, 'Unpriced')",
        "insert into benefits (benefit_number, cba_number, cost_number, description, "
        "benefit_amount) values (1, 1, 1, 'Speed', 0.30)",
        "insert into benefits (benefit_number, cba_number, cost_number, description, "
        "benefit_amount) values (2, 1, 1, 'Uptime', 0.05)",
        "insert into benefits (benefit_number, cba_number, cost_number, description, "
        "benefit_amount) values (3, 1, 2, 'Skills', 0.10)",
        "insert into proposal_coordination_approval (coord_record_no, proposal_number, office, "
        "coord_type, coordinator_id, "
        "date_due_back) values (1, 'P''1', 1, 7, 'ann', '2024-03-20 00:00:00')",
        "insert into proposal_coordination_approval (coord_record_no, proposal_number, office, "
        "coord_type) values (2, 'P-2', 1, 7)",
        "insert into proposal_coordination_approval (coord_record_no, proposal_number, coord_type) "
        "values (3, 'P-2', -1)",
    };
    // Takes the message boxes raised while seeding, so that a failing insert reports its statement
    // together with the texts shown instead of waiting for someone to press a button.
    test::ScriptedMessages boxes;
    for (const QString& s : seed)
        QVERIFY2(ExecuteSQL(s),
                 qPrintable(s + QLatin1Char(' ') + boxes.texts().join(QLatin1Char(' '))));
}

// Runs before each test row. The user ann owns P'1 and not P-2, which the "only mine" row depends
// on. The clock stands at 10:00 on 15 March 2024, an hour after the first ad was placed, so that
// ad prints only if a date range starts at midnight and not at the present time.
void tst_proposalreports::init()
{
    SecurityLevel = 5;
    CurrentUserID = QStringLiteral("ann");
    ShowAllCombo = true;
    SetReportClock(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
}

// Closes whatever windows a test left open, even after a failed check, and lets their deletion
// finish before the next row starts. The fixed clock is then replaced with a null QDateTime, so
// the test date does not outlast the test.
void tst_proposalreports::cleanup()
{
    for (QWidget* w : OpenForms())
        w->close();
    settle();
    SetReportClock({});
}

// Opens the window, applies the choices in the order given, presses the action button and looks
// for the preview. The caller must set up its ScriptedMessages first, since the run may ask a
// question. A null result means either that the window did not open or that the run ended without
// a preview.
ReportPreview* tst_proposalreports::runReport(int code, const Choices& choices)
{
    OpenReportWindow(code);
    // The vendor listing, code 4, has a criteria window of its own; the other codes share
    // frmReportProp.
    auto* w = qobject_cast<CriteriaWindow*>(FindOpenForm(
        code == 4 ? QStringLiteral("frmReportVendor") : QStringLiteral("frmReportProp")));
    if (!w)
        return nullptr;
    for (const QString& choice : choices) {
        // The name ends at the first "=", and the value is everything after it, so a value may
        // itself hold an "=".
        const QString name = choice.section(QLatin1Char('='), 0, 0);
        const QString value = choice.section(QLatin1Char('='), 1);
        if (name == QLatin1String("check")) {
            w->check(value)->setChecked(true);
        } else if (name == QLatin1String("days")) {
            // The day count needs its option button chosen as well as the number set. A row that
            // gives no "days=N" leaves both as the window opened them.
            w->option(0)->setChecked(true);
            w->spin(0)->setValue(value.toInt());
        } else {
            // Any other name is read as a list number. toInt() gives 0 for text that is no number,
            // so a misspelt name would silently choose in list 0.
            w->list(name.toInt())->selectKey(value);
        }
    }
    // A preview left from an earlier run of the same layout would be found by the lookup at the
    // end and pass for the new one, even when this run stopped. It is closed and its deletion
    // completed before the button is pressed.
    if (ReportPreview* earlier = ReportPreview::find(QLatin1String(layoutOf(code))))
        earlier->close();
    settle();
    w->cmdAction_Click(0);
    settle();
    return ReportPreview::find(QLatin1String(layoutOf(code)));
}

// The "stop" column holds the expected message or question, and is empty when the plan should go
// ahead without either. "contains" is a piece of the SQL that must appear, spaces included, and
// "lacks" is a piece that must not, left empty when there is nothing to rule out.
void tst_proposalreports::plans_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("keys"); // "list=key"
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QString>("lacks");
    const QString all =
        QStringLiteral("You have chosen to view all %1.\nPress Yes to continue or No to Cancel.");
    // The range takes in today and the seventh day after it. From 15 March, 7 days reach 22 March,
    // and the upper bound is written as "before 23 March" so that a time of day on the 22nd still
    // counts.
    QTest::newRow("ad tracking, next 7 days")
        << 0 << QStringList{} << 7 << false << ""
        << " where  date_placed >= '2024-03-15' and date_placed < '2024-03-23' ORDER BY"
        << "";
    // With 0 days there is no date range and hence no criterion, so the plan asks before listing
    // everything. The two spaces before ORDER BY are where the where clause would have stood.
    QTest::newRow("ad tracking, 0 days asks")
        << 0 << QStringList{} << 0 << false << all.arg("Proposal Records")
        << "FROM ad_tracking  ORDER BY"
        << "where";
    // A negative count looks back: 30 days before 15 March 2024 is 14 February, as that February
    // has 29 days. Today still belongs to the range, hence the bound before 16 March.
    QTest::newRow("listing, type and range")
        << 1 << QStringList{"0=1", "2=effective_date", "1=closing_date"} << -30 << false << ""
        << "where  proposal_type = 1  and  effective_date < '2024-03-16' and effective_date >= "
           "'2024-02-14' order by closing_date"
        << "";
    // Column names go into the SQL as they are, so they have to match a known choice. Here both
    // the range column and the sort are unknown and are dropped. With the range gone no criterion
    // is left, and the plan asks its question even though 7 days were given.
    QTest::newRow("listing, a column not of the lists")
        << 1 << QStringList{"2=title or 1=1", "1=title; drop"} << 7 << false
        << all.arg("Proposal Records") << "from proposals "
        << "drop";
    // The owner name comes from plans(), which passes O'Neil to the listing's plan. Its quote must
    // be doubled inside the SQL text.
    QTest::newRow("listing, only mine") << 1 << QStringList{} << 0 << true << ""
                                        << " owner_id = 'O''Neil' "
                                        << "";
    // The proposal type is a number and goes into the SQL without quotes, so text that is no
    // number must raise an error instead of reaching the statement. The SQL columns stay empty
    // because no plan comes back.
    QTest::newRow("listing, a type that is no number")
        << 1 << QStringList{"0=1 or 1=1"} << 0 << false << "Type mismatch"
        << ""
        << "";
    QTest::newRow("results, quoted number") << 2 << QStringList{"0=P'1"} << 7 << false << ""
                                            << "proposal_mailing.proposal_number = 'P''1' ORDER BY"
                                            << "";
    QTest::newRow("scoresheet, sorted by category")
        << 3 << QStringList{"0=P'1", "1=proposal_requirements.category"} << 7 << false << ""
        << "= 'P''1' ORDER BY proposal_scoring.vendor_number, proposal_requirements.category"
        << "+ ' ' +";
    // An unknown sort is left out while the vendor ordering stays. That ordering has to remain,
    // because the printed scoresheet has a block for each vendor.
    QTest::newRow("scoresheet, a sort not of the list")
        << 3 << QStringList{"0=P'1", "1=1; drop"} << 7 << false << ""
        << "ORDER BY proposal_scoring.vendor_number"
        << "drop";
    QTest::newRow("detail, quoted number") << 8 << QStringList{"0=P'1"} << 7 << false << ""
                                           << "proposals.proposal_number = 'P''1' ORDER BY"
                                           << "+ ' ' +";
    QTest::newRow("analysis, number") << 5 << QStringList{"0=1"} << 7 << false << ""
                                      << "CBA_number = 1"
                                      << "";
    // Shows the two kinds of key side by side: the proposal number is text and is quoted with its
    // quote doubled, while the vendor number goes in bare.
    QTest::newRow("vendor proposals, one vendor")
        << 6 << QStringList{"0=P'1", "1=2"} << 7 << false << ""
        << "proposal_number = 'P''1'  and vendor_number = 2 ORDER BY bid_date"
        << "";
    // The lists are given as 0, 2, 1, yet the clauses come out as proposal, date range, office, so
    // the order of choosing does not matter. Fourteen days from 15 March reach the 29th, hence the
    // bound before 30 March.
    QTest::newRow("coordination, all three")
        << 7 << QStringList{"0=P'1", "2=date_due_back", "1=4"} << 14 << false << ""
        << " where  proposal_number = 'P''1'  and  date_due_back >= '2024-03-15' and date_due_back "
           "< '2024-03-30' and  office = 4 "
        << "";
    // A date column without a day count makes no range, so this counts as no criterion and asks.
    QTest::newRow("coordination, nothing asks") << 7 << QStringList{"2=date_due_back"} << 0 << false
                                                << all.arg("Proposal Coordination and Approvals")
                                                << "FROM proposal_coordination_approval ORDER BY"
                                                << "";
    // The prequalified tick has no column in this table. plans() sets it by comparing the row's
    // name, so renaming this row means changing the name there too.
    QTest::newRow("vendors, type and prequalified")
        << 4 << QStringList{"1=7"} << 0 << false << ""
        << " where  vendor_type = 7  and  prequalified = '1' order by"
        << "";
    // When both a product and a service are chosen, the product wins and the service is left out
    // entirely. The subquery with IN also keeps a vendor with several matching products from being
    // returned once per product.
    QTest::newRow("vendors, quoted product over service")
        << 4 << QStringList{"0=3", "4=O'Ring", "6=Repair"} << 0 << false << ""
        << " vendors.vendor_number = 3  and  vendors.vendor_number IN (SELECT vendor_number FROM "
           "vendor_products WHERE  product_name = 'O''Ring' )"
        << "service";
    QTest::newRow("vendors, service category")
        << 4 << QStringList{"7=5"} << 0 << false << ""
        << "IN (SELECT vendor_number FROM vendor_services WHERE  service_category = 5 )"
        << "";
    QTest::newRow("vendors, nothing asks")
        << 4 << QStringList{} << 0 << false << all.arg("Vendor Records") << ""
        << "where";
}

// Fills the criteria by hand, with no window involved, calls the plan function for the code and
// compares what comes back. A thrown error, a message, a question and the SQL are checked in that
// order, and the first two end the test.
void tst_proposalreports::plans()
{
    QFETCH(int, code);
    QFETCH(QStringList, keys);
    QFETCH(int, days);
    QFETCH(bool, owner);
    QFETCH(QString, stop);
    QFETCH(QString, contains);
    QFETCH(QString, lacks);
    Criteria c;
    c.code = code;
    c.days = QString::number(days);
    c.owner = owner;
    for (const QString& k : keys) {
        const int list = k.section(QLatin1Char('='), 0, 0).toInt();
        const QString value = k.section(QLatin1Char('='), 1);
        // The same value serves as both key and shown text, so a plan may read either one and the
        // row need not say which.
        c.keys[list] = value;
        c.texts[list] = value;
    }
    if (code == 4 && QTest::currentDataTag() == QLatin1String("vendors, type and prequalified"))
        c.checks[2] = true;
    // The same day as the clock set in init(), but passed in directly, so the expected dates
    // depend on this value.
    const QDate today(2024, 3, 15);
    RunnerPlan plan;
    try {
        switch (code) {
        case 0:
            plan = AdTrackingPlan(c, today);
            break;
        case 1:
            plan = MasterProposalPlan(c, today, QStringLiteral("O'Neil"));
            break;
        case 2:
            plan = ProposalResultsPlan(c);
            break;
        case 3:
            plan = ProposalScoresheetPlan(c);
            break;
        case 4:
            plan = MasterVendorPlan(c);
            break;
        case 5:
            plan = CostBenefitPlan(c);
            break;
        case 6:
            plan = VendorProposalPlan(c);
            break;
        case 7:
            plan = ProposalCoordinationPlan(c, today);
            break;
        default:
            plan = ProposalDetailPlan(c);
            break;
        }
    } catch (...) {
        // Any exception is taken as the type mismatch. A row that expects no stop has an empty
        // "stop" and therefore fails here instead of passing unnoticed.
        QCOMPARE(QStringLiteral("Type mismatch"), stop);
        return;
    }
    // A message ends the run and takes precedence over a question. A question still comes with SQL
    // to use after a Yes, so such rows go on to the checks below.
    QCOMPARE(plan.message.isEmpty() ? plan.question : plan.message, stop);
    if (!plan.message.isEmpty())
        return;
    QVERIFY2(plan.sql.contains(contains), qPrintable(plan.sql));
    // Every string contains the empty string, so without this condition a row with nothing to rule
    // out would always fail.
    if (!lacks.isEmpty())
        QVERIFY2(!plan.sql.contains(lacks), qPrintable(plan.sql));
}

// The expected lines are pieces to be found in the given order, with other lines allowed between
// them. The amounts follow from the seed in initTestCase().
void tst_proposalreports::runs_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QStringList>("lines"); // printed in this order
    QTest::addColumn<QStringList>("absent");
    // Cost is divided by inquiries and by bids: 100 / 4 gives 25.00 and 1,300 / 2 gives 650.00.
    // Where the count is zero or missing, the full cost stands instead, as in 500.00 for the web
    // ad without inquiries; its 4 bids give 125.00. The placement totals add the printed rates,
    // 25.00 + 650.00 = $675.00, rather than dividing the total cost by the total count.
    QTest::newRow("ad tracking: per placement, from stored costs")
        << 0 << Choices{"days=7"}
        << QStringList{"Ad Placement -|Newspaper",
                       "P'1|03/15/2024|100.00|4||25.00|100.00",
                       "P'1|03/16/2024|1,300.00|2||650.00|1,300.00",
                       "$1,400.00|6|0|$675.00|$1,400.00",
                       "Ad Placement -|Web site",
                       "P-2|03/20/2024|500.00|0|4|500.00|125.00",
                       "$500.00|0|4|$500.00|$125.00"}
        << QStringList{};
    // P'1 takes effect on 16 March, inside the 7 days, and belongs to ann. P-2 fails on both
    // counts, being solo's and dated 30 April.
    QTest::newRow("listing: type, range and mine")
        << 1 << Choices{"0=1", "2=effective_date", "days=7", "check=chkOwner"}
        << QStringList{"P'1|Bridge||Acme Corp|Request|03/16/24"} << QStringList{"P-2"};
    // O'Malley is both a finalist and the selected vendor, so both boxes are marked; Bolt was
    // mailed as well but has neither mark.
    QTest::newRow("results: box, finalists and the selected vendor")
        << 2 << Choices{"0=P'1"}
        << QStringList{"Proposal Number:|P'1", "Proposal Title:|Bridge",
                       "O'Malley Supply|03/01/2024|||X|X", "Bolt Inc|03/02/2024||||"}
        << QStringList{};
    // The totals pass over missing points: O'Malley has 10 and none, giving 10, with costs 100 +
    // 50 = $150.00. Bolt has 5 + 3 = 8 and 0.10 + 0.20 = $0.30. O'Malley comes first by vendor
    // number, not by name.
    QTest::newRow("scoresheet: a block per vendor with totals")
        << 3 << Choices{"0=P'1"}
        << QStringList{"O'Malley Supply|Technical|Price|X||10|100.00||O'Hara", "Totals:|10|$150.00",
                       "Bolt Inc|Technical|Price|||5|0.10", "Totals:|8|$0.30"}
        << QStringList{"P-2"};
    // Totals build up from item type to category to the whole report: 0.10 for Servers and 0.20
    // for Cables make $0.30 for Hardware. The patch cord has no completion period, which totals as
    // 0.00. Gravel belongs to P-2, so finding it would mean that line items were not held to the
    // chosen proposal.
    QTest::newRow("detail: grid, clauses and line items by category and type")
        << 8 << Choices{"0=P'1"}
        << QStringList{"Proposal Header Information",
                       "Proposal Number:|P'1",
                       "Owner:|Ann Lee",
                       "Contact Phone #|(555) 123-4567",
                       "Approved By:|O'Hara",
                       "Proposal Clauses",
                       "Bonded work only",
                       "Proposal Line Items",
                       "Hardware",
                       "Servers",
                       "Rack",
                       "Servers|Total:|$0.10|5.00",
                       "Cables",
                       "Patch cord",
                       "Cables|Total:|$0.20|0.00",
                       "Hardware|Total:|$0.30|5.00",
                       "Grand Totals:|$0.30|5.00"}
        << QStringList{"Proposal Notes", "Proposal Status", "Gravel"};
    // The result is benefits minus cost. Servers brings 0.30 + 0.05 = 0.35 against 0.10, so $0.25.
    // Over the whole analysis, benefits of 0.45 less costs of 0.30 give $0.15. The item without a
    // price still prints but adds nothing.
    QTest::newRow("analysis: each cost less its own benefits, total of all")
        << 5 << Choices{"0=1"}
        << QStringList{"Upgrade",
                       "Analysis ID:|O'Hara",
                       "Costs",
                       "Servers|0.10",
                       "Speed|0.30",
                       "Uptime|0.05",
                       "Total Benefits:|$0.35",
                       "Cost Benefit Analysis:|$0.25",
                       "Training|0.20",
                       "Total Benefits:|$0.10",
                       "Unpriced",
                       "Total Costs:|$0.30",
                       "Total Cost Benefit Analysis:|$0.15"}
        << QStringList{};
    // Without the tick the report shows bids alone, one block for each vendor that sent a
    // proposal. A line without a bid prints its item with the amount left blank, and a vendor who
    // gave no period totals 0.00.
    QTest::newRow("vendor proposals: own bids, no analysis")
        << 6 << Choices{"0=P'1"}
        << QStringList{"Vendor Proposal",       "Vendor - Number:",      "Family firm",
                       "Proposal Line Details", "1||Rack|2||0.05||2.00", "2||Patch cord|9",
                       "Totals:|$0.05|2.00",    "Proposal Line Details", "1||Rack|2||0.30",
                       "Totals:|$0.30|0.00"}
        << QStringList{"Estimated Cost", "Vendor Proposal Analysis Report"};
    // Here the chkOwner box turns the report into the analysis of estimate against bid: 0.10 -
    // 0.05 = 0.05, and 5 - 2 = 3 for the periods. A line without a bid keeps its full estimate of
    // 0.20 as the difference. The absent "|0.30|" is Bolt's bid; the estimate total carries a "$"
    // and so does not match it.
    QTest::newRow("vendor proposals: the analysis")
        << 6 << Choices{"0=P'1", "1=1", "check=chkOwner"}
        << QStringList{"Vendor Proposal Analysis Report", "Estimated Cost",
                       "1||Rack|2||0.10|0.05|0.05||5.00|2.00|3.00",
                       "2||Patch cord|9||0.20||0.20||||0.00",
                       "Totals:|$0.30|$0.05|$0.25|5.00|2.00|3.00"}
        << QStringList{"|0.30|"};
    // No days means no range, so both proposals print once the question is answered Yes, although
    // a date column was chosen.
    QTest::newRow("coordination: a bar per proposal, the report")
        << 7 << Choices{"2=date_due_back", "days=0"}
        << QStringList{"Proposal Coordination and Approval Report",
                       "Proposal Number -|P'1",
                       "Office -|1",
                       "Coordination Type -|Legal",
                       "|03/20/2024|||Ann Lee|",
                       "Proposal Number -|P-2"}
        << QStringList{};
    // P-2 has one entry with neither an office nor a known type, its type being -1. The report
    // must print a wording for these instead of dropping the entry. The chkOwner box selects the
    // worksheet title here.
    QTest::newRow("coordination: the worksheet and the missing office and type")
        << 7 << Choices{"0=P-2", "check=chkOwner"}
        << QStringList{"Proposal Coordination and Approval Worksheet", "No Office given",
                       "No Coordination Type"}
        << QStringList{"P'1"};
    // O'Malley has two products of type 20 and so matches the filter twice. Billing comes before
    // Sales although the Sales contact has the lower number. Bolt has no products at all and must
    // stay out.
    QTest::newRow("vendors: once each, contacts by type")
        << 4 << Choices{"5=20", "check=chkType(0)"}
        << QStringList{"Vendor Type -|Supplier",
                       "Organization Type -|Corporation",
                       "O'Malley Supply|||(555) 123-4567",
                       "Contact Type:|Billing",
                       "Amy Fox",
                       "Contact Type:|Sales",
                       "Zed Ray|(555) 000-1111"}
        << QStringList{"Bolt Inc"};
}

void tst_proposalreports::runs()
{
    QFETCH(int, code);
    QFETCH(Choices, choices);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    test::ScriptedMessages boxes;
    // The answer is set before the run, because the question comes up while the button press is
    // still being handled. Rows that give a criterion do not need it.
    boxes.answer(vbYes);
    ReportPreview* preview = runReport(code, choices);
    QVERIFY2(preview, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    const QStringList out = printed(preview->document());
    // Each expected text stands in a line after the one before.
    int at = 0;
    // The search moves forward and never back, so a text listed twice, such as "Proposal Line
    // Details", needs two separate lines. On a failure the whole printout is shown beneath the
    // missing text.
    for (const QString& want : lines) {
        while (at < out.size() && !out.at(at).contains(want))
            ++at;
        QVERIFY2(at < out.size(),
                 qPrintable(want + QStringLiteral("\n--\n") + out.join(QLatin1Char('\n'))));
        ++at;
    }
    for (const QString& no : absent)
        for (const QString& line : out)
            QVERIFY2(!line.contains(no), qPrintable(no + QStringLiteral(" in ") + line));
    // Every export type writes the report.
    QTemporaryDir dir;
    // Writes the same laid-out document in each format under its own extension. The check is that
    // a file with some content results, not what that content is.
    for (const char* key : {"PDF", "TIF", "XLS", "RTF", "HTM", "TXT"}) {
        const QString path =
            dir.filePath(QStringLiteral("r") + ExportExtension(QLatin1String(key)));
        WriteExport(preview->document(), QLatin1String(key), path);
        QVERIFY2(QFileInfo(path).size() > 0, key);
    }
}

// The title depends on whether scoring is complete. P'1 has a row for O'Malley without points, so
// it is still a scoresheet, while the single row of P-2 has its 7 points and makes it a result.
void tst_proposalreports::scoresheetTitle_data()
{
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("title");
    QTest::newRow("a row without points") << "P'1"
                                          << "Proposal Scoresheet";
    QTest::newRow("every row scored") << "P-2"
                                      << "Proposal Score/Selection Results";
}

void tst_proposalreports::scoresheetTitle()
{
    QFETCH(QString, proposal);
    QFETCH(QString, title);
    test::ScriptedMessages boxes;
    ReportPreview* preview = runReport(3, {QStringLiteral("0=") + proposal});
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Quorvane - ") + title);
    // QStringList::contains() compares whole entries, so the title must stand alone on a printed
    // line, not merely occur within a longer one.
    QVERIFY(printed(preview->document()).contains(title));
}

// An empty "text" marks the opposite case: the run is expected to go through and open a preview.
void tst_proposalreports::missingChoiceStopsTheRun_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    for (int code : {2, 3, 6, 8})
        QTest::addRow("code %d", code) << code << Choices{} << "You must select a Proposal."
                                       << "Missing Proposal";
    QTest::newRow("analysis") << 5 << Choices{} << "You must select a Cost-Benefit/Risk Analysis."
                              << "Missing CBA";
    QTest::newRow("analysis without costs: its facts only") << 5 << Choices{"0=2"} << ""
                                                            << "";
    // P-2 exists but has no mailings, so the choice is accepted and the run stops later, when the
    // query finds no rows.
    QTest::newRow("no mailings") << 2 << Choices{"0=P-2"}
                                 << "No Records Found for the given criteria."
                                 << "No Records";
    QTest::newRow("listing, No to all")
        << 1 << Choices{"days=0"}
        << "You have chosen to view all Proposal Records.\nPress Yes to continue or No to Cancel."
        << "No Criteria Given";
    // The contacts box adds detail to the vendors listed but does not narrow them down, so the run
    // still asks about viewing all of them.
    QTest::newRow("vendors, contacts alone are no criterion")
        << 4 << Choices{"check=chkType(0)"}
        << "You have chosen to view all Vendor Records.\nPress Yes to continue or No to Cancel."
        << "No Criteria Given";
}

void tst_proposalreports::missingChoiceStopsTheRun()
{
    QFETCH(int, code);
    QFETCH(Choices, choices);
    QFETCH(QString, text);
    QFETCH(QString, title);
    test::ScriptedMessages boxes;
    // With No as the answer, a question must end the run. A report that went ahead anyway would
    // leave a preview and fail the check below.
    boxes.answer(vbNo);
    ReportPreview* preview = runReport(code, choices);
    if (text.isEmpty()) {
        // An analysis without costs prints no costs block at all.
        QVERIFY(preview);
        const QStringList out = printed(preview->document());
        QVERIFY(out.join(QLatin1Char('\n')).contains(QLatin1String("Nothing yet")));
        QVERIFY(!out.join(QLatin1Char('\n')).contains(QLatin1String("Costs")));
        return;
    }
    QVERIFY(!preview);
    // Compares the full list, so a second box after the expected one fails as well. It also
    // ensures there is a first box whose title can be read next.
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.boxes().first().title, title);
}

// P-3's mailing was received on 14 December 2026 at 14:30:05. The report draws two columns from
// that one value, the date and the time, and the time column must not repeat the date.
void tst_proposalreports::timeReceivedShowsTheTimeAlone()
{
    // "Time Received" is the time of the received date and time, printed
    // and in the workbook.
    test::ScriptedMessages boxes;
    ReportPreview* preview = runReport(2, {QStringLiteral("0=P-3")});
    QVERIFY2(preview, qPrintable(boxes.texts().join(QLatin1Char(' '))));
    const QStringList out = printed(preview->document());
    // The whole line has to match, including the two empty cells at the end for a vendor who is
    // neither finalist nor selected.
    QVERIFY2(out.contains(QStringLiteral("Bolt Inc|12/01/2026|12/14/2026|2:30:05 PM||")),
             qPrintable(out.join(QLatin1Char('\n'))));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.xlsx"));
    WriteXlsx(preview->document(), path);
    const QList<test::WorkbookCell> line =
        test::WorkbookRowFrom(test::ReadWorkbook(path), QStringLiteral("Bolt Inc"));
    // Collects the formats of the numeric cells in the row: mailed, received and time. A date
    // written to the workbook as text would be missing from this list and fail the comparison, as
    // would a time cell that kept a date format.
    QStringList formats;
    for (const test::WorkbookCell& c : line)
        if (c.number)
            formats << c.format;
    QCOMPARE(formats, (QStringList{"mm/dd/yyyy", "mm/dd/yyyy", "h:mm:ss AM/PM"}));
}

QTEST_MAIN(tst_proposalreports)
#include "tst_proposalreports.moc"
