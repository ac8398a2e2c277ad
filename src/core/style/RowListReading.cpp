// The list's rows where they are read from: those it holds, or those of a
// table read page by page (SqlRowSource), and the changes that keep the
// view's current and selected rows on their rows when the table's rows
// move.

#include "RowList.h"
#include "SqlRowSource.h"

#include <QHash>
#include <QTimer>

namespace qv
{

int RowListModel::size() const
{
    return source_ ? source_->count() : int(rows_.size());
}

const RowListRow& RowListModel::row(int position) const
{
    return source_ ? source_->row(position) : rows_[std::size_t(position)];
}

void RowListModel::setSource(std::unique_ptr<SqlRowSource> source)
{
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    source_ = std::move(source);
    if (source_ && sortColumn_ >= 0 && sortColumn_ < int(columns_.size()))
        source_->setOrder(sortColumn_, sortOrder_, columns_[std::size_t(sortColumn_)].sortAs);
    endResetModel();
    countingOn_ = false;
    if (source_ && source_->counting())
        QTimer::singleShot(kCountUnshownMs, this, &RowListModel::rowsShown);
}

void RowListModel::rowsShown()
{
    if (countingOn_ || !source_ || !source_->counting())
        return;
    countingOn_ = true;
    QTimer::singleShot(0, this, &RowListModel::countOn);
}

void RowListModel::takeCountAhead()
{
    const int before = size();
    int after = before;
    try {
        after = source_->countAhead();
    } catch (...) {
        // Counted no further: the rows counted stay the list's.
        after = before;
    }
    if (after > before)
        beginInsertRows(QModelIndex(), before, after - 1);
    source_->takeCount();
    if (after > before)
        endInsertRows();
}

void RowListModel::countOn()
{
    if (!source_ || !source_->counting())
        return;
    takeCountAhead();
    if (source_->counting())
        QTimer::singleShot(0, this, &RowListModel::countOn);
}

void RowListModel::countAll()
{
    while (source_ && source_->counting())
        takeCountAhead();
}

void RowListModel::relayout(std::unique_ptr<SqlRowSource> next)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows the view holds on to, by key, as they were.
    const QModelIndexList before = persistentIndexList();
    QStringList keys;
    keys.reserve(before.size());
    for (const QModelIndex& i : before)
        keys << keyOf(row(i.row()));
    source_ = std::move(next);
    // Where each of them now stands: a count of the rows before it.
    QHash<QString, int> placed;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype n = 0; n < before.size(); ++n) {
        auto at = placed.constFind(keys[n]);
        if (at == placed.cend())
            at = placed.insert(keys[n], source_->positionOf(keys[n]));
        after << (*at < 0 ? QModelIndex() : index(*at, before[n].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int RowListModel::refreshKey(const QString& key)
{
    const std::optional<QString> bare = bareKey(key);
    return bare ? refreshBareKey(*bare) : -1;
}

int RowListModel::refreshBareKey(const QString& key)
{
    if (!source_)
        return findBareKey(key);
    countAll();
    const int count = source_->count();
    const int was = source_->cachedPosition(key);
    auto next = source_->fresh();
    const int now = next->positionOf(key);
    const int counted = next->count();
    if (counted == count + 1 && was < 0 && now >= 0) {
        beginInsertRows(QModelIndex(), now, now);
        source_ = std::move(next);
        endInsertRows();
    } else if (counted == count - 1 && was >= 0 && now < 0) {
        beginRemoveRows(QModelIndex(), was, was);
        source_ = std::move(next);
        endRemoveRows();
    } else if (counted == count && was == now && now >= 0) {
        source_ = std::move(next);
        emit dataChanged(index(now, 0), index(now, columnCount() - 1));
    } else if (counted == count) {
        relayout(std::move(next));
    } else {
        // Other rows came or went too (another user's changes): the list
        // starts again from the table.
        beginResetModel();
        source_ = std::move(next);
        endResetModel();
    }
    return now;
}

int RowListModel::findText(int column, const QString& prefix, int start, bool skipStart) const
{
    const int count = size();
    if (count == 0 || prefix.isEmpty())
        return -1;
    if (source_)
        return source_->findPrefix(column, prefix, start, skipStart);
    if (start < 0 || start >= count)
        start = 0;
    else if (skipStart && ++start >= count)
        start = 0;
    for (int n = 0; n < count; ++n) {
        const int at = (start + n) % count;
        if (text(at, column).startsWith(prefix, Qt::CaseInsensitive))
            return at;
    }
    return -1;
}

} // namespace qv
