#pragma once

#include "navigation/KeyedTree.h"

#include <QStringList>

namespace qv::test
{

// The keys of a tree node's children, in the tree's order; none when the
// node is not there.
inline QStringList ChildKeys(const KeyedTree& tree, const QString& key)
{
    QStringList keys;
    if (KeyedNode* node = tree.Item(key))
        for (int i = 0; i < node->childCount(); ++i)
            keys << KeyedTree::Key(node->child(i));
    return keys;
}

} // namespace qv::test
