// What a screen reader hears of a long list: a table whose children are its
// column headings and then its cells, row by row, each read by the text it
// shows, with whether its row is chosen, and the actions a click and a double
// click have. A cell's object is made when it is asked for and forgotten
// when the rows change: a list of millions of rows holds a few at a time.

#include "AccessibleItems.h"
#include "RowList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>

#include <limits>

namespace qv
{

int RowListAccessChild(int columns, int row, int column)
{
    const qint64 child = qint64(columns) * (qint64(row) + 1) + column;
    return child > std::numeric_limits<int>::max() ? -1 : int(child);
}

namespace
{

// Chooses a row as a double click does: the view tells its row activated.
const QString& ActivateAction()
{
    static const QString name = QStringLiteral("Activate");
    return name;
}

// A heading (row -1) or a cell of the list.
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
        if (type == QAccessible::ActionInterface && row_ >= 0)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), ActivateAction()}; }
    void doAction(const QString& name) override
    {
        if (!isValid() || row_ < 0)
            return;
        if (name == pressAction()) {
            // As a click: the row is chosen, and the view is told.
            view_->setCurrentRow(row_);
            emit view_->clicked(index());
        } else if (name == ActivateAction()) {
            view_->setCurrentRow(row_);
            emit view_->doubleClicked(index());
            emit view_->activated(index());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override
    {
        return row_ >= 0 && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return view_->rows()->index(row_, column_); }

    int row_;
    int column_;
};

class ListAccess : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ListAccess(RowListView* view) : QAccessibleWidget(view, QAccessible::Table)
    {
        // Cells stand for places in the rows: when the rows change they are
        // made again.
        const auto forget = [this] { forgetItems(); };
        RowListModel* rows = view->rows();
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, view, forget);
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, view, forget);
        QObject::connect(rows, &QAbstractItemModel::modelReset, view, forget);
        QObject::connect(rows, &QAbstractItemModel::layoutChanged, view, forget);
        QObject::connect(rows, &QAbstractItemModel::columnsInserted, view, forget);
        QObject::connect(rows, &QAbstractItemModel::columnsRemoved, view, forget);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        const qint64 count = qint64(columnCount()) * (qint64(rowCount()) + 1);
        return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
    }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || index >= childCount() || columns == 0)
            return nullptr;
        return item(index / columns - 1, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        const QAccessibleTableCellInterface* cell =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? RowListAccessChild(columnCount(), cell->rowIndex(), cell->columnIndex()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(at);
        return index.isValid() ? item(index.row(), index.column()) : nullptr;
    }

    // The table a screen reader walks by rows and columns.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return item(row, column);
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            for (int column = 0; column < columnCount(); ++column)
                cells << item(row, column);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return list()->rows()->headerData(column, Qt::Horizontal).toString();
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
    int columnCount() const override { return list()->rows()->columnCount(); }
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
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetItems(); }

private:
    RowListView* list() const { return static_cast<RowListView*>(widget()); }

    // The heading (row -1) or cell, made when first asked for. A reader that
    // walks a long list row by row keeps only the latest few thousand.
    QAccessibleInterface* item(int row, int column) const
    {
        const int key = RowListAccessChild(columnCount(), row, column);
        if (key < 0)
            return nullptr;
        return items_.item(key, [&] { return new CellAccess(list(), row, column); });
    }
    void forgetItems() const { items_.forget(); }
    mutable AccessibleItems items_;
};

QList<QAccessibleInterface*> CellAccess::columnHeaderCells() const
{
    if (!isValid() || row_ < 0)
        return {};
    QAccessibleInterface* list = parent();
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    return table ? QList<QAccessibleInterface*>{list->child(column_)}
                 : QList<QAccessibleInterface*>{};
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

} // namespace qv
