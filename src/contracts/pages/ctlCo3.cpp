// The contract actions page: one action of a contract (`contract_actions`),
// captioned in the record tree by its action text as it stands.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Starts from the shared one-frame page and adds the action's rows, then sets the tree caption.
// Frame, key rule and focus input come from ContractSubPage, so a change there reaches this page
// too.
PageDescription ctlCo3Description()
{
    PageDescription d =
        ContractSubPage(3, "AC", 6660, 10860, 10800, "Contract Actions", {InputKind::Text, 1});
    PageDefaults at;
    at.labelArray = QStringLiteral("lblContract1");
    PageRows rows(d, at);
    // The action number has to stay in text box 0, because the shared page reads the record's key
    // from there.
    rows.add("txtInput(0)", "action_number", "", 30).hidden().left(3390).width(780).maxLength(15);
    // A multi-line row takes about 720 before the next top, here 285 to 1002, against roughly 360
    // for a single-line row.
    rows.add("txtInput(1)", "action", "Action:", 285).multiLine();
    rows.add("txtInput(2)", "initiated_by", "Initiated By:", 1002).maxLength(30);
    // Indexes count separately for each kind of input, so wwDate(0) and txtInput(0) are different
    // inputs.
    rows.add("wwDate(0)", "effective_date", "Effective Date:", 1380);
    rows.add("wwDate(1)", "due_date", "Due Date:", 1725);
    rows.add("wwDate(2)", "planned_start_date", "Planned Start Date:", 2085);
    rows.add("wwDate(3)", "planned_completion_date", "Plan. Completion:", 2445);
    rows.add("wwDate(4)", "actual_start_date", "Actual Start Date:", 2805);
    rows.add("wwDate(5)", "actual_completion_date", "Actual Completion:", 3165);
    rows.add("wwDate(6)", "tickler_date", "Tickler Date:", 3510);
    rows.add("txtInput(3)", "contact", "Contact:", 3873).maxLength(30);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 4245);
    rows.add("txtInput(4)", "contact_phone_extension", "Extension:", 4245)
        .left(5055)
        .width(1335)
        .maxLength(5)
        .untagged();
    rows.add("txtInput(5)", "completed_by", "Completed By:", 4602).maxLength(30);
    rows.add("cmbLookup(0)", "status", "Status:", 4980).lookup(66);
    rows.add("wwDate(7)", "status_date", "Status Date:", 5325);
    rows.add("wwDate(8)", "last_followup_date", "Last Follow-Up:", 5685);
    rows.add("txtInput(6)", "remarks", "Remarks:", 6045).multiLine().maxLength(60);
    // The mask groups thousands and keeps a zero visible: 1234 shows as 1,234 and 0 as 0.
    rows.add("mskInput(0)", "contract_line_number", "Contract Line #", 6765).format("#,##0");
    // Lists 15, 5 and 9 on this page are the ones the contract page uses for criticality, priority
    // and rating.
    rows.add("cmbLookup(1)", "criticality_level", "Criticality Level:", 7125).lookup(15);
    rows.add("cmbLookup(2)", "priority", "Priority:", 7470).lookup(5);
    rows.add("txtInput(7)", "objectives", "Objectives:", 7833).multiLine();
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 8550).table(ComboDocReferences);
    rows.add("txtInput(8)", "special_instructions", "Special Instructions: ", 8907)
        .multiLine()
        .wrap(1380, 525);
    rows.add("cmbLookup(4)", "verified_by_id", "Verified By:", 9630).table(ComboUsers);
    rows.add("wwDate(9)", "date_verified", "Date Verified:", 9975);
    rows.add("cmbLookup(5)", "rating", "Rating:", 10350).lookup(9);
    d.treeText.input = {InputKind::Text, 1};
    return d;
}

} // namespace qv
