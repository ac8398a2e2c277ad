// What a screen reader hears of the short lists and trees the windows build
// from Qt's own item views (the note list, the report list, the bids read
// from a bid file, the users' tree) and of a date input's calendar: a table
// (a list under headings), a tree, a plain list or a grid of every row shown,
// numbered as the view numbers them when it tells a reader what changed.
// Each cell offers what a click and a double click on it do, and each
// heading what a click does. Qt's own cells only offer to select their row,
// which left the row a window acts on (its current row) where it was: Delete
// then reached another row than the one highlighted, a window that answers a
// click never heard of it, and a calendar's day was highlighted, not chosen.

#include "Accessibility.h"
#include "core/style/AccessibleItems.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace qv
{

namespace
{

// How a view reads: a tree view that draws no branches is a table; a table
// view is a grid, its rows numbered as the model numbers them.
enum class Shape { Table, Tree, List, Grid };

Shape ShapeOf(const QAbstractItemView* view)
{
    if (qobject_cast<const QListView*>(view))
        return Shape::List;
    if (qobject_cast<const QTableView*>(view))
        return Shape::Grid;
    const auto* tree = qobject_cast<const QTreeView*>(view);
    return tree && tree->rootIsDecorated() ? Shape::Tree : Shape::Table;
}

// The roles a view of a shape, and each of its rows' cells, read as.
struct Roles {
    QAccessible::Role view;
    QAccessible::Role cell;
};

Roles RolesOf(const QAbstractItemView* view)
{
    switch (ShapeOf(view)) {
    case Shape::List:
        return {QAccessible::List, QAccessible::ListItem};
    case Shape::Tree:
        return {QAccessible::Tree, QAccessible::TreeItem};
    case Shape::Table:
    case Shape::Grid:
        break;
    }
    return {QAccessible::Table, QAccessible::Cell};
}

// The column headings of a tree or table view: shown or not, they stand
// first among its children, as the view counts them. A list has none.
QHeaderView* HeaderOf(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    const auto* tree = qobject_cast<const QTreeView*>(view);
    return tree ? tree->header() : nullptr;
}

// The row headings of a table view: shown or not, each stands first among
// its row's children (and the corner first of all), as the view counts them.
QHeaderView* RowHeaderOf(const QAbstractItemView* view)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return table ? table->verticalHeader() : nullptr;
}

// The columns of row headings a view numbers before each row's cells.
int RowHeadings(const QAbstractItemView* view)
{
    return RowHeaderOf(view) ? 1 : 0;
}

// The list a drop-down opens on, or a calendar's days: not shown, they have
// nothing to click on.
bool ClickedOnlyShown(const QWidget* view)
{
    for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QCalendarWidget*>(w))
            return true;
    return false;
}

// The date a calendar's cell stands for. The calendar shows a day's number
// alone, the last days of the month before on its first row of days and the
// first days of the next on its last two; a reader hears the whole date.
// Invalid for the weekdays' names, the weeks' numbers and any other view.
QDate CalendarDay(const QAbstractItemView* view, const QModelIndex& at)
{
    const auto* calendar = qobject_cast<const QCalendarWidget*>(view->parentWidget());
    if (!calendar || !at.isValid())
        return {};
    const int firstRow =
        calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn =
        calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    bool number = false;
    const int day = at.data(Qt::DisplayRole).toInt(&number);
    if (!number || day < 1 || at.row() < firstRow || at.column() < firstColumn)
        return {};
    QDate month(calendar->yearShown(), calendar->monthShown(), 1);
    if (at.row() == firstRow && day > 7)
        month = month.addMonths(-1);
    else if (at.row() >= firstRow + 4 && day < 15)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

// A heading clicked on sorts the rows, or does what the window makes of it.
bool HeadingClicks(const QHeaderView* header)
{
    return header && !header->isHidden() && header->sectionsClickable();
}

// A column heading (row -1), a row heading (column -1; both: the corner) or a
// cell of a row shown.
class CellAccess : public AccessibleViewItem<QAbstractItemView>,
                   public QAccessibleActionInterface,
                   public QAccessibleTableCellInterface
{
public:
    CellAccess(QAbstractItemView* view, int row, int column, const QModelIndex& at)
        : AccessibleViewItem(view), row_(row), column_(column), at_(at)
    {
    }

    bool isValid() const override
    {
        if (!view_ || !view_->model())
            return false;
        return row_ < 0 ? column_ < view_->model()->columnCount(view_->rootIndex()) : at_.isValid();
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        if (row_ < 0)
            return column_ < 0 ? QString()
                               : view_->model()->headerData(column_, Qt::Horizontal).toString();
        if (column_ < 0)
            return view_->model()->headerData(at_.row(), Qt::Vertical).toString();
        if (const QDate day = CalendarDay(view_, at_); day.isValid())
            return QLocale().toString(day, QLocale::LongFormat);
        const QVariant read = at_.data(Qt::AccessibleTextRole);
        return read.isValid() ? read.toString() : at_.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || (row_ < 0 && column_ < 0))
            return {};
        if (!heading())
            return screenRect(at_);
        const QHeaderView* header = row_ < 0 ? HeaderOf(view_) : RowHeaderOf(view_);
        const int section = row_ < 0 ? column_ : at_.row();
        const int at = header->sectionViewportPosition(section);
        const QRect r = row_ < 0 ? QRect(at, 0, header->sectionSize(section), header->height())
                                 : QRect(0, at, header->width(), header->sectionSize(section));
        return QRect(header->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        if (row_ < 0)
            return QAccessible::ColumnHeader;
        return column_ < 0 ? QAccessible::RowHeader : RolesOf(view_).cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (heading()) {
            const QHeaderView* columns = row_ < 0 ? HeaderOf(view_) : nullptr;
            const QHeaderView* rows = column_ < 0 ? RowHeaderOf(view_) : nullptr;
            s.invisible = (columns && (columns->isHidden() || columns->isSectionHidden(column_) ||
                                       columns->sectionSize(column_) <= 0)) ||
                          (rows && (rows->isHidden() || rows->isSectionHidden(at_.row())));
            return s;
        }
        s.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = view_->hasFocus() && view_->currentIndex() == at_;
        s.invisible = !view_->viewport()->rect().intersects(view_->visualRect(at_));
        if (opens()) {
            s.expandable = true;
            s.expanded = static_cast<QTreeView*>(view_.data())->isExpanded(at_);
            s.collapsed = !s.expanded;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && (!heading() || headingClicks()))
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (heading())
            return headingClicks() ? QStringList{pressAction()} : QStringList{};
        QStringList names{pressAction(), ActivateAction()};
        if (isValid() && opens())
            names << toggleAction();
        return names;
    }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (heading()) {
            if (name == pressAction() && headingClicks())
                later([column = column_](QAbstractItemView* view) {
                    ClickHeadingAsTheMouse(view, HeaderOf(view), column);
                });
        } else if (name == toggleAction() && opens()) {
            auto* tree = static_cast<QTreeView*>(view_.data());
            tree->setExpanded(at_, !tree->isExpanded(at_));
        } else if (name == pressAction() || name == ActivateAction()) {
            const bool press = name == pressAction();
            clickLater(at_, !press, [press](QAbstractItemView* view, const QModelIndex& at) {
                if (ClickedOnlyShown(view))
                    return;
                // A view not shown: the row is chosen, and the view is told.
                view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
                TellClicked(view, at, !press);
            });
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override
    {
        return !heading() && view_ && view_->selectionModel() &&
               view_->selectionModel()->isSelected(at_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* table = parent();
        QAccessibleInterface* heading = !this->heading() && table && HeaderOf(view_)
                                            ? table->child(column_ + RowHeadings(view_))
                                            : nullptr;
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool heading() const { return row_ < 0 || column_ < 0; }
    // Only a column's heading is clicked on: it sorts the rows, or does what
    // the window makes of it.
    bool headingClicks() const
    {
        return row_ < 0 && column_ >= 0 && HeadingClicks(HeaderOf(view_));
    }
    // A row of a tree that opens on rows of its own.
    bool opens() const
    {
        return row_ >= 0 && column_ == 0 && ShapeOf(view_) == Shape::Tree &&
               view_->model()->hasChildren(at_);
    }

    int row_;
    int column_;
    QPersistentModelIndex at_;
};

class ViewAccess : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ViewAccess(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::Table)
    {
        if (auto* tree = qobject_cast<QTreeView*>(view)) {
            QObject::connect(tree, &QTreeView::expanded, &alive_, [this] { forgetRows(); });
            QObject::connect(tree, &QTreeView::collapsed, &alive_, [this] { forgetRows(); });
        }
    }

    // Worked out when asked: a view may stop drawing branches after a
    // reader first asked about it.
    QAccessible::Role role() const override { return RolesOf(view()).view; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The children: a tree or table view's column headings, then the cells
    // of every row shown, row by row, a table view's each after its row's
    // heading.
    int childCount() const override { return (rowCount() + headings()) * stride(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || width() == 0 || index >= childCount())
            return nullptr;
        return item(index / stride() - headings(), index % stride() - rowHeadings());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const qint64 number = items_.numberOf(child);
        return number < childCount() ? int(number) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint global(x, y);
        if (QHeaderView* header = HeaderOf(view()); header && header->isVisible()) {
            const QPoint at = header->viewport()->mapFromGlobal(global);
            if (header->viewport()->rect().contains(at)) {
                const int column = header->logicalIndexAt(at);
                return column < 0 ? nullptr : item(-1, column);
            }
        }
        if (QHeaderView* header = RowHeaderOf(view()); header && header->isVisible()) {
            const QPoint at = header->viewport()->mapFromGlobal(global);
            if (header->viewport()->rect().contains(at)) {
                const int row = header->logicalIndexAt(at);
                return row < 0 ? nullptr : item(row, -1);
            }
        }
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
        return index.isValid() ? cellOf(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() && view()->hasFocus() ? cellOf(current) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return row < 0 || row >= rowCount() || column < 0 || column >= width() ? nullptr
                                                                               : item(row, column);
    }
    int selectedCellCount() const override { return selectedRowCount() * width(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        // At most as many as are kept at once: all made before any is let go.
        QList<QAccessibleInterface*> cells;
        const QList<int> rows = selectedRows();
        const qsizetype count = std::min(items_.most(), rows.size() * width());
        items_.makeRoom(count);
        for (const int row : rows)
            for (int column = 0; column < width() && cells.size() < count; ++column)
                cells << item(row, column);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const QAbstractItemModel* model = view()->model();
        return model && column >= 0 && column < width() && HeaderOf(view())
                   ? model->headerData(column, Qt::Horizontal).toString()
                   : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return width(); }
    int rowCount() const override { return int(rows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> chosen;
        for (int row = 0; row < rowCount(); ++row)
            if (isRowSelected(row))
                chosen << row;
        return chosen;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel* chosen = view()->selectionModel();
        if (!chosen || row < 0 || row >= rowCount())
            return false;
        const QModelIndex at = rows()[std::size_t(row)];
        return chosen->isRowSelected(at.row(), at.parent());
    }
    // The row chosen becomes the current one, as a click makes it, so that
    // what the window does next reaches the row highlighted.
    bool selectRow(int row) override
    {
        QItemSelectionModel* chosen = view()->selectionModel();
        if (!chosen || row < 0 || row >= rowCount() ||
            view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const auto rowsToo = view()->selectionBehavior() == QAbstractItemView::SelectRows
                                 ? QItemSelectionModel::Rows
                                 : QItemSelectionModel::NoUpdate;
        const QModelIndex at = rows()[std::size_t(row)];
        if (view()->selectionMode() == QAbstractItemView::SingleSelection) {
            chosen->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | rowsToo);
        } else {
            chosen->select(at, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            chosen->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        }
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        view()->selectionModel()->select(rows()[std::size_t(row)],
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* change) override
    {
        // Told before a reader hears of the change. The view tells a new
        // layout (a sort) as a reset: the model's own reset, which follows
        // it, lets the headings go too.
        switch (change->modelChangeType()) {
        case QAccessibleTableModelChangeEvent::DataChanged:
            break; // the cells read their texts when asked
        case QAccessibleTableModelChangeEvent::ColumnsInserted:
        case QAccessibleTableModelChangeEvent::ColumnsRemoved:
            forget();
            break;
        default:
            forgetRows();
        }
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    // A tree or table view counts its heading row among its children, a
    // table view each row's heading too, shown or not.
    int headings() const { return HeaderOf(view()) ? 1 : 0; }
    int rowHeadings() const { return RowHeadings(view()); }
    int stride() const { return width() + rowHeadings(); }
    int width() const
    {
        const QAbstractItemModel* model = view()->model();
        if (!model)
            return 0;
        return ShapeOf(view()) == Shape::List ? 1 : model->columnCount(view()->rootIndex());
    }

    // The rows shown, top to bottom: the first cell of each (a list's shown
    // column); a table view's every row, as it numbers them. Read again
    // after any change of the rows or of what is open.
    const std::vector<QPersistentModelIndex>& rows() const
    {
        QAbstractItemModel* model = view()->model();
        if (model != model_) {
            watch(model);
            forget();
        }
        if (read_ || !model)
            return rows_;
        read_ = true;
        const QModelIndex root = view()->rootIndex();
        if (const auto* list = qobject_cast<const QListView*>(view())) {
            for (int row = 0; row < model->rowCount(root); ++row)
                if (!list->isRowHidden(row))
                    rows_.emplace_back(model->index(row, list->modelColumn(), root));
        } else if (ShapeOf(view()) == Shape::Grid) {
            for (int row = 0; row < model->rowCount(root); ++row)
                rows_.emplace_back(model->index(row, 0, root));
        } else {
            readTree(static_cast<const QTreeView*>(view()), root);
        }
        return rows_;
    }
    void readTree(const QTreeView* tree, const QModelIndex& parent) const
    {
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (tree->isRowHidden(row, parent))
                continue;
            const QModelIndex at = model->index(row, 0, parent);
            rows_.emplace_back(at);
            if (tree->isExpanded(at))
                readTree(tree, at);
        }
    }
    void watch(QAbstractItemModel* model) const
    {
        for (const QMetaObject::Connection& c : std::as_const(watching_))
            QObject::disconnect(c);
        watching_.clear();
        model_ = model;
        if (!model)
            return;
        const auto rows = [this] { forgetRows(); };
        const auto all = [this] { forget(); };
        watching_ = {
            QObject::connect(model, &QAbstractItemModel::rowsInserted, &alive_, rows),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, &alive_, rows),
            QObject::connect(model, &QAbstractItemModel::rowsMoved, &alive_, rows),
            QObject::connect(model, &QAbstractItemModel::layoutChanged, &alive_, rows),
            QObject::connect(model, &QAbstractItemModel::columnsInserted, &alive_, all),
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, &alive_, all),
            QObject::connect(model, &QAbstractItemModel::modelReset, &alive_, all),
        };
    }
    // Cells stand for places among the rows shown: when rows come, go or
    // move, they are made again. The headings stay (a reader that pressed
    // one to sort is still on it) unless the columns change.
    void forgetRows() const
    {
        items_.forgetFrom(qint64(headings()) * stride());
        rows_.clear();
        read_ = false;
    }
    void forget() const
    {
        items_.forget();
        rows_.clear();
        read_ = false;
    }

    // The heading (row -1, column -1) or cell at a place, made when first
    // asked for.
    QAccessibleInterface* item(int row, int column) const
    {
        if (row >= rowCount() || row < -headings() || column < -rowHeadings() || column >= width())
            return nullptr;
        // A list's one column is the model's column it shows; a row's
        // heading stands for its first cell.
        const bool list = ShapeOf(view()) == Shape::List;
        const QModelIndex first = row < 0 ? QModelIndex() : QModelIndex(rows()[std::size_t(row)]);
        return items_.item((qint64(row) + headings()) * stride() + column + rowHeadings(), [&] {
            return new CellAccess(view(), row, column,
                                  list || row < 0 || column < 0 ? first
                                                                : first.siblingAtColumn(column));
        });
    }
    // The cell of a model's index among the rows shown.
    QAccessibleInterface* cellOf(const QModelIndex& index) const
    {
        const QModelIndex first = ShapeOf(view()) == Shape::List ? index : index.siblingAtColumn(0);
        const std::vector<QPersistentModelIndex>& shown = rows();
        for (std::size_t row = 0; row < shown.size(); ++row)
            if (shown[row] == first)
                return item(int(row), ShapeOf(view()) == Shape::List ? 0 : index.column());
        return nullptr;
    }

    mutable AccessibleItems items_;
    mutable std::vector<QPersistentModelIndex> rows_;
    mutable bool read_ = false;
    mutable QPointer<QAbstractItemModel> model_;
    mutable std::vector<QMetaObject::Connection> watching_;
    // What this is told of the view and its rows ends with it: Qt lets it
    // go when the view starts to go, before the view's rows go.
    QObject alive_;
};

// Only Qt's own classes: a view of the program's own, or one inside a dialog
// of Qt's, keeps what it answers. The list a plain drop-down opens on is
// one: a row pressed there is chosen, as a click chooses it; so is the grid
// of a calendar's days: a day pressed is chosen.
QAccessibleInterface* MakeAccess(const QString& className, QObject* object)
{
    static const QStringList stock{
        QStringLiteral("QTreeWidget"),       QStringLiteral("QTreeView"),
        QStringLiteral("QListWidget"),       QStringLiteral("QListView"),
        QStringLiteral("QComboBoxListView"), QStringLiteral("QCalendarView")};
    if (!object || !stock.contains(className) ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* view = qobject_cast<QAbstractItemView*>(object);
    return view ? new ViewAccess(view) : nullptr;
}

} // namespace

void InstallStockViewAccess()
{
    InstallAccessFactory(MakeAccess);
}

} // namespace qv
