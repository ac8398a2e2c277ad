/*
 * Turns a tree of open and closed nodes into one flat list of rows by counting, and passes the
 * node model's signals on as row signals. opened() works out, node by node, how many rows stand
 * under it and caches that. childRows() and rowOf() go from a node's place to its row with these
 * counts, and entryAt() goes from a row back to a place, which data() then reads. The counts hold
 * only until nodes or their open flags change, so forget() must come between such a change and the
 * next count.
 */
#include "KeyedTreeRows.h"

#include "KeyedTree.h"

namespace qv
{

KeyedTreeRows::KeyedTreeRows(KeyedTreeModel* nodes, QObject* parent)
    : QAbstractListModel(parent), nodes_(nodes)
{
    // Rows come after the nodes have come, and are counted then; rows go
    // while the nodes are still there to be counted.
    connect(nodes_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (const auto [at, count] = shownRowsOf(parent, first, last); count > 0) {
                    beginInsertRows({}, at, at + count - 1);
                    endInsertRows();
                }
                // Told even when no row came: a closed parent may just have got its first child,
                // which changes its HasChildrenRole.
                nodeChanged(parent);
            });
    connect(nodes_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                const auto [at, count] = shownRowsOf(parent, first, last);
                // Kept for the rowsRemoved handler, which can no longer count the nodes that went:
                // endRemoveRows() may run only if beginRemoveRows() did.
                removing_ = count > 0;
                if (removing_)
                    beginRemoveRows({}, at, at + count - 1);
            });
    connect(nodes_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        // Before endRemoveRows(), since views ask for rowCount() then, and the counts cached for
        // the removal still include the rows that went.
        forget();
        if (std::exchange(removing_, false))
            endRemoveRows();
        nodeChanged(parent);
    });
    connect(nodes_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(nodes_, &QAbstractItemModel::modelReset, this, [this] {
        forget();
        endResetModel();
    });
    connect(nodes_, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { beginResetModel(); });
    // A new order is passed on as a reset, so no persistent index is carried over to its new row.
    connect(nodes_, &QAbstractItemModel::layoutChanged, this, [this] {
        forget();
        endResetModel();
    });
    connect(nodes_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { nodeChanged(topLeft); });
}

std::pair<int, int> KeyedTreeRows::shownRowsOf(const QModelIndex& parent, int first, int last) const
{
    forget();
    const KeyedNode* p = parent.isValid() ? nodes_->nodeOf(parent) : nodes_->rootNode();
    int at = 0;
    int count = 0;
    if (!childRows(p, first, last, at, count))
        count = 0;
    return {at, count};
}

void KeyedTreeRows::nodeChanged(const QModelIndex& topLeft)
{
    const int row = rowOf(nodes_->nodeOf(topLeft));
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

// Adds up the node's children and, by recursion, the rows under those that are open: 5 children,
// one of them open with 3 rows, make 8. The node's own flag is not looked at. The reference lasts
// until forget(); entries added meanwhile do not move it, as an unordered_map keeps its elements
// in place.
const KeyedTreeRows::Opened& KeyedTreeRows::opened(const KeyedNode* node) const
{
    if (auto at = opened_.find(node); at != opened_.end())
        return at->second;
    Opened o;
    o.shown = node->childCount();
    nodes_->openChildren(node, o.open);
    for (const KeyedNode* child : o.open)
        o.shown += opened(child).shown;
    return opened_[node] = std::move(o);
}

int KeyedTreeRows::shownUnder(const KeyedNode* node) const
{
    return node && (node->flags_ & KeyedNode::Expanded) ? opened(node).shown : 0;
}

int KeyedTreeRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : opened(nodes_->rootNode()).shown;
}

// Climbs to the root by turns with rowOf(), so one closed node on the way up makes it false, with
// `at` and `count` left untouched.
bool KeyedTreeRows::childRows(const KeyedNode* parent, int first, int last, int& at,
                              int& count) const
{
    const KeyedNode* root = nodes_->rootNode();
    if (!parent)
        return false;
    int base = 0;
    // The root has no row of its own, so its children start at row 0; those of another node start
    // just below it.
    if (parent != root) {
        if (!(parent->flags_ & KeyedNode::Expanded))
            return false;
        const int row = rowOf(parent);
        if (row < 0)
            return false;
        base = row + 1;
    }
    at = base + first;
    count = last - first + 1;
    // Open children before `first` push the start down, and those within the range add to the
    // count. With the parent at row 4 and an open child at place 1 showing 2 rows, place 3 stands
    // at 5 + 3 + 2 = 10.
    for (const KeyedNode* child : opened(parent).open) {
        if (child->row_ < first)
            at += opened(child).shown;
        else if (child->row_ <= last)
            count += opened(child).shown;
    }
    return true;
}

int KeyedTreeRows::rowOf(const KeyedNode* node) const
{
    const KeyedNode* root = nodes_->rootNode();
    if (!node || node == root || !node->parent_ || node->model() != nodes_)
        return -1;
    int at = 0;
    int count = 0;
    return childRows(node->parent_, node->row_, node->row_, at, count) ? at : -1;
}

// Goes down one open node at a time, making `row` relative to that node's first child at each
// step. A row out of range gives an Entry with a null parent, which callers test for.
KeyedTreeRows::Entry KeyedTreeRows::entryAt(int row) const
{
    const KeyedNode* parent = nodes_->rootNode();
    if (row < 0 || row >= rowCount())
        return {};
    int level = 0;
    for (;;) {
        int before = 0; // rows shown under the open children passed
        const KeyedNode* into = nullptr;
        // Relies on the open children being in the order of their places. With one at place 2
        // showing 3 rows, row 2 is that child, row 4 becomes row 1 inside it, and row 7 is place 7
        // - 3 = 4.
        for (const KeyedNode* child : opened(parent).open) {
            const int start = child->row_ + before;
            if (row < start)
                break;
            if (row == start)
                return {parent, child->row_, level};
            const int shown = opened(child).shown;
            if (row <= start + shown) {
                into = child;
                row -= start + 1;
                break;
            }
            before += shown;
        }
        if (!into)
            return {parent, row - before, level};
        parent = into;
        ++level;
    }
}

bool KeyedTreeRows::setExpanded(KeyedNode* node, bool expanded)
{
    if (!node || bool(node->flags_ & KeyedNode::Expanded) == expanded)
        return false;
    forget();
    const int row = rowOf(node);
    // A node without a row only has its flag changed, as no shown row comes or goes.
    if (row < 0) {
        node->setFlag(KeyedNode::Expanded, expanded);
        return true;
    }
    if (expanded) {
        node->setFlag(KeyedNode::Expanded, true);
        forget();
        // A node with nothing under it must not announce rows, since the range would end before it
        // starts.
        if (const int shown = opened(node).shown; shown > 0) {
            beginInsertRows({}, row + 1, row + shown);
            endInsertRows();
        }
    } else {
        // Counted and announced while the node is still open; the flag and the cache change before
        // endRemoveRows(), when views count again. Open nodes further down keep their flags, so
        // they show open when this one is opened again.
        const int shown = opened(node).shown;
        if (shown > 0)
            beginRemoveRows({}, row + 1, row + shown);
        node->setFlag(KeyedNode::Expanded, false);
        forget();
        if (shown > 0)
            endRemoveRows();
    }
    emit dataChanged(index(row), index(row));
    return true;
}

QVariant KeyedTreeRows::data(const QModelIndex& index, int role) const
{
    const Entry e = entryAt(index.row());
    if (!e.parent)
        return {};
    // A listed row far from every mark while its category is counted or
    // marked is told once the marks reach it, not read by walking there now.
    const SqlRowSource::Deferring deferring;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return nodes_->childText(e.parent, e.row);
    case Qt::DecorationRole: {
        const int image = nodes_->childImage(e.parent, e.row);
        // Image numbers start at 1, so image 1 is at(0); 0 or a number past the list gives no
        // picture.
        if (image >= 1 && image <= nodes_->imageList().size())
            return nodes_->imageList().at(image - 1);
        break;
    }
    case Qt::FontRole:
        if (nodes_->childBold(e.parent, e.row)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case LevelRole:
        return e.level;
    case HasChildrenRole:
        return nodes_->childHasChildren(e.parent, e.row);
    case ExpandedRole: {
        // A place with no held node reads as closed.
        const KeyedNode* node = nodes_->heldChild(e.parent, e.row);
        return node && (node->flags_ & KeyedNode::Expanded);
    }
    default:
        break;
    }
    return {};
}

Qt::ItemFlags KeyedTreeRows::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace qv
