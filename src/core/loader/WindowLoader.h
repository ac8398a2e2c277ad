#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace qv
{

// The multiple-document frame that hosts windows opened by name. The main
// window installs itself as the host; before it exists windows open as
// top-level windows.
class MdiHost
{
public:
    virtual ~MdiHost() = default;
    // Places a child window in the frame (once per window).
    virtual void addChildWindow(QWidget* window) = 0;
    // Brings a window to the front and focuses it.
    virtual void activateChildWindow(QWidget* window) = 0;
    // Rebuilds the window tabs from the open windows.
    virtual void refreshTabs() = 0;
    // Shows a short message in the first panel of the status bar ("Password
    // changed."); the frame that has a status bar overrides it.
    virtual void setStatusText(const QString& text);
    // Shows a text in another panel of the status bar.
    virtual void setStatusPanel(int panel, const QString& text);
    // Counts the unread internal mail again (after a message was sent or
    // read).
    virtual void checkInternalMail();
    // Runs a new-record command of the View menu (6: a new vendor).
    virtual void openNewRecordWindow(int index);
};
void SetMdiHost(MdiHost* host);
MdiHost* CurrentMdiHost();

// A window that refuses a close only until it has ended work of its own (a
// query it stops first) marks itself so as it refuses, and closes by itself
// once the work has ended: whoever asked for the close (the main window's
// Exit) waits for it rather than giving up.
void MarkClosingWhenDone(QWidget* window);
bool IsClosingWhenDone(const QWidget* window);

// The windows the loader knows, by the names of its table (46 names).
const QStringList& FormNames();

// Makes the one instance of a named window; registered by the subsystem
// that owns the window. A window that belongs in the frame sets the dynamic
// property "MDIChild" to true.
using FormFactory = std::function<QWidget*()>;
void RegisterForm(const QString& name, FormFactory factory);
bool IsFormRegistered(const QString& name);

// Makes a window that was created outside the loader (the main window, the
// splash and login windows, the report export dialog) known by its name, so
// that LoadForm reuses it and the combo-list broadcast reaches it. Windows
// made by LoadForm are known already.
void TrackForm(QWidget* window, const QString& name);

// The open instance of a named window (name without regard to case), or
// nullptr.
QWidget* FindOpenForm(const QString& name);
// Every open window opened through the loader.
QList<QWidget*> OpenForms();

// Opens a window by name after the rights check: 1 when the window is ready,
// 0 when refused ("You do not have access to this screen."), when the name is
// not one of the program's windows or no window is registered for it, or on
// a reported failure.
std::int16_t LoadForm(const QString& name, bool show = true);

// 1111, 1100, 1000 or 0 for a window name (as the table spells it, without
// regard to case), the user's security level and a record's owner.
std::int16_t CheckSecurity(const QString& name, const QString& ownerId = QString());

// Rebuilds the main window's window tabs.
void RefreshTabs();

// Asks every open window but the main window to refill its combo lists
// (1 look-up lists, 2 other table lists, any other value both): windows that
// have combo lists are a ComboListWindow (WindowCalls.h).
void RefreshAllComboLists(int kind);

} // namespace qv
