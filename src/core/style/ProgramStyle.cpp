#include "ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <algorithm>
#include <initializer_list>
#include <qdrawutil.h>

namespace qv
{

namespace
{

// Qt's own picture files, each in the sizes Qt's style offers.
struct Picture {
    QStyle::StandardPixmap which;
    const char* name;
    const char* rightToLeftName; // null: the same either way
    std::initializer_list<int> sizes;
};

const Picture kPictures[] = {
    {QStyle::SP_ToolBarHorizontalExtensionButton,
     "toolbar-ext-h",
     "toolbar-ext-h-rtl",
     {8, 16, 32}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", nullptr, {5, 10, 20}},
    {QStyle::SP_ComputerIcon, "computer", nullptr, {16}},
    {QStyle::SP_DriveNetIcon, "networkdrive", nullptr, {16}},
    {QStyle::SP_BrowserReload, "refresh", nullptr, {24, 32}},
    {QStyle::SP_DialogHelpButton, "standardbutton-help", nullptr, {16, 32, 128}},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", nullptr, {16, 32, 128}},
    {QStyle::SP_FileDialogContentsView, "filecontents", nullptr, {16, 32, 128}},
    {QStyle::SP_DialogCloseButton, "standardbutton-close", nullptr, {16, 32, 128}},
    {QStyle::SP_FileDialogListView, "viewlist", nullptr, {16, 32, 128}},
    // The button bar of every record window.
    {QStyle::SP_FileDialogNewFolder, "newdirectory", nullptr, {16, 32, 128}},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", nullptr, {16, 32, 128}},
    {QStyle::SP_TrashIcon, "trash", nullptr, {16, 32, 128}},
    {QStyle::SP_DialogResetButton, "standardbutton-clear", nullptr, {16, 32, 128}},
};

// One PNG file, read without asking the image plugins: the format is named
// and not to be detected.
QPixmap readPng(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The program's picture in one size: a sheet with lines of text and a seal
// on a dark blue tile, drawn in a 48-unit square.
QPixmap programPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 48.0, size / 48.0);
    painter.setPen(QPen(QColor(0x14, 0x33, 0x55), 2));
    painter.setBrush(QColor(0x1f, 0x4e, 0x79));
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    // The sheet, its top right corner folded.
    QPainterPath sheet;
    sheet.moveTo(11, 7);
    sheet.lineTo(30, 7);
    sheet.lineTo(38, 15);
    sheet.lineTo(38, 41);
    sheet.lineTo(11, 41);
    sheet.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.setBrush(QColor(0xc8, 0xd3, 0xe0));
    painter.drawPolygon(QPolygonF({QPointF(30, 7), QPointF(30, 15), QPointF(38, 15)}));
    painter.setPen(QPen(QColor(0x5a, 0x6e, 0x85), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int y : {16, 22, 28})
        painter.drawLine(QPointF(15, y), QPointF(y == 16 ? 26 : 34, y));
    // The seal.
    painter.setPen(QPen(QColor(0x9a, 0x6a, 0x00), 1.5));
    painter.setBrush(QColor(0xf2, 0xb1, 0x1b));
    painter.drawEllipse(QPointF(33, 36), 7, 7);
    painter.end();
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(programPicture(size));
    return icon;
}

QIcon StandardPicture(QStyle::StandardPixmap which, bool rightToLeft)
{
    for (const Picture& p : kPictures) {
        if (p.which != which)
            continue;
        const char* name = rightToLeft && p.rightToLeftName ? p.rightToLeftName : p.name;
        QIcon icon;
        for (int size : p.sizes) {
            const QPixmap pixmap =
                readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                            .arg(QLatin1String(name))
                            .arg(size));
            if (!pixmap.isNull())
                icon.addPixmap(pixmap);
        }
        return icon;
    }
    return {};
}

ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (which == SP_TitleBarMenuButton)
        return ProgramIcon();
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty() &&
                        QIcon::themeName() != QLatin1String("hicolor");
    if (!themed) {
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        // Read once: every record window's button bar asks again.
        const int key = int(which) * 2 + (rightToLeft ? 1 : 0);
        auto known = pictures_.constFind(key);
        if (known == pictures_.cend())
            known = pictures_.insert(key, StandardPicture(which, rightToLeft));
        if (!known->isNull())
            return *known;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // Only Qt's Fusion style draws the frame from that file; a flat frame
    // it draws otherwise.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_FrameGroupBox && frame && !(frame->features & QStyleOptionFrame::Flat) &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        if (groupBoxFrame_.isNull())
            groupBoxFrame_ = readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                    "fusion_groupbox.png"));
        if (!groupBoxFrame_.isNull()) {
            // Below the title (or the check box), as Qt places it.
            constexpr int kTopMargin = 3;
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            const int top = box && !box->isCheckable() && box->title().isEmpty()
                                ? kTopMargin
                                : std::max(QProxyStyle::pixelMetric(PM_ExclusiveIndicatorHeight),
                                           option->fontMetrics.height()) +
                                      kTopMargin;
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                              groupBoxFrame_);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace qv
