#include "toolkit/Accessibility.h"
#include "toolkit/inputs/DateInput.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace qv;

namespace
{

enum class Kind { Table, Tree, List };

// Rows "r0", "r1", "r2" (a tree's "r0" open on "c0"), in columns "One" and
// "Two", the first row current.
template <class Tree = QTreeWidget, class List = QListWidget>
std::unique_ptr<QAbstractItemView> MakeView(Kind kind)
{
    if (kind == Kind::List) {
        auto list = std::make_unique<List>();
        list->addItems({QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2")});
        list->setCurrentRow(0);
        return list;
    }
    auto tree = std::make_unique<Tree>();
    tree->setHeaderLabels({QStringLiteral("One"), QStringLiteral("Two")});
    tree->setRootIsDecorated(kind == Kind::Tree);
    tree->header()->setSectionsClickable(true);
    for (int row = 0; row < 3; ++row)
        tree->addTopLevelItem(
            new QTreeWidgetItem({QStringLiteral("r%1").arg(row), QStringLiteral("x%1").arg(row)}));
    if (kind == Kind::Tree) {
        new QTreeWidgetItem(tree->topLevelItem(0), {QStringLiteral("c0"), QStringLiteral("y")});
        tree->expandAll();
    }
    tree->setCurrentItem(tree->topLevelItem(0));
    return tree;
}

QString CurrentText(const QAbstractItemView* view)
{
    return view->currentIndex().siblingAtColumn(0).data().toString();
}

// The reader's cell that reads `text`, by walking the rows as a reader does.
QAccessibleInterface* CellReading(QAbstractItemView* view, const QString& text)
{
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(view)->tableInterface();
    if (!table)
        return nullptr;
    for (int row = 0; row < table->rowCount(); ++row)
        if (QAccessibleInterface* cell = table->cellAt(row, 0);
            cell && cell->text(QAccessible::Name) == text)
            return cell;
    return nullptr;
}

// Views of classes of their own, which keep what Qt tells a reader.
class QtsTree : public QTreeWidget
{
    Q_OBJECT
};
class QtsList : public QListWidget
{
    Q_OBJECT
};
class QtsTable : public QTableView
{
    Q_OBJECT
};

// The reader's cell of a table that reads `name`, walking every cell.
QAccessibleInterface* CellNamed(QAccessibleInterface* view, const QString& name)
{
    QAccessibleTableInterface* table = view->tableInterface();
    for (int row = 0; table && row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QAccessibleInterface* cell = table->cellAt(row, column);
                cell && cell->text(QAccessible::Name) == name)
                return cell;
    return nullptr;
}

} // namespace

// The program's short lists and trees are Qt's own views: a screen reader
// must be able to do with a row, and with a heading, what a click does.
class tst_stockviewaccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibility(); }
    void rowsPressAndActivateAsAClickDoes_data();
    void rowsPressAndActivateAsAClickDoes();
    void headingsPressAsAClickDoes();
    void aPlainDropDownsRowPressedIsChosen();
    void childrenAreNumberedAsTheViewTellsThem_data();
    void childrenAreNumberedAsTheViewTellsThem();
    void aCalendarsDayPressedIsChosen_data();
    void aCalendarsDayPressedIsChosen();
    void aCalendarsDaysAreNumberedAsItTellsThem();
};

void tst_stockviewaccess::rowsPressAndActivateAsAClickDoes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("itemRole");
    QTest::addColumn<bool>("shown");
    QTest::newRow("table") << Kind::Table << int(QAccessible::Table) << int(QAccessible::Cell)
                           << true;
    QTest::newRow("tree") << Kind::Tree << int(QAccessible::Tree) << int(QAccessible::TreeItem)
                          << true;
    QTest::newRow("list") << Kind::List << int(QAccessible::List) << int(QAccessible::ListItem)
                          << true;
    QTest::newRow("table not shown")
        << Kind::Table << int(QAccessible::Table) << int(QAccessible::Cell) << false;
    QTest::newRow("list not shown")
        << Kind::List << int(QAccessible::List) << int(QAccessible::ListItem) << false;
}

void tst_stockviewaccess::rowsPressAndActivateAsAClickDoes()
{
    QFETCH(Kind, kind);
    QFETCH(int, role);
    QFETCH(int, itemRole);
    QFETCH(bool, shown);
    const std::unique_ptr<QAbstractItemView> view = MakeView(kind);
    if (shown) {
        view->resize(300, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    QSignalSpy clicked(view.get(), &QAbstractItemView::clicked);
    QSignalSpy doubleClicked(view.get(), &QAbstractItemView::doubleClicked);
    QCOMPARE(int(QAccessible::queryAccessibleInterface(view.get())->role()), role);

    QAccessibleInterface* r2 = CellReading(view.get(), QStringLiteral("r2"));
    QVERIFY(r2);
    QCOMPARE(int(r2->role()), itemRole);
    QVERIFY(r2->actionInterface());
    const QStringList actions = r2->actionInterface()->actionNames();
    QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction()),
             qPrintable(actions.join(',')));
    QVERIFY(actions.contains(QStringLiteral("Activate")));

    // Pressed: the row is the current and only highlighted one, and the
    // window that answers a click hears of it.
    r2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().value<QModelIndex>().data().toString(), QStringLiteral("r2"));
    QCOMPARE(CurrentText(view.get()), QStringLiteral("r2"));
    const QModelIndexList chosen = view->selectionModel()->selectedRows();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().data().toString(), QStringLiteral("r2"));
    QVERIFY(r2->state().selected);

    // Activated: a double click on the row.
    QAccessibleInterface* r1 = CellReading(view.get(), QStringLiteral("r1"));
    QVERIFY(r1);
    r1->actionInterface()->doAction(QStringLiteral("Activate"));
    QTRY_COMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.first().first().value<QModelIndex>().data().toString(),
             QStringLiteral("r1"));
    QCOMPARE(CurrentText(view.get()), QStringLiteral("r1"));

    // A row chosen through the table is the current one too.
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(view.get())->tableInterface();
    const int last = table->rowCount() - 1;
    QVERIFY(table->selectRow(last));
    QCOMPARE(CurrentText(view.get()), QStringLiteral("r2"));
    QCOMPARE(table->selectedRows(), QList<int>{last});

    // A row that opens on others closes and opens again.
    if (kind == Kind::Tree) {
        QAccessibleInterface* r0 = CellReading(view.get(), QStringLiteral("r0"));
        QVERIFY(r0 && r0->state().expanded);
        QVERIFY(r0->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        r0->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!static_cast<QTreeWidget*>(view.get())->topLevelItem(0)->isExpanded());
        QCOMPARE(table->rowCount(), 3);
        QVERIFY(!CellReading(view.get(), QStringLiteral("r2"))
                     ->actionInterface()
                     ->actionNames()
                     .contains(QAccessibleActionInterface::toggleAction()));
    }
}

// A row of the list a plain drop-down opens on, pressed by a screen reader,
// is chosen as a click chooses it: the drop-down closes on it and tells the
// window. With the list closed there is nothing to press.
void tst_stockviewaccess::aPlainDropDownsRowPressedIsChosen()
{
    QComboBox combo;
    combo.addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("200%")});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy activated(&combo, &QComboBox::activated);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo.view());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);

    QAccessibleInterface* closed = list->child(2);
    QVERIFY(closed && closed->actionInterface());
    closed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(50);
    QCOMPARE(activated.size(), 0);
    QCOMPARE(combo.currentIndex(), 0);

    // Opened as a reader opens it, and pressed at once.
    QAccessible::queryAccessibleInterface(&combo)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(combo.view()->isVisible());
    QAccessibleInterface* row = list->child(2);
    QVERIFY(row && row->actionInterface());
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("200%"));
    QVERIFY(
        row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().toInt(), 2);
    QCOMPARE(combo.currentText(), QStringLiteral("200%"));
    QTRY_VERIFY(!combo.view()->isVisible());
}

void tst_stockviewaccess::headingsPressAsAClickDoes()
{
    const std::unique_ptr<QAbstractItemView> made = MakeView(Kind::Table);
    auto* tree = static_cast<QTreeWidget*>(made.get());
    tree->resize(300, 200);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree));
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    QSignalSpy sectionClicked(tree->header(), &QHeaderView::sectionClicked);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(tree);
    QAccessibleInterface* two = access->child(1);
    QVERIFY(two);
    QCOMPARE(two->role(), QAccessible::ColumnHeader);
    QCOMPARE(two->text(QAccessible::Name), QStringLiteral("Two"));
    QVERIFY(two->actionInterface());
    const QAccessible::Id heading = QAccessible::uniqueId(two);
    // Pressed, the heading sorts the rows, and a reader that pressed it is
    // still on it: pressed again, the other way.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        QAccessibleInterface* pressed = QAccessible::accessibleInterface(heading);
        QVERIFY(pressed);
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(sectionClicked.size(), order == Qt::AscendingOrder ? 1 : 2);
        QCOMPARE(sectionClicked.last().first().toInt(), 1);
        QCOMPARE(tree->header()->sortIndicatorSection(), 1);
        QCOMPARE(tree->header()->sortIndicatorOrder(), order);
        QCOMPARE(tree->topLevelItem(0)->text(1),
                 order == Qt::AscendingOrder ? QStringLiteral("x0") : QStringLiteral("x2"));
    }
    QCOMPARE(QAccessible::accessibleInterface(heading), two);
    QCOMPARE(two->text(QAccessible::Name), QStringLiteral("Two"));

    // A heading not clicked on, or not shown, offers nothing to do.
    tree->header()->setSectionsClickable(false);
    QVERIFY(!two->actionInterface() || two->actionInterface()->actionNames().isEmpty());
    tree->header()->setSectionsClickable(true);
    tree->setHeaderHidden(true);
    QVERIFY(!two->actionInterface() || two->actionInterface()->actionNames().isEmpty());
    QVERIFY(two->state().invisible);
}

void tst_stockviewaccess::childrenAreNumberedAsTheViewTellsThem_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("table") << Kind::Table;
    QTest::newRow("tree, a row open") << Kind::Tree;
    QTest::newRow("list") << Kind::List;
}

// When a row is chosen, or rows come or go, the view tells a reader the
// child's number as Qt's own reading numbers it (headings first in a tree
// view, then every row shown): ours must name the same cell by it. A view
// of a class of its own keeps Qt's reading, beside which ours is compared.
void tst_stockviewaccess::childrenAreNumberedAsTheViewTellsThem()
{
    QFETCH(Kind, kind);
    const std::unique_ptr<QAbstractItemView> ours = MakeView<QTreeWidget, QListWidget>(kind);
    const std::unique_ptr<QAbstractItemView> qts = MakeView<QtsTree, QtsList>(kind);
    for (QAbstractItemView* view : {ours.get(), qts.get()}) {
        view->resize(300, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    // Qt's reading counts the rows as last laid out, and without a reader
    // listening, is not told of rows that go: it is read afresh each time.
    const auto compare = [&] {
        QCoreApplication::processEvents();
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(qts.get())));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ours.get());
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(qts.get());
        QCOMPARE(a->childCount(), b->childCount());
        for (int n = 0; n < b->childCount(); ++n) {
            QVERIFY(a->child(n));
            QCOMPARE(a->child(n)->text(QAccessible::Name), b->child(n)->text(QAccessible::Name));
            QCOMPARE(a->indexOfChild(a->child(n)), n);
        }
    };
    compare();
    if (kind == Kind::Tree && !QTest::currentTestFailed()) {
        static_cast<QTreeWidget*>(ours.get())->collapseAll();
        static_cast<QTreeWidget*>(qts.get())->collapseAll();
        compare();
    }
    if (QTest::currentTestFailed())
        return;
    for (QAbstractItemView* view : {ours.get(), qts.get()})
        view->model()->removeRow(1);
    compare();
}

void tst_stockviewaccess::aCalendarsDayPressedIsChosen_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("a day of the month") << QDate(2026, 12, 20);
    QTest::newRow("the month before, on the first row") << QDate(2026, 11, 30);
    QTest::newRow("the month after, on the last row") << QDate(2027, 1, 9);
}

// A date input's calendar shows a day's number alone: a reader hears the
// whole date, in a grid named after the input, and a day pressed is chosen,
// as a click chooses it. Shut, the calendar has nothing to press.
void tst_stockviewaccess::aCalendarsDayPressedIsChosen()
{
    QFETCH(QDate, day);
    const QDate held(2026, 12, 15);
    DateInput input;
    input.setDate(held);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QCalendarWidget* calendar = input.calendar();
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setCurrentPage(2026, 12);
    auto* days = calendar->findChild<QTableView*>();
    QVERIFY(days);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(days);
    QCOMPARE(grid->role(), QAccessible::Table);
    const QString name = QLocale().toString(day, QLocale::LongFormat);

    QAccessibleInterface* shut = CellNamed(grid, name);
    QVERIFY(shut && shut->actionInterface());
    shut->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(50);
    QCOMPARE(input.date(), held);

    input.setCaption(QStringLiteral("Begin Date:"));
    QTest::mouseClick(input.dropDownButton(), Qt::LeftButton);
    QTRY_VERIFY(days->isVisible());
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Begin Date:"));
    QAccessibleInterface* cell = CellNamed(grid, name);
    QVERIFY(cell && cell->actionInterface());
    QCOMPARE(cell->role(), QAccessible::Cell);
    QVERIFY(
        cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(input.date(), day);
    QTRY_VERIFY(!calendar->isVisible());
}

// When the day changes the calendar tells a reader the child's number as
// Qt's reading of a table numbers it: the corner, the column headings, then
// each row after its heading, shown or not. Ours must name the same cell.
void tst_stockviewaccess::aCalendarsDaysAreNumberedAsItTellsThem()
{
    DateInput input;
    input.setDate(QDate(2026, 12, 15));
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    auto* days = input.calendar()->findChild<QTableView*>();
    QtsTable qts;
    qts.setModel(days->model());
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(days);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(&qts);
    QCOMPARE(ours->childCount(), qt->childCount());
    for (int n = 0; n < qt->childCount(); ++n) {
        QAccessibleInterface* a = ours->child(n);
        QAccessibleInterface* b = qt->child(n);
        QVERIFY(a && b);
        QCOMPARE(ours->indexOfChild(a), n);
        if (QAccessibleTableCellInterface* at = b->tableCellInterface()) {
            QVERIFY(a->tableCellInterface());
            QCOMPARE(a->tableCellInterface()->rowIndex(), at->rowIndex());
            QCOMPARE(a->tableCellInterface()->columnIndex(), at->columnIndex());
        } else if (b->role() == QAccessible::ColumnHeader || b->role() == QAccessible::RowHeader) {
            QCOMPARE(a->role(), b->role());
            QVERIFY(a->state().invisible);
        }
    }
}

QTEST_MAIN(tst_stockviewaccess)
#include "tst_stockviewaccess.moc"
