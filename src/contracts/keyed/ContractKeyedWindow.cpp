/*
 * Fills in what the record windows under a contract have in common. ContractKeyedRow prepares a
 * single page row; the window description and the tree each take a whole span of rows, and the
 * tree hangs them below the contract's own node.
 */
#include "ContractKeyedWindow.h"

namespace qv
{

using records::TreeNodeSpec;
using records::WindowDescription;

records::PageTableRow ContractKeyedRow(records::PageTableRow row, int number)
{
    row.windowColumns = "contract_number";
    // Image 1 belongs to the contract's root node, so row 1 gets image 2 and row 4 image 5. A row
    // with an empty caption keeps the image it came with. The caption is read here, so it must not
    // be null.
    if (*row.treeCaption)
        row.treeImage = number + 1;
    return row;
}

WindowDescription ContractKeyedDescription(const char* name, const char* caption, int moduleNumber,
                                           std::span<const records::PageTableRow> rows)
{
    WindowDescription d;
    d.name = QString::fromLatin1(name);
    d.shortName = d.name;
    d.caption = QString::fromLatin1(caption);
    d.moduleNumber = moduleNumber;
    d.width = 8880;
    d.height = 7965;
    d.defaultPage = 1;
    d.parentHasPage = false;
    d.parentTable = QStringLiteral("contracts");
    d.ownedRecords = true;
    d.parentColumn = QStringLiteral("contract_number");
    d.parentKeyCaption = QStringLiteral("Contract Number");
    d.parentCode = QStringLiteral("CO");
    d.missingParentText = QStringLiteral("Invalid Contract Number.  Unloading Form.");
    d.missingParentTitle = QStringLiteral("Missing Contract Number");
    // A number that names no contract is refused: nothing may be filed
    // under a contract that does not exist.
    d.parentNotFoundText = QStringLiteral("Contract #%1 not found.  Unloading Form.");
    d.parentNotFoundTitle = QStringLiteral("Contract Not Found");
    // This first letter goes with image 1 in ContractRootNode; moving it would put the root and
    // the page rows out of step.
    d.imageLetters = {QStringLiteral("C")};
    records::AddPageTable(d, rows);
    return d;
}

TreeNodeSpec ContractRootNode()
{
    return {QStringLiteral("CO_"), QString(), QStringLiteral("Contract #%1"), 1};
}

std::vector<TreeNodeSpec> ContractKeyedTree(std::span<const records::PageTableRow> rows)
{
    return records::PageTableTree(rows, {ContractRootNode()});
}

} // namespace qv
