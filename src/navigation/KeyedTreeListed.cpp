// The children of a node that are the rows of a table: counted once, read a
// page at a time as they are drawn, and made nodes only where the program or
// the user reaches one.

#include "KeyedTree.h"

#include "core/style/SqlRowSource.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace qv
{

namespace
{
QString listedKey(const ListedRows& rows, const RowListRow& row)
{
    const QString own = row.cells.text(std::size_t(rows.keyColumn));
    return own.isEmpty() ? QString() : rows.keyPrefix + own + rows.keySuffix;
}
// A child's own key within a node key of its list, if the key is one.
std::optional<QString> ownKey(const ListedRows& rows, const QString& key)
{
    return KeyBetween(key, rows.keyPrefix, rows.keySuffix);
}
QString listedCaption(const ListedRows& rows, const RowListRow& row)
{
    // A row not read yet (drawn while the marks are still far from it) has
    // no caption yet, not that of a record without one.
    if (row.cells.text(std::size_t(rows.keyColumn)).isEmpty())
        return {};
    const QString caption = row.cells.text(std::size_t(rows.captionColumn)).trimmed();
    return caption.isEmpty() ? rows.blankCaption : caption;
}
} // namespace

ListedRows::ListedRows() = default;
ListedRows::~ListedRows() = default;
ListedRows::ListedRows(ListedRows&&) noexcept = default;
ListedRows& ListedRows::operator=(ListedRows&&) noexcept = default;

KeyedTreeModel::Listed* KeyedTreeModel::listedOf(const KeyedNode* node) const
{
    if (!node || !(node->flags_ & KeyedNode::Listed))
        return nullptr;
    const auto at = listed_.find(node);
    return at == listed_.end() ? nullptr : at->second.get();
}

int KeyedTreeModel::listedRowCount(const KeyedNode* node) const
{
    const Listed* listed = listedOf(node);
    return listed ? listed->rows.source->count() : 0;
}

void KeyedTreeModel::placeOwnChildren(const KeyedNode* parent) const
{
    const int base = listedRowCount(parent);
    if (parent->children_)
        for (std::size_t i = 0; i < parent->children_->size(); ++i)
            (*parent->children_)[i]->row_ = std::int32_t(base + int(i));
}

bool KeyedTreeModel::IsListed(const KeyedNode* node) const
{
    return listedOf(node) != nullptr;
}

bool KeyedTreeModel::IsListedRow(const KeyedNode* node) const
{
    return node && node->row_ < listedRowCount(node->parent_);
}

KeyedNode* KeyedTreeModel::rootNode() const
{
    return root_;
}

void KeyedTreeModel::openChildren(const KeyedNode* parent, std::vector<const KeyedNode*>& out) const
{
    forEachHeldChild(parent, [&out](const KeyedNode* child) {
        if (child->flags_ & KeyedNode::Expanded)
            out.push_back(child);
    });
}

void KeyedTreeModel::ListChildren(KeyedNode* parent, ListedRows rows)
{
    if (!parent || parent == root_ || parent->model() != this || !rows.source)
        return;
    RemoveChildren(parent);
    const int count = rows.source->count();
    auto listed = std::make_unique<Listed>();
    listed->rows = std::move(rows);
    if (count > 0)
        beginInsertRows(indexOf(parent), 0, count - 1);
    parent->setFlag(KeyedNode::Listed, true);
    const std::uint64_t serial = listed->serial = ++listedSerial_;
    listed_[parent] = std::move(listed);
    if (count > 0)
        endInsertRows();
    readListedLater(parent, serial, SqlRowSource::kCountPauseMs);
}

void KeyedTreeModel::readListedLater(const KeyedNode* parent, std::uint64_t serial, int pauseMs)
{
    const Listed* listed = listedOf(parent);
    if (!listed ||
        !(listed->rows.source->counting() || listed->rows.source->marking() || listed->recounted))
        return;
    QTimer::singleShot(pauseMs, this, [this, parent, serial] { countListedOn(parent, serial); });
}

void KeyedTreeModel::takeListedCount(const KeyedNode* parent)
{
    Listed* listed = listedOf(parent);
    if (!listed || !listed->rows.source->counting())
        return;
    SqlRowSource& source = *listed->rows.source;
    const int before = source.count();
    int after = before;
    try {
        after = source.countAhead();
    } catch (...) {
        // Counted no further: the rows counted stay the node's.
        after = before;
    }
    // The rows counted go before the node's own children.
    if (after > before)
        beginInsertRows(indexOf(parent), before, after - 1);
    source.takeCount();
    placeOwnChildren(parent);
    if (after > before)
        endInsertRows();
}

void KeyedTreeModel::countListedOn(const KeyedNode* parent, std::uint64_t serial)
{
    // The node may have gone, or list other rows, since the step was asked
    // for.
    const auto at = listed_.find(parent);
    if (at == listed_.end() || at->second->serial != serial)
        return;
    if (view_ && view_->findPending()) {
        readListedLater(parent, serial, 0);
        return;
    }
    // Counted apart on a server: nothing to step on until it is read.
    SqlRowSource& reading =
        at->second->recounted ? *at->second->recounted : *at->second->rows.source;
    if (reading.awaitingApart([this, parent, serial] { readListedLater(parent, serial, 0); }))
        return;
    if (at->second->recounted) {
        recountListedOn(parent);
    } else if (at->second->rows.source->counting())
        takeListedCount(parent);
    else
        at->second->rows.source->markOn();
    if (at->second->rows.source->waiting() && !at->second->rows.source->takeReached().empty() &&
        view_)
        view_->viewport()->update();
    chooseFoundWhenPlaced(parent);
    // A count or a mark that met another user's change has the category
    // counted again now, not at the next paint.
    AfterReading();
    readListedLater(parent, serial, 0);
}

KeyedNode* KeyedTreeModel::heldFound() const
{
    if (!found_)
        return nullptr;
    KeyedNode* held = find(found_->key);
    // The node of the key may be another by now (the parent listed again).
    return held && held->parent_ == found_->parent && !IsListedRow(held) ? held : nullptr;
}

void KeyedTreeModel::dropFound()
{
    KeyedNode* held = heldFound();
    found_.reset();
    if (held)
        RemoveNode(held);
}

void KeyedTreeModel::dropTyped()
{
    if (found_ && !found_->asked)
        dropFound();
}

int KeyedTreeModel::holdFound(const KeyedNode* parent, const QString& key, bool asked)
{
    if (KeyedNode* held = heldFound(); held && found_->key == key) {
        found_->asked = found_->asked || asked;
        return held->row_;
    }
    dropFound();
    const Listed* listed = listedOf(parent);
    const std::optional<QString> own = ownKey(listed->rows, key);
    if (!own)
        return -1;
    // A node made for the row already stands in its place.
    for (const auto& [row, node] : listed->made)
        if (node->hasKey(key))
            return row;
    std::optional<RowListRow> read;
    try {
        read = listed->rows.source->rowOfKey(*own);
    } catch (...) {
        read.reset();
    }
    KeyedNode* node = read ? rowNode(listed->rows, *read) : nullptr;
    if (!node)
        return -1;
    KeyedNode* into = const_cast<KeyedNode*>(parent);
    AdoptChildren(into, {node});
    KeyedNode* held = find(key);
    if (!held || held->parent_ != parent)
        return -1;
    found_ = Found{parent, key, asked};
    return held->row_;
}

void KeyedTreeModel::chooseFoundWhenPlaced(const KeyedNode* parent)
{
    if (!found_ || found_->parent != parent)
        return;
    KeyedNode* held = heldFound();
    Listed* listed = listedOf(parent);
    if (!held || !listed) {
        found_.reset();
        return;
    }
    const std::optional<QString> own = ownKey(listed->rows, found_->key);
    std::optional<int> at;
    try {
        at = own ? listed->rows.source->markedPosition(*own) : std::optional<int>(-1);
    } catch (...) {
        at = -1;
    }
    if (!at || *at >= listed->rows.source->count())
        return;
    if (*at < 0) {
        dropFound();
        return;
    }
    const bool chosen = view_ && view_->currentItem() == held;
    found_.reset();
    // The held node itself takes its row's place, with what it holds (a
    // record's categories) and whether it is open; a node made for the row
    // meanwhile, without the key, goes.
    emit layoutAboutToBeChanged();
    KeyedNode* into = const_cast<KeyedNode*>(parent);
    std::vector<KeyedNode*>& children = *into->children_;
    children.erase(std::find(children.begin(), children.end(), held));
    placeOwnChildren(parent);
    if (const auto made = listed->made.find(*at); made != listed->made.end()) {
        KeyedNode* twin = std::exchange(made->second, held);
        unindexSubtree(twin);
        dropMade(twin);
    } else {
        listed->made[*at] = held;
    }
    held->row_ = *at;
    emit layoutChanged();
    if (chosen)
        view_->chooseFound(parent, *at);
}

void KeyedTreeModel::AfterReading()
{
    for (const auto& [parent, listed] : listed_) {
        const SqlRowSource& source = *listed->rows.source;
        // A node kept for a row (open, or chosen) where a page read since
        // holds another row: another user's change moved the rows under it,
        // and it would stand over the row now there.
        for (const auto& [row, node] : listed->made)
            if (const std::optional<QString> own = ownKey(listed->rows, node->key());
                own && source.holdsOther(row, *own))
                source.noteChange();
        if (listed->recounted || !source.sawChange() || source.unavailable())
            continue;
        listed->recounted = source.fresh();
        try {
            listed->recounted->open();
        } catch (...) {
            // Nothing to count with: the rows stay as they are.
            listed->recounted.reset();
            continue;
        }
        readListedLater(parent, listed->serial, 0);
    }
}

bool KeyedTreeModel::AnyUnavailable() const
{
    return std::any_of(listed_.begin(), listed_.end(),
                       [](const auto& at) { return at.second->rows.source->unavailable(); });
}

void KeyedTreeModel::ReadAgainIfUnavailable()
{
    std::vector<const KeyedNode*> parents;
    for (const auto& [parent, listed] : listed_)
        if (listed->rows.source->unavailable())
            parents.push_back(parent);
    for (const KeyedNode* parent : parents) {
        // Placing one node's rows may drop another's with a node it held.
        Listed* listed = listedOf(parent);
        if (!listed)
            continue;
        std::unique_ptr<SqlRowSource> next = listed->rows.source->fresh();
        try {
            if (next->count() == 0 && next->unavailable())
                continue;
        } catch (...) {
            continue;
        }
        listed->recounted.reset();
        placeMade(parent, *listed, std::move(next));
        markListedAgain(parent);
    }
}

void KeyedTreeModel::recountListedOn(const KeyedNode* parent)
{
    Listed* listed = listedOf(parent);
    SqlRowSource& next = *listed->recounted;
    try {
        if (next.counting()) {
            next.countAhead();
            next.takeCount();
            return;
        }
        if (next.marking()) {
            next.markOn();
            return;
        }
    } catch (...) {
        listed->recounted.reset();
        return;
    }
    // Counted and marked: each made node at its record's place now.
    placeMade(parent, *listed, std::move(listed->recounted));
}

void KeyedTreeModel::countListedAll(const KeyedNode* parent)
{
    while (listedOf(parent) && listedOf(parent)->rows.source->counting())
        takeListedCount(parent);
    // A row held after the rows takes its place now: a list too short to
    // be marked has no step left that would place it.
    chooseFoundWhenPlaced(parent);
}

KeyedNode* KeyedTreeModel::heldChild(const KeyedNode* parent, int row) const
{
    if (const Listed* listed = listedOf(parent); listed && row < listed->rows.source->count()) {
        const auto at = listed->made.find(row);
        return at == listed->made.end() ? nullptr : at->second;
    }
    return parent ? parent->child(row) : nullptr;
}

QString KeyedTreeModel::childKeyAtHand(const KeyedNode* parent, int row) const
{
    if (row < 0)
        return {};
    if (const KeyedNode* node = heldChild(parent, row))
        return node->key();
    const Listed* listed = listedOf(parent);
    if (!listed || row >= listed->rows.source->count() || !listed->rows.source->holds(row))
        return {};
    return listedKey(listed->rows, listed->rows.source->row(row));
}

int KeyedTreeModel::childPlaceAtHand(const KeyedNode* parent, const QString& key) const
{
    if (key.isEmpty())
        return -1;
    if (const KeyedNode* node = find(key)) {
        const KeyedNode* above = node->parent() ? node->parent() : rootNode();
        return above == parent ? node->row() : -1;
    }
    const Listed* listed = listedOf(parent);
    const std::optional<QString> own = listed ? ownKey(listed->rows, key) : std::nullopt;
    return own ? listed->rows.source->cachedPosition(*own) : -1;
}

KeyedNode* KeyedTreeModel::rowNode(const ListedRows& rows, const RowListRow& read)
{
    const QString key = listedKey(rows, read);
    if (key.isEmpty())
        return nullptr; // the row could not be read
    KeyedNode* node = KeyedNode::make(QStringView(key), {}, listedCaption(rows, read), rows.image);
    node->setFlag(KeyedNode::Pending, rows.pending);
    node->setFlag(KeyedNode::Indicator, rows.pending && rows.indicator);
    if (!rows.childKeyPrefix.isEmpty()) {
        const QString own = read.cells.text(std::size_t(rows.keyColumn));
        KeyedNode* child = KeyedNode::make(QStringView(rows.childKeyPrefix), QStringView(own),
                                           QStringView(rows.childCaption), rows.childImage);
        child->parent_ = node;
        child->row_ = 0;
        node->children_ = new std::vector<KeyedNode*>{child};
    }
    return node;
}

KeyedNode* KeyedTreeModel::makeChild(const KeyedNode* parent, int row) const
{
    Listed* listed = listedOf(parent);
    if (!listed)
        return parent ? parent->child(row) : nullptr;
    const int count = listed->rows.source->count();
    if (row >= count && parent->children_ && std::size_t(row - count) < parent->children_->size())
        return (*parent->children_)[std::size_t(row - count)];
    if (row < 0 || row >= count)
        return nullptr;
    if (auto at = listed->made.find(row); at != listed->made.end())
        return at->second;
    KeyedNode* node = rowNode(listed->rows, listed->rows.source->row(row));
    if (!node)
        return nullptr;
    node->parent_ = const_cast<KeyedNode*>(parent);
    node->row_ = row;
    listed->made[row] = node;
    // A key held elsewhere stays with the node that held it.
    insertKeyUnlessTaken(node);
    if (node->children_ &&
        insertKeyUnlessTaken(node->children_->front()) != node->children_->front()) {
        KeyedNode::destroy(node->children_->front());
        delete std::exchange(node->children_, nullptr);
    }
    return node;
}

QString KeyedTreeModel::childText(const KeyedNode* parent, int row) const
{
    if (const KeyedNode* node = heldChild(parent, row))
        return node->text();
    if (const Listed* listed = listedOf(parent); listed && row < listed->rows.source->count())
        return listedCaption(listed->rows, listed->rows.source->row(row));
    return {};
}

int KeyedTreeModel::childImage(const KeyedNode* parent, int row) const
{
    if (const KeyedNode* node = heldChild(parent, row))
        return node->image();
    const Listed* listed = listedOf(parent);
    return listed ? listed->rows.image : 0;
}

bool KeyedTreeModel::childBold(const KeyedNode* parent, int row) const
{
    const KeyedNode* node = heldChild(parent, row);
    return node && node->bold();
}

bool KeyedTreeModel::childHasChildren(const KeyedNode* parent, int row) const
{
    if (const KeyedNode* node = heldChild(parent, row))
        return node->childCount() > 0 || node->showsIndicator();
    // A row with no node yet is as its node would be made.
    const Listed* listed = listedOf(parent);
    return listed && row < listed->rows.source->count() &&
           ((listed->rows.pending && listed->rows.indicator) ||
            !listed->rows.childKeyPrefix.isEmpty());
}

int KeyedTreeModel::findListed(const KeyedNode* parent, const QString& prefix, int start,
                               bool skipStart)
{
    const Listed* listed = listedOf(parent);
    if (!listed)
        return -1;
    const SqlRowSource& source = *listed->rows.source;
    // A row asked for by its key and still held keeps its node: the row
    // typed is then placed by counting, as in a list counted already.
    const bool askedHeld = found_ && found_->asked && heldFound();
    if ((source.counting() || source.marking()) && !askedHeld) {
        // Where the row stands would take counting the rows before it: it
        // stands after them until the count or the marks reach it.
        const std::optional<SqlRowSource::Anchor> found =
            source.findAnchor(listed->rows.captionColumn, prefix, start, skipStart, false);
        if (!found)
            return -1;
        if (const std::optional<int> at = source.markedPosition(*found)) {
            dropFound();
            return *at;
        }
        return holdFound(parent, listed->rows.keyPrefix + found->key + listed->rows.keySuffix);
    }
    dropTyped();
    const int row =
        listed->rows.source->findPrefix(listed->rows.captionColumn, prefix, start, skipStart);
    if (row >= listed->rows.source->count())
        countListedAll(parent);
    return row;
}

KeyedNode* KeyedTreeModel::findListedKey(const QString& key) const
{
    for (const auto& [parent, listed] : listed_) {
        const ListedRows& rows = listed->rows;
        const std::optional<QString> own = ownKey(rows, key);
        const QString& childPrefix = rows.childKeyPrefix;
        if (!own && !childPrefix.isEmpty() && key.size() > childPrefix.size() &&
            key.startsWith(childPrefix)) {
            // A row's own node: found with the row that holds it.
            const KeyedNode* holder =
                findListedKey(rows.keyPrefix + key.mid(childPrefix.size()) + rows.keySuffix);
            if (holder && holder->childCount() > 0 && holder->child(0)->hasKey(key))
                return holder->child(0);
        }
        if (!own)
            continue;
        for (const auto& [row, node] : listed->made)
            if (node->hasKey(key))
                return node;
        const bool heldOther = heldFound() && found_->key != key;
        if ((rows.source->counting() || rows.source->marking()) && !heldOther) {
            // Where the row stands may take counting the rows before it: a
            // row not yet placed by the pages read or the marks stands after
            // the rows, as a row typed does, until the count or the marks
            // place it.
            std::optional<int> placed = rows.source->knownPosition(*own);
            if (placed && *placed >= rows.source->count())
                placed.reset();
            if (!placed) {
                auto* self = const_cast<KeyedTreeModel*>(this);
                if (self->holdFound(parent, key, true) < 0)
                    continue;
                return heldFound();
            }
            if (*placed >= 0)
                if (KeyedNode* node = makeChild(parent, *placed); node && node->hasKey(key))
                    return node;
            continue;
        }
        const int row = rows.source->positionOf(*own);
        // A row past those counted so far: the rest are counted first, so
        // that the row the node stands for is one of the parent's. A look-up
        // by key may make the node it finds, and the rows it stands among.
        if (row >= rows.source->count())
            const_cast<KeyedTreeModel*>(this)->countListedAll(parent);
        if (row >= 0)
            if (KeyedNode* node = makeChild(parent, row); node && node->hasKey(key))
                return node;
    }
    return nullptr;
}

void KeyedTreeModel::destroyMade(Listed& listed)
{
    for (const auto& [row, node] : std::exchange(listed.made, {})) {
        unindexSubtree(node);
        dropMade(node);
    }
}

void KeyedTreeModel::dropMade(KeyedNode* node)
{
    // A row's node may list rows of its own, or hold a node that does: those
    // lists go with it, or they would outlive the node they hang from.
    unlistSubtree(node);
    node->parent_ = nullptr;
    KeyedNode::destroy(node);
}

void KeyedTreeModel::unlistSubtree(KeyedNode* node)
{
    if (Listed* listed = listedOf(node)) {
        destroyMade(*listed);
        node->setFlag(KeyedNode::Listed, false);
        listed_.erase(node);
    }
    // A listed node's own children stand after its rows.
    if (node->children_)
        for (KeyedNode* child : *node->children_)
            unlistSubtree(child);
}

void KeyedTreeModel::placeMade(const KeyedNode* parent, Listed& listed,
                               std::unique_ptr<SqlRowSource> next)
{
    emit layoutAboutToBeChanged();
    // The nodes made keep their rows, each at the place its row now has;
    // one whose row has gone goes with it.
    std::map<int, KeyedNode*> placed;
    for (const auto& [row, node] : std::exchange(listed.made, {})) {
        const int now = next->positionOf(ownKey(listed.rows, node->key()).value_or(QString()));
        if (now < 0 || placed.count(now)) {
            unindexSubtree(node);
            dropMade(node);
            continue;
        }
        node->row_ = now;
        placed[now] = node;
    }
    listed.made = std::move(placed);
    ReplaceSource(listed.rows.source, std::move(next), this);
    placeOwnChildren(parent);
    emit layoutChanged();
}

int KeyedTreeModel::RefreshListed(KeyedNode* parent, const QString& key)
{
    Listed* listed = listedOf(parent);
    const std::optional<QString> own = listed ? ownKey(listed->rows, key) : std::nullopt;
    if (!own)
        return -1;
    const QString& tail = *own;
    // The row typed and held after the rows goes back to its own place.
    if (found_ && found_->parent == parent && found_->key == key)
        dropFound();
    countListedAll(parent);
    SqlRowSource& source = *listed->rows.source;
    const int count = source.count();
    int was = source.cachedPosition(tail);
    for (const auto& [row, node] : listed->made)
        if (node->hasKey(key))
            was = row;
    // The row leaves its place and takes its new one, counted from the
    // nearest mark; the marks and the count follow it.
    if (const std::optional<int> now = source.placeOfChanged(tail, was);
        now && !(was >= 0 && *now < 0 && count == 1)) {
        moveListedRow(parent, *listed, tail, was, *now);
        return *now;
    }
    std::unique_ptr<SqlRowSource> next = source.fresh();
    const int counted = next->count();
    const int now = next->positionOf(tail);
    const QModelIndex at = indexOf(parent);
    if (counted == 0) {
        // Every row has gone: the node lists nothing more.
        RemoveChildren(parent);
        return -1;
    }
    if (counted == count + 1 && was < 0 && now >= 0) {
        beginInsertRows(at, now, now);
        std::map<int, KeyedNode*> moved;
        for (const auto& [row, node] : listed->made) {
            node->row_ = row < now ? row : row + 1;
            moved[node->row_] = node;
        }
        listed->made = std::move(moved);
        ReplaceSource(listed->rows.source, std::move(next), this);
        placeOwnChildren(parent);
        endInsertRows();
    } else if (counted == count - 1 && was >= 0 && now < 0) {
        beginRemoveRows(at, was, was);
        std::map<int, KeyedNode*> moved;
        KeyedNode* gone = nullptr;
        for (const auto& [row, node] : listed->made) {
            if (row == was) {
                gone = node;
                continue;
            }
            node->row_ = row < was ? row : row - 1;
            moved[node->row_] = node;
        }
        listed->made = std::move(moved);
        ReplaceSource(listed->rows.source, std::move(next), this);
        placeOwnChildren(parent);
        if (gone)
            unindexSubtree(gone);
        endRemoveRows();
        if (gone)
            dropMade(gone);
    } else if (counted == count && was == now && now >= 0) {
        ReplaceSource(listed->rows.source, std::move(next), this);
        // Its node, made from the row as it now reads, is drawn again.
        if (KeyedNode* node = makeChild(parent, now))
            nodeChanged(node);
    } else {
        placeMade(parent, *listed, std::move(next));
    }
    markListedAgain(parent);
    return now;
}

void KeyedTreeModel::markListedAgain(const KeyedNode* parent)
{
    // The rows' places changed: the node's rows are marked again, by steps
    // of their own.
    if (Listed* again = listedOf(parent)) {
        again->serial = ++listedSerial_;
        readListedLater(parent, again->serial, 0);
    }
}

void KeyedTreeModel::moveListedRow(KeyedNode* parent, Listed& listed, const QString& tail, int was,
                                   int now)
{
    const QModelIndex at = indexOf(parent);
    SqlRowSource& source = *listed.rows.source;
    // Where a made node's row stands once the row has moved.
    const auto place = [was, now](int row) {
        if (row == was)
            return now;
        if (was >= 0 && row > was)
            --row;
        if (now >= 0 && row >= now)
            ++row;
        return row;
    };
    const auto placeMadeNodes = [&] {
        KeyedNode* gone = nullptr;
        std::map<int, KeyedNode*> placed;
        for (const auto& [row, node] : std::exchange(listed.made, {})) {
            if (row == was && now < 0) {
                gone = node;
                continue;
            }
            node->row_ = place(row);
            placed[node->row_] = node;
        }
        listed.made = std::move(placed);
        source.moveRow(was, now, tail);
        placeOwnChildren(parent);
        if (gone)
            unindexSubtree(gone);
        return gone;
    };
    if (was < 0 && now < 0)
        return;
    if (was < 0) {
        beginInsertRows(at, now, now);
        placeMadeNodes();
        endInsertRows();
    } else if (now < 0) {
        beginRemoveRows(at, was, was);
        KeyedNode* gone = placeMadeNodes();
        endRemoveRows();
        if (gone)
            dropMade(gone);
    } else if (was == now) {
        placeMadeNodes();
        // Its node, made from the row as it now reads, is drawn again.
        if (const auto made = listed.made.find(now); made != listed.made.end())
            nodeChanged(made->second);
    } else {
        // The tree's rows follow its nodes by a new layout, as for a sort.
        emit layoutAboutToBeChanged();
        placeMadeNodes();
        emit layoutChanged();
    }
}

QStringList KeyedTreeModel::HeldChildKeys(const KeyedNode* parent) const
{
    QStringList keys;
    if (parent)
        forEachHeldChild(parent, [&keys](const KeyedNode* child) { keys << child->key(); });
    return keys;
}

std::size_t KeyedTreeModel::MadeListedNodes(const KeyedNode* parent) const
{
    const Listed* listed = listedOf(parent);
    return listed ? listed->made.size() : 0;
}

std::size_t KeyedTreeModel::HeldListedRows(const KeyedNode* parent) const
{
    const Listed* listed = listedOf(parent);
    return listed ? listed->rows.source->heldRows() : 0;
}

bool KeyedTreeModel::ListedSettled(const KeyedNode* parent) const
{
    const Listed* listed = listedOf(parent);
    return listed && !listed->recounted && !listed->rows.source->counting() &&
           !listed->rows.source->marking();
}

} // namespace qv
