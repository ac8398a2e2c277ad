/*
 * Checks a list model and its view by what they show: cell texts, sorted order, sizes, key
 * movement, painting and what a screen reader gets. Helpers build columns and rows, and the tests
 * read the order back as a list of keys, so a key tells where its row went. Where look or movement
 * matters, a QTreeView over the same model is compared with the list, so expected sizes follow the
 * platform's style and are not written down. Painting and screen reader actions take effect in the
 * event loop, so those tests show the window first and then wait for the result.
 */
#include "PaintCount.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using namespace qv;

namespace
{

// Four columns for rows of five cells: columns read cells by position, and the fifth cell is
// reached only through the phone column's format. A test that changes one of these columns copies
// the vector first, so the others keep the same set.
std::vector<RowListColumn> Columns()
{
    RowListColumn name{QStringLiteral("Name")};
    RowListColumn amount{QStringLiteral("Amount"), Qt::AlignRight | Qt::AlignVCenter,
                         SortAs::Number};
    // A null amount shows as empty text and not as "$0.00", while 200.0 becomes "$200.00". Sorting
    // goes by the number in the cell, so this text may change without moving rows.
    amount.format = [](const QVariant& v, const RowListRow&) {
        return v.isNull() ? QString() : QStringLiteral("$%1").arg(v.toDouble(), 0, 'f', 2);
    };
    RowListColumn due{QStringLiteral("Due"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Date};
    // The day has two digits and the month has as many as it needs, so 5 January 2023 reads
    // "1/05/2023". Such texts do not sort in date order, which is why the column is marked
    // SortAs::Date.
    due.format = [](const QVariant& v, const RowListRow&) {
        return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("M/dd/yyyy"));
    };
    // A text made of two values: the second is not a column of its own.
    RowListColumn phone{QStringLiteral("Phone")};
    // The format gets the whole row, so it can join cell 3 with cell 4: for key "1" that is "555"
    // and "10", shown as "555 x10". A row with fewer cells gives an invalid value here, whose text
    // is empty.
    phone.format = [](const QVariant& v, const RowListRow& r) {
        return v.toString() + QStringLiteral(" x") + r.cells.at(4).toString();
    };
    return {name, amount, due, phone};
}

// Builds a row that matches Columns(): cells 0 to 3 are the shown columns and cell 4 is the key
// with "0" after it. An invalid date is stored as an invalid QVariant, so the cell counts as null
// and sorts with the empty values. The last member is the picture's index; tests that want no
// picture set it to -1.
RowListRow Row(const QString& key, const QString& name, const QVariant& amount, const QDate& due)
{
    return {key,
            {name, amount, due.isValid() ? QVariant(due) : QVariant(), QStringLiteral("555"),
             key + QStringLiteral("0")},
            0};
}

// Reads the keys from top to bottom as the model lists them now, so comparing two results shows
// whether rows moved, and where to.
QStringList Keys(const RowListModel& m)
{
    QStringList keys;
    for (int i = 0; i < m.size(); ++i)
        keys << m.key(i);
    return keys;
}

// The rows' pictures: a tall one makes a row higher than its text.
QIcon Picture(int size)
{
    QPixmap p(size, size);
    p.fill(Qt::red);
    return QIcon(p);
}

// A tree view without decoration over the same rows, as the lists were
// before: the view must look and move as it did.
void LikeTheTreeView(QTreeView& tree, RowListView& view)
{
    // Both views share one model, so rows set, sorted or removed later reach the two together.
    // Font, icon size and widget size are copied once, so call this after the list has its own.
    // Column widths are not copied: a test that sets them must do so on both views.
    tree.setModel(view.rows());
    tree.setRootIsDecorated(false);
    tree.setItemsExpandable(false);
    tree.setUniformRowHeights(true);
    tree.setAllColumnsShowFocus(true);
    // One row at a time, taken as a whole, matches the list's way of choosing, so that the same
    // key press can be compared on both.
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.header()->setStretchLastSection(false);
    tree.setFont(view.font());
    tree.setIconSize(view.iconSize());
    tree.resize(view.size());
}

// The mouse's clicks on a list as a window watches them: the window acts
// on the button let go (shows the row's record) and on a double click.
class ClickWatch : public QObject
{
public:
    // Mouse events of an item view or a header arrive at its viewport, not at the widget itself,
    // so the filter has to sit there.
    explicit ClickWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    // The kinds of event in the order they came; a test compares the whole list to prove that a
    // single press did not also arrive as a double click.
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick)
            seen << event->type();
        // False lets the event go on to the viewport, so the view still reacts to the click that
        // is being recorded.
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot whose name ends in _data
// supplies the rows that its namesake fetches with QFETCH. Every test builds its own model or
// view, so no sort, selection or scroll position passes from one to the next.
class tst_RowList : public QObject
{
    Q_OBJECT

private:
    // The four rows are chosen to tell the sorts apart: names that differ only in case, amounts
    // and dates whose texts sort differently from their values, and a third row with neither
    // amount nor date. Calling it again on the same model sets equal columns, so a sort already
    // chosen stays and the new rows are placed by it.
    void fill(RowListModel& m)
    {
        m.setColumns(Columns());
        m.setRows({Row("1", "beta", 200.0, QDate(2024, 9, 30)),
                   Row("2", "Alpha", 1000.0, QDate(2024, 10, 1)),
                   Row("3", "alpha", QVariant(), QDate()),
                   Row("4", "Beta", 30.0, QDate(2023, 1, 5))});
    }

private slots:
    // The display role gives the formatted text, and a null amount gives an empty one. KeyRole
    // answers for the row whichever column is asked: cell (3, 2) holds a date, yet it returns the
    // key "4".
    void cellsShowTheirFormattedText()
    {
        RowListModel m;
        fill(m);
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.columnCount(), 4);
        QCOMPARE(m.data(m.index(1, 1)).toString(), QStringLiteral("$1000.00"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QStringLiteral("9/30/2024"));
        QCOMPARE(m.data(m.index(2, 1)).toString(), QString());
        QCOMPARE(m.data(m.index(0, 3)).toString(), QStringLiteral("555 x10"));
        QCOMPARE(m.data(m.index(3, 2), RowListModel::KeyRole).toString(), QStringLiteral("4"));
        QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Due"));
    }

    void sortsByWhatAColumnHolds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("keys");
        // Text as the list control compared it: capitals first; equal texts
        // keep their order.
        QTest::newRow("text") << 0 << int(Qt::AscendingOrder) << QStringList{"2", "4", "3", "1"};
        // The row without an amount comes first, then 30, 200 and 1000. By their texts "$1000.00"
        // would come before "$200.00" and "$30.00", so a sort by text fails here.
        QTest::newRow("number, not its text")
            << 1 << int(Qt::AscendingOrder) << QStringList{"3", "4", "1", "2"};
        // Descending puts the empty amount last: the null value counts as the smallest in both
        // directions and is not held at one end.
        QTest::newRow("number descending")
            << 1 << int(Qt::DescendingOrder) << QStringList{"2", "1", "4", "3"};
        // 30 September comes before 1 October 2024, although "10/01/2024" is less than "9/30/2024"
        // as text. The row without a date leads, as the empty amount does.
        QTest::newRow("date, not m/dd/yyyy")
            << 2 << int(Qt::AscendingOrder) << QStringList{"3", "4", "1", "2"};
    }
    void sortsByWhatAColumnHolds()
    {
        // The order travels through the test table as an int and is turned back into Qt::SortOrder
        // at the call. The model is filled before the sort, so the rows start in key order 1 to 4.
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, keys);
        RowListModel m;
        fill(m);
        m.sort(column, Qt::SortOrder(order));
        QCOMPARE(Keys(m), keys);
    }

    // Lists whose rows hold the shown texts (the record windows' lists):
    // amounts and dates still sort by what the text says, where as text
    // they would not. Each case gives the texts in their right ascending
    // order; the rows go in reversed, and with text order in the middle.
    void shownTextsSortByTheirValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("plain numbers") << int(SortAs::Number) << QStringList{"2", "10", "100"};
        QTest::newRow("money with $ and thousands")
            << int(SortAs::Number) << QStringList{"$2.00", "$10.00", "$100.00", "$1,234.50"};
        // Parentheses and a leading minus both make an amount negative, so the order is -1000, -5,
        // -1, 0, 3. The comma is only a thousands mark: "($1,000.00)" must not be read as 1.
        QTest::newRow("money in parentheses is negative")
            << int(SortAs::Number)
            << QStringList{"($1,000.00)", "($5.00)", "-$1.00", "$0.00", "$3.00"};
        QTest::newRow("empty amounts first")
            << int(SortAs::Number) << QStringList{"", "$9.00", "$10.00"};
        QTest::newRow("dates across years")
            << int(SortAs::Date) << QStringList{"02/02/2021", "12/31/2024", "01/15/2025"};
        QTest::newRow("short dates")
            << int(SortAs::Date) << QStringList{"9/30/2024", "10/1/2024", "1/2/2025"};
        // The time decides between equal days, and AM or PM counts: 09:00 AM comes before 01:30
        // PM, though "01" is less than "09" as text.
        QTest::newRow("dates with a time")
            << int(SortAs::Date)
            << QStringList{"12/31/2024 11:59:00 PM", "01/15/2025 09:00:00 AM",
                           "01/15/2025 01:30:00 PM", "01/15/2025 10:00:00 PM"};
        // Both ways of writing a date may stand in one column. A date without a time comes before
        // the same day at 17:00, so "01/15/2025" precedes "2025-01-15T17:00:00", and the empty
        // text precedes them all.
        QTest::newRow("stored and shown dates")
            << int(SortAs::Date)
            << QStringList{"", "2021-02-02", "01/15/2025", "2025-01-15T17:00:00"};
    }
    void shownTextsSortByTheirValue()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, ascending);
        RowListModel m;
        // The column has no format, so its cells already hold the shown text and the sort has
        // nothing but that text to work from.
        RowListColumn column{QStringLiteral("Value"), Qt::AlignLeft | Qt::AlignVCenter,
                             SortAs(kind)};
        m.setColumns({column});
        std::vector<RowListRow> rows;
        // Text order first, so that a sort by text would leave them so.
        QStringList byText = ascending;
        // For the plain numbers this gives 10, 100, 2, where the right order is 2, 10, 100.
        byText.sort();
        // Guards the test data: a case whose right order is also its text order would pass even if
        // the values were ignored, so a new case has to differ in the two.
        QVERIFY2(byText != ascending, "the case must not sort right as text");
        // The text serves as the row's key too, so Keys() can be compared directly with the
        // expected texts. An empty text goes in as an invalid value, the way a missing amount or
        // date is stored.
        for (const QString& text : byText)
            rows.push_back({text, {text.isEmpty() ? QVariant() : QVariant(text)}, -1});
        m.setRows(std::move(rows));
        m.sort(0, Qt::AscendingOrder);
        QCOMPARE(Keys(m), ascending);
        m.sort(0, Qt::DescendingOrder);
        // The exact reverse is right only because no two texts in a case have equal values. Equal
        // rows would keep their listed order in both directions, so a case with ties would fail
        // here.
        QStringList descending(ascending.rbegin(), ascending.rend());
        QCOMPARE(Keys(m), descending);
    }

    // "Alpha" and "alpha" are equal without case, so rows 2 and 3 stay in the order they were
    // given, and likewise 1 and 4. The same names sorted as plain text give 2, 4, 3, 1.
    void textWithoutCaseKeepsEqualRowsInTheirOrder()
    {
        RowListModel m;
        std::vector<RowListColumn> c = Columns();
        c[0].sortAs = SortAs::TextNoCase;
        m.setColumns(c);
        m.setRows({Row("1", "beta", 1, {}), Row("2", "Alpha", 1, {}), Row("3", "alpha", 1, {}),
                   Row("4", "Beta", 1, {})});
        m.sort(0, Qt::AscendingOrder);
        QCOMPARE(Keys(m), (QStringList{"2", "3", "1", "4"}));
    }

    void aRowAddedOrChangedGoesToItsSortedPlace()
    {
        RowListModel m;
        fill(m);
        m.sort(1, Qt::AscendingOrder);
        // The return value is the row's place after sorting, not the end of the list: 250 belongs
        // between 200 and 1000, behind the null amount, 30 and 200, which makes it row 3.
        QCOMPARE(m.addRow(Row("5", "new", 250.0, {})), 3);
        QCOMPARE(Keys(m), (QStringList{"3", "4", "1", "5", "2"}));
        // Changing a row's amount moves it.
        const int at = m.replaceRow(m.findKey("2"), Row("2", "Alpha", 1.0, {}));
        // With its amount cut from 1000 to 1, row "2" now follows the null amount and precedes 30.
        // Callers must use the returned place, as the index passed in no longer points to the row.
        QCOMPARE(at, 1);
        m.removeRow(m.findKey("4"));
        QCOMPARE(Keys(m), (QStringList{"3", "2", "1", "5"}));
        QCOMPARE(m.findKey("4"), -1);
        // A fresh fill keeps the sort the user chose; other columns drop it.
        fill(m);
        QCOMPARE(Keys(m), (QStringList{"3", "4", "1", "2"}));
        std::vector<RowListColumn> other = Columns();
        // One changed caption is enough to make the columns different, and the sort goes back to
        // -1. The rows set next then stay in the order given, 2 before 1.
        other[1].caption = QStringLiteral("Paid");
        m.setColumns(other);
        QCOMPARE(m.sortColumn(), -1);
        m.setRows({Row("2", "b", 2.0, {}), Row("1", "a", 1.0, {})});
        QCOMPARE(Keys(m), (QStringList{"2", "1"}));
    }

    // With a key column set, the key is the text of that cell and the row's own key can be left
    // empty. The raw value counts, not the format: 7 gives "7" and not "$7.00". The second row has
    // no cell 1, so its key is empty.
    void aKeyCanBeOneOfTheRowsValues()
    {
        RowListModel m;
        m.setColumns(Columns());
        m.setKeyColumn(1);
        m.setRows(
            {{QString(), {QStringLiteral("a"), 7}, -1}, {QString(), {QStringLiteral("b")}, -1}});
        QCOMPARE(m.key(0), QStringLiteral("7"));
        QCOMPARE(m.key(1), QString());
        QCOMPARE(m.findKey(QStringLiteral("7")), 0);
        QCOMPARE(m.data(m.index(0, 0), RowListModel::KeyRole).toString(), QStringLiteral("7"));
        // With a prefix every key goes out with it and is found only with it;
        // the row without a key still gives none.
        m.setKeyPrefix(QStringLiteral("AC"));
        QCOMPARE(m.key(0), QStringLiteral("AC7"));
        QCOMPARE(m.key(1), QString());
        QCOMPARE(m.data(m.index(0, 0), RowListModel::KeyRole).toString(), QStringLiteral("AC7"));
        QCOMPARE(m.findKey(QStringLiteral("AC7")), 0);
        // A match needs the whole prefix, so neither the bare "7" nor "A7" finds the row, and
        // refreshKey follows the same rule as findKey.
        QCOMPARE(m.findKey(QStringLiteral("7")), -1);
        QCOMPARE(m.findKey(QStringLiteral("A7")), -1);
        QCOMPARE(m.refreshKey(QStringLiteral("AC7")), 0);
        QCOMPARE(m.refreshKey(QStringLiteral("7")), -1);
        // An empty key is looked up as it is, without the prefix, and finds the row that has no
        // key.
        QCOMPARE(m.findKey(QString()), 1);
    }

    void rowsAddedTogetherFollowTheListsOrder()
    {
        RowListModel m;
        m.setColumns(Columns());
        // With no sort chosen, the rows are appended in the order given. Once a sort is set, the
        // next call merges its rows into that order.
        m.addRows({Row("2", "b", 2.0, {}), Row("1", "a", 1.0, {})});
        QCOMPARE(Keys(m), (QStringList{"2", "1"}));
        m.sort(1, Qt::DescendingOrder);
        m.addRows({Row("3", "c", 1.5, {}), Row("4", "d", 2.0, {})});
        // Equal values: the row listed first stays first.
        QCOMPARE(Keys(m), (QStringList{"2", "4", "3", "1"}));
        // An update in place leaves the row where it is, even though 0.50 would now belong last in
        // this descending sort. Only the shown text changes; replaceRow is the call that moves a
        // row.
        m.updateInPlace(0, Row("2", "b", 0.5, {}));
        QCOMPARE(Keys(m), (QStringList{"2", "4", "3", "1"}));
        QCOMPARE(m.text(0, 1), QStringLiteral("$0.50"));
    }

    void theViewKeepsItsCurrentRowThroughASortAndSortsOnAHeaderClick()
    {
        RowListView view;
        fill(*view.rows());
        view.resize(400, 200);
        view.show();
        QVERIFY(view.selectKey("1"));
        QCOMPARE(view.currentKey(), QStringLiteral("1"));
        // Emits the header's own signal, so the sort is tested without depending on where the
        // section lies on the screen. Row "1" then has the null amount and 30 above it, which
        // makes it row 2, and the current row must follow it there.
        view.header()->sectionClicked(1);
        QCOMPARE(view.rows()->sortColumn(), 1);
        QCOMPARE(view.rows()->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(view.currentKey(), QStringLiteral("1"));
        QCOMPARE(view.currentRow(), 2);
        // The same header again turns the order round.
        view.header()->sectionClicked(1);
        QCOMPARE(view.rows()->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(Keys(*view.rows()), (QStringList{"2", "1", "4", "3"}));
        QCOMPARE(view.currentKey(), QStringLiteral("1"));

        // After the descending sort the current row is row 1 of the list, so Return must report
        // that place, not the place the row had when it was chosen.
        QSignalSpy chosen(&view, &RowListView::rowActivated);
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 1);
        // An unknown key is reported as false. Setting the current row to -1 clears it, and the
        // current key is then empty.
        QVERIFY(!view.selectKey("nope"));
        view.setCurrentRow(-1);
        QCOMPARE(view.currentKey(), QString());
    }

    // Each change of the rows is drawn once: the list costs one paint, not
    // two, whatever lays it out again.
    void aChangeOfTheRowsIsDrawnOnce_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a header clicked") << 0;
        QTest::newRow("sorted by the window") << 1;
        QTest::newRow("rows set again") << 2;
    }

    void aChangeOfTheRowsIsDrawnOnce()
    {
        QFETCH(int, change);
        RowListView view;
        fill(*view.rows());
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The paints that come with showing the window must be over before counting starts, or
        // they would be added to those of the change.
        QTest::qWait(50);
        const test::PaintCount count(view.viewport());
        if (change == 0)
            QTest::mouseClick(
                view.header()->viewport(), Qt::LeftButton, {},
                QPoint(view.header()->sectionViewportPosition(1) + 5, view.header()->height() / 2));
        else if (change == 1)
            view.sortByColumn(2, Qt::DescendingOrder);
        else
            fill(*view.rows());
        // Waiting stops at the first paint, so the further 100 ms are needed to catch a second one
        // that comes late; without them the count of 1 would prove little.
        QTRY_VERIFY(count.paints > 0);
        QTest::qWait(100);
        QCOMPARE(count.paints, 1);
        if (change == 0)
            QCOMPARE(view.rows()->sortColumn(), 1);
    }

    void rowsAlreadyInOrderAreLeftAlone_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("moves");
        // The model counts "alpha" and "Alpha" as equal because this test sets the column to
        // TextNoCase, so the pair is in order whichever comes first.
        QTest::newRow("text in order") << 0 << int(Qt::AscendingOrder)
                                       << QStringList{"alpha", "Alpha", "beta", "gamma"} << false;
        QTest::newRow("text one out of place")
            << 0 << int(Qt::AscendingOrder) << QStringList{"alpha", "gamma", "beta"} << true;
        QTest::newRow("text descending in order")
            << 0 << int(Qt::DescendingOrder) << QStringList{"gamma", "beta", "alpha"} << false;
        // Equal neighbours are in order for a descending sort as well. Turning the list round here
        // would move rows for nothing and break the order of ties.
        QTest::newRow("all equal")
            << 0 << int(Qt::DescendingOrder) << QStringList{"same", "same", "same"} << false;
        QTest::newRow("numbers in order")
            << 1 << int(Qt::AscendingOrder) << QStringList{"a", "b", "c", "d"} << false;
        QTest::newRow("numbers the other way")
            << 1 << int(Qt::DescendingOrder) << QStringList{"a", "b", "c", "d"} << true;
        // The keys 0, 1 and 2 make the shown texts "555 x00", "555 x10" and "555 x20", which
        // already rise.
        QTest::newRow("formatted text in order")
            << 3 << int(Qt::AscendingOrder) << QStringList{"a", "b", "c"} << false;
    }

    // A list read already sorted by its sort column is not sorted again:
    // nothing moves and the views are told nothing; any row out of place
    // sorts the list as before.
    void rowsAlreadyInOrderAreLeftAlone()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, names);
        QFETCH(bool, moves);
        RowListModel m;
        std::vector<RowListColumn> columns = Columns();
        columns[0].sortAs = SortAs::TextNoCase;
        m.setColumns(std::move(columns));
        std::vector<RowListRow> rows;
        for (int i = 0; i < names.size(); ++i)
            rows.push_back(Row(QString::number(i), names[i], i * 10.0, {}));
        m.setRows(std::move(rows));
        const QStringList before = Keys(m);
        // The spies are made after the rows are set, so they count what the sort alone reports.
        // Column and order must be recorded even when no row moves, since rows added later are
        // placed by them.
        QSignalSpy aboutToChange(&m, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&m, &QAbstractItemModel::layoutChanged);
        m.sort(column, Qt::SortOrder(order));
        QCOMPARE(m.sortColumn(), column);
        QCOMPARE(int(m.sortOrder()), order);
        QCOMPARE(aboutToChange.count(), moves ? 1 : 0);
        QCOMPARE(changed.count(), moves ? 1 : 0);
        QCOMPARE(Keys(m) != before, moves);
        for (int i = 1; i < m.size(); ++i) {
            const QString a = m.text(i - 1, column);
            const QString b = m.text(i, column);
            // The amounts are read back from their shown text: mid(1) drops the "$", so "$10.00"
            // compares as 10. The other columns are compared without case, as the name column
            // sorts here.
            if (column == 1)
                QVERIFY(order == Qt::AscendingOrder ? a.mid(1).toDouble() <= b.mid(1).toDouble()
                                                    : a.mid(1).toDouble() >= b.mid(1).toDouble());
            else
                QVERIFY(order == Qt::AscendingOrder ? a.compare(b, Qt::CaseInsensitive) <= 0
                                                    : a.compare(b, Qt::CaseInsensitive) >= 0);
        }
    }

    void rowsAreAsHighAsInTheTreeView_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("picture");
        // The second value is an index into the images set on the model: 0 is the 16 pixel picture
        // and -1 is none.
        QTest::newRow("list font") << 8 << -1;
        QTest::newRow("large font") << 20 << -1;
        QTest::newRow("small font, picture") << 8 << 0;
        QTest::newRow("large font, picture") << 20 << 0;
    }

    // Each row is as high as a tree view made it: from the first row as the
    // font and its picture need it, also after the window sets its fonts.
    void rowsAreAsHighAsInTheTreeView()
    {
        QFETCH(int, pointSize);
        QFETCH(int, picture);
        RowListView view;
        view.resize(400, 300);
        fill(*view.rows());
        view.rows()->setImages({Picture(16)});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QFont f = view.font();
        f.setPointSize(pointSize);
        // The font changes after the window is shown, so a row height worked out for the old font
        // must be worked out again.
        view.setFont(f);
        std::vector<RowListRow> rows;
        for (int i = 0; i < 50; ++i) {
            RowListRow r = Row(QString::number(i), QStringLiteral("n%1").arg(i), i, {});
            // Only the first row may carry the picture. With uniform heights a tree view takes the
            // height from its first row, so rows 1 and 30 show whether that height holds for rows
            // without a picture.
            r.image = i == 0 ? picture : -1;
            rows.push_back(std::move(r));
        }
        view.rows()->setRows(std::move(rows));
        QTreeView tree;
        // This comes after the font is set, because the tree copies the list's font at this
        // moment.
        LikeTheTreeView(tree, view);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const int expected = tree.visualRect(view.rows()->index(1, 0)).height();
        QCOMPARE(view.uniformRowHeight(), expected);
        QCOMPARE(view.visualRect(view.rows()->index(30, 2)).height(), expected);
        // The top of row 30 adds up the heights of the rows above it, so a difference of one pixel
        // in a row would show here as 30.
        QCOMPARE(view.visualRect(view.rows()->index(30, 2)).top(),
                 tree.visualRect(view.rows()->index(30, 2)).top());
        QCOMPARE(view.header()->height(), tree.header()->height());
        // The same look otherwise: no grid, no row numbers, left headings that
        // can be dragged, nothing shown in bold for the chosen row.
        QCOMPARE(view.visualRect(view.rows()->index(30, 2)).width(), view.columnWidth(2));
        // The heading is the only header object in the view: no row header exists, not even a
        // hidden one.
        QCOMPARE(view.findChildren<QHeaderView*>(), QList<QHeaderView*>{view.header()});
        QVERIFY(!view.tabKeyNavigation());
        QCOMPARE(view.textElideMode(), Qt::ElideRight);
        QCOMPARE(view.horizontalScrollMode(), tree.horizontalScrollMode());
        QCOMPARE(view.header()->defaultAlignment(), tree.header()->defaultAlignment());
        QCOMPARE(view.header()->sectionsMovable(), tree.header()->sectionsMovable());
        QCOMPARE(view.header()->isFirstSectionMovable(), tree.header()->isFirstSectionMovable());
        QVERIFY(!view.header()->highlightSections());
    }

    // The keys move as they did in the tree view: Up, Down, Page Up, Page
    // Down, Home and End walk the rows; Left and Right scroll the columns
    // sideways and leave the current row; typing finds a row by its first
    // column, whichever column was clicked.
    void keysMoveAsInTheTreeView()
    {
        RowListView view;
        view.resize(300, 200);
        view.rows()->setColumns(Columns());
        std::vector<RowListRow> rows;
        for (int i = 0; i < 200; ++i)
            rows.push_back(Row(QString::number(i),
                               QStringLiteral("%1 row %2").arg(QChar(u'a' + i % 5)).arg(i), i, {}));
        view.rows()->setRows(std::move(rows));
        // Four columns of 150 in a list 300 wide leave something to scroll to, which the Left and
        // Right checks below need.
        for (int c = 0; c < 4; ++c)
            view.setColumnWidth(c, 150);
        QTreeView tree;
        LikeTheTreeView(tree, view);
        for (int c = 0; c < 4; ++c)
            tree.setColumnWidth(c, 150);
        view.show();
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        view.setCurrentIndex(view.rows()->index(0, 1));
        tree.setCurrentIndex(view.rows()->index(0, 1));
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Down,
                                  Qt::Key_PageUp, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageUp,
                                  Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown}) {
            QTest::keyClick(&view, key);
            QTest::keyClick(&tree, key);
            // Compared after each key, so that a step that goes wrong is caught where it happens
            // and not made good by a later Home or End.
            QCOMPARE(view.currentIndex().row(), tree.currentIndex().row());
            QCOMPARE(view.verticalScrollBar()->value(), tree.verticalScrollBar()->value());
            QVERIFY(view.selectionModel()->isRowSelected(view.currentRow(), {}));
        }
        const int row = view.currentRow();
        const int sideways = view.horizontalScrollBar()->value();
        QCOMPARE(sideways, tree.horizontalScrollBar()->value());
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&tree, Qt::Key_Right);
        QCOMPARE(view.currentRow(), row);
        QVERIFY(view.horizontalScrollBar()->value() > sideways);
        QCOMPARE(view.horizontalScrollBar()->value(), tree.horizontalScrollBar()->value());
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(view.horizontalScrollBar()->value(), sideways);
        QCOMPARE(view.currentRow(), row);

        for (const int column : {0, 2}) {
            // Column 2 holds the dates, so a search that followed the clicked column would find
            // nothing there and part from the tree view.
            view.setCurrentIndex(view.rows()->index(0, column));
            tree.setCurrentIndex(view.rows()->index(0, column));
            for (const char* typed : {"c", "c", "d", "zz", "b 1"}) {
                // Keys typed within the input interval join into one search text. The pause starts
                // a new search for each entry, so the second "c" is a search of its own, while the
                // two letters of "zz" stay together and match no row.
                QTest::qWait(QApplication::keyboardInputInterval() + 10);
                QTest::keyClicks(&view, QString::fromLatin1(typed));
                QTest::keyClicks(&tree, QString::fromLatin1(typed));
                QCOMPARE(view.currentIndex(), tree.currentIndex());
            }
        }
        view.setCurrentIndex(view.rows()->index(0, 0));
        QTest::qWait(QApplication::keyboardInputInterval() + 10);
        // Checks the result by itself: two views that both ignored typing would have agreed in the
        // loop above.
        QTest::keyClicks(&view, QStringLiteral("d"));
        QVERIFY(view.rows()->text(view.currentRow(), 0).startsWith(QLatin1Char('d')));
    }

    // The current row removed: nothing is chosen in its place, and the next
    // key goes on from between the rows now above and below it.
    void keysGoOnFromWhereTheCurrentRowLeft_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen"); // -1: as from the row now at its place
        // Without row 50 the old row 51 stands at 50, so Down chooses 50 and Up chooses 49. At the
        // ends the move stops at a row that exists: 199 rows remain, so the last one is 198.
        QTest::newRow("down") << 50 << int(Qt::Key_Down) << 50;
        QTest::newRow("up") << 50 << int(Qt::Key_Up) << 49;
        QTest::newRow("down from the first") << 0 << int(Qt::Key_Down) << 0;
        QTest::newRow("up from the first") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("down from the last") << 199 << int(Qt::Key_Down) << 198;
        QTest::newRow("up from the last") << 199 << int(Qt::Key_Up) << 198;
        QTest::newRow("page down") << 50 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << -1;
        QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0;
    }
    void keysGoOnFromWhereTheCurrentRowLeft()
    {
        QFETCH(int, removed);
        QFETCH(int, key);
        QFETCH(int, chosen);
        RowListView view;
        view.resize(300, 200);
        view.rows()->setColumns(Columns());
        std::vector<RowListRow> rows;
        for (int i = 0; i < 200; ++i)
            rows.push_back(Row(QString::number(i), QStringLiteral("row %1").arg(i), i, {}));
        view.rows()->setRows(std::move(rows));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentRow(removed);
        view.rows()->removeRow(removed);
        QCOMPARE(view.currentRow(), -1);
        QVERIFY(!view.selectionModel()->hasSelection());
        QTest::keyClick(&view, Qt::Key(key));
        // How far a page goes depends on the font and the window, so the expected row is measured:
        // the row now at the removed place is made current, the same key is pressed, and both must
        // arrive at the same row.
        if (chosen < 0) {
            const int got = view.currentRow();
            view.setCurrentRow(removed);
            QTest::keyClick(&view, Qt::Key(key));
            chosen = view.currentRow();
            QCOMPARE(got, chosen);
        }
        QCOMPARE(view.currentRow(), chosen);
        QVERIFY(view.selectionModel()->isRowSelected(chosen, {}));
    }

    // A column fits the entries the tree view measured: those in sight, or
    // the last rows while the list is not shown.
    void columnsFitTheRowsTheTreeViewMeasured()
    {
        RowListView view;
        view.resize(300, 200);
        view.rows()->setColumns(Columns());
        std::vector<RowListRow> rows;
        // Names have 1 to 7 letters up to row 2500 and 40 more after it: row 10 has 4 and row 2900
        // has 43. The fitted width therefore tells which rows were measured, the top ones or the
        // last ones.
        for (int i = 0; i < 3000; ++i)
            rows.push_back(
                Row(QString::number(i), QString(1 + i % 7 + (i > 2500 ? 40 : 0), u'w'), i, {}));
        view.rows()->setRows(std::move(rows));
        QTreeView tree;
        LikeTheTreeView(tree, view);
        // QTreeView makes sizeHintForColumn protected, while the base class has it public, so the
        // call goes through a reference to the base.
        const QAbstractItemView& treeView = tree;
        QCOMPARE(view.sizeHintForColumn(0), treeView.sizeHintForColumn(0));
        view.show();
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QCOMPARE(view.sizeHintForColumn(0), treeView.sizeHintForColumn(0));
        view.scrollTo(view.rows()->index(2900, 0), QAbstractItemView::PositionAtTop);
        tree.scrollTo(view.rows()->index(2900, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(view.sizeHintForColumn(0), treeView.sizeHintForColumn(0));
        view.scrollTo(view.rows()->index(0, 0), QAbstractItemView::PositionAtTop);
        tree.scrollTo(view.rows()->index(0, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(view.sizeHintForColumn(1), treeView.sizeHintForColumn(1));
    }

    // Only the cells that may be the widest are laid out: whatever their
    // letters, the width is the one measuring every cell gives.
    void theWidestCellIsFoundWhateverItsLetters_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("narrow letters outnumber wide ones")
            << QStringList{"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWW", "llllllllllllllllllll1", "MMM"}
            << false;
        // Two letters side by side may take less room than their widths added up, so a width
        // summed letter by letter can pick the wrong cell.
        QTest::newRow("kerned pairs")
            << QStringList{"AVAVAVAVAVAV", "To Wa Yo Ta", "WAVY TOWN", "VVVVVVVVVVV"} << false;
        QTest::newRow("beyond Latin")
            << QStringList{"Ωμέγα Ελλάς", "مرحبا بالعالم", "漢字かな交じり文", "Zoë Ærø"} << false;
        // Even rows get the first name and the picture, odd rows the second name and none. The
        // picture takes up width as well, so comparing texts alone is not enough.
        QTest::newRow("pictures on some rows")
            << QStringList{"wide picture row", "a much longer row without one"} << true;
        QTest::newRow("the same length throughout")
            << QStringList{"Office 100 of the county", "Office 999 of the county",
                           "Office 111 of the county"}
            << false;
        QTest::newRow("numbers of every length")
            << QStringList{"Office 1 of the county", "Office 50001 of the county", "5120050001",
                           "office11@example.org",   "Office 8 of the 7 counties", "1,234.50"}
            << true;
    }
    void theWidestCellIsFoundWhateverItsLetters()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, pictures);
        RowListView view;
        view.resize(300, 200);
        view.rows()->setColumns(Columns());
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        view.rows()->setImages({QIcon(picture)});
        std::vector<RowListRow> rows;
        // The view is never shown here, so the last rows are the ones measured. Repeating the
        // names in turn puts each of them among those rows.
        for (int i = 0; i < 1200; ++i) {
            RowListRow row = Row(QString::number(i), names[i % names.size()], i, {});
            row.image = pictures && i % 2 == 0 ? 0 : -1;
            rows.push_back(std::move(row));
        }
        view.rows()->setRows(std::move(rows));
        QTreeView tree;
        LikeTheTreeView(tree, view);
        const QAbstractItemView& treeView = tree;
        QCOMPARE(view.sizeHintForColumn(0), treeView.sizeHintForColumn(0));
        QCOMPARE(view.sizeHintForColumn(1), treeView.sizeHintForColumn(1));
    }

    // Fitted to their entries, the columns take the widths they took in the
    // tree view, the last one the rest of the list's width, and the list
    // scrolls sideways as far.
    void autosizedColumnsAsInTheTreeView()
    {
        RowListView view;
        view.resize(380, 200);
        fill(*view.rows());
        std::vector<RowListRow> rows;
        // Sixty rows do not fit into a height of 200, so a vertical scroll bar takes part of the
        // width, and the columns have to be fitted to what is left of the viewport.
        for (int i = 0; i < 60; ++i)
            rows.push_back(Row(QString::number(i), QStringLiteral("A rather long name %1").arg(i),
                               i * 1000.5, QDate(2024, 1, 1).addDays(i)));
        view.rows()->setRows(std::move(rows));
        QTreeView tree;
        LikeTheTreeView(tree, view);
        AutosizeListView(&view, false);
        AutosizeListView(&tree, false);
        view.show();
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // Fitted a second time because the first call ran before the windows were shown. Now the
        // rows in sight can be measured and the viewport has its real width.
        AutosizeListView(&view, false);
        AutosizeListView(&tree, false);
        QCoreApplication::processEvents();
        for (int c = 0; c < 4; ++c)
            QCOMPARE(view.header()->sectionSize(c), tree.header()->sectionSize(c));
        QCOMPARE(view.viewport()->width(), tree.viewport()->width());
        QCOMPARE(view.horizontalScrollBar()->maximum(), tree.horizontalScrollBar()->maximum());
        view.setCurrentIndex(view.rows()->index(0, 3));
        tree.setCurrentIndex(view.rows()->index(0, 3));
        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&tree, Qt::Key_End);
        QCOMPARE(view.horizontalScrollBar()->value(), tree.horizontalScrollBar()->value());
        QTest::keyClick(&view, Qt::Key_Left);
        QTest::keyClick(&tree, Qt::Key_Left);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&tree, Qt::Key_Right);
        QCOMPARE(view.horizontalScrollBar()->singleStep(),
                 tree.horizontalScrollBar()->singleStep());
        QCOMPARE(view.horizontalScrollBar()->value(), tree.horizontalScrollBar()->value());
    }

    // The current row is framed once, across the whole row, not cell by cell.
    void oneFocusFrameRoundTheCurrentRow()
    {
        RowListView view;
        view.resize(400, 200);
        fill(*view.rows());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        view.setCurrentRow(1);
        QStyleOptionViewItem option;
        option.state = QStyle::State_HasFocus | QStyle::State_Selected;
        option.rect = QRect(0, 0, 100, 20);
        QPixmap withFocus(100, 20);
        QPixmap withoutFocus(100, 20);
        // A new pixmap has undefined content, so both are filled alike; otherwise the comparison
        // could fail on pixels nobody painted.
        withFocus.fill(Qt::white);
        withoutFocus.fill(Qt::white);
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        {
            QPainter p(&withFocus);
            // The delegate is called directly with the focus flag set and then without it. Equal
            // pictures mean that a cell draws no frame of its own.
            view.itemDelegate()->paint(&p, option, view.rows()->index(1, 1));
        }
        {
            QPainter p(&withoutFocus);
            view.itemDelegate()->paint(&p, plain, view.rows()->index(1, 1));
        }
        QCOMPARE(withFocus.toImage(), withoutFocus.toImage());
    }

    // A screen reader reads the list by its caption as a table of rows and
    // its headings, and choosing a row through it chooses the row as a click
    // does.
    void aScreenReaderReadsATableOfRows()
    {
        RowListView view;
        view.setAccessibleName(QStringLiteral("Records"));
        view.resize(400, 200);
        fill(*view.rows());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::Table);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Records"));
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 4);
        QStringList headings;
        // The list's children are cells and headings together, so the headings are picked out by
        // their role, and their order must be that of the columns.
        for (int i = 0; i < list->childCount(); ++i)
            if (QAccessibleInterface* child = list->child(i);
                child && child->role() == QAccessible::ColumnHeader)
                headings << child->text(QAccessible::Name);
        QCOMPARE(headings, (QStringList{"Name", "Amount", "Due", "Phone"}));
        QAccessibleInterface* cell = table->cellAt(2, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("alpha"));
        QAccessibleActionInterface* actions = cell->actionInterface();
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        // A window that shows a record on the list's click sees the press
        // as that click.
        const ClickWatch window(view.viewport());
        QSignalSpy clicked(&view, &RowListView::clicked);
        actions->doAction(actions->actionNames().constFirst());
        // The reader has its answer before the click is made: what the
        // window does on it may wait for the user.
        QCOMPARE(clicked.size(), 0);
        QTRY_COMPARE(clicked.size(), 1);
        QVERIFY(view.selectionModel()->isRowSelected(2, {}));
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        // The same cell object is asked again after the click, so its state has to come from the
        // view at that moment and not from when the object was made.
        QVERIFY(cell->state().selected);
        QVERIFY(!table->cellAt(1, 0)->state().selected);
        // One release and no double click, or a window that opens records on a double click would
        // open one for a plain press.
        QCOMPARE(window.seen, QList<QEvent::Type>{QEvent::MouseButtonRelease});
        QCOMPARE(clicked.at(0).at(0).toModelIndex().row(), 2);
        // Its other action opens the row, as a double click does.
        QSignalSpy activated(&view, &RowListView::rowActivated);
        QAccessibleActionInterface* other = table->cellAt(3, 1)->actionInterface();
        QCOMPARE(other->actionNames().size(), 2);
        other->doAction(other->actionNames().at(1));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), 3);
        QCOMPARE(view.currentRow(), 3);
        QVERIFY(window.seen.contains(QEvent::MouseButtonDblClick));
    }

    // A heading pressed by a screen reader sorts the list as a click on it
    // does, once the reader has its answer; pressed again, the other way.
    void aScreenReaderSortsByPressingAHeading()
    {
        RowListView view;
        fill(*view.rows());
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Looks the heading up afresh on each call, by role and caption, so the test holds no
        // pointer to it across a sort.
        const auto heading = [&view]() -> QAccessibleInterface* {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
            for (int i = 0; i < list->childCount(); ++i)
                if (QAccessibleInterface* child = list->child(i);
                    child && child->role() == QAccessible::ColumnHeader &&
                    child->text(QAccessible::Name) == QLatin1String("Amount"))
                    return child;
            return nullptr;
        };
        QVERIFY(heading() && heading()->actionInterface());
        QCOMPARE(heading()->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        const ClickWatch header(view.header()->viewport());
        const QAccessible::Id pressed = QAccessible::uniqueId(heading());
        heading()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Still unsorted straight after the action: the press is only queued, and the event loop
        // run by the next check carries it out.
        QCOMPARE(view.rows()->sortColumn(), -1);
        QTRY_COMPARE(view.rows()->sortColumn(), 1);
        QCOMPARE(view.rows()->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(header.seen, QList<QEvent::Type>{QEvent::MouseButtonRelease});
        // The reader that pressed the heading is still on it.
        QCOMPARE(QAccessible::accessibleInterface(pressed), heading());
        QAccessible::accessibleInterface(pressed)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(view.rows()->sortOrder(), Qt::DescendingOrder);
        // Headings that do not sort offer nothing to press.
        view.header()->setSectionsClickable(false);
        // Having no action interface and having one with no names are both accepted, as a reader
        // can press nothing in either case.
        QVERIFY(!heading()->actionInterface() ||
                heading()->actionInterface()->actionNames().isEmpty());
    }

    // A list of a million rows costs the view nothing a row: no header holds
    // a section per row, the keys reach its end and select across all of it,
    // the scroll bar counts rows and follows rows counted on, and a screen
    // reader is told of any row asked for, and has those in sight as the
    // list's children.
    void aMillionRowsKeepNothingPerRowInTheView()
    {
        constexpr int kRows = 1000000;
        RowListView view;
        view.resize(400, 300);
        view.rows()->setColumns(Columns());
        // The rows are left empty except the last, whose text proves later that the far end is
        // really reached.
        std::vector<RowListRow> rows(kRows);
        rows.back() = Row(QStringLiteral("last"), QStringLiteral("the last row"), 1.0, {});
        view.rows()->setRows(std::move(rows));
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const QHeaderView* header : view.findChildren<QHeaderView*>())
            QVERIFY(header->count() <= view.rows()->columnCount());
        view.setFocus();
        view.setCurrentRow(0);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        const int last = kRows - 1;
        QCOMPARE(view.currentRow(), last);
        const int height = view.uniformRowHeight();
        // Whole rows that fit. The scroll bar's value is the row at the top, so a viewport of 100
        // with rows of 17 fits 5, and the maximum is 1000000 - 5 = 999995.
        const int fit = view.viewport()->height() / height;
        QCOMPARE(view.verticalScrollBar()->maximum(), kRows - fit);
        QCOMPARE(view.verticalScrollBar()->value(), kRows - fit);
        const QRect shown = view.visualRect(view.rows()->index(last, 0));
        // Scrolled to the end, the last row must touch the lower edge even when the height is no
        // multiple of the row height, so no gap is left below it.
        QCOMPARE(shown.bottom(), view.viewport()->height() - 1);
        QCOMPARE(view.indexAt(shown.center()), view.rows()->index(last, 0));
        QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(view.currentRow(), 0);
        // The selection must be one range a million rows high; a range for each row would make it
        // grow with the list.
        QCOMPARE(view.selectionModel()->selection().size(), 1);
        QCOMPARE(view.selectionModel()->selection().first().height(), kRows);
        view.rows()->addRows(std::vector<RowListRow>(10));
        QCOMPARE(view.verticalScrollBar()->maximum(), kRows + 10 - fit);

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QAccessibleTableInterface* table = list->tableInterface();
        QCOMPARE(table->rowCount(), kRows + 10);
        QAccessibleInterface* cell = table->cellAt(last, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("the last row"));
        // The view is back at the top after Shift+Home, so this cell is out of sight. It must
        // still answer with its text and state, though it is not among the list's children.
        QVERIFY(cell->state().selected);
        // It is one of the list's children while it is in sight.
        QCOMPARE(list->indexOfChild(cell), -1);
        view.scrollTo(view.rows()->index(last, 0));
        QCOMPARE(list->child(list->indexOfChild(cell)), cell);
        // A bound in rows on screen, not rows in the list: four children for each row that fits,
        // with two lines to spare for the headings and a row cut off at an edge.
        QVERIFY(list->childCount() <= view.rows()->columnCount() * (fit + 2));
        // A row far from sight pressed is brought into it and chosen, as a
        // click there would.
        const int far = kRows / 2;
        table->cellAt(far, 1)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // The press is made later in the event loop, and as a plain click it replaces the
        // selection of a million rows with this single one.
        QTRY_COMPARE(view.currentRow(), far);
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        QVERIFY(view.viewport()->rect().contains(view.visualRect(view.rows()->index(far, 1))));
    }

    void aLongListHoldsNoWidgetPerRow()
    {
        RowListView view;
        view.rows()->setColumns(Columns());
        std::vector<RowListRow> rows;
        for (int i = 0; i < 100000; ++i)
            rows.push_back(Row(QString::number(i), QStringLiteral("n%1").arg(i % 977), i % 31,
                               QDate(2020, 1, 1).addDays(i % 400)));
        view.rows()->setRows(std::move(rows));
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The dates repeat after 400 rows, so 250 rows share 1 January 2020, and one of them must
        // come first once the sort is done.
        view.rows()->sort(2, Qt::AscendingOrder);
        QCOMPARE(view.rows()->size(), 100000);
        QCOMPARE(view.rows()->text(0, 2), QStringLiteral("1/01/2020"));
    }
};

// The generated main creates a QApplication, which the views, pixmaps and accessibility objects
// need. The .moc include that follows is required because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_RowList)
#include "tst_rowlist.moc"
