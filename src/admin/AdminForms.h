#pragma once

namespace qv::admin
{

// Makes "frmSecurityD", "frmDataIO" and "frmAudit" known to the window loader.
void RegisterAdminForms();

} // namespace qv::admin
