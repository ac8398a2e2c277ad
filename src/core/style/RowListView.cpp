// The long lists' view: rows of one height under a header of columns, drawn
// only while on screen; where a row stands follows from its position alone.

#include "RowListView.h"
#include "SqlRowSource.h"

#include "ListViewHelpers.h"
#include "RowList.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace qv
{

void InstallRowListViewAccess();
// The cell a screen reader knows a row's cell by (see RowListViewAccess.cpp).
QAccessibleInterface* RowListAccessCell(RowListView* view, int row, int column);

namespace
{

// Paints a cell as a row of a tree view does: the focus frame belongs to the
// whole row (the view draws it), and a cell knows where in the row it stands
// for styles that join a selected row's cells.
class RowCellDelegate : public QStyledItemDelegate
{
public:
    explicit RowCellDelegate(RowListView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        cell.state &= ~QStyle::State_HasFocus;
        const QHeaderView* header = view_->header();
        const int count = header->count();
        int first = 0;
        while (first < count && header->isSectionHidden(header->logicalIndex(first)))
            ++first;
        int last = count - 1;
        while (last >= 0 && header->isSectionHidden(header->logicalIndex(last)))
            --last;
        const int at = header->visualIndex(index.column());
        if (first == last)
            cell.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (at == first)
            cell.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (at == last)
            cell.viewItemPosition = QStyleOptionViewItem::End;
        else
            cell.viewItemPosition = QStyleOptionViewItem::Middle;
        QStyledItemDelegate::paint(painter, cell, index);
    }

private:
    RowListView* view_;
};

} // namespace

RowListView::RowListView(QWidget* parent)
    : QAbstractItemView(parent), model_(new RowListModel(this)),
      header_(new QHeaderView(Qt::Horizontal, this))
{
    InstallRowListViewAccess();
    // A plain list of rows: Tab leaves the list, texts on one line cut short
    // with an ellipsis, rows scrolled one at a time, columns by the pixel.
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(new RowCellDelegate(this));
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setHighlightSections(false);
    header_->setSectionsMovable(true);
    header_->setFirstSectionMovable(false);
    header_->setSectionsClickable(true);
    header_->setStretchLastSection(false);
    setModel(model_);
    header_->setModel(model_);
    // A column's designed width never cuts its caption.
    KeepHeaderCaptionsWhole(header_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns resized, moved, shown or hidden: the rows are laid out again
    // under them.
    const auto relayColumns = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(header_, &QHeaderView::sectionResized, this, relayColumns);
    connect(header_, &QHeaderView::sectionMoved, this, relayColumns);
    connect(header_, &QHeaderView::sectionCountChanged, this, relayColumns);
    connect(header_, &QHeaderView::geometriesChanged, this, &RowListView::updateGeometries);
    connect(header_, &QHeaderView::sectionHandleDoubleClicked, this,
            &RowListView::resizeColumnToContents);
    connect(header_, &QHeaderView::sectionClicked, this,
            [this](int section) { SortListView(this, section + 1); });
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    // Every row is as high as the first: known again whenever the first row
    // may have changed. A change in the rows' number or order only moves the
    // scroll bar's end and draws the rows on screen again.
    const auto refit = [this] {
        fitRowHeight();
        rowsChanged();
    };
    connect(model_, &QAbstractItemModel::modelReset, this, refit);
    // Rows placed again under the view: the current row, where it was in
    // sight, stays in sight on its record.
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        currentBeforeLayout_ = currentRow();
        // The row above as it was read with the current row: read now, after
        // another user's change, it may come from rows shifted by it. Not for
        // a sort, where the place a row left says nothing of the new order:
        // with the current row held far down that would read a page of the
        // old order for nothing.
        if (keyAboveCurrent_.isEmpty() && currentBeforeLayout_ > 0 && !sorting_)
            keyAboveCurrent_ = model_->key(currentBeforeLayout_ - 1);
        const int y = currentBeforeLayout_ >= 0 ? rowViewportPosition(currentBeforeLayout_) : -1;
        currentInSight_ = y >= 0 && y + rowHeight_ <= viewport()->height();
    });
    // The current row's record gone as the rows were read again (another
    // user deleted it): nothing stays chosen, and keys go on from below the
    // row that stood above it (where others came or went above it too), or
    // from its place.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (currentBeforeLayout_ >= 0 && !currentIndex().isValid()) {
            noteLeft(currentBeforeLayout_, keyAboveCurrent_);
            clearSelection();
        } else if (currentBeforeLayout_ < 0 && !leftInThisOrder()) {
            // Sorted anew: where a row left says nothing of the new order.
            // The rows counted again in the same order (others' changes)
            // keep it: the row above is found again at its key.
            forgetLeft();
        }
        currentBeforeLayout_ = -1;
        noteRowAboveCurrent();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        forgetLeft();
        paintedSinceReset_ = false;
    });
    connect(model_, &RowListModel::heldRowsPlacedAgain, this, [this] {
        if (currentInSight_ && currentIndex().isValid())
            scrollTo(currentIndex(), EnsureVisible);
    });
    // Rows placed again (a sort) with the first row not at hand, as when the
    // current row is kept far down: the rows in sight are painted first, and
    // the first row is read and measured just after.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (model_->size() > 0 && !model_->holds(0))
            heightAfterPaint_ = true;
        else
            fitRowHeight();
        rowsChanged();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            fitRowHeight();
        rowsChanged();
        noteRowAboveCurrent();
    });
    KeepSightWhenRowsJoin(this, model_, [this] { return rowsThatFit(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            fitRowHeight();
        rowsChanged();
        noteRowAboveCurrent();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (topLeft.row() == 0)
            fitRowHeight();
        viewport()->update();
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, &RowListView::fitRowHeight);
    connect(this, &QAbstractItemView::iconSizeChanged, this, &RowListView::fitRowHeight);
    fitRowHeight();
}

RowListView::~RowListView()
{
    // The base class hides the header as it goes; its signals must not reach
    // this part of the view, already gone by then.
    disconnect(header_, nullptr, this, nullptr);
}

void RowListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    // A selected row shows as one band, pictures included.
    option->showDecorationSelected = true;
    option->viewItemPosition = QStyleOptionViewItem::OnlyOne;
}

int RowListView::firstRowHeight() const
{
    // The tallest cell of the first row among the columns from the first one
    // shown on, as the font and a picture need it; a list without rows uses a
    // row of text.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect.setWidth(-1);
    if (model_->size() == 0 || model_->columnCount() == 0) {
        option.text = QStringLiteral("Xg");
        option.features |= QStyleOptionViewItem::HasDisplay;
        return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    }
    const QHeaderView* columns = header_;
    const int count = columns->count();
    int start = isVisible() && count > 0 ? columns->visualIndexAt(0) : -1;
    if (start < 0)
        start = 0;
    int height = -1;
    for (int visual = start; visual < std::max(count, model_->columnCount()); ++visual) {
        const int column = count > 0 ? columns->logicalIndex(visual) : visual;
        if (column < 0 || columns->isSectionHidden(column))
            continue;
        const QModelIndex index = model_->index(0, column);
        if (index.isValid())
            height =
                std::max(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
    }
    return height;
}

void RowListView::fitRowHeight()
{
    const int height = firstRowHeight();
    if (height <= 0 || height == rowHeight_)
        return;
    rowHeight_ = height;
    updateGeometries();
    viewport()->update();
}

void RowListView::rowsChanged()
{
    // After rows were reset or placed anew the base view lays itself out
    // again by a timer, which comes after the paint and draws every row a
    // second time; laid out now, the change is drawn once.
    executeDelayedItemsLayout();
    updateGeometries();
    viewport()->update();
}

void RowListView::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

void RowListView::updateRow(int row)
{
    if (row < 0 || row >= model_->size())
        return;
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight_));
}

void RowListView::holdChosenRows()
{
    // Only rows read from a table move under the view; of a wide selection
    // the first few rows are followed, never the whole of it.
    if (!model_->source())
        return;
    constexpr int kMostHeld = 32;
    QList<int> rows;
    if (currentIndex().isValid())
        rows << currentIndex().row();
    if (QItemSelectionModel* chosen = selectionModel())
        for (const QItemSelectionRange& range : chosen->selection())
            for (int row = range.top(); row <= range.bottom() && rows.size() < kMostHeld; ++row)
                if (!rows.contains(row))
                    rows << row;
    model_->holdRows(rows);
}

void RowListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    holdChosenRows();
}

void RowListView::noteLeft(int at, const QString& above)
{
    leftAt_ = at;
    keyAboveLeft_ = above;
    leftSortColumn_ = model_->sortColumn();
    leftSortOrder_ = model_->sortOrder();
}

bool RowListView::leftInThisOrder() const
{
    return leftAt_ >= 0 && leftSortColumn_ == model_->sortColumn() &&
           leftSortOrder_ == model_->sortOrder();
}

void RowListView::forgetLeft()
{
    leftAt_ = -1;
    keyAboveLeft_.clear();
}

int RowListView::leftPlace() const
{
    // The row above's place is asked for at the key, not as the rows were
    // read again: by then the rows in sight have been read, and a row among
    // them needs no counting to be placed.
    if (!keyAboveLeft_.isEmpty())
        if (const std::optional<int> above = model_->quickPlaceOf(keyAboveLeft_);
            above && *above >= 0)
            return *above + 1;
    return leftAt_;
}

void RowListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The current row leaving: the row below is not chosen in its place
    // (as the base view would), since a window shows no record for it and
    // Save or Delete would reach another record than the one highlighted.
    if (const int row = currentRow(); row >= start && row <= end && !parent.isValid()) {
        // The row above it too: should others' rows come or go above it
        // before the next key, that row still tells where it stood.
        const QString above = start == row && !keyAboveCurrent_.isEmpty() ? keyAboveCurrent_
                              : start > 0                                 ? model_->key(start - 1)
                                                                          : QString();
        clearSelection();
        setCurrentIndex(QModelIndex());
        noteLeft(start, above);
    }
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void RowListView::noteRowAboveCurrent()
{
    // Only a row at hand: read as the current row was, in the same page or
    // just before it, not read anew for this.
    const int row = currentRow();
    keyAboveCurrent_ = row > 0 && model_->holds(row - 1) ? model_->key(row - 1) : QString();
}

void RowListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid())
        forgetLeft();
    noteRowAboveCurrent();
    QAbstractItemView::currentChanged(current, previous);
    holdChosenRows();
    if (previous.isValid())
        updateRow(previous.row());
    if (current.isValid())
        updateRow(current.row());
    // A screen reader follows the cell chosen.
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        if (QAccessibleInterface* cell = RowListAccessCell(this, current.row(), current.column())) {
            QAccessibleEvent event(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
}

void RowListView::focusInEvent(QFocusEvent* event)
{
    QAbstractItemView::focusInEvent(event);
    updateRow(currentRow());
}

void RowListView::focusOutEvent(QFocusEvent* event)
{
    QAbstractItemView::focusOutEvent(event);
    updateRow(currentRow());
}

int RowListView::pageAbove(int row) const
{
    const int height = uniformRowHeight();
    if (height <= 0)
        return 0;
    const int top = firstRowShown();
    const int y = (row - top) * height - viewport()->height();
    // Rows above the top count from the row the point falls in.
    const int above = top + (y < 0 ? -((-y + height - 1) / height) : y / height);
    return above < 0 || above >= model_->size() ? 0 : above;
}

int RowListView::pageBelow(int row) const
{
    const int height = uniformRowHeight();
    const int last = model_->size() - 1;
    if (height <= 0)
        return last;
    const int top = firstRowShown();
    const int y = (row - top) * height + viewport()->height();
    const int below = top + y / height;
    return below < 0 || below > last ? last : below;
}

QModelIndex RowListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = model_->size();
    const int columns = model_->columnCount();
    if (count == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    int column = current.column();
    int row = current.row();
    if (!current.isValid()) {
        // Any key first chooses the top row, in the first column shown; where
        // the current row has just left the list, the keys go on from between
        // the rows now above and below where it stood.
        int first = 0;
        while (first < columns - 1 && header_->isSectionHidden(header_->logicalIndex(first)))
            ++first;
        column = header_->logicalIndex(first);
        if (leftAt_ < 0)
            return model_->index(0, column);
        const int place = std::min(leftPlace(), count);
        row = cursorAction == MoveDown || cursorAction == MoveNext ? place - 1 : place;
    }
    switch (cursorAction) {
    case MoveLeft:
    case MoveRight: {
        // Rows are chosen whole: the arrows scroll the columns sideways.
        QScrollBar* bar = horizontalScrollBar();
        const bool left = (cursorAction == MoveLeft) != isRightToLeft();
        const int before = bar->value();
        bar->setValue(before + (left ? -bar->singleStep() : bar->singleStep()));
        if (bar->value() != before)
            scrolledSideways_ = true;
        viewport()->update();
        return current;
    }
    case MoveUp:
    case MovePrevious:
        return model_->index(std::max(0, row - 1), column);
    case MoveDown:
    case MoveNext:
        return model_->index(std::min(count - 1, row + 1), column);
    case MoveHome:
        return model_->index(0, column);
    case MoveEnd:
        return model_->index(count - 1, column);
    case MovePageUp:
        return model_->index(pageAbove(std::clamp(row, 0, count - 1)), column);
    case MovePageDown:
        return model_->index(pageBelow(std::clamp(row, 0, count - 1)), column);
    }
    return current;
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    model_->readAgainIfUnavailable();
    scrolledSideways_ = false;
    QAbstractItemView::keyPressEvent(event);
    if (scrolledSideways_)
        event->accept();
}

void RowListView::keyboardSearch(const QString& search)
{
    // Typing finds the next row whose text in the current column (the first
    // while no row is current) starts with the letters typed in quick
    // succession; one letter typed again steps through the rows starting
    // with it.
    const int count = model_->size();
    if (count == 0 || model_->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    bool skipRow = false;
    const bool timed = typedAt_.isValid();
    const qint64 elapsed = timed ? typedAt_.restart() : 0;
    if (!timed)
        typedAt_.start();
    if (search.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
        typed_ = search;
        skipRow = current.isValid();
    } else {
        typed_ += search;
    }
    bool sameKey = false;
    if (typed_.size() > 1) {
        sameKey = typed_.count(typed_.back()) == typed_.size();
        if (sameKey)
            skipRow = true;
    }
    if (typed_.isEmpty())
        return;
    PendingFind find{column, sameKey ? QString(typed_.front()) : typed_,
                     current.isValid() ? current.row() : 0, skipRow};
    if (!model_->source()) {
        findTyped(find);
        return;
    }
    // A list read from the database looks once for the letters that came
    // in together (typed faster than a read, or pasted), not once a letter.
    if (pendingFind_) {
        pendingFind_->text = find.text;
        pendingFind_->skipStart = pendingFind_->skipStart || find.skipStart;
        return;
    }
    pendingFind_ = find;
    model_->letFindFirst();
    // Ahead of the window's own filter, which acts on a key let go (shows
    // the current row's record, deletes it...): see eventFilter().
    installEventFilter(this);
    QTimer::singleShot(0, this, &RowListView::findPending);
}

void RowListView::findPending()
{
    if (const std::optional<PendingFind> find = std::exchange(pendingFind_, std::nullopt))
        findTyped(*find);
    // What the window does on a key may close it.
    const QPointer<RowListView> alive(this);
    for (const std::unique_ptr<QKeyEvent>& release : std::exchange(heldReleases_, {}))
        if (alive)
            QCoreApplication::sendEvent(this, release.get());
}

bool RowListView::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that come in before the letters typed ahead of them were looked
    // up act as if the look had taken no time: on the row found, the one
    // then highlighted, not the row current before. Another key than a
    // letter (Enter, an arrow, Delete) has the look made first; a key let
    // go reaches the window once the row is found, letters let go one after
    // another as the last of them.
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != this || !pendingFind_ || (!press && event->type() != QEvent::KeyRelease))
        return QAbstractItemView::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (press && ActsOnARow(*key)) {
        findPending();
    } else if (!press) {
        if (!heldReleases_.empty() && TypesLetters(*heldReleases_.back()) && TypesLetters(*key))
            heldReleases_.pop_back();
        heldReleases_.emplace_back(key->clone());
        return true;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

void RowListView::findTyped(const PendingFind& find)
{
    // A row found past the rows counted or marked so far waits after them
    // until its place is known.
    const int row = model_->findTextSoon(find.column, find.text, find.start, find.skipStart);
    if (row >= 0)
        setCurrentIndex(model_->index(row, find.column));
    // The next letter joins these if it comes soon after the row was found,
    // however long the finding took.
    typedAt_.start();
}

// --- Geometry: a row's place is its position times the one row height -----

int RowListView::firstRowShown() const
{
    return verticalScrollBar()->value();
}

int RowListView::rowsThatFit() const
{
    return std::max(1, viewport()->height() / std::max(1, rowHeight_));
}

void RowListView::updateGeometries()
{
    // Placing the header resizes the viewport, which lays the view out
    // again: once is enough.
    if (laying_)
        return;
    laying_ = true;
    const int headerHeight =
        header_->isHidden() ? 0 : std::max(header_->minimumHeight(), header_->sizeHint().height());
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    // A hidden header gets no layout of its own: its sections are laid out
    // all the same, for the rows' cells.
    if (header_->isHidden())
        header_->doItemsLayout();
    // The scroll bars as a table view sets them: the viewport without scroll
    // bars when everything fits in it.
    const int count = model_->size();
    const int height = std::max(1, rowHeight_);
    const int length = header_->length();
    QSize shown = viewport()->size();
    const QSize most = maximumViewportSize();
    if (most.width() >= length && qint64(most.height()) >= qint64(count) * height)
        shown = most;
    int columnsInView = 0;
    for (int width = 0, visual = header_->count() - 1; visual >= 0; --visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical))
            continue;
        width += header_->sectionSize(logical);
        if (width > shown.width())
            break;
        ++columnsInView;
    }
    columnsInView = std::max(columnsInView, 1);
    QScrollBar* across = horizontalScrollBar();
    across->setPageStep(shown.width());
    across->setRange(0, std::max(0, length - shown.width()));
    across->setSingleStep(std::max(shown.width() / (columnsInView + 1), 2));
    const int rowsInView = std::max(1, std::min(count, shown.height() / height));
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, std::max(0, count - rowsInView));
    down->setPageStep(rowsInView);
    down->setSingleStep(1);
    laying_ = false;
    QAbstractItemView::updateGeometries();
}

void RowListView::scrollContentsBy(int dx, int)
{
    if (dx)
        header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

int RowListView::horizontalOffset() const
{
    return header_->offset();
}

int RowListView::verticalOffset() const
{
    // Scrolled to the end, the last row stands whole at the bottom, as in a
    // table view: the top row may then be cut.
    const int top = firstRowShown() * rowHeight_;
    const QScrollBar* down = verticalScrollBar();
    if (down->value() > 0 && down->value() == down->maximum())
        return std::clamp(model_->size() * rowHeight_ - viewport()->height(), 0, top);
    return top;
}

int RowListView::rowHeight(int row) const
{
    return row >= 0 && row < model_->size() ? rowHeight_ : 0;
}

int RowListView::rowViewportPosition(int row) const
{
    if (row < 0 || row >= model_->size())
        return -1;
    return row * rowHeight_ - verticalOffset();
}

int RowListView::rowAt(int y) const
{
    // Also a row scrolled off above the viewport, as a drag or a Shift+click
    // from it reaches it.
    const qint64 at = qint64(verticalOffset()) + y;
    if (at < 0 || rowHeight_ <= 0)
        return -1;
    const qint64 row = at / rowHeight_;
    return row < model_->size() ? int(row) : -1;
}

int RowListView::columnWidth(int column) const
{
    return header_->sectionSize(column);
}

void RowListView::setColumnWidth(int column, int width)
{
    header_->resizeSection(column, width);
}

int RowListView::columnViewportPosition(int column) const
{
    return header_->sectionViewportPosition(column);
}

int RowListView::columnAt(int x) const
{
    return header_->logicalIndexAt(x);
}

bool RowListView::isColumnHidden(int column) const
{
    return header_->isSectionHidden(column);
}

void RowListView::setColumnHidden(int column, bool hide)
{
    if (column < 0 || column >= header_->count())
        return;
    header_->setSectionHidden(column, hide);
}

bool RowListView::isIndexHidden(const QModelIndex& index) const
{
    return isColumnHidden(index.column());
}

QRect RowListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model_ || index.row() >= model_->size() ||
        isIndexHidden(index))
        return {};
    return QRect(columnViewportPosition(index.column()), rowViewportPosition(index.row()),
                 columnWidth(index.column()), rowHeight_);
}

QModelIndex RowListView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    return row >= 0 && column >= 0 ? model_->index(row, column) : QModelIndex();
}

void RowListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model_ || index.row() >= model_->size() ||
        isIndexHidden(index))
        return;
    updateGeometries();
    // Down to the row, as a table view scrolls by rows.
    const int row = index.row();
    const int shown = viewport()->height();
    const qint64 y = qint64(row) * rowHeight_ - verticalOffset();
    if (hint == EnsureVisible) {
        if (y < 0 || rowHeight_ > shown)
            hint = PositionAtTop;
        else if (y + rowHeight_ > shown)
            hint = PositionAtBottom;
    }
    if (hint != EnsureVisible) {
        int top = row;
        if (hint == PositionAtBottom || hint == PositionAtCenter) {
            const int room = hint == PositionAtCenter ? shown / 2 : shown;
            const int above =
                room >= rowHeight_ ? (room - rowHeight_) / std::max(1, rowHeight_) : 0;
            top = std::max(0, row - above);
        }
        verticalScrollBar()->setValue(top);
    }
    // Across to the cell, by the pixel.
    const int width = viewport()->width();
    const int offset = header_->offset();
    const int left = header_->sectionPosition(index.column());
    const int cell = header_->sectionSize(index.column());
    QScrollBar* across = horizontalScrollBar();
    if (hint == PositionAtCenter)
        across->setValue(left - (width - cell) / 2);
    else if (left - offset < 0 || cell > width)
        across->setValue(left);
    else if (left - offset + cell > width)
        across->setValue(left - width + cell);
    update(index);
}

void RowListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect r = rect.normalized();
    const QModelIndex from = indexAt(QPoint(isRightToLeft() ? r.right() : r.left(), r.top()));
    const QModelIndex to = indexAt(QPoint(isRightToLeft() ? r.left() : r.right(), r.bottom()));
    if (!selectionModel() || !from.isValid() || !to.isValid())
        return;
    const int last = model_->columnCount() - 1;
    selectionModel()->select(QItemSelection(model_->index(std::min(from.row(), to.row()), 0),
                                            model_->index(std::max(from.row(), to.row()), last)),
                             command);
}

QRegion RowListView::visualRegionForSelection(const QItemSelection& selection) const
{
    // Rows are selected whole: a band across the viewport for those on
    // screen.
    QRegion region;
    const int first = firstRowShown();
    const int last = std::min(model_->size() - 1, first + rowsThatFit() + 1);
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top <= bottom)
            region += QRect(0, rowViewportPosition(top), viewport()->width(),
                            (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void RowListView::selectRow(int row)
{
    if (row < 0 || row >= model_->size())
        return;
    const QModelIndex index =
        model_->index(row, currentIndex().isValid() ? currentIndex().column() : 0);
    selectionModel()->setCurrentIndex(index, selectionCommand(index) | QItemSelectionModel::Rows);
}

void RowListView::setSortingEnabled(bool enable)
{
    sortingEnabled_ = enable;
    header_->setSortIndicatorShown(enable);
}

void RowListView::sortByColumn(int column, Qt::SortOrder order)
{
    if (column < -1)
        return;
    header_->setSortIndicator(column, order);
    {
        const QScopedValueRollback<bool> sorting(sorting_, true);
        model_->sort(column, order);
    }
    // Far down a list whose new order is not marked yet, the rows in sight
    // could only be drawn once the marks reach them: the new first rows are
    // shown instead. The current row keeps its record and takes its place
    // once the marks reach it.
    if (const int shown = firstRowShown(); shown > 0 && !model_->drawsAtOnce(shown))
        scrollToTop();
}

// --- Drawing: the cells on screen, as a table view draws them --------------

bool RowListView::viewportEvent(QEvent* event)
{
    // The cell under the mouse, for styles that show it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // A list that could not be read is read again with the user's next
        // step, before the step finds its row.
        model_->readAgainIfUnavailable();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        const QModelIndex at =
            event->type() == QEvent::HoverLeave
                ? QModelIndex()
                : indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        const int row = at.isValid() ? at.row() : -1;
        const int column = at.isValid() ? at.column() : -1;
        if (row != hoverRow_ || column != hoverColumn_) {
            updateRow(hoverRow_);
            hoverRow_ = row;
            hoverColumn_ = column;
            updateRow(hoverRow_);
        }
        break;
    }
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void RowListView::paintEvent(QPaintEvent* event)
{
    // Rows far down while the list is still counted or marked are drawn once
    // the marks reach them, not read by walking there now.
    const SqlRowSource::Deferring deferring;
    notePainted();
    QPainter painter(viewport());
    const int count = model_->size();
    const int columns = header_->count();
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    if (count > 0 && columns > 0 && rowHeight_ > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect dirty = event->rect();
        const int offset = verticalOffset();
        const int top = (offset + std::max(0, dirty.top())) / rowHeight_;
        const int bottom = std::min(count - 1, (offset + dirty.bottom()) / rowHeight_);
        int left = header_->visualIndexAt(dirty.left());
        int right = header_->visualIndexAt(dirty.right());
        if (isRightToLeft())
            std::swap(left, right);
        if (left < 0)
            left = 0;
        if (right < 0)
            right = columns - 1;
        const bool alternate = alternatingRowColors();
        QItemSelectionModel* selection = selectionModel();
        for (int row = top; row <= bottom; ++row) {
            const int y = row * rowHeight_ - offset;
            if (alternate)
                option.features.setFlag(QStyleOptionViewItem::Alternate, row & 1);
            for (int visual = left; visual <= right; ++visual) {
                const int column = header_->logicalIndex(visual);
                if (header_->isSectionHidden(column))
                    continue;
                const QModelIndex index = model_->index(row, column);
                QStyleOptionViewItem cell = option;
                cell.rect = QRect(header_->sectionViewportPosition(column), y,
                                  header_->sectionSize(column), rowHeight_);
                if (selection && selection->isSelected(index))
                    cell.state |= QStyle::State_Selected;
                if (row == hoverRow_ && column == hoverColumn_)
                    cell.state |= QStyle::State_MouseOver;
                if (cell.state & QStyle::State_Enabled)
                    cell.palette.setCurrentColorGroup(QPalette::Normal);
                if (index == current && focused)
                    cell.state |= QStyle::State_HasFocus;
                style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
                itemDelegateForIndex(index)->paint(&painter, cell, index);
            }
        }
        // The rows on screen are drawn first; a long list is counted on
        // after them, and counted again where a read met another user's
        // change.
        model_->rowsShown();
        model_->afterReading();
    }
    // Why rows are missing, where there are rows that cannot be read.
    if (model_->unavailable())
        DrawUnreachableBand(painter, viewport());
    // One focus frame round the whole current row, as a tree view that shows
    // focus on all columns draws it.
    if (!current.isValid() || !focused)
        return;
    const int y = rowViewportPosition(current.row());
    if (y + rowHeight_ < 0 || y > viewport()->height())
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group =
        isEnabled() ? (isActiveWindow() ? QPalette::Active : QPalette::Inactive)
                    : QPalette::Disabled;
    frame.backgroundColor = palette().color(
        group, selectionModel()->isSelected(current) ? QPalette::Highlight : QPalette::Window);
    const QRect row(-header_->offset(), y, header_->length(), rowHeight_);
    frame.rect = style()->visualRect(layoutDirection(), viewport()->rect(), row);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

int RowListView::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString RowListView::currentKey() const
{
    const int row = currentRow();
    return row < 0 ? QString() : model_->key(row);
}

void RowListView::setCurrentRow(int position)
{
    if (position < 0 || position >= model_->size()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    // The row's first shown cell: a hidden column is never scrolled to.
    int column = 0;
    for (int visual = 0; visual < header_->count(); ++visual)
        if (const int logical = header_->logicalIndex(visual); !header_->isSectionHidden(logical)) {
            column = logical;
            break;
        }
    const QModelIndex i = model_->index(position, column);
    setCurrentIndex(i);
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

bool RowListView::selectKey(const QString& key)
{
    model_->countAll();
    const int row = model_->findKey(key);
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

} // namespace qv
