#pragma once

#include "contracts/keyed/ContractFrame.h"
#include "records/PageDescription.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

// The seven pages of the contract contractors window, "Quorvane.ctlCoC1" to
// "Quorvane.ctlCoC7", as descriptions for the page engine.
records::PageDescription ctlCoC1Description(); // contacts
records::PageDescription ctlCoC2Description(); // subcontractors
records::PageDescription ctlCoC3Description(); // deliverables
records::PageDescription ctlCoC4Description(); // performance evaluations
records::PageDescription ctlCoC5Description(); // protests and issues
records::PageDescription ctlCoC6Description(); // contract clients
records::PageDescription ctlCoC7Description(); // client billings

// Registers the seven pages with the page registry (once).
void RegisterContractorPages();

namespace contractors
{

// A page keyed by the record chosen in its first list (a vendor, a client):
// its key is that list's key, "-1" while nothing is chosen. A stored key the
// list does not hold (an ended vendor while only active ones are listed) is
// kept from the row, so saving the record leaves it under its key.
void KeyedByFirstList(records::PageDescription& d);

} // namespace contractors

} // namespace qv
