#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// The proposals the tree lists under the root, with only what it shows
// (number and title): those not yet expired unless every one is asked for;
// at security level 1 only the user's own and ownerless ones.
QString ProposalTreeStatement(bool showExpired);
records::ParentListSpec ProposalList();

// The category list of a proposal page (1 clauses ... 10 line items).
records::CategorySpec ProposalCategory(int pageNumber);

} // namespace qv
