#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The two pages of the client window, as descriptions for the page engine:
// the client ("Quorvane.ctlCL1") and a contact person of it (ctlCL2).
records::PageDescription ctlCL1Description();
records::PageDescription ctlCL2Description();

// Registers the two pages under their class identifiers (once).
void RegisterClientPages();

} // namespace qv
