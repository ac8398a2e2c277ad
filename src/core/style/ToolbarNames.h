#pragma once

#include <QString>
#include <QToolBar>
#include <QToolButton>

namespace qv
{

// A tool bar's overflow button carries no caption of its own; screen readers
// would read it as nothing. It gets the name a person would give it.
inline void NameToolbarExtension(QToolBar* bar)
{
    const auto buttons = bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                         Qt::FindDirectChildrenOnly);
    for (QToolButton* b : buttons)
        b->setAccessibleName(QStringLiteral("More buttons"));
}

} // namespace qv
