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

class ItemAccess : public AccessibleViewItem<KeyedTree>, public QAccessibleActionInterface
{
public:
    ItemAccess(KeyedTree* tree, int row) : AccessibleViewItem(tree), row_(row) {}

    bool isValid() const override { return view_ && row_ < view_->shownRows()->rowCount(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return view_->shownRows()->data(index(), Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = view_->selectionModel()->isSelected(index());
        s.focused = view_->currentIndex() == index() && view_->hasFocus();
        const QRect r = view_->visualRect(index());
        s.invisible = !view_->viewport()->rect().intersects(r);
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
            if (KeyedNode* node = view_->nodeAtRow(row_))
                view_->setNodeExpanded(node, !node->isExpanded());
        } else if (name == pressAction()) {
            // As a click: the row is chosen, and the tree is told.
            view_->selectionModel()->setCurrentIndex(index(), QItemSelectionModel::ClearAndSelect);
            emit view_->clicked(index());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex index() const { return view_->shownRows()->index(row_); }
    bool hasChildren() const
    {
        return view_->shownRows()->data(index(), KeyedTreeRows::HasChildrenRole).toBool();
    }
    bool expanded() const
    {
        return view_->shownRows()->data(index(), KeyedTreeRows::ExpandedRole).toBool();
    }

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
