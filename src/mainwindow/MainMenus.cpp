#include "MainMenus.h"

#include "MenuDecoration.h"
#include "MenuTable.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace qv
{

MainMenus::MainMenus(QMainWindow* window) : QObject(window)
{
    QMenuBar* bar = window->menuBar();
    for (const MenuEntry& entry : MainMenuTree())
        addEntry(bar, entry, true);
    // Qt tells an entry's help as the pointer passes over it, disabled or
    // not and whether or not the menus are decorated; the menu-help events
    // say it instead (a single blank for a disabled entry, nothing with
    // "-SUBCLASS"). The tip goes to the bar of an open menu, or to the menu.
    bar->installEventFilter(this);
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->installEventFilter(this);
    if (QMenu* windows = menus_.value(QStringLiteral("mnuWindow"))) {
        connect(windows, &QMenu::aboutToShow, this,
                [this, windows] { emit windowMenuOpening(windows); });
    }
}

bool MainMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QObject::eventFilter(watched, event);
}

QAction* MainMenus::addEntry(QWidget* owner, const MenuEntry& entry, bool topLevel)
{
    if (entry.kind == MenuEntry::Separator) {
        QAction* separator = new QAction(owner);
        separator->setSeparator(true);
        owner->addAction(separator);
        return separator;
    }
    // The action shows (and tells assistive technology) the caption a person
    // sees; the stored form with its help and marks stays in "Caption" for
    // the menu drawing.
    const CaptionParts parts = SplitCaption(entry.caption);
    QAction* action = nullptr;
    if (entry.kind == MenuEntry::Submenu) {
        auto* menu = new QMenu(parts.text, owner);
        menu->setObjectName(entry.name);
        menus_.insert(entry.name, menu);
        action = menu->menuAction();
        for (const MenuEntry& child : entry.children)
            addEntry(menu, child, false);
    } else {
        action = new QAction(parts.text, owner);
        action->setStatusTip(parts.help);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(entry.shortcut);
        if (entry.caption.startsWith(QLatin1Char('#'))) {
            action->setCheckable(true);
            action->setChecked(entry.checked);
        }
        const QString name = entry.name;
        connect(action, &QAction::triggered, this, [this, name] { emit triggered(name); });
    }
    action->setObjectName(entry.name);
    action->setProperty("Caption", entry.caption);
    action->setProperty("TopLevel", topLevel);
    if (!entry.opens.isEmpty())
        action->setProperty("Opens", entry.opens);
    owner->addAction(action);
    actions_.insert(entry.name, action);
    return action;
}

} // namespace qv
