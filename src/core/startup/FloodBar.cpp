/*
 * Paints a progress strip from three stored values: text, progress and a flag for showing them.
 * reset and clear leave the painting to the event loop, while setProgress paints at once.
 */
#include "FloodBar.h"

#include <QPainter>

namespace qv
{

FloodBar::FloodBar(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Progress"));
}

void FloodBar::reset(const QString& text)
{
    text_ = text;
    progress_ = 0;
    showText_ = false;
    setVisible(true);
    update();
}

void FloodBar::setProgress(double progress)
{
    if (progress > kScaleWidth)
        return;
    progress_ = progress < 0 ? 0 : progress;
    showText_ = true;
    setAccessibleDescription(text_);
    // Paints before returning; update() would wait for the event loop, which a busy caller may not
    // reach.
    repaint();
}

void FloodBar::clear()
{
    progress_ = 0;
    showText_ = false;
    update();
}

int FloodBar::textLeft() const
{
    return (width() - fontMetrics().horizontalAdvance(text_)) / 2;
}

void FloodBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!showText_)
        return;
    // The 0.5 rounds to the nearest pixel: 15 of 40 on a width of 101 gives 37.875, so 38.
    const int filled = int(progress_ * width() / kScaleWidth + 0.5);
    const QRect done(0, 0, filled, height());
    const int x = textLeft();
    const int y = (height() - fontMetrics().height()) / 2 + fontMetrics().ascent();
    // Black text on the white part, white text on the black part: the box
    // inverts what it covers.
    p.setPen(Qt::black);
    p.setClipRect(QRect(filled, 0, width() - filled, height()));
    p.drawText(x, y, text_);
    p.setClipRect(done);
    p.fillRect(done, Qt::black);
    p.setPen(Qt::white);
    p.drawText(x, y, text_);
}

} // namespace qv
