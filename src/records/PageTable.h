#pragma once

#include "PageDescription.h"
#include "WindowDescription.h"

#include <QStringList>
#include <functional>
#include <span>
#include <vector>

namespace qv::records
{

struct TreeNodeSpec;

// One tool bar button of a record window and the page it shows, as one row
// of the window's page table. The page itself (its class, code, number and
// inputs) comes from its page file; the inputs name the columns its
// statement reads, the window's own columns follow them. Adding a page is
// its page file and one row.
struct PageTableRow {
    // The page's description: "Quorvane." + its class name is the frame
    // type's class, its frame number the page number, its code the page's.
    PageDescription (*page)() = nullptr;
    const char* table = "";   // the table its row lives in, in its stored case
    const char* key = "";     // the key column
    const char* caption = ""; // tool bar caption
    const char* toolTip = ""; // tool bar tip
    const char* picture = ""; // the letter drawn on its button's image
    PageKind kind = PageKind::Child;
    const char* keyCaption = "";
    const char* windowColumns = ""; // the columns the window writes itself, comma-separated
    KeyShape keyShape = KeyShape::WithinParent; // how its row is keyed and read
    // Its node in the record tree, under `treeUnder` (empty: the tree's
    // first node), captioned and drawn with the image numbered so; no image,
    // no node. A page with a category list is keyed by its code and "_".
    const char* treeCaption = "";
    int treeImage = 0;
    const char* treeUnder = "";
    // The list its category node shows.
    CategorySpec category;
    // How its row is deleted: the tables whose rows of it go first (a row
    // numbered over every parent is named by its own key alone).
    QStringList deleteFirst;

    // The button: "&Add New" offered, enabled only while its page shows (or
    // one of those frame types), whether there is a button at all.
    bool addEntry = true;
    bool onlyWhileShown = false;
    int alsoWhileShown = -1;
    std::vector<int> alsoOfferedOn;
    bool toolbarButton = true;
    // A page shown by two buttons, one frame each: the second row names the
    // frame it shows (1) and its own code; it adds no page of its own.
    int frameVisible = -1;
    const char* code = nullptr; // empty: the page's code
    // What else its page row says (its key kind and texts, its place under
    // a sub-parent ...).
    std::function<void(PageSpec&)> details;
};

// The category list as frame type 0 and, for each row in turn, its frame
// type (1, 2, ...), its image (the next after the window's images so far)
// and its page. `controlName` names the frame the pages stand in.
void AddPageTable(WindowDescription& d, std::span<const PageTableRow> rows,
                  const QString& controlName = QStringLiteral("cFrame"));

// The fixed part of the record tree: `head` (a root above the pages, when
// there is one), then the node of each row that has one.
std::vector<TreeNodeSpec> PageTableTree(std::span<const PageTableRow> rows,
                                        std::vector<TreeNodeSpec> head = {});

// The columns a page's statement reads: the page's, in binding order, then
// the window's.
QStringList PageColumns(const PageDescription& page, const QStringList& windowColumns);

// "a, b,c" as {"a", "b", "c"}.
QStringList ColumnList(const char* list);

} // namespace qv::records
