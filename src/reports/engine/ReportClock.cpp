/*
 * Answers the current time, or the fixed one while a valid one is set.
 */
#include "ReportClock.h"

namespace qv::reports {

namespace {
QDateTime g_fixed;
}

QDateTime ReportNow()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void SetReportClock(const QDateTime& fixed)
{
    g_fixed = fixed;
}

} // namespace qv::reports
