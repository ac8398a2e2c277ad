/*
 * Draws and drives a one-column list of equal-height rows, working out where a row stands from its
 * number, so that no position is stored. The vertical scroll bar holds the number of the top row:
 * painting, hit testing, scrolling and selection all combine that number with the shared row
 * height. Changes in the model pass through a refit that drops the screen reader's stale rows,
 * sets the scroll range again and repaints. Typed letters gather into one text that ComboRows
 * searches for, and the row found becomes current and is centred.
 */
#include "ComboListView.h"

#include "ComboRows.h"

#include "core/style/ListViewHelpers.h"
#include "core/style/SqlRowSource.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace qv
{

ComboListView::ComboListView(QWidget* parent) : QAbstractItemView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // firstShown() relies on this: the bar counts rows, not pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InstallComboListAccess();
}

void ComboListView::setModel(QAbstractItemModel* model)
{
    // The kept height was measured on the old model's first row. It is cleared before the base
    // call, so anything measured from there on uses the new rows.
    rowHeight_ = 0;
    QAbstractItemView::setModel(model);
    if (model) {
        // The scroll range follows the rows' count, never the rows. A
        // screen reader's rows above those added or taken (the list counted
        // on at its end) stay readable meanwhile.
        const auto refitFrom = [this](int row) {
            ForgetComboListAccess(this, row);
            updateGeometries();
            viewport()->update();
        };
        const auto refit = [refitFrom] { refitFrom(0); };
        const auto changedFrom = [refitFrom](const QModelIndex&, int first) { refitFrom(first); };
        connect(model, &QAbstractItemModel::rowsInserted, this, changedFrom);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changedFrom);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::layoutChanged, this, refit);
    }
}

void ComboListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // A screen reader hears the row the keys or the mouse reached.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child's number is the row's number, as ComboListAccess::child() counts them.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

int ComboListView::rows() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// Measured at the first call and then kept; 0 stands for not yet measured. The result is at least
// 1 because rowsThatFit(), indexAt() and paintEvent() divide by it.
int ComboListView::uniformRowHeight() const
{
    if (rowHeight_ <= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int h = fontMetrics().height() + 2;
        if (model() && rows() > 0 && itemDelegate())
            h = std::max(h, itemDelegate()->sizeHint(option, model()->index(0, 0)).height());
        rowHeight_ = std::max(1, h);
    }
    return rowHeight_;
}

int ComboListView::sizeHintForRow(int row) const
{
    return row >= 0 && row < rows() ? uniformRowHeight() : -1;
}

int ComboListView::firstShown() const
{
    return verticalScrollBar()->value();
}

// Counts whole rows: a viewport 205 high with rows of 20 gives 10. At least 1, so that a page step
// moves even in a very low list.
int ComboListView::rowsThatFit() const
{
    return std::max(1, viewport()->height() / uniformRowHeight());
}

int ComboListView::verticalOffset() const
{
    return firstShown() * uniformRowHeight();
}

QRect ComboListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    const int h = uniformRowHeight();
    // Not clipped: with row 10 on top and a height of 20, row 12 starts at 40 and row 9 at -20.
    // The screen reader's row state compares this with the viewport to tell whether the row can be
    // seen.
    return QRect(0, (index.row() - firstShown()) * h, viewport()->width(), h);
}

void ComboListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    verticalScrollBar()->setValue(
        std::max(0, TopRowFor(hint, index.row(), firstShown(), rowsThatFit())));
}

QModelIndex ComboListView::indexAt(const QPoint& point) const
{
    // A point above the viewport is turned away here, since division rounds towards zero: -5 / 20
    // is 0 and would hit the top row.
    if (!model() || point.y() < 0)
        return {};
    const int row = firstShown() + point.y() / uniformRowHeight();
    return row < rows() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

bool ComboListView::typing() const
{
    return !typed_.isEmpty() && typedAt_.isValid() &&
           typedAt_.elapsed() <= QApplication::keyboardInputInterval();
}

void ComboListView::keyboardSearch(const QString& search)
{
    auto* list = qobject_cast<ComboRows*>(model());
    if (!list) {
        QAbstractItemView::keyboardSearch(search);
        return;
    }
    if (search.isEmpty() || rows() == 0)
        return;
    // Letters typed close together are one text; the same letter again
    // goes on to the next row that begins with it.
    const bool together =
        typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval();
    typedAt_.start();
    const QString before = typed_;
    typed_ = together ? typed_ + search : search;
    bool again = false;
    // The same letter repeated is cut back to one: "a" then "a" makes "aa", which becomes "a"
    // again with the current row skipped, so each press steps on. "ab" stays whole, and the
    // current row may still match it.
    if (typed_.size() > 1 && typed_.count(typed_.at(0)) == typed_.size()) {
        typed_ = typed_.left(1);
        again = true;
    }
    const QModelIndex current = currentIndex();
    const int start = current.isValid() ? current.row() : 0;
    const int row = list->findPrefix(typed_, start, again || !together || before.isEmpty());
    // The next letter belongs to these when it comes soon after this one was
    // found, however long the finding took.
    typedAt_.start();
    if (row < 0)
        return;
    // Made after the search, which can add or drop a held row at the list's end while the rows are
    // still being counted.
    const QModelIndex found = model()->index(row, 0, rootIndex());
    setCurrentIndex(found);
    scrollTo(found, PositionAtCenter);
}

QModelIndex ComboListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rows();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row this is -1, so moving down lands on row 0, and moving up is clamped to
    // row 0 as well.
    const int row = current.isValid() ? current.row() : -1;
    // One row less than fits, so a row of the old page stays in view: 10 that fit move by 9.
    const int page = std::max(1, rowsThatFit() - 1);
    int to = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        to = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        to = row + 1;
        break;
    case MovePageUp:
        to = row - page;
        break;
    case MovePageDown:
        to = row + page;
        break;
    case MoveHome:
        to = 0;
        break;
    case MoveEnd:
        to = count - 1;
        break;
    default:
        break;
    }
    return model()->index(std::clamp(to, 0, count - 1), 0, rootIndex());
}

void ComboListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // One row can be selected at a time, so the corner decides; a corner on no row leaves the
    // selection alone.
    const QModelIndex at = indexAt(rect.topLeft());
    if (at.isValid())
        selectionModel()->select(at, command);
}

QRegion ComboListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const int first = firstShown();
    // One past the whole rows, to take in a row partly shown at the bottom. With row 10 on top and
    // 5 that fit, a range of 12 to 40 is cut to 12 to 16.
    const int last = first + rowsThatFit() + 1;
    for (const QItemSelectionRange& range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top > bottom)
            continue;
        const int h = uniformRowHeight();
        region += QRect(0, (top - first) * h, viewport()->width(), (bottom - top + 1) * h);
    }
    return region;
}

void ComboListView::updateGeometries()
{
    const int fit = rowsThatFit();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(fit);
    // The last value leaves a full page: 100 rows with 8 that fit scroll to 92 at most. A list
    // that fits whole gets 0.
    verticalScrollBar()->setRange(0, std::max(0, rows() - fit));
    QAbstractItemView::updateGeometries();
}

void ComboListView::scrollContentsBy(int, int)
{
    // The distances come in rows, not pixels, so the view is drawn anew instead of shifted.
    viewport()->update();
}

void ComboListView::paintEvent(QPaintEvent*)
{
    if (!model())
        return;
    // Rows far down while the list is still counted are drawn once they
    // can be read at once.
    const SqlRowSource::Deferring deferring;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int h = uniformRowHeight();
    const int first = firstShown();
    // With no rows this is -1, and the loop below draws nothing.
    const int last = std::min(rows() - 1, first + viewport()->height() / h + 1);
    const QModelIndex current = currentIndex();
    const bool active = isActiveWindow();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        // A fresh copy for each row, or one row's selected or focus state would carry on to the
        // next.
        QStyleOptionViewItem opt = option;
        opt.rect = QRect(0, (row - first) * h, viewport()->width(), h);
        opt.state |= QStyle::State_Enabled;
        if (active)
            opt.state |= QStyle::State_Active;
        if (selectionModel() && selectionModel()->isSelected(index))
            opt.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            opt.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, opt, index);
    }
    // A long list counts on once its rows on screen are drawn; a read that
    // met another user's change has it counted again.
    if (auto* list = qobject_cast<ComboRows*>(model())) {
        list->listShown();
        list->afterReading();
    }
}

} // namespace qv
