#include "platform/Twips.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/forms/PageLayout.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace qv;

namespace
{

template <typename W> W* tagged(QWidget* parent, const QRect& geometry, const char* tag)
{
    auto* w = new W(parent);
    w->setGeometry(geometry);
    if (tag)
        w->setProperty("Tag", QString::fromLatin1(tag));
    return w;
}

QFrame* line(QWidget* parent, const QRect& geometry, const char* tag)
{
    auto* f = tagged<QFrame>(parent, geometry, tag);
    f->setFrameShape(QFrame::HLine);
    return f;
}

} // namespace

class tst_pagelayout : public QObject
{
    Q_OBJECT

private slots:
    void resizeStretchesTaggedControls();
    void resizeSizesTwoColumnDropDowns_data();
    void resizeSizesTwoColumnDropDowns();
    void scrollIntoView_data();
    void scrollIntoView();
    void scrollWithoutContainer();
    void centerEditFrame();
    void centerEditFrameInASmallWindow();
};

void tst_pagelayout::resizeStretchesTaggedControls()
{
    QWidget page;
    page.resize(600, 400);
    QFrame* frame = tagged<QFrame>(&page, QRect(5, 5, 300, 300), "1");
    QLineEdit* text = tagged<QLineEdit>(frame, QRect(20, 10, 100, 20), "1");
    QFrame* rule = line(frame, QRect(10, 40, 50, 2), "CHK");
    QCheckBox* check = tagged<QCheckBox>(frame, QRect(20, 60, 80, 20), "CHK");
    QCheckBox* lower = tagged<QCheckBox>(frame, QRect(20, 80, 80, 20), "chk");
    QLineEdit* fixed = tagged<QLineEdit>(frame, QRect(20, 100, 100, 20), nullptr);

    ResizeControls(&page);
    // The frame ends 130 twips inside the page; the tagged input and the
    // tagged line end at the same place, 130 twips inside the frame.
    QCOMPARE(frame->geometry().right() + 1, 600 - 9);
    QCOMPARE(text->geometry().right() + 1, frame->width() - 9);
    QCOMPARE(rule->geometry().right(), text->geometry().right());
    QCOMPARE(rule->x(), 10);
    QCOMPARE(check->width(), 80);
    QCOMPARE(lower->geometry().right(), text->geometry().right());
    QCOMPARE(fixed->width(), 100);
}

void tst_pagelayout::resizeSizesTwoColumnDropDowns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("column1");
    QTest::addColumn<int>("dropDown");
    QTest::newRow("300 pixels") << 300 << 150 << 300;
    QTest::newRow("299 pixels") << 299 << 0 << 0;
    QTest::newRow("wide") << 420 << 150 << 420;
}

void tst_pagelayout::resizeSizesTwoColumnDropDowns()
{
    QFETCH(int, width);
    QWidget container;
    // A control at x ends 9 pixels (130 twips, whole pixels) inside.
    container.resize(10 + width + 9, 100);
    auto* combo = tagged<LookupCombo>(&container, QRect(10, 10, 50, 24), "1");
    combo->setTwoColumnDisplay(true);
    auto* pick = tagged<LookupCombo>(&container, QRect(10, 40, 50, 24), "1");
    ResizeControls(&container);
    QCOMPARE(combo->width(), width);
    QTEST(combo->Column1Width(), "column1");
    QTEST(combo->DropDownWidth(), "dropDown");
    // A pick list keeps its drop-down as it was.
    QCOMPARE(pick->width(), width);
    QCOMPARE(pick->DropDownWidth(), 0);
}

void tst_pagelayout::scrollIntoView_data()
{
    // Pixels; the container shows 400 by 300 pixels (6000 by 4500 twips).
    QTest::addColumn<QRect>("control");
    QTest::addColumn<int>("startV");
    QTest::addColumn<int>("startH");
    QTest::addColumn<int>("expectedV");
    QTest::addColumn<int>("expectedH");
    // 1500 twips is above the view at 3000: its top goes 275 twips below
    // the view's top (1225 twips).
    QTest::newRow("above the view") << QRect(10, 100, 100, 20) << 200 << 0 << twips(1225) << 0;
    QTest::newRow("above, near the page top") << QRect(10, 10, 100, 20) << 200 << 0 << 0 << 0;
    QTest::newRow("in the first screen") << QRect(10, 250, 100, 20) << 100 << 0 << 0 << 0;
    QTest::newRow("first screen, not scrolled") << QRect(10, 250, 100, 20) << 0 << 0 << 0 << 0;
    QTest::newRow("below the first screen")
        << QRect(10, 400, 100, 20) << 0 << 0 << twips(5725) << 0;
    QTest::newRow("below, already visible")
        << QRect(10, 400, 100, 20) << 350 << 0 << twips(5725) << 0;
    QTest::newRow("taller than the view") << QRect(10, 350, 100, 400) << 0 << 0 << twips(4975) << 0;
    QTest::newRow("right, page not scrolled") << QRect(550, 50, 100, 20) << 0 << 0 << 0 << 0;
    QTest::newRow("right, page scrolled") << QRect(550, 50, 100, 20) << 0 << 10 << 0 << twips(4175);
}

void tst_pagelayout::scrollIntoView()
{
    QFETCH(QRect, control);
    QFETCH(int, startV);
    QFETCH(int, startH);
    SSScroll scroll;
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setMinimumSize(2000, 3000);
    scroll.setWidget(page);
    scroll.resize(400, 300);
    scroll.show();
    QCOMPARE(scroll.visibleHeight(), 4500);
    auto* input = new QLineEdit(page);
    input->setGeometry(control);
    scroll.verticalScrollBar()->setValue(startV);
    scroll.horizontalScrollBar()->setValue(startH);

    ScrollIntoView(input, &scroll);
    QTEST(scroll.verticalScrollBar()->value(), "expectedV");
    QTEST(scroll.horizontalScrollBar()->value(), "expectedH");
}

void tst_pagelayout::scrollWithoutContainer()
{
    QLineEdit input;
    ScrollIntoView(&input, nullptr); // nothing to move, nothing fails
    SSScroll other;
    other.setWidget(new QWidget);
    other.verticalScrollBar()->setValue(0);
    ScrollIntoView(&input, &other); // not in this container
    QCOMPARE(other.VPosition(), 0);
}

void tst_pagelayout::centerEditFrame()
{
    QWidget window;
    window.resize(600, 700); // 9000 by 10500 twips
    auto* scroll = new SSScroll(&window);
    auto* frame = new QFrame;
    frame->setMinimumSize(400, 200);
    scroll->setWidget(frame);
    scroll->setWidgetResizable(false);
    scroll->setScrollingHeight(3000);
    scroll->setScrollingWidth(6000);
    auto* buttons = new ctlAMDCButton2(&window);
    auto* list = new QTreeWidget(&window);
    window.show();
    CenterEditFrame(&window, scroll, frame, list, buttons);

    // Room to spare: the scroll container takes its whole scrolling height.
    QCOMPARE(scroll->geometry(), QRect(0, 0, 600, 200));
    // The bar is 6570 twips wide and centred, 45 twips under the panel.
    QCOMPARE(buttons->width(), 438);
    QCOMPARE(buttons->x(), 81);
    QCOMPARE(buttons->y(), 203);
    // The list takes everything below the bar.
    QCOMPARE(list->geometry(), QRect(3, 249, 594, 448));
    // The edit panel stands in the middle of the wider container.
    QCOMPARE(frame->x(), 100);
}

void tst_pagelayout::centerEditFrameInASmallWindow()
{
    QWidget window;
    window.resize(300, 200);
    auto* scroll = new SSScroll(&window);
    scroll->setWidget(new QWidget);
    scroll->setScrollingHeight(3000);
    auto* buttons = new ctlAMDCButton2(&window);
    auto* list = new QTreeWidget(&window);
    CenterEditFrame(&window, scroll, nullptr, list, buttons);
    // Narrower than the bar: the bar goes across the whole window.
    QCOMPARE(buttons->x(), 0);
    QCOMPARE(buttons->width(), 300);
    // Too low for the panel: the panel and the list share the height.
    QCOMPARE(scroll->width(), 300);
    QVERIFY(qAbs(scroll->height() - list->height()) <= 2);
    QCOMPARE(buttons->y(), scroll->height() + 2);
    QVERIFY(list->y() > buttons->y() + buttons->height());
    QVERIFY(list->geometry().bottom() < 200);
}

QTEST_MAIN(tst_pagelayout)
#include "tst_pagelayout.moc"
