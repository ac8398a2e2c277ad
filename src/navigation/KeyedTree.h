#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv
{

class KeyedTree;
class KeyedTreeModel;
class KeyedTreeRows;
class SqlRowSource;
struct RowListRow;

// A node of a KeyedTreeModel: one small record of its key, caption, picture
// number and marks, with the key and the caption right behind it in the same
// allocation, one byte a character when every character fits in one (else
// two). A node makes no item data; the view asks the model for a caption
// only when it draws the node. The children of a node may instead be the
// rows of a table (KeyedTreeModel::ListChildren), of which a node exists only
// for the few the program or the user has reached.
class KeyedNode
{
public:
    KeyedNode(const KeyedNode&) = delete;
    KeyedNode& operator=(const KeyedNode&) = delete;

    QString key() const { return part(0, keyLength_); }
    // Whether its key is this text, without making a copy of the key.
    bool hasKey(QStringView key) const;
    QString text(int column = 0) const;
    // Changes the caption; a node in a tree tells its view.
    void setText(int column, const QString& text);
    int image() const { return image_; }
    bool bold() const { return (flags_ & Bold) != 0; }
    void setBold(bool bold);
    void setImage(int image);
    // A node whose children are made only when they are needed.
    bool pending() const { return (flags_ & Pending) != 0; }
    void setPending(bool pending) { setFlag(Pending, pending); }
    // Shows the expand mark while it has no children yet (a pending node
    // that the user may open).
    bool showsIndicator() const { return (flags_ & Indicator) != 0; }
    void setShowsIndicator(bool show);

    // Null for a top-level node and for one not placed in a tree.
    KeyedNode* parent() const;
    // For a node whose children are listed rows: their count, and the
    // child at a place made when first asked for.
    int childCount() const;
    KeyedNode* child(int index) const;
    int indexOfChild(const KeyedNode* child) const;
    // Its place among its parent's children (or the top-level nodes).
    int row() const { return row_; }

    // The model and the view the node is shown in (null while not placed).
    KeyedTreeModel* model() const;
    KeyedTree* tree() const;
    void setExpanded(bool expanded);
    bool isExpanded() const;
    bool isSelected() const;
    void setSelected(bool selected);

protected:
    KeyedNode() = default;
    ~KeyedNode();

private:
    friend class KeyedTreeModel;
    friend class KeyedTreeRows;
    enum Flag : std::uint8_t {
        Bold = 1,
        Pending = 2,
        Indicator = 4,
        Root = 8,
        Wide = 16,
        Expanded = 32,
        Listed = 64, // its children are the rows of a table
    };
    // Where the node and its characters live.
    enum Store : std::uint8_t {
        // The characters were replaced: behind the node stands a pointer to
        // their own allocation.
        Apart = 1,
    };

    // A node with its characters behind it, `key` being `keyHead` followed
    // by `keyTail`.
    static KeyedNode* make(QStringView keyHead, QStringView keyTail, QStringView text, int image);
    // The same from Latin-1 text, copied as it stands.
    static KeyedNode* make(QLatin1StringView keyHead, QLatin1StringView keyTail,
                           QLatin1StringView text, int image);
    // A node with room behind it for its characters, not yet written.
    static KeyedNode* makeRoom(std::size_t keyLength, std::size_t textLength, bool wide, int image);
    // Frees a node made by make(), with its children.
    static void destroy(KeyedNode* node);
    void setChars(QStringView key, QStringView text);
    const void* chars() const;
    QString part(std::uint32_t from, std::uint32_t length) const;
    char16_t charAt(std::uint32_t at) const;
    std::size_t keyHash() const;
    bool sameKeyAs(const KeyedNode* other) const;
    void setFlag(Flag flag, bool on)
    {
        flags_ = on ? std::uint8_t(flags_ | flag) : std::uint8_t(flags_ & ~flag);
    }

    KeyedNode* parent_ = nullptr;
    std::vector<KeyedNode*>* children_ = nullptr; // made with the first child
    std::int32_t row_ = 0; // its place among its parent's children (or listed rows)
    std::uint32_t keyLength_ = 0;
    std::uint32_t textLength_ = 0;
    std::int16_t image_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t store_ = 0;
    // Behind the node: the key, then the caption (char or, when Wide,
    // char16_t), or when Apart a pointer to them.
};

// Children of a node that are the rows of a table, read as they are shown:
// a child's key is `keyPrefix` and the row's value in `keyColumn`, its
// caption the value in `captionColumn` (`blankCaption` when that is blank).
struct ListedRows {
    ListedRows();
    ~ListedRows();
    ListedRows(ListedRows&&) noexcept;
    ListedRows& operator=(ListedRows&&) noexcept;

    std::unique_ptr<SqlRowSource> source;
    // A child's key: the prefix, its key column's text, the suffix.
    QString keyPrefix;
    QString keySuffix;
    int keyColumn = 0;
    int captionColumn = 1;
    QString blankCaption;
    int image = 0;
    // Each child's own children are made when it is opened.
    bool pending = false;
    // A pending child shows the expand mark until its children are made,
    // so that the user may open it (a record window's parents).
    bool indicator = false;
    // Each child, once made, holds one node of its own, keyed by this prefix
    // and the child's own key (a reporting plan's reports).
    QString childKeyPrefix;
    QString childCaption;
    int childImage = 0;
};

// The nodes of a keyed tree: each carries a text key, unique in the whole
// tree, through which windows add, find and remove them. Nodes show a
// picture by its 1-based number in the model's image list. Failures are
// raised as qv::Error with the numbers the keyed node collection reports.
class KeyedTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Where Add places a node relative to the node `relative`.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    static constexpr int errElementNotFound = 35601;
    static constexpr int errKeyNotUnique = 35602;

    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;
    static constexpr int PendingRole = Qt::UserRole + 3;

    explicit KeyedTreeModel(QObject* parent = nullptr);
    ~KeyedTreeModel() override;

    void setImageList(const QList<QIcon>& icons);
    const QList<QIcon>& imageList() const { return icons_; }

    // Adds a node. An empty relative key adds a top-level node (last, or
    // first for tvwFirst). Throws for a duplicate key or a relative node
    // that is not in the tree.
    KeyedNode* Add(const QString& relative, int relationship, const QString& key,
                   const QString& text, int image = 0);
    // Removes a node and its children; throws when the key is not there.
    void Remove(const QString& key);
    void RemoveNode(KeyedNode* node);
    // Removes a node's children in one step.
    void RemoveChildren(KeyedNode* node);
    void Clear();

    // The node of a key, or nullptr. A key not yet in the tree is first
    // offered to the resolver, which may add nodes that are made on demand.
    KeyedNode* Item(const QString& key) const;
    bool Exists(const QString& key) const { return Item(key) != nullptr; }
    // The node of a key that the tree holds now, without making one.
    KeyedNode* Held(const QString& key) const { return find(key); }
    // The nodes in the tree now (nodes made on demand count once made).
    int Count() const { return int(keyed_); }

    using Resolver = std::function<void(const QString& key)>;
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    int topLevelCount() const;
    KeyedNode* topLevel(int index) const;

    // A node not yet in the tree, for AdoptChildren (which checks its key).
    // Until it is adopted it belongs to the caller (DeleteNode frees it).
    static KeyedNode* MakeNode(QStringView key, QStringView text, int image);
    // The same with the key in two parts (a prefix and a record's number),
    // so that a long list needs no joined copy of each key.
    static KeyedNode* MakeNode(QStringView keyHead, QStringView keyTail, QStringView text,
                               int image);
    // The same from Latin-1 text (a record's number and caption as the
    // engine gives them, when they are plain ASCII), with no text made.
    static KeyedNode* MakeNode(QLatin1StringView keyHead, QLatin1StringView keyTail,
                               QLatin1StringView text, int image);
    static void DeleteNode(KeyedNode* node);
    // Places prepared nodes (and their children) as last children of
    // `parent` (the top level when null), telling the view once. A node
    // whose key is in the tree already (or earlier in the list) is dropped,
    // and the node that has the key takes its caption. A parent not placed
    // in a tree takes the nodes as they are.
    void AdoptChildren(KeyedNode* parent, QList<KeyedNode*> nodes);
    // The same for a long list: a parent without children yet takes the
    // list itself as its children, without a copy of it.
    void AdoptChildList(KeyedNode* parent, std::vector<KeyedNode*> nodes);
    // Makes a node's children the rows of a table (its former children
    // go), telling the view once; no node is made for a row until it is
    // asked for by key, opened or chosen.
    void ListChildren(KeyedNode* parent, ListedRows rows);
    bool IsListed(const KeyedNode* node) const;
    // Whether a node stands for one of its parent's listed rows (not one of
    // the parent's own children, which stand after the rows).
    bool IsListedRow(const KeyedNode* node) const;
    // Reads a listed node's rows again after the row of `key` was saved or
    // deleted: the row joins, moves or leaves as the table now has it.
    // Answers the row's place, -1 when it is not listed; a parent whose
    // rows are all gone lists no more (its children are none).
    int RefreshListed(KeyedNode* parent, const QString& key);
    // After rows were read (a paint): a node whose rows met another user's
    // change on the way is counted again in steps, beside the rows shown,
    // and its made nodes are placed again by key once it is counted and
    // marked.
    void AfterReading();
    // Whether a listed node's rows could not be read: the server could not
    // be reached, and what was not read is blank.
    bool AnyUnavailable() const;
    // With the user's next step, the rows that could not be read are read
    // again, each made node at its record's place as the rows now stand.
    void ReadAgainIfUnavailable();
    // The keys of the children a node holds now (for a listed node, those
    // of the rows made nodes).
    QStringList HeldChildKeys(const KeyedNode* parent) const;
    // The nodes made for a listed node's rows, and the rows its source holds.
    std::size_t MadeListedNodes(const KeyedNode* parent) const;
    std::size_t HeldListedRows(const KeyedNode* parent) const;
    // Whether a listed node's rows are counted and marked, with no step left.
    bool ListedSettled(const KeyedNode* parent) const;

    // For the view: a child at a place without making it (null for a listed
    // row with no node), the caption, picture and marks of any child, the
    // opened children of a node in order, and the search of the rows'
    // captions for typed letters.
    KeyedNode* rootNode() const;
    KeyedNode* heldChild(const KeyedNode* parent, int row) const;
    KeyedNode* makeChild(const KeyedNode* parent, int row) const;
    // The key of a child from what is at hand (a node, or a listed row read
    // already); empty where it would have to be read.
    QString childKeyAtHand(const KeyedNode* parent, int row) const;
    // The place of the child with the key among those at hand; -1.
    int childPlaceAtHand(const KeyedNode* parent, const QString& key) const;
    QString childText(const KeyedNode* parent, int row) const;
    int childImage(const KeyedNode* parent, int row) const;
    bool childBold(const KeyedNode* parent, int row) const;
    bool childHasChildren(const KeyedNode* parent, int row) const;
    void openChildren(const KeyedNode* parent, std::vector<const KeyedNode*>& out) const;
    // The place of the first row from `start` on whose caption begins with
    // `prefix`; -1. While the rows are still counted or marked, a row found
    // whose place is not known yet stands after them, as a child of the
    // parent's own, until the marks reach it: it then goes, its row in its
    // place chosen instead if the view had it chosen
    // (KeyedTree::chooseFound()).
    int findListed(const KeyedNode* parent, const QString& prefix, int start, bool skipStart);
    // Whether any node lists the rows of a table (a search may read them).
    bool listsRows() const { return !listed_.empty(); }

    void setText(KeyedNode* node, const QString& text);
    void setImage(KeyedNode* node, int image);
    void setBold(KeyedNode* node, bool bold);
    void setShowsIndicator(KeyedNode* node, bool show);

    // Between nodes and the view's indexes (the root and null give an
    // invalid index; an invalid index gives null).
    QModelIndex indexOf(const KeyedNode* node) const;
    KeyedNode* nodeOf(const QModelIndex& index) const;

    // The view that shows the model, for expanding and selecting nodes.
    KeyedTree* view() const { return view_; }
    void setView(KeyedTree* view) { view_ = view; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class KeyedNode;
    struct RootNode;
    struct Listed {
        ListedRows rows;
        // Tells a counting step that its rows are still those listed.
        std::uint64_t serial = 0;
        std::map<int, KeyedNode*> made; // by place
        // The rows counted again after another user's change, not yet
        // taken.
        std::unique_ptr<SqlRowSource> recounted;
    };
    Listed* listedOf(const KeyedNode* node) const;
    // A long list of rows is counted in steps once the program is idle, the
    // parent's rows growing as they are counted (see SqlRowSource::open).
    void takeListedCount(const KeyedNode* parent);
    // Counts, or marks, one more step of a node's listed rows, and asks for
    // the next one later (after `pauseMs`) while there is one.
    void countListedOn(const KeyedNode* parent, std::uint64_t serial);
    void readListedLater(const KeyedNode* parent, std::uint64_t serial, int pauseMs);
    void countListedAll(const KeyedNode* parent);
    // The rows a node lists (its own children stand after them); 0.
    int listedRowCount(const KeyedNode* node) const;
    // Numbers a listed node's own children after its rows.
    void placeOwnChildren(const KeyedNode* parent) const;
    // The rows of a listed node whose key is this, made; null.
    KeyedNode* findListedKey(const QString& key) const;
    // Frees what listed nodes in a subtree hold, before it goes.
    void unlistSubtree(KeyedNode* node);
    void destroyMade(Listed& listed);
    void dropMade(KeyedNode* node);
    // The node's rows read anew: each made node at its record's place in
    // them (one whose record has gone goes with it), as one new layout.
    void placeMade(const KeyedNode* parent, Listed& listed, std::unique_ptr<SqlRowSource> next);
    // The node's rows are marked again, by steps of their own.
    void markListedAgain(const KeyedNode* parent);
    // Counts the rows counted again one more step, or marks one, or takes
    // them (see AfterReading()).
    void recountListedOn(const KeyedNode* parent);
    // A row of a listed node moved from `was` to `now` (-1: none), its made
    // node with it and the others past either place one up or down.
    void moveListedRow(KeyedNode* parent, Listed& listed, const QString& tail, int was, int now);
    template <typename F> void forEachHeldChild(const KeyedNode* node, F&& f) const;

    void insertNodes(KeyedNode* parent, int at, std::vector<KeyedNode*> nodes);
    void indexSubtree(KeyedNode* node);
    void unindexSubtree(const KeyedNode* node);
    void nodeChanged(const KeyedNode* node);
    QModelIndex parentIndexOf(const KeyedNode* node) const;

    RootNode* root_ = nullptr;
    // The keyed nodes, by their key's hash, in one table of pointers (open
    // addressing, linear probing): a few bytes a node. Beside each slot, a
    // few bits of its node's hash, so that a search looks only at the nodes
    // whose key may match, not at every node it passes.
    KeyedNode* find(QStringView key) const;
    void insertKey(KeyedNode* node);
    // Inserts the node unless its key is taken; answers the node that has it.
    KeyedNode* insertKeyUnlessTaken(KeyedNode* node) const;
    void eraseKey(const KeyedNode* node);
    void reserveKeys(std::size_t count) const;
    // The table is filled lazily from a search too: it belongs to the
    // nodes, not to the model's state.
    mutable std::vector<KeyedNode*> slots_;
    mutable std::vector<std::uint16_t> tags_;
    mutable std::size_t keyed_ = 0;
    QList<QIcon> icons_;
    Resolver resolver_;
    KeyedTree* view_ = nullptr;
    // A row typed and found, or asked for by its key, before its place was
    // known, held after its parent's rows by a node of the same key. One
    // row at a time: a row asked for by its key (a record window's, with
    // its categories) is not given up for another, since its caller may
    // still hold its node.
    struct Found {
        const KeyedNode* parent = nullptr;
        QString key;
        bool asked = false;
    };
    std::optional<Found> found_;
    // The node holding the row found, while it still does.
    KeyedNode* heldFound() const;
    int holdFound(const KeyedNode* parent, const QString& key, bool asked = false);
    void dropFound();
    // The same for a row held as typed only.
    void dropTyped();
    void chooseFoundWhenPlaced(const KeyedNode* parent);
    // A node for a row read, with its own child if its rows have one; not
    // yet placed nor keyed.
    static KeyedNode* rowNode(const ListedRows& rows, const RowListRow& read);
    std::unordered_map<const KeyedNode*, std::unique_ptr<Listed>> listed_;
    std::uint64_t listedSerial_ = 0;
};

template <typename F> void KeyedTreeModel::forEachHeldChild(const KeyedNode* node, F&& f) const
{
    if (const Listed* listed = listedOf(node))
        for (const auto& [row, child] : listed->made)
            f(child);
    if (node->children_)
        for (KeyedNode* child : *node->children_)
            f(child);
}

// A view of a KeyedTreeModel with the calls the windows make on it: adding,
// finding, choosing and removing nodes by key. It lays out nothing a row:
// every row is as high as the first, the rows shown are found from the
// opened nodes' child counts, and only the rows on screen are drawn, so a
// node of a million listed rows opens as fast as one of a thousand.
class KeyedTree : public QAbstractItemView
{
    Q_OBJECT

public:
    using Relationship = KeyedTreeModel::Relationship;
    static constexpr int tvwFirst = KeyedTreeModel::tvwFirst;
    static constexpr int tvwLast = KeyedTreeModel::tvwLast;
    static constexpr int tvwNext = KeyedTreeModel::tvwNext;
    static constexpr int tvwPrevious = KeyedTreeModel::tvwPrevious;
    static constexpr int tvwChild = KeyedTreeModel::tvwChild;
    static constexpr int errElementNotFound = KeyedTreeModel::errElementNotFound;
    static constexpr int errKeyNotUnique = KeyedTreeModel::errKeyNotUnique;
    static constexpr int KeyRole = KeyedTreeModel::KeyRole;
    static constexpr int ImageRole = KeyedTreeModel::ImageRole;
    static constexpr int PendingRole = KeyedTreeModel::PendingRole;

    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    KeyedTreeModel* nodeModel() const { return model_; }
    // The rows shown, one a visible node (for the view's own indexes).
    KeyedTreeRows* shownRows() const { return rows_; }

    void setImageList(const QList<QIcon>& icons);
    const QList<QIcon>& imageList() const { return model_->imageList(); }

    // Without expand buttons nodes open only when the program opens them
    // (the main navigation tree opens a node when it is clicked).
    void setExpandButtons(bool show);
    bool expandButtons() const { return expandButtons_; }

    KeyedNode* Add(const QString& relative, int relationship, const QString& key,
                   const QString& text, int image = 0)
    {
        return model_->Add(relative, relationship, key, text, image);
    }
    void Remove(const QString& key) { model_->Remove(key); }
    void Clear() { model_->Clear(); }
    KeyedNode* Item(const QString& key) const { return model_->Item(key); }
    bool Exists(const QString& key) const { return model_->Exists(key); }
    int Count() const { return model_->Count(); }
    void setResolver(KeyedTreeModel::Resolver resolver)
    {
        model_->setResolver(std::move(resolver));
    }
    void RemoveChildren(KeyedNode* node) { model_->RemoveChildren(node); }
    KeyedNode* MakeNode(const QString& key, const QString& text, int image) const
    {
        return KeyedTreeModel::MakeNode(key, text, image);
    }
    void AdoptChildren(KeyedNode* parent, QList<KeyedNode*> nodes)
    {
        model_->AdoptChildren(parent, std::move(nodes));
    }
    void AdoptChildList(KeyedNode* parent, std::vector<KeyedNode*> nodes)
    {
        model_->AdoptChildList(parent, std::move(nodes));
    }
    void ListChildren(KeyedNode* parent, ListedRows rows)
    {
        model_->ListChildren(parent, std::move(rows));
    }

    static QString Key(const KeyedNode* node) { return node ? node->key() : QString(); }
    static int Image(const KeyedNode* node) { return node ? node->image() : 0; }
    static bool Bold(const KeyedNode* node) { return node && node->bold(); }
    static void SetBold(KeyedNode* node, bool bold);
    void SetImage(KeyedNode* node, int image) const { model_->setImage(node, image); }

    // The tree's nodes as a tree widget names them.
    int topLevelItemCount() const { return model_->topLevelCount(); }
    KeyedNode* topLevelItem(int index) const { return model_->topLevel(index); }
    int indexOfTopLevelItem(const KeyedNode* node) const;
    // The chosen node (a listed row's node is made when it is chosen).
    KeyedNode* currentItem() const;
    void setCurrentItem(KeyedNode* node);
    QList<KeyedNode*> selectedItems() const;
    void scrollToItem(const KeyedNode* node);
    void expandItem(const KeyedNode* node);
    QRect visualItemRect(const KeyedNode* node) const;
    // Between nodes and the node model's indexes.
    KeyedNode* itemFromIndex(const QModelIndex& index) const { return model_->nodeOf(index); }
    QModelIndex indexFromItem(const KeyedNode* node) const { return model_->indexOf(node); }
    // The node of a row shown (made when it is a listed row's); null.
    KeyedNode* nodeAtRow(int row) const;
    // The row a node is shown at; -1 when a closed node hides it.
    int rowOfNode(const KeyedNode* node) const;

    // A tree view's settings and calls, over the node model's indexes.
    void setRootIsDecorated(bool show);
    bool rootIsDecorated() const { return rootDecorated_; }
    void setItemsExpandable(bool enable) { itemsExpandable_ = enable; }
    bool itemsExpandable() const { return itemsExpandable_; }
    void setExpandsOnDoubleClick(bool enable) { expandsOnDoubleClick_ = enable; }
    bool expandsOnDoubleClick() const { return expandsOnDoubleClick_; }
    void setIndentation(int pixels);
    int indentation() const { return indentation_; }
    void setUniformRowHeights(bool) {}
    void setHeaderHidden(bool) {}
    void setSortingEnabled(bool) {}
    void setAnimated(bool) {}
    bool isExpanded(const QModelIndex& index) const;
    void setExpanded(const QModelIndex& index, bool expanded);
    void expand(const QModelIndex& index) { setExpanded(index, true); }
    void collapse(const QModelIndex& index) { setExpanded(index, false); }
    // Opens or closes every node made (listed rows stay closed).
    void expandAll();
    void collapseAll();
    // Opens or closes a node, telling its signal when that changes it.
    void setNodeExpanded(KeyedNode* node, bool expanded);
    // Every row's height; how many rows fit on screen.
    int rowHeight() const;
    int rowsOnScreen() const;
    // The width that shows every caption of the rows shown whole.
    int captionsWidth() const;

    // The view's own geometry over its rows (an index of the node model
    // stands for its node's row).
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Finds the row whose caption begins with the letters typed in quick
    // succession, these among them, at once.
    void keyboardSearch(const QString& search) override;
    // Whether letters are being typed: a space then is one of them, not a
    // key that chooses a node.
    bool typing() const;
    // Whether letters typed wait for their find, which a step of counting
    // or marking lets go first.
    bool findPending() const { return findPending_; }
    QSize sizeHint() const override;

signals:
    void itemClicked(KeyedNode* node, int column);
    // Letters typed ahead were looked up after their keys were handled, and
    // the row they found became the current one.
    void typedRowFound(KeyedNode* node);
    void itemExpanded(KeyedNode* node);
    void itemCollapsed(KeyedNode* node);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Where a row's caption begins, and the rectangle of its expand mark.
    int captionLeft(int level) const;
    QRect markRect(int row) const;
    int firstRowShown() const;
    void toggle(int row);
    void fitRowHeight();
    // The row from `start` on, round to the top, whose caption begins with
    // the letters; -1.
    int findTyped(const QString& prefix, int start, bool skipStart) const;
    // Adds letters to those typed; the row they begin is chosen at once, or,
    // where listed rows may be read, once the letters that came in together
    // (typed faster than a read, or pasted) are all in, with one search.
    void typeLetters(const QString& letters, bool now);
    void chooseTyped();
    // The letters waiting for their find are looked for now.
    void choosePending();
    // The look-up made once the letters' keys were handled.
    void choosePendingLater();
    QModelIndex shownIndex(const QModelIndex& index) const;
    // The node above the current one, as it was read with it; and, once the
    // current node's record is gone (another user deleted it), where it
    // stood, for the keys to go on from there.
    void noteNodeAboveCurrent();
    QModelIndex fromWhereItLeft(CursorAction action) const;

public:
    // Chooses a node's listed row, found by typing, once its place is known.
    void chooseFound(const KeyedNode* parent, int row);

private:
    KeyedTreeModel* model_ = nullptr;
    KeyedTreeRows* rows_ = nullptr;
    bool expandButtons_ = true;
    bool rootDecorated_ = true;
    bool itemsExpandable_ = true;
    bool expandsOnDoubleClick_ = true;
    int indentation_ = 20;
    int rowHeight_ = 18;
    mutable int widest_ = 0;
    QString typed_;
    struct Place {
        QString parent;
        QString above;
        int row = -1;
    };
    Place aboveCurrent_;
    std::optional<Place> left_;
    // When the last letters were looked for (from the end of their search:
    // letters that came in while it read are typed on, not anew).
    QElapsedTimer typedAt_;
    // The first letters typed anew look from the row after the chosen one.
    bool skipChosen_ = false;
    bool findPending_ = false;
};

// The width at which a tree shows the captions of its open nodes whole
// without scrolling sideways (its frame and a scroll bar included).
int TreeCaptionsWidth(const KeyedTree* tree);

// Every node of a tree in the order it shows them, parents before their
// children.
class KeyedNodeIterator
{
public:
    explicit KeyedNodeIterator(const KeyedTree* tree);
    KeyedNode* operator*() const { return node_; }
    KeyedNodeIterator& operator++();

private:
    const KeyedTree* tree_;
    KeyedNode* node_;
};

} // namespace qv
