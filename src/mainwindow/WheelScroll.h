#pragma once

class QWidget;

namespace qv
{

// Whether the focused control is a tree view placed directly on a window
// (one inside a page or panel control, "ctl...", does not count: the focus
// then belongs to that control).
bool IsTreeViewControl(QWidget* focus, QWidget* form);

// One turn of the wheel over the main window: the active child window's
// scroll container "SSScroll1" moves by its VSmallChange per notch, up for a
// positive amount, down for zero or less, kept between 0 and its
// ScrollingHeight. The container is reached through its properties
// "VSmallChange", "VPosition" and "ScrollingHeight" (twips), whether
// declared or dynamic. Nothing happens when a tree view has the focus, when
// there is no active child or when its container is hidden or missing.
void WheelScrollActiveChild(QWidget* activeChild, QWidget* focus, int rotationAmount);

} // namespace qv
