// A record window put together from the toolkit's parts, as the record
// windows are: a captioned frame of inputs of every kind inside the scroll
// container, and the button bar below.

#include "platform/Twips.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/ctlLV.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/forms/PageLayout.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/NumberInput.h"
#include "toolkit/inputs/PhoneInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace qv;

namespace
{

// The demonstration page: inputs placed by position, as pages place them.
class DemoPage : public QWidget
{
public:
    // Builds the inputs from top to bottom. Every input gets its object name before place() is
    // called, because place() derives the label's name from it.
    DemoPage()
    {
        setObjectName("ctlDemo");
        frame = new QGroupBox("Contract", this);
        frame->setObjectName("fraContract");
        frame->setGeometry(5, 5, 560, 430);
        // Top of the next row. A row of the usual height moves it by 34, from 28 to 62; the
        // 60-pixel memo then moves it on to 132.
        int y = 28;
        auto place = [&](const QString& caption, QWidget* input, int height = 24) {
            auto* label = new QLabel(caption, frame);
            label->setObjectName("lbl" + input->objectName());
            label->setGeometry(12, y + 3, 130, 20);
            // An input made of several widgets passes its focus to an inner one, so the label's
            // buddy has to be that inner widget.
            label->setBuddy(input->focusProxy() ? input->focusProxy() : input);
            input->setGeometry(150, y, 200, height);
            // The tag marks an input that ResizeControls stretches with the frame. Inputs that
            // should keep their 200 pixels have it cleared after place(), since place() sets it
            // for all.
            input->setProperty("Tag", "1");
            y += height + 10;
        };
        number = new QLineEdit(frame);
        number->setObjectName("txtInput(0)");
        number->setMaxLength(15);
        number->setAccessibleName("Contract Number");
        place("Contract Number", number);
        memo = new MemoInput(frame);
        memo->setObjectName("txtInput(1)");
        memo->setMaxLength(255);
        memo->setCaption("Description");
        place("Description", memo, 60);
        award = new DateInput(frame);
        award->setObjectName("wwDate(0)");
        award->setCaption("Award Date");
        place("Award Date", award);
        award->setProperty("Tag", QVariant());
        phone = new PhoneInput(frame);
        phone->setObjectName("wwInput(0)");
        phone->setCaption("Telephone");
        place("Telephone", phone);
        phone->setProperty("Tag", QVariant());
        quantity = new NumberInput(frame);
        quantity->setObjectName("mskInput(0)");
        quantity->setDisplayFormat("#,##0");
        quantity->setCaption("Quantity");
        place("Quantity", quantity);
        quantity->setProperty("Tag", QVariant());
        amount = new NumberInput(frame);
        amount->setObjectName("mskInput(1)");
        amount->setDisplayFormat("$#,##0.00;-$#,##0.00;$0.00");
        amount->setCaption("Amount");
        place("Amount", amount);
        amount->setProperty("Tag", QVariant());
        status = new LookupCombo(frame);
        status->setObjectName("cmbLookup(0)");
        status->setCaption("Status");
        place("Status", status);
        parent = new LookupCombo(frame);
        parent->setObjectName("cmbLookup(1)");
        parent->setCaption("Parent Contract");
        place("Parent Contract", parent);
        active = new QCheckBox("Active", frame);
        active->setObjectName("chkInput(0)");
        // Set by hand because the check box does not go through place(); showsEveryInputKind
        // expects it to stay 120 wide.
        active->setProperty("Tag", "CHK");
        active->setGeometry(150, y, 120, 22);

        // The shown text and the key are parted by a TAB. The blank row carries the key -1, and
        // rowRoundTrip expects it to be at index 0 and to read back as Null.
        for (const char* row : {" \t-1", "Pending\t1", "Approved\t2", "Closed\t3"})
            status->addRow(QString::fromLatin1(row));
        status->setSorted(true);
        // This list shows a title and stores a record number: "Road repairs" stands for "C-100".
        // Its rows are therefore given as two columns.
        parent->setMode(LookupCombo::Mode::RecordNumber);
        parent->setTwoColumnDisplay(true);
        parent->addRow(" ", "");
        parent->addRow("Road repairs", "C-100");
        parent->addRow("Bridge painting", "C-200");
        parent->setSorted(true);
    }

    // The bound columns in binding order: text boxes, dates, telephone,
    // numbers, combos, check box.
    void setForm(const QVariantList& row)
    {
        // The row needs nine values, in the same order as fields() returns them; a change to one
        // list has to be made in the other.
        number->setText(row[0].toString());
        memo->setText(row[1].toString());
        award->setFieldValue(row[2]);
        phone->setFieldValue(row[3]);
        quantity->setFieldValue(row[4]);
        amount->setFieldValue(row[5]);
        status->setFieldValue(row[6]);
        parent->setFieldValue(row[7]);
        // Only 1 checks the box, so a Null, which converts to 0, clears it.
        active->setChecked(row[8].toInt() == 1);
    }

    QVariantList fields() const
    {
        return {number->text(),       memo->text(),           award->fieldValue(),
                phone->fieldValue(),  quantity->fieldValue(), amount->fieldValue(),
                status->fieldValue(), parent->fieldValue(),   active->isChecked() ? 1 : 0};
    }

    QGroupBox* frame;
    QLineEdit* number;

protected:
    // As the pages do: the frame takes the page's width less 100 twips, and
    // the tagged inputs follow it.
    void resizeEvent(QResizeEvent*) override
    {
        // The frame is sized first because the inputs are placed against its edge. 100 twips are
        // about 7 pixels, so a page 570 wide gets a frame of about 558.
        frame->resize(width() - frame->x() - twips(100), frame->height());
        ResizeControls(this);
    }

public:
    MemoInput* memo;
    DateInput* award;
    PhoneInput* phone;
    NumberInput* quantity;
    NumberInput* amount;
    LookupCombo* status;
    LookupCombo* parent;
    QCheckBox* active;
};

// Puts the page into the scroll container with the button bar below it. The bar is a child of the
// window and not of the page, so it stays in view while the page scrolls.
class DemoWindow : public QWidget
{
public:
    DemoWindow()
    {
        setObjectName("frmDemo");
        setWindowTitle("Contract C-100");
        scroll = new SSScroll(this);
        scroll->setObjectName("SSScroll1");
        page = new DemoPage;
        page->setMinimumSize(570, 440);
        scroll->setWidget(page);
        // The same 440 pixels as the page's minimum height, given in twips. The frame ends at 435
        // and so fits inside.
        scroll->setScrollingHeight(toTwips(440));
        buttons = new ctlAMDCButton2(this);
        // resizeEvent uses both the container and the bar, so they exist before a size is set.
        resize(600, 520);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        scroll->setGeometry(0, 0, width(), height() - 50);
        // The bar keeps its design size of 438 by 43 and is centred. In a window of 600 by 520 it
        // stands at 81, 473, three pixels below the container, which ends at 470.
        buttons->setGeometry((width() - 438) / 2, height() - 47, 438, 43);
    }

public:
    SSScroll* scroll;
    DemoPage* page;
    ctlAMDCButton2* buttons;
};

} // namespace

class tst_demoform : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryInputKind();
    void rowRoundTrip();
    void enterSavesExceptInTheMultiLineBox();
    void listPage();
};

void tst_demoform::showsEveryInputKind()
{
    DemoWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DemoPage* page = window.page;
    page->setForm({"C-100", "Resurface Main Street\nand the bridge approaches.", QDate(2024, 3, 5),
                   "5551234567", 1250, 98765.4, 2, "C-200", 1});
    // The status was set by its key 2 and shows the text of that row.
    QCOMPARE(page->status->text(), QStringLiteral("Approved"));

    // Each input answers to its caption.
    for (const char* caption : {"Contract Number", "Description", "Award Date", "Telephone",
                                "Quantity", "Amount", "Status", "Parent Contract"}) {
        bool found = false;
        // The search runs over all descendants, so it does not matter whether an input carries the
        // name itself or on an inner widget.
        for (QWidget* w : page->findChildren<QWidget*>())
            found = found || w->accessibleName() == QLatin1String(caption);
        QVERIFY2(found, caption);
    }
    // Tagged inputs end 130 twips inside the frame, the check box keeps its
    // size.
    QCOMPARE(page->number->geometry().right(), page->status->geometry().right());
    QCOMPARE(page->active->width(), 120);

    // The page is scrolled to its top so that the saved picture starts with the first row.
    window.scroll->setVPosition(0);
    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/demo-form.png")));
    // 300 twips are 20 pixels for each small scroll step.
    QCOMPARE(window.scroll->property("VSmallChange").toInt(), 300);

    // The record-number list drops down titles beside numbers; the date
    // input its calendar.
    page->parent->setColumn1Width(150);
    page->parent->setDropDownWidth(page->parent->width());
    page->parent->showPopup();
    // The view sits inside a popup of its own, so the top-level window is the one to test for
    // visibility and width.
    QWidget* popup = page->parent->view()->window();
    // The popup may need some turns of the event loop to appear, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->width() >= page->parent->width());
    popup->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/demo-combo.png"));
    page->parent->hidePopup();
    page->award->showCalendar();
    page->award->calendar()->window()->grab().save(
        QStringLiteral(QV_TEST_OUTPUT_DIR "/demo-calendar.png"));
}

void tst_demoform::rowRoundTrip()
{
    DemoWindow window;
    DemoPage* page = window.page;
    // A row with O'Brien's name, a date with a time of day, a telephone
    // number, numbers to round, listed keys and a check.
    page->setForm({"C-1", "O'Brien's note", QDateTime(QDate(2024, 2, 29), QTime(13, 5)),
                   "5550001111", 12.6, 12.6, 3, "C-100", 1});
    // The date input shows and returns the day alone; the time 13:05 is lost on the way.
    QCOMPARE(page->award->text(), QStringLiteral("02/29/2024"));
    QCOMPARE(page->phone->text(), QStringLiteral("555-000-1111"));
    const QVariantList saved = page->fields();
    QCOMPARE(saved[1], QVariant("O'Brien's note"));
    QCOMPARE(saved[2], QVariant(QDate(2024, 2, 29)));
    QCOMPARE(saved[3], QVariant("5550001111"));
    // Both numbers are set to 12.6. The format "#,##0" has no decimals and rounds the quantity to
    // 13, while the amount has two and keeps its value.
    QCOMPARE(saved[4].toLongLong(), 13);
    QCOMPARE(saved[5].toDouble(), 12.6);
    // The key was set as the number 3 and comes back as text, so it is compared with a string.
    QCOMPARE(saved[6], QVariant("3"));
    QCOMPARE(saved[7], QVariant("C-100"));
    QCOMPARE(saved[8], QVariant(1));

    // A row of Nulls: empty inputs, the blank row, Null written back.
    page->setForm({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                   QVariant(), QVariant(), QVariant()});
    const QVariantList empty = page->fields();
    // Covers the date up to the parent combo. The two text boxes at 0 and 1 return plain strings
    // and are left out, and the check box at 8 is tested below as 0.
    for (int i = 2; i < 8; ++i)
        QVERIFY2(empty[i].isNull(), qPrintable(QString::number(i)));
    QCOMPARE(page->status->selectedIndex(), 0);
    QCOMPARE(empty[8], QVariant(0));
}

void tst_demoform::enterSavesExceptInTheMultiLineBox()
{
    DemoWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With Add switched off the default passes to Save, so Enter raises ModifyClick from here on.
    window.buttons->SetEnabled(0, false);
    QSignalSpy save(window.buttons, &ctlAMDCButton2::ModifyClick);
    window.page->number->setFocus();
    QTest::keyClick(window.page->number, Qt::Key_Return);
    QCOMPARE(save.count(), 1);
    // The key is sent to the telephone input itself, without focusing it first, and must reach the
    // bar just as it does from a plain text box.
    QTest::keyClick(window.page->phone, Qt::Key_Return);
    QCOMPARE(save.count(), 2);
    window.page->memo->setFocus();
    QTest::keyClick(window.page->memo, Qt::Key_Return);
    // Still 2, because the memo takes Enter as a new line.
    QCOMPARE(save.count(), 2);
}

void tst_demoform::listPage()
{
    ctlLV list;
    list.resize(500, 200);
    RowListView* lv = list.ListViewControl();
    list.SetColumns(QStringList{"Contract", "Title", "Status"});
    list.AddRow({"C-100", "Road repairs", "Approved"}, "CO_C-100");
    list.AddRow({"C-200", "Bridge painting", "Pending"}, "CO_C-200");
    list.AddRow({"C-050", "Street lights", "Closed"}, "CO_C-050");
    // Columns count from 1 here, so 2 sorts by title: Bridge, Road, Street. The check below reads
    // row 0, column 1 with both counted from 0. Sorting by status would have put "Road repairs"
    // first, and by contract "Street lights".
    list.SortListView(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(lv->rows()->text(0, 1), QStringLiteral("Bridge painting"));
    QVERIFY(list.grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/demo-list.png")));
}

QTEST_MAIN(tst_demoform)
#include "tst_demoform.moc"
