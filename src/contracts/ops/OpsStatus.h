#pragma once

#include "records/KeyCarry.h"

namespace qv::contractops
{

// The status report and hourglass of the engine's key changes.
using records::StatusBarReport;
using records::StatusReport;
using records::WaitCursor;

} // namespace qv::contractops
