#include "ReportForms.h"

#include "ContractReportRunners.h"
#include "CriteriaWindow.h"
#include "ProposalReportRunners.h"
#include "ReportRunPath.h"
#include "core/ErrorHandler.h"
#include "core/loader/WindowLoader.h"
#include "frmRptSettings.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"
#include "reports/layouts/MasterContractsListing.h"

namespace qv::reports
{

namespace
{

void ReportMasterContract(CriteriaWindow& w)
{
    ErrorScope es(w.routine(QStringLiteral("ReportMasterContract")));
    try {
        es.at(10);
        const Criteria c = w.criteria();
        es.at(20);
        const RunnerPlan plan = MasterContractPlan(c, ReportToday());
        es.at(30);
        if (!plan.question.isEmpty() && MsgBox(plan.question, vbYesNo, plan.questionTitle) == vbNo)
            return;
        es.at(40);
        ReportJob job;
        job.sql = plan.sql;
        job.layout = MasterContractsListingLayout();
        job.caption = QStringLiteral("Master Contracts Listing");
        job.exportName = QStringLiteral("MCL");
        job.exportReport = c.exportReport;
        job.owner = &w;
        RunReportJob(job);
    } catch (...) {
        es.report();
    }
}

} // namespace

void RegisterReportForms()
{
    RegisterForm(QStringLiteral("frmRptSettings"), [] { return new frmRptSettings; });
    RegisterForm(QStringLiteral("frmReportContract"),
                 [] { return new CriteriaWindow(ContractCriteriaDescription()); });
    RegisterForm(QStringLiteral("frmReportProp"),
                 [] { return new CriteriaWindow(ProposalCriteriaDescription()); });
    RegisterForm(QStringLiteral("frmReportVendor"),
                 [] { return new CriteriaWindow(VendorCriteriaDescription()); });
    RegisterReportRunner(QStringLiteral("frmReportContract"), 14, ReportMasterContract);
    RegisterContractReportRunners();
    RegisterProposalReportRunners();
}

} // namespace qv::reports
