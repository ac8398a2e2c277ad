#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The three pages of the analysis window, as descriptions for the page
// engine: the analysis ("Quorvane.ctlCBRA1"), a cost item (ctlCBRA2) and a
// benefit (ctlCBRA3); the last two come from one builder.
records::PageDescription ctlCBRA1Description();
records::PageDescription ctlCBRA2Description();
records::PageDescription ctlCBRA3Description();

// Registers the three pages under their class identifiers (once).
void RegisterCBPages();

} // namespace qv
