#include "ReportPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace qv::reports
{

void PaintScale(QPainter& painter, double dotsPerInch)
{
    painter.scale(dotsPerInch / 1440.0, dotsPerInch / 1440.0);
}

void PaintPage(QPainter& painter, const Document& doc, int page)
{
    int currentFont = -1;
    // Every change of pen is a change of state for the device (a PDF writes
    // it out), so the pen is only set when it differs.
    QColor penColor;
    int penWidth = -1;
    auto pen = [&](const QColor& color, int width) {
        if (color != penColor || width != penWidth) {
            painter.setPen(QPen(color, width));
            penColor = color;
            penWidth = width;
        }
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& it : doc.pages.at(page).items) {
        switch (it.type) {
        case Item::Type::Line:
            pen(it.fore, it.penWidth);
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case Item::Type::Box:
            if (it.back.alpha() > 0)
                painter.fillRect(it.rect, it.back);
            if (it.border.alpha() > 0) {
                pen(it.border, it.penWidth);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(it.rect);
            }
            break;
        case Item::Type::Check: {
            const double side = std::min<double>(it.rect.height(), 180);
            const QRectF box(it.rect.left(), it.rect.top() + (it.rect.height() - side) / 2, side,
                             side);
            pen(it.fore, 15);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (it.checked) {
                painter.drawLine(box.topLeft() + QPointF(30, 30),
                                 box.bottomRight() - QPointF(30, 30));
                painter.drawLine(box.topRight() + QPointF(-30, 30),
                                 box.bottomLeft() + QPointF(30, -30));
            }
            break;
        }
        case Item::Type::Text:
            if (it.back.alpha() > 0)
                painter.fillRect(it.rect, it.back);
            if (it.border.alpha() > 0) {
                pen(it.border, it.penWidth);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(it.rect);
            }
            if (it.text.isEmpty())
                break;
            if (it.font != currentFont) {
                painter.setFont(doc.fonts.at(it.font));
                currentFont = it.font;
            }
            pen(it.fore, 0);
            {
                int flags = int(it.align);
                if (!(it.align & Qt::AlignVertical_Mask))
                    flags |= Qt::AlignTop;
                if (it.wrap)
                    flags |= Qt::TextWordWrap;
                painter.drawText(it.rect.adjusted(15, 0, -15, 0), flags, it.text);
            }
            break;
        }
    }
}

QImage RenderPage(const Document& doc, int page, double dotsPerInch, QImage::Format format)
{
    const QSizeF size = doc.pageSize() * (dotsPerInch / 1440.0);
    QImage image(size.toSize(), format);
    const int dpm = int(dotsPerInch / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScale(painter, dotsPerInch);
    PaintPage(painter, doc, page);
    return image;
}

bool PaintDocument(const Document& doc, QPagedPaintDevice& device, double dotsPerInch)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.save();
        PaintScale(painter, dotsPerInch);
        PaintPage(painter, doc, p);
        painter.restore();
    }
    return painter.end();
}

} // namespace qv::reports
