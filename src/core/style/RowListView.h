#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QHeaderView;
class QKeyEvent;

namespace qv
{

class RowListModel;

// A report-style list over a RowListModel: whole rows selected one at a time,
// no editing, a click on a header sorts by that column (again: the other
// way): the list of every record and reference window. It looks and acts as
// a tree view without decoration did (one row height from the first row and
// the font, one focus frame round the current row, Left and Right scroll
// sideways, typing finds a row by its first column). Every row has the same
// height, so the view keeps nothing per row: where a row stands is its
// position times that height, and only the rows on screen are drawn. A list
// of ten million rows costs the view what a list of ten does.
class RowListView : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit RowListView(QWidget* parent = nullptr);
    ~RowListView() override;

    RowListModel* rows() const { return model_; }
    // The column headings, as a tree view and a table view call them.
    QHeaderView* header() const { return header_; }
    QHeaderView* horizontalHeader() const { return header_; }
    // The current row's position and key; -1 and empty when there is none.
    int currentRow() const;
    QString currentKey() const;
    // Makes a row current and selected, and shows it; -1 clears.
    void setCurrentRow(int position);
    // The same by key; false when no row has it.
    bool selectKey(const QString& key);

    // The height every row has: that of the first row as the font and its
    // picture need it.
    int uniformRowHeight() const { return rowHeight_; }

    // A table view's calls over the columns and rows.
    int rowHeight(int row) const;
    int rowViewportPosition(int row) const;
    int rowAt(int y) const;
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    int columnViewportPosition(int column) const;
    int columnAt(int x) const;
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hide);
    void hideColumn(int column) { setColumnHidden(column, true); }
    void showColumn(int column) { setColumnHidden(column, false); }
    void resizeColumnToContents(int column);
    void selectRow(int row);

    // Sorting on: a click on a heading sorts (see SortListView) and the
    // heading shows the order. Turning it on sorts nothing by itself.
    void setSortingEnabled(bool enable);
    bool isSortingEnabled() const { return sortingEnabled_; }
    // Sorts the rows by a column now and shows it in the heading.
    void sortByColumn(int column, Qt::SortOrder order);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString& search) override;
    int sizeHintForColumn(int column) const override;

signals:
    // A row was chosen by a double click or Enter (its position).
    void rowActivated(int position);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    // A search for typed letters: in which column, from which row.
    struct PendingFind {
        int column = 0;
        QString text;
        int start = 0;
        bool skipStart = false;
    };
    void findTyped(const PendingFind& find);
    // Looks for the letters typed together, then lets the window hear of
    // the keys let go meanwhile.
    void findPending();
    // Tells the rows which of them the view holds (current and selected),
    // so that each stays on its record when rows are read again.
    void holdChosenRows();
    // Sets the rows' height from the first row, when it changed.
    void fitRowHeight();
    // The rows changed in number or order: the scroll range follows.
    void rowsChanged();
    // Draws a row again (its focus frame spans every column).
    void updateRow(int row);
    int firstRowHeight() const;
    int firstRowShown() const;
    // How many whole rows the viewport shows (at least one).
    int rowsThatFit() const;
    // The width the widest of a column's cells in `rows` needs.
    int widestCell(int column, const std::vector<int>& rows,
                   const QStyleOptionViewItem& option) const;
    // The width a column's heading needs (none while the header is hidden),
    // and the width that fits both its heading and its entries.
    int captionWidth(int column) const;
    int fittedWidth(int column) const;
    // The list is on screen: what waited for that follows (the first row's
    // height, the columns measured on the rows at hand alone: fitAfterPaint).
    void notePainted();
    void fitAfterPaint();
    // The first row of the page above or below a row, as the tree view
    // this list was counted it.
    int pageAbove(int row) const;
    int pageBelow(int row) const;

    RowListModel* model_ = nullptr;
    QHeaderView* header_ = nullptr;
    int rowHeight_ = 0;
    bool sortingEnabled_ = false;
    bool laying_ = false;
    // The cell under the mouse (-1: none), drawn as the style shows it.
    int hoverRow_ = -1;
    int hoverColumn_ = -1;
    QString typed_;
    QElapsedTimer typedAt_;
    std::optional<PendingFind> pendingFind_;
    // Keys let go before the letters typed were looked up, in their order.
    std::vector<std::unique_ptr<QKeyEvent>> heldReleases_;
    // Whether the rows were painted since they were last set; until then,
    // the columns measured on the rows at hand only, with the width each
    // was measured to.
    bool paintedSinceReset_ = false;
    mutable std::map<int, int> fitLater_;
    // The first row's height to be measured once the rows are painted.
    bool heightAfterPaint_ = false;
    bool scrolledSideways_ = false;
    // A sort of the view's own (a header click) is under way.
    bool sorting_ = false;
    bool currentInSight_ = false;
    // The current row before the rows were placed again (-1: none), and
    // the key of the row above it as it stood when the current row was
    // chosen or last placed (empty: not at hand then).
    int currentBeforeLayout_ = -1;
    QString keyAboveCurrent_;
    void noteRowAboveCurrent();
    // Where the current row stood when it left the list (-1: it did not):
    // the next key moves on from there, or from just below the row that
    // stood above it (`keyAboveLeft_`, when others came or went too) once
    // that row's place is known.
    int leftAt_ = -1;
    QString keyAboveLeft_;
    // The order the list had when the row left: kept while the rows are
    // counted again in it, forgotten once the list is sorted anew.
    int leftSortColumn_ = -1;
    Qt::SortOrder leftSortOrder_ = Qt::AscendingOrder;
    void noteLeft(int at, const QString& above);
    bool leftInThisOrder() const;
    // Nothing left behind: the keys go on from the current row or the top.
    void forgetLeft();
    // Where the keys go on from after the current row left.
    int leftPlace() const;
};

} // namespace qv
