// The contract status page: one dated status entry of a contract
// (`contract_status`), captioned in the record tree by its date.

#include "ContractPages.h"
#include "records/PageRows.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCo8Description()
{
    PageDescription d =
        ContractSubPage(8, "ST", 6645, 2100, 2040, "Contract Status", {InputKind::Date, 0});
    PageDefaults at;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblStatus");
    at.date = {1590, 300};
    at.memo = {4605, 720};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "status_record_no", "", 30)
        .hidden()
        .left(3390)
        .width(825)
        .maxLength(15);
    rows.add("wwDate(0)", "status_date", "Status Date:", 375);
    rows.add("cmbLookup(0)", "status", "Status:", 750).lookup(70);
    rows.add("txtInput(1)", "remarks", "Remarks:", 1125).multiLine().maxLength(60);
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Record")};
    return d;
}

} // namespace qv
