/*
 * Measures and paints menu bars and menu items from their stored captions. sizeFromContents
 * reserves the room that drawMenuItem and drawMenuBarItem later fill, so the margins in both
 * places must change together; both parse the caption the same way and hand an item that does not
 * parse to the base style. Colours come from the palette unless a setting overrides them. The
 * settings are shared, not owned, must outlive the style and are read anew at each paint.
 */
#include "CoolMenuStyle.h"

#include "platform/Colors.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace qv
{

namespace
{

// The palette roles that stand for the system's menu colours.
QColor menuColor(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::Window);
}
QColor menuText(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::WindowText);
}
QColor buttonFace(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::Button);
}
QColor buttonShadow(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::Dark);
}
QColor buttonHighlight(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::Light);
}
QColor light3d(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::Midlight);
}
QColor grayText(const QPalette& p)
{
    return p.color(QPalette::Disabled, QPalette::WindowText);
}
QColor highlightText(const QPalette& p)
{
    return p.color(QPalette::Active, QPalette::HighlightedText);
}

// A one-pixel edge: raised is light above and left, dark below and right.
void drawEdge(QPainter* p, const QRect& r, bool raised, const QPalette& pal)
{
    const QColor topLeft = raised ? buttonHighlight(pal) : buttonShadow(pal);
    const QColor bottomRight = raised ? buttonShadow(pal) : buttonHighlight(pal);
    // The edge ends one pixel inside r at the right and bottom: for r from 0 to 19 the right line
    // is at 18. The corners shared by both colours take the second one.
    const QRect e = r.adjusted(0, 0, -1, -1);
    p->setPen(topLeft);
    p->drawLine(e.topLeft(), e.topRight());
    p->drawLine(e.topLeft(), e.bottomLeft());
    p->setPen(bottomRight);
    p->drawLine(e.bottomLeft(), e.bottomRight());
    p->drawLine(e.topRight(), e.bottomRight());
}

QFontMetrics metricsFor(const QStyleOption* option, const QWidget* widget)
{
    // The widget's font is preferred because drawMenuItem draws with it; measuring by another font
    // could clip the text.
    return widget ? widget->fontMetrics() : option->fontMetrics;
}

int textWidth(const QFontMetrics& fm, const QString& text)
{
    // The mnemonic flag leaves the "&" marker out of the width, as it is not drawn.
    return fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width();
}

} // namespace

CoolMenuStyle::CoolMenuStyle(const WndCoolMenu* settings) : settings_(settings) {}

QFont CoolMenuStyle::separatorFont()
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(9);
    return f;
}

QColor CoolMenuStyle::textColor(const QPalette& pal) const
{
    return settings_->ForeColor == 0 ? menuText(pal) : toQColor(settings_->ForeColor);
}

QColor CoolMenuStyle::selectColor(const QPalette& pal) const
{
    return settings_->SelectColor.isValid() ? settings_->SelectColor
                                            : pal.color(QPalette::Active, QPalette::Highlight);
}

QRect CoolMenuStyle::mirrored(const QRect& r, const QRect& within) const
{
    if (!settings_->RightToLeft)
        return r;
    QRect m = r;
    // right() is the last pixel inside, so the formula swaps the margins exactly: a rect from 0 to
    // 19 within 0 to 99 moves to 80 to 99.
    m.moveLeft(within.left() + within.right() - r.right());
    return m;
}

int CoolMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_Menu_AllowActiveAndDisabled: // disabled items highlight and tell their help
    case SH_MenuBar_MouseTracking:
    case SH_Menu_MouseTracking:
    case SH_UnderlineShortcut:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize CoolMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!mi || (type != CT_MenuItem && type != CT_MenuBarItem))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto item = ParseMenuCaption(StoredMenuCaption(widget, mi->text));
    if (!item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QFontMetrics fm = metricsFor(option, widget);

    if (type == CT_MenuBarItem) {
        // The label is drawn centred, so the 12 extra pixels leave 6 on each side.
        const int w = textWidth(fm, item->label());
        return {w + 12, qMax(fm.height() + 4, kMenuHeight)};
    }
    if (mi->menuItemType == QStyleOptionMenuItem::Separator || item->separator) {
        // Its width is the menu's; Qt leaves out items without any width.
        const int h = fm.height() + 1;
        return {1, qMax(h, kMenuHeight / 2)};
    }
    // An empty size makes QMenu give the item no place at all.
    if (item->hidden())
        return {0, 0};
    int w = textWidth(fm, item->label());
    // The gap of two average characters keeps the label and the shortcut apart, as both are drawn
    // in one rect.
    if (!item->shortcut().isEmpty())
        w += textWidth(fm, item->shortcut()) + 2 * fm.averageCharWidth();
    const int h = qMax(fm.height(), kMenuHeight);
    // drawMenuItem takes kImageColumn + 3 pixels before the text and kImageColumn after it, so
    // text 60 wide gets a rect of 62.
    return {w + 2 * kImageColumn + 5, h};
}

void CoolMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case CE_MenuItem:
        drawMenuItem(option, painter, widget);
        return;
    case CE_MenuBarItem:
        drawMenuBarItem(option, painter, widget);
        return;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, buttonFace(option->palette));
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void CoolMenuStyle::drawSeparator(const MenuItemData& item, const QRect& rc, const QPalette& pal,
                                  QPainter* p) const
{
    // An etched line 15 pixels in from each side, one pixel above the middle.
    const int y = rc.top() + rc.height() / 2 - 1;
    // In a rect 20 high from 0 the dark line is at 9 and the light one at 10, which together look
    // like a groove.
    p->setPen(buttonShadow(pal));
    p->drawLine(rc.left() + 15, y, rc.right() - 15, y);
    p->setPen(buttonHighlight(pal));
    p->drawLine(rc.left() + 15, y + 1, rc.right() - 15, y + 1);
    if (item.sMenuText.isEmpty())
        return;
    // The blanks widen the erased patch so that the line stops short of the caption.
    const QString caption = QLatin1Char(' ') + item.sMenuText + QLatin1Char(' ');
    // The font and pen set here stay on the painter; the caller's save and restore undo them.
    p->setFont(separatorFont());
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter;
    // The first, opaque pass blanks out the line behind the caption.
    const QRect shadow = rc.translated(1, 1);
    p->fillRect(p->boundingRect(shadow, flags, caption), menuColor(pal));
    p->setPen(light3d(pal));
    p->drawText(shadow, flags, caption);
    // Drawn one pixel up and left of the light pass, which remains visible as the caption's lit
    // edge.
    p->setPen(buttonShadow(pal));
    p->drawText(rc, flags, caption);
}

bool CoolMenuStyle::drawCheckMark(QPainter* p, const QRect& rc, bool checked, bool selected,
                                  bool disabled, bool asCheck, const QPalette& pal,
                                  const QWidget* widget) const
{
    // With ComplexChecks the current style's own check box or radio button is drawn, for unchecked
    // items too; without it the mark is a glyph on a sunken face.
    if (settings_->ComplexChecks) {
        const QColor fill =
            (!disabled && selected && settings_->FullSelect) ? selectColor(pal) : menuColor(pal);
        // One pixel wider than the column on both sides, so that the fill meets the selection,
        // which drawMenuItem starts at col + 1, without a gap.
        p->fillRect(rc.adjusted(-1, 0, 1, 0), fill);
        QStyleOptionButton box;
        box.rect = QRect(rc.left() + 3, rc.top() + (rc.height() - 13) / 2, 13, 13);
        box.palette = pal;
        box.state = (disabled ? State_None : State_Enabled) | (checked ? State_On : State_Off);
        proxy()->drawPrimitive(asCheck ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &box, p,
                               widget);
        return true;
    }
    if (selected) {
        p->fillRect(rc, menuColor(pal));
    } else {
        QBrush pattern(buttonHighlight(pal), Qt::Dense4Pattern);
        p->fillRect(rc, menuColor(pal));
        // The half-tone pattern leaves gaps that show what lies beneath, so the plain fill must
        // come first.
        p->fillRect(rc, pattern);
    }
    const QString glyph = asCheck ? QStringLiteral("\u2714") : QStringLiteral("\u25CF");
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter;
    if (disabled) {
        // The light copy goes first, then the grey one a pixel up and left of it, for the embossed
        // look of a disabled mark.
        p->setPen(buttonHighlight(pal));
        p->drawText(rc.translated(1, 1), flags, glyph);
        p->setPen(grayText(pal));
    } else {
        p->setPen(textColor(pal));
    }
    p->drawText(rc, flags, glyph);
    drawEdge(p, rc, false, pal);
    return true;
}

void CoolMenuStyle::drawMenuText(QPainter* p, const QRect& rc, const QString& text,
                                 const QColor& color, bool notMenuBar) const
{
    // From "&Open", a TAB and "Ctrl+O" the label is "&Open" and the shortcut "Ctrl+O"; both go
    // into the same rect, aligned to opposite ends.
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    const bool hasShortcut = text.contains(QLatin1Char('\t'));
    const int base = Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextShowMnemonic;
    int align = Qt::AlignHCenter;
    if (notMenuBar)
        align = settings_->RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    p->setPen(color);
    p->drawText(rc, base | align, label);
    if (hasShortcut)
        p->drawText(rc, base | (settings_->RightToLeft ? Qt::AlignLeft : Qt::AlignRight),
                    text.section(QLatin1Char('\t'), 1));
}

void CoolMenuStyle::drawMenuItem(const QStyleOption* option, QPainter* p,
                                 const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    auto item = mi ? ParseMenuCaption(StoredMenuCaption(widget, mi->text)) : std::nullopt;
    if (!item) {
        QProxyStyle::drawControl(CE_MenuItem, option, p, widget);
        return;
    }
    // Either source makes a separator: the caption's markup, or an action Qt already treats as
    // one.
    item->separator = item->separator || mi->menuItemType == QStyleOptionMenuItem::Separator;
    item->bTrueSub = mi->menuItemType == QStyleOptionMenuItem::SubMenu;
    const QPalette& pal = mi->palette;
    const QRect rc = mi->rect;
    // Each way out below must restore the painter, the early return for separators included.
    p->save();
    p->fillRect(rc, menuColor(pal));
    if (item->separator) {
        drawSeparator(*item, rc, pal, p);
        p->restore();
        return;
    }

    // Stays black when a hidden item opens a submenu, as the block that picks the colour is
    // skipped.
    QColor arrowColor = Qt::black;
    if (!item->hidden()) {
        const bool disabled = !(mi->state & State_Enabled);
        const bool selected = mi->state & State_Selected;
        const bool checked = mi->checkType != QStyleOptionMenuItem::NotCheckable && mi->checked;
        const int col = kImageColumn;

        // The image column: the item's image, else its check or radio mark.
        const QRect rcIcon = mirrored(QRect(rc.left(), rc.top(), col, rc.height()), rc);
        bool hasPicture = false;
        // An image matched by caption wins over the action's own icon, which serves when no index
        // is found.
        const int index = GetButtonIndex(settings_->images, item->sMenuText);
        const QIcon icon = index >= 0 ? settings_->images[index].icon : mi->icon;
        if (!icon.isNull()) {
            hasPicture = true;
            const QPoint at(rcIcon.left() + 1, rcIcon.top() + (rcIcon.height() - kIconSize) / 2);
            if (!disabled) {
                // A checked item keeps a lighter face until it is selected. Checked items get a
                // sunken edge, selected unchecked ones a raised edge.
                p->fillRect(rcIcon, (checked && !selected) ? light3d(pal) : menuColor(pal));
                if (selected || checked)
                    drawEdge(p, rcIcon, !checked, pal);
                p->drawPixmap(at, icon.pixmap(kIconSize, kIconSize, QIcon::Normal));
            } else {
                p->drawPixmap(at, icon.pixmap(kIconSize, kIconSize, QIcon::Disabled));
            }
        } else if (checked || (settings_->ComplexChecks && item->bAsMark)) {
            // An unchecked item gets here only with ComplexChecks, where it shows an empty box or
            // button.
            hasPicture =
                drawCheckMark(p, rcIcon, checked, selected, disabled, item->bAsCheck, pal, widget);
        }

        // The selection leaves the image column out when it shows a picture.
        if (selected && !disabled) {
            QRect rcSel = rc;
            if (hasPicture) {
                if (settings_->RightToLeft)
                    rcSel.setRight(rc.right() - (col + 1));
                else
                    rcSel.setLeft(rc.left() + col + 1);
            }
            // Without FullSelect the bar keeps the menu colour and the selection shows in the text
            // colour instead.
            p->fillRect(rcSel, settings_->FullSelect ? selectColor(pal) : menuColor(pal));
        }

        QRect rcText = rc;
        // The wider margin of col + 3 is on the image side in either direction.
        if (settings_->RightToLeft) {
            rcText.setRight(rc.right() - (col + 3));
            rcText.setLeft(rc.left() + col);
        } else {
            rcText.setLeft(rc.left() + col + 3);
            rcText.setRight(rc.right() - col);
        }
        QColor color = textColor(pal);
        // Disabled is tested first, so a highlighted disabled item stays grey.
        if (disabled)
            color = grayText(pal);
        else if (selected)
            color = settings_->FullSelect ? highlightText(pal) : selectColor(pal);
        p->setFont(widget ? widget->font() : p->font());
        if (disabled)
            drawMenuText(p, rcText.translated(1, 1), item->sMenuText, buttonHighlight(pal), true);
        drawMenuText(p, rcText, item->sMenuText, color, true);
        arrowColor = color;
    }

    if (item->bTrueSub) {
        // An arrow at the item's far edge, pointing the way the submenu opens.
        const QRect rcArrow =
            rc.adjusted(settings_->RightToLeft ? 2 : 0, 2, settings_->RightToLeft ? 0 : -2, 0);
        const int cy = rcArrow.top() + (rc.height() - 2) / 2;
        // Left to right, with rc.right() at 99, rcArrow ends at 97, the base of the arrow is at 91
        // and its tip at 95.
        const int x = settings_->RightToLeft ? rcArrow.left() + 2 : rcArrow.right() - 6;
        QPolygon arrow;
        if (settings_->RightToLeft)
            arrow << QPoint(x + 4, cy - 4) << QPoint(x + 4, cy + 4) << QPoint(x, cy);
        else
            arrow << QPoint(x, cy - 4) << QPoint(x, cy + 4) << QPoint(x + 4, cy);
        p->setPen(Qt::NoPen);
        p->setBrush(arrowColor);
        p->drawPolygon(arrow);
    }
    p->restore();
}

void CoolMenuStyle::drawMenuBarItem(const QStyleOption* option, QPainter* p,
                                    const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto item = mi ? ParseMenuCaption(StoredMenuCaption(widget, mi->text)) : std::nullopt;
    if (!item) {
        QProxyStyle::drawControl(CE_MenuBarItem, option, p, widget);
        return;
    }
    const QPalette& pal = mi->palette;
    const QRect rc = mi->rect;
    const bool disabled = !(mi->state & State_Enabled);
    // Qt marks both the hovered and the open item as selected; sunken tells the open one apart.
    const bool pressed = (mi->state & State_Selected) && (mi->state & State_Sunken);
    const bool hot = (mi->state & State_Selected) && !pressed;
    p->save();
    p->fillRect(rc, buttonFace(pal));
    // A copy, so that a pressed label moves by 2 and 1 pixels while its frame stays at rc.
    QRect rcText = rc;
    if (!disabled && pressed) {
        // The item whose menu is open looks pressed.
        rcText.translate(2, 1);
        drawEdge(p, rc, false, pal);
    } else if (!disabled && hot) {
        // The item under the mouse carries a raised frame.
        drawEdge(p, rc, true, pal);
    }
    // As in menus, the light copy goes first to emboss a disabled label; no frame is drawn for it,
    // even when selected.
    if (disabled)
        drawMenuText(p, rcText.translated(1, 1), item->label(), buttonHighlight(pal), false);
    drawMenuText(p, rcText, item->label(), disabled ? grayText(pal) : textColor(pal), false);
    p->restore();
}

} // namespace qv
