#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The five pages of the contract legal window, "Quorvane.ctlCoL1" to
// "Quorvane.ctlCoL5", as descriptions for the page engine.
records::PageDescription ctlCoL1Description(); // amendments
records::PageDescription ctlCoL2Description(); // contract clauses
records::PageDescription ctlCoL3Description(); // compliance requirement tracking
records::PageDescription ctlCoL4Description(); // performance bonds
records::PageDescription ctlCoL5Description(); // waivers, exemptions and exceptions

// Copies a standard contract clause into the clause page: its keyword,
// remarks, text (unless it has none) and document reference, as typing
// would. "-1" or an empty number, or one that names no clause, changes
// nothing. Nothing is stored until the page is saved.
void SetStandardClause(records::RecordPage& page, const QString& clauseNumber);

// Registers the five pages with the page registry (once).
void RegisterLegalPages();

} // namespace qv
