/*
 * Holds a tree of keyed nodes and serves it to Qt views as a one-column item model. A node keeps
 * its key and caption behind itself in one block; it can be prepared apart and then handed to the
 * model, which files its key in a hash table and announces the new rows. A lookup by key tries
 * that table, then the listed rows, then a resolver that may add nodes. Row numbers, parent links
 * and the key table have to change together, so changes to a live tree go through the model.
 */
#include "KeyedTree.h"

#include "core/ErrorHandler.h"
#include "core/style/TreeCaptions.h"

#include <QItemSelectionModel>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("TreeView");

const QFont& boldOnly()
{
    // Only the weight is set, so the tree's own font still gives the family
    // and size.
    static const QFont f = [] {
        QFont font;
        font.setBold(true);
        return font;
    }();
    return f;
}

// The hash of a key over its UTF-16 code units, however the node keeps them.
constexpr std::size_t kHashStart = 14695981039346656037ull;
// Both hashOf and KeyedNode::keyHash go through this step and start from kHashStart. If one of
// them changed alone, find would look in the wrong slots for keys that are in the table.
inline std::size_t hashStep(std::size_t h, char16_t c)
{
    return (h ^ c) * 1099511628211ull;
}

// The bits of a hash kept beside its slot: the high ones, as the low ones
// choose the slot.
std::uint16_t tagOf(std::size_t hash)
{
    // With a 64-bit hash of 0xABCD000000000005 the tag is 0xABCD, while a table of 16 slots starts
    // probing at slot 5. The two parts stay independent, so keys that collide on a slot still
    // mostly differ in their tags.
    return std::uint16_t(std::uint64_t(hash) >> 48);
}

std::size_t hashOf(QStringView key)
{
    std::size_t h = kHashStart;
    for (const QChar c : key)
        h = hashStep(h, c.unicode());
    return h;
}

} // namespace

// The invisible node above the top-level ones; it knows its model, so a
// node finds its tree by walking up.
struct KeyedTreeModel::RootNode : KeyedNode {
    // Set by the model's constructor. KeyedNode::model() casts the topmost node to RootNode to
    // read it, and does so when that node has the Root flag.
    KeyedTreeModel* owner = nullptr;
};

// --- KeyedNode ---------------------------------------------------------------

namespace
{

constexpr std::size_t kGrain = alignof(void*);

// An empty string fits. A single character above 0xff, such as U+20AC, makes the whole node wide,
// since one flag covers key and caption together.
bool fitsOneByte(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

// Writes `parts` one after the other at `out`, one byte or two a character.
void copyChars(void* out, bool wide, std::initializer_list<QStringView> parts)
{
    if (wide) {
        auto* at = static_cast<char16_t*>(out);
        for (const QStringView part : parts) {
            // An empty view may have a null pointer, which memcpy must not be given even for zero
            // bytes.
            if (!part.isEmpty())
                std::memcpy(at, part.utf16(), std::size_t(part.size()) * sizeof(char16_t));
            at += part.size();
        }
        return;
    }
    // The narrow form keeps the low byte of a character, so the caller has to have checked the
    // parts with fitsOneByte first.
    auto* at = static_cast<char*>(out);
    for (const QStringView part : parts)
        for (const QChar c : part)
            *at++ = char(c.unicode());
}

// The array has to be deleted as the type it was allocated as, so `wide` must be the node's width
// at the time of that allocation, not the width of its next characters.
void freeApartChars(void* chars, bool wide)
{
    if (wide)
        delete[] static_cast<char16_t*>(chars);
    else
        delete[] static_cast<char*>(chars);
}

} // namespace

// Returns a node whose lengths and width are set but whose characters are not yet written; both
// make() overloads fill them in straight after.
KeyedNode* KeyedNode::makeRoom(std::size_t keyLength, std::size_t textLength, bool wide, int image)
{
    const std::size_t length = keyLength + textLength;
    // Room for the characters, and at least for the pointer a new caption
    // would need.
    const std::size_t charBytes = std::max(length * (wide ? sizeof(char16_t) : 1), sizeof(void*));
    // Rounds up to whole pointers. With 8-byte pointers, a 3-character key and a 2-character
    // caption need 5 bytes, raised to 8 by the minimum above, while 12 wide characters need 24.
    const std::size_t bytes = (sizeof(KeyedNode) + charBytes + kGrain - 1) / kGrain * kGrain;
    // One allocation a node: a tree holds only the nodes it has reached.
    auto* node = new (::operator new(bytes)) KeyedNode;
    node->image_ = std::int16_t(image);
    node->keyLength_ = std::uint32_t(keyLength);
    node->textLength_ = std::uint32_t(textLength);
    node->setFlag(Wide, wide);
    return node;
}

// The parts are stored without separators, and the lengths alone tell them apart: head "K", tail
// "12" and caption "Ab" become "K12Ab" with a key length of 3 and a text length of 2. The two
// halves of the key let a caller join a prefix and a number without building a string first.
KeyedNode* KeyedNode::make(QStringView keyHead, QStringView keyTail, QStringView text, int image)
{
    const bool wide = !fitsOneByte(keyHead) || !fitsOneByte(keyTail) || !fitsOneByte(text);
    KeyedNode* node = makeRoom(std::size_t(keyHead.size() + keyTail.size()),
                               std::size_t(text.size()), wide, image);
    copyChars(node + 1, wide, {keyHead, keyTail, text});
    return node;
}

// Latin-1 text fits one byte a character by definition, so the width scan is skipped and the bytes
// are copied as they are.
KeyedNode* KeyedNode::make(QLatin1StringView keyHead, QLatin1StringView keyTail,
                           QLatin1StringView text, int image)
{
    KeyedNode* node = makeRoom(std::size_t(keyHead.size() + keyTail.size()),
                               std::size_t(text.size()), false, image);
    auto* at = reinterpret_cast<char*>(node + 1);
    for (const QLatin1StringView part : {keyHead, keyTail, text}) {
        if (!part.isEmpty())
            std::memcpy(at, part.data(), std::size_t(part.size()));
        at += part.size();
    }
    return node;
}

// The block came from a raw operator new and is larger than a KeyedNode, so it is taken down the
// same way, destructor first and then the memory, rather than with a delete expression.
void KeyedNode::destroy(KeyedNode* node)
{
    if (!node)
        return;
    node->~KeyedNode();
    ::operator delete(node);
}

// Frees the held children recursively. It touches neither the parent's list nor the model's key
// table, so a node in a live tree must be taken out of both before it is destroyed.
KeyedNode::~KeyedNode()
{
    if (children_) {
        for (KeyedNode* child : *children_)
            destroy(child);
        delete children_;
    }
    if (store_ & Apart)
        freeApartChars(*reinterpret_cast<void* const*>(this + 1), flags_ & Wide);
}

// The result points into the node or into its separate array, and is good until the next setChars
// or the node's end.
const void* KeyedNode::chars() const
{
    return store_ & Apart ? *reinterpret_cast<void* const*>(this + 1)
                          : static_cast<const void*>(this + 1);
}

void KeyedNode::setChars(QStringView key, QStringView text)
{
    // The new characters are copied before the old ones go; they live apart
    // from the node from now on, where the node kept room for the pointer.
    const std::size_t length = std::size_t(key.size() + text.size());
    const bool wide = !fitsOneByte(key) || !fitsOneByte(text);
    void* chars = nullptr;
    // Nothing in the node has changed yet, so if this allocation throws, the node keeps its old
    // key and caption.
    if (wide)
        chars = new char16_t[std::max<std::size_t>(length, 1)];
    else
        chars = new char[std::max<std::size_t>(length, 1)];
    copyChars(chars, wide, {key, text});
    // The Wide flag still describes the old array here. It may be set to the new width only after
    // this delete, or the array would be freed as the wrong type.
    if (store_ & Apart)
        freeApartChars(*reinterpret_cast<void**>(this + 1), flags_ & Wide);
    *reinterpret_cast<void**>(this + 1) = chars;
    store_ = std::uint8_t(store_ | Apart);
    setFlag(Wide, wide);
    keyLength_ = std::uint32_t(key.size());
    textLength_ = std::uint32_t(text.size());
}

// `from` and `length` count characters, not bytes, so a caption starts at the key length in either
// width.
QString KeyedNode::part(std::uint32_t from, std::uint32_t length) const
{
    if (length == 0)
        return QString();
    if (flags_ & Wide)
        return QString(reinterpret_cast<const QChar*>(static_cast<const char16_t*>(chars()) + from),
                       qsizetype(length));
    return QString::fromLatin1(static_cast<const char*>(chars()) + from, qsizetype(length));
}

char16_t KeyedNode::charAt(std::uint32_t at) const
{
    if (flags_ & Wide)
        return static_cast<const char16_t*>(chars())[at];
    // Read as unsigned: a plain char may be signed, and 0xE9 would then widen to 0xFFE9 and match
    // neither the key nor its hash.
    return char16_t(static_cast<const unsigned char*>(chars())[at]);
}

bool KeyedNode::hasKey(QStringView key) const
{
    if (std::size_t(key.size()) != keyLength_)
        return false;
    // From the end: keys of one family share their beginning.
    for (std::uint32_t i = keyLength_; i-- > 0;)
        if (charAt(i) != key[qsizetype(i)].unicode())
            return false;
    return true;
}

// Compares characters rather than raw bytes, because two nodes with the same key can differ in
// width when only one caption needs wide characters.
bool KeyedNode::sameKeyAs(const KeyedNode* other) const
{
    if (other->keyLength_ != keyLength_)
        return false;
    for (std::uint32_t i = keyLength_; i-- > 0;)
        if (charAt(i) != other->charAt(i))
            return false;
    return true;
}

// Gives the same value as hashOf for the same key, whatever the node's width, so a node filed
// under this hash is found from a plain string.
std::size_t KeyedNode::keyHash() const
{
    std::size_t h = kHashStart;
    for (std::uint32_t i = 0; i < keyLength_; ++i)
        h = hashStep(h, charAt(i));
    return h;
}

QString KeyedNode::text(int column) const
{
    return column == 0 ? part(keyLength_, textLength_) : QString();
}

// In a live tree the change goes through the model, which tells the views. A node still being
// prepared has no model and is changed directly. The setters for bold, image and indicator follow
// the same pattern.
void KeyedNode::setText(int column, const QString& text)
{
    if (column != 0)
        return;
    if (KeyedTreeModel* m = model())
        m->setText(this, text);
    else
        setChars(key(), text);
}

void KeyedNode::setBold(bool bold)
{
    if (KeyedTreeModel* m = model())
        m->setBold(this, bold);
    else
        setFlag(Bold, bold);
}

void KeyedNode::setImage(int image)
{
    if (KeyedTreeModel* m = model())
        m->setImage(this, image);
    else
        image_ = std::int16_t(image);
}

void KeyedNode::setShowsIndicator(bool show)
{
    if (KeyedTreeModel* m = model())
        m->setShowsIndicator(this, show);
    else
        setFlag(Indicator, show);
}

// The hidden root is not given out, so a top-level node answers null just as a node without a
// parent does.
KeyedNode* KeyedNode::parent() const
{
    return parent_ && !(parent_->flags_ & Root) ? parent_ : nullptr;
}

// A listed node counts its rows and then its own children: with 100 rows and 2 own children the
// count is 102, and the own children have row numbers 100 and 101.
int KeyedNode::childCount() const
{
    const int own = children_ ? int(children_->size()) : 0;
    if (flags_ & Listed) {
        const KeyedTreeModel* m = model();
        return own + (m ? m->listedRowCount(this) : 0);
    }
    return own;
}

KeyedNode* KeyedNode::child(int index) const
{
    // A listed node's rows need not have nodes yet, so the model is asked, and this call can
    // create one. Code that merely needs a number should use childCount.
    if (flags_ & Listed) {
        const KeyedTreeModel* m = model();
        return m ? m->makeChild(this, index) : nullptr;
    }
    return children_ && index >= 0 && std::size_t(index) < children_->size()
               ? (*children_)[std::size_t(index)]
               : nullptr;
}

// Answers from the stored row number without a search, which is why inserting and removing must
// renumber the siblings that follow.
int KeyedNode::indexOfChild(const KeyedNode* child) const
{
    return child && child->parent_ == this ? child->row_ : -1;
}

// Walks up to the topmost node, so the cost grows with depth. The result is null while that
// topmost node is not a model's root, and this is how the code tells a prepared node from a live
// one.
KeyedTreeModel* KeyedNode::model() const
{
    const KeyedNode* top = this;
    while (top->parent_)
        top = top->parent_;
    return top->flags_ & Root ? static_cast<const KeyedTreeModel::RootNode*>(top)->owner : nullptr;
}

KeyedTree* KeyedNode::tree() const
{
    const KeyedTreeModel* m = model();
    return m ? m->view() : nullptr;
}

void KeyedNode::setExpanded(bool expanded)
{
    if (KeyedTree* t = tree())
        t->setNodeExpanded(this, expanded);
    else
        setFlag(Expanded, expanded);
}

bool KeyedNode::isExpanded() const
{
    return (flags_ & Expanded) != 0;
}

bool KeyedNode::isSelected() const
{
    const KeyedTree* t = tree();
    return t && t->selectedItems().contains(const_cast<KeyedNode*>(this));
}

void KeyedNode::setSelected(bool selected)
{
    KeyedTree* t = tree();
    // This is a row of the view's model, unlike row_, which counts within the parent. A negative
    // row leaves the selection as it is.
    const int row = t ? t->rowOfNode(this) : -1;
    if (row >= 0)
        if (QItemSelectionModel* s = t->selectionModel())
            s->select(t->model()->index(row, 0),
                      selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// --- KeyedTreeModel ----------------------------------------------------------

KeyedTreeModel::KeyedTreeModel(QObject* parent) : QAbstractItemModel(parent), root_(new RootNode)
{
    root_->owner = this;
    root_->flags_ = KeyedNode::Root;
}

KeyedTreeModel::~KeyedTreeModel()
{
    delete root_;
}

void KeyedTreeModel::setImageList(const QList<QIcon>& icons)
{
    icons_ = icons;
}

int KeyedTreeModel::topLevelCount() const
{
    return root_->childCount();
}

KeyedNode* KeyedTreeModel::topLevel(int index) const
{
    return root_->child(index);
}

KeyedNode* KeyedTreeModel::MakeNode(QStringView key, QStringView text, int image)
{
    return KeyedNode::make(key, {}, text, image);
}

// The new node belongs to the caller until it is adopted. It is in no key table before that, and
// one that is not adopted has to be given to DeleteNode.
KeyedNode* KeyedTreeModel::MakeNode(QStringView keyHead, QStringView keyTail, QStringView text,
                                    int image)
{
    return KeyedNode::make(keyHead, keyTail, text, image);
}

KeyedNode* KeyedTreeModel::MakeNode(QLatin1StringView keyHead, QLatin1StringView keyTail,
                                    QLatin1StringView text, int image)
{
    return KeyedNode::make(keyHead, keyTail, text, image);
}

void KeyedTreeModel::DeleteNode(KeyedNode* node)
{
    KeyedNode::destroy(node);
}

// Goes from the cheapest source to the dearest. The resolver's work is seen solely through the
// second find, so it has to place the node in this model under that key. A lookup can therefore
// add nodes, and row numbers read before it may be out of date.
KeyedNode* KeyedTreeModel::Item(const QString& key) const
{
    if (KeyedNode* node = find(key))
        return node;
    if (key.isEmpty())
        return nullptr;
    if (KeyedNode* node = findListedKey(key))
        return node;
    if (!resolver_)
        return nullptr;
    resolver_(key);
    return find(key);
}

// Both checks come before the node is made, so a failure leaves nothing to free. The uniqueness
// check uses Item and so also catches a key whose node had not been made yet.
KeyedNode* KeyedTreeModel::Add(const QString& relative, int relationship, const QString& key,
                               const QString& text, int image)
{
    if (!key.isEmpty() && Item(key))
        Raise(errKeyNotUnique, kSource, QStringLiteral("Key is not unique in collection"));
    KeyedNode* rel = nullptr;
    if (!relative.isEmpty()) {
        rel = Item(relative);
        if (!rel)
            Raise(errElementNotFound, kSource, QStringLiteral("Element not found"));
    }
    KeyedNode* parent = root_;
    // Read after the lookups above, as a resolver may have added top-level nodes.
    int at = root_->childCount();
    if (!rel) {
        if (relationship == tvwFirst)
            at = 0;
    } else if (relationship == tvwChild) {
        parent = rel;
        at = rel->childCount();
    } else {
        // For a relative at row 2 of 5 siblings, tvwFirst gives 0, tvwPrevious 2, tvwNext 3, and
        // any other value appends at 5.
        parent = rel->parent_;
        at = parent->childCount();
        if (relationship == tvwFirst)
            at = 0;
        else if (relationship == tvwNext)
            at = rel->row_ + 1;
        else if (relationship == tvwPrevious)
            at = rel->row_;
    }
    KeyedNode* node = MakeNode(key, text, image);
    // The key is filed before the rows are announced, so code that reacts to the insertion can
    // already find the node by key.
    if (!key.isEmpty())
        insertKey(node);
    insertNodes(parent, at, {node});
    return node;
}

void KeyedTreeModel::AdoptChildren(KeyedNode* parent, QList<KeyedNode*> nodes)
{
    AdoptChildList(parent, std::vector<KeyedNode*>(nodes.begin(), nodes.end()));
}

// Takes ownership of the nodes. One whose key is already taken is not added: its caption goes to
// the holder and it is destroyed with its children, so callers must not use their pointers
// afterwards. This holds within the list too: K1 "A", K2 "B", K1 "C" becomes two rows, with K1
// showing "C".
void KeyedTreeModel::AdoptChildList(KeyedNode* parent, std::vector<KeyedNode*> nodes)
{
    if (!parent)
        parent = root_;
    if (parent->model() != this) {
        // A node still being prepared takes its children as they are; its
        // keys are checked when it is adopted itself.
        if (!parent->children_)
            parent->children_ = new std::vector<KeyedNode*>;
        for (KeyedNode* node : nodes) {
            node->parent_ = parent;
            node->row_ = std::int32_t(parent->children_->size());
            parent->children_->push_back(node);
        }
        return;
    }
    // The nodes taken stay in the list, in order: no second list of a long
    // one.
    reserveKeys(keyed_ + nodes.size());
    std::size_t kept = 0;
    for (KeyedNode* node : nodes) {
        if (node->keyLength_ > 0) {
            KeyedNode* holder = insertKeyUnlessTaken(node);
            if (holder != node) {
                // The holder may be an earlier node of this same list that has no parent yet. Its
                // index is then invalid, and the caption changes without a signal.
                setText(holder, node->text());
                KeyedNode::destroy(node);
                continue;
            }
        }
        // Keys further down are not merged like those above: a descendant takes its key over, and
        // the earlier holder stays in the tree but is no longer found by it.
        for (int i = 0; i < node->childCount(); ++i)
            indexSubtree(node->child(i));
        // `kept` never passes the position being read, so no node is overwritten before its turn.
        nodes[kept++] = node;
    }
    nodes.resize(kept);
    insertNodes(parent, parent->childCount(), std::move(nodes));
}

void KeyedTreeModel::insertNodes(KeyedNode* parent, int at, std::vector<KeyedNode*> nodes)
{
    if (nodes.empty())
        return;
    // A listed node's own children stand after its rows.
    const int base = listedRowCount(parent);
    // `at` is a row among all children, and at - base is the place in children_. With 100 listed
    // rows, a request for row 0 becomes row 100, place 0.
    at = std::max(at, base);
    beginInsertRows(indexOf(parent), at, at + int(nodes.size()) - 1);
    if (!parent->children_ || parent->children_->empty()) {
        // The list itself becomes the children: no copy of a long one.
        delete parent->children_;
        parent->children_ = new std::vector<KeyedNode*>(std::move(nodes));
    } else {
        std::vector<KeyedNode*>& children = *parent->children_;
        children.insert(children.begin() + (at - base), nodes.begin(), nodes.end());
    }
    std::vector<KeyedNode*>& children = *parent->children_;
    // Covers the new nodes, which get their parent here, and the siblings pushed down, whose row
    // numbers have changed.
    for (std::size_t i = std::size_t(at - base); i < children.size(); ++i) {
        children[i]->parent_ = parent;
        children[i]->row_ = std::int32_t(base + int(i));
    }
    endInsertRows();
}

void KeyedTreeModel::Remove(const QString& key)
{
    KeyedNode* node = Item(key);
    if (!node)
        Raise(errElementNotFound, kSource, QStringLiteral("Element not found"));
    RemoveNode(node);
}

// Destroys the node with its children. A node without a parent is in no tree, so it is simply
// freed.
void KeyedTreeModel::RemoveNode(KeyedNode* node)
{
    if (!node || node == root_)
        return;
    KeyedNode* parent = node->parent_;
    if (!parent) {
        KeyedNode::destroy(node);
        return;
    }
    if (Listed* listed = listedOf(parent); listed && node->row_ < listedRowCount(parent)) {
        // A listed row goes from the tree when its row goes from the table
        // (RefreshListed); until then only its node goes.
        const auto at = listed->made.find(node->row_);
        if (at == listed->made.end() || at->second != node)
            return;
        listed->made.erase(at);
        unindexSubtree(node);
        dropMade(node);
        return;
    }
    const int row = node->row_;
    const int base = listedRowCount(parent);
    beginRemoveRows(indexOf(parent), row, row);
    // The hash is computed from the node's own characters, so its keys must leave the table while
    // the node is still alive.
    unindexSubtree(node);
    std::vector<KeyedNode*>& children = *parent->children_;
    children.erase(children.begin() + (row - base));
    // With a base of 100, removing row 101 erases place 1, and the node that was row 102 becomes
    // row 101.
    for (std::size_t i = std::size_t(row - base); i < children.size(); ++i)
        children[i]->row_ = std::int32_t(base + int(i));
    node->parent_ = nullptr;
    endRemoveRows();
    unlistSubtree(node);
    // Destroyed after endRemoveRows, because model indexes carry the node's address and views may
    // still hold them until the removal is finished.
    KeyedNode::destroy(node);
}

void KeyedTreeModel::RemoveChildren(KeyedNode* node)
{
    if (!node)
        return;
    if (listedOf(node)) {
        const int count = node->childCount();
        if (count > 0)
            beginRemoveRows(indexOf(node), 0, count - 1);
        // Detached before endRemoveRows, so views that ask for the row count on that signal no
        // longer see these children.
        std::vector<KeyedNode*>* own = std::exchange(node->children_, nullptr);
        if (own)
            for (const KeyedNode* child : *own)
                unindexSubtree(child);
        unlistSubtree(node);
        if (count > 0)
            endRemoveRows();
        if (own) {
            for (KeyedNode* child : *own)
                KeyedNode::destroy(child);
            delete own;
        }
        return;
    }
    if (node->childCount() == 0)
        return;
    // One step for all children: the view is told once, not once per child.
    beginRemoveRows(indexOf(node), 0, node->childCount() - 1);
    for (const KeyedNode* child : *node->children_)
        unindexSubtree(child);
    std::vector<KeyedNode*>* children = std::exchange(node->children_, nullptr);
    endRemoveRows();
    for (KeyedNode* child : *children) {
        unlistSubtree(child);
        KeyedNode::destroy(child);
    }
    delete children;
}

// The key table is dropped whole instead of key by key. With no slots, find and eraseKey return at
// once, and the next insertion builds a new table.
void KeyedTreeModel::Clear()
{
    beginResetModel();
    slots_ = {};
    tags_ = {};
    keyed_ = 0;
    // Every listed node is told first: a listed node may itself be a row
    // made under another, and gone once that one's rows are.
    for (const auto& [parent, listed] : listed_)
        const_cast<KeyedNode*>(parent)->setFlag(KeyedNode::Listed, false);
    for (const auto& [parent, listed] : listed_)
        for (const auto& [row, node] : listed->made)
            KeyedNode::destroy(node);
    listed_.clear();
    std::vector<KeyedNode*>* children = std::exchange(root_->children_, nullptr);
    endResetModel();
    if (children) {
        for (KeyedNode* child : *children)
            KeyedNode::destroy(child);
        delete children;
    }
}

void KeyedTreeModel::setText(KeyedNode* node, const QString& text)
{
    if (!node || node->text() == text)
        return;
    // The key stays, and with it the node's place in the key table.
    node->setChars(node->key(), text);
    nodeChanged(node);
}

void KeyedTreeModel::setImage(KeyedNode* node, int image)
{
    if (!node)
        return;
    node->image_ = std::int16_t(image);
    nodeChanged(node);
}

void KeyedTreeModel::setBold(KeyedNode* node, bool bold)
{
    if (!node)
        return;
    node->setFlag(KeyedNode::Bold, bold);
    nodeChanged(node);
}

void KeyedTreeModel::setShowsIndicator(KeyedNode* node, bool show)
{
    if (!node || node->showsIndicator() == show)
        return;
    node->setFlag(KeyedNode::Indicator, show);
    nodeChanged(node);
}

void KeyedTreeModel::nodeChanged(const KeyedNode* node)
{
    const QModelIndex at = indexOf(node);
    if (at.isValid())
        emit dataChanged(at, at);
}

// A node without a key stays out of the table, but its children are still visited, as they may
// have keys.
void KeyedTreeModel::indexSubtree(KeyedNode* node)
{
    if (node->keyLength_ > 0)
        insertKey(node);
    forEachHeldChild(node, [this](KeyedNode* child) { indexSubtree(child); });
}

void KeyedTreeModel::unindexSubtree(const KeyedNode* node)
{
    if (node->keyLength_ > 0)
        eraseKey(node);
    forEachHeldChild(node, [this](const KeyedNode* child) { unindexSubtree(child); });
}

KeyedNode* KeyedTreeModel::find(QStringView key) const
{
    if (slots_.empty() || key.isEmpty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    const std::size_t h = hashOf(key);
    const std::uint16_t tag = tagOf(h);
    // The probe ends at the key or at the first empty slot, and keySlotsFor leaves some slots
    // empty, so it cannot run for ever. The tag is compared first, which spares most reads of a
    // node's characters.
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        KeyedNode* node = slots_[i];
        if (!node || (tags_[i] == tag && node->hasKey(key)))
            return node;
    }
}

namespace
{
// The key table's slots for `count` keys: at most seven tenths are used.
std::size_t keySlotsFor(std::size_t count)
{
    std::size_t capacity = 16;
    // The capacity stays a power of two, as the probes use capacity - 1 as a mask. 11 keys fit 16
    // slots (112 against 110), while 12 keys need 32 (112 against 120).
    while (capacity * 7 < count * 10)
        capacity *= 2;
    return capacity;
}
} // namespace

void KeyedTreeModel::reserveKeys(std::size_t count) const
{
    const std::size_t capacity = keySlotsFor(count);
    if (capacity <= slots_.size())
        return;
    std::vector<KeyedNode*> old = std::exchange(slots_, std::vector<KeyedNode*>(capacity));
    tags_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (KeyedNode* node : old) {
        if (!node)
            continue;
        const std::size_t h = node->keyHash();
        std::size_t i = h & mask;
        // No keys are compared here: the nodes come from a table in which their keys were already
        // distinct, so the first free slot will do.
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = node;
        tags_[i] = tagOf(h);
    }
}

// Returns `node` when it was filed now or was there before, and otherwise the node that has the
// key. Room is made first, so the probe is sure to meet a free slot, and the count grows only when
// a slot is filled.
KeyedNode* KeyedTreeModel::insertKeyUnlessTaken(KeyedNode* node) const
{
    reserveKeys(keyed_ + 1);
    const std::size_t mask = slots_.size() - 1;
    const std::size_t h = node->keyHash();
    const std::uint16_t tag = tagOf(h);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        KeyedNode*& slot = slots_[i];
        if (!slot) {
            slot = node;
            tags_[i] = tag;
            ++keyed_;
            return node;
        }
        if (slot == node || (tags_[i] == tag && slot->sameKeyAs(node)))
            return slot;
    }
}

void KeyedTreeModel::insertKey(KeyedNode* node)
{
    // A node that takes a key over (the tree's own index follows the last
    // node placed under a key) replaces the one that had it.
    KeyedNode* holder = insertKeyUnlessTaken(node);
    if (holder == node)
        return;
    const std::size_t mask = slots_.size() - 1;
    // The holder is on this probe path, as it has the same key. Replacing it in place leaves the
    // count and the other slots as they were.
    for (std::size_t i = node->keyHash() & mask; slots_[i]; i = (i + 1) & mask)
        if (slots_[i] == holder) {
            slots_[i] = node; // the same key, so the same tag
            return;
        }
}

// Looks for the node itself and not for an equal key, so removing a node that lost its key to
// another leaves the new holder filed.
void KeyedTreeModel::eraseKey(const KeyedNode* node)
{
    if (slots_.empty())
        return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = node->keyHash() & mask;
    while (slots_[i] != node) {
        if (!slots_[i])
            return; // not in the table (another node has its key)
        i = (i + 1) & mask;
    }
    --keyed_;
    // Linear probing without tombstones: the nodes after the gap that may
    // not stay past it move into it.
    for (std::size_t j = i;;) {
        slots_[i] = nullptr;
        tags_[i] = 0;
        for (;;) {
            j = (j + 1) & mask;
            if (!slots_[j])
                return;
            const std::size_t home = slots_[j]->keyHash() & mask;
            // A node may stay if its home slot lies after the gap, up to where it stands, counted
            // round the end of the table. With the gap at 3 and a node at 5, home 4 stays and home
            // 3 moves. With the gap at 14 and a node at 1 in 16 slots, homes 15, 0 and 1 stay and
            // home 14 moves.
            const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!staysPut)
                break;
        }
        slots_[i] = slots_[j];
        tags_[i] = tags_[j];
        // The slot just vacated is the new gap, and the scan goes on from there until it meets an
        // empty slot.
        i = j;
    }
}

// The root and nodes without a parent give an invalid index, which Qt reads as the top level; so
// inserting under the root needs no special case.
QModelIndex KeyedTreeModel::indexOf(const KeyedNode* node) const
{
    if (!node || node == root_ || !node->parent_)
        return QModelIndex();
    return createIndex(node->row_, 0, const_cast<KeyedNode*>(node));
}

KeyedNode* KeyedTreeModel::nodeOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<KeyedNode*>(index.internalPointer());
}

QModelIndex KeyedTreeModel::parentIndexOf(const KeyedNode* node) const
{
    return node ? indexOf(node->parent_) : QModelIndex();
}

QModelIndex KeyedTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    const KeyedNode* p = parent.isValid() ? nodeOf(parent) : root_;
    // Asking for an index can make the node of a listed row, whereas rowCount just counts.
    KeyedNode* node = p ? p->child(row) : nullptr;
    return node ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex KeyedTreeModel::parent(const QModelIndex& child) const
{
    return parentIndexOf(nodeOf(child));
}

int KeyedTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const KeyedNode* p = parent.isValid() ? nodeOf(parent) : root_;
    return p ? p->childCount() : 0;
}

int KeyedTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool KeyedTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    const KeyedNode* p = parent.isValid() ? nodeOf(parent) : root_;
    // A node with its indicator set counts as having children while rowCount is still 0, so a view
    // can offer to expand it before they are loaded.
    return p && (p->childCount() > 0 || p->showsIndicator());
}

QVariant KeyedTreeModel::data(const QModelIndex& index, int role) const
{
    const KeyedNode* node = nodeOf(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return node->text();
    case KeyRole:
        return node->key();
    case ImageRole:
        return node->image();
    case PendingRole:
        return node->pending();
    case Qt::DecorationRole:
        // Image numbers start at 1: image 1 is the first icon, and 0, negative numbers or numbers
        // past the list show none.
        if (node->image() >= 1 && node->image() <= icons_.size())
            return icons_.at(node->image() - 1);
        break;
    case Qt::FontRole:
        if (node->bold())
            return boldOnly();
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant KeyedTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The hidden heading still reaches screen readers: a word, not a column
    // number.
    if (section == 0 && orientation == Qt::Horizontal &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return QStringLiteral("Items");
    return QVariant();
}

Qt::ItemFlags KeyedTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- KeyedNodeIterator -------------------------------------------------------

KeyedNodeIterator::KeyedNodeIterator(const KeyedTree* tree)
    : tree_(tree), node_(tree ? tree->topLevelItem(0) : nullptr)
{
}

// Visits a node before its children, whether or not it is expanded: A with children B and D, C
// under B, then E gives A, B, C, D, E. Listed rows get their nodes as the walk reaches them. The
// current node must still exist when this is called.
KeyedNodeIterator& KeyedNodeIterator::operator++()
{
    if (!node_)
        return *this;
    if (node_->childCount() > 0) {
        node_ = node_->child(0);
        return *this;
    }
    // Climbs until some ancestor has a next sibling. From C, B has no second child, so the walk
    // tries the sibling after B and finds D. Past the last top-level node it ends with null.
    for (KeyedNode* at = node_; at;) {
        KeyedNode* parent = at->parent();
        KeyedNode* next =
            parent ? parent->child(at->row() + 1) : tree_->topLevelItem(at->row() + 1);
        if (next) {
            node_ = next;
            return *this;
        }
        at = parent;
    }
    node_ = nullptr;
    return *this;
}

} // namespace qv
