#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The pages of the contract window, as descriptions for the page engine.
records::PageDescription ctlCo1Description(); // the contract and its extras ("Quorvane.ctlCo1")
records::PageDescription ctlCo2Description(); // the contract's dates ("Quorvane.ctlCo2")

// Registers the contract pages under their class identifiers (once).
void RegisterContractPages();

} // namespace qv
