#include "WheelScroll.h"

#include <QTreeView>
#include <QVariant>
#include <QWidget>

namespace qv
{

bool IsTreeViewControl(QWidget* focus, QWidget* form)
{
    if (!focus)
        return false;
    // The focused control as the window sees it: a user control contains the
    // focus of its inner widgets.
    QWidget* control = focus;
    for (QWidget* w = focus; w && w != form; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("ctl")))
            control = w;
        if (w->isWindow())
            break;
    }
    // The program's own trees scroll themselves.
    if (control->inherits("qv::KeyedTree"))
        return true;
    auto* tree = qobject_cast<QTreeView*>(control);
    if (!tree)
        return false;
    // Report-style lists are tree views without decoration: they are lists.
    return tree->rootIsDecorated() || tree->objectName().startsWith(QLatin1String("trv"));
}

void WheelScrollActiveChild(QWidget* activeChild, QWidget* focus, int rotationAmount)
{
    if (!activeChild)
        return;
    if (IsTreeViewControl(focus, activeChild))
        return;
    QWidget* scroll = activeChild->findChild<QWidget*>(QStringLiteral("SSScroll1"));
    if (!scroll || !scroll->isVisibleTo(activeChild))
        return;
    bool okStep = false;
    bool okPos = false;
    const int smallChange = scroll->property("VSmallChange").toInt(&okStep);
    const int position = scroll->property("VPosition").toInt(&okPos);
    if (!okStep || !okPos)
        return;
    const int n = rotationAmount;
    if (n >= 1) {
        const int step = smallChange * n;
        scroll->setProperty("VPosition", position - step < 0 ? 0 : position - step);
    } else {
        bool okHeight = false;
        const int height = scroll->property("ScrollingHeight").toInt(&okHeight);
        if (!okHeight)
            return;
        const int step = smallChange * n * -1;
        scroll->setProperty("VPosition", position + step > height ? height : position + step);
    }
}

} // namespace qv
