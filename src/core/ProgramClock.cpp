/*
 * Answers the fixed time while a valid one is set, else the computer's.
 */
#include "ProgramClock.h"

namespace qv
{

namespace
{
QDateTime g_fixed;
}

QDateTime Now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void SetProgramClock(const QDateTime& fixed)
{
    g_fixed = fixed;
}

} // namespace qv
