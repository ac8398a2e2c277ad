#pragma once

#include "wheel/TrundlexExport.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <cstdint>

class QWheelEvent;
class QWidget;

namespace trundlex
{

class MouseWheel;

namespace detail
{

// What the library shares between the control and its two callbacks: one set
// per user-interface thread, one watched window at a time.
struct ModuleState {
    QPointer<MouseWheel> CurrentControl;
    QPointer<QWidget> HostWindow;
    QPointer<QObject> OldWindowProc; // the filter standing in for the window procedure
    QPointer<QObject> MouseHook;     // the application filter standing in for the hook
    // The last middle-button press that counted, to tell a second press of a
    // double click (which is not reported) from a new press.
    std::uint64_t LastDownTime = 0;
    QPointF LastDownPos;
    bool LastDownValid = false;
};
TRUNDLEX_EXPORT ModuleState& State();

// The wheel message as the system would pack it: the notch delta in the high
// word and the key flags in the low word of the first parameter; the screen
// point in the second.
struct WheelParams {
    std::int32_t wParam = 0;
    int VirtualKeysDown = 0;
    int X = 0;
    int Y = 0;
};
TRUNDLEX_EXPORT WheelParams GetWheelParams(const QWheelEvent& event);

// The signed notches of a packed first parameter: divided by 65536 and by 120,
// rounded to the nearest whole number (a tie goes to the even number) and
// narrowed to 16 bits.
TRUNDLEX_EXPORT qint16 RotationAmount(std::int32_t wParam);

// Stands in for the replaced window procedure: sees every wheel event that
// reaches the watched window, raises WheelRotate and passes the event on.
class WindowProc : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Stands in for the thread's mouse hook: sees every mouse event of the
// program's windows once, and raises the middle-button events while the
// watched window is the active window. Never swallows an event.
class MouseProc : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace detail
} // namespace trundlex
