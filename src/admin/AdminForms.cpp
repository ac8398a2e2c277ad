#include "AdminForms.h"

#include "frmAudit.h"
#include "frmSecurityD.h"
#include "core/loader/WindowLoader.h"

namespace qv::admin
{

void RegisterAdminForms()
{
    RegisterForm(QStringLiteral("frmSecurityD"), [] { return new frmSecurityD; });
    RegisterForm(QStringLiteral("frmAudit"), [] { return new frmAudit; });
}

} // namespace qv::admin
