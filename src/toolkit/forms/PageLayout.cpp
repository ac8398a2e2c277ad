/*
 * Works out positions and sizes of form widgets in twips and turns them into pixels as they are
 * applied. Stretching tagged controls, scrolling to a control and laying out a table window are
 * independent jobs that keep no state between calls: each reads the widgets' current geometry
 * anew. Order therefore matters where one widget's new size feeds the next, as with a parent
 * before its children.
 */
#include "PageLayout.h"

#include "platform/Twips.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/SSScroll.h"

#include <QFrame>
#include <QWidget>
#include <cmath>

namespace qv
{

namespace
{

constexpr int kRightMargin = 130;  // twips
constexpr int kScrollMargin = 275; // twips
constexpr int kBarWidth = 6570;    // twips

// Takes a double so that a half, as in (sw - kBarWidth) / 2.0, is rounded once, here, and not cut
// off earlier.
int px(double twipValue)
{
    return int(std::lround(twipValue / kTwipsPerPixel));
}
int tw(int pixels)
{
    return toTwips(pixels);
}

bool isLine(const QWidget* w)
{
    const auto* f = qobject_cast<const QFrame*>(w);
    return f && (f->frameShape() == QFrame::HLine);
}

} // namespace

// The width comes from the parent as it is now, so a tagged parent must stand before its children
// in the list. In a parent 6000 twips wide, a control at x = 500 gets 6000 - 500 - 130 = 5370; one
// starting at or past the margin keeps its size.
void ResizeControls(const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        if (!w || !w->parentWidget())
            continue;
        const QString tag = w->property("Tag").toString();
        if (tag.isEmpty())
            continue;
        const int containerWidth = tw(w->parentWidget()->width());
        // A line ends where the stretched controls end, whatever its tag.
        if (!isLine(w) && tag == QLatin1String("CHK"))
            continue;
        const int width = containerWidth - tw(w->x()) - kRightMargin;
        if (width <= 0)
            continue;
        w->resize(twips(width), w->height());
        auto* combo = qobject_cast<LookupCombo*>(w);
        if (combo && combo->TwoColumnDisplay()) {
            const int pixels = combo->width();
            // Measured after the resize: at 299 pixels only 149 remain beside a first column of
            // 150, so both widths become 0.
            if (pixels - 150 < 150) {
                combo->setColumn1Width(0);
                combo->setDropDownWidth(0);
            } else {
                combo->setColumn1Width(150);
                combo->setDropDownWidth(pixels);
            }
        }
    }
}

void ResizeControls(QWidget* page)
{
    if (page)
        ResizeControls(page->findChildren<QWidget*>());
}

void ScrollIntoView(QWidget* control, SSScroll* container)
{
    if (!control || !container || !container->widget())
        return;
    QWidget* area = container->widget();
    // mapTo() needs an ancestor of the control, so a control outside the scrolled area ends here.
    if (control != area && !area->isAncestorOf(control))
        return;
    // Positions within the scrolled area, in twips.
    const QPoint at = control->mapTo(area, QPoint(0, 0));
    const int t = tw(at.y());
    const int h = tw(control->height());
    const int l = tw(at.x());
    const int w = tw(control->width());
    const int v = container->VPosition();
    const int p = container->HPosition();
    const int ch = container->visibleHeight();
    const int cw = container->visibleWidth();
    const int m = kScrollMargin;

    if (t < 0) {
        container->setVPosition(v + t);
    } else if (t < v) {
        if (t - m > 0)
            container->setVPosition(t - m);
        else if (v >= 1)
            container->setVPosition(0);
    } else {
        // With ch = 6000, a control at t = 7000 and 300 high gives 7300 > 6000 and the position
        // 6725. One taller than the view counts as ch - m, so the second test then holds whenever
        // t is beyond the margin.
        const int effectiveHeight = h > ch ? ch - m : h;
        if (t - m > 0 && t + effectiveHeight > ch)
            container->setVPosition(t - m);
        else if (v >= 1)
            container->setVPosition(0);
    }

    if (l < 0) {
        container->setHPosition(p + l);
    } else if (l + w + m > cw) {
        const int effectiveWidth = w > cw ? cw - m : w;
        const int d = p + m + l + effectiveWidth - cw;
        if (p > 0 && d > 0)
            container->setHPosition(d);
    }
}

void CenterEditFrame(QWidget* window, SSScroll* scroll, QWidget* editFrame, QWidget* list,
                     ctlAMDCButton2* buttons)
{
    if (!window || !scroll || !buttons)
        return;
    const int sw = tw(window->width());
    const int sh = tw(window->height());

    if (sw >= kBarWidth) {
        if (tw(buttons->width()) != kBarWidth)
            buttons->resize(px(kBarWidth), buttons->height());
        buttons->move(px((sw - kBarWidth) / 2.0), buttons->y());
    } else {
        buttons->resize(px(sw), buttons->height());
        buttons->move(0, buttons->y());
    }

    const int barHeight = tw(buttons->height());
    // 135 is three gaps of 45, so sh - r is the height left for the list. With a panel of 3000 and
    // a bar of 400, r is 3535: a window of 5000 leaves 1465 and the panel gets its full height;
    // one of 4000 leaves 465, so panel and list share 4000 - 535, about 1733 each.
    const int r = scroll->ScrollingHeight() + barHeight + 135;
    int gap = 0;
    int y = 0;
    int barTop = 0;
    if (sh > r) {
        gap = 45;
        y = sh - r >= 1000 ? scroll->ScrollingHeight()
                           : int(std::lround((sh - (barHeight + 3 * 45)) / 2.0));
        barTop = y + 45;
    } else {
        gap = 30;
        y = int(std::lround((sh - (barHeight + 3 * 30)) / 2.0));
        barTop = y + 30;
    }
    scroll->setGeometry(0, 0, px(sw), px(qMax(0, y)));
    buttons->move(buttons->x(), px(barTop));

    if (list) {
        const int y2 = barTop + barHeight + gap;
        list->setGeometry(px(45), px(y2), px(qMax(0, sw - 90)), px(qMax(0, sh - y2 - gap)));
    }

    if (editFrame) {
        // Read after setGeometry() above, since the centring needs the container's new width.
        const int containerWidth = tw(scroll->width());
        const int scrollingWidth = scroll->ScrollingWidth();
        int left = 0;
        if (containerWidth > scrollingWidth)
            left = qMax(0, int(std::lround((containerWidth - scrollingWidth) / 2.0)));
        // The container itself keeps its hosted panel where the alignment
        // puts it, also after scrolling and resizing.
        if (editFrame == scroll->widget())
            scroll->setAlignment((left > 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (tw(editFrame->x()) != left)
            editFrame->move(px(left), editFrame->y());
    }
}

} // namespace qv
