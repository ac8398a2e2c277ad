// What a screen reader hears of a keyed tree: a tree whose rows shown are its
// items, each with its caption, whether it is open, and the actions a click
// and a double-click have.

#include "KeyedTree.h"
#include "KeyedTreeRows.h"
#include "core/style/AccessibleItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace qv
{

namespace
{

class ItemAccess : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemAccess(KeyedTree* tree, int row) : tree_(tree), row_(row) {}

    bool isValid() const override { return tree_ && row_ < tree_->shownRows()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return tree_ && tree_->window() ? tree_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(tree_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return tree_->shownRows()->data(index(), Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = tree_->visualRect(index());
        return QRect(tree_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = tree_->selectionModel()->isSelected(index());
        s.focused = tree_->currentIndex() == index() && tree_->hasFocus();
        const QRect r = tree_->visualRect(index());
        s.invisible = !tree_->viewport()->rect().intersects(r);
        if (hasChildren()) {
            s.expandable = true;
            s.expanded = expanded();
            s.collapsed = !s.expanded;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (isValid() && hasChildren())
            names << toggleAction();
        return names;
    }
    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        if (name == toggleAction()) {
            if (KeyedNode* node = tree_->nodeAtRow(row_))
                tree_->setNodeExpanded(node, !node->isExpanded());
        } else if (name == pressAction()) {
            // As a click: the row is chosen, and the tree is told.
            tree_->selectionModel()->setCurrentIndex(index(), QItemSelectionModel::ClearAndSelect);
            emit tree_->clicked(index());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex index() const { return tree_->shownRows()->index(row_); }
    bool hasChildren() const
    {
        return tree_->shownRows()->data(index(), KeyedTreeRows::HasChildrenRole).toBool();
    }
    bool expanded() const
    {
        return tree_->shownRows()->data(index(), KeyedTreeRows::ExpandedRole).toBool();
    }

    QPointer<KeyedTree> tree_;
    int row_;
};

class TreeAccess : public QAccessibleWidget
{
public:
    explicit TreeAccess(KeyedTree* tree) : QAccessibleWidget(tree, QAccessible::Tree)
    {
        // Items stand for rows: when the rows change they are made again.
        const auto forget = [this] { forgetItems(); };
        KeyedTreeRows* rows = tree->shownRows();
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, tree, forget);
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, tree, forget);
        QObject::connect(rows, &QAbstractItemModel::modelReset, tree, forget);
    }
    ~TreeAccess() override { forgetItems(); }

    int childCount() const override { return tree()->shownRows()->rowCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return items_.item(index, [&] { return new ItemAccess(tree(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return items_.numberOf(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = tree()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = tree()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    KeyedTree* tree() const { return static_cast<KeyedTree*>(widget()); }
    void forgetItems() { items_.forget(); }
    mutable AccessibleItems items_;
};

QAccessibleInterface* makeAccess(const QString& className, QObject* object)
{
    if (className == QLatin1String(KeyedTree::staticMetaObject.className()))
        if (auto* tree = qobject_cast<KeyedTree*>(object))
            return new TreeAccess(tree);
    return nullptr;
}

} // namespace

void InstallKeyedTreeAccess()
{
    InstallAccessFactory(makeAccess);
}

} // namespace qv
