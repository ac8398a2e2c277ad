#pragma once

#include "ReferenceDescription.h"

namespace qv::reference
{

// The look-up lists ("frmLookUp"), a fixed window of its own with the list
// type chooser.
ReferenceDescription LookupWindowDescription();
// The standard clause libraries, the document references and the standard
// items, each in the main window's frame.
ReferenceDescription ContractClauseDescription();
ReferenceDescription ProposalClauseDescription();
ReferenceDescription DocReferenceDescription();
ReferenceDescription StandardItemsDescription();

// Makes the five windows ones the loader can open by name.
void RegisterReferenceWindows();

} // namespace qv::reference
