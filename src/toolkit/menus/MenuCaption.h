#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <optional>

class QAction;
class QWidget;

namespace qv
{

// What the owner-drawn menus read from an item's caption. A caption reads
// as an optional prefix character, an optional help part between two bars,
// then the item's text:
//   "#" check mark, "*" radio mark, "-" separator (its text, if any, drawn
//   small in its middle); "|Printer Options|&Printer" gives the text
//   "&Printer" and the help "Printer Options"; "&1 Name" (a window-list
//   entry) shows a radio mark; a text beginning with "!" hides the item.
struct MenuItemData {
    QString sMenuText; // "&" markers kept; the shortcut follows a TAB
    QString sMenuHelp;
    bool separator = false;
    bool bAsMark = false;
    bool bAsCheck = false;
    bool bMainMenu = false;
    bool bTrueSub = false;
    int iButton = -1;

    bool operator==(const MenuItemData&) const = default;

    bool hidden() const { return sMenuText.startsWith(QLatin1Char('!')); }
    // The text before the TAB and the shortcut text after it.
    QString label() const { return sMenuText.section(QLatin1Char('\t'), 0, 0); }
    QString shortcut() const { return sMenuText.section(QLatin1Char('\t'), 1); }
};

// Nothing when the caption cannot be read (a help part without its closing
// bar); such an item is left as Qt draws it.
std::optional<MenuItemData> ParseMenuCaption(const QString& caption);

// The stored caption of an action: its dynamic property "Caption" where it
// has one (its text then holds only what a person sees), else its text.
QString StoredMenuCaption(const QAction* action);
// The stored caption of the item of `owner` (a menu or menu bar) that shows
// `shown`; a shortcut after a TAB in `shown` is kept. `shown` itself when no
// action of `owner` shows it.
QString StoredMenuCaption(const QWidget* owner, const QString& shown);

// The caption that reads back as the same item (window-list entries come
// back with the radio prefix "*", a separator without text as "-").
QString BuildMenuCaption(const MenuItemData& item);

// The mnemonic character of an item's text: the character after its first
// "&" ("&&" gives "&"), or a null character.
QChar MenuMnemonic(const QString& text);

// One image of the menu image list; its tag names the beginning of the
// captions that show it ("&Go To..." shows beside "&Go to...\tCtrl+G").
struct MenuImage {
    QString tag;
    QIcon icon;
};

// The 0-based index of the first image whose tag agrees with the text over
// the shorter of their lengths, without regard to case; -1 when none does.
int GetButtonIndex(const QList<MenuImage>& images, const QString& text);

} // namespace qv
