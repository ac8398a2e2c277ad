#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The seven pages of the contract financial window, "Quorvane.ctlCoF1" to
// "Quorvane.ctlCoF7", as descriptions for the page engine.
records::PageDescription ctlCoF1Description(); // financial information
records::PageDescription ctlCoF2Description(); // payments
records::PageDescription ctlCoF3Description(); // encumbrances
records::PageDescription ctlCoF4Description(); // equipment and material purchases
records::PageDescription ctlCoF5Description(); // funds recouped
records::PageDescription ctlCoF6Description(); // budget lines
records::PageDescription ctlCoF7Description(); // budget details

// Registers the seven pages with the page registry (once).
void RegisterFinancialPages();

} // namespace qv
