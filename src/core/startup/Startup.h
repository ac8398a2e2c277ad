#pragma once

#include <QString>
#include <functional>
#include <optional>

class QMainWindow;
class QObject;

namespace qv
{

// The program's start: database configuration, splash, settings, command
// line, connection and schema, then the login window or the built-in
// administrator, then the main window. Returns once the login window or the
// main window is shown; a failure that stops the start ends the program.
// `commandLine` is the program's arguments, without its own name.
void Main(const QString& commandLine);

// Creates, loads and shows the main window (held in MainWindow), then the
// common-dialog object (held in Dialogs). A failure is reported and ends the
// program.
void LoadFormMain();

// Whether users must log in: the table `security` holds a row with a user id.
// Nothing when the count could not be read (already reported).
std::optional<bool> SecurityEnabled();

// Releases the common-dialog object (the main window's unload).
void ReleaseDialogs();

// How the main window and the common-dialog object are made: the program
// installs its classes here, so the start-up does not depend on them.
// The main window's constructor is its load: it builds the window and, last,
// switches AuditEnabled on.
using MainWindowFactory = std::function<QMainWindow*()>;
void SetMainWindowFactory(MainWindowFactory factory);
using DialogsFactory = std::function<QObject*()>;
void SetDialogsFactory(DialogsFactory factory);

// Registers the windows of the start-up subsystem that open by name
// (frmAbout, frmPassword, frmTip) with the window loader.
void RegisterStartupForms();

// The pauses of the start, in milliseconds (100; tests may shorten them).
void setStartupPause(int milliseconds);

} // namespace qv
