#include "ReminderForms.h"

#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "frmTickler.h"
#include "frmTicklerAdv.h"

#include <QMainWindow>

namespace qv::reminders
{

void RegisterReminderForms()
{
    // Both float over the main window rather than inside its frame.
    RegisterForm(QStringLiteral("frmTickler"), [] { return new frmTickler(MainWindow); });
    RegisterForm(QStringLiteral("frmTicklerAdv"), [] { return new frmTicklerAdv(MainWindow); });
}

} // namespace qv::reminders
