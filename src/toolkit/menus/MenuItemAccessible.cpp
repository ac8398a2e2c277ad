/*
 * Answers assistive technology for actions shown in a menu or menu bar.
 * InstallMenuItemAccessibility registers menuItemFactory with Qt, which calls it when an interface
 * for an object is asked for; the factory wraps an action that has a menu owner and declines the
 * rest. The wrapper reads the action and its owner afresh on each call, and takes name and help
 * from the two public functions, which rely on the caption parser. Requests to press or open an
 * item go through doAction.
 */
#include "MenuItemAccessible.h"

#include "MenuCaption.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace qv
{

namespace
{

// The menu or menu bar that shows the action; an item shown nowhere else is
// left to Qt.
QWidget* menuOwner(const QAction* action)
{
    if (!action)
        return nullptr;
    // An action may also sit on tool bars or buttons, so other objects are passed over. The first
    // menu or menu bar in the list counts as the owner, and geometry and focus are then read from
    // that one.
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
            return static_cast<QWidget*>(o);
    return nullptr;
}

// "E&xit\tCtrl+Q" reads "Exit"; "&&" stays as one "&".
QString withoutMarkers(const QString& text)
{
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    QString out;
    out.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&')) {
            // The second "&" of a pair is consumed here, so it cannot start a marker of its own:
            // "R&&D" gives "R&D". A single "&", even at the very end, is dropped.
            if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('&'))
                out += label.at(++i);
            continue;
        }
        out += label.at(i);
    }
    return out.trimmed();
}

// Presents one action as an accessible menu item. It holds the action without owning it and caches
// nothing, so a change of text, state or owner shows in the next answer.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menuOwner(action_); }
    QObject* object() const override { return action_; }

    QWindow* window() const override
    {
        // A menu has no window of its own until it first opens.
        for (QWidget* w = menuOwner(action_); w; w = w->parentWidget())
            if (QWindow* handle = w->window()->windowHandle())
                return handle;
        return nullptr;
    }

    QAccessibleInterface* parent() const override
    {
        QWidget* owner = menuOwner(action_);
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !action_ || !action_->menu())
            return nullptr;
        return QAccessible::queryAccessibleInterface(action_->menu());
    }

    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A submenu is the sole child, so the index is 0 or nothing.
        return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* sub = child(0);
        return sub && sub->rect().contains(x, y) ? sub : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!action_)
            return {};
        switch (t) {
        case QAccessible::Name:
            return MenuItemAccessibleName(action_);
        case QAccessible::Description:
            return MenuItemHelpText(action_);
        case QAccessible::Accelerator: {
            if (!action_->shortcut().isEmpty())
                return action_->shortcut().toString(QKeySequence::NativeText);
            const QChar key = MenuMnemonic(action_->text());
            // MenuMnemonic returns "&" for a literal "&&", which is no key. For "E&xit" the result
            // is the native Alt prefix followed by "X".
            if (key.isNull() || key == QLatin1Char('&'))
                return {};
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + key.toUpper();
        }
        default:
            return {};
        }
    }

    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QWidget* owner = menuOwner(action_);
        if (!owner || !owner->isVisible())
            return {};
        QRect r;
        if (auto* menu = qobject_cast<QMenu*>(owner))
            r = menu->actionGeometry(action_);
        else if (auto* bar = qobject_cast<QMenuBar*>(owner))
            r = bar->actionGeometry(action_);
        // actionGeometry is relative to the owner, while accessibility clients expect screen
        // coordinates.
        return r.isValid() ? QRect(owner->mapToGlobal(r.topLeft()), r.size()) : QRect();
    }

    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QWidget* owner = menuOwner(action_);
        // This test comes before any use of action_; menuOwner above it accepts null.
        if (!action_ || !owner) {
            s.invalid = true;
            return s;
        }
        const auto item = ParseMenuCaption(StoredMenuCaption(action_));
        // An item whose stored caption begins with "!" can be visible to Qt and still not be
        // drawn, so the caption is asked too. A caption that cannot be parsed leaves the decision
        // to Qt's flags.
        if (!action_->isVisible() || !owner->isVisible() || (item && item->hidden()))
            s.invisible = true;
        if (action_->isSeparator() || !action_->isEnabled()) {
            s.disabled = true;
        } else {
            s.focusable = true;
            QAction* active = nullptr;
            if (auto* menu = qobject_cast<QMenu*>(owner))
                active = menu->activeAction();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner))
                active = bar->activeAction();
            // The active item of an owner that is off screen does not count as focused.
            s.focused = active == action_ && owner->isVisible();
        }
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!action_ || action_->isSeparator() || !action_->isEnabled())
            return {};
        // One action is offered, and doAction accepts the same pairing: opening for an item with a
        // submenu, pressing for one without.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override
    {
        if (!action_ || action_->isSeparator() || !action_->isEnabled())
            return;
        if (name == pressAction() && !action_->menu()) {
            // As a click does: the open menus close before the item runs.
            for (int open = 0; open < 32; ++open) {
                // Hiding the front popup makes the one beneath it the active popup, so a chain of
                // submenus closes from the innermost outwards. The limit of 32 ends the loop even
                // if a menu stays open.
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    break;
                menu->hide();
            }
            // What the item runs may open a box that waits for the user:
            // the caller, a screen reader waiting on the bus, gets its
            // answer first.
            QTimer::singleShot(0, action_, [item = QPointer<QAction>(action_)] {
                // The item may have been deleted or disabled between the request and this later
                // turn of the event loop; the QPointer reads null in the first case.
                if (item && item->isEnabled())
                    item->trigger();
            });
        } else if (name == showMenuAction() && action_->menu()) {
            // The same request closes a submenu that is already open. Opening goes through the
            // owner's active item, not through a popup call on the submenu.
            if (action_->menu()->isVisible()) {
                action_->menu()->hide();
            } else if (auto* menu = qobject_cast<QMenu*>(menuOwner(action_))) {
                menu->setActiveAction(action_);
            } else if (auto* bar = qobject_cast<QMenuBar*>(menuOwner(action_))) {
                bar->setActiveAction(action_);
            }
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (!action_ || name != pressAction() || action_->shortcut().isEmpty())
            return {};
        return {action_->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QAction* action_;
};

QAccessibleInterface* menuItemFactory(const QString& key, QObject* object)
{
    // Qt offers an object under its own class name and then under those of its base classes, so
    // subclasses of QAction get here as well. Null means the factory does not handle the object.
    if (key != QLatin1String("QAction"))
        return nullptr;
    auto* action = qobject_cast<QAction*>(object);
    return menuOwner(action) ? new MenuItemAccessible(action) : nullptr;
}

} // namespace

QString MenuItemAccessibleName(const QAction* action)
{
    if (!action)
        return {};
    QString shown = action->text();
    // A stored caption put into the text reads by its shown part.
    if (shown.contains(QLatin1Char('|'))) {
        // "|Printer Options|&Printer" becomes "&Printer" here and "Printer" below. If the closing
        // bar is missing, the text is kept as it is.
        if (const auto item = ParseMenuCaption(shown))
            shown = item->sMenuText;
    }
    return withoutMarkers(shown);
}

QString MenuItemHelpText(const QAction* action)
{
    if (!action)
        return {};
    if (!action->statusTip().isEmpty())
        return action->statusTip();
    // Reached only without a status tip; an unreadable caption gives an empty help text.
    const auto item = ParseMenuCaption(StoredMenuCaption(action));
    return item ? item->sMenuHelp : QString();
}

void InstallMenuItemAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(menuItemFactory);
}

} // namespace qv
