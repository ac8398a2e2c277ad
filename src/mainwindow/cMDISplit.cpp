/*
 * Lets the user resize a pane by dragging a strip on its inner edge. Attach puts a SplitHandle on
 * the pane, whose mouse events run StartDrag, DragMove and EndDrag; these move barRect_, in screen
 * coordinates, and show it as a checkerboard bar. The pane keeps its size until EndDrag emits
 * ResizeControl, and the receiver has to apply the new size. With full drag on there is no strip
 * or bar, only size limits on the pane. The side codes are 1 top, 2 bottom, 3 left and 4 right.
 */
#include "cMDISplit.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

namespace qv
{

namespace
{

// The strip along the pane's inner edge: shows the sizing cursor and hands
// the pointer to the splitter.
class SplitHandle : public QWidget
{
public:
    SplitHandle(QWidget* pane, cMDISplit* split) : QWidget(pane), split_(split)
    {
        // The strip paints nothing itself, so the pane shows through it.
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, move events come only while a button is held down.
        setMouseTracking(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint pos = e->globalPosition().toPoint();
        // Qt keeps sending the pointer to the widget that was pressed, so the drag goes on after
        // the pointer leaves the narrow strip.
        if (e->button() == Qt::LeftButton && split_->SplitterHitTest(pos) != cMDISplit::HitNone)
            split_->StartDrag(pos);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        split_->DragMove(e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            split_->EndDrag();
    }

private:
    cMDISplit* split_;
};

// The drag bar: a checkerboard of single pixels over the window.
class DragBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

// Right and bottom lie one past the last pixel, unlike QRect's, so their differences are the plain
// width and height: a pane 200 wide at x 100 gives 100 and 300.
cMDISplit::Rect screenRect(const QWidget* w)
{
    const QPoint tl = w->mapToGlobal(QPoint(0, 0));
    return {tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
}

// An "Align" property on the pane wins over its dock area. A pane with neither gives 0, for which
// no strip is shown.
int alignOf(QWidget* pane)
{
    const QVariant align = pane->property("Align");
    if (align.isValid())
        return align.toInt();
    auto* dock = qobject_cast<QDockWidget*>(pane);
    auto* main = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (!main)
        return 0;
    switch (main->dockWidgetArea(dock)) {
    case Qt::TopDockWidgetArea:
        return 1;
    case Qt::BottomDockWidgetArea:
        return 2;
    case Qt::LeftDockWidgetArea:
        return 3;
    case Qt::RightDockWidgetArea:
        return 4;
    default:
        return 0;
    }
}

} // namespace

cMDISplit::cMDISplit(QObject* parent) : QObject(parent) {}

cMDISplit::~cMDISplit()
{
    Detach();
}

void cMDISplit::setFullDrag(bool bState)
{
    if (bState == fullDrag_)
        return;
    if (attached_) {
        // Detach clears both pointers, so they are kept here. It must also run before the flag
        // changes, because DetachMessages uses the flag to decide what to undo. The side survives
        // a Detach and need not be found again.
        QPointer<QWidget> pane = pane_;
        QPointer<QWidget> parent = parentWindow_;
        Detach();
        fullDrag_ = bState;
        pane_ = pane;
        parentWindow_ = parent;
        if (pane_) {
            attached_ = true;
            AttachMessages();
        }
    } else {
        fullDrag_ = bState;
    }
}

// One pane at a time: the earlier one is released first, and a null pane only releases it.
void cMDISplit::Attach(QWidget* picThis)
{
    Detach();
    if (!picThis)
        return;
    pane_ = picThis;
    // Taken from the parent, because a floating dock widget is a window of its own and would
    // return itself.
    parentWindow_ = picThis->parentWidget() ? picThis->parentWidget()->window() : nullptr;
    paneAlign_ = alignOf(picThis);
    attached_ = true;
    AttachMessages();
}

void cMDISplit::AttachMessages()
{
    if (!pane_)
        return;
    if (fullDrag_) {
        // The window's own separator does the sizing; the pane's limits keep
        // it between MinSize and MaxSize.
        savedMinimum_ = pane_->minimumSize();
        savedMaximum_ = pane_->maximumSize();
        // Qt accepts no widget size above QWIDGETSIZE_MAX.
        const int maximum = qMin(maxSize_, QWIDGETSIZE_MAX);
        if (paneAlign_ == 1 || paneAlign_ == 2) {
            pane_->setMinimumHeight(minSize_);
            pane_->setMaximumHeight(maximum);
        } else {
            pane_->setMinimumWidth(minSize_);
            pane_->setMaximumWidth(maximum);
        }
        return;
    }
    // The pane is watched to keep the strip in place, the window to end a drag when its activation
    // changes.
    pane_->installEventFilter(this);
    if (parentWindow_)
        parentWindow_->installEventFilter(this);
    auto* handle = new SplitHandle(pane_, this);
    handle->setObjectName(QStringLiteral("qt_splitter_strip"));
    handle->setCursor(paneAlign_ == 1 || paneAlign_ == 2 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    handle_ = handle;
    placeHandle();
    handle->show();
}

void cMDISplit::DetachMessages()
{
    if (!pane_)
        return;
    if (fullDrag_) {
        // Puts back the limits the pane had before AttachMessages replaced them.
        pane_->setMinimumSize(savedMinimum_);
        pane_->setMaximumSize(savedMaximum_);
        return;
    }
    pane_->removeEventFilter(this);
    if (parentWindow_)
        parentWindow_->removeEventFilter(this);
    delete handle_.data();
    delete bar_.data();
}

void cMDISplit::Detach()
{
    if (!attached_)
        return;
    // Done while pane_ is still set, since EndDrag measures the pane. It emits ResizeControl with
    // the bar's last position.
    if (dragging_)
        EndDrag();
    DetachMessages();
    attached_ = false;
    pane_ = nullptr;
    parentWindow_ = nullptr;
}

// Puts the strip on the edge that faces the middle of the window, which is the right edge for a
// left pane: 200 wide with a strip of 4, it starts at x 196.
void cMDISplit::placeHandle()
{
    if (!handle_ || !pane_)
        return;
    const int w = pane_->width();
    const int h = pane_->height();
    switch (paneAlign_) {
    case 1:
        handle_->setGeometry(0, h - splitSize_, w, splitSize_);
        break;
    case 2:
        handle_->setGeometry(0, 0, w, splitSize_);
        break;
    case 3:
        handle_->setGeometry(w - splitSize_, 0, splitSize_, h);
        break;
    case 4:
        handle_->setGeometry(0, 0, splitSize_, h);
        break;
    default:
        handle_->hide();
        return;
    }
    // Keeps the strip above the pane's other children, which would otherwise take its mouse
    // events.
    handle_->raise();
}

// Only watches: the events go on to their receivers. EndDrag does nothing when no drag is running,
// so it can be called at each activation change.
bool cMDISplit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pane_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                             event->type() == QEvent::LayoutRequest))
        placeHandle();
    if (watched == parentWindow_ &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        EndDrag();
    return QObject::eventFilter(watched, event);
}

cMDISplit::Rect cMDISplit::paneRect() const
{
    return pane_ ? screenRect(pane_) : Rect{};
}

// True only when an MDI area was found. Otherwise the area is the parent's rectangle, or is left
// untouched when there is no parent.
bool cMDISplit::windowArea(Rect* area) const
{
    QWidget* parent = pane_ ? pane_->parentWidget() : nullptr;
    if (!parent)
        return false;
    if (auto* mdi = parent->findChild<QMdiArea*>()) {
        *area = screenRect(mdi->viewport());
        return true;
    }
    *area = screenRect(parent);
    return false;
}

// Works in the pane's own coordinates and names the pane's edge, not its dock side, so a left pane
// answers HitRight. The far limits are excluded: 200 wide with a strip of 4, x 196 to 199 hit.
int cMDISplit::SplitterHitTest(const QPoint& screenPos) const
{
    if (!pane_)
        return HitNone;
    const QPoint p = pane_->mapFromGlobal(screenPos);
    Rect r{0, 0, pane_->width(), pane_->height()};
    int code = HitNone;
    switch (paneAlign_) {
    case 1:
        r.top = r.bottom - splitSize_;
        code = HitBottom;
        break;
    case 2:
        r.bottom = r.top + splitSize_;
        code = HitTop;
        break;
    case 3:
        r.left = r.right - splitSize_;
        code = HitRight;
        break;
    case 4:
        r.right = r.left + splitSize_;
        code = HitLeft;
        break;
    default:
        return HitNone;
    }
    const bool inside = p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
    return inside ? code : HitNone;
}

void cMDISplit::StartDrag(const QPoint& screenPos)
{
    if (dragging_ || !pane_)
        return;
    dragging_ = true;
    // The bar starts exactly over the strip, in screen coordinates.
    Rect r = paneRect();
    switch (paneAlign_) {
    case 1:
        r.top = r.bottom - splitSize_;
        break;
    case 2:
        r.bottom = r.top + splitSize_;
        break;
    case 3:
        r.left = r.right - splitSize_;
        break;
    case 4:
        r.right = r.left + splitSize_;
        break;
    default:
        break;
    }
    barRect_ = r;
    dragStart_ = screenPos;
    DrawDragBar();
}

void cMDISplit::DragMove(const QPoint& screenPos)
{
    if (!dragging_)
        return;
    // DrawDragBar is a toggle: the first call hides the bar at its old place, the second shows it
    // at the new one. The calls must stay in pairs around the move.
    DrawDragBar();
    TrackDragBar(screenPos);
    DrawDragBar();
}

// Shifts the bar by the pointer's way since dragStart_, holds the pane between its limits, then
// checks that the MDI area keeps some room.
void cMDISplit::TrackDragBar(const QPoint& screenPos)
{
    Rect next = barRect_;
    const bool vertical = paneAlign_ == 1 || paneAlign_ == 2;
    if (vertical) {
        const int dy = screenPos.y() - dragStart_.y();
        next.top += dy;
        next.bottom += dy;
    } else {
        const int dx = screenPos.x() - dragStart_.x();
        next.left += dx;
        next.right += dx;
    }
    const Rect pane = paneRect();
    Rect area;
    const bool mdi = windowArea(&area);
    bool corrected = false;

    // The size of the pane with its inner edge at the bar's far edge.
    int size = 0;
    // Measured from the pane's fixed outer edge. For a left pane from 100 to 300, a bar moved 50
    // to the right ends at 350 and gives 250.
    switch (paneAlign_) {
    case 1:
        size = next.bottom - pane.top;
        break;
    case 2:
        size = pane.bottom - next.top;
        break;
    case 3:
        size = next.right - pane.left;
        break;
    case 4:
        size = pane.right - next.left;
        break;
    default:
        return;
    }
    // Sets the bar where the pane would have exactly the given size, keeping the bar's thickness.
    auto placeAt = [&](int limit) {
        switch (paneAlign_) {
        case 1:
            next.bottom = pane.top + limit;
            next.top = next.bottom - splitSize_;
            break;
        case 2:
            next.top = pane.bottom - limit;
            next.bottom = next.top + splitSize_;
            break;
        case 3:
            next.right = pane.left + limit;
            next.left = next.right - splitSize_;
            break;
        case 4:
            next.left = pane.right - limit;
            next.right = next.left + splitSize_;
            break;
        default:
            break;
        }
        corrected = true;
    };
    if (size < minSize_)
        placeAt(minSize_);
    else if (size > maxSize_)
        placeAt(maxSize_);

    if (mdi) {
        // This is what the MDI area gains, so it is negative when the pane gets larger. A left
        // pane growing from 300 to 350 gives -50; an area 40 wide would then come to -10, less
        // than the strip.
        int growth = 0;
        int areaSize = 0;
        switch (paneAlign_) {
        case 1:
            growth = pane.bottom - next.bottom;
            areaSize = area.height();
            break;
        case 2:
            growth = next.top - pane.top;
            areaSize = area.height();
            break;
        case 3:
            growth = pane.right - next.right;
            areaSize = area.width();
            break;
        case 4:
            growth = next.left - pane.left;
            areaSize = area.width();
            break;
        default:
            break;
        }
        if (areaSize + growth < splitSize_) {
            // Goes back to the last accepted position instead of working out the nearest one that
            // fits.
            if (vertical) {
                next.top = barRect_.top;
                next.bottom = barRect_.bottom;
            } else {
                next.left = barRect_.left;
                next.right = barRect_.right;
            }
            corrected = true;
        }
    }
    // Stored only now because the step above still needs the previous position.
    barRect_ = next;
    // After a correction later moves are measured from the last point that
    // needed none, so the bar no longer sits under the pointer.
    if (!corrected)
        dragStart_ = screenPos;
}

void cMDISplit::EndDrag()
{
    if (!dragging_)
        return;
    // Cleared first, so that a further call made while the signal is handled returns at once.
    dragging_ = false;
    DrawDragBar();
    // The outer edge stays and the inner one moves to the bar's far edge. A click without a move
    // therefore reports the present size.
    Rect r = paneRect();
    switch (paneAlign_) {
    case 1:
        r.bottom = barRect_.bottom;
        break;
    case 2:
        r.top = barRect_.top;
        break;
    case 3:
        r.right = barRect_.right;
        break;
    case 4:
        r.left = barRect_.left;
        break;
    default:
        break;
    }
    // Sent last, when the bar is hidden and the drag is over. The value is a height for top and
    // bottom panes, otherwise a width.
    emit ResizeControl(paneAlign_ == 1 || paneAlign_ == 2 ? r.height() : r.width());
}

void cMDISplit::DrawDragBar()
{
    // Drawing the bar a second time takes it away again.
    if (bar_ && bar_->isVisible()) {
        bar_->hide();
        return;
    }
    if (!parentWindow_)
        return;
    // The bar is made at its first showing and used again until DetachMessages deletes it.
    if (!bar_) {
        auto* bar = new DragBar(parentWindow_);
        // The bar lies over the window near the pointer and must not take the mouse from what is
        // below.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setObjectName(QStringLiteral("qt_splitter_bar"));
        bar_ = bar;
    }
    // The bar is a child of the window, so the screen position is converted to the window's
    // coordinates.
    const QPoint topLeft = parentWindow_->mapFromGlobal(QPoint(barRect_.left, barRect_.top));
    bar_->setGeometry(topLeft.x(), topLeft.y(), barRect_.width(), barRect_.height());
    bar_->raise();
    bar_->show();
}

} // namespace qv
