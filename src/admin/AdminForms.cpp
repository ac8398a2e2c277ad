#include "AdminForms.h"

#include "frmSecurityD.h"
#include "core/loader/WindowLoader.h"

namespace qv::admin
{

void RegisterAdminForms()
{
    RegisterForm(QStringLiteral("frmSecurityD"), [] { return new frmSecurityD; });
}

} // namespace qv::admin
