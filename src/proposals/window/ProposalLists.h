#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// The proposal list under the root: the statement (proposals not yet
// expired unless every one is asked for; at security level 1 only the
// user's own and ownerless ones), its columns and rows.
QString ProposalListStatement(bool showExpired);
// The same proposals with only what the tree shows: number and title.
QString ProposalTreeStatement(bool showExpired);
records::ParentListSpec ProposalList();

// The category list of a proposal page (1 clauses ... 10 line items).
records::CategorySpec ProposalCategory(int pageNumber);

} // namespace qv
