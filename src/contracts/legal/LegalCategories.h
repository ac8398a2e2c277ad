#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// The category list of a legal page (frame type 1 to 5): its statement,
// columns and texts, and what each row gives the record tree and the list.
records::CategorySpec LegalCategory(int frameType);

} // namespace qv
