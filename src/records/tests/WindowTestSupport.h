#pragma once

// What the record-window tests do to a window as a user would.

#include "navigation/KeyedTree.h"
#include "records/RecordWindow.h"

#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace qv::records::checks
{

// Clicks the record tree's node of this key, as a user who sees it: its
// parents stand open. False when the tree has no such node.
inline bool ClickNode(RecordWindow& window, const QString& key)
{
    QTreeWidgetItem* node = window.nodes()->Item(key);
    if (!node)
        return false;
    {
        const QSignalBlocker quiet(window.nodes());
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
    }
    window.nodes()->setCurrentItem(node);
    window.trvMinor_NodeClick(node);
    return true;
}

} // namespace qv::records::checks
