// What a screen reader gets of a list of a million rows read from a table: a
// reader that asks for every child gets what the screen shows, at the cost of
// a screenful; the key column the screen does not show is no column to it;
// the cells it holds stay as the rows are counted, it is told of the rows
// counted, and follows the row chosen.
#include "StandardItemsList.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace qv;

namespace
{

constexpr int kRows = 1000000;

// The key column has no caption here: a screen reader names the rows by
// their other columns.
std::vector<RowListColumn> Columns()
{
    std::vector<RowListColumn> columns = test::StandardItemColumns();
    columns[0].caption.clear();
    return columns;
}

std::unique_ptr<SqlRowSource> Source()
{
    return test::StandardItemsSource();
}

// The list as a window shows it: the key first, in a column without width
// and without a heading (or hidden); counted at once, or a step at a time
// from its first thousand rows.
void MakeList(RowListView& view, bool hideKey, bool inSteps = false)
{
    view.setAccessibleName(QStringLiteral("Standard Items"));
    view.rows()->setColumns(Columns());
    view.rows()->setKeyColumn(0);
    auto source = Source();
    if (inSteps) {
        source->setFirstCount(1000);
        source->open();
    }
    view.rows()->setSource(std::move(source));
    view.resize(500, 400);
    if (hideKey) {
        view.setColumnHidden(0, true);
    } else {
        view.header()->setMinimumSectionSize(0);
        view.header()->resizeSection(0, 0);
    }
}

// The process's memory in kB: "VmRSS" now, "VmHWM" its peak.
qint64 Memory(const char* which)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(which))
            return line.mid(qstrlen(which) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Lets the peak start again from now; false where the system cannot.
bool ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// What the program tells a screen reader, as the platform's bridge gets it.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int change;
    int firstRow;
    int lastRow;
};
std::vector<Told> told;

void Tell(QAccessibleEvent* event)
{
    Told t{event->type(), event->object(), -1, -1, -1};
    if (event->type() == QAccessible::TableModelChanged) {
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        t.change = change->modelChangeType();
        t.firstRow = change->firstRow();
        t.lastRow = change->lastRow();
    } else if (event->type() == QAccessible::Focus) {
        // The cell a reader follows: its row and its column among those shown.
        if (QAccessibleInterface* cell = event->accessibleInterface())
            if (QAccessibleTableCellInterface* at = cell->tableCellInterface()) {
                t.firstRow = at->rowIndex();
                t.lastRow = at->columnIndex();
            }
    }
    told.push_back(t);
}

} // namespace

class tst_RowListAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fresh_.reset(); }
    void cleanup();
    void aReaderAskingForEveryChildGetsTheScreen_data();
    void aReaderAskingForEveryChildGetsTheScreen();
    void cellsStayAsTheRowsAreCounted();
    void aReaderIsToldOfTheRowsAsTheyAreCounted();

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

void tst_RowListAccess::initTestCase()
{
    fresh_ = std::make_unique<test::FreshDatabase>();
    QV_REQUIRE_DB(fresh_->db());
    Transaction tx;
    QVERIFY(ExecuteSQL(
        QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into standard_items (standard_item_no, item_name, standard_cost) "
            "select i, 'Item ' || i, i % 1000 from n")
            .arg(kRows)));
    tx.commit();
}

void tst_RowListAccess::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    told.clear();
}

void tst_RowListAccess::aReaderAskingForEveryChildGetsTheScreen_data()
{
    QTest::addColumn<bool>("hideKey");
    QTest::newRow("key column without width") << false;
    QTest::newRow("key column hidden") << true;
}

// A reader that asks a list of a million rows for its children (as a
// platform's bridge does for every child at once) gets the headings and the
// cells of the rows on screen, in a few milliseconds and a few hundred kB,
// and still walks the whole table by row and column; the key column is
// neither a child nor a column.
void tst_RowListAccess::aReaderAskingForEveryChildGetsTheScreen()
{
    QFETCH(bool, hideKey);
    RowListView view;
    MakeList(view, hideKey);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE_WITH_TIMEOUT(view.rows()->size(), kRows, 60000);
    view.setCurrentRow(kRows / 2);
    view.verticalScrollBar()->setValue(kRows / 2 - 3);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(list);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table);
    const int fit = view.viewport()->height() / view.uniformRowHeight();
    const int count = list->childCount();
    QVERIFY2(count >= 3 * (fit + 1) && count <= 3 * (fit + 2), qPrintable(QString::number(count)));
    QCOMPARE(table->rowCount(), kRows);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(0), QStringLiteral("Name"));

    const bool peak = ResetPeak();
    const qint64 before = Memory("VmRSS:");
    QElapsedTimer took;
    took.start();
    QStringList headings;
    const int first = view.rowAt(0);
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = list->child(i);
        QVERIFY2(child, qPrintable(QString::number(i)));
        QCOMPARE(list->indexOfChild(child), i);
        QCOMPARE(child->parent(), list);
        const QString name = child->text(QAccessible::Name);
        QAccessibleTableCellInterface* cell = child->tableCellInterface();
        QVERIFY(cell);
        QCOMPARE(cell->columnIndex(), i % 3);
        if (i < 3) {
            QCOMPARE(child->role(), QAccessible::ColumnHeader);
            headings << name;
            continue;
        }
        QCOMPARE(child->role(), QAccessible::Cell);
        QCOMPARE(cell->rowIndex(), first + i / 3 - 1);
        QCOMPARE(cell->columnHeaderCells().value(0), list->child(i % 3));
        if (i % 3 == 0)
            QCOMPARE(name, QStringLiteral("Item %1").arg(view.rows()->key(cell->rowIndex())));
        QCOMPARE(child->state().selected, cell->rowIndex() == kRows / 2);
    }
    QCOMPARE(list->child(count), nullptr);
    const qint64 grew = (peak ? Memory("VmHWM:") : Memory("VmRSS:")) - before;
    QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(grew < 4096, qPrintable(QStringLiteral("%1 kB").arg(grew)));
    QCOMPARE(headings, (QStringList{"Name", "Cost", "Updated"}));

    // The table still reaches every row; a cell out of sight is no child.
    QAccessibleInterface* last = table->cellAt(kRows - 1, 0);
    QVERIFY(last);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Item %1").arg(kRows));
    QCOMPARE(list->indexOfChild(last), -1);
    QCOMPARE(table->cellAt(0, 3), nullptr);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(list->child(list->indexOfChild(last)), last);
    view.setCurrentRow(kRows - 1);
    QVERIFY(last->state().selected);

    // Of every row chosen, a reader is given a screenful of cells, each alive.
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.selectAll();
    QCOMPARE(table->selectedRowCount(), kRows);
    const QList<QAccessibleInterface*> chosen = table->selectedCells();
    QVERIFY(!chosen.isEmpty() && chosen.size() <= 1000);
    for (QAccessibleInterface* cell : chosen) {
        QCOMPARE(QAccessible::accessibleInterface(QAccessible::uniqueId(cell)), cell);
        QVERIFY(cell->state().selected);
    }
}

// As the list counts on, the cells a reader holds stay the cells they were,
// and the table has the rows counted.
void tst_RowListAccess::cellsStayAsTheRowsAreCounted()
{
    RowListView view;
    MakeList(view, false, true);
    QCOMPARE(view.rows()->size(), 1000);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* table = list->tableInterface();
    QAccessibleInterface* cell = table->cellAt(5, 0);
    const int children = list->childCount();
    QVERIFY(table->rowCount() < kRows);
    QTRY_COMPARE_WITH_TIMEOUT(view.rows()->size(), kRows, 60000);
    QCOMPARE(table->rowCount(), kRows);
    QCOMPARE(table->cellAt(5, 0), cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Item 6"));
    QCOMPARE(list->childCount(), children);
}

// As the list counts on, a reader is told of each step's rows, as the screen
// shows them; the row chosen is told as the cell of a column shown. Only
// where the platform's accessibility bridge is on (on Linux: an X display and
// the accessibility bus), as nothing is told without it.
void tst_RowListAccess::aReaderIsToldOfTheRowsAsTheyAreCounted()
{
    QAccessible::installUpdateHandler(Tell);
    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge to tell");
    RowListView view;
    MakeList(view, false, true);
    QCOMPARE(view.rows()->size(), 1000);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE_WITH_TIMEOUT(view.rows()->size(), kRows, 60000);

    int counted = -1;
    int steps = 0;
    for (const Told& t : told) {
        if (t.object != &view || t.type != QAccessible::TableModelChanged ||
            t.change != QAccessibleTableModelChangeEvent::RowsInserted)
            continue;
        QCOMPARE(t.firstRow, counted < 0 ? 1000 : counted + 1);
        QVERIFY(t.lastRow >= t.firstRow);
        counted = t.lastRow;
        ++steps;
    }
    QVERIFY(steps > 1);
    QCOMPARE(counted, kRows - 1);

    view.activateWindow();
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    told.clear();
    view.setCurrentRow(kRows / 3);
    const auto focus = std::find_if(told.begin(), told.end(),
                                    [](const Told& t) { return t.type == QAccessible::Focus; });
    QVERIFY(focus != told.end());
    QCOMPARE(focus->firstRow, kRows / 3);
    QCOMPARE(focus->lastRow, 0);
}

QTEST_MAIN(tst_RowListAccess)
#include "tst_rowlistaccess.moc"
