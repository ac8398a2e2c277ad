#include "WindowPlacement.h"

#include "core/Globals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace qv
{

namespace
{

const char kPlacedMark[] = "qv_placed";

// Where each window was last left, by its name, for this run.
QHash<QString, QPoint>& lastPlaces()
{
    static QHash<QString, QPoint> places;
    return places;
}

// The windows the rule places: ordinary windows, tool windows and dialogs
// without an owner; never menus, tips, splash screens or the main window.
bool followsTheRule(const QWidget* w)
{
    if (!w || !w->isWindow() || qobject_cast<const QMainWindow*>(w) ||
        w == static_cast<const QWidget*>(MainWindow))
        return false;
    const Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    // Qt centres a dialog on its owner itself.
    if (qobject_cast<const QDialog*>(w) && w->parentWidget())
        return false;
    return true;
}

// The screen area a window may take, for a point on the screen.
QRect availableAt(const QPoint& point)
{
    if (QScreen* s = QGuiApplication::screenAt(point))
        return s->availableGeometry();
    return {};
}

// The whole of that rectangle lies on one screen.
bool onScreen(const QRect& rect)
{
    const QRect area = availableAt(rect.center());
    return area.isValid() && area.contains(rect);
}

class Placer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        if (type == QEvent::Hide) {
            if (w->property(kPlacedMark).toBool() && !w->objectName().isEmpty() &&
                !w->isMinimized())
                lastPlaces().insert(w->objectName(), w->pos());
            return false;
        }
        if (w->property(kPlacedMark).toBool() || !followsTheRule(w))
            return false;
        w->setProperty(kPlacedMark, true);
        // Moved by its own code before it was shown: that is its place.
        if (w->testAttribute(Qt::WA_Moved))
            return false;
        w->move(PlacementOf(w));
        return false;
    }
};

QPointer<Placer>& placer()
{
    static QPointer<Placer> p;
    return p;
}

} // namespace

void InstallWindowPlacement()
{
    if (placer() || !qApp)
        return;
    placer() = new Placer(qApp);
    qApp->installEventFilter(placer());
}

QPoint PlacementOf(const QWidget* window)
{
    if (!window)
        return {};
    const QSize size = window->frameGeometry().size();
    const auto last = lastPlaces().constFind(window->objectName());
    if (!window->objectName().isEmpty() && last != lastPlaces().constEnd() &&
        onScreen(QRect(*last, size)))
        return *last;
    const QWidget* owner = MainWindow;
    QRect around;
    if (owner && owner->isVisible() && !owner->isMinimized())
        around = owner->frameGeometry();
    else if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        around = s->availableGeometry();
    if (!around.isValid())
        return window->pos();
    QPoint topLeft = around.center() - QPoint(size.width() / 2, size.height() / 2);
    // Kept on the screen of its owner, its title bar in sight first.
    const QRect area = availableAt(around.center());
    if (area.isValid()) {
        topLeft.setX(qMax(area.left(), qMin(topLeft.x(), area.right() + 1 - size.width())));
        topLeft.setY(qMax(area.top(), qMin(topLeft.y(), area.bottom() + 1 - size.height())));
    }
    return topLeft;
}

void ForgetWindowPlaces()
{
    lastPlaces().clear();
}

} // namespace qv
