/*
 * Runs the five contract reports from a table that pairs each report code with its names, layout
 * function and plan function. Registration turns each table row into a runner for
 * frmReportContract. When called, the runner reads the window's criteria, builds a plan from them
 * and today's date, and hands the finished job to RunReportJob. A plan can end the run with a
 * message or hold it for a yes/no question, and an exception on the way is reported through the
 * ErrorScope.
 */
#include "ContractReportRunners.h"

#include "CriteriaWindow.h"
#include "ReportRunPath.h"
#include "core/ErrorHandler.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"
#include "reports/layouts/ContractReports.h"

namespace qv::reports
{

namespace
{

struct ContractReport {
    int code;
    const char* runner;
    const char* caption;
    const char* exportName;
    std::shared_ptr<const Layout> (*layout)();
    ContractReportPlan (*plan)(const Criteria&, const QDate&);
};

// Takes the date only to fit the plan pointer in ContractReport; the record's plan does not use
// it.
ContractReportPlan recordPlan(const Criteria& c, const QDate&)
{
    return ContractRecordPlan(c);
}

ContractReportPlan budgetPlan(const Criteria& c, const QDate&)
{
    return ContractBudgetPlan(c);
}

const ContractReport kReports[] = {
    {9, "ReportContractBilling", "Contract Billing Report", "CBill", ContractBillingLayout,
     ContractBillingPlan},
    {10, "ReportContractBudget", "Contract Budget", "CBudget", ContractBudgetLayout, budgetPlan},
    {11, "ReportContractPayment", "Contract Payment Report", "CPmt", ContractPaymentLayout,
     ContractPaymentPlan},
    {12, "ReportContractRecord", "Contract Record", "CRec", ContractRecordLayout, recordPlan},
    {13, "ReportContractStatus", "Contract Status Report", "CStat", ContractStatusLayout,
     ContractStatusPlan},
};

void runReport(CriteriaWindow& w, const ContractReport& r)
{
    ErrorScope es(w.routine(QLatin1String(r.runner)));
    try {
        es.at(10);
        const Criteria c = w.criteria();
        es.at(20);
        const ContractReportPlan plan = r.plan(c, ReportToday());
        es.at(30);
        // The message is tested before the question, so a plan that sets both shows just the
        // message and its SQL is not run.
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
        if (!plan.contractNumber.isEmpty())
            job.setProperties = [number = plan.contractNumber](ReportRun& run) {
                run.properties()[QStringLiteral("ContractNumber")] = number;
            };
        RunReportJob(job);
    } catch (...) {
        es.report();
    }
}

} // namespace

void RegisterContractReportRunners()
{
    // kReports has static storage, so the row reference each lambda captures stays valid after
    // this function returns.
    for (const ContractReport& r : kReports)
        RegisterReportRunner(QStringLiteral("frmReportContract"), r.code,
                             [&r](CriteriaWindow& w) { runReport(w, r); });
}

} // namespace qv::reports
