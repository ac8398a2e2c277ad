#pragma once

#include "wheel/TrundlexExport.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

namespace trundlex
{

namespace detail
{
class WindowProc;
class MouseProc;
} // namespace detail

// The wheel events control. Placed once on a window, it reports every wheel
// event that reaches that window (WheelRotate) and, while that window is the
// active one, every middle-button press and release of the program
// (WheelButtonDown, WheelButtonUp). It draws nothing at run time and keeps
// three persisted properties.
//
// A host that loads the library at run time reaches it by name: the
// properties below, the invokable methods and the signals, whose signatures
// are part of the library's contract.
class TRUNDLEX_EXPORT MouseWheel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint16 ScrollLines READ ScrollLines WRITE setScrollLines)
    Q_PROPERTY(bool WheelPresent READ WheelPresent DESIGNABLE false)
    Q_PROPERTY(QObject* Parent READ Parent)
    Q_PROPERTY(qint16 DefaultScrollLines READ DefaultScrollLines)

public:
    // The key-state flags that WheelRotate combines in VirtualKeysDown.
    enum VirtualKeys {
        vkControl = 8,
        vkLButton = 1,
        vkMButton = 16,
        vkRButton = 2,
        vkShift = 4,
        vkXButton1 = 32,
        vkXButton2 = 64,
    };
    Q_ENUM(VirtualKeys)

    explicit MouseWheel(QWidget* parent = nullptr);
    ~MouseWheel() override;

    qint16 ScrollLines() const { return scrollLines_; }
    // Stored as it comes; the control itself never uses it.
    void setScrollLines(qint16 intScrollLines);
    bool WheelPresent() const { return wheelPresent_; }
    QObject* Parent() const { return parent_; }
    qint16 DefaultScrollLines() const { return defaultScrollLines_; }

    // The window being watched; nullptr until watching starts.
    QWidget* HostWindow() const { return hostWindow_; }

    // The host's property store. A control placed for the first time gets
    // InitProperties (it asks the system about the wheel); a saved control
    // gets ReadProperties with its saved set. Either one starts watching the
    // containing window unless the host is being designed (a false "UserMode"
    // property on the host or one of its parents).
    Q_INVOKABLE void InitProperties();
    Q_INVOKABLE void ReadProperties(const QVariantMap& bag);
    // The persisted set in its fixed order: pairs [name, value].
    Q_INVOKABLE QVariantList WriteProperties() const;

signals:
    void WheelRotate(qint16 RotationAmount, int VirtualKeysDown, int X, int Y,
                     QWidget* RotatingOverHwnd);
    // Declared for the contract; never raised.
    void WheelButtonDoubleClick(int X, int Y);
    void WheelButtonDown(int X, int Y);
    void WheelButtonUp(int X, int Y);
    // Tells the host that a property changed (for saving).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class detail::WindowProc;
    friend class detail::MouseProc;

    void AttachToParent();
    void DetachFromParent();
    bool hostInUserMode() const;

    void RaiseWheelRotate(qint16 amount, int keys, int x, int y, QWidget* over);
    void RaiseWheelButtonDoubleClick(int x, int y);
    void RaiseWheelButtonDown(int x, int y);
    void RaiseWheelButtonUp(int x, int y);

    qint16 scrollLines_ = 0;
    bool wheelPresent_ = false;
    qint16 defaultScrollLines_ = 0;
    QPointer<QWidget> hostWindow_;
    QPointer<QObject> parent_;
    QPointer<QObject> windowProc_;
    QPointer<QObject> mouseHook_;
};

} // namespace trundlex
