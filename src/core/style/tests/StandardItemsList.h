#pragma once

// The list the list-engine tests read: the standard items by number, name,
// cost and date of their last update, the number its key.
#include "TestEnvironment.h"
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

// Marked to the end however slowly a loaded machine reads each mark: the
// tests count on every mark being there.
inline std::unique_ptr<SqlRowSource> StandardItemsSource()
{
    auto source = std::make_unique<SqlRowSource>(
        QStringLiteral("standard_items"),
        QStringList{"standard_item_no", "item_name", "standard_cost", "last_update"}, 0);
    source->setMarkGiveUpMs(kSlowestMarkMs);
    return source;
}

} // namespace qv::test
