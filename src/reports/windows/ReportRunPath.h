#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportRun.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace qv::reports
{

// What a runner hands to the common run path once it has built its
// statement.
struct ReportJob {
    QString sql;
    // Rows already in hand (the print of a list on screen) in place of the
    // statement: printed as they are, none at all included.
    std::shared_ptr<Rows> rows;
    std::shared_ptr<const Layout> layout;
    QString caption;    // the preview's caption
    QString exportName; // the prefix of an exported file's name
    bool exportReport = false;
    QWidget* owner = nullptr; // the criteria window (owner of the export dialog)
    // The layout's own properties, set before it runs.
    std::function<void(ReportRun&)> setProperties;
};

enum class RunOutcome { NoRecords, Previewed, Exported };

// Opens the statement (read only, audited, errors shown), refuses an empty
// result with "No Records Found for the given criteria.", lays the report
// out with the print time and shows it in its preview or hands it to the
// export dialog. A query that fails has been reported already and gets no
// second message. Rows in hand are printed without either. Other failures
// throw for the runner to report.
RunOutcome RunReportJob(const ReportJob& job);

// The print time stamp of the page footers: "mm/dd/yyyy  hh:nn:ss AMPM".
QString PrintTimeText();

} // namespace qv::reports
