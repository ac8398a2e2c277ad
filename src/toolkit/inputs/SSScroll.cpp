/*
 * Scrolls a page while callers work in twips: positions and sizes are converted to or from the
 * pixels that the Qt scroll bars, viewport and hosted widget use. Scroll positions live in the
 * scroll bars themselves, whereas the area size and the small step are also kept as members in
 * twips.
 */
#include "SSScroll.h"

#include <QWheelEvent>

#include "platform/Twips.h"

#include <QScrollBar>

namespace qv
{

SSScroll::SSScroll(QWidget* parent) : QScrollArea(parent)
{
    // Every window has one, under this name, which the wheel looks for.
    setObjectName(QStringLiteral("SSScroll1"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVSmallChange(vSmallChange_);
}

int SSScroll::VPosition() const
{
    return toTwips(verticalScrollBar()->value());
}

void SSScroll::setVPosition(int twipValue)
{
    verticalScrollBar()->setValue(twips(twipValue));
}

int SSScroll::HPosition() const
{
    return toTwips(horizontalScrollBar()->value());
}

void SSScroll::setHPosition(int twipValue)
{
    horizontalScrollBar()->setValue(twips(twipValue));
}

int SSScroll::ScrollingHeight() const
{
    // Zero stands for no size set, in which case the hosted widget's present height is the answer.
    if (scrollingHeight_ > 0)
        return scrollingHeight_;
    return widget() ? toTwips(widget()->height()) : 0;
}

void SSScroll::setScrollingHeight(int twipValue)
{
    scrollingHeight_ = qMax(0, twipValue);
    if (widget())
        widget()->setMinimumHeight(twips(scrollingHeight_));
}

int SSScroll::ScrollingWidth() const
{
    if (scrollingWidth_ > 0)
        return scrollingWidth_;
    return widget() ? toTwips(widget()->width()) : 0;
}

void SSScroll::setScrollingWidth(int twipValue)
{
    scrollingWidth_ = qMax(0, twipValue);
    if (widget())
        widget()->setMinimumWidth(twips(scrollingWidth_));
}

void SSScroll::setVSmallChange(int twipValue)
{
    vSmallChange_ = qMax(1, twipValue);
    // The second lower bound guards against a small twip value that converts to no whole pixel,
    // which would leave the arrows without effect.
    verticalScrollBar()->setSingleStep(qMax(1, twips(vSmallChange_)));
}

int SSScroll::visibleHeight() const
{
    return toTwips(viewport()->height());
}

int SSScroll::visibleWidth() const
{
    return toTwips(viewport()->width());
}

void SSScroll::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace qv
