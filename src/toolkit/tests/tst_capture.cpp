/*
 * Checks clsCapture with windows and pages in plain colours, so that single pixels show whether
 * the right area was copied or painted. Three tests take pictures, of a child window, of a
 * rectangle and of the screen. The last two print through a QPainter onto an image used as the
 * page, once with a picture and once with none.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "toolkit/clsCapture.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>

using qv::clsCapture;

class tst_capture : public QObject
{
    Q_OBJECT

private slots:
    void childWindowIncludesItsFrame();
    void windowRectangle();
    void screen();
    void printPaintsAtTheTopLeftAtOwnSize();
    void printWithoutPictureReportsOnce();
};

void tst_capture::childWindowIncludesItsFrame()
{
    QMdiArea area;
    area.resize(800, 600);
    auto* child = new QLabel("Contract C-100");
    // A label does not fill its own background by default; without this the yellow checked below
    // would not be painted.
    child->setAutoFillBackground(true);
    QPalette p = child->palette();
    p.setColor(QPalette::Window, Qt::yellow);
    child->setPalette(p);
    QMdiSubWindow* sub = area.addSubWindow(child);
    area.show();
    sub->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    clsCapture capture;
    const QPixmap picture = capture.CaptureForm(child);
    QVERIFY(!picture.isNull());
    // The picture is the child window's outer size, title bar and borders
    // included.
    QCOMPARE(picture.size(), sub->size());
    QVERIFY(picture.height() > child->height());
    // The picture starts at the corner of the frame, so a point in the child has to be mapped to
    // the sub-window first.
    const QPoint inside = child->mapTo(sub, QPoint(5, 5));
    QCOMPARE(picture.toImage().pixelColor(inside), QColor(Qt::yellow));
}

void tst_capture::windowRectangle()
{
    QLabel window;
    window.resize(200, 100);
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, Qt::green);
    window.setPalette(p);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clsCapture capture;
    const QPixmap part = capture.CaptureWindow(&window, 10, 20, 50, 30);
    QCOMPARE(part.size(), QSize(50, 30));
    // The middle of the 50 by 30 picture.
    QCOMPARE(part.toImage().pixelColor(25, 15), QColor(Qt::green));
}

void tst_capture::screen()
{
    clsCapture capture;
    const QPixmap picture = capture.CaptureScreen();
    if (picture.isNull())
        QSKIP("this display does not hand out screen pictures");
    QCOMPARE(picture.size(), QGuiApplication::primaryScreen()->size());
}

void tst_capture::printPaintsAtTheTopLeftAtOwnSize()
{
    QPixmap picture(40, 20);
    picture.fill(Qt::blue);
    // A page at twice the screen's resolution: the picture covers twice its
    // pixels, from the top-left corner.
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    // QImage takes dots per metre: 192 dots per inch over 0.0254 gives 7559.
    page.setDotsPerMeterX(qRound(192 / 0.0254));
    page.setDotsPerMeterY(qRound(192 / 0.0254));
    {
        // The inner block ends the painter before the page's pixels are read.
        QPainter printer(&page);
        clsCapture().PrintPicture(printer, picture);
    }
    QCOMPARE(page.pixelColor(0, 0), QColor(Qt::blue));
    // The 40 by 20 picture covers 80 by 40 dots, so (79, 39) is its last one. The white checks at
    // 81 and 41 leave one dot of room for rounding.
    QCOMPARE(page.pixelColor(79, 39), QColor(Qt::blue));
    QCOMPARE(page.pixelColor(81, 10), QColor(Qt::white));
    QCOMPARE(page.pixelColor(10, 41), QColor(Qt::white));
}

void tst_capture::printWithoutPictureReportsOnce()
{
    qv::test::ProgramFolderFixture folder;
    qv::test::ScriptedMessages messages;
    // The answer is in place before the call that brings up the box.
    messages.answer(qv::vbOK);
    QImage page(50, 50, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter printer(&page);
    clsCapture().PrintPicture(printer, QPixmap());
    printer.end();
    QCOMPARE(messages.boxes().size(), 1);
    QVERIFY(messages.boxes()[0].text.contains("clsCapture-PrintPicture"));
    QVERIFY(messages.boxes()[0].text.endsWith(" Line:20"));
    // The page stays untouched when there is nothing to print.
    QCOMPARE(page.pixelColor(0, 0), QColor(Qt::white));
}

QTEST_MAIN(tst_capture)
#include "tst_capture.moc"
