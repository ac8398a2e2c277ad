#pragma once

#include <QAbstractListModel>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv
{

class KeyedNode;
class KeyedTreeModel;

// The rows a keyed tree shows, one a node whose parents are all open, in the
// order the tree shows them. Nothing is kept a row: a row's node is found
// from each open node's count of children and the few of its children that
// are open themselves, so that a node of a million rows costs no more than
// one of ten. The node model's changes reach the view as changes of rows.
class KeyedTreeRows : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int LevelRole = Qt::UserRole + 10;
    static constexpr int HasChildrenRole = Qt::UserRole + 11;
    static constexpr int ExpandedRole = Qt::UserRole + 12;

    // A row: its node's parent (the root node for the top level), its place
    // there and its depth.
    struct Entry {
        const KeyedNode* parent = nullptr;
        int row = -1;
        int level = 0;
    };

    explicit KeyedTreeRows(KeyedTreeModel* nodes, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Entry entryAt(int row) const;
    // The row of a node; -1 when a closed parent hides it.
    int rowOf(const KeyedNode* node) const;
    // The rows shown under an open node.
    int shownUnder(const KeyedNode* node) const;
    // Opens or closes a node; false when it already was so.
    bool setExpanded(KeyedNode* node, bool expanded);

private:
    struct Opened {
        int shown = 0;
        std::vector<const KeyedNode*> open; // in the order of their places
    };
    const Opened& opened(const KeyedNode* node) const;
    // The rows of a node's children from `first` to `last` and of what is
    // open under them, and the row the first of them stands at.
    bool childRows(const KeyedNode* parent, int first, int last, int& at, int& count) const;
    // The same for the node model's children of a parent index, as a
    // first row and a count (0 when none is shown).
    std::pair<int, int> shownRowsOf(const QModelIndex& parent, int first, int last) const;
    void forget() const { opened_.clear(); }
    void nodeChanged(const QModelIndex& topLeft);

    KeyedTreeModel* nodes_;
    mutable std::unordered_map<const KeyedNode*, Opened> opened_;
    bool removing_ = false;
};

} // namespace qv
