#pragma once

namespace qv::reports
{

// Registers the runners of the proposal criteria window's eight codes and
// the vendor criteria window's listing.
void RegisterProposalReportRunners();

} // namespace qv::reports
