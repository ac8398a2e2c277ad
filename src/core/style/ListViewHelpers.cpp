/*
 * Sorts, sizes and colours two kinds of list view through shared code, with thin overloads for
 * each kind. The sort state lives in dynamic properties of the list, so a repeated call can turn
 * the order round. Sorting and autosizing first attach a watcher to the header, which from then on
 * widens visible columns too narrow for their captions. Separate helpers work out scroll
 * positions, hold the view still when rows join above, sort keys into typing and commands, and
 * paint a notice over a list.
 */
#include "ListViewHelpers.h"

#include "RowListView.h"

#include "core/ErrorHandler.h"
#include "platform/Colors.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace qv
{

namespace
{

// Dynamic properties kept on the list: the sorted column counted from 0, and the order, 0 for
// ascending and 1 for descending.
constexpr char kSortKey[] = "SortKey";
constexpr char kSortOrder[] = "SortOrder";
// The list control's own error for a column that does not exist.
constexpr std::int32_t kIndexOutOfBounds = 35600;

// The column headings of either kind of list.
QHeaderView* Columns(QTreeView* list)
{
    return list->header();
}

QHeaderView* Columns(RowListView* list)
{
    return list->header();
}

// Widens a column the list shows to its caption's need; a hidden one
// (width 0) and one the header sizes itself (stretched, fitted) stay.
void WidenToCaption(QHeaderView* header, int logical, int size)
{
    if (size <= 0)
        return;
    const QHeaderView::ResizeMode mode = header->sectionResizeMode(logical);
    if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed)
        return;
    // resizeSection() emits sectionResized, which leads back here through CaptionFloor. The size
    // is then no longer below `need`, so it ends: a column of 40 whose caption needs 72 is resized
    // once, to 72.
    if (const int need = HeaderCaptionWidth(header, logical); size < need)
        header->resizeSection(logical, need);
}

void WidenAllToCaptions(QHeaderView* header)
{
    for (int i = 0; i < header->count(); ++i)
        WidenToCaption(header, i, header->sectionSize(i));
}

constexpr char kCaptionFloor[] = "qv_captionFloor";

// Looks again at every column when what a caption needs may have changed:
// the header's font or style, or the columns themselves.
class CaptionFloor : public QObject
{
public:
    explicit CaptionFloor(QHeaderView* header) : QObject(header), header_(header)
    {
        // KeepHeaderCaptionsWhole() looks for this name to tell that a header already has its
        // watcher.
        setObjectName(QLatin1String(kCaptionFloor));
        header->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this,
                [header](int logical, int, int size) { WidenToCaption(header, logical, size); });
        connect(header, &QHeaderView::sectionCountChanged, this,
                [header] { WidenAllToCaptions(header); });
        if (const QAbstractItemModel* model = header->model()) {
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [header] { WidenAllToCaptions(header); });
            connect(model, &QAbstractItemModel::modelReset, this,
                    [header] { WidenAllToCaptions(header); });
        }
        // Columns already too narrow are put right at once, without waiting for a signal.
        WidenAllToCaptions(header);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Show:
            WidenAllToCaptions(header_);
            break;
        default:
            break;
        }
        // The event is only watched; the header still handles it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    // Valid as long as the watcher lives, since the header is its parent and deletes it.
    QHeaderView* header_;
};

template <class View> void SortList(View* list, int column)
{
    // Nothing here catches this error, so it goes on to the caller; Autosize() reports its own
    // instead.
    if (!list)
        Raise(errObjectRequired, QStringLiteral("SortListView"), QStringLiteral("Object required"));
    // Callers count columns from 1, the header from 0.
    const int key = column - 1;
    // A list that was never sorted stands on its first column, ascending.
    const int currentKey = list->property(kSortKey).toInt();
    int order = list->property(kSortOrder).toInt();
    // The same column again turns the order round, another starts ascending. With key 2 ascending,
    // column 3 gives order 1, descending; column 1 after that gives key 0 and order 0. Unset
    // properties read as 0, so the first call for column 1 sorts descending.
    order = currentKey == key ? (order == 0 ? 1 : 0) : 0;
    list->setProperty(kSortKey, key);
    list->setProperty(kSortOrder, order);
    const Qt::SortOrder qtOrder = order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    QHeaderView* header = Columns(list);
    // Done before the header's signals are blocked, so that the view hears of any column widened
    // here.
    KeepHeaderCaptionsWhole(header);
    {
        // The indicator is set quietly: a view that sorts sorts again at
        // each change of it, and a list read from its table pays for each
        // sort. The list is sorted once, below.
        const QSignalBlocker quiet(header);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(key, qtOrder);
    }
    // With sorting on, the header shows the order and new rows keep it.
    if (!list->isSortingEnabled())
        list->setSortingEnabled(true);
    list->sortByColumn(key, qtOrder);
}

template <class View> void Autosize(View* list, bool hideFirstColumn)
{
    ErrorScope es(QStringLiteral("AutosizeListView"));
    try {
        es.at(10);
        if (!list)
            Raise(errObjectRequired, QStringLiteral("AutosizeListView"),
                  QStringLiteral("Object required"));
        QHeaderView* header = Columns(list);
        KeepHeaderCaptionsWhole(header);
        const int count = header->count();
        int first = 0;
        es.at(20);
        if (hideFirstColumn) {
            if (count < 1)
                Raise(kIndexOutOfBounds, QStringLiteral("AutosizeListView"),
                      QStringLiteral("Index out of bounds"));
            // A list with a single column keeps it: `first` stays 0 and the column is fitted like
            // any other.
            first = count > 1 ? 1 : 0;
            if (count > 1) {
                // The header holds every column to its minimum size, so width 0 needs the minimum
                // lowered first. WidenToCaption() then leaves the column alone.
                header->setMinimumSectionSize(0);
                header->resizeSection(0, 0);
            }
        }
        es.at(30);
        // Each column fits the wider of its entries and its header text; the
        // last one also takes whatever width of the list is left.
        for (int i = first; i < count; ++i)
            list->resizeColumnToContents(i);
        if (count > 0) {
            int used = 0;
            for (int i = 0; i < count - 1; ++i)
                used += header->sectionSize(i);
            // With a viewport of 500 and columns of 0, 120, 200 and 90, `used` is 320 and the last
            // column grows from 90 to 180. In a viewport of 400 the rest is 80, so it stays at 90
            // and the list scrolls sideways.
            const int rest = list->viewport()->width() - used;
            if (rest > header->sectionSize(count - 1))
                header->resizeSection(count - 1, rest);
        }
    } catch (...) {
        // Errors end here, so a caller goes on with whatever widths were set before the failure.
        es.report();
    }
}

void Bands(QAbstractItemView* list, QWidget* pictureBox, std::uint32_t firstColor,
           std::uint32_t secondColor)
{
    if (!list)
        return;
    // The box may be null. The bands come from the two base colours of the list's palette, and
    // nothing is drawn in the box.
    if (pictureBox)
        pictureBox->hide();
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, toQColor(firstColor));
    pal.setColor(QPalette::AlternateBase, toQColor(secondColor));
    list->setPalette(pal);
    list->setAlternatingRowColors(true);
    list->viewport()->update();
}

} // namespace

int HeaderCaptionWidth(const QHeaderView* header, int logical)
{
    // 0 means that nothing is needed, so WidenToCaption() never widens for it.
    if (!header || !header->model() || header->isSectionHidden(logical))
        return 0;
    const QString caption =
        header->model()->headerData(logical, header->orientation()).toString().trimmed();
    if (caption.isEmpty())
        return 0;
    // The header's own measure: the caption in its font, with the style's
    // margins, and the indicator once the list is sorted.
    int width = header->sectionSizeHint(logical);
    // Room for the indicator is kept before the list is first sorted, so that its arrival does not
    // cut the caption: a hint of 60 with a mark of 12 and a margin of 4 gives 76.
    if (!header->isSortIndicatorShown())
        width += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                 header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return width;
}

void KeepHeaderCaptionsWhole(QHeaderView* header)
{
    if (!header ||
        header->findChild<QObject*>(QLatin1String(kCaptionFloor), Qt::FindDirectChildrenOnly))
        return;
    // Owned by the header, its parent, so no pointer is kept.
    new CaptionFloor(header);
}

void SortListView(QTreeView* list, int column)
{
    SortList(list, column);
}

void SortListView(RowListView* list, int column)
{
    SortList(list, column);
}

void AutosizeListView(QTreeView* list, bool hideFirstColumn)
{
    Autosize(list, hideFirstColumn);
}

void AutosizeListView(RowListView* list, bool hideFirstColumn)
{
    Autosize(list, hideFirstColumn);
}

void SetListViewBands(QTreeView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor)
{
    Bands(list, pictureBox, firstColor, secondColor);
}

void SetListViewBands(RowListView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor)
{
    Bands(list, pictureBox, firstColor, secondColor);
}

int TopRowFor(QAbstractItemView::ScrollHint hint, int row, int first, int fit)
{
    switch (hint) {
    case QAbstractItemView::PositionAtTop:
        return row;
    case QAbstractItemView::PositionAtBottom:
        // With 10 rows fitting, row 25 gives 16, so rows 16 to 25 show. The result is not held to
        // the list's range: row 3 gives -6, and the bounds are the caller's to keep.
        return row - fit + 1;
    case QAbstractItemView::PositionAtCenter:
        // Row 25 with 10 fitting gives 20, which puts five rows above it and four below.
        return row - fit / 2;
    case QAbstractItemView::EnsureVisible:
        // Moves no further than needed. With rows 10 to 19 showing, row 5 gives 5, row 20 gives
        // 11, and row 19 leaves the top at 10.
        if (row < first)
            return row;
        if (row >= first + fit)
            return row - fit + 1;
        return first;
    }
    return first;
}

// Works in two steps around an insertion: the first notes where the current row stands, the second
// scrolls by the number of rows added. The scroll bar must count in rows, one step to a row, as
// its value is compared with row numbers.
void KeepSightWhenRowsJoin(QAbstractItemView* view, const QAbstractItemModel* rows,
                           std::function<int()> rowsOnScreen)
{
    struct Sight {
        int current = -1;
        bool currentShown = false;
    };
    // Shared by both handlers and freed once neither connection holds it.
    auto sight = std::make_shared<Sight>();
    QObject::connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, view,
                     [view, sight, rowsOnScreen](const QModelIndex& parent) {
                         if (parent.isValid())
                             return;
                         const int top = view->verticalScrollBar()->value();
                         const QModelIndex current = view->currentIndex();
                         // Noted before the insertion, because the current index moves down with
                         // its row when rows join above it.
                         sight->current = current.isValid() ? current.row() : -1;
                         sight->currentShown =
                             sight->current >= top && sight->current < top + rowsOnScreen();
                     });
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, view,
                     [view, sight](const QModelIndex& parent, int first, int last) {
                         if (parent.isValid())
                             return;
                         QScrollBar* bar = view->verticalScrollBar();
                         const int top = bar->value();
                         // Top 10, current row 12 in sight, three rows inserted at 12: the current
                         // row becomes 15 and the top 13, so it stays two rows below the top.
                         // Inserted at 13, nothing moves. With the current row out of sight the
                         // top row decides: rows joining at 10 leave the bar alone, at 9 they move
                         // it.
                         if (sight->currentShown ? first > sight->current : first >= top)
                             return;
                         // The view may take the new rows into its range later.
                         const int to = top + (last - first + 1);
                         bar->setMaximum(std::max(bar->maximum(), to));
                         bar->setValue(to);
                     });
}

bool TypesLetters(const QKeyEvent& key)
{
    const QString text = key.text();
    // Shift is allowed, as it makes capitals. The test for empty text is needed because all_of()
    // is true for no characters. Enter, Tab and Backspace can carry text, but control characters
    // are not printable; a space is, and counts as typing.
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool ActsOnARow(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        // Pressed alone these carry no text, so without the cases they would pass for keys that
        // act on a row.
        return false;
    default:
        return !TypesLetters(key);
    }
}

void DrawUnreachableBand(QPainter& painter, const QWidget* viewport)
{
    const QString why = QStringLiteral(
        "The database server cannot be reached: the list is read again with your next step.");
    QRect band = viewport->rect();
    // A strip along the lower edge: 200 high with a font height of 16, the bottom is 199 and the
    // top 177. It covers what is already painted there, so it has to be drawn after the rows.
    band.setTop(band.bottom() - painter.fontMetrics().height() - 6);
    painter.fillRect(band, viewport->palette().color(QPalette::ToolTipBase));
    painter.setPen(viewport->palette().color(QPalette::ToolTipText));
    painter.drawText(band.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, why);
}

} // namespace qv
