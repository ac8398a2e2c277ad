#pragma once

#include "MenuCaption.h"

#include <QColor>
#include <QProxyStyle>
#include <cstdint>

namespace qv
{

// The drawing settings of one window's owner-drawn menus.
struct WndCoolMenu {
    QString FontName;            // empty: the window's own font
    int FontSize = 8;            // points, when FontName is set
    std::uint32_t ForeColor = 0; // 0: the palette's menu text colour
    bool ColorEmbossed = true;
    bool RightToLeft = false;
    bool FullSelect = true;
    QColor SelectColor;        // invalid: the palette's highlight
    bool ComplexChecks = true; // check-box and radio pictures rather than glyphs
    QList<MenuImage> images;
};

// Draws menu-bar and drop-down items from their captions: an image column
// with the item's image or its check or radio mark, the selection filled in
// the selection colour, captioned separators, hidden items, a raised frame
// over the menu-bar item under the mouse and a sunken one while its menu is
// open.
class CoolMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kIconSize = 16;
    static constexpr int kImageColumn = kIconSize + 2;
    // The system menu-bar height that items are at least as high as.
    static constexpr int kMenuHeight = 20;

    explicit CoolMenuStyle(const WndCoolMenu* settings);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

    // The font of separator captions.
    static QFont separatorFont();

private:
    void drawMenuItem(const QStyleOption* option, QPainter* p, const QWidget* widget) const;
    void drawMenuBarItem(const QStyleOption* option, QPainter* p, const QWidget* widget) const;
    void drawSeparator(const MenuItemData& item, const QRect& rc, const QPalette& pal,
                       QPainter* p) const;
    bool drawCheckMark(QPainter* p, const QRect& rc, bool checked, bool selected, bool disabled,
                       bool asCheck, const QPalette& pal, const QWidget* widget) const;
    void drawMenuText(QPainter* p, const QRect& rc, const QString& text, const QColor& color,
                      bool notMenuBar) const;
    QColor textColor(const QPalette& pal) const;
    QColor selectColor(const QPalette& pal) const;
    QRect mirrored(const QRect& r, const QRect& within) const;

    const WndCoolMenu* settings_;
};

} // namespace qv
