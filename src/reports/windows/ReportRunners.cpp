/*
 * Connects the rows of ReportTable to the criteria windows and runs them. A run reads the
 * criteria, adds the ownership condition, checks the chosen record, makes the plan and hands a job
 * to RunReportJob. Each of these steps can end the run, and an exception at any of them is
 * reported under the window's name and the row's runner name.
 */
#include "ReportRunners.h"

#include "CriteriaWindow.h"
#include "ReportRunPath.h"
#include "ReportTable.h"
#include "core/ErrorHandler.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"

namespace qv::reports
{

namespace
{

// The table and key of the kind of record a report's first list chooses.
struct SubjectTable {
    const char* table;
    const char* key;
    bool quoted;
};

SubjectTable subjectTable(ReportSubject subject)
{
    switch (subject) {
    case ReportSubject::Contract:
        return {"contracts", "contract_number", true};
    case ReportSubject::Analysis:
        return {"cost_benefit_risk_analysis", "cba_number", false};
    default:
        return {"proposals", "proposal_number", true};
    }
}

// Whether the record the report's first list chose may be shown: at security
// level 1 another owner's contract, proposal or analysis is refused, as
// every window refuses it.
bool subjectShown(const ReportRow& r, const Criteria& c)
{
    // Nothing to check when the user is not restricted, the report has no subject record, or no
    // record is chosen; an empty choice is left to the plan.
    if (c.ownerOnly.isEmpty() || r.subject == ReportSubject::NoRecord || c.key(0).isEmpty())
        return true;
    const SubjectTable t = subjectTable(r.subject);
    // An analysis is chosen by its number; anything else is no analysis.
    if (!t.quoted && !Sql::number(c.key(0)))
        return true;
    // The condition is negated, so the lookup finds the chosen record only if it belongs to
    // another owner. Missing therefore means that it may be shown.
    const KeyLookup other = LookUpKey(QLatin1String(t.key), QLatin1String(t.table), c.key(0),
                                      t.quoted, QStringLiteral("not ") + c.ownerOnly, true);
    if (other == KeyLookup::Exists)
        recordwindow::SayRecordRefused(nullptr);
    // Any result other than Missing stops the run, so a lookup that gives no clear answer shows no
    // report. Only Exists brings the refusal message.
    return other == KeyLookup::Missing;
}

void runReport(CriteriaWindow& w, const ReportRow& r)
{
    ErrorScope es(w.routine(QLatin1String(r.runner)));
    try {
        es.at(10);
        Criteria c = w.criteria();
        // Set before the check and the plan, so both work with the same restriction.
        c.ownerOnly = Sql::ownRecordsOnly();
        if (!subjectShown(r, c))
            return;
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
        // The hook must run after the row's caption is set, because it may replace it, and before
        // the properties are captured below, because it may add to them. The scoresheet's hook
        // does both.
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
    // The lambda keeps a reference to the row, so the rows have to outlive the registered runners;
    // ReportTable returns a view of static data.
    for (const ReportRow& r : ReportTable())
        RegisterReportRunner(QLatin1String(r.window), r.code,
                             [&r](CriteriaWindow& w) { runReport(w, r); });
}

} // namespace qv::reports
