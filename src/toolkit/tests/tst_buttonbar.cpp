/*
 * Checks the five-button bar ctlAMDCButton2: its layout, its click signals and the rules for which
 * button Enter and Escape press. Buttons go by index: 0 Add, 1 Save, 2 Delete, 3 Clear, 4 Close. A
 * new bar has all of them enabled, Add as the default and no cancel button, and the tests start
 * from that state. Each test builds its own bar, while within a test the signal counts add up from
 * step to step.
 */
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/MemoInput.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

using qv::ctlAMDCButton2;

class tst_buttonbar : public QObject
{
    Q_OBJECT

private slots:
    void captionsAndLayout();
    void clicksRaiseTheirEvents();
    void setEnabled_data();
    void setEnabled();
    void outOfRangeIndexesChangeNothing();
    void enterPressesTheDefaultButton();
    void enterBesideThePageIsNotTheBars();
    void escapePressesTheCancelButton();
};

void tst_buttonbar::captionsAndLayout()
{
    ctlAMDCButton2 bar;
    const QStringList captions = {"Add  ", "Save  ", "Delete ", "Clear  ", "Close  "};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(bar.button(i)->text(), captions[i]);
        QVERIFY(!bar.button(i)->accessibleName().isEmpty());
        QVERIFY(bar.isButtonEnabled(i));
        QCOMPARE(bar.isDefault(i), i == 0);
        QVERIFY(!bar.isCancel(i));
    }
    // At design size (6570 by 645 twips) the buttons stand at their design
    // places; at twice the size they scale with the bar.
    bar.show();
    bar.resize(438, 43);
    // The left edge is 93 here but 185 at twice the size, not 186: positions are scaled from the
    // design values and then rounded, not doubled from rounded pixels.
    QCOMPARE(bar.button(1)->geometry(), QRect(93, 5, 79, 34));
    bar.resize(876, 86);
    QCOMPARE(bar.button(1)->geometry(), QRect(185, 10, 158, 68));
    // 5295 twips at 15 to the pixel are 353, so Close stands at 706.
    QCOMPARE(bar.button(4)->x(), qRound(5295 / 15.0 * 2));
}

void tst_buttonbar::clicksRaiseTheirEvents()
{
    ctlAMDCButton2 bar;
    QSignalSpy add(&bar, &ctlAMDCButton2::AddClick);
    QSignalSpy modify(&bar, &ctlAMDCButton2::ModifyClick);
    QSignalSpy del(&bar, &ctlAMDCButton2::DeleteClick);
    QSignalSpy clear(&bar, &ctlAMDCButton2::ClearClick);
    QSignalSpy close(&bar, &ctlAMDCButton2::CloseClick);
    bar.show();
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(bar.button(i), Qt::LeftButton);
    // The Save button raises ModifyClick.
    QCOMPARE(add.count() + modify.count() + del.count() + clear.count() + close.count(), 5);
    // The sum of 5 cannot tell which signal came from which button, so the one whose name differs
    // from its caption is counted by itself.
    QCOMPARE(modify.count(), 1);

    // A disabled button raises nothing.
    bar.SetEnabled(2, false);
    QTest::mouseClick(bar.button(2), Qt::LeftButton);
    // The count is still the one from the loop above.
    QCOMPARE(del.count(), 1);
}

void tst_buttonbar::setEnabled_data()
{
    // Calls as "index:on" in order; then the expected enabled and default
    // flags of Add and Save.
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("addDefault");
    QTest::addColumn<bool>("saveDefault");

    // Add hands the default on when it goes off, and Save receives it even while disabled. The row
    // "save off while default" makes the same two calls in the other order and ends without a
    // default, so the order of calls matters.
    QTest::newRow("add off while save off: disabled save is default")
        << QStringList{"1:0", "0:0"} << false << false << false << true;
    QTest::newRow("save on while add on: add keeps default")
        << QStringList{"1:1"} << true << true << true << false;
    // Save gets the default from Add, loses it when switched off, and takes it again when switched
    // on because Add is still off.
    QTest::newRow("save on after add off: save is default")
        << QStringList{"0:0", "1:0", "1:1"} << false << true << false << true;
    QTest::newRow("save off while default: no default")
        << QStringList{"0:0", "1:0"} << false << false << false << false;
    // Switching Add on takes the default back from Save, although Save is enabled.
    QTest::newRow("add on again takes default")
        << QStringList{"0:0", "0:1"} << true << true << true << false;
    QTest::newRow("add off then on with save off")
        << QStringList{"0:0", "1:0", "0:1"} << true << false << true << false;
}

void tst_buttonbar::setEnabled()
{
    QFETCH(QStringList, calls);
    ctlAMDCButton2 bar;
    // "0:1" calls SetEnabled(0, true); any state other than "1" reads as off.
    for (const QString& call : calls)
        bar.SetEnabled(call.section(':', 0, 0).toInt(), call.section(':', 1) == "1");
    QFETCH(bool, addEnabled);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, addDefault);
    QFETCH(bool, saveDefault);
    QCOMPARE(bar.isButtonEnabled(0), addEnabled);
    QCOMPARE(bar.isButtonEnabled(1), saveEnabled);
    QCOMPARE(bar.isDefault(0), addDefault);
    QCOMPARE(bar.isDefault(1), saveDefault);
    // The button's own Qt flag must agree with what the bar reports.
    QCOMPARE(bar.button(0)->isDefault(), addDefault);
}

void tst_buttonbar::outOfRangeIndexesChangeNothing()
{
    ctlAMDCButton2 bar;
    // Valid indexes run from 0 to 4, so -1 and 5 lie just outside at either end.
    bar.SetEnabled(7, false);
    bar.SetDefault(-1, true);
    bar.SetCancel(5, true);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(bar.isButtonEnabled(i));
        QCOMPARE(bar.isDefault(i), i == 0);
        QVERIFY(!bar.isCancel(i));
    }
    // An index in range does take effect, which shows that the calls above were ignored for their
    // index. Switching off Clear leaves the default with Add.
    bar.SetEnabled(3, false);
    QVERIFY(!bar.isButtonEnabled(3));
    QVERIFY(bar.isDefault(0));
}

void tst_buttonbar::enterPressesTheDefaultButton()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLineEdit(&window);
    auto* memo = new qv::MemoInput(&window);
    auto* bar = new ctlAMDCButton2(&window);
    layout->addWidget(text);
    layout->addWidget(memo);
    layout->addWidget(bar);
    QWidget otherWindow;
    auto* otherText = new QLineEdit(&otherWindow);
    window.show();
    otherWindow.show();
    QSignalSpy add(bar, &ctlAMDCButton2::AddClick);
    QSignalSpy modify(bar, &ctlAMDCButton2::ModifyClick);

    QTest::keyClick(text, Qt::Key_Return);
    // Focus never reaches the bar: the key goes to the text box and the press still arrives as
    // AddClick.
    QCOMPARE(add.count(), 1);

    // Save becomes the default once Add is switched off.
    bar->SetEnabled(0, false);
    QTest::keyClick(text, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(modify.count(), 1);

    // A multi-line box keeps its Enter as a new line.
    memo->setText("one");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(modify.count(), 1);
    QCOMPARE(memo->text(), QStringLiteral("one\r\n")); // stored as CR LF

    // The window can take the default role from the bar.
    bar->setDefault(false);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(modify.count(), 1);
    // The role is given back so that the next steps do not pass merely because the bar has no
    // default.
    bar->setDefault(true);

    // Enter in another window is not the bar's.
    QTest::keyClick(otherText, Qt::Key_Return);
    QCOMPARE(modify.count(), 1);

    // A disabled default button takes no Enter.
    bar->SetEnabled(1, false);
    // Save goes off before Add, as in the first row of setEnabled_data, where Save ends as a
    // disabled default.
    bar->SetEnabled(0, false);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(modify.count(), 1);
    QCOMPARE(add.count(), 1);
}

// A window with a tree beside the page the bar serves, as the record
// windows have: Enter in the page presses the default button, Enter in the
// tree is the tree's; Escape closes from anywhere in the window.
void tst_buttonbar::enterBesideThePageIsNotTheBars()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* tree = new QTreeWidget(&window);
    new QTreeWidgetItem(tree, QStringList{"Vendor Contacts"});
    auto* page = new QWidget(&window);
    auto* column = new QVBoxLayout(page);
    auto* text = new QLineEdit(page);
    // The bar's parent is the page and not the window. The text box shares that parent and the
    // tree does not, which is the difference the Enter checks below rely on.
    auto* bar = new ctlAMDCButton2(page);
    column->addWidget(text);
    column->addWidget(bar);
    layout->addWidget(tree);
    layout->addWidget(page);
    window.show();
    QSignalSpy add(bar, &ctlAMDCButton2::AddClick);
    QSignalSpy close(bar, &ctlAMDCButton2::CloseClick);

    QTest::keyClick(tree, Qt::Key_Return);
    QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(add.count(), 0);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(add.count(), 1);
    // A cancel button has to be named first, since a new bar has none.
    bar->SetCancel(4, true);
    QTest::keyClick(tree, Qt::Key_Escape);
    QCOMPARE(close.count(), 1);
}

void tst_buttonbar::escapePressesTheCancelButton()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLineEdit(&window);
    auto* bar = new ctlAMDCButton2(&window);
    layout->addWidget(text);
    layout->addWidget(bar);
    window.show();
    QSignalSpy close(bar, &ctlAMDCButton2::CloseClick);
    QTest::keyClick(text, Qt::Key_Escape);
    // Without a cancel button Escape raises nothing, so the single CloseClick below comes from the
    // second key press.
    QCOMPARE(close.count(), 0);
    bar->SetCancel(4, true);
    QTest::keyClick(text, Qt::Key_Escape);
    QCOMPARE(close.count(), 1);
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included here for the
// program to link.
QTEST_MAIN(tst_buttonbar)
#include "tst_buttonbar.moc"
