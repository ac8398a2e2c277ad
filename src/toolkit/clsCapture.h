#pragma once

#include <QPixmap>

class QImage;
class QPainter;
class QWidget;

namespace qv
{

// Copies what a window, or the whole screen, shows into a picture, and
// paints a picture onto the printer. The main window's print command prints
// the active child window through it. Failures are reported through the
// error handler and the method goes on with its next step; a method whose
// picture was not made answers a null picture.
class clsCapture
{
public:
    // The whole window, title bar and borders included where the program
    // draws them (a window inside the multiple-document frame).
    QPixmap CaptureForm(QWidget* frmSrc);
    // A rectangle of a window, in pixels from its outer top-left corner.
    QPixmap CaptureWindow(QWidget* hWndSrc, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc);
    QPixmap CaptureScreen();
    QPixmap CreateBitmapPicture(const QImage& bitmap);
    // Paints the picture at the top-left corner of the page at its own size
    // (as large on paper as on the screen). Starts and ends no document or
    // page: the caller ends the painter, which sends the page.
    void PrintPicture(QPainter& printer, const QPixmap& picture);

    // The widget that carries a window's frame: its sub-window inside the
    // multiple-document frame, else the window itself.
    static QWidget* outerWindow(QWidget* window);
};

} // namespace qv
