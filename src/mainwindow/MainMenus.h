#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace qv
{

struct MenuEntry;

// The main window's menu bar, built from the menu table. Every entry is a
// QAction named after its control ("mnuPrinter(0)"), holding its stored
// caption in the dynamic property "Caption" and, until the menus are
// decorated, as its text. Choosing an entry says its name through
// `triggered`; the Window menu lists the open child windows below its own
// entry each time it opens. An entry's help reaches the status bar only
// through the menu-help events of the decorated menus (`HelpObj_MenuHelp`),
// never as Qt's own status tip.
class MainMenus : public QObject
{
    Q_OBJECT

public:
    explicit MainMenus(QMainWindow* window);

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    const QHash<QString, QAction*>& actions() const { return actions_; }

signals:
    void triggered(const QString& name);
    // The Window menu is about to open: it asks for its list of windows.
    void windowMenuOpening(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addEntry(QWidget* owner, const MenuEntry& entry, bool topLevel);

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};

} // namespace qv
