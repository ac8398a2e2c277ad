#pragma once

namespace qv::reports
{

// Makes "O&K" of the contract, proposal and vendor criteria windows run the
// report of the window's stored code.
void RegisterReportRunners();

} // namespace qv::reports
