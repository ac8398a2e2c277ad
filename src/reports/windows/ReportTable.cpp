/*
 * Holds the reports as one constant table that ties a code to its window, texts, layout, plan and
 * menu places. RegisterReportRunners walks the whole table through ReportTable to make the
 * runners, while ReportOfCode and ReportOf look up single rows. Views and pointers to the rows are
 * handed out without copying, which works because the table is constant and static.
 */
#include "ReportTable.h"

#include "ReportRunPath.h"
#include "core/Globals.h"
#include "reports/layouts/ContractReports.h"
#include "reports/layouts/MasterContractsListing.h"
#include "reports/layouts/ProposalReports.h"

namespace qv::reports
{

namespace
{

// The scoresheet's title depends on every row: they are read before the run.
void scoresheetTitle(RunnerPlan& plan, ReportJob& job)
{
    const QString title = ScoresheetTitle(plan.sql);
    // Overrides the row's caption, which the runner has already put in the job.
    job.caption = QStringLiteral("Quorvane - ") + title;
    // The runner copies the plan's properties after this hook, and from there the title reaches
    // the report's title label.
    plan.properties[QStringLiteral("Title")] = title;
}

const char* const kProposalWindow = "frmReportProp";
const char* const kContractWindow = "frmReportContract";

// Codes are unique across all windows, since ReportOfCode returns the first match without asking
// for the window. Rows need not be sorted by code, because lookups compare the code and don't use
// the position. An empty second text means that the window takes the caption as its title. The
// function after the plan is the optional step before the run, nullptr where there is none. A
// report may stand in several menus, as code 6 does, and the subject at the end of a row, where
// given, selects the table in which the runner checks the chosen record's owner.
const ReportRow kReports[] = {
    {1,
     kProposalWindow,
     "Master Proposal Listing",
     "",
     "List of Proposals based on given Proposal Type and/or Date Criteria.",
     "ReportMasterProposalListing",
     "MPL",
     MasterProposalListingLayout,
     [](const Criteria& c, const QDate& today) {
         // The user is read at the time of the run, so a table built earlier still gives the
         // current user's listing.
         return MasterProposalPlan(c, today, CurrentUserID);
     },
     nullptr,
     {{"mnuRptProposal", 1}}},
    {3,
     kProposalWindow,
     "Proposal Scoresheet",
     "",
     "List of Scores and Selection results for a given Proposal.",
     "ReportProposalScoreSheet",
     "PScore",
     ProposalScoresheetLayout,
     [](const Criteria& c, const QDate&) { return ProposalScoresheetPlan(c); },
     scoresheetTitle,
     {{"mnuRptProposal", 5}},
     ReportSubject::Proposal},
    {2,
     kProposalWindow,
     "Proposal Results",
     "",
     "List of Proposal Mailings to Vendors for a given Proposal.",
     "ReportProposalResults",
     "PResult",
     ProposalResultsLayout,
     [](const Criteria& c, const QDate&) { return ProposalResultsPlan(c); },
     nullptr,
     {{"mnuRptProposal", 4}},
     ReportSubject::Proposal},
    {0,
     kProposalWindow,
     "Ad Tracking Results",
     "",
     "List of Proposal Ads and the results they generated for a given Proposal.",
     "ReportAdTracking",
     "AdTR",
     AdTrackingLayout,
     AdTrackingPlan,
     nullptr,
     {{"mnuRptProposal", 0}}},
    {4,
     "frmReportVendor",
     "Master Vendor Listing",
     "",
     "List of Vendors based on Vendor Type and/or other given criteria.",
     "ReportMasterVendorListing",
     "MVL",
     MasterVendorListingLayout,
     [](const Criteria& c, const QDate&) { return MasterVendorPlan(c); },
     nullptr,
     {{"mnuRptVendor", 0}}},
    {5,
     kProposalWindow,
     "Cost-Benefit/Risk Analysis",
     "",
     "Display a Report for a given Cost-Benefit/Risk Analysis.",
     "ReportCBA",
     "CBA",
     CostBenefitLayout,
     [](const Criteria& c, const QDate&) { return CostBenefitPlan(c); },
     nullptr,
     {{"mnuRptCBRA", 0}},
     ReportSubject::Analysis},
    {6,
     kProposalWindow,
     "Vendor Proposal",
     "Vendor Proposals",
     "Display a Report for a given Vendor Proposal (includes line item bids).",
     "ReportVendorProposal",
     "VProp",
     VendorProposalLayout,
     [](const Criteria& c, const QDate&) { return VendorProposalPlan(c); },
     nullptr,
     {{"mnuRptProposal", 6}, {"mnuRptVendor", 1}},
     ReportSubject::Proposal},
    {7,
     kProposalWindow,
     "Proposal Coordination & Approval",
     "",
     "Display a Report or Worksheet for a given Proposal(s) of Coordination and Approval "
     "information.",
     "ReportProposalCoordAppr",
     "PCoord",
     ProposalCoordinationLayout,
     ProposalCoordinationPlan,
     nullptr,
     {{"mnuRptProposal", 2}},
     ReportSubject::Proposal},
    {8,
     kProposalWindow,
     "Proposal Detail Report",
     "Proposal Detail",
     "Display a detailed Report of a given Proposal.",
     "ReportProposalDetail",
     "PDet",
     ProposalDetailLayout,
     [](const Criteria& c, const QDate&) { return ProposalDetailPlan(c); },
     nullptr,
     {{"mnuRptProposal", 3}},
     ReportSubject::Proposal},
    {9,
     kContractWindow,
     "Contract Billing Report",
     "",
     "Display billing information for a given Contract or Client number.",
     "ReportContractBilling",
     "CBill",
     ContractBillingLayout,
     ContractBillingPlan,
     nullptr,
     {{"mnuRptContract", 0}},
     ReportSubject::Contract},
    {10,
     kContractWindow,
     "Contract Budget",
     "",
     "Display budget information for a given Contract.",
     "ReportContractBudget",
     "CBudget",
     ContractBudgetLayout,
     [](const Criteria& c, const QDate&) { return ContractBudgetPlan(c); },
     nullptr,
     {{"mnuRptContract", 1}},
     ReportSubject::Contract},
    {11,
     kContractWindow,
     "Contract Payment Report",
     "",
     "Display payment information for a given Contract number or Payment Date.",
     "ReportContractPayment",
     "CPmt",
     ContractPaymentLayout,
     ContractPaymentPlan,
     nullptr,
     {{"mnuRptContract", 2}},
     ReportSubject::Contract},
    {12,
     kContractWindow,
     "Contract Record",
     "",
     "Display a detailed Report of a given Contract.",
     "ReportContractRecord",
     "CRec",
     ContractRecordLayout,
     [](const Criteria& c, const QDate&) { return ContractRecordPlan(c); },
     nullptr,
     {{"mnuRptContract", 3}},
     ReportSubject::Contract},
    {13,
     kContractWindow,
     "Contract Status Report",
     "",
     "Display date information for a given Contract number or date.",
     "ReportContractStatus",
     "CStat",
     ContractStatusLayout,
     ContractStatusPlan,
     nullptr,
     {{"mnuRptContract", 4}}},
    {14,
     kContractWindow,
     "Master Contracts Listing",
     "",
     "Display a list of Contracts for a given Award date.",
     "ReportMasterContract",
     "MCL",
     MasterContractsListingLayout,
     MasterContractPlan,
     nullptr,
     {{"mnuRptContract", 5}}},
};

} // namespace

QString ReportRow::windowTitle() const
{
    // The title is tested by its first character, so it has to be "" and not a null pointer when
    // there is none. Code 8 gives "Proposal Detail", while code 5, with an empty title, gives its
    // caption.
    return QLatin1String(*title ? title : caption);
}

QString ReportRow::menuCaption() const
{
    // A menu takes a single ampersand as the mark of a shortcut letter. Doubling it turns
    // "Proposal Coordination & Approval" into "Proposal Coordination && Approval", which shows one
    // ampersand.
    return QString::fromLatin1(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

std::span<const ReportRow> ReportTable()
{
    // Only a view of the array; its rows keep their addresses for the life of the program, so
    // callers may hold on to references.
    return kReports;
}

const ReportRow* ReportOfCode(int code)
{
    // A plain search from the start is enough for so short a table.
    for (const ReportRow& r : kReports) {
        if (r.code == code)
            return &r;
    }
    // An unknown code, such as the -1 a window holds before a report is chosen, ends here, so
    // callers must test the result.
    return nullptr;
}

const ReportRow* ReportOf(const QString& window, int code)
{
    const ReportRow* r = ReportOfCode(code);
    // The code alone finds the row, and the window then has to agree: code 4 with "frmReportProp"
    // gives nullptr, because that row belongs to "frmReportVendor". The comparison is
    // case-sensitive.
    return r && window == QLatin1String(r->window) ? r : nullptr;
}

} // namespace qv::reports
