#pragma once

// What the record windows filed under one contract (financial, contractors,
// legal) share: their page rows' common part, the size and texts of the
// window, and the contract they are opened on as the root of their tree.

#include "records/PageTable.h"
#include "records/RecordWindow.h"

#include <span>
#include <vector>

namespace qv
{

// A row of records filed under the contract: the window writes the
// contract's number, its category node (drawn with the image after the
// contract's) hangs under the contract.
records::PageTableRow ContractKeyedRow(records::PageTableRow row, int number);

// A window of records filed under a contract, at the size these windows
// share and opening on its first page, with its page table. It is opened on
// a contract that has no page of its own here: a missing or unknown contract
// number closes it with its message. The contract's image comes first.
records::WindowDescription ContractKeyedDescription(const char* name, const char* caption,
                                                    int moduleNumber,
                                                    std::span<const records::PageTableRow> rows);

// The tree's root, the contract itself.
records::TreeNodeSpec ContractRootNode();

// The contract above the nodes of the rows.
std::vector<records::TreeNodeSpec> ContractKeyedTree(std::span<const records::PageTableRow> rows);

} // namespace qv
