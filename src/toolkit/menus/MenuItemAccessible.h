#pragma once

class QAction;
class QString;

namespace qv
{

// Qt tells assistive technology a menu item's caption but not its help, so a
// screen reader never reads what the status bar shows for the highlighted
// item. Once installed, every item of a menu or menu bar answers with the
// caption a person sees as its name ("Exit", no "&" markers, no shortcut)
// and its help text as its description; its role, state, place on screen,
// submenu and press or open action are those of a menu item. Installing
// again does nothing.
void InstallMenuItemAccessibility();

// What a screen reader reads for a menu item: the shown caption without
// "&" markers and shortcut, and its help text (the status tip, else the help
// part of the stored caption).
QString MenuItemAccessibleName(const QAction* action);
QString MenuItemHelpText(const QAction* action);

} // namespace qv
