/*
 * Registers the report windows with the window loader by name, each with a factory that builds a
 * new window when it is called, and registers the report runners in the same call, so "O&K" finds
 * its report.
 */
#include "ReportForms.h"

#include "CriteriaWindow.h"
#include "ReportRunners.h"
#include "core/loader/WindowLoader.h"
#include "frmRptSettings.h"

namespace qv::reports
{

void RegisterReportForms()
{
    RegisterForm(QStringLiteral("frmRptSettings"), [] { return new frmRptSettings; });
    RegisterForm(QStringLiteral("frmReportContract"),
                 [] { return new CriteriaWindow(ContractCriteriaDescription()); });
    RegisterForm(QStringLiteral("frmReportProp"),
                 [] { return new CriteriaWindow(ProposalCriteriaDescription()); });
    RegisterForm(QStringLiteral("frmReportVendor"),
                 [] { return new CriteriaWindow(VendorCriteriaDescription()); });
    RegisterReportRunners();
}

} // namespace qv::reports
