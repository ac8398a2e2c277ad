/*
 * Splits a menu caption string into its mark, help and text, and joins them again.
 * StoredMenuCaption picks the string, from a property or from the visible text, ParseMenuCaption
 * takes it apart and BuildMenuCaption reverses that. The mnemonic and image lookups work on the
 * text alone. No function here keeps state or changes an action.
 */
#include "MenuCaption.h"

#include <QAction>
#include <QWidget>

namespace qv
{

QString StoredMenuCaption(const QAction* action)
{
    // A property set to an empty string still counts as stored; only one that was never set falls
    // back to the text.
    const QVariant stored = action->property("Caption");
    return stored.isValid() ? stored.toString() : action->text();
}

QString StoredMenuCaption(const QWidget* owner, const QString& shown)
{
    if (!owner)
        return shown;
    const QChar tab = QLatin1Char('\t');
    const QString label = shown.section(tab, 0, 0);
    for (const QAction* a : owner->actions()) {
        if (a->text().section(tab, 0, 0) != label)
            continue;
        // The first action with this label wins, so items that share a label all read as the first
        // of them.
        QString caption = StoredMenuCaption(a);
        // Qt adds the shortcut to the shown text; the stored form may lack it.
        if (!caption.contains(tab) && shown.contains(tab))
            caption += tab + shown.section(tab, 1);
        return caption;
    }
    return shown;
}

std::optional<MenuItemData> ParseMenuCaption(const QString& caption)
{
    MenuItemData item;
    item.sMenuText = caption;
    const int firstBar = caption.indexOf(QLatin1Char('|'));
    if (firstBar >= 0) {
        const int secondBar = caption.indexOf(QLatin1Char('|'), firstBar + 1);
        if (secondBar < 0)
            return std::nullopt;
        // In "#|Help|&Text" the bars are at 1 and 6, so four characters from position 2 give
        // "Help" and the text starts at 7.
        item.sMenuHelp = caption.mid(firstBar + 1, secondBar - firstBar - 1);
        item.sMenuText = caption.mid(secondBar + 1);
    }
    const QChar first = caption.isEmpty() ? QChar() : caption.at(0);
    if (first == QLatin1Char('-')) {
        item.separator = true;
        // Text taken from behind a help part has no prefix left to cut.
        if (item.sMenuHelp.isEmpty())
            item.sMenuText = caption.mid(1);
    }
    if (first == QLatin1Char('#') || first == QLatin1Char('*')) {
        item.bAsMark = true;
        item.bAsCheck = first == QLatin1Char('#');
        if (item.sMenuHelp.isEmpty())
            item.sMenuText = caption.mid(1);
    } else if (caption.size() >= 3 && first == QLatin1Char('&') &&
               caption.at(1) >= QLatin1Char('1') && caption.at(1) <= QLatin1Char('9') &&
               caption.at(2) == QLatin1Char(' ')) {
        // A window-list entry.
        item.bAsMark = true;
        item.bAsCheck = false;
    }
    return item;
}

QString BuildMenuCaption(const MenuItemData& item)
{
    QString caption;
    if (item.separator)
        caption = QStringLiteral("-");
    else if (item.bAsMark)
        caption = item.bAsCheck ? QStringLiteral("#") : QStringLiteral("*");
    if (!item.sMenuHelp.isEmpty())
        caption += QLatin1Char('|') + item.sMenuHelp + QLatin1Char('|');
    return caption + item.sMenuText;
}

QChar MenuMnemonic(const QString& text)
{
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size())
        return {};
    return text.at(amp + 1);
}

int GetButtonIndex(const QList<MenuImage>& images, const QString& text)
{
    for (int i = 0; i < images.size(); ++i) {
        const QString& tag = images[i].tag;
        if (tag.isEmpty())
            continue;
        // A text shorter than the tag can match too: "&Go" agrees with "&Go To..." over 3
        // characters.
        const int n = int(qMin(text.size(), tag.size()));
        if (text.left(n).compare(tag.left(n), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace qv
