#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the vendor window's record tree and list page show: the vendors
// (active ones, or all), and one category per kind of sub-record.
records::ParentListSpec VendorList();
records::CategorySpec VendorCategory(int pageNumber);

// The vendor list's statement: only vendors whose end date is not past,
// unless every vendor is asked for.
QString VendorListStatement(bool showAll);
// The same vendors with only what the tree shows: number and name.
QString VendorTreeStatement(bool showAll);

} // namespace qv
