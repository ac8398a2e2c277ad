#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// The category list of a contractors page (frame type 1 to 7): its
// statement, columns and texts, and what each row gives the record tree and
// the list.
records::CategorySpec ContractorCategory(int frameType);

} // namespace qv
