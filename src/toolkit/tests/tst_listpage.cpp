/*
 * Drives a ctlLV page with simulated mouse and key events and checks what it shows, how it sorts
 * and what its Change signal carries. Every test gets a fresh, visible page from init, and most
 * load it through fill, whose three rows are in neither ascending nor descending order in either
 * column. Events go to the inner list view or its header, while results are read from the row
 * model, the signal spy or the header. The colour and font settings written by pageInterface are
 * globals, so they outlast the page that test used.
 */
#include "core/Globals.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/ctlLV.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using qv::ctlLV;
using qv::RowListView;

class tst_listpage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pageInterface();
    void doubleClickAndEnterRaiseChange();
    void emptyListRaisesNothing();
    void otherKeysRaiseNothing();
    void headerClicksSort();
    void resizeFillsTheControl();
    void aRefillKeepsTheChosenSort();
    void rowsShowTheirPictureAndAlignment();

private:
    std::unique_ptr<ctlLV> page_;
    RowListView* list() const { return page_->ListViewControl(); }
    void fill();
    void doubleClickRow(int row);
    QStringList column(int c) const;
};

// Qt Test calls this before each test function, so sorting, columns and rows never carry over. If
// the check fails, the test function is not run.
void tst_listpage::init()
{
    page_ = std::make_unique<ctlLV>();
    page_->resize(400, 300);
    page_->show();
    // Clicks are aimed at laid-out row and header positions, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
}

// Each key is the first cell with CO_ in front, which lets a test tell from the signal alone which
// row raised it.
void tst_listpage::fill()
{
    page_->SetColumns(QStringList{"Number", "Title"});
    page_->AddRow({"C-2", "beta"}, "CO_C-2");
    page_->AddRow({"C-10", "Alpha"}, "CO_C-10");
    page_->AddRow({"C-1", "gamma"}, "CO_C-1");
}

// visualRect gives viewport coordinates, so the events are sent to the viewport and not to the
// list itself. The single click comes first, as with a real double click, so the row is already
// pressed when the second event arrives.
void tst_listpage::doubleClickRow(int row)
{
    const QPoint at = list()->visualRect(page_->rows()->index(row, 0)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
}

// Reads the model from top to bottom, so a sort shows up as a changed order of the returned texts.
QStringList tst_listpage::column(int c) const
{
    QStringList texts;
    for (int i = 0; i < page_->rows()->size(); ++i)
        texts << page_->rows()->text(i, c);
    return texts;
}

void tst_listpage::pageInterface()
{
    QVERIFY(page_->ListControl());
    QCOMPARE(page_->FrameNumber(), 0);
    qv::ctlAMDCButton2 bar;
    page_->SetControls(nullptr, &bar);
    QCOMPARE(page_->buttonBar(), &bar);

    // Clear keeps the columns the window added.
    fill();
    page_->Clear();
    QCOMPARE(page_->rows()->size(), 0);
    QCOMPARE(page_->rows()->columnCount(), 2);
    QCOMPARE(list()->header()->count(), 2);
    QCOMPARE(page_->FrameNumber(), 0);

    // The colour value holds red in its lowest byte: 0x80 is red, and the two 0xFF bytes are green
    // and blue. The font colour 0x000000FF below is plain red for the same reason.
    qv::FormColor = 0x00FFFF80;
    page_->SetColor();
    QCOMPARE(page_->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0xFF));
    qv::FontSettings[qv::FontLists] = {"Courier", false, true, 12, 0x000000FF, "LISTVIEW"};
    page_->SetFont();
    QCOMPARE(list()->font().pointSize(), 12);
    QVERIFY(list()->font().italic());
    QCOMPARE(list()->palette().color(QPalette::Text), QColor(Qt::red));
}

void tst_listpage::doubleClickAndEnterRaiseChange()
{
    fill();
    // This becomes row 3. It has one cell for two columns and an empty key.
    page_->AddRow({"No Contracts"}, QString());
    QSignalSpy change(page_.get(), &ctlLV::Change);

    // Nothing has been sorted, so row 1 is still the second one added, C-10.
    doubleClickRow(1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).toString(), QStringLiteral("CO_C-10"));

    list()->setFocus();
    list()->setCurrentRow(2);
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(change.count(), 2);
    QCOMPARE(change.at(1).at(0).toString(), QStringLiteral("CO_C-1"));

    // The row that marks an empty category asks for a new record.
    doubleClickRow(3);
    // The signal is still raised, but with an empty string in place of a key.
    QCOMPARE(change.count(), 3);
    QCOMPARE(change.at(2).at(0).toString(), QString());

    // A current row that is not selected raises nothing.
    list()->clearSelection();
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(change.count(), 3);
}

void tst_listpage::emptyListRaisesNothing()
{
    page_->SetColumns(QStringList{"Number"});
    QSignalSpy change(page_.get(), &ctlLV::Change);
    // A widget has focus only in an active window, which the hasFocus check at the end depends on.
    page_->activateWindow();
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(change.count(), 0);
    QVERIFY(list()->hasFocus());
}

void tst_listpage::otherKeysRaiseNothing()
{
    fill();
    list()->setFocus();
    // With a current row in place, the keys would have something to act on; the final row count
    // shows that Delete and Insert left the model alone.
    list()->setCurrentRow(0);
    QSignalSpy change(page_.get(), &ctlLV::Change);
    QTest::keyClick(list(), Qt::Key_Delete);
    QTest::keyClick(list(), Qt::Key_Insert);
    QTest::keyClick(list(), Qt::Key_Space);
    QCOMPARE(change.count(), 0);
    QCOMPARE(page_->rows()->size(), 3);
}

void tst_listpage::headerClicksSort()
{
    fill();
    // Rows stand as the window added them until a header is clicked.
    QCOMPARE(column(0), (QStringList{"C-2", "C-10", "C-1"}));
    // The section position is in header viewport coordinates; the 5 pixels move the click off the
    // section's edge and into it.
    auto clickHeader = [this](int section) {
        QHeaderView* h = list()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
    };
    // The first click on another column sorts ascending, and each further click on the same one
    // reverses the order.
    clickHeader(1);
    QCOMPARE(column(1), (QStringList{"Alpha", "beta", "gamma"}));
    clickHeader(1);
    QCOMPARE(column(1), (QStringList{"gamma", "beta", "Alpha"}));
    clickHeader(1);
    QCOMPARE(column(1), (QStringList{"Alpha", "beta", "gamma"}));
    clickHeader(0);
    QCOMPARE(page_->sortKey(), 0);
    QCOMPARE(page_->sortOrder(), Qt::AscendingOrder);
    // Cells compare as text, so C-10 comes before C-2 because 1 sorts before 2.
    QCOMPARE(column(0), (QStringList{"C-1", "C-10", "C-2"}));
    // The list stays sorted as rows are added.
    page_->AddRow({"C-0", "delta"}, "CO_C-0");
    QCOMPARE(column(0).first(), QStringLiteral("C-0"));
}

void tst_listpage::resizeFillsTheControl()
{
    page_->resize(300, 200);
    QVERIFY(list()->geometry().contains(QRect(0, 0, 300, 200)));
    // A fresh list sorts its first column descending at the first click,
    // as it starts out sorted ascending by that column.
    fill();
    page_->AddRow({"C-3", "epsilon"}, "CO_C-3");
    // SortListView counts columns from 1, whereas sortKey and the header count from 0: this call
    // sorts column 0.
    page_->SortListView(1);
    QCOMPARE(page_->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(column(0), (QStringList{"C-3", "C-2", "C-10", "C-1"}));
}

void tst_listpage::aRefillKeepsTheChosenSort()
{
    // The window empties the list and sets its columns again at every fill
    // (a save, another view): the order the user chose stays.
    fill();
    // The first call sorts Title ascending and the second turns it to descending.
    page_->SortListView(2);
    page_->SortListView(2);
    QCOMPARE(column(1), (QStringList{"gamma", "beta", "Alpha"}));
    page_->Clear();
    page_->SetColumns(QStringList{"Number", "Title"});
    page_->AddRow({"C-2", "beta"}, "CO_C-2");
    page_->AddRow({"C-10", "Alpha"}, "CO_C-10");
    page_->AddRow({"C-1", "gamma"}, "CO_C-1");
    page_->AddRow({"C-4", "delta"}, "CO_C-4");
    // The delta row was added last yet stands second, so the kept order also applies to rows added
    // after the refill.
    QCOMPARE(column(1), (QStringList{"gamma", "delta", "beta", "Alpha"}));
    QCOMPARE(list()->header()->sortIndicatorSection(), 1);
    QCOMPARE(list()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The next click on that header turns the order round again.
    page_->SortListView(2);
    QCOMPARE(column(1), (QStringList{"Alpha", "beta", "delta", "gamma"}));
}

void tst_listpage::rowsShowTheirPictureAndAlignment()
{
    page_->SetColumns(
        {ctlLV::Column("Title"), ctlLV::Column("Amount", Qt::AlignRight | Qt::AlignVCenter)});
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // The last argument of AddRow below is an index into this list, so 0 picks the red square.
    // Leaving it out gives a row without a picture.
    page_->rows()->setImages({QIcon(picture)});
    page_->AddRow({"Trucks", "$1,234.50"}, "CO5", 0);
    page_->AddRow({"No Costs"}, QString());
    qv::RowListModel* rows = page_->rows();
    QVERIFY(!rows->data(rows->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    // The picture belongs to the first column only.
    QVERIFY(!rows->data(rows->index(0, 1), Qt::DecorationRole).isValid());
    QVERIFY(!rows->data(rows->index(1, 0), Qt::DecorationRole).isValid());
    // The column was given a vertical flag as well, so the mask keeps just the horizontal part for
    // the comparison.
    QCOMPARE(rows->data(rows->index(0, 1), Qt::TextAlignmentRole).toInt() &
                 Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
    QCOMPARE(rows->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                 Qt::AlignHorizontal_Mask,
             int(Qt::AlignRight));
    // The second row was added with a single cell; the missing one reads as an empty string.
    QCOMPARE(rows->text(1, 1), QString());
    QCOMPARE(rows->key(0), QStringLiteral("CO5"));
}

QTEST_MAIN(tst_listpage)
#include "tst_listpage.moc"
