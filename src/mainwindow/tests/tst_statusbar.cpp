/*
 * Checks the status bar's six panels through its public calls, its signals and the rectangles it
 * computes. Data-driven tests cover the starting state, the SetPanel() rules, the index check and
 * the two layouts, one fixed for widths up to 492 and one measured from the right edge above that.
 * The pointer position and the lock keys are supplied by callbacks, so the timer test depends on
 * neither the real keyboard nor the real pointer. Tests that depend on a size or on mouse input
 * show the bar first, because Qt holds back resize events while a widget is hidden.
 */
#include "core/ErrorHandler.h"
#include "mainwindow/ctlStatusbar.h"

#include <QSignalSpy>
#include <QTest>

using namespace qv;

class TestStatusbar : public QObject
{
    Q_OBJECT

private slots:
    void panelsAtCreation_data();
    void panelsAtCreation();
    void setPanel_data();
    void setPanel();
    void indexOutsideThePanelsIsRefused_data();
    void indexOutsideThePanelsIsRefused();
    void layout_data();
    void layout();
    void neverLowerThan24();
    void border();
    void shownText();
    void mouseOverAndClicks();
    void keyStateTimer();
    void missingBitmapIsAControlError();
    void persistedProperties();
};

void TestStatusbar::panelsAtCreation_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // An image of -1 means the panel has none. The positions are those of the fixed layout: the
    // first panel ends at 2 + 270 = 272 and the next starts at 277. The user panel runs to 382 and
    // so overlaps the mail panel, which starts at 372; mouseOverAndClicks() relies on that.
    QTest::newRow("messages") << 0 << "" << 106 << true << 2 << 270;
    QTest::newRow("user") << 1 << "" << 108 << true << 277 << 105;
    QTest::newRow("mail") << 2 << "" << 109 << false << 372 << 18;
    QTest::newRow("caps") << 3 << "CAPS" << -1 << true << 395 << 40;
    QTest::newRow("num") << 4 << "NUM" << -1 << true << 440 << 40;
    QTest::newRow("strip") << 5 << "" << -1 << false << 485 << 3;
}

void TestStatusbar::panelsAtCreation()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, image);
    QFETCH(bool, sunken);
    QFETCH(int, left);
    QFETCH(int, width);
    ctlStatusbar bar;
    QCOMPARE(bar.objectName(), QStringLiteral("Statusbar1"));
    QCOMPARE(bar.panel(index).Text, text);
    QCOMPARE(int(bar.GetPanelImage(qint16(index))), image);
    QCOMPARE(bar.panel(index).Sunken, sunken);
    QVERIFY(bar.IsPanelEnabled(index));
    QCOMPARE(int(bar.panelRect(index).Left), left);
    QCOMPARE(int(bar.panelRect(index).Width), width);
    QCOMPARE(int(bar.panelRect(index).Top), 2);
    QCOMPARE(int(bar.panelRect(index).Height), 20);
    QCOMPARE(bar.font().family(), QStringLiteral("Tahoma"));
}

void TestStatusbar::setPanel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expectedImage");
    QTest::addColumn<QString>("expectedText");
    // For the image, -1 leaves it alone, 0 takes it away so that it reads back as -1, and other
    // numbers replace it. For the text, an empty string means no change, which is why a caller who
    // wants a blank panel has to pass a space.
    QTest::newRow("nothing to change") << 0 << -1 << "" << 106 << "";
    QTest::newRow("image 0 removes the mail image") << 2 << 0 << "" << -1 << "";
    QTest::newRow("text only keeps the image") << 1 << -1 << "A" << 108 << "A";
    QTest::newRow("both") << 2 << 110 << "x" << 110 << "x";
    QTest::newRow("a blank blanks the text") << 0 << -1 << " " << 106 << " ";
}

void TestStatusbar::setPanel()
{
    QFETCH(int, index);
    QFETCH(int, image);
    QFETCH(QString, text);
    QFETCH(int, expectedImage);
    QFETCH(QString, expectedText);
    ctlStatusbar bar;
    bar.SetPanel(qint16(index), qint16(image), text);
    QCOMPARE(int(bar.GetPanelImage(qint16(index))), expectedImage);
    QCOMPARE(bar.panel(index).Text, expectedText);
    // An empty text never clears one that is there.
    bar.SetPanel(qint16(index), -1, QString());
    QCOMPARE(bar.panel(index).Text, expectedText);
}

void TestStatusbar::indexOutsideThePanelsIsRefused_data()
{
    QTest::addColumn<int>("index");
    // The panels run from 0 to 5, so -1 and 6 are the nearest indexes outside on either side.
    QTest::newRow("below") << -1;
    QTest::newRow("above") << 6;
}

void TestStatusbar::indexOutsideThePanelsIsRefused()
{
    QFETCH(int, index);
    ctlStatusbar bar;
    // Turns the outcome of a call into a number that can be compared: the number of the thrown
    // Error, or 0 when nothing was thrown. An exception of another type is not caught here and
    // fails the test.
    auto number = [](auto call) {
        try {
            call();
        } catch (const Error& e) {
            return int(e.number());
        }
        return 0;
    };
    QCOMPARE(number([&] { bar.SetPanel(qint16(index), 0, "x"); }), 9);
    QCOMPARE(number([&] { bar.GetPanelImage(qint16(index)); }), 9);
    QCOMPARE(number([&] { bar.IsPanelEnabled(index); }), 9);
    QCOMPARE(number([&] { bar.SetPanelEnabled(qint16(index), false); }), 9);
}

void TestStatusbar::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("firstWidth");
    // Widths of 492 and 493 sit on either side of the switch between the layouts. Above it the
    // positions count back from the right edge: the strip is at width - 5 and the user panel at
    // width - 224, so 493 gives 488 and 269, and 802 gives 797 and 578. The first panel takes up
    // the rest, ending 4 pixels before the user panel: 269 - 4 - 2 = 263.
    QTest::newRow("fixed at 492") << 492 << QList<int>{2, 277, 372, 395, 440, 485} << 270;
    QTest::newRow("from the right at 493") << 493 << QList<int>{2, 269, 378, 400, 444, 488} << 263;
    QTest::newRow("wide") << 802 << QList<int>{2, 578, 687, 709, 753, 797} << 572;
}

void TestStatusbar::layout()
{
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(int, firstWidth);
    ctlStatusbar bar;
    bar.resize(width, 24);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(int(bar.panelRect(i).Left), lefts[i]);
    QCOMPARE(int(bar.panelRect(0).Width), firstWidth);
    if (width > 492) {
        // The strip ends 2 pixels before the right edge.
        QCOMPARE(width - (bar.panelRect(5).Left + bar.panelRect(5).Width), 2);
    }
}

void TestStatusbar::neverLowerThan24()
{
    ctlStatusbar bar;
    bar.show();
    // The bar is already visible, so the resize takes effect at once and the height can be read on
    // the next line.
    bar.resize(600, 10);
    QCOMPARE(bar.height(), 24);
}

void TestStatusbar::border()
{
    ctlStatusbar bar;
    bar.resize(600, 24);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setBorder(true);
    // The border moves the panels in by one pixel at the top and at the bottom: 3 + 18 + 3 fills
    // the height of 24, as 2 + 20 + 2 does without it.
    QCOMPARE(int(bar.panelRect(0).Top), 3);
    bar.resize(601, 24);
    QCOMPARE(int(bar.panelRect(0).Height), 18);
    // At 400 the fixed layout applies, which makes no room for the border. The rectangles go back
    // to 2 and 20 although Border() still reads true.
    bar.resize(400, 24);
    QCOMPARE(int(bar.panelRect(0).Top), 2);
    QCOMPARE(int(bar.panelRect(0).Height), 20);
    QVERIFY(bar.Border());
}

void TestStatusbar::shownText()
{
    const QFontMetrics fm(QFont(QStringLiteral("Tahoma"), 9));
    // The last two arguments are the pixels already taken up in the panel and the panel's full
    // width, so the text has 270 - 22 = 248 to fit into.
    QCOMPARE(ctlStatusbar::ShownText("short", fm, 22, 270), QStringLiteral("short"));
    const QString longText(200, QLatin1Char('m'));
    const QString shown = ctlStatusbar::ShownText(longText, fm, 22, 270);
    QVERIFY(shown.endsWith("..."));
    const QString prefix = shown.chopped(3);
    QVERIFY(longText.startsWith(prefix));
    // The fit is measured with four points although three are drawn, which leaves a little room at
    // the end. Together with the next check this proves the cut is the longest possible: one
    // character more would pass 270.
    QVERIFY(fm.horizontalAdvance(prefix + "....") + 22 <= 270);
    QVERIFY(fm.horizontalAdvance(longText.left(prefix.size() + 1) + "....") + 22 > 270);
    // A single character that does not fit is still drawn, with the points.
    QCOMPARE(ctlStatusbar::ShownText("W", fm, 6, 3), QStringLiteral("W..."));
}

void TestStatusbar::mouseOverAndClicks()
{
    ctlStatusbar bar;
    bar.resize(480, 24);
    // Reports the pointer as resting on the bar for the whole test. As keyStateTimer() shows, a
    // timer tick then leaves the key panels alone.
    bar.setPointerOverBar([] { return true; });
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy over(&bar, &ctlStatusbar::PanelMouseOver);
    QSignalSpy click(&bar, &ctlStatusbar::PanelClick);
    QSignalSpy right(&bar, &ctlStatusbar::PanelRightClick);

    // Panels 1 and 2 overlap; the first one wins.
    QTest::mouseMove(&bar, QPoint(380, 10));
    // At 480 pixels the fixed layout applies, so x 380 lies in panel 1 (277 to 382) and also in
    // panel 2 (372 to 390). By 386 panel 1 has ended.
    QCOMPARE(over.last()[0].value<qint16>(), qint16(1));
    QTest::mouseMove(&bar, QPoint(386, 10));
    QCOMPARE(over.last()[0].value<qint16>(), qint16(2));
    QVERIFY(bar.panel(2).Highlighted);
    QVERIFY(!bar.panel(1).Highlighted);

    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(386, 10));
    // The click is reported on the press, before the button is released, and the mail panel is
    // sunken from that moment.
    QCOMPARE(click.count(), 1);
    QCOMPARE(click[0][0].value<qint16>(), qint16(2));
    QVERIFY(bar.panel(2).Sunken);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(386, 10));

    // Into the gap before panel 3: nothing is under the pointer.
    QTest::mouseMove(&bar, QPoint(392, 10));
    // Panel 2 ends at 390 and panel 3 begins at 395. Leaving the panels is reported too, as index
    // -1, so a receiver must not use the value as a panel index unchecked.
    QCOMPARE(over.last()[0].value<qint16>(), qint16(-1));
    QVERIFY(!bar.panel(2).Highlighted);

    // The middle button raises the mail button but clicks nothing.
    QTest::mousePress(&bar, Qt::MiddleButton, {}, QPoint(386, 10));
    // No move came before this press, so the press itself finds the panel under the pointer and
    // highlights it.
    QVERIFY(bar.panel(2).Highlighted);
    QVERIFY(!bar.panel(2).Sunken);
    QCOMPARE(click.count(), 1);
    QTest::mouseRelease(&bar, Qt::MiddleButton, {}, QPoint(386, 10));

    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(300, 10));
    // The right button has its own signal; x 300 is well inside panel 1, clear of the overlap.
    QCOMPARE(right.count(), 1);
    QCOMPARE(right[0][0].value<qint16>(), qint16(1));
    QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(300, 10));
}

void TestStatusbar::keyStateTimer()
{
    ctlStatusbar bar;
    // The first value drives panel 3 (CAPS) and the second panel 4 (NUM). The callbacks below
    // capture by reference, so changing these variables changes what the next tick reads.
    std::optional<LockKeyState> keys = LockKeyState{true, false};
    bool overBar = false;
    bar.setLockReader([&] { return keys; });
    bar.setPointerOverBar([&] { return overBar; });

    // The tick is called directly, so the test need not wait for the timer and each step sees
    // exactly one reading.
    bar.tmrHost_Timer();
    QVERIFY(bar.IsPanelEnabled(3));
    QVERIFY(!bar.IsPanelEnabled(4));

    // While the pointer rests on the bar nothing changes.
    overBar = true;
    keys = LockKeyState{false, true};
    bar.tmrHost_Timer();
    QVERIFY(bar.IsPanelEnabled(3));
    QVERIFY(!bar.IsPanelEnabled(4));

    overBar = false;
    bar.tmrHost_Timer();
    // The change held back during the previous tick is picked up by the first one after the
    // pointer has left.
    QVERIFY(!bar.IsPanelEnabled(3));
    QVERIFY(bar.IsPanelEnabled(4));

    // Where the platform cannot tell, the panels stay as they are.
    keys.reset();
    bar.tmrHost_Timer();
    QVERIFY(!bar.IsPanelEnabled(3));
    QVERIFY(bar.IsPanelEnabled(4));
}

void TestStatusbar::missingBitmapIsAControlError()
{
    ctlStatusbar bar;
    QSignalSpy errors(&bar, &ctlStatusbar::ControlError);
    bar.SetPanel(0, 150, QString());
    // The error is there as soon as SetPanel() returns, on a bar that was never shown, so the
    // drawing happens inside the call. It reaches the owner as a signal and not as an exception,
    // unlike a bad index.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors[0][0].toInt(), 326);
    QCOMPARE(errors[0][2].toString(), QStringLiteral("paintScreen"));
}

void TestStatusbar::persistedProperties()
{
    ctlStatusbar bar;
    // Properties that still have their default value are left out, so a new bar writes an empty
    // map.
    QVERIFY(bar.WriteProperties().isEmpty());
    bar.ReadProperties({{"Border", true}});
    QCOMPARE(bar.WriteProperties(), (QVariantMap{{"Border", true}}));
    bar.ReadProperties({{"Enabled", false}});
    QVERIFY(!bar.isEnabled());
    // Border was true before this read and is missing from the map that was read, so it went back
    // to its default. Reading replaces the whole state and does not merge into it.
    QCOMPARE(bar.WriteProperties(), (QVariantMap{{"Enabled", false}}));
}

QTEST_MAIN(TestStatusbar)
#include "tst_statusbar.moc"
