// The contract reports page: one report delivered under a reporting plan
// (`contract_reports`). The window writes the contract and the current plan;
// the report is captioned in the record tree by its date.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCo10Description()
{
    PageDescription d =
        ContractSubPage(10, "RE", 6660, 3705, 3615, "Contract Reports", {InputKind::Date, 0});
    PageDefaults at;
    at.labelArray = QStringLiteral("lblBudget");
    at.date = {1710, 300};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "report_number", "", -30).hidden().left(3510).width(705).maxLength(15);
    rows.add("wwDate(0)", "report_date", "Report Date:", 315);
    rows.add("wwDate(1)", "next_due", "Next Due:", 675);
    rows.add("wwDate(2)", "status_date", "Status Date:", 1035);
    rows.add("cmbLookup(0)", "status", "Status:", 1380).lookup(69);
    rows.add("wwDate(3)", "date_approved", "Date Approved:", 1740);
    rows.add("cmbLookup(1)", "approved_by_id", "Approved By:", 2100).table(ComboUsers);
    rows.add("wwDate(4)", "tickler_date", "Tickler Date:", 2460);
    rows.add("txtInput(1)", "remarks", "Remarks:", 2820).multiLine().maxLength(60);
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Record")};
    return d;
}

} // namespace qv
