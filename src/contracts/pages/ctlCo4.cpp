// The coordination and approvals page: one record of what was sent for
// coordination or approval (`contract_coordination_approval`), captioned in
// the record tree by its coordination type.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Builds the description a RecordPage is made from. ContractSubPage supplies the starting
// description, PageDefaults the placing for rows that set none of their own, and PageRows writes
// each added row into d, so d is complete only after the last add. The number in a control name is
// its index within its kind: {InputKind::Combo, 0} refers to cmbLookup(0), the coordination type.
PageDescription ctlCo4Description()
{
    PageDescription d = ContractSubPage(4, "AP", 6630, 5925, 5880, " Coordination / Approvals",
                                        {InputKind::Combo, 0});
    PageDefaults at;
    at.left = 1770;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblBudget");
    PageRows rows(d, at);
    rows.add("txtInput(0)", "record_no", "", 30).hidden().left(3390).width(780).maxLength(15);
    rows.add("cmbLookup(0)", "coord_type", "Coordination Type:", 345).lookup(37);
    rows.add("txtInput(1)", "description", "Description:", 715).multiLine();
    rows.add("wwDate(0)", "date_sent", "Date Sent:", 1440);
    rows.add("wwDate(1)", "last_follow_up_date", "Last Follow-Up:", 1815);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 2190);
    rows.add("wwDate(3)", "date_received", "Date Received:", 2550);
    rows.add("wwDate(4)", "date_due_back", "Date Due Back:", 2925);
    rows.add("cmbLookup(1)", "coordinator_id", "Coordination By:", 3300).table(ComboUsers);
    rows.add("wwDate(5)", "coord_date", "Coordination Date:", 3645);
    // The 1 points at cmbLookup(1), the coordinator's list of users, so renumbering that combo
    // means changing this call too.
    rows.add("cmbLookup(2)", "approver_id", "Approved By:", 4005).copyOf(1);
    rows.add("wwDate(6)", "apprv_date", "Approval Date:", 4365);
    rows.add("cmbLookup(3)", "office", "Office:", 4725).table(ComboOffices);
    rows.add("txtInput(2)", "remarks", "Remarks:", 5085).multiLine().maxLength(60);
    // An empty coordination type gives the caption No Coordination Type.
    d.treeText = {{InputKind::Combo, 0}, true, true, QStringLiteral("No Coordination Type")};
    return d;
}

} // namespace qv
