#pragma once

#include <QHeaderView>
#include <QString>
#include <QTreeWidget>

namespace qv
{

// A tree whose header is hidden still tells assistive technology its one
// heading, which Qt would number "1": it reads as the tree's own name.
inline void HideTreeHeading(QTreeWidget* tree)
{
    tree->setHeaderHidden(true);
    const QString name = tree->accessibleName().trimmed();
    tree->setHeaderLabel(name.isEmpty() ? QStringLiteral("Items") : name);
}

} // namespace qv
