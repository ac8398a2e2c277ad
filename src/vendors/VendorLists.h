#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the vendor window's record tree and list page show: the vendors
// (active ones, or all), and one category per kind of sub-record.
records::ParentListSpec VendorList();
records::CategorySpec VendorCategory(int pageNumber);

// The vendors the tree lists, with only what it shows (number and name):
// those whose end date is not past, unless every vendor is asked for.
QString VendorTreeStatement(bool showAll);

} // namespace qv
