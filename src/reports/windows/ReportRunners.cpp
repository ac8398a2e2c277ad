#include "ReportRunners.h"

#include "CriteriaWindow.h"
#include "ReportRunPath.h"
#include "ReportTable.h"
#include "core/ErrorHandler.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"

namespace qv::reports
{

namespace
{

void runReport(CriteriaWindow& w, const ReportRow& r)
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
    for (const ReportRow& r : ReportTable())
        RegisterReportRunner(QLatin1String(r.window), r.code,
                             [&r](CriteriaWindow& w) { runReport(w, r); });
}

} // namespace qv::reports
