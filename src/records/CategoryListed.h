#pragma once

#include "WindowDescription.h"

#include <memory>

namespace qv
{
class SqlRowSource;
}

namespace qv::records
{

// The rows of a listed category of one parent (`parentLiteral`, quoted or
// checked as the statement takes it), read as they are shown; null when its
// statement is not of the form a listed category needs.
std::unique_ptr<SqlRowSource> CategoryRowSource(const CategorySpec& category,
                                                const QString& parentLiteral,
                                                const QString& subParentLiteral = QString());

// Whether a page's category is read as it is shown (for the rows of its
// parent, `listedKey` naming none of them).
bool ListsAsShown(const PageSpec& page, const QString& listedKey);

} // namespace qv::records
