/*
 * Drives the wheel control with synthetic events and reads the outcome back through signal spies.
 * A Form builds a window whose control has already read its properties; sendWheel or QTest then
 * delivers the input, and the spies show which signals came out and with which values. Wheel
 * events can go to a window that was never shown, but the middle-button events and the search for
 * the widget under the pointer need showActive first. State() is shared by the whole thread, so
 * the cases count on a dying control to clear its entries there.
 */
#include "wheel/MouseWheel.h"
#include "wheel/Trundlex.h"
#include "wheel/WheelModule.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using trundlex::MouseWheel;

namespace
{

// A form with a named control, an unnamed inner widget and the wheel control.
struct Form {
    // The window owns the three widgets below, so they die with it and the pointers must not be
    // used after that.
    QWidget window;
    QLabel* named = nullptr;
    QLabel* unnamed = nullptr;
    MouseWheel* wheel = nullptr;

    // With userMode false the form plays a host that is being designed, where the control must not
    // start watching.
    explicit Form(bool userMode = true)
    {
        // Set before ReadProperties runs, because that call decides whether to watch the window.
        if (!userMode)
            window.setProperty("UserMode", false);
        window.resize(300, 200);
        auto* layout = new QVBoxLayout(&window);
        named = new QLabel(QStringLiteral("named"), &window);
        named->setObjectName(QStringLiteral("lblNamed"));
        unnamed = new QLabel(QStringLiteral("unnamed"), &window);
        layout->addWidget(named);
        layout->addWidget(unnamed);
        layout->addStretch();
        wheel = new MouseWheel(&window);
        // The keys are in lower case on purpose: persistedProperties expects their values to
        // arrive, so the lookup must ignore case.
        wheel->ReadProperties({{QStringLiteral("wheelpresent"), true},
                               {QStringLiteral("defaultscrolllines"), 3},
                               {QStringLiteral("scrolllines"), 0}});
    }

    // Middle-button events count only while QApplication::activeWindow() is the watched window,
    // and QApplication::widgetAt finds only widgets on the screen. Activation is asynchronous,
    // hence the wait.
    void showActive()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// Delivers one wheel event synchronously, so a spy can be read right after the call. The angle is
// in eighths of a degree, 120 to a notch, and only its y part is reported. Here the modifiers come
// before the buttons, the reverse of the QWheelEvent constructor.
void sendWheel(QObject* target, QPoint local, QPoint global, QPoint angle,
               Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButtons buttons = {})
{
    QWheelEvent ev(local, global, QPoint(), angle, buttons, mods, Qt::NoScrollPhase, false);
    // As the platform delivers it, so that a widget that ignores the wheel
    // hands the event on to its parent.
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(target, &ev);
}

} // namespace

class TestTrundlex : public QObject
{
    Q_OBJECT

private slots:
    void rotationAmount_data();
    void rotationAmount();
    void wheelRotateReportsAndPassesOn();
    void keyFlags_data();
    void keyFlags();
    void rotatingOverIsTheFormsOwnControl();
    void sidewaysWheelIsNotReported();
    void designModeWatchesNothing();
    void middleButtonWhileActive();
    void middleButtonDoubleClick();
    void middleButtonIgnoredWhenAnotherWindowIsActive();
    void persistedProperties();
    void createdByNameFromTheLoadedLibrary();
    void destroyedControlStopsWatching();
};

// The keys column matters because the whole packed number is divided, low word included. A delta
// of 60 without keys gives exactly 0.5, and the tie goes to the even 0; with keys 4 the quotient
// is slightly above 0.5 and rounds to 1. The ties 1.5 and 2.5 both give 2.
void TestTrundlex::rotationAmount_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("expected");
    QTest::newRow("one notch away") << 120 << 0 << 1;
    QTest::newRow("two notches towards") << -240 << 0 << -2;
    QTest::newRow("half notch, tie to even") << 60 << 0 << 0;
    QTest::newRow("half notch with shift") << 60 << 4 << 1;
    QTest::newRow("half notch towards") << -60 << 0 << 0;
    QTest::newRow("one and a half") << 180 << 0 << 2;
    QTest::newRow("two and a half") << 300 << 0 << 2;
}

void TestTrundlex::rotationAmount()
{
    QFETCH(int, delta);
    QFETCH(int, keys);
    QFETCH(int, expected);
    // The narrowing to an unsigned 16-bit value keeps the sign bits of a negative delta out of the
    // shift. For example, -240 becomes 0xFF10, the packed word 0xFF100000 is negative again as a
    // signed number, and the result is -2.
    const std::int32_t wParam =
        std::int32_t((std::uint32_t(std::uint16_t(qint16(delta))) << 16) | std::uint32_t(keys));
    QCOMPARE(int(trundlex::detail::RotationAmount(wParam)), expected);
}

void TestTrundlex::wheelRotateReportsAndPassesOn()
{
    Form form;
    QCOMPARE(form.wheel->HostWindow(), &form.window);
    QVERIFY(form.wheel->isHidden());
    QSignalSpy spy(form.wheel, &MouseWheel::WheelRotate);

    // A widget below the form still gets the event after the control saw it.
    struct Counter : QObject {
        int wheels = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel)
                ++wheels;
            return false;
        }
    } counter;
    form.window.installEventFilter(&counter);

    // The local and global points disagree on purpose: X and Y must come from the global one. Its
    // negative x also shows that the sign survives the narrowing to 16 bits.
    sendWheel(&form.window, QPoint(5, 5), QPoint(-20, 700), QPoint(0, -240));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<qint16>(), qint16(-2));
    QCOMPARE(spy[0][1].toInt(), 0);
    QCOMPARE(spy[0][2].toInt(), -20);
    QCOMPARE(spy[0][3].toInt(), 700);
    QCOMPARE(counter.wheels, 1);

    // Less than half a notch is still reported, as 0.
    sendWheel(&form.window, QPoint(5, 5), QPoint(5, 5), QPoint(0, 60));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[1][0].value<qint16>(), qint16(0));
}

// The expected values are sums of the control's own flags, not of Qt's: shift 4 and control 8 give
// 12, left 1 and right 2 give 3, and middle 16 with the X buttons 32 and 64 gives 112.
void TestTrundlex::keyFlags_data()
{
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("shift and control") << int(Qt::ShiftModifier | Qt::ControlModifier) << 0 << 12;
    QTest::newRow("left and right") << 0 << int(Qt::LeftButton | Qt::RightButton) << 3;
    QTest::newRow("middle and x buttons")
        << 0 << int(Qt::MiddleButton | Qt::XButton1 | Qt::XButton2) << 112;
}

void TestTrundlex::keyFlags()
{
    QFETCH(int, mods);
    QFETCH(int, buttons);
    QFETCH(int, expected);
    Form form;
    QSignalSpy spy(form.wheel, &MouseWheel::WheelRotate);
    // The vertical angle must not be zero, or the filter would drop the event before the flags are
    // reported.
    sendWheel(&form.window, QPoint(1, 1), QPoint(1, 1), QPoint(0, 120), Qt::KeyboardModifiers(mods),
              Qt::MouseButtons(buttons));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][1].toInt(), expected);
}

void TestTrundlex::rotatingOverIsTheFormsOwnControl()
{
    Form form;
    form.showActive();
    QSignalSpy spy(form.wheel, &MouseWheel::WheelRotate);
    QWindow* handle = form.window.windowHandle();
    QVERIFY(handle);

    // Through the window, as the platform delivers it: the label ignores the
    // wheel, so the event reaches the form and is reported there.
    const QPoint overNamed = form.named->geometry().center();
    // Sent to the QWindow, so Qt itself picks the label under the local point; the global point is
    // what the search for the widget uses.
    sendWheel(handle, overNamed, form.window.mapToGlobal(overNamed), QPoint(0, 120));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][4].value<QWidget*>(), form.named);

    const QPoint overUnnamed = form.unnamed->geometry().center();
    sendWheel(handle, overUnnamed, form.window.mapToGlobal(overUnnamed), QPoint(0, 120));
    QCOMPARE(spy.count(), 2);
    // The label is found under the pointer but has no object name, so it does not count as a
    // control of the form.
    QCOMPARE(spy[1][4].value<QWidget*>(), nullptr);

    // Two pixels in from the bottom right corner lies in the layout's margin, where the form
    // itself is under the pointer. The search covers only the form's children, so the answer is
    // nullptr.
    const QPoint overForm(form.window.width() - 2, form.window.height() - 2);
    sendWheel(handle, overForm, form.window.mapToGlobal(overForm), QPoint(0, 120));
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy[2][4].value<QWidget*>(), nullptr);
}

void TestTrundlex::sidewaysWheelIsNotReported()
{
    Form form;
    QSignalSpy spy(form.wheel, &MouseWheel::WheelRotate);
    sendWheel(&form.window, QPoint(1, 1), QPoint(1, 1), QPoint(120, 0));
    QCOMPARE(spy.count(), 0);
}

void TestTrundlex::designModeWatchesNothing()
{
    Form form(false);
    // Shown and active, so that an inactive window cannot be the reason why the presses go
    // unreported.
    form.showActive();
    QVERIFY(!form.wheel->HostWindow());
    QSignalSpy rotate(form.wheel, &MouseWheel::WheelRotate);
    QSignalSpy down(form.wheel, &MouseWheel::WheelButtonDown);
    sendWheel(&form.window, QPoint(1, 1), QPoint(1, 1), QPoint(0, 120));
    QTest::mousePress(form.window.windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10));
    QTest::mouseRelease(form.window.windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10));
    QCOMPARE(rotate.count(), 0);
    QCOMPARE(down.count(), 0);
}

void TestTrundlex::middleButtonWhileActive()
{
    Form form;
    form.showActive();
    QSignalSpy down(form.wheel, &MouseWheel::WheelButtonDown);
    QSignalSpy up(form.wheel, &MouseWheel::WheelButtonUp);
    QWindow* handle = form.window.windowHandle();
    const QPoint at = form.named->geometry().center();
    const QPoint global = form.window.mapToGlobal(at);

    // The 600 ms wait sets this press apart from an earlier one, since the record of the last
    // counted press belongs to the thread and not to this form.
    QTest::mousePress(handle, Qt::MiddleButton, {}, at, 600);
    QTest::mouseRelease(handle, Qt::MiddleButton, {}, at);
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    // The press was given in window coordinates, but the signal carries screen coordinates.
    QCOMPARE(down[0][0].toInt(), global.x());
    QCOMPARE(down[0][1].toInt(), global.y());

    // Other buttons raise nothing.
    QTest::mousePress(handle, Qt::LeftButton, {}, at, 600);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    QTest::mousePress(handle, Qt::RightButton, {}, at, 600);
    QTest::mouseRelease(handle, Qt::RightButton, {}, at);
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
}

void TestTrundlex::middleButtonDoubleClick()
{
    Form form;
    form.showActive();
    QSignalSpy down(form.wheel, &MouseWheel::WheelButtonDown);
    QSignalSpy up(form.wheel, &MouseWheel::WheelButtonUp);
    QSignalSpy dbl(form.wheel, &MouseWheel::WheelButtonDoubleClick);
    QWindow* handle = form.window.windowHandle();
    const QPoint at(20, 20);
    QTest::mouseDClick(handle, Qt::MiddleButton, {}, at);
    // The first press counts and is remembered; the second, close in time and place, is taken as
    // part of a double click and dropped. Releases have no such test, so both are reported.
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
    QCOMPARE(dbl.count(), 0);
    // The next press after the double click counts again.
    QTest::mousePress(handle, Qt::MiddleButton, {}, at);
    // The dropped press cleared LastDownValid, so this one has nothing to be compared with and
    // starts anew.
    QCOMPARE(down.count(), 2);
}

void TestTrundlex::middleButtonIgnoredWhenAnotherWindowIsActive()
{
    Form form;
    form.showActive();
    // Declared after the form, so it is destroyed first and its parent window does not delete it a
    // second time.
    QDialog dialog(&form.window);
    dialog.setModal(true);
    dialog.resize(100, 100);
    dialog.show();
    dialog.windowHandle()->requestActivate();
    // The activation request returns at once, so the test polls until the dialog is really the
    // active window.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QSignalSpy down(form.wheel, &MouseWheel::WheelButtonDown);
    QTest::mousePress(dialog.windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10), 600);
    QTest::mouseRelease(dialog.windowHandle(), Qt::MiddleButton, {}, QPoint(10, 10));
    // The application filter does see this press, but the active window is the dialog and not the
    // watched form.
    QCOMPARE(down.count(), 0);
}

void TestTrundlex::persistedProperties()
{
    Form form;
    QCOMPARE(form.wheel->WheelPresent(), true);
    QCOMPARE(form.wheel->DefaultScrollLines(), qint16(3));
    QCOMPARE(form.wheel->Parent(), &form.window);

    QSignalSpy changed(form.wheel, &MouseWheel::PropertyChanged);
    // A negative count is accepted, because the setter stores the value without a range check.
    form.wheel->setScrollLines(-7);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toString(), QStringLiteral("ScrollLines"));

    const QVariantList saved = form.wheel->WriteProperties();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved[0].toList(), (QVariantList{QStringLiteral("WheelPresent"), true}));
    QCOMPARE(saved[1].toList(), (QVariantList{QStringLiteral("DefaultScrollLines"), 3}));
    QCOMPARE(saved[2].toList(), (QVariantList{QStringLiteral("ScrollLines"), -7}));

    // A set without the keys reads the defaults.
    QWidget host;
    // The control lives on the stack, so it must be declared after its parent and be destroyed
    // before it.
    MouseWheel empty(&host);
    empty.ReadProperties({});
    QCOMPARE(empty.WheelPresent(), false);
    QCOMPARE(empty.DefaultScrollLines(), qint16(0));
    QCOMPARE(empty.ScrollLines(), qint16(0));

    // First placement asks the system and tells the host what changed.
    QWidget fresh;
    MouseWheel placed(&fresh);
    QSignalSpy told(&placed, &MouseWheel::PropertyChanged);
    placed.InitProperties();
    // Only the names and their order are checked, as the values depend on the system. ScrollLines
    // is not among the names told.
    QCOMPARE(told.count(), 3);
    QCOMPARE(told[0][0].toString(), QStringLiteral("Parent"));
    QCOMPARE(told[1][0].toString(), QStringLiteral("WheelPresent"));
    QCOMPARE(told[2][0].toString(), QStringLiteral("DefaultScrollLines"));
    QCOMPARE(placed.HostWindow(), &fresh);
    QCOMPARE(placed.size(), QSize(18, 18));
}

void TestTrundlex::createdByNameFromTheLoadedLibrary()
{
    // The library is expected beside the test program, under its Linux file name.
    QLibrary lib(QCoreApplication::applicationDirPath() + QStringLiteral("/libtrundlex.so"));
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    using Create = QObject* (*)(const char*, QWidget*);
    // The compiler cannot check a resolved symbol, so the Create type must be kept equal to the
    // declaration in Trundlex.h by hand.
    auto create = reinterpret_cast<Create>(lib.resolve("TrundlexCreateObject"));
    QVERIFY(create);
    QWidget host;
    QVERIFY(!create("Trundlex.Other", &host));
    QObject* control = create("Trundlex.MouseWheel", &host);
    QVERIFY(control);
    // The host owns the control and deletes it; the library is not unloaded here, so the control's
    // code is still present at that time.
    QCOMPARE(control->parent(), &host);
    // The method and the argument type are matched by name at run time. The extra parentheses keep
    // the commas of the map from splitting the macro's arguments.
    QVERIFY(QMetaObject::invokeMethod(
        control, "ReadProperties",
        Q_ARG(QVariantMap, (QVariantMap{{QStringLiteral("WheelPresent"), true}}))));
    QCOMPARE(control->property("WheelPresent").toBool(), true);

    // The host reaches the events by their signature alone.
    QVERIFY(control->metaObject()->indexOfSignal("WheelRotate(qint16,int,int,int,QWidget*)") >= 0);
    // SIGNAL normalizes the spaces away, whereas indexOfSignal needs the signature already written
    // without them.
    QSignalSpy spy(control, SIGNAL(WheelRotate(qint16, int, int, int, QWidget*)));
    sendWheel(&host, QPoint(1, 1), QPoint(1, 1), QPoint(0, -120));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<qint16>(), qint16(-1));
}

void TestTrundlex::destroyedControlStopsWatching()
{
    Form form;
    delete form.wheel;
    form.wheel = nullptr;
    QVERIFY(!trundlex::detail::State().CurrentControl);
    // The window is still alive, so its QPointer does not clear itself: a null here shows that
    // destroying the control ended the watching.
    QVERIFY(!trundlex::detail::State().HostWindow);
    // Nothing is left to raise events (and nothing crashes).
    sendWheel(&form.window, QPoint(1, 1), QPoint(1, 1), QPoint(0, 120));
    QTest::mousePress(&form.window, Qt::MiddleButton);
}

// Creates the QApplication that the widgets need before the slots run one by one.
QTEST_MAIN(TestTrundlex)
#include "tst_trundlex.moc"
