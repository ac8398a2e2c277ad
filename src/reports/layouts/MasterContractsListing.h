#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/windows/ReportCriteria.h"

#include <memory>

namespace qv::reports
{

// The Master Contracts Listing: one line per contract, grouped by contract
// type, optionally limited to an award-date window.
std::shared_ptr<const Layout> MasterContractsListingLayout(); // arMCL
RunnerPlan MasterContractPlan(const Criteria& criteria, const QDate& today);

} // namespace qv::reports
