#pragma once

#include <QDateTime>

namespace qv::reports {

// The reports' clock: today for the date filters, the print time and the
// export names. Tests set it; an invalid time gives the computer's clock.
QDateTime ReportNow();
inline QDate ReportToday() { return ReportNow().date(); }
void SetReportClock(const QDateTime& fixed);

} // namespace qv::reports
