#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace qv
{

class SSScroll;
class ctlAMDCButton2;

// Stretches the marked controls of a page to their container's width: a
// control whose "Tag" property is not empty (and not "CHK") ends 130 twips
// inside its container's right edge; a tagged line ends there too. A
// two-column combo that is stretched gets a drop-down as wide as itself
// when it is at least 300 pixels wide.
void ResizeControls(const QList<QWidget*>& controls);
// Every control of the page, parents before the controls they hold.
void ResizeControls(QWidget* page);

// Scrolls the container so that the control that just received the focus
// comes into view, 275 twips from the edge; a control that fits in the
// first screen of the page brings the page back to its top. Nothing
// happens without a container.
void ScrollIntoView(QWidget* control, SSScroll* container);

// Lays out a table window: the edit panel in its scroll container at the
// top, the button bar under it, the list of rows below.
void CenterEditFrame(QWidget* window, SSScroll* scroll, QWidget* editFrame, QWidget* list,
                     ctlAMDCButton2* buttons);

// The digits of a text, in their order.

} // namespace qv
