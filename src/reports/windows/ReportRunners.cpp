#include "ReportRunners.h"

#include "CriteriaWindow.h"
#include "ReportRunPath.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"
#include "reports/layouts/ContractReports.h"
#include "reports/layouts/MasterContractsListing.h"
#include "reports/layouts/ProposalReports.h"

namespace qv::reports
{

namespace
{

// One report a criteria window runs. A new report is one row of kReports
// below, under the window whose "O&K" starts it: its plan turns the criteria
// into a statement, its layout prints the rows.
struct ReportEntry {
    const char* window; // the criteria window's form name
    int code;           // the window's stored report code
    const char* runner; // the routine named in error reports
    const char* caption;
    const char* exportName;
    std::shared_ptr<const Layout> (*layout)();
    RunnerPlan (*plan)(const Criteria&, const QDate&);
    // What a report settles from its rows before the run, where it has any.
    void (*beforeRun)(RunnerPlan&, ReportJob&) = nullptr;
};

// The scoresheet's title depends on every row: they are read before the run.
void scoresheetTitle(RunnerPlan& plan, ReportJob& job)
{
    const QString title = ScoresheetTitle(plan.sql);
    job.caption = QStringLiteral("Quorvane - ") + title;
    plan.properties[QStringLiteral("Title")] = title;
}

const ReportEntry kReports[] = {
    // The contract criteria window.
    {"frmReportContract", 9, "ReportContractBilling", "Contract Billing Report", "CBill",
     ContractBillingLayout, ContractBillingPlan},
    {"frmReportContract", 10, "ReportContractBudget", "Contract Budget", "CBudget",
     ContractBudgetLayout, [](const Criteria& c, const QDate&) { return ContractBudgetPlan(c); }},
    {"frmReportContract", 11, "ReportContractPayment", "Contract Payment Report", "CPmt",
     ContractPaymentLayout, ContractPaymentPlan},
    {"frmReportContract", 12, "ReportContractRecord", "Contract Record", "CRec",
     ContractRecordLayout, [](const Criteria& c, const QDate&) { return ContractRecordPlan(c); }},
    {"frmReportContract", 13, "ReportContractStatus", "Contract Status Report", "CStat",
     ContractStatusLayout, ContractStatusPlan},
    {"frmReportContract", 14, "ReportMasterContract", "Master Contracts Listing", "MCL",
     MasterContractsListingLayout, MasterContractPlan},

    // The proposal criteria window.
    {"frmReportProp", 0, "ReportAdTracking", "Ad Tracking Results", "AdTR", AdTrackingLayout,
     AdTrackingPlan},
    {"frmReportProp", 1, "ReportMasterProposalListing", "Master Proposal Listing", "MPL",
     MasterProposalListingLayout,
     [](const Criteria& c, const QDate& today) {
         return MasterProposalPlan(c, today, CurrentUserID);
     }},
    {"frmReportProp", 2, "ReportProposalResults", "Proposal Results", "PResult",
     ProposalResultsLayout, [](const Criteria& c, const QDate&) { return ProposalResultsPlan(c); }},
    {"frmReportProp", 3, "ReportProposalScoreSheet", "Proposal Scoresheet", "PScore",
     ProposalScoresheetLayout,
     [](const Criteria& c, const QDate&) { return ProposalScoresheetPlan(c); }, scoresheetTitle},
    {"frmReportProp", 5, "ReportCBA", "Cost-Benefit/Risk Analysis", "CBA", CostBenefitLayout,
     [](const Criteria& c, const QDate&) { return CostBenefitPlan(c); }},
    {"frmReportProp", 6, "ReportVendorProposal", "Vendor Proposal", "VProp", VendorProposalLayout,
     [](const Criteria& c, const QDate&) { return VendorProposalPlan(c); }},
    {"frmReportProp", 7, "ReportProposalCoordAppr", "Proposal Coordination & Approval", "PCoord",
     ProposalCoordinationLayout, ProposalCoordinationPlan},
    {"frmReportProp", 8, "ReportProposalDetail", "Proposal Detail Report", "PDet",
     ProposalDetailLayout, [](const Criteria& c, const QDate&) { return ProposalDetailPlan(c); }},

    // The vendor criteria window.
    {"frmReportVendor", 4, "ReportMasterVendorListing", "Master Vendor Listing", "MVL",
     MasterVendorListingLayout,
     [](const Criteria& c, const QDate&) { return MasterVendorPlan(c); }},
};

void runReport(CriteriaWindow& w, const ReportEntry& r)
{
    ErrorScope es(w.routine(QLatin1String(r.runner)));
    try {
        es.at(10);
        const Criteria c = w.criteria();
        es.at(20);
        RunnerPlan plan = r.plan(c, ReportToday());
        es.at(30);
        if (!plan.message.isEmpty()) {
            MsgBox(plan.message, vbInformation, plan.messageTitle);
            return;
        }
        if (!plan.question.isEmpty() && MsgBox(plan.question, vbYesNo, plan.questionTitle) == vbNo)
            return;
        es.at(40);
        ReportJob job;
        job.sql = plan.sql;
        job.layout = r.layout();
        job.caption = QLatin1String(r.caption);
        job.exportName = QLatin1String(r.exportName);
        job.exportReport = c.exportReport;
        job.owner = &w;
        if (r.beforeRun)
            r.beforeRun(plan, job);
        job.setProperties = [properties = plan.properties](ReportRun& run) {
            run.properties() = properties;
            const QString title = properties.value(QStringLiteral("Title")).toString();
            if (!title.isEmpty())
                run.setText(QStringLiteral("lblReportTitle"), title);
        };
        RunReportJob(job);
    } catch (...) {
        es.report();
    }
}

} // namespace

void RegisterReportRunners()
{
    for (const ReportEntry& r : kReports)
        RegisterReportRunner(QLatin1String(r.window), r.code,
                             [&r](CriteriaWindow& w) { runReport(w, r); });
}

} // namespace qv::reports
