#pragma once

#include "records/WindowDescription.h"

namespace qv
{

records::ParentListSpec ProposalList();

// The category list of a proposal page (1 clauses ... 10 line items).
records::CategorySpec ProposalCategory(int pageNumber);

} // namespace qv
