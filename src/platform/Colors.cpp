#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace qv
{

namespace
{

QColor systemColor(unsigned index)
{
    const QPalette pal = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                             ? QGuiApplication::palette()
                             : QPalette();
    switch (index) {
    case 0x00: // scroll bar
    case 0x0F: // button face
    case 0x16: // 3-D light
        return pal.color(QPalette::Button);
    case 0x01: // desktop
    case 0x0C: // MDI background
        return pal.color(QPalette::Dark);
    case 0x02: // active caption
    case 0x0D: // highlight
        return pal.color(QPalette::Highlight);
    case 0x05: // window background
        return pal.color(QPalette::Base);
    case 0x06: // window frame
    case 0x15: // 3-D dark shadow
        return pal.color(QPalette::Shadow);
    case 0x08: // window text
        return pal.color(QPalette::Text);
    case 0x0E: // highlight text
        return pal.color(QPalette::HighlightedText);
    case 0x10: // button shadow
        return pal.color(QPalette::Mid);
    case 0x11: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return pal.color(QPalette::ButtonText);
    case 0x14: // button highlight
        return pal.color(QPalette::Light);
    case 0x17: // tool tip text
        return pal.color(QPalette::ToolTipText);
    case 0x18: // tool tip background
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(std::uint32_t value)
{
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

} // namespace qv
