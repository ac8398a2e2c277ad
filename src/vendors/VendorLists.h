#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the vendor window's record tree and list page show: the vendors
// (active ones, or all), and one category per kind of sub-record.
records::ParentListSpec VendorList();
records::CategorySpec VendorCategory(int pageNumber);

} // namespace qv
