// What a screen reader hears of a long list: a table of the rows it has, read
// by row and column (a screen reader's "row 5 of 984,855"), whose children
// are what the screen shows: the column headings and then the cells of the
// rows in sight, row by row, each read by the text it shows, with whether its
// row is chosen, and the actions a click and a double click have. A column
// the screen does not show (a key column without width) is no column to it.
// A reader that asks for every child at once (as the platform's bridge does)
// gets a screenful, never one for each of a million rows. A cell's
// object is made when it is asked for and forgotten when the rows move: a
// list of millions of rows holds a few at a time.

#include "AccessibleItems.h"
#include "RowList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace qv
{

namespace
{

// The columns the screen shows, left to right as the header has them: not
// hidden, and wider than nothing.
std::vector<int> ShownColumns(const RowListView* view)
{
    std::vector<int> shown;
    const QHeaderView* header = view->header();
    for (int at = 0; at < header->count(); ++at) {
        const int column = header->logicalIndex(at);
        if (!header->isSectionHidden(column) && header->sectionSize(column) > 0)
            shown.push_back(column);
    }
    return shown;
}

// Where a column stands among those shown; -1 when it is not shown.
int ShownColumnOf(const RowListView* view, int column)
{
    const std::vector<int> shown = ShownColumns(view);
    const auto at = std::find(shown.begin(), shown.end(), column);
    return at == shown.end() ? -1 : int(at - shown.begin());
}

// The rows in sight: the first, and how many (none in an empty list).
struct RowsInSight {
    int first = 0;
    int count = 0;
    bool holds(int row) const { return row >= first && row < first + count; }
};

RowsInSight InSight(const RowListView* view)
{
    const int first = view->rowAt(0);
    if (first < 0)
        return {};
    int last = view->rowAt(std::max(0, view->viewport()->height() - 1));
    if (last < 0)
        last = view->rows()->size() - 1;
    return {first, std::max(0, last - first + 1)};
}

// A heading (row -1) or a cell of the list, by the model's column.
class CellAccess : public AccessibleViewItem<RowListView>,
                   public QAccessibleActionInterface,
                   public QAccessibleTableCellInterface
{
public:
    CellAccess(RowListView* view, int row, int column)
        : AccessibleViewItem(view), row_(row), column_(column)
    {
    }

    bool isValid() const override
    {
        return view_ && column_ < view_->rows()->columnCount() && row_ < view_->rows()->size();
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        if (row_ < 0)
            return view_->rows()->headerData(column_, Qt::Horizontal).toString();
        return view_->rows()->data(index(), Qt::AccessibleTextRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (row_ < 0) {
            const QHeaderView* header = view_->header();
            const QRect r(header->sectionViewportPosition(column_), 0, header->sectionSize(column_),
                          header->height());
            return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect r = rect();
        s.invisible = view_->isColumnHidden(column_) ||
                      !QRect(view_->viewport()->mapToGlobal(QPoint()), view_->viewport()->size())
                           .intersects(r);
        if (row_ < 0)
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = view_->currentIndex() == index() && view_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && (row_ >= 0 || headingSorts()))
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (row_ < 0)
            return headingSorts() ? QStringList{pressAction()} : QStringList{};
        return {pressAction(), ActivateAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (row_ < 0) {
            if (name == pressAction() && headingSorts())
                clickHeadingLater();
            return;
        }
        const bool press = name == pressAction();
        if (!press && name != ActivateAction())
            return;
        clickLater(shownCell(), !press, [press](RowListView* view, const QModelIndex& at) {
            // A list not shown: the row is chosen, and the view is told.
            view->setCurrentRow(at.row());
            TellClicked(view, at, !press);
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override
    {
        return row_ >= 0 && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return view_ ? ShownColumnOf(view_, column_) : -1; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return view_->rows()->index(row_, column_); }
    // A heading clicked on sorts the list by its column.
    bool headingSorts() const { return view_ && view_->header()->sectionsClickable(); }
    // The heading clicked on as the mouse clicks it, later(), its column
    // brought into sight first.
    void clickHeadingLater() const
    {
        later([column = column_](RowListView* view) {
            if (!view->isColumnHidden(column))
                ClickHeadingAsTheMouse(view, view->header(), column);
        });
    }
    // The cell to click on: this one, or where its column is hidden, the
    // row's first shown cell.
    QModelIndex shownCell() const
    {
        if (ShownColumnOf(view_, column_) >= 0)
            return index();
        const std::vector<int> shown = ShownColumns(view_);
        return shown.empty() ? index() : view_->rows()->index(row_, shown.front());
    }

    int row_;
    int column_;
};

class ListAccess : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ListAccess(RowListView* view) : QAccessibleWidget(view, QAccessible::Table)
    {
        // Cells stand for places in the rows: when rows move they are made
        // again. Rows added or taken (counted on after the last) leave
        // every place above them as it was.
        const auto forget = [this] { forgetItems(); };
        RowListModel* rows = view->rows();
        items_.follow(rows, view,
                      [rows](int row) { return (qint64(row) + 1) * rows->columnCount(); });
        QObject::connect(rows, &QAbstractItemModel::columnsInserted, view, forget);
        QObject::connect(rows, &QAbstractItemModel::columnsRemoved, view, forget);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The children: the headings of the columns shown, then the cells of
    // the rows in sight, row by row.
    int childCount() const override
    {
        return int(ShownColumns(list()).size()) * (InSight(list()).count + 1);
    }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<int> columns = ShownColumns(list());
        const int width = int(columns.size());
        const RowsInSight rows = InSight(list());
        if (index < 0 || width == 0 || index >= width * (rows.count + 1))
            return nullptr;
        const int row = index / width - 1;
        return item(row < 0 ? -1 : rows.first + row, columns[std::size_t(index % width)]);
    }
    // A cell out of sight (asked for by its row) is no child: -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        const QAccessibleTableCellInterface* cell =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell)
            return -1;
        const int column = cell->columnIndex();
        const int row = cell->rowIndex();
        const RowsInSight rows = InSight(list());
        if (column < 0 || (row >= 0 && !rows.holds(row)))
            return -1;
        const int width = int(ShownColumns(list()).size());
        return (row < 0 ? 0 : row - rows.first + 1) * width + column;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(at);
        return index.isValid() ? item(index.row(), index.column()) : nullptr;
    }
    // The cell of the current row a reader is in.
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = list()->currentIndex();
        if (!current.isValid() || !list()->hasFocus())
            return nullptr;
        return cellOf(current.row(), current.column());
    }

    // The table a screen reader walks by rows and columns: every row the
    // list has, and the columns shown.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const std::vector<int> columns = ShownColumns(list());
        if (row < 0 || row >= rowCount() || column < 0 || column >= int(columns.size()))
            return nullptr;
        return item(row, columns[std::size_t(column)]);
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        // At most a screenful's worth, all made before any is let go.
        constexpr qsizetype kMost = 1000;
        QList<QAccessibleInterface*> cells;
        const std::vector<int> columns = ShownColumns(list());
        const QList<int> rows = selectedRows();
        const qsizetype count =
            std::min({kMost, items_.most(), rows.size() * qsizetype(columns.size())});
        items_.makeRoom(count);
        for (const int row : rows)
            for (const int column : columns)
                if (cells.size() < count)
                    cells << item(row, column);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const std::vector<int> columns = ShownColumns(list());
        if (column < 0 || column >= int(columns.size()))
            return {};
        return list()->rows()->headerData(columns[std::size_t(column)], Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override
    {
        int count = 0;
        if (const QItemSelectionModel* chosen = list()->selectionModel())
            for (const QItemSelectionRange& range : chosen->selection())
                count += range.height();
        return count;
    }
    int columnCount() const override { return int(ShownColumns(list()).size()); }
    int rowCount() const override { return list()->rows()->size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        // A screen reader is told at most a screenful of a large selection.
        constexpr int kMost = 1000;
        QList<int> rows;
        if (const QItemSelectionModel* chosen = list()->selectionModel())
            for (const QItemSelectionRange& range : chosen->selection())
                for (int row = range.top(); row <= range.bottom() && rows.size() < kMost; ++row)
                    if (!rows.contains(row))
                        rows << row;
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        return list()->selectionModel() && list()->selectionModel()->isRowSelected(row, {});
    }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        list()->setCurrentRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        list()->selectionModel()->select(list()->rows()->index(row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // The rows' own signals have let the cells go that moved.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The cell a reader hears for a model's cell: in a column not shown (the
    // key), the row's first cell shown.
    QAccessibleInterface* cellOf(int row, int column) const
    {
        if (row < 0 || row >= rowCount())
            return nullptr;
        if (ShownColumnOf(list(), column) < 0) {
            const std::vector<int> columns = ShownColumns(list());
            if (columns.empty())
                return nullptr;
            column = columns.front();
        }
        return item(row, column);
    }

private:
    RowListView* list() const { return static_cast<RowListView*>(widget()); }

    // The heading (row -1) or cell of a model's column, made when first
    // asked for. A reader that walks a long list row by row keeps only the
    // latest few thousand.
    QAccessibleInterface* item(int row, int column) const
    {
        const qint64 columns = list()->rows()->columnCount();
        if (column < 0 || column >= columns || row < -1)
            return nullptr;
        return items_.item((qint64(row) + 1) * columns + column,
                           [&] { return new CellAccess(list(), row, column); });
    }
    void forgetItems() const { items_.forget(); }
    mutable AccessibleItems items_;
};

QList<QAccessibleInterface*> CellAccess::columnHeaderCells() const
{
    const int column = columnIndex();
    if (!isValid() || row_ < 0 || column < 0)
        return {};
    QAccessibleInterface* list = parent();
    QAccessibleInterface* heading = list ? list->child(column) : nullptr;
    return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* MakeAccess(const QString& className, QObject* object)
{
    if (className == QLatin1String(RowListView::staticMetaObject.className()))
        if (auto* view = qobject_cast<RowListView*>(object))
            return new ListAccess(view);
    return nullptr;
}

} // namespace

void InstallRowListViewAccess()
{
    InstallAccessFactory(MakeAccess);
}

QAccessibleInterface* RowListAccessCell(RowListView* view, int row, int column)
{
    auto* list = dynamic_cast<ListAccess*>(QAccessible::queryAccessibleInterface(view));
    return list ? list->cellOf(row, column) : nullptr;
}

} // namespace qv
