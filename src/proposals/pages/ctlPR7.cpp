// The coordination and approval page: one coordination of a proposal
// (`proposal_coordination_approval`): who coordinates and approves it, its
// type, an office and seven dates. Captioned in the record tree by the
// coordinator's name, "New Record" without one.

#include "ProposalPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::ComboFill;
using records::ComboSource;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Starts from the description shared by the proposal sub-pages, then adds the rows and sets two
// things itself: the order in which the combos are filled and the tree caption.
PageDescription ctlPR7Description()
{
    PageDescription d = ProposalSubPage(7, "CO", 6630, 4815, 4785, " Coordination / Approvals",
                                        {InputKind::Combo, 0});
    PageDefaults at;
    at.left = 1800;
    at.labelGap = 45;
    at.labelArray = QStringLiteral("lblVendor");
    at.date = {1590, 300};
    at.memo = {4605, 690};
    PageRows rows(d, at);
    // Places a date in the right-hand column, on the same top as a date on the left. It ends at
    // 4875 + 1530 = 6405, level with the remarks (1800 + 4605), and clears the left date, which
    // ends at 1800 + 1590 = 3390.
    const auto right = [&](const char* input, const char* column, const char* caption, int top) {
        return rows.add(input, column, caption, top).left(4875).width(1530);
    };
    rows.add("cmbLookup(0)", "coordinator_id", "Coordination By:", 435)
        .table(ComboUsers)
        .labelName("lblVService(0)");
    rows.add("wwDate(0)", "coord_date", "Coordination Date:", 810).label(0);
    rows.add("cmbLookup(1)", "coord_type", "Coordination Type:", 1210)
        .lookup(37)
        .labelName("lblVService(4)");
    // Has no list of its own: it takes the users from combo 0, which is why the fill order below
    // puts combo 0 before combo 2.
    rows.add("cmbLookup(2)", "approver_id", "Approved By:", 1590)
        .copyOf(0)
        .labelName("lblVService(1)");
    rows.add("wwDate(1)", "apprv_date", "Approval Date:", 1965).label(1);
    rows.add("wwDate(2)", "date_sent", "Date Sent:", 2370).label(5);
    right("wwDate(3)", "date_received", "Date Received:", 2370).label(7);
    rows.add("wwDate(4)", "last_followup_date", "Last Follow-up:", 2760).label(10);
    right("wwDate(5)", "date_due_back", "Date Due Back:", 2760).label(6);
    rows.add("wwDate(6)", "tickler_date", "Tickler Date:", 3150).label(8);
    rows.add("cmbLookup(3)", "office", "Office:", 3550)
        .table(ComboOffices)
        .labelName("lblVService(9)");
    rows.add("txtInput(1)", "remarks", "Remarks:", 3930)
        .multiLine()
        .maxLength(60)
        .labelName("lblVService(11)");
    // Carries the row's record number without showing it.
    rows.add("txtInput(0)", "coord_record_no", "", 15)
        .hidden()
        .left(4815)
        .size(1500, 315)
        .maxLength(15);
    // The types first; the approvers copy the coordinators just filled.
    d.comboFills = {
        ComboFill{1, ComboSource::Lookup, 37}, ComboFill{3, ComboSource::Table, ComboOffices},
        ComboFill{0, ComboSource::Table, ComboUsers}, ComboFill{2, ComboSource::CopyOf, 0}};
    // The hook trims the name before testing it, so a name made up of spaces is also captioned
    // "New Record".
    d.treeTextHook = [](const records::RecordPage& page) {
        const QString name = page.inputText({InputKind::Combo, 0}).trimmed();
        return name.isEmpty() ? QStringLiteral("New Record") : name;
    };
    return d;
}

} // namespace qv
