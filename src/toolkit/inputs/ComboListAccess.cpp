// What a screen reader hears of a drop-down's open list: a list whose
// children are its rows, each read by the text it shows, with whether it is
// chosen, and pressed as a click picks it. A row's object is made when it is
// asked for and let go when the rows change: a list of a million rows holds
// a few at a time.

#include "ComboListView.h"
#include "ComboRows.h"
#include "core/style/AccessibleItems.h"

#include <QAccessibleWidget>

namespace qv
{

namespace
{

class ComboRowAccess : public AccessibleViewItem<ComboListView>, public QAccessibleActionInterface
{
public:
    ComboRowAccess(ComboListView* view, int row) : AccessibleViewItem(view), row_(row) {}

    bool isValid() const override
    {
        return view_ && view_->model() && row_ < view_->model()->rowCount(view_->rootIndex());
    }
    QModelIndex index() const
    {
        return isValid() ? view_->model()->index(row_, 0, view_->rootIndex()) : QModelIndex();
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QModelIndex at = index();
        const QString shown = at.data(Qt::AccessibleTextRole).toString();
        return (shown.isEmpty() ? at.data().toString() : shown).trimmed();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? screenRect(index()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        const QModelIndex at = index();
        s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(at);
        s.focused = view_->hasFocus() && view_->currentIndex() == at;
        const QRect r = view_->visualRect(at);
        s.invisible = !view_->isVisible() || !view_->viewport()->rect().intersects(r);
        s.offscreen = s.invisible;
        return s;
    }
    int row() const { return row_; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // As a click on the row: the drop-down closes on it. A list not open
    // has nothing to click on.
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            clickLater(index(), false, [](ComboListView*, const QModelIndex&) {});
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int row_;
};

class ComboListAccess : public QAccessibleWidget
{
public:
    explicit ComboListAccess(ComboListView* view) : QAccessibleWidget(view, QAccessible::List) {}

    ComboListView* view() const { return static_cast<ComboListView*>(widget()); }
    int childCount() const override
    {
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return items_.item(index, [&] { return new ComboRowAccess(view(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return items_.numberOf(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }
    // The rows changed from `row` on: their objects go.
    void forgetFrom(int row) { items_.forgetFrom(row); }

private:
    mutable AccessibleItems items_{512};
};

QAccessibleInterface* ComboListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qv::ComboListView"))
        if (auto* view = qobject_cast<ComboListView*>(object))
            return new ComboListAccess(view);
    return nullptr;
}

} // namespace

void InstallComboListAccess()
{
    InstallAccessFactory(ComboListFactory);
}

void ForgetComboListAccess(ComboListView* view, int fromRow)
{
    // Asked whether or not a reader listens now: rows a reader was given
    // (also one asking in-process) must not outlive the rows they read.
    if (auto* access = dynamic_cast<ComboListAccess*>(QAccessible::queryAccessibleInterface(view)))
        access->forgetFrom(fromRow);
}

} // namespace qv
