#pragma once

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace qv
{

// The accessible items of a view that draws its own rows: each made when a
// screen reader first asks for it, kept by a number (its row, its cell), at
// most `most` at once, and all let go together when the rows change, so that
// a view of a million rows never holds an item for each. The number is wide
// enough for every cell of a list of any length.
class AccessibleItems
{
public:
    explicit AccessibleItems(qsizetype most = 4096) : most_(most) {}
    ~AccessibleItems() { forget(); }
    AccessibleItems(const AccessibleItems&) = delete;
    AccessibleItems& operator=(const AccessibleItems&) = delete;

    // The item for `number`, made by `make` when there is none.
    template <class Make> QAccessibleInterface* item(qint64 number, Make make)
    {
        if (const auto at = ids_.constFind(number); at != ids_.cend())
            return QAccessible::accessibleInterface(*at);
        if (ids_.size() >= most_)
            forget();
        QAccessibleInterface* made = make();
        ids_.insert(number, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    // Room for `count` more items at once: the items of one answer all
    // stay alive until it is given.
    void makeRoom(qsizetype count)
    {
        if (ids_.size() + count > most_)
            forget();
    }
    qsizetype most() const { return most_; }
    // The number an item was made for; -1.
    qint64 numberOf(const QAccessibleInterface* item) const
    {
        for (auto at = ids_.cbegin(); at != ids_.cend(); ++at)
            if (QAccessible::accessibleInterface(at.value()) == item)
                return at.key();
        return -1;
    }
    void forget()
    {
        for (const QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

private:
    QHash<qint64, QAccessible::Id> ids_;
    qsizetype most_;
};

// An item of such a view (a row, a cell): no object or children of its own,
// its parent the view's own interface.
template <class View> class AccessibleViewItem : public QAccessibleInterface
{
public:
    explicit AccessibleViewItem(View* view) : view_(view) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    // Where a row's cell stands on the screen.
    QRect screenRect(const QModelIndex& index) const
    {
        const QRect r = view_->visualRect(index);
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QPointer<View> view_;
};

// Installs a factory of accessible interfaces, once however often asked.
inline void InstallAccessFactory(QAccessible::InterfaceFactory factory)
{
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

} // namespace qv
