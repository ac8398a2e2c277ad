/*
 * Prints a window's screen picture on one page, and runs the computer-information library's modal
 * window. The printing function raises its failures to the caller, while ShowComputerProperties
 * catches its own and reports them in a box.
 */
#include "PrintCommands.h"

#include "core/ErrorHandler.h"
#include "platform/ComponentLibrary.h"
#include "platform/MessageService.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <memory>

namespace qv
{

namespace
{

// Kept in a function so that the name exists before its first use, whichever function asks first.
QString& computerInfoLibrary()
{
    static QString name = QStringLiteral("marlute");
    return name;
}

// The screen's resolution a picture is measured in.
constexpr double kScreenDpi = 96.0;

} // namespace

void SetComputerInfoLibraryName(const char* baseName)
{
    computerInfoLibrary() = QString::fromLatin1(baseName);
}

void PrintWindowPicture(QWidget* window, QPrinter& printer)
{
    const QString source = QStringLiteral("Printer");
    if (!window)
        Raise(errObjectRequired, source, QStringLiteral("Object required"));
    // A child window's frame and title bar belong to its sub-window.
    QWidget* framed = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        framed = sub;
    // The grab is taken before printing begins, so the page shows the window as it was at the
    // call.
    const QPixmap picture = framed->grab();
    QPainter painter;
    if (!painter.begin(&printer))
        Raise(errDeviceUnavailable, source, QStringLiteral("The printer cannot be used."));
    // Turns screen pixels into printer dots: at 600 dpi the scale is 6.25, so 960 pixels become
    // 6000 dots, or 10 inches.
    const double scale = printer.resolution() / kScreenDpi;
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, picture);
    if (!painter.end())
        Raise(errDeviceIO, source, QStringLiteral("The page could not be printed."));
}

void ShowComputerProperties()
{
    // Set ahead of each step so that the message can tell a failed creation (30) from a failed
    // call (40).
    int line = 30;
    std::unique_ptr<QObject> gather;
    try {
        using Create = QObject* (*)(const char*);
        QString error;
        auto create = reinterpret_cast<Create>(
            ResolveComponent(computerInfoLibrary(), "MarluteCreateObject", &error));
        // The unique_ptr deletes the object however the block is left, by an exception too.
        gather.reset(create ? create("Marlute.clsGather") : nullptr);
        if (!gather)
            Raise(errCannotCreateObject, QStringLiteral("Marlute"),
                  QStringLiteral("Can't create object Marlute.clsGather") +
                      (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
        line = 40;
        if (!QMetaObject::invokeMethod(gather.get(), "GatherAllInformation", Q_ARG(bool, true)))
            Raise(438, QStringLiteral("Marlute"),
                  QStringLiteral("Object doesn't support this property or method"));
    } catch (...) {
        const Error e = currentError();
        MsgBox(QStringLiteral("Error: ") + QString::number(e.number()) +
                   QStringLiteral(" , Desc:") + e.description() + QStringLiteral(", Line: ") +
                   QString::number(line),
               vbOKOnly, QStringLiteral("Quorvane"));
    }
}

} // namespace qv
