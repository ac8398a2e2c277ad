#include "NavigationForms.h"

#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "frmGoTo.h"
#include "frmSearch.h"

#include <QMainWindow>

namespace qv
{

void RegisterNavigationForms()
{
    // The search window stands on its own beside the main window.
    RegisterForm(QStringLiteral("frmSearch"), [] { return new frmSearch; });
    RegisterForm(QStringLiteral("frmGoTo"), [] { return new frmGoTo(MainWindow); });
}

} // namespace qv
