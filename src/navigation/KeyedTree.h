#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <functional>

namespace qv
{

// A node of a KeyedTree. Its caption, key, picture number and bold mark are
// kept as plain members rather than as item data, so a long list of records
// is quick to make and costs little memory; they are still read and written
// through the item's roles.
class KeyedItem : public QTreeWidgetItem
{
public:
    // The item type KeyedTree's nodes answer, so their key can be read
    // without going through a QVariant.
    static constexpr int Type = QTreeWidgetItem::UserType + 0x4b49;

    KeyedItem(QString key, QString text, int image);
    ~KeyedItem() override;
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    const QString& key() const { return key_; }
    // The same as setting PendingRole (which tells the view nothing).
    void setPending(bool pending) { pending_ = pending; }

private:
    QString text_;
    QString key_;
    int image_ = 0;
    bool bold_ = false;
    bool pending_ = false;
};

// A tree whose nodes carry a text key, unique in the whole tree, through
// which windows add, find, select and remove them. Nodes show a picture by
// its 1-based number in the tree's image list.
class KeyedTree : public QTreeWidget
{
    Q_OBJECT

public:
    // Where Add places a node relative to the node `relative`.
    enum Relationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

    // The failures of Add and Remove, as the keyed node collection reports
    // them (they are raised as qv::Error).
    static constexpr int errElementNotFound = 35601;
    static constexpr int errKeyNotUnique = 35602;

    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;
    // Marks a node whose children are made only when they are needed.
    static constexpr int PendingRole = Qt::UserRole + 3;

    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    void setImageList(const QList<QIcon>& icons);

    // Without expand buttons nodes open only when the program opens them
    // (the main navigation tree opens a node when it is clicked).
    void setExpandButtons(bool show);
    bool expandButtons() const { return expandButtons_; }
    const QList<QIcon>& imageList() const { return icons_; }

    // Adds a node. An empty relative key adds a top-level node (last, or
    // first for tvwFirst). Throws qv::Error for a duplicate key or a relative
    // node that is not in the tree.
    QTreeWidgetItem* Add(const QString& relative, int relationship, const QString& key,
                         const QString& text, int image = 0);
    // Removes a node and its children; throws when the key is not there.
    void Remove(const QString& key);
    // Removes every node.
    void Clear();

    // The node of a key, or nullptr. A key not yet in the tree is first
    // offered to the resolver, which may add nodes that are made on demand.
    QTreeWidgetItem* Item(const QString& key) const;
    bool Exists(const QString& key) const { return Item(key) != nullptr; }
    // The nodes in the tree now (nodes made on demand count once made).
    int Count() const { return int(index_.size()); }

    using Resolver = std::function<void(const QString& key)>;
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    static QString Key(const QTreeWidgetItem* item);
    static int Image(const QTreeWidgetItem* item);
    static bool Bold(const QTreeWidgetItem* item);
    static void SetBold(QTreeWidgetItem* item, bool bold);
    void SetImage(QTreeWidgetItem* item, int image) const;

    // Removes a node's children one at a time, always the first.
    void RemoveChildren(QTreeWidgetItem* item);

    // Builds a node that is not yet in the tree: used to add many children
    // at once with AdoptChildren. The keys are checked there.
    QTreeWidgetItem* MakeNode(QString key, QString text, int image) const;
    // Places prepared nodes (and their children) as last children of
    // `parent`. A node whose key is in the tree already (or earlier in the
    // list) is dropped, and the node that has the key takes its caption.
    void AdoptChildren(QTreeWidgetItem* parent, QList<QTreeWidgetItem*> nodes);

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void indexSubtree(QTreeWidgetItem* item);
    void unindexSubtree(QTreeWidgetItem* item);

    QList<QIcon> icons_;
    QHash<QString, QTreeWidgetItem*> index_;
    Resolver resolver_;
    bool expandButtons_ = true;
};

} // namespace qv
