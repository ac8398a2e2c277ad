/*
 * Exercises the splitter on a real main window with a docked pane, mostly by calling StartDrag(),
 * DragMove() and EndDrag() directly with global points. A drag is judged by the width that
 * ResizeControl carries when it ends, so a spy on that signal is set up before the drag starts.
 * The expected widths are worked out from the width read at run time, because the layout decides
 * what the pane really gets. Each test builds its own Frame, so no drag or limit carries over to
 * the next.
 */
#include "mainwindow/cMDISplit.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

using namespace qv;

namespace
{

// A frame with a window area and a pane docked at the left, 200 pixels wide.
struct Frame {
    // Members are destroyed in reverse order, so the splitter goes first, while the pane and the
    // window still exist. The area and the pane are bare pointers because the window takes
    // ownership of both in the constructor.
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    QDockWidget* pane = new QDockWidget(QStringLiteral("pane"));
    cMDISplit split;

    Frame()
    {
        window.setCentralWidget(area);
        pane->setWidget(new QWidget);
        pane->setFeatures(QDockWidget::NoDockWidgetFeatures);
        window.addDockWidget(Qt::LeftDockWidgetArea, pane);
        window.resize(800, 500);
        window.show();
        // Comes after show(), when there is a laid-out window whose width can be shared out, and
        // before Attach(), so that the splitter meets the pane at its final width.
        window.resizeDocks({pane}, {200}, Qt::Horizontal);
        split.Attach(pane);
        split.setFullDrag(false);
    }

    QPoint strip() const
    {
        // Two pixels in from the right edge lies inside the 4-pixel strip: in a pane 200 wide the
        // strip covers x 196 to 199 and this gives 198.
        return pane->mapToGlobal(QPoint(pane->width() - 2, pane->height() / 2));
    }
    int paneWidth() const { return pane->width(); }
};

} // namespace

class TestMdiSplit : public QObject
{
    Q_OBJECT

private slots:
    void attachReadsThePane();
    void hitTestOnTheInnerStrip();
    void dragResizes();
    void neverNarrowerThanMinSize();
    void windowAreaKeepsSplitSize();
    void correctionKeepsTheReferencePoint();
    void clickWithoutMoving();
    void deactivationEndsTheDrag();
    void dragWithTheMouse();
    void detachIsSafe();
    void fullDragKeepsThePaneWithinLimits();
};

void TestMdiSplit::attachReadsThePane()
{
    Frame f;
    QCOMPARE(f.split.PaneWindow(), f.pane);
    // The frame docks its pane at the left, and that side reads as 3.
    QCOMPARE(f.split.PaneAlign(), 3);
    QCOMPARE(f.split.SplitSize(), 4);
    QCOMPARE(f.split.MinSize(), 16);
    QVERIFY(!f.split.FullDrag());
}

void TestMdiSplit::hitTestOnTheInnerStrip()
{
    Frame f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const int w = f.pane->width();
    auto at = [&](int x) { return f.pane->mapToGlobal(QPoint(x, 20)); };
    // The strip is as wide as SplitSize() and lies wholly inside the pane. With a width of 200, x
    // 199 and 196 hit, while 195 is already pane content and 200 is past the edge.
    QCOMPARE(f.split.SplitterHitTest(at(w - 1)), int(cMDISplit::HitRight));
    QCOMPARE(f.split.SplitterHitTest(at(w - 4)), int(cMDISplit::HitRight));
    QCOMPARE(f.split.SplitterHitTest(at(w - 5)), int(cMDISplit::HitNone));
    QCOMPARE(f.split.SplitterHitTest(at(w)), int(cMDISplit::HitNone));
}

void TestMdiSplit::dragResizes()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    const int before = f.paneWidth();
    const QPoint start = f.strip();
    f.split.StartDrag(start);
    QVERIFY(f.split.Dragging());
    f.split.DragMove(start + QPoint(30, 0));
    // The offset counts from the start point and not from the previous move, so 30 and then 50
    // give 50, not 80. The 7 pixels downwards have no effect on a pane docked at the left.
    f.split.DragMove(start + QPoint(50, 7));
    f.split.EndDrag();
    QVERIFY(!f.split.Dragging());
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized[0][0].toInt(), before + 50);
}

void TestMdiSplit::neverNarrowerThanMinSize()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    const QPoint start = f.strip();
    f.split.StartDrag(start);
    f.split.DragMove(start - QPoint(500, 0));
    f.split.EndDrag();
    // A move far past the minimum is cut back to MinSize() and not refused, so the drag still ends
    // with a usable width.
    QCOMPARE(resized[0][0].toInt(), 16);
}

void TestMdiSplit::windowAreaKeepsSplitSize()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    const QPoint start = f.strip();
    const int before = f.paneWidth();
    const int area = f.area->viewport()->width();
    // A move that would leave the area narrower than 4 pixels keeps the bar.
    f.split.StartDrag(start);
    // Unlike the minimum, this limit refuses the move as a whole. With a pane of 200 and an area
    // of 600, a move of 597 would leave 3, so the width stays 200 and is not cut to 796.
    f.split.DragMove(start + QPoint(area - 3, 0));
    f.split.EndDrag();
    QCOMPARE(resized[0][0].toInt(), before);
    // One that leaves exactly 4 goes through.
    f.split.StartDrag(start);
    // The first drag ended at the starting width, so the same start point and measurements still
    // hold. With the numbers above, 596 leaves 4 and the result is 796.
    f.split.DragMove(start + QPoint(area - 4, 0));
    f.split.EndDrag();
    QCOMPARE(resized[1][0].toInt(), before + area - 4);
}

void TestMdiSplit::correctionKeepsTheReferencePoint()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    const QPoint start = f.strip();
    const int before = f.paneWidth();
    f.split.StartDrag(start);
    // Past the minimum: the bar stops at 16 and the reference point stays.
    f.split.DragMove(start - QPoint(before, 0));
    // Back past the start: the bar moves by the pointer's travel from the
    // start point only, so it no longer sits under the pointer.
    f.split.DragMove(start + QPoint(10, 0));
    f.split.EndDrag();
    // The minimum of 16 plus the 10 pixels between the start point and the last position, whatever
    // the width was at first.
    QCOMPARE(resized[0][0].toInt(), 26);
}

void TestMdiSplit::clickWithoutMoving()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    f.split.StartDrag(f.strip());
    f.split.EndDrag();
    // A drag without a move still reports, so receivers of ResizeControl must cope with an
    // unchanged width.
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized[0][0].toInt(), f.paneWidth());
}

void TestMdiSplit::deactivationEndsTheDrag()
{
    Frame f;
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    f.split.StartDrag(f.strip());
    QEvent deactivate(QEvent::WindowDeactivate);
    // sendEvent() delivers before it returns, so the drag must be over at once, with its width
    // reported and no EndDrag() call.
    QCoreApplication::sendEvent(&f.window, &deactivate);
    QVERIFY(!f.split.Dragging());
    QCOMPARE(resized.count(), 1);
}

void TestMdiSplit::dragWithTheMouse()
{
    Frame f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy resized(&f.split, &cMDISplit::ResizeControl);
    const int before = f.paneWidth();
    // Looks up whichever child widget lies on top at the strip, since that is the one a real press
    // would reach.
    QWidget* strip = f.window.childAt(f.window.mapFromGlobal(f.strip()));
    QVERIFY(strip);
    QCOMPARE(strip->cursor().shape(), Qt::SizeHorCursor);
    const QPoint local = strip->mapFromGlobal(f.strip());
    QTest::mousePress(strip, Qt::LeftButton, {}, local);
    QTest::mouseMove(strip, local + QPoint(40, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, local + QPoint(40, 0));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized[0][0].toInt(), before + 40);
}

void TestMdiSplit::detachIsSafe()
{
    cMDISplit split;
    // Detaching must do no harm before a pane was ever attached, nor when repeated.
    split.Detach();
    split.Detach();
    Frame f;
    f.split.Detach();
    f.split.Detach();
    QVERIFY(!f.split.PaneWindow());
    // The side outlives the pane: only the pane pointer is cleared.
    QCOMPARE(f.split.PaneAlign(), 3);
}

void TestMdiSplit::fullDragKeepsThePaneWithinLimits()
{
    Frame f;
    f.split.setMaxSize(300);
    f.split.setFullDrag(true);
    // In full drag the limits sit on the pane itself, the lower one from MinSize() and the upper
    // one from setMaxSize().
    QCOMPARE(f.pane->minimumWidth(), 16);
    QCOMPARE(f.pane->maximumWidth(), 300);
    // Back to bar mode: the pane's own limits return.
    f.split.setFullDrag(false);
    QVERIFY(f.pane->maximumWidth() > 300);
}

QTEST_MAIN(TestMdiSplit)
#include "tst_mdisplit.moc"
