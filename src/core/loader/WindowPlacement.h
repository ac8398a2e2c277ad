#pragma once

#include <QPoint>

class QWidget;

namespace qv
{

// Where a window that is not a tab of the main window opens (a tool window,
// a dialog without an owner): centred on the main window the first time, and
// where the user left it when it comes again, as long as that place is still
// on a screen. One rule for every such window, with or without a window
// manager: an application-wide watcher places each one as it is first shown.
// A window that places itself (it was moved before it was shown) and a
// dialog with an owner, which Qt centres on that owner, keep their own place.
// Installing it more than once installs it once.
void InstallWindowPlacement();

// The top-left corner the rule gives the window now, frame included.
QPoint PlacementOf(const QWidget* window);

// Forgets where the windows were left (tests).
void ForgetWindowPlaces();

} // namespace qv
