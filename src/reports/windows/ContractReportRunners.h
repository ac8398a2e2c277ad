#pragma once

namespace qv::reports
{

// Makes "O&K" of the contract criteria window run the contract record,
// billing, payment, budget and status reports.
void RegisterContractReportRunners();

} // namespace qv::reports
