/*
 * Scales child controls from the rectangles recorded at design size, not from their current
 * geometry, so rounding does not build up over repeated resizes. Controls are recorded first; each
 * resize of the container then recomputes them all.
 */
#include "ProportionalResizer.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QWidget>

namespace qv
{

// The container is also the QObject parent, so it deletes this object with itself.
ProportionalResizer::ProportionalResizer(QWidget* container, int designWidth, int designHeight)
    : QObject(container), container_(container), design_(twips(designWidth), twips(designHeight))
{
    container_->installEventFilter(this);
}

void ProportionalResizer::place(QWidget* control, int left, int top, int width, int height)
{
    const QRect r(twips(left), twips(top), twips(width), twips(height));
    placed_.append({control, r});
    // Sets the unscaled place; scaling waits for the next resize or apply().
    control->setGeometry(r);
}

void ProportionalResizer::apply()
{
    // An empty design size would divide by zero below.
    if (design_.isEmpty() || container_->size().isEmpty())
        return;
    // A 400-pixel design width shown at 600 gives 1.5, moving x from 100 to 150.
    const double fx = double(container_->width()) / design_.width();
    const double fy = double(container_->height()) / design_.height();
    for (const Placed& p : std::as_const(placed_)) {
        // The QPointer is null once its control has been deleted.
        if (!p.control)
            continue;
        // Text inputs and buttons keep their height: a taller box would
        // only stretch the text's frame.
        const int h = p.control->sizePolicy().verticalPolicy() == QSizePolicy::Fixed
                          ? p.design.height()
                          : qRound(p.design.height() * fy);
        p.control->setGeometry(qRound(p.design.x() * fx), qRound(p.design.y() * fy),
                               qRound(p.design.width() * fx), h);
    }
}

bool ProportionalResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        apply();
    // The base returns false, so the container still handles the event.
    return QObject::eventFilter(watched, event);
}

} // namespace qv
