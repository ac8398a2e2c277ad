/*
 * Runs the proposal reports and the vendor listing from one constant table. Each row is registered
 * as a runner under its window and code. When called, the runner reads the window's criteria, has
 * the row's plan turn them into a statement, a message or a question, and passes the statement
 * with the row's layout to RunReportJob. A message or a No ends the run before a job is built, and
 * an exception ends in the window's error report.
 */
#include "ProposalReportRunners.h"

#include "CriteriaWindow.h"
#include "ReportRunPath.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"
#include "reports/layouts/ProposalReports.h"

namespace qv::reports
{

namespace
{

// One report as constant data. The window and code together are the key its runner is registered
// under; the runner text only names the routine for error reports.
struct ProposalReport {
    const char* window;
    int code;
    const char* runner;
    const char* caption;
    const char* exportName;
    std::shared_ptr<const Layout> (*layout)();
    // Each plan gets today passed in, and rows that need no date drop the argument in a small
    // lambda.
    ProposalPlan (*plan)(const Criteria&, const QDate&);
};

const ProposalReport kReports[] = {
    {"frmReportProp", 0, "ReportAdTracking", "Ad Tracking Results", "AdTR", AdTrackingLayout,
     AdTrackingPlan},
    {"frmReportProp", 1, "ReportMasterProposalListing", "Master Proposal Listing", "MPL",
     MasterProposalListingLayout,
     [](const Criteria& c, const QDate& today) {
         // CurrentUserID is read when the plan is made, not when the table is built, so the report
         // follows the user of that moment.
         return MasterProposalPlan(c, today, CurrentUserID);
     }},
    {"frmReportProp", 2, "ReportProposalResults", "Proposal Results", "PResult",
     ProposalResultsLayout, [](const Criteria& c, const QDate&) { return ProposalResultsPlan(c); }},
    {"frmReportProp", 3, "ReportProposalScoreSheet", "Proposal Scoresheet", "PScore",
     ProposalScoresheetLayout,
     [](const Criteria& c, const QDate&) { return ProposalScoresheetPlan(c); }},
    {"frmReportProp", 5, "ReportCBA", "Cost-Benefit/Risk Analysis", "CBA", CostBenefitLayout,
     [](const Criteria& c, const QDate&) { return CostBenefitPlan(c); }},
    {"frmReportProp", 6, "ReportVendorProposal", "Vendor Proposal", "VProp", VendorProposalLayout,
     [](const Criteria& c, const QDate&) { return VendorProposalPlan(c); }},
    {"frmReportProp", 7, "ReportProposalCoordAppr", "Proposal Coordination & Approval", "PCoord",
     ProposalCoordinationLayout, ProposalCoordinationPlan},
    {"frmReportProp", 8, "ReportProposalDetail", "Proposal Detail Report", "PDet",
     ProposalDetailLayout, [](const Criteria& c, const QDate&) { return ProposalDetailPlan(c); }},
    {"frmReportVendor", 4, "ReportMasterVendorListing", "Master Vendor Listing", "MVL",
     MasterVendorListingLayout,
     [](const Criteria& c, const QDate&) { return MasterVendorPlan(c); }},
};

void runReport(CriteriaWindow& w, const ProposalReport& r)
{
    ErrorScope es(w.routine(QLatin1String(r.runner)));
    try {
        es.at(10);
        const Criteria c = w.criteria();
        es.at(20);
        const ProposalPlan plan = r.plan(c, ReportToday());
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
        // A copy, because the plan is constant and the scoresheet still has a title to add.
        QVariantMap properties = plan.properties;
        if (r.code == 3 && qstrcmp(r.window, "frmReportProp") == 0) {
            // The title depends on every row: they are read before the run.
            const QString title = ScoresheetTitle(plan.sql);
            job.caption = QStringLiteral("Quorvane - ") + title;
            properties[QStringLiteral("Title")] = title;
        }
        // The assignment replaces the run's whole property map. The title label is set only when
        // there is a title, so other reports keep the text of their layout.
        job.setProperties = [properties](ReportRun& run) {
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

void RegisterProposalReportRunners()
{
    // The lambda holds a reference to the row, which is valid for as long as the runner exists
    // because kReports has static storage. Rows from a local container would be gone by the time
    // the button is pressed.
    for (const ProposalReport& r : kReports)
        RegisterReportRunner(QLatin1String(r.window), r.code,
                             [&r](CriteriaWindow& w) { runReport(w, r); });
}

} // namespace qv::reports
