// How wide the long lists' columns are: each fits its entries, measured on the
// rows in sight and then on those around them, up to the header's count of
// rows to measure.

#include "RowList.h"
#include "RowListView.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace qv
{

int RowListView::sizeHintForColumn(int column) const
{
    // The width the column's entries need, measured on the rows in sight
    // (the last rows while the list is not shown or ends in sight) and then
    // alternately on those below and above, up to the header's count of rows
    // to measure: a long list is never read through.
    const int count = model_->size();
    if (count == 0 || column < 0 || column >= model_->columnCount())
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int most = header_->resizeContentsPrecision();
    const int height = uniformRowHeight();
    int start = -1;
    int end = -1;
    if (height > 0) {
        start = firstRowShown();
        if (start < 0 || start >= count)
            start = -1;
        else
            end = std::min(count - 1, start + viewport()->height() / height);
    }
    const int last = count - 1;
    const bool inSight = start >= 0 && end >= 0 && end != last;
    if (!inSight) {
        end = last;
        if (most < 0) {
            start = 0;
        } else if (most == 0) {
            start = std::max(0, end - 1);
            int remaining = viewport()->height();
            while (start > 0 && remaining > 0) {
                remaining -= height;
                --start;
            }
        } else {
            start = std::max(0, end - most);
        }
    }
    std::vector<int> rows;
    const auto measure = [&](int row) { rows.push_back(row); };
    int measured = 0;
    for (int row = start; row <= end; ++row) {
        measure(row);
        if (++measured == most)
            break;
    }
    const std::size_t seen = inSight ? rows.size() : 0;
    --end;
    if (most == 0)
        measured = 0;
    while (measured != most && (start > 0 || end < last)) {
        if ((measured % 2 && start > 0) || end == last)
            measure(--start);
        else
            measure(++end);
        ++measured;
    }
    // Before the list is first painted, the rows beyond those in sight are
    // measured only where they are at hand: the rest are read and measured
    // once the rows are on screen, and the column widened if they need it.
    bool later = fitLater_.count(column) > 0;
    if (!paintedSinceReset_) {
        const auto away = std::stable_partition(rows.begin() + std::ptrdiff_t(seen), rows.end(),
                                                [this](int row) { return model_->holds(row); });
        later = later || away != rows.end();
        rows.erase(away, rows.end());
    }
    if (!rows.empty()) {
        const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
        model_->readAhead(*low, *high);
    }
    const int width = widestCell(column, rows, option);
    if (later)
        fitLater_[column] = width;
    return width;
}

void RowListView::fitAfterPaint()
{
    // Each column measured on part of its rows is measured again on all of
    // them; where they need more, it grows by as much. The last column,
    // which took the list's width left over, gives back what the others
    // took, down to what it needs itself.
    const std::map<int, int> columns = std::exchange(fitLater_, {});
    const int count = header_->count();
    const auto shown = [this](int column) {
        return !header_->isSectionHidden(column) && header_->sectionSize(column) > 0;
    };
    int grown = 0;
    for (const auto& [column, before] : columns) {
        if (column >= count || !shown(column))
            continue;
        const int more = fittedWidth(column) - std::max(before, captionWidth(column));
        if (more <= 0)
            continue;
        header_->resizeSection(column, header_->sectionSize(column) + more);
        if (column != count - 1)
            grown += more;
    }
    const int lastColumn = count - 1;
    if (grown > 0 && shown(lastColumn)) {
        const int need = fittedWidth(lastColumn);
        const int size = header_->sectionSize(lastColumn);
        if (size > need)
            header_->resizeSection(lastColumn, std::max(need, size - grown));
    }
}

void RowListView::notePainted()
{
    // What waited for the rows to be on screen follows the paint: the first
    // row's height, and, at the first paint since the rows were set, the
    // columns measured on part of their rows.
    if (std::exchange(heightAfterPaint_, false))
        QTimer::singleShot(0, this, &RowListView::fitRowHeight);
    if (!std::exchange(paintedSinceReset_, true) && !fitLater_.empty())
        QTimer::singleShot(0, this, &RowListView::fitAfterPaint);
}

int RowListView::widestCell(int column, const std::vector<int>& rows,
                            const QStyleOptionViewItem& option) const
{
    // Laying a cell's text out is what measuring costs. A text in a Latin
    // script is about as wide as its characters' advances added up, so only
    // the cells whose sum comes near the largest are laid out; any other
    // text is always laid out. Cells with a picture and cells without are
    // weighed apart, as the picture adds its own width.
    const QFontMetricsF metrics(option.font);
    std::array<qreal, 0x300> advances;
    advances.fill(-1);
    struct Candidate {
        int row;
        qreal estimate; // < 0: always measured
        bool picture;
        QString text; // as made once: a cell's text can take formatting
    };
    // Kerning and hinting move a Latin text's width by a few per cent at most.
    constexpr qreal kNear = 0.95;
    const auto mayBeWidest = [](qreal estimate, qreal largest) {
        return estimate < 0 || estimate >= largest * kNear - 1;
    };
    // Only the cells that may still be the widest are kept: the largest sum
    // only grows, so a cell left behind by it stays behind.
    std::vector<Candidate> candidates;
    qreal largest[2] = {0, 0};
    for (const int row : rows) {
        const bool picture = column == 0 && model_->showsPicture(row);
        const QString text = model_->text(row, column);
        qreal estimate = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= advances.size()) {
                estimate = -1;
                break;
            }
            if (advances[u] < 0)
                advances[u] = metrics.horizontalAdvance(c);
            estimate += advances[u];
        }
        if (estimate > largest[picture])
            largest[picture] = estimate;
        if (mayBeWidest(estimate, largest[picture]))
            candidates.push_back({row, estimate, picture, text});
    }
    // Where the font's ten digits are equally wide, as figures in a list
    // mostly are, texts that differ only in their digits are as wide as each
    // other: one of them is measured (a long list of numbered names or
    // phone numbers would otherwise be measured row by row).
    bool tabular = true;
    for (char16_t d = u'1'; d <= u'9' && tabular; ++d)
        tabular = metrics.horizontalAdvance(QChar(d)) == metrics.horizontalAdvance(QChar(u'0'));
    QSet<QString> shapes[2];
    int width = 0;
    for (const Candidate& c : candidates) {
        if (!mayBeWidest(c.estimate, largest[c.picture]))
            continue;
        if (tabular) {
            QString shape = c.text;
            for (QChar& ch : shape)
                if (ch.unicode() >= u'0' && ch.unicode() <= u'9')
                    ch = QLatin1Char('0');
            if (shapes[c.picture].contains(shape))
                continue;
            shapes[c.picture].insert(std::move(shape));
        }
        const QModelIndex index = model_->index(c.row, column);
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return width;
}

int RowListView::captionWidth(int column) const
{
    return header_->isHidden() ? 0 : header_->sectionSizeHint(column);
}

int RowListView::fittedWidth(int column) const
{
    return std::max(sizeHintForColumn(column), captionWidth(column));
}

void RowListView::resizeColumnToContents(int column)
{
    header_->resizeSection(column, fittedWidth(column));
}

} // namespace qv
