#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The pages of the proposal window, as descriptions for the page engine.
records::PageDescription ctlPR1Description(); // the proposal ("Quorvane.ctlPR1")

// Registers the proposal pages under their class identifiers (once).
void RegisterProposalPages();

} // namespace qv
