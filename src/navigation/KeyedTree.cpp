#include "KeyedTree.h"

#include "core/ErrorHandler.h"
#include "core/style/TreeCaptions.h"

namespace qv
{

namespace
{
const QString kSource = QStringLiteral("TreeView");
} // namespace

namespace
{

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

} // namespace

KeyedItem::KeyedItem(QString key, QString text, int image)
    : QTreeWidgetItem(Type), text_(std::move(text)), key_(std::move(key)), image_(image)
{
}

KeyedItem::~KeyedItem()
{
    // Leaves the tree while it still answers its key, so the tree's index
    // forgets it and its children (the base class would leave only later).
    if (QTreeWidgetItem* p = parent()) {
        p->removeChild(this);
    } else if (QTreeWidget* tree = treeWidget()) {
        const int at = tree->indexOfTopLevelItem(this);
        if (at >= 0)
            tree->takeTopLevelItem(at);
    }
}

QVariant KeyedItem::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text_;
        case KeyedTree::KeyRole:
            return key_;
        case KeyedTree::ImageRole:
            return image_;
        case KeyedTree::PendingRole:
            return pending_;
        case Qt::DecorationRole:
            if (const auto* tree = qobject_cast<const KeyedTree*>(treeWidget()))
                if (image_ >= 1 && image_ <= tree->imageList().size())
                    return tree->imageList().at(image_ - 1);
            break;
        case Qt::FontRole:
            if (bold_)
                return boldOnly();
            break;
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void KeyedItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (value.toString() != text_) {
                text_ = value.toString();
                emitDataChanged();
            }
            return;
        case KeyedTree::KeyRole:
            key_ = value.toString();
            emitDataChanged();
            return;
        case KeyedTree::ImageRole:
            image_ = value.toInt();
            emitDataChanged();
            return;
        case KeyedTree::PendingRole:
            pending_ = value.toBool();
            return;
        case Qt::FontRole:
            bold_ = value.value<QFont>().bold();
            emitDataChanged();
            return;
        default:
            break;
        }
    }
    QTreeWidgetItem::setData(column, role, value);
}

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // The hidden heading still reaches screen readers: a word, not Qt's
    // column number "1".
    setHeaderLabel(QStringLiteral("Items"));
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    KeepTreeCaptionsWhole(this);
    // Nodes leave the index however they leave the tree.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parentIndex, int first, int last) {
                QTreeWidgetItem* parentItem =
                    parentIndex.isValid() ? itemFromIndex(parentIndex) : nullptr;
                for (int row = first; row <= last; ++row)
                    unindexSubtree(parentItem ? parentItem->child(row) : topLevelItem(row));
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { index_.clear(); });
}

KeyedTree::~KeyedTree()
{
    // The view's own teardown must not reach the index of a tree that is gone.
    model()->disconnect(this);
}

void KeyedTree::setImageList(const QList<QIcon>& icons)
{
    // Nodes show their picture from the list as they are drawn.
    icons_ = icons;
    viewport()->update();
}

void KeyedTree::setExpandButtons(bool show)
{
    expandButtons_ = show;
    viewport()->update();
}

void KeyedTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (expandButtons_)
        QTreeWidget::drawBranches(painter, rect, index);
}

QTreeWidgetItem* KeyedTree::Item(const QString& key) const
{
    if (QTreeWidgetItem* item = index_.value(key))
        return item;
    if (!resolver_)
        return nullptr;
    resolver_(key);
    return index_.value(key);
}

QString KeyedTree::Key(const QTreeWidgetItem* item)
{
    if (item && item->type() == KeyedItem::Type)
        return static_cast<const KeyedItem*>(item)->key();
    return item ? item->data(0, KeyRole).toString() : QString();
}

int KeyedTree::Image(const QTreeWidgetItem* item)
{
    return item ? item->data(0, ImageRole).toInt() : 0;
}

bool KeyedTree::Bold(const QTreeWidgetItem* item)
{
    return item && item->font(0).bold();
}

void KeyedTree::SetBold(QTreeWidgetItem* item, bool bold)
{
    if (item)
        item->setFont(0, bold ? boldOnly() : QFont());
}

void KeyedTree::SetImage(QTreeWidgetItem* item, int image) const
{
    if (item)
        item->setData(0, ImageRole, image);
}

QTreeWidgetItem* KeyedTree::MakeNode(QString key, QString text, int image) const
{
    return new KeyedItem(std::move(key), std::move(text), image);
}

QTreeWidgetItem* KeyedTree::Add(const QString& relative, int relationship, const QString& key,
                                const QString& text, int image)
{
    if (!key.isEmpty() && Item(key))
        Raise(errKeyNotUnique, kSource, QStringLiteral("Key is not unique in collection"));
    QTreeWidgetItem* rel = nullptr;
    if (!relative.isEmpty()) {
        rel = Item(relative);
        if (!rel)
            Raise(errElementNotFound, kSource, QStringLiteral("Element not found"));
    }
    QTreeWidgetItem* item = MakeNode(key, text, image);
    if (!rel) {
        if (relationship == tvwFirst)
            insertTopLevelItem(0, item);
        else
            addTopLevelItem(item);
    } else if (relationship == tvwChild) {
        rel->addChild(item);
    } else {
        QTreeWidgetItem* parentItem = rel->parent();
        const int pos = parentItem ? parentItem->indexOfChild(rel) : indexOfTopLevelItem(rel);
        const int count = parentItem ? parentItem->childCount() : topLevelItemCount();
        int at = count;
        if (relationship == tvwFirst)
            at = 0;
        else if (relationship == tvwNext)
            at = pos + 1;
        else if (relationship == tvwPrevious)
            at = pos;
        if (parentItem)
            parentItem->insertChild(at, item);
        else
            insertTopLevelItem(at, item);
    }
    if (!key.isEmpty())
        index_.insert(key, item);
    return item;
}

void KeyedTree::AdoptChildren(QTreeWidgetItem* parent, QList<QTreeWidgetItem*> nodes)
{
    QList<QTreeWidgetItem*> accepted;
    accepted.reserve(nodes.size());
    // Room in the index for the nodes and their children at once.
    qsizetype children = 0;
    for (const QTreeWidgetItem* node : nodes)
        children += node->childCount();
    index_.reserve(index_.size() + nodes.size() + children);
    for (QTreeWidgetItem* node : nodes) {
        const QString key = Key(node);
        if (!key.isEmpty()) {
            QTreeWidgetItem*& slot = index_[key];
            if (slot) {
                slot->setText(0, node->text(0));
                delete node;
                continue;
            }
            slot = node;
        }
        for (int i = 0; i < node->childCount(); ++i)
            indexSubtree(node->child(i));
        accepted.append(node);
    }
    if (parent)
        parent->addChildren(accepted);
    else
        addTopLevelItems(accepted);
}

void KeyedTree::Remove(const QString& key)
{
    QTreeWidgetItem* item = Item(key);
    if (!item)
        Raise(errElementNotFound, kSource, QStringLiteral("Element not found"));
    delete item;
}

void KeyedTree::RemoveChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // One step for all children: the view is told once, not once per child.
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    for (QTreeWidgetItem* child : children)
        delete child;
}

void KeyedTree::Clear()
{
    clear();
}

void KeyedTree::indexSubtree(QTreeWidgetItem* item)
{
    const QString key = Key(item);
    if (!key.isEmpty())
        index_.insert(key, item);
    for (int i = 0; i < item->childCount(); ++i)
        indexSubtree(item->child(i));
}

void KeyedTree::unindexSubtree(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString key = Key(item);
    const auto it = index_.constFind(key);
    if (it != index_.constEnd() && it.value() == item)
        index_.erase(it);
    for (int i = 0; i < item->childCount(); ++i)
        unindexSubtree(item->child(i));
}

} // namespace qv
