/*
 * Paints a framed preview word; the setters only store state and ask for a repaint, and paintEvent
 * draws from that state.
 */
#include "SampleBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace qv
{

namespace
{

const QString kSample = QStringLiteral("Sample");

} // namespace

SampleBox::SampleBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picSample"));
    setAccessibleName(QStringLiteral("Sample"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void SampleBox::setSampleFont(const QFont& font)
{
    sampleFont_ = font;
    update();
}

void SampleBox::clear()
{
    drawn_ = false;
    update();
}

void SampleBox::draw()
{
    drawn_ = true;
    update();
}

QPoint SampleBox::samplePosition() const
{
    const QFontMetrics fm(sampleFont_);
    const QRect inner = contentsRect();
    // An inner width of 101 and a text width of 41 give 50 - 20 = 30; a text wider than the box
    // gives a negative offset.
    return {inner.width() / 2 - fm.horizontalAdvance(kSample) / 2,
            inner.height() / 2 - fm.height() / 2};
}

void SampleBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // One pixel less each way keeps the right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!drawn_)
        return;
    p.setFont(sampleFont_);
    const QFontMetrics fm(sampleFont_);
    const QPoint at = samplePosition() + contentsRect().topLeft();
    // drawText takes the baseline, so the ascent is added to the top edge.
    p.drawText(at.x(), at.y() + fm.ascent(), kSample);
}

} // namespace qv
