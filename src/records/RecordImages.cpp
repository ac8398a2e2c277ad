/*
 * Paints one icon per string in order, so image n sits at position n - 1; an empty string still
 * gets a tile, which keeps later numbers in place.
 */
#include "RecordImages.h"

#include <QPainter>
#include <QPixmap>

namespace qv::records
{

QList<QIcon> MakeRecordImages(const QStringList& letters)
{
    QList<QIcon> images;
    for (int i = 0; i < letters.size(); ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hues spread round the colour wheel so neighbouring pages differ.
        const QColor tile = QColor::fromHsv((i * 47) % 360, 140, 200);
        painter.setBrush(tile);
        painter.setPen(tile.darker(140));
        // The half-pixel inset centres the one-pixel outline on the edge pixels, keeping it sharp
        // and inside the 16 by 16 picture.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters.at(i));
        painter.end();
        images << QIcon(pixmap);
    }
    return images;
}

} // namespace qv::records
