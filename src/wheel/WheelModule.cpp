#include "WheelModule.h"

#include "MouseWheel.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

namespace trundlex::detail
{

namespace
{

constexpr int kWheelDelta = 120;

int keyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MouseWheel::vkLButton;
    if (buttons & Qt::RightButton)
        keys |= MouseWheel::vkRButton;
    if (modifiers & Qt::ShiftModifier)
        keys |= MouseWheel::vkShift;
    if (modifiers & Qt::ControlModifier)
        keys |= MouseWheel::vkControl;
    if (buttons & Qt::MiddleButton)
        keys |= MouseWheel::vkMButton;
    if (buttons & Qt::XButton1)
        keys |= MouseWheel::vkXButton1;
    if (buttons & Qt::XButton2)
        keys |= MouseWheel::vkXButton2;
    return keys;
}

// A control of the form: a named widget of the form itself, not one inside a
// child window the form hosts, nor one of Qt's own inner widgets.
bool isFormControl(const QWidget* widget, const QObject* form)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == form)
            return true;
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return false;
    }
    return false;
}

QWidget* rotatingOver(const QPoint& screenPoint)
{
    const ModuleState& s = State();
    if (!s.CurrentControl)
        return nullptr;
    QObject* form = s.CurrentControl->Parent();
    if (!form)
        return nullptr;
    QWidget* under = QApplication::widgetAt(screenPoint);
    QWidget* found = nullptr;
    // Every control is visited; the match does not end the walk.
    const auto controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (isFormControl(control, form) && control == under)
            found = control;
    }
    return found;
}

} // namespace

ModuleState& State()
{
    thread_local ModuleState state;
    return state;
}

WheelParams GetWheelParams(const QWheelEvent& event)
{
    WheelParams p;
    p.VirtualKeysDown = keyFlags(event.buttons(), event.modifiers()) & 0xFFFF;
    const auto delta = std::uint32_t(std::uint16_t(qint16(event.angleDelta().y())));
    p.wParam = std::int32_t((delta << 16) | std::uint32_t(p.VirtualKeysDown));
    // The system hands the point over as two signed 16-bit numbers.
    const QPoint global = event.globalPosition().toPoint();
    p.X = qint16(global.x());
    p.Y = qint16(global.y());
    return p;
}

qint16 RotationAmount(std::int32_t wParam)
{
    const double notches = double(wParam) / 65536.0 / double(kWheelDelta);
    // nearbyint rounds in the default mode: to nearest, a tie to the even one.
    return qint16(std::int32_t(std::nearbyint(notches)));
}

bool WindowProc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Only a vertical turn is a wheel message; a sideways one is not reported.
    if (wheel->angleDelta().y() == 0)
        return false;
    const WheelParams p = GetWheelParams(*wheel);
    const qint16 amount = RotationAmount(p.wParam);
    try {
        QWidget* over = rotatingOver(wheel->globalPosition().toPoint());
        if (MouseWheel* control = State().CurrentControl)
            control->RaiseWheelRotate(amount, p.VirtualKeysDown, p.X, p.Y, over);
    } catch (...) {
        // A failure while looking for the control or raising the event must
        // not keep the event from its window.
    }
    return false;
}

bool MouseProc::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    // Each mouse event reaches the program's window object once, before it is
    // handed down (and perhaps up again) through the widgets.
    if (!watched->isWindowType())
        return false;
    ModuleState& s = State();
    if (!s.HostWindow || QApplication::activeWindow() != s.HostWindow)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::MiddleButton || !s.CurrentControl)
        return false;
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        // The second press of a double click arrives as a double-click
        // message, which is not reported; a third press counts again.
        const auto* hints = QGuiApplication::styleHints();
        const bool second = s.LastDownValid &&
                            mouse->timestamp() - s.LastDownTime <=
                                std::uint64_t(hints->mouseDoubleClickInterval()) &&
                            (mouse->globalPosition() - s.LastDownPos).manhattanLength() <=
                                hints->mouseDoubleClickDistance();
        if (second) {
            s.LastDownValid = false;
            return false;
        }
        s.LastDownValid = true;
        s.LastDownTime = mouse->timestamp();
        s.LastDownPos = mouse->globalPosition();
        s.CurrentControl->RaiseWheelButtonDown(global.x(), global.y());
    } else {
        s.CurrentControl->RaiseWheelButtonUp(global.x(), global.y());
    }
    return false;
}

} // namespace trundlex::detail
