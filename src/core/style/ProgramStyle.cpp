#include "ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QStyleOption>
#include <initializer_list>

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
};

// One PNG file, read without asking the image plugins: the format is named
// and not to be detected.
QPixmap readPng(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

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
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty() &&
                        QIcon::themeName() != QLatin1String("hicolor");
    if (!themed) {
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QIcon icon = StandardPicture(which, rightToLeft);
        if (!icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}

} // namespace qv
