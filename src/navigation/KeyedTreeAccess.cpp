// What a screen reader hears of a keyed tree: a tree whose rows in sight are
// its items, each with its caption, whether it is open, and the actions a
// click and a double-click have: a category of a million records open in it
// gives a reader that asks for every child a screenful of items, and the
// reader follows the row chosen.

#include "KeyedTree.h"
#include "KeyedTreeRows.h"
#include "core/style/AccessibleItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <utility>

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
    QRect rect() const override { return isValid() ? screenRect(index()) : QRect(); }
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
            clickLater(index(), false, [](KeyedTree* view, const QModelIndex& at) {
                // A tree not shown: the row is chosen, and the tree is told.
                view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
                TellClicked(view, at, false);
            });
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
        // Items stand for rows: when rows move they are made again. Rows
        // added or taken leave every row above them where it was, and its
        // item with it: a category counted on in steps, its rows added at
        // each, keeps the rows in sight above them readable meanwhile.
        items_.follow(tree->shownRows(), tree, [](int row) { return qint64(row); });
        // A reader follows the row chosen.
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree,
                         [this](const QModelIndex& current) {
                             if (!QAccessible::isActive() || !current.isValid() ||
                                 !this->tree()->hasFocus())
                                 return;
                             if (QAccessibleInterface* item = itemOf(current.row())) {
                                 QAccessibleEvent event(item, QAccessible::Focus);
                                 QAccessible::updateAccessibility(&event);
                             }
                         });
    }

    int childCount() const override { return inSight().second; }
    QAccessibleInterface* child(int index) const override
    {
        const auto [first, count] = inSight();
        return index < 0 || index >= count ? nullptr : itemOf(first + index);
    }
    // A row out of sight is no child: -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const qint64 row = items_.numberOf(child);
        const auto [first, count] = inSight();
        return row >= first && row < first + count ? int(row - first) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = tree()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = tree()->indexAt(at);
        return index.isValid() ? itemOf(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = tree()->currentIndex();
        return current.isValid() && tree()->hasFocus() ? itemOf(current.row()) : nullptr;
    }

private:
    KeyedTree* tree() const { return static_cast<KeyedTree*>(widget()); }
    // The first row in sight and how many there are.
    std::pair<int, int> inSight() const
    {
        const QModelIndex first = tree()->indexAt(QPoint(0, 0));
        if (!first.isValid())
            return {0, 0};
        const QModelIndex last =
            tree()->indexAt(QPoint(0, std::max(0, tree()->viewport()->height() - 1)));
        const int end = last.isValid() ? last.row() : tree()->shownRows()->rowCount() - 1;
        return {first.row(), std::max(0, end - first.row() + 1)};
    }
    // The item of a row shown, made when first asked for.
    QAccessibleInterface* itemOf(int row) const
    {
        if (row < 0 || row >= tree()->shownRows()->rowCount())
            return nullptr;
        return items_.item(row, [&] { return new ItemAccess(tree(), row); });
    }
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
