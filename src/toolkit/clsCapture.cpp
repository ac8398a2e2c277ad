/*
 * Takes pictures of a window or of the primary screen, and paints a picture on a printer at its
 * on-screen size. CaptureForm measures a window with its frame and leaves the copying to
 * CaptureWindow, which reads the screen or else has the widget draw itself. Errors are caught
 * where they arise and handed to the ErrorScope, so a null pixmap is what a failed capture
 * returns.
 */
#include "clsCapture.h"

#include "core/ErrorHandler.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("clsCapture");

// The screen counts 15 twips a pixel, that is 96 pixels an inch.
constexpr double kScreenDpi = 1440.0 / kTwipsPerPixel;

void requireWindow(const QWidget* w)
{
    if (!w)
        Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
}

} // namespace

// An MDI child's title bar and borders belong to the QMdiSubWindow around it, so that is captured
// in its place; any other widget stands for itself.
QWidget* clsCapture::outerWindow(QWidget* window)
{
    if (!window)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

QPixmap clsCapture::CaptureWindow(QWidget* hWndSrc, int LeftSrc, int TopSrc, int WidthSrc,
                                  int HeightSrc)
{
    ErrorScope es(QStringLiteral("clsCapture-CaptureWindow"));
    QPixmap picture;
    try {
        es.at(140);
        requireWindow(hWndSrc);
        QWidget* outer = outerWindow(hWndSrc);
        es.at(400);
        // A top-level window's title bar and borders are drawn by the
        // desktop: take them from the screen where it hands them out.
        if (outer->isWindow() && outer->frameGeometry() != outer->geometry() && outer->screen()) {
            const QPoint origin = outer->frameGeometry().topLeft();
            const QPixmap shot = outer->screen()->grabWindow(
                0, origin.x() + LeftSrc, origin.y() + TopSrc, WidthSrc, HeightSrc);
            // A null shot means the platform gave no pixels; the widget then draws itself below,
            // without its frame.
            if (!shot.isNull())
                return shot;
        }
        // A top-level window's frame belongs to the window manager; its
        // client area starts inside it.
        const QPoint client = outer->isWindow()
                                  ? outer->geometry().topLeft() - outer->frameGeometry().topLeft()
                                  : QPoint();
        // LeftSrc and TopSrc count from the frame's corner, grab() from the client area's. With
        // borders of 8 and a title bar of 30, a capture from (0, 0) starts at (-8, -30).
        const QRect area(LeftSrc - client.x(), TopSrc - client.y(), WidthSrc, HeightSrc);
        es.at(540);
        picture = CreateBitmapPicture(outer->grab(area).toImage());
    } catch (...) {
        es.report();
    }
    return picture;
}

QPixmap clsCapture::CaptureForm(QWidget* frmSrc)
{
    ErrorScope es(QStringLiteral("clsCapture-CaptureForm"));
    QPixmap picture;
    try {
        es.at(40);
        requireWindow(frmSrc);
        QWidget* outer = outerWindow(frmSrc);
        const QSize size = outer->isWindow() ? outer->frameGeometry().size() : outer->size();
        picture = CaptureWindow(frmSrc, 0, 0, size.width(), size.height());
    } catch (...) {
        es.report();
    }
    return picture;
}

QPixmap clsCapture::CaptureScreen()
{
    ErrorScope es(QStringLiteral("clsCapture-CaptureScreen"));
    QPixmap picture;
    try {
        es.at(40);
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
        es.at(70);
        // Window 0 stands for the whole screen; a null result here raises no error.
        picture = screen->grabWindow(0);
    } catch (...) {
        es.report();
    }
    return picture;
}

QPixmap clsCapture::CreateBitmapPicture(const QImage& bitmap)
{
    ErrorScope es(QStringLiteral("clsCapture-CreateBitmapPicture"));
    QPixmap picture;
    try {
        es.at(250);
        picture = QPixmap::fromImage(bitmap);
    } catch (...) {
        es.report();
    }
    return picture;
}

void clsCapture::PrintPicture(QPainter& printer, const QPixmap& picture)
{
    ErrorScope es(QStringLiteral("clsCapture-PrintPicture"));
    try {
        es.at(20);
        if (picture.isNull())
            Raise(errObjectRequired, kSource, QStringLiteral("Object required"));
        if (!printer.isActive() || !printer.device())
            Raise(errObjectRequired, kSource, QStringLiteral("The printer is not ready."));
        const QPaintDevice* device = printer.device();
        // At 600 dpi the factor is 600 / 96 = 6.25: a picture 960 pixels wide covers 6000 dots,
        // ten inches. Across and down are worked out apart, as a device's two resolutions may
        // differ. Nothing shrinks a picture too large for the page.
        const double sx = device->logicalDpiX() / kScreenDpi;
        const double sy = device->logicalDpiY() / kScreenDpi;
        const QSizeF size(picture.width() * sx, picture.height() * sy);
        printer.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    } catch (...) {
        es.report();
    }
}

} // namespace qv
