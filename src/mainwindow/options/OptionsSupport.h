#pragma once

#include <QString>

namespace qv
{

class clsDIALOGS;

// Windows that keep their own look when the options change: the options
// dialog, the wizard, the about box, the splash and the login window
// (names compared without regard to case).
bool KeepsOwnStyle(const QString& formName);

// The nine record windows, whose page tool bar and side-panel tree follow the
// user's fonts and colours too.
bool IsRecordWindow(const QString& formName);

// Gives every open window, in the order they were loaded, the user's fonts
// and form colour, except the windows that keep their own look. With
// `recordWindows` each record window (a RestyledRecordWindow) first rebuilds
// its page tool bar and restyles its side-panel tree. Every call stands on
// its own: a call that fails is passed over.
void RestyleOpenForms(bool recordWindows);

// Has the main window (a MainWindowSettings) apply its display settings
// again; `optionForm` true keeps its present place and state. Nothing
// happens without such a main window.
void InitializeMainWindow(bool optionForm);

// The program's common dialogs object; throws qv::Error (object required)
// before it exists.
clsDIALOGS* RequireDialogs();

} // namespace qv
