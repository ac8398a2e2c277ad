#include "ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyleOption>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <qdrawutil.h>
#include <utility>
#include <vector>

namespace qv
{

namespace
{

// A group box drawn without a frame (MakeBorderless).
constexpr char kBorderless[] = "qvBorderless";

// Qt's own picture files, each in the sizes Qt's style offers; some have
// files of their own for a button held down or hovered.
struct Variant {
    const char* name;
    QIcon::Mode mode;
    QIcon::State state;
};

struct Picture {
    QStyle::StandardPixmap which;
    const char* name;
    const char* rightToLeftName; // null: the same either way
    std::initializer_list<int> sizes;
    std::initializer_list<Variant> variants = {};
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
    // Every child window's system menu (the rest of its title bar Qt draws
    // itself), and the close button of its tab.
    {QStyle::SP_TitleBarMaxButton, "titlebar-max", nullptr, {16, 32, 48}},
    {QStyle::SP_TitleBarShadeButton, "titlebar-shade", nullptr, {16, 32, 48}},
    {QStyle::SP_TitleBarUnshadeButton, "titlebar-unshade", nullptr, {16, 32, 48}},
    {QStyle::SP_TitleBarContextHelpButton, "titlebar-contexthelp", nullptr, {16, 32, 48}},
    {QStyle::SP_TabCloseButton,
     "standardbutton-closetab",
     nullptr,
     {16, 32},
     {{"standardbutton-closetab-down", QIcon::Normal, QIcon::On},
      {"standardbutton-closetab-hover", QIcon::Active, QIcon::Off}}},
};

// One PNG file, read without asking the image plugins: the format is named
// and not to be detected.
QPixmap readPng(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// A picture in the sizes (and the modes) of its files, each file read the
// first time a picture of about its size is asked for: a window's buttons
// draw the small ones only, and the largest file holds most of the pixels.
class PngFiles : public QIconEngine
{
public:
    struct File {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QString path;
    };
    explicit PngFiles(std::vector<File> files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        readFor(rect.size() * ratio, mode, state)
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return readFor(size, mode, state).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return readFor(size * scale, mode, state).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return readFor(size, mode, state).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        for (const File& f : files_)
            if (f.mode == mode && f.state == state)
                sizes << f.size;
        return sizes;
    }
    bool isNull() override { return files_.empty(); }
    QString key() const override { return QStringLiteral("QuorvanePngFiles"); }
    QIconEngine* clone() const override { return new PngFiles(*this); }

private:
    // The pictures read so far, with the file of the smallest size that
    // covers `size` (the largest where none does) among those of the mode
    // and state, else of the normal mode, from which Qt makes the others.
    const QIcon& readFor(const QSize& size, QIcon::Mode mode, QIcon::State state)
    {
        const auto read = [&](QIcon::Mode m, QIcon::State st) {
            std::optional<std::size_t> chosen;
            for (std::size_t i = 0; i < files_.size(); ++i) {
                const File& f = files_[i];
                if (f.mode != m || f.state != st)
                    continue;
                chosen = i;
                if (f.size.width() >= size.width() && f.size.height() >= size.height())
                    break;
            }
            if (!chosen)
                return false;
            if (!read_.contains(*chosen)) {
                read_.insert(*chosen);
                const File& f = files_[*chosen];
                if (const QPixmap pixmap = readPng(f.path); !pixmap.isNull())
                    pictures_.addPixmap(pixmap, f.mode, f.state);
            }
            return true;
        };
        if (!read(mode, state) && !read(QIcon::Normal, state))
            read(QIcon::Normal, QIcon::Off);
        return pictures_;
    }

    std::vector<File> files_; // of each mode and state, smallest first
    QSet<std::size_t> read_;
    QIcon pictures_;
};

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
        std::vector<Variant> variants{
            {rightToLeft && p.rightToLeftName ? p.rightToLeftName : p.name, QIcon::Normal,
             QIcon::Off}};
        variants.insert(variants.end(), p.variants.begin(), p.variants.end());
        std::vector<PngFiles::File> files;
        for (const Variant& v : variants)
            for (int size : p.sizes) {
                const QString path =
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                        .arg(QLatin1String(v.name))
                        .arg(size);
                // Its size from the file's header alone.
                QImageReader header(path, QByteArrayLiteral("png"));
                header.setAutoDetectImageFormat(false);
                if (const QSize pixels = header.size(); pixels.isValid())
                    files.push_back({pixels, v.mode, v.state, path});
            }
        return files.empty() ? QIcon() : QIcon(new PngFiles(std::move(files)));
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
    if (element == PE_FrameGroupBox && widget && widget->property(kBorderless).toBool())
        return;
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

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returned) const
{
    if (hint == SH_ComboBox_Popup && widget && widget->property(kListBelowProperty).toBool())
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

void MakeBorderless(QGroupBox* box)
{
    if (qobject_cast<ProgramStyle*>(QApplication::style()))
        box->setProperty(kBorderless, true);
    else
        box->setStyleSheet(QStringLiteral("QGroupBox{border:0px;margin:0px;padding:0px}"));
}

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace qv
