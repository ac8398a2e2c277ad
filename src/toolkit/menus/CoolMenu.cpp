/*
 * Gives a main window's menus a caption-driven look and key handling, and takes both off again.
 * One Installation per window holds the settings, the shared style and the list of menus it has
 * hooked; a static table finds it by window. Before a menu shows, its captions are read again,
 * hovering feeds the help callback, and key presses pass through an event filter to
 * ChooseMenuItemByKey. The font and colour functions change settings that the style reads through
 * a pointer, so they need InstallOwnerDrawnMenus to have run first.
 */
#include "CoolMenu.h"

#include "CoolMenuStyle.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace qv
{

namespace
{

// One window's installed menus.
class Installation : public QObject
{
public:
    Installation(QMainWindow* window, MenuHelpCallback help, QList<MenuImage> images)
        : window_(window), help_(std::move(help))
    {
        settings_.images = std::move(images);
        style_ = new CoolMenuStyle(&settings_);
        // setStyle on a widget takes no ownership, so the Installation becomes the style's parent
        // and deletes it.
        style_->setParent(this);
        QMenuBar* bar = window->menuBar();
        bar->setStyle(style_);
        connect(bar, &QMenuBar::hovered, this, [this] { raiseHelp({}, {}, true); });
        for (QAction* a : bar->actions())
            if (a->menu())
                installMenu(a->menu());
    }

    // The style is a child of this object and dies right after this body, so the surviving menus
    // and the bar must drop it here first.
    ~Installation() override
    {
        if (windowGone_)
            return;
        for (const QPointer<QMenu>& m : menus_) {
            if (!m)
                continue;
            m->removeEventFilter(this);
            disconnect(m, nullptr, this, nullptr);
            m->setStyle(nullptr);
        }
        // menuWidget is asked first because menuBar() would create a new bar for a window that has
        // none.
        if (window_ && window_->menuWidget()) {
            disconnect(window_->menuBar(), nullptr, this, nullptr);
            window_->menuBar()->setStyle(nullptr);
        }
    }

    WndCoolMenu& settings() { return settings_; }
    // The window is being destroyed: its menus go with it.
    void windowGone() { windowGone_ = true; }

    void applyFont()
    {
        if (!window_)
            return;
        QFont f = window_->font();
        // The size counts when a face is named; with an empty FontName the menus get the window's
        // own font back, size included.
        if (!settings_.FontName.isEmpty()) {
            f.setFamily(settings_.FontName);
            f.setPointSize(qMax(1, settings_.FontSize));
        }
        window_->menuBar()->setFont(f);
        for (const QPointer<QMenu>& m : menus_)
            if (m)
                m->setFont(f);
        window_->menuBar()->update();
    }

    void redraw()
    {
        if (window_)
            window_->menuBar()->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* menu = qobject_cast<QMenu*>(watched);
            auto* key = static_cast<QKeyEvent*>(event);
            // Keypad digits carry an extra modifier that must not hide a match. With Ctrl or Meta
            // held the key is left to QMenu.
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (menu && key->text().size() == 1 && key->text().at(0).isPrint() &&
                (mods & ~(Qt::ShiftModifier | Qt::AltModifier)) == 0)
                return ChooseMenuItemByKey(menu, key->text().at(0));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void installMenu(QMenu* menu)
    {
        // convert calls this for each submenu at every showing, so a menu already listed must be
        // skipped; otherwise its connections would pile up and a cyclic menu would recurse without
        // end.
        for (const QPointer<QMenu>& m : menus_)
            if (m == menu)
                return;
        menus_.append(menu);
        menu->setStyle(style_);
        // Separators stand where the captions put them.
        menu->setSeparatorsCollapsible(false);
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { convert(menu); });
        connect(menu, &QMenu::hovered, this, [this](QAction* a) { hovered(a); });
        connect(menu, &QMenu::aboutToHide, this, [this] { menuClosing(); });
        convert(menu);
    }

    // Picks up what the window changed in a menu while it was closed:
    // captions that became separators and submenus added since.
    void convert(QMenu* menu)
    {
        ErrorScope es(QStringLiteral("mCoolMenu-OnInitMenuPopup"));
        try {
            es.at(10);
            for (QAction* a : menu->actions()) {
                const auto item = ParseMenuCaption(StoredMenuCaption(a));
                if (item && item->separator && !a->isSeparator())
                    a->setSeparator(true);
                if (a->menu())
                    installMenu(a->menu());
            }
        } catch (...) {
            es.report();
        }
    }

    void hovered(QAction* action)
    {
        if (!action || action->menu()) {
            raiseHelp({}, {}, true);
            return;
        }
        const auto item = ParseMenuCaption(StoredMenuCaption(action));
        if (!item) {
            raiseHelp({}, {}, true);
            return;
        }
        raiseHelp(item->sMenuText, item->sMenuHelp, action->isEnabled());
    }

    // aboutToHide comes while the menu is still the active popup, hence the check one turn of the
    // event loop later. Deleting the Installation cancels a pending check, as it is the timer's
    // context.
    void menuClosing()
    {
        // Moving into a submenu or across the menu bar keeps a menu open;
        // the help clears once every menu has closed.
        QTimer::singleShot(0, this, [this] {
            if (!QApplication::activePopupWidget())
                raiseHelp({}, {}, true);
        });
    }

    void raiseHelp(const QString& text, const QString& help, bool enabled)
    {
        if (help_)
            help_(text, help, enabled);
    }

    QPointer<QMainWindow> window_;
    MenuHelpCallback help_;
    // The style keeps the address of this member, so a changed setting shows at the next paint
    // without being passed on.
    WndCoolMenu settings_;
    CoolMenuStyle* style_ = nullptr;
    QList<QPointer<QMenu>> menus_;
    bool windowGone_ = false;
};

QHash<const QMainWindow*, QPointer<Installation>>& installed()
{
    static QHash<const QMainWindow*, QPointer<Installation>> windows;
    return windows;
}

Installation* installationOf(const QMainWindow* window)
{
    auto it = installed().find(window);
    if (it == installed().end())
        return nullptr;
    // A null pointer means the Installation has been deleted while its entry stayed behind; the
    // stale entry is dropped on this lookup.
    if (!it.value()) {
        installed().erase(it);
        return nullptr;
    }
    return it.value();
}

} // namespace

bool InstallOwnerDrawnMenus(QMainWindow* window, MenuHelpCallback help, QList<MenuImage> images)
{
    if (!window)
        return true;
    if (NoSubclass)
        return false;
    ErrorScope es(QStringLiteral("mCoolMenu-Install"));
    try {
        es.at(10);
        if (installationOf(window))
            Raise(errApplication, QStringLiteral("mCoolMenu"),
                  QStringLiteral("The menus of this window are installed already."));
        es.at(20);
        auto* inst = new Installation(window, std::move(help), std::move(images));
        installed().insert(window, inst);
        // With inst as context the connection ends when RemoveOwnerDrawnMenus deletes it, so this
        // never runs on a dead pointer. The window is half destroyed by now: its address serves as
        // a key and is not followed.
        QObject::connect(window, &QObject::destroyed, inst, [window, inst] {
            installed().remove(window);
            inst->windowGone();
            delete inst;
        });
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

bool RemoveOwnerDrawnMenus(QMainWindow* window)
{
    Installation* inst = window ? installationOf(window) : nullptr;
    if (!inst)
        return false;
    installed().remove(window);
    delete inst;
    return true;
}

bool OwnerDrawnMenusInstalled(const QMainWindow* window)
{
    return installationOf(window);
}

QString MenuFontName(QMainWindow* window, const std::optional<QString>& name)
{
    Installation* inst = installationOf(window);
    if (!name)
        return inst ? inst->settings().FontName : QString();
    if (inst) {
        // An empty name is still a value: it resets the menus to the window's font, while no value
        // merely reads.
        inst->settings().FontName = *name;
        inst->applyFont();
    }
    return *name;
}

std::int32_t MenuFontSize(QMainWindow* window, std::optional<std::int32_t> size)
{
    Installation* inst = installationOf(window);
    if (!size)
        return inst ? inst->settings().FontSize : 0;
    if (inst) {
        inst->settings().FontSize = *size;
        inst->applyFont();
    }
    return *size;
}

std::uint32_t MenuForeColor(QMainWindow* window, std::optional<std::uint32_t> color)
{
    Installation* inst = installationOf(window);
    if (!color)
        return inst ? inst->settings().ForeColor : 0;
    if (inst) {
        inst->settings().ForeColor = *color;
        // Colour alters no measurements, so a repaint of the bar will do; a menu picks it up when
        // it next paints.
        inst->redraw();
    }
    return *color;
}

bool ChooseMenuItemByKey(QMenu* menu, QChar key)
{
    if (!menu)
        return false;
    ErrorScope es(QStringLiteral("mCoolMenu-OnMenuChar"));
    try {
        es.at(10);
        QList<QAction*> matches;
        const QString typed = QString(key).toUpper();
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const auto item = ParseMenuCaption(StoredMenuCaption(a));
            if (!item)
                continue;
            const QChar m = MenuMnemonic(item->sMenuText);
            if (!m.isNull() && QString(m).toUpper() == typed)
                matches.append(a);
        }
        es.at(20);
        if (matches.isEmpty())
            return false;
        if (matches.size() == 1) {
            QAction* a = matches.first();
            // A disabled match is highlighted but not run, and the key still counts as handled.
            menu->setActiveAction(a);
            if (a->isEnabled()) {
                // Chosen at once: Enter on the highlighted item runs it, or
                // opens its submenu.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // The event carries no text, so eventFilter lets it through to QMenu instead of
                // matching it as a mnemonic.
                QCoreApplication::sendEvent(menu, &enter);
            }
            return true;
        }
        // indexOf gives -1 when the highlighted item is not a match, which selects the first; with
        // matches at 0 and 1 and the second highlighted, the second stays. Nothing is run until
        // Enter.
        const int current = int(matches.indexOf(menu->activeAction()));
        menu->setActiveAction(matches.at(current < 0 ? 0 : current));
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

} // namespace qv
