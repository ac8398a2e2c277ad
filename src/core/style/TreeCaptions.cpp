#include "TreeCaptions.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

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
    // Until the column has caught up with a caption (it is fitted after the
    // change, and only to the rows measured) the caption is clipped by the
    // pane, never replaced by "...": scrolling shows the rest.
    tree->setTextElideMode(Qt::ElideNone);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int TreeCaptionsWidth(const QTreeView* tree)
{
    if (!tree || !tree->model() || tree->model()->rowCount(tree->rootIndex()) == 0)
        return 0;
    // The hint counts each node's indentation with its caption (the tree
    // view's own answer, reached through its public base).
    const QAbstractItemView* view = tree;
    int width = std::max(0, view->sizeHintForColumn(0)) + 2 * tree->frameWidth();
    if (tree->verticalScrollBar()->isVisible())
        width += tree->verticalScrollBar()->width();
    return width;
}

} // namespace qv
