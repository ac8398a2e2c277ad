/*
 * Clears the program-wide state in one call: texts become empty, numbers zero, flags off and the
 * two object pointers null, without deleting the objects they pointed at.
 */
#include "Globals.h"

namespace qv
{

void ResetGlobals()
{
    CurrentUserID.clear();
    SecurityLevel = 0;
    ConnectString.clear();
    DBType = 0;
    MainWindow = nullptr;
    Dialogs = nullptr;
    AuditEnabled = false;
    SavePrompt = false;
    NoDatabase = false;
    NoSubclass = false;
    LastErrorAnswer = 0;
    RequestedFontType = 0;
    FontSettings = {};
    ScreenWidth = ScreenHeight = ScreenLeft = ScreenTop = 0;
    SaveWindowPosition = ToolbarCaption = ToolBarVisible = ToolTipVisible = false;
    ShowAllCombo = ShowTreeview = false;
    FormColor = MDIColor = InputColor = FocusForeColor = FocusBackColor = 0;
}

} // namespace qv
