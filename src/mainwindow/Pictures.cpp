/*
 * Draws the tool bar icons and status bar bitmaps with QPainter when they are asked for, so no
 * image files are loaded. The two public functions check the number, prepare a pixmap with its
 * ground and antialiasing, and pass a painter to drawToolbar or drawStatus, which pick the picture
 * in a switch. The small shape helpers set their own pen and brush and leave them set on the
 * painter, so code that runs after a helper has to choose its own again.
 */
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace qv
{

namespace
{

// The coordinates in drawToolbar are absolute on this grid, so a larger value alone would enlarge
// the canvas and leave the picture small in its top left corner.
constexpr int kSize = 32; // drawn on a 32 x 32 grid, scaled by the icon

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kBlue(30, 80, 170);
const QColor kRed(200, 30, 30);
const QColor kGreen(30, 140, 60);
const QColor kGold(220, 170, 40);
const QColor kSkin(235, 190, 150);

void sheet(QPainter& p, QRectF r)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void pen(QPainter& p, QPointF tip, QPointF end)
{
    p.setPen(QPen(kGold.darker(130), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, end);
    // The dark point covers the first 15% of the shaft, so it is drawn second. From (18, 24) to
    // (29, 10) it ends at (19.65, 21.9).
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, tip + (end - tip) * 0.15);
}

// Everything is offset from the centre of the head, from 3.5 above it to 14 below, times the
// scale. At scale 1.4 with the head at y 7 the figure runs from 2.1 to 26.6 and still fits the 32
// grid.
void person(QPainter& p, QPointF head, qreal scale, const QColor& coat)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kSkin);
    p.drawEllipse(head, 3.5 * scale, 3.5 * scale);
    p.setBrush(coat);
    QPainterPath body;
    body.moveTo(head + QPointF(-6 * scale, 14 * scale));
    body.quadTo(head + QPointF(-6 * scale, 4 * scale), head + QPointF(0, 4.5 * scale));
    body.quadTo(head + QPointF(6 * scale, 4 * scale), head + QPointF(6 * scale, 14 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

// The tab takes the left 40% of the width and slopes down to the body at 50%. The top 2 units of
// the rectangle stay empty, so a folder at y 8 starts at y 10.
void folder(QPainter& p, QRectF r, const QColor& c)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(c);
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + 2);
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 2);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + 4);
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    p.drawPath(path);
}

void magnifier(QPainter& p, QPointF centre, qreal radius)
{
    // The handle goes first so that the lens covers its inner end. It starts 0.7 of the radius
    // along both axes, which is about on the rim; for radius 8 at (13, 13) it runs from 18.6 to
    // 27.4.
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.8, radius * 1.8));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(centre, radius, radius);
}

// A number without a case draws nothing and leaves the pixmap as it was filled.
void drawToolbar(QPainter& p, int number)
{
    switch (number) {
    case 1: // a closed folder
        folder(p, QRectF(4, 8, 24, 18), kGold);
        break;
    case 2: // a red check mark over a sheet
        sheet(p, QRectF(6, 3, 18, 25));
        p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline is not filled, so the paper brush left by the sheet does not show here.
        p.drawPolyline(QPolygonF{QPointF(9, 17), QPointF(15, 24), QPointF(28, 8)});
        break;
    case 3: // a hand signing a sheet
        sheet(p, QRectF(4, 3, 18, 25));
        p.setPen(QPen(kBlue, 1.5));
        p.drawPolyline(QPolygonF{QPointF(7, 24), QPointF(10, 21), QPointF(12, 24), QPointF(15, 21),
                                 QPointF(18, 24)});
        p.setPen(QPen(kInk, 1));
        p.setBrush(kSkin);
        p.drawEllipse(QRectF(19, 19, 10, 8));
        // The tip is put on the last point of the blue signature, and the pen comes last so that
        // it lies over the hand.
        pen(p, QPointF(18, 24), QPointF(29, 10));
        break;
    case 4: { // a scroll with a pen
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(245, 230, 190));
        p.drawRect(QRectF(7, 6, 16, 20));
        // The two ellipses are drawn over the rectangle's top and bottom edges, which turns them
        // into the rolled ends.
        p.drawEllipse(QRectF(4, 3, 22, 5));
        p.drawEllipse(QRectF(4, 24, 22, 5));
        pen(p, QPointF(16, 21), QPointF(29, 5));
        break;
    }
    case 5: // a building
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(180, 180, 200));
        p.drawRect(QRectF(7, 6, 18, 22));
        p.setBrush(kBlue.lighter(150));
        // The last window ends at (23.5, 25), inside the wall's right edge at 25 and lower edge at
        // 28.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(9.5 + c * 5.5, 8.5 + r * 4.5, 3, 3));
        break;
    case 6: // two people
        person(p, QPointF(11, 9), 1.0, kGreen);
        // The bodies overlap between x 15 and 17, so the order decides that the blue person stands
        // in front.
        person(p, QPointF(21, 11), 1.0, kBlue);
        break;
    case 7: // a key
        p.setPen(QPen(kGold.darker(140), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 16), QPointF(28, 16));
        p.drawLine(QPointF(24, 16), QPointF(24, 21));
        p.drawLine(QPointF(28, 16), QPointF(28, 21));
        // No fill keeps the ring of the key open.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 16), 5, 5);
        break;
    case 8: // a yellow note
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(255, 240, 120));
        p.drawRect(QRectF(6, 6, 20, 20));
        p.setPen(QPen(kInk.lighter(200), 1));
        for (int y = 12; y < 24; y += 4)
            p.drawLine(QPointF(9, y), QPointF(23, y));
        break;
    case 9: // a calendar
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 7, 22, 20));
        p.setBrush(kRed);
        p.drawRect(QRectF(5, 7, 22, 5));
        p.setPen(QPen(kInk, 1));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(9 + c * 5, 16 + r * 4));
        break;
    case 10: // a hand holding a folder tree
        p.setPen(QPen(kInk, 1));
        // The branches are drawn before the folders so that the top folder covers the start of the
        // trunk.
        p.drawLine(QPointF(9, 8), QPointF(9, 20));
        p.drawLine(QPointF(9, 13), QPointF(14, 13));
        p.drawLine(QPointF(9, 20), QPointF(14, 20));
        folder(p, QRectF(4, 2, 10, 7), kGold);
        folder(p, QRectF(14, 9, 10, 7), kGold);
        folder(p, QRectF(14, 16, 10, 7), kGold);
        p.setBrush(kSkin);
        p.drawRoundedRect(QRectF(3, 24, 26, 6), 3, 3);
        break;
    case 11: // a standing person
        person(p, QPointF(16, 7), 1.4, kBlue);
        break;
    case 12: // a stopwatch over a ruler
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(240, 220, 150));
        p.drawRect(QRectF(2, 23, 28, 7));
        // A step of 3 makes x alternate between even and odd, which gives long and short marks in
        // turn: x 4 reaches down to 27, x 7 only to 26.
        for (int x = 4; x < 30; x += 3)
            p.drawLine(QPointF(x, 23), QPointF(x, x % 2 ? 26 : 27));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(16, 13), 9, 9);
        p.drawRect(QRectF(14, 1.5, 4, 2.5));
        p.setPen(QPen(kRed, 1.6));
        p.drawLine(QPointF(16, 13), QPointF(20, 8));
        break;
    case 13: // an organisation chart
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(16, 10), QPointF(16, 15));
        p.drawLine(QPointF(6, 15), QPointF(26, 15));
        p.drawLine(QPointF(6, 15), QPointF(6, 20));
        p.drawLine(QPointF(16, 15), QPointF(16, 20));
        p.drawLine(QPointF(26, 15), QPointF(26, 20));
        p.setBrush(kBlue.lighter(140));
        p.drawRect(QRectF(11, 3, 10, 7));
        p.setBrush(kGreen.lighter(150));
        p.drawRect(QRectF(2, 20, 8, 6));
        p.drawRect(QRectF(12, 20, 8, 6));
        p.drawRect(QRectF(22, 20, 8, 6));
        break;
    case 14: // coins
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGold);
        // Stacked from the bottom up. Each coin is 7 high but only 5 above the last, so it covers
        // the top 2 units of the one below.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(6, 20 - i * 5, 20, 7));
        break;
    case 15: // a magnifying glass
        magnifier(p, QPointF(13, 13), 8);
        break;
    case 16: // a closed book
        p.setPen(QPen(kInk, 1));
        p.setBrush(kRed.darker(120));
        p.drawRect(QRectF(8, 4, 17, 24));
        p.setBrush(kPaper);
        // The strip of pages overlaps the cover's right edge by 2 units and must follow it.
        p.drawRect(QRectF(23, 6, 3, 20));
        break;
    default:
        break;
    }
}

// Coordinates here are for a 16 x 16 pixmap, half the size of the tool bar grid.
void drawStatus(QPainter& p, int number)
{
    switch (number) {
    case 106: // an information sign
        p.setPen(QPen(kBlue.darker(120), 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(8, 7), QPointF(8, 12));
        // A single point takes the pen's width, so this is the dot of the letter.
        p.drawPoint(QPointF(8, 4.5));
        break;
    case 107: // a red exclamation mark
        p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 2), QPointF(8, 10));
        p.drawPoint(QPointF(8, 14));
        break;
    case 108: // a person
        person(p, QPointF(8, 4), 0.75, kBlue);
        break;
    case 109:
    case 110: { // an in-tray, empty or holding papers
        // The papers are drawn before the tray, whose front then hides their lower corners.
        if (number == 110) {
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4, 3, 9, 7));
            p.drawRect(QRectF(3, 5, 9, 6));
        }
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(120, 90, 50));
        QPainterPath tray;
        tray.moveTo(1, 9);
        tray.lineTo(4, 9);
        tray.lineTo(5, 11);
        tray.lineTo(11, 11);
        tray.lineTo(12, 9);
        tray.lineTo(15, 9);
        tray.lineTo(14, 14);
        tray.lineTo(2, 14);
        tray.closeSubpath();
        p.drawPath(tray);
        break;
    }
    default:
        break;
    }
}

} // namespace

QIcon ToolbarPicture(int number)
{
    // These bounds and the cases in drawToolbar belong together: a new case is not reached until
    // the upper bound is raised.
    if (number < 1 || number > 16)
        return {};
    QPixmap pix(kSize, kSize);
    // A new pixmap's contents are undefined, so it is filled before anything is painted.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    drawToolbar(p, number);
    // The painter lets go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pix);
}

QPixmap StatusBitmap(int number)
{
    if (number < 106 || number > 110)
        return {};
    QPixmap pix(16, 16);
    // This ground is opaque, unlike the icons', and the smoothed edges blend into this grey.
    pix.fill(QColor(192, 192, 192));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    drawStatus(p, number);
    return pix;
}

} // namespace qv
