/*
 * Watches mouse input for a host window by way of two event filters and reports wheel and wheel
 * button activity as Qt signals. Either InitProperties or ReadProperties fills in the settings,
 * then calls AttachToParent, which installs the filters only when the host is in user mode. The
 * module state shared through detail::State() records which control attached last, and
 * DetachFromParent undoes the attachment.
 */
#include "MouseWheel.h"

#include "WheelModule.h"

#include <QApplication>
#include <QInputDevice>
#include <QPainter>
#include <QPainterPath>

namespace trundlex
{

namespace
{

// 270 x 270 twips at 15 twips a pixel.
constexpr int kControlSize = 18;

bool systemHasWheel()
{
    const auto devices = QInputDevice::devices();
    for (const QInputDevice* device : devices) {
        // Both tests must hold, so a touchpad that can scroll does not count as a wheel.
        if (device->type() == QInputDevice::DeviceType::Mouse &&
            device->hasCapability(QInputDevice::Capability::Scroll))
            return true;
    }
    // A platform that lists no devices at all cannot tell; a wheel is the rule.
    return devices.isEmpty();
}

} // namespace

MouseWheel::MouseWheel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MouseWheel1"));
    setFixedSize(kControlSize, kControlSize);
    setEnabled(false);
}

MouseWheel::~MouseWheel()
{
    // The filters were built with a pointer to this control, so they must go before it does.
    DetachFromParent();
}

void MouseWheel::setScrollLines(qint16 intScrollLines)
{
    scrollLines_ = intScrollLines;
    emit PropertyChanged(QStringLiteral("ScrollLines"));
}

// Walks up from the parent widget, and the nearest ancestor with a valid UserMode property
// decides. If the parent has none and the grandparent says false, the result is false.
bool MouseWheel::hostInUserMode() const
{
    for (const QObject* o = parentWidget(); o; o = o->parent()) {
        const QVariant mode = o->property("UserMode");
        if (mode.isValid())
            return mode.toBool();
    }
    // With no ancestor to say otherwise, the control counts as running.
    return true;
}

void MouseWheel::InitProperties()
{
    hostWindow_ = nullptr;
    if (systemHasWheel()) {
        wheelPresent_ = true;
        // The low 16 bits, as the system reports them (a screen a notch is -1).
        defaultScrollLines_ = qint16(QApplication::wheelScrollLines() & 0xFFFF);
    } else {
        wheelPresent_ = false;
        defaultScrollLines_ = 0;
    }
    parent_ = window();
    emit PropertyChanged(QStringLiteral("Parent"));
    emit PropertyChanged(QStringLiteral("WheelPresent"));
    emit PropertyChanged(QStringLiteral("DefaultScrollLines"));
    AttachToParent();
}

void MouseWheel::ReadProperties(const QVariantMap& bag)
{
    // Property names compare without regard to case, as the host stores them.
    auto read = [&bag](const char* name, const QVariant& def) {
        // The map is sorted by case-sensitive key, so if two keys differ only in case, the first
        // in that order wins: SCROLLLINES before ScrollLines.
        for (auto it = bag.cbegin(); it != bag.cend(); ++it) {
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return def;
    };
    wheelPresent_ = read("WheelPresent", false).toBool();
    defaultScrollLines_ = qint16(read("DefaultScrollLines", 0).toInt());
    setScrollLines(qint16(read("ScrollLines", 0).toInt()));
    parent_ = window();
    AttachToParent();
}

QVariantList MouseWheel::WriteProperties() const
{
    return {
        QVariantList{QStringLiteral("WheelPresent"), wheelPresent_},
        QVariantList{QStringLiteral("DefaultScrollLines"), defaultScrollLines_},
        QVariantList{QStringLiteral("ScrollLines"), scrollLines_},
    };
}

void MouseWheel::AttachToParent()
{
    if (!hostInUserMode())
        return;
    // Dropping any earlier filters first keeps a repeated attach from leaving two pairs at work.
    DetachFromParent();
    // At run time the control draws nothing.
    hide();
    detail::ModuleState& s = detail::State();
    s.CurrentControl = this;
    hostWindow_ = window();
    s.HostWindow = hostWindow_;
    auto* proc = new detail::WindowProc(this);
    hostWindow_->installEventFilter(proc);
    windowProc_ = proc;
    s.OldWindowProc = proc;
    auto* hook = new detail::MouseProc(this);
    // A filter on the application sees events for its other widgets too, not just those sent to
    // the host window.
    qApp->installEventFilter(hook);
    mouseHook_ = hook;
    s.MouseHook = hook;
}

void MouseWheel::DetachFromParent()
{
    if (!hostWindow_)
        return;
    // Deleting a QObject also removes it as an event filter, so no separate removal call is
    // needed.
    delete windowProc_.data();
    delete mouseHook_.data();
    detail::ModuleState& s = detail::State();
    // Another control may have attached since; its entries in the shared state must then stay.
    if (s.CurrentControl == this) {
        s.CurrentControl = nullptr;
        s.HostWindow = nullptr;
        s.LastDownValid = false;
    }
    hostWindow_ = nullptr;
}

void MouseWheel::RaiseWheelRotate(qint16 amount, int keys, int x, int y, QWidget* over)
{
    emit WheelRotate(amount, keys, x, y, over);
}

void MouseWheel::RaiseWheelButtonDoubleClick(int x, int y)
{
    emit WheelButtonDoubleClick(x, y);
}

void MouseWheel::RaiseWheelButtonDown(int x, int y)
{
    emit WheelButtonDown(x, y);
}

void MouseWheel::RaiseWheelButtonUp(int x, int y)
{
    emit WheelButtonUp(x, y);
}

void MouseWheel::paintEvent(QPaintEvent*)
{
    // The toolbox picture: a mouse with its wheel in red, in a single border.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Mid));
    // An outline drawn with a one-pixel pen extends one pixel past the rectangle's size, so 18 is
    // cut to 17 to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF body(5, 2, 8, 13);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(230, 230, 230));
    p.drawRoundedRect(body, 4, 4);
    p.drawLine(QPointF(9, 2), QPointF(9, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawRoundedRect(QRectF(8, 3.5, 2, 3), 1, 1);
}

} // namespace trundlex
