// The performance bonds page: one bond of a contract with its dates, type
// and whether it is required, a row of `performance_bond` numbered by the
// save. The one legal page with a check box, stored as 0 or 1.

#include "LegalInputs.h"
#include "LegalPages.h"
#include "records/RecordPage.h"

namespace qv
{

using namespace legal;

PageDescription ctlCoL4Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoL4");
    d.pageCode = QStringLiteral("PE");
    d.frameNumber = 4;
    d.width = 6645;
    d.height = 4200;
    d.labelPrefix = QStringLiteral("lblContract1");
    d.frames = {ContractFrame("Performance Bonds", {30, 0, 6555, 4140}, {InputKind::Text, 1})};

    PageDefaults at;
    at.left = 1785;
    at.labelGap = 60;
    at.labelArray = d.labelPrefix;
    at.date = {1530, 300};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "bond_key", "", 0).hidden().maxLength(15).left(5220).size(405, 315);
    rows.add("txtInput(1)", "bond_number", "Bond #", 360).maxLength(30).untagged().width(2895);
    rows.add("txtInput(2)", "description", "Description:", 745).multiLine().height(945);
    rows.add("wwDate(0)", "date_bond_required", "Bond Required:", 1755);
    rows.add("wwDate(1)", "date_bond_received", "Bond Received:", 1760).left(4890).width(1500);
    rows.add("wwDate(2)", "date_bond_returned", "Bond Returned:", 2130);
    rows.add("wwDate(3)", "date_bond_renewed", "Bond Renewed:", 2130).left(4890).width(1500);
    rows.add("wwDate(4)", "date_bond_expires", "Bond Expires:", 2505);
    rows.add("wwDate(5)", "bond_tickler_date", "Tickler Date:", 2500).left(4890).width(1500);
    records::PageRow required =
        rows.add("chkInput(0)", "bond_required", "Bond Required:", 2880).size(300, 240);
    required.spec().labelBeside = true;
    rows.add("cmbLookup(0)", "bond_type", "Bond Type:", 3180).lookup(52);
    rows.add("txtInput(3)", "bond_issued_by", "Bond Issued By:", 3555).maxLength(50).height(300);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 1};
    return d;
}

} // namespace qv
