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
// `recordWindows` each record window first rebuilds its page tool bar
// (`BuildToolbar()`) and restyles its side-panel tree `trvMinor`
// (`SetFont()`, `SetColor()`). Every call stands on its own: a window that
// lacks a member or fails is passed over.
void RestyleOpenForms(bool recordWindows);

// Has the main window apply its display settings again through its slot
// `InitializeForm(bool optionForm)`; `optionForm` true keeps its present
// place and state. Nothing happens without a main window or that slot.
void InitializeMainWindow(bool optionForm);

// The program's common dialogs object; throws qv::Error (object required)
// before it exists.
clsDIALOGS* RequireDialogs();

} // namespace qv
