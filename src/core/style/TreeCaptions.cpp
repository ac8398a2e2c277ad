#include "TreeCaptions.h"

#include <QHeaderView>
#include <QTreeView>

namespace qv
{

void KeepTreeCaptionsWhole(QTreeView* tree)
{
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    // A stretched last column is exactly as wide as the pane, so a longer
    // caption can only be cut; sized to the captions it scrolls instead.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The width is taken from the rows around the visible ones, not from
    // every row of a long list.
    header->setResizeContentsPrecision(500);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace qv
