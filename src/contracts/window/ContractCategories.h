#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// The category list of a contract page (3 actions ... 10 reports): its
// statement, columns, empty text and what each row shows; nothing for the
// contract and dates pages, which have none.
records::CategorySpec ContractCategory(int pageNumber);

} // namespace qv
