#pragma once

#include "core/ProgramClock.h"

namespace qv::reports
{

// The reports read the program's clock: today for the date filters, the
// print time and the export names.
inline QDateTime ReportNow()
{
    return qv::Now();
}
inline QDate ReportToday()
{
    return qv::Today();
}
inline void SetReportClock(const QDateTime& fixed)
{
    qv::SetProgramClock(fixed);
}

} // namespace qv::reports
