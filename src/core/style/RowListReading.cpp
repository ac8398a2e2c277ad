// The list's rows where they are read from: those it holds, or those of a
// table read page by page (SqlRowSource), and the changes that keep the
// view's current and selected rows on their rows when the table's rows
// move.

#include "RowList.h"
#include "SqlRowSource.h"

#include <QHash>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace qv
{

int RowListModel::size() const
{
    return source_ ? source_->count() + int(unplaced_.size()) : int(rows_.size());
}

const RowListRow& RowListModel::row(int position) const
{
    if (!source_)
        return rows_[std::size_t(position)];
    const int held = position - source_->count();
    if (held >= 0 && held < int(unplaced_.size()))
        return unplaced_[std::size_t(held)].row;
    const RowListRow& read = source_->row(position);
    if (read.cells.empty())
        return read;
    // Another record at the place of one the view holds: the rows moved
    // under it (another user's change), and the list is counted again.
    // Until then the place still answers for the record the user chose, so
    // that what acts on the chosen row (Save, Delete, a key let go) reaches
    // that record and no other.
    for (const Held& h : held_)
        if (h.index.row() == position && keyOf(read) != h.key) {
            source_->noteChange();
            return h.row;
        }
    return read;
}

std::optional<int> RowListModel::quickPlaceOf(const QString& key) const
{
    const std::optional<QString> bare = bareKey(key);
    if (!bare)
        return std::nullopt;
    if (!source_)
        return findBareKey(*bare);
    // A row among those read (in sight, or near) is placed without a
    // statement; any other by the marks.
    return source_->knownPosition(*bare);
}

void RowListModel::readAhead(int first, int last) const
{
    if (source_)
        source_->readAhead(first, last);
}

bool RowListModel::holds(int position) const
{
    return !source_ || position >= source_->count() || source_->holds(position);
}

bool RowListModel::drawsAtOnce(int position) const
{
    return !source_ || position >= source_->count() || source_->drawsAtOnce(position);
}

void RowListModel::setSource(std::unique_ptr<SqlRowSource> source)
{
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    unplaced_.clear();
    // A count of the rows before under way is no count of these.
    recounted_.reset();
    ReplaceSource(source_, std::move(source), this);
    if (source_ && sortColumn_ >= 0 && sortColumn_ < int(columns_.size()))
        source_->setOrder(sortColumn_, sortOrder_, columns_[std::size_t(sortColumn_)].sortAs);
    endResetModel();
    shown_ = false;
    if (source_ && countsUnshown_)
        QTimer::singleShot(kCountUnshownMs, this, &RowListModel::rowsShown);
}

void RowListModel::rowsShown()
{
    if (shown_ || !source_)
        return;
    shown_ = true;
    readOn();
}

void RowListModel::readOn()
{
    if (!shown_ || stepAsked_ || !source_ ||
        !(source_->counting() || source_->marking() || recounted_))
        return;
    stepAsked_ = true;
    QTimer::singleShot(0, this, &RowListModel::countOn);
}

void RowListModel::takeCountAhead()
{
    // The rows counted go before those held after the list's own rows.
    const int before = source_->count();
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
    stepAsked_ = false;
    if (!source_)
        return;
    if (std::exchange(findFirst_, false)) {
        readOn();
        return;
    }
    // Counted apart on a server: nothing to step on until it is read.
    SqlRowSource& reading = recounted_ ? *recounted_ : *source_;
    if (reading.awaitingApart([this] { readOn(); }))
        return;
    if (recounted_) {
        recountOn();
    } else if (source_->counting()) {
        takeCountAhead();
        if (!source_->counting())
            placeReached();
    } else if (source_->marking()) {
        source_->markOn();
        placeReached();
    }
    drawReached();
    // A count or a mark that met another user's change has the list counted
    // again now, not at the next paint.
    afterReading();
    readOn();
}

void RowListModel::drawReached()
{
    if (!source_ || !source_->waiting())
        return;
    const int last = columnCount() - 1;
    for (const auto& [first, end] : source_->takeReached())
        if (end < size())
            emit dataChanged(index(first, 0), index(end, last));
}

void RowListModel::countAll()
{
    while (source_ && source_->counting())
        takeCountAhead();
    placeAll();
}

void RowListModel::placeReached()
{
    bool known = true;
    for (Unplaced& held : unplaced_) {
        if (!held.place)
            held.place = source_->markedPosition(keyOf(held.row));
        known = known && held.place;
    }
    if (known || !(source_->counting() || source_->marking()))
        placeAll();
}

void RowListModel::placeAll()
{
    if (unplaced_.empty() || !source_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int own = source_->count();
    std::vector<int> places;
    for (Unplaced& held : unplaced_)
        places.push_back(held.place ? *held.place : source_->positionOf(keyOf(held.row)));
    unplaced_.clear();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) {
        const int held = i.row() - own;
        const int at = held >= 0 && held < int(places.size()) ? places[std::size_t(held)] : i.row();
        after << (at < 0 ? QModelIndex() : index(at, i.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // A row found while the list was marked waited in sight after the rows:
    // the list now shows it at its place.
    emit heldRowsPlacedAgain();
}

void RowListModel::relayout(std::unique_ptr<SqlRowSource> next, bool placeLater)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The rows the view holds on to, by key, as they were.
    const QModelIndexList before = persistentIndexList();
    std::vector<bool> fromView;
    const QStringList keys = heldKeys(before, &fromView);
    QHash<QString, int> placed;
    std::vector<Unplaced> held;
    // The same order the other way round: a row's place is its old one
    // counted from the other end, which a count from a mark would only
    // confirm (the second click on a header).
    const int was = source_ ? source_->count() : 0;
    const std::optional<int> flipped = next->backwardsOf();
    QHash<QString, int> mirrored;
    for (qsizetype n = 0; n < before.size(); ++n) {
        const int p = before[n].row();
        const bool mirror = flipped && *flipped == was && p < was;
        // A chosen row placed without its page being read (a row found far
        // down, then sorted) is taken at the key the view holds there, as a
        // page in memory would be: reading its page of the old order only
        // to see that key again cost a header click a read of its own.
        if (mirror && !source_->holds(p) && fromView[std::size_t(n)]) {
            mirrored.insert(keys[n], was - 1 - p);
            continue;
        }
        const RowListRow& r = row(p);
        if (mirror && keyOf(r) == keys[n])
            mirrored.insert(keys[n], was - 1 - p);
        // Held on to as they read, should their place take counting.
        if (placeLater && !placed.contains(keys[n]) && keyOf(r) == keys[n]) {
            placed.insert(keys[n], -1);
            held.push_back({r, std::nullopt});
        }
    }
    const bool holding = placeLater && held.size() <= std::size_t(kMostUnplaced);
    ReplaceSource(source_, std::move(next), this);
    unplaced_.clear();
    placed = mirrored;
    // Where each of them now stands: a count of the rows before it, or,
    // where that would count long, after the list's own rows for now.
    for (std::size_t n = 0; holding && n < held.size(); ++n) {
        const QString key = keyOf(held[n].row);
        if (placed.contains(key))
            continue;
        const std::optional<int> at = source_->markedPosition(key);
        placed.insert(key, at ? *at : source_->count() + int(unplaced_.size()));
        if (!at)
            unplaced_.push_back(std::move(held[n]));
    }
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
    // The new first rows are drawn before the list is marked anew.
    if (placeLater) {
        shown_ = false;
        QTimer::singleShot(kCountUnshownMs, this, &RowListModel::rowsShown);
    }
    readOn();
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
    // Where the row stood: on screen, or held by the view.
    int was = source_->cachedPosition(key);
    for (const Held& h : held_)
        if (was < 0 && h.index.isValid() && h.key == key)
            was = h.index.row();
    // The row leaves its place and takes its new one; the count and the
    // marks follow it, and only the rows from the nearest mark are counted.
    if (const std::optional<int> now = source_->placeOfChanged(key, was)) {
        if (was < 0 && *now >= 0) {
            beginInsertRows(QModelIndex(), *now, *now);
            source_->moveRow(was, *now, key);
            endInsertRows();
        } else if (was >= 0 && *now < 0) {
            beginRemoveRows(QModelIndex(), was, was);
            source_->moveRow(was, *now, key);
            endRemoveRows();
        } else if (was >= 0 && *now == was) {
            source_->moveRow(was, *now, key);
            emit dataChanged(index(was, 0), index(was, columnCount() - 1));
        } else if (was >= 0) {
            beginMoveRows(QModelIndex(), was, was, QModelIndex(), *now > was ? *now + 1 : *now);
            source_->moveRow(was, *now, key);
            endMoveRows();
        }
        return *now;
    }
    const int count = source_->count();
    auto next = source_->fresh();
    const int now = next->positionOf(key);
    const int counted = next->count();
    if (counted == count + 1 && was < 0 && now >= 0) {
        beginInsertRows(QModelIndex(), now, now);
        ReplaceSource(source_, std::move(next), this);
        endInsertRows();
    } else if (counted == count - 1 && was >= 0 && now < 0) {
        beginRemoveRows(QModelIndex(), was, was);
        ReplaceSource(source_, std::move(next), this);
        endRemoveRows();
    } else {
        // Other rows came or went too (another user's changes): the list
        // is read again, each held row on its record and in sight.
        relayout(std::move(next));
        emit heldRowsPlacedAgain();
    }
    // The rows' places changed: the list is marked again.
    readOn();
    return now;
}

QStringList RowListModel::heldKeys(const QModelIndexList& indexes,
                                   std::vector<bool>* fromView) const
{
    QHash<int, QString> held;
    for (const Held& h : held_)
        if (h.index.isValid())
            held.insert(h.index.row(), h.key);
    QStringList keys;
    keys.reserve(indexes.size());
    if (fromView)
        fromView->assign(std::size_t(indexes.size()), false);
    for (qsizetype n = 0; n < indexes.size(); ++n) {
        const auto at = held.constFind(indexes[n].row());
        const bool viewHolds = at != held.cend();
        keys << (viewHolds ? *at : keyOf(row(indexes[n].row())));
        if (fromView)
            (*fromView)[std::size_t(n)] = viewHolds;
    }
    return keys;
}

void RowListModel::holdRows(const QList<int>& positions)
{
    std::vector<Held> held;
    for (const int position : positions) {
        if (position < 0 || position >= size())
            continue;
        // A place held already keeps its record, whatever reads there now.
        const auto kept = std::find_if(held_.cbegin(), held_.cend(), [position](const Held& h) {
            return h.index.isValid() && h.index.row() == position;
        });
        if (kept != held_.cend()) {
            held.push_back(*kept);
            continue;
        }
        const RowListRow& read = row(position);
        if (QString key = keyOf(read); !key.isEmpty())
            held.push_back({QPersistentModelIndex(index(position, 0)), std::move(key), read});
    }
    held_ = std::move(held);
}

void RowListModel::afterReading()
{
    if (source_ && source_->sawChange() && !source_->unavailable() && !recounted_)
        recount();
}

void RowListModel::recount()
{
    recounted_ = source_->fresh();
    try {
        recounted_->open();
    } catch (...) {
        // Nothing to count with: the rows stay as they are.
        recounted_.reset();
        return;
    }
    readOn();
}

void RowListModel::recountOn()
{
    try {
        if (recounted_->counting()) {
            recounted_->countAhead();
            recounted_->takeCount();
            return;
        }
        if (recounted_->marking()) {
            recounted_->markOn();
            return;
        }
    } catch (...) {
        recounted_.reset();
        return;
    }
    // Counted and marked: the rows as they are now, each held row on its
    // record.
    relayout(std::move(recounted_));
    emit heldRowsPlacedAgain();
}

bool RowListModel::unavailable() const
{
    return source_ && source_->unavailable();
}

void RowListModel::readAgainIfUnavailable()
{
    if (!unavailable())
        return;
    std::unique_ptr<SqlRowSource> next = source_->fresh();
    try {
        if (next->count() == 0 && next->unavailable())
            return;
    } catch (...) {
        return;
    }
    recounted_.reset();
    relayout(std::move(next));
}

void RowListModel::sortAgain()
{
    if (!source_ || sortColumn_ < 0 || sortColumn_ >= int(columns_.size()))
        return;
    relayout(source_->reordered(sortColumn_, sortOrder_, columns_[std::size_t(sortColumn_)].sortAs),
             true);
}

int RowListModel::findTextSoon(int column, const QString& prefix, int start, bool skipStart)
{
    findFirst_ = false;
    if (!source_ || !(source_->counting() || source_->marking()) || prefix.isEmpty())
        return findText(column, prefix, start, skipStart);
    const std::optional<SqlRowSource::Anchor> found =
        source_->findAnchor(column, prefix, start, skipStart);
    return found ? placeFound(*found) : -1;
}

int RowListModel::placeFound(const RowAnchor& found)
{
    const QString& key = found.key;
    const int own = source_->count();
    for (std::size_t i = 0; i < unplaced_.size(); ++i)
        if (keyOf(unplaced_[i].row) == key)
            return own + int(i);
    if (const std::optional<int> at = source_->markedPosition(found))
        return *at;
    std::optional<RowListRow> row;
    try {
        row = source_->rowOfKey(key);
    } catch (...) {
        row.reset();
    }
    if (!row)
        return -1;
    const int at = own + int(unplaced_.size());
    beginInsertRows(QModelIndex(), at, at);
    unplaced_.push_back({std::move(*row), std::nullopt});
    endInsertRows();
    return at;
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
