#pragma once

// The list the list-engine tests read: the standard items by number, name,
// cost and date of their last update, the number its key.
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <memory>
#include <vector>

namespace qv::test
{

inline std::vector<RowListColumn> StandardItemColumns()
{
    std::vector<RowListColumn> columns(4);
    columns[0].caption = QStringLiteral("No.");
    columns[1].caption = QStringLiteral("Name");
    columns[2].caption = QStringLiteral("Cost");
    columns[2].sortAs = SortAs::Number;
    columns[3].caption = QStringLiteral("Updated");
    columns[3].sortAs = SortAs::Date;
    return columns;
}

inline std::unique_ptr<SqlRowSource> StandardItemsSource()
{
    return std::make_unique<SqlRowSource>(
        QStringLiteral("standard_items"),
        QStringList{"standard_item_no", "item_name", "standard_cost", "last_update"}, 0);
}

} // namespace qv::test
