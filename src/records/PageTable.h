#pragma once

#include "WindowDescription.h"

#include <QStringList>
#include <span>

namespace qv::records
{

// One page of a record window as a row of a table: its code, table and key,
// its tool bar caption and tip, and the columns of its statement (the page's,
// then the window's), each list comma-separated.
struct PageTableRow {
    const char* code;
    const char* table;
    const char* key;
    const char* caption;
    const char* toolTip;
    const char* columns;
    const char* windowColumns = ""; // the columns the window writes itself
};

// "a, b,c" as {"a", "b", "c"}.
QStringList ColumnList(const char* list);

// Adds the category list as frame type 0 and, for each row, its frame type
// (page number + 1, class "Quorvane." + classPrefix + frame type) and its
// page: the first row is the parent's page, the others its children.
void AddPageTable(WindowDescription& d, const QString& classPrefix,
                  std::span<const PageTableRow> rows);

} // namespace qv::records
