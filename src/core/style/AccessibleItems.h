#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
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
    // The items from `number` on go; those before it stay as they were
    // (rows added or taken further down leave the rows above in place).
    void forgetFrom(qint64 number)
    {
        for (auto at = ids_.begin(); at != ids_.end();) {
            if (at.key() >= number) {
                QAccessible::deleteAccessibleInterface(at.value());
                at = ids_.erase(at);
            } else {
                ++at;
            }
        }
    }
    // Follows the rows of `rows` while `context` lives: rows added or
    // taken let go of the items from their place on (`firstAt(row)`: the
    // first number an item of that row has), a new layout (a sort) of every
    // row's, a reset of them all. Items numbered before the first row's (a
    // list's headings) stay through a sort: a reader that pressed one to
    // sort is still on it.
    template <class FirstAt>
    void follow(const QAbstractItemModel* rows, const QObject* context, FirstAt firstAt)
    {
        const auto from = [this, firstAt](const QModelIndex&, int first) {
            forgetFrom(firstAt(first));
        };
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, context, from);
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, context, from);
        QObject::connect(rows, &QAbstractItemModel::modelReset, context, [this] { forget(); });
        QObject::connect(rows, &QAbstractItemModel::layoutChanged, context,
                         [this, firstAt] { forgetFrom(firstAt(0)); });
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

// A click (a double click with `twice`) as the mouse gives it on the middle
// of what `target` shows of `place`: the left button pressed and let go
// there. False where none of it is shown to be clicked on.
inline bool ClickAsTheMouse(QWidget* target, const QRect& place, bool twice)
{
    const QRect shown = place.intersected(target->rect());
    if (!target->isVisible() || shown.isEmpty())
        return false;
    const QPoint at = shown.center();
    const QPointF inWindow(target->mapTo(target->window(), at));
    const QPointF onScreen(target->mapToGlobal(at));
    // What the window does on a click may close it.
    const QPointer<QWidget> alive(target);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        if (!alive)
            return;
        QMouseEvent event(type, QPointF(at), inWindow, onScreen, Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(alive.data(), &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    return true;
}

// A click on the cell at `index` (a double click with `twice`) as the mouse
// gives it: the row brought into sight and clicked on. The view, and every
// window that watches its clicks to show or open the row's record, then act
// as for the mouse. False where the cell is not shown to be clicked on.
inline bool ClickAsTheMouse(QAbstractItemView* view, const QModelIndex& index, bool twice)
{
    if (!view->isVisible() || !index.isValid())
        return false;
    view->scrollTo(index);
    return ClickAsTheMouse(view->viewport(), view->visualRect(index), twice);
}

// What a view not shown is told instead of a click (a double click with
// `twice`) on the row at `at`, once the row is chosen: what the mouse would
// have made it signal.
inline void TellClicked(QAbstractItemView* view, const QModelIndex& at, bool twice)
{
    if (!twice) {
        emit view->clicked(at);
        return;
    }
    emit view->doubleClicked(at);
    emit view->activated(at);
}

// A click on the heading of `column` as the mouse gives it, the column
// brought into sight first. False where the heading is not shown to be
// clicked on.
inline bool ClickHeadingAsTheMouse(QAbstractItemView* view, QHeaderView* header, int column)
{
    if (!header || header->isSectionHidden(column))
        return false;
    if (const QModelIndex top = view->indexAt(QPoint(0, 0)); top.isValid())
        view->scrollTo(top.siblingAtColumn(column));
    return ClickAsTheMouse(header->viewport(),
                           QRect(header->sectionViewportPosition(column), 0,
                                 header->sectionSize(column), header->height()),
                           false);
}

// The action that chooses a row as a double click does.
inline const QString& ActivateAction()
{
    static const QString name = QStringLiteral("Activate");
    return name;
}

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

    // Runs `run(view)` once the screen reader that asked for it has its
    // answer, where the view is still there: what a click runs may open a
    // box that waits for the user, and the reader's call would wait with it.
    template <class Run> void later(Run run) const
    {
        if (!view_)
            return;
        const QPointer<View> view = view_;
        QTimer::singleShot(0, view.data(), [view, run] {
            if (view)
                run(view.data());
        });
    }

    // A click on the cell at `index` (a double click with `twice`) as the
    // mouse gives it (see ClickAsTheMouse()), made later(). `otherwise(view,
    // index)` where the cell is not shown to be clicked on.
    template <class Otherwise>
    void clickLater(const QModelIndex& index, bool twice, Otherwise otherwise) const
    {
        if (!index.isValid())
            return;
        later([at = QPersistentModelIndex(index), twice, otherwise](View* view) {
            if (at.isValid() && !ClickAsTheMouse(view, at, twice))
                otherwise(view, QModelIndex(at));
        });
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
