#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The six pages of the vendor window, as descriptions for the page engine:
// the vendor ("Quorvane.ctlV1"), its contacts (ctlV2), services (ctlV3),
// products (ctlV4), history ratings (ctlV5) and qualifications (ctlV6).
records::PageDescription ctlV1Description();
records::PageDescription ctlV2Description();
records::PageDescription ctlV3Description();
records::PageDescription ctlV4Description();
records::PageDescription ctlV5Description();
records::PageDescription ctlV6Description();

// Registers the six pages under their class identifiers (once).
void RegisterVendorPages();

} // namespace qv
