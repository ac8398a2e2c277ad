/*
 * Gives the window loader one factory per administration window, keyed by name.
 */
#include "AdminForms.h"

#include "core/Globals.h"
#include "frmAudit.h"
#include "frmDataIO.h"
#include "frmSecurityD.h"

#include "core/loader/WindowLoader.h"
#include <QMainWindow>

namespace qv::admin
{

void RegisterAdminForms()
{
    RegisterForm(QStringLiteral("frmSecurityD"), [] { return new frmSecurityD; });
    RegisterForm(QStringLiteral("frmAudit"), [] { return new frmAudit; });
    // MainWindow is read when the factory runs, not at registration, so it may be set later.
    RegisterForm(QStringLiteral("frmDataIO"), [] { return new frmDataIO(MainWindow); });
}

} // namespace qv::admin
