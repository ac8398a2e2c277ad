#pragma once

#include "MenuCaption.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QMainWindow;
class QMenu;

namespace qv
{

// Told the highlighted menu item's text (with its "&" markers and, after a
// TAB, its shortcut), its help text and whether it is enabled; empty texts
// when the item opens a submenu and when the menus close.
using MenuHelpCallback =
    std::function<void(const QString& menuText, const QString& menuHelp, bool enabled)>;

// Draws a main window's menus from their captions: images from the image
// list beside the items whose captions their tags begin, check and radio
// marks, captioned separators, hidden items, hot tracking over the menu bar,
// menu help and mnemonic keys. The captions keep their markup ("|help|",
// "#", "*", "-", "!") as the window wrote them. Answers true when installed,
// also for no window (nothing is done then); does nothing and answers false
// when the program runs with "-SUBCLASS". Installing twice is not supported.
bool InstallOwnerDrawnMenus(QMainWindow* window, MenuHelpCallback help = {},
                            QList<MenuImage> images = {});
// Gives the window back its plain menus; false when nothing was installed.
bool RemoveOwnerDrawnMenus(QMainWindow* window);
bool OwnerDrawnMenusInstalled(const QMainWindow* window);

// The menu font's face, its size in points and the item text colour (a
// stored colour value; 0 the menu text colour). Without a value each answers
// its setting (empty or 0 for a window without the menus); with one it
// stores it, redraws the menu bar and answers the value given.
QString MenuFontName(QMainWindow* window, const std::optional<QString>& name = std::nullopt);
std::int32_t MenuFontSize(QMainWindow* window, std::optional<std::int32_t> size = std::nullopt);
std::uint32_t MenuForeColor(QMainWindow* window, std::optional<std::uint32_t> color = std::nullopt);

// Chooses an item of an open menu by its mnemonic key as the owner-drawn
// menus do: one item with that key is chosen at once, several are
// highlighted in turn from the first (a highlighted one among them stays).
// Answers false when no item has the key.
bool ChooseMenuItemByKey(QMenu* menu, QChar key);

} // namespace qv
