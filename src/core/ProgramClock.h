#pragma once

#include <QDate>
#include <QDateTime>

namespace qv
{

// The program's one clock: "now" and "today" for timers, day counts, remind
// dates, time stamps, date filters and print times. Tests set it; an invalid
// time gives the computer's clock again.
QDateTime Now();
inline QDate Today()
{
    return Now().date();
}
void SetProgramClock(const QDateTime& fixed);

} // namespace qv
