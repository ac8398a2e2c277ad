/*
 * Carries a report from its job to the screen or the export dialog. RunReportJob gets the rows,
 * either from the job or by running its statement, lays them out with the job's properties, and
 * then takes one of two ways with the finished document.
 */
#include "ReportRunPath.h"

#include "ReportPreview.h"
#include "core/database/Database.h"
#include "frmExport.h"
#include "platform/MessageService.h"
#include "reports/engine/ReportClock.h"
#include "reports/engine/ReportFormat.h"

namespace qv::reports
{

QString PrintTimeText()
{
    return FormatValue(ReportNow(), QStringLiteral("mm/dd/yyyy  hh:nn:ss AMPM"));
}

RunOutcome RunReportJob(const ReportJob& job)
{
    // Rows handed in skip both the query and the empty check, so an empty list still prints.
    std::shared_ptr<Rows> rows = job.rows;
    if (!rows) {
        RecordSetPtr rs = BuildRecordSet(job.sql, true, true, true);
        if (!rs)
            return RunOutcome::NoRecords; // BuildRecordSet has said why
        if (rs->eof()) {
            rs->close();
            MsgBox(QStringLiteral("No Records Found for the given criteria."), vbInformation,
                   QStringLiteral("No Records"));
            return RunOutcome::NoRecords;
        }
        rows = std::make_shared<RecordSetRows>(std::move(rs));
    }
    ReportRun run(*job.layout);
    if (job.setProperties)
        job.setProperties(run);
    // Set after the job's own properties, so a job can't replace the print time.
    run.setText(QStringLiteral("txtDateTime"), PrintTimeText());
    Document doc = run.run(rows.get());
    doc.title = job.caption;
    if (!job.exportReport) {
        ReportPreview::show(job.layout->name, job.caption, std::move(doc));
        return RunOutcome::Previewed;
    }
    frmExport dialog(job.owner);
    dialog.ReportName = job.exportName;
    dialog.ReportObject = std::make_shared<const Document>(std::move(doc));
    // The result of the dialog is not looked at: Exported means that the dialog was run, not that
    // a file was written.
    dialog.run();
    return RunOutcome::Exported;
}

} // namespace qv::reports
