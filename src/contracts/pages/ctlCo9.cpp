// The reporting plan page: one reporting plan of a contract
// (`contract_reporting_plan`). The window files reports under the plan shown
// or saved here; the plan is captioned in the record tree by its report type.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCo9Description()
{
    PageDescription d =
        ContractSubPage(9, "RP", 6630, 5340, 5265, " Reporting Plan ", {InputKind::Combo, 0});
    PageDefaults at;
    at.labelGap = 45;
    at.labelArray = QStringLiteral("lblBudget");
    at.memo = {4605, 720};
    at.date = {1770, 300};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "report_plan_no", "", 15).hidden().left(4185).width(1470).maxLength(15);
    rows.add("cmbLookup(0)", "report_type", "Report Type:", 375).lookup(17);
    rows.add("txtInput(1)", "description", "Description:", 724).multiLine();
    rows.add("cmbLookup(1)", "report_to_id", "Report To:", 1508).table(ComboUsers);
    rows.add("txtInput(2)", "outside_report_to", "Outside Report To:", 1857).maxLength(30);
    rows.add("txtInput(3)", "method", "Method:", 2236).width(3690).maxLength(20).untagged();
    rows.add("cmbLookup(5)", "frequency", "Frequency:", 2615).lookup(41);
    rows.add("wwDate(0)", "first_report_due", "First Report Due:", 2964);
    rows.add("txtInput(4)", "remarks", "Remarks:", 3328).multiLine();
    rows.add("cmbLookup(2)", "criticality", "Criticality:", 4112).lookup(15);
    rows.add("cmbLookup(3)", "priority", "Priority:", 4461).lookup(5);
    rows.add("cmbLookup(4)", "doc_reference", "Doc. Reference:", 4815).table(ComboDocReferences);
    d.treeText = {{InputKind::Combo, 0}, true, true, QStringLiteral("No Report Type")};
    return d;
}

} // namespace qv
