// The protests and issues page: a protest or issue raised on the contract,
// a row of `protests_issues` numbered by the save.

#include "ContractorPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace contractors;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Lays its rows out in two columns, unlike the deliverables and evaluations pages: where two rows
// share a top, the second is moved to the right-hand column.
PageDescription ctlCoC5Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC5");
    d.pageCode = QStringLiteral("PR");
    d.frameNumber = 5;
    d.width = 6645;
    d.height = 10515;
    d.frames = {ContractFrame("Protests / Issues", {30, 0, 6555, 10470}, {InputKind::Date, 0})};

    PageDefaults at;
    at.labelGap = 60;
    // A multi-line box takes 900 here. The one at 1140 ends at 2040, and the next row starts at
    // 2115.
    at.memo = {4605, 900};
    at.date = {1575, 300};
    at.phone = {1650, 300};
    at.number = {1650, 285};
    PageRows rows(d, at);
    // Left edge of the second column. Its inputs are narrowed to 1500, so they end at 6390, within
    // the frame's width of 6555.
    constexpr int right = 4890;
    rows.add("txtInput(0)", "issue_number", "", -15)
        .hidden()
        .maxLength(15)
        .left(5100)
        .size(795, 315);
    rows.add("wwDate(0)", "date_initiated", "Date Initiated:", 390);
    rows.add("txtInput(1)", "initiated_by", "Initiated By:", 765).maxLength(60);
    rows.add("txtInput(2)", "venue_of_dispute", "Venue of Dispute:", 1140).multiLine();
    rows.add("txtInput(3)", "issue", "Issue:", 2115).multiLine();
    rows.add("txtInput(4)", "solution", "Solution:", 3090).multiLine();
    rows.add("wwDate(1)", "date_due", "Due Date:", 4065);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 4065).left(right).width(1500);
    rows.add("wwDate(3)", "date_resolved", "Date Resolved:", 4440);
    rows.add("wwDate(4)", "date_approved", "Date Approved:", 4440).left(right).width(1500);
    rows.add("txtInput(5)", "contact", "Contact:", 4815).maxLength(30);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 5190);
    // The extension is a column of its own, placed beside the phone number it belongs to.
    rows.add("txtInput(6)", "contact_phone_extension", "Extension:", 5190)
        .maxLength(5)
        .untagged()
        .left(right)
        .width(1500);
    rows.add("cmbLookup(0)", "approved_by_id", "Approved By:", 5565).table(ComboUsers);
    rows.add("cmbLookup(1)", "status", "Status:", 5940).lookup(67);
    rows.add("wwDate(5)", "status_date", "Status Date:", 6315);
    rows.add("wwDate(6)", "last_followup_date", "Follow-Up Date:", 6315).left(right).width(1500);
    rows.add("txtInput(7)", "remarks", "Remarks:", 6690).multiLine();
    rows.add("cmbLookup(2)", "criticality_level", "Criticality Level:", 7665).lookup(15);
    rows.add("mskInput(0)", "contract_line_number", "Contract Line #", 8040)
        .format(QStringLiteral("#,##0"));
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 8415).table(ComboDocReferences);
    // The default height of 900 would reach 9690 and cover the next row at 9615; with 780 the box
    // ends at 9570.
    rows.add("txtInput(8)", "objectives", "Objectives:", 8790).multiLine().height(780);
    // 780 again, for the frame's sake: the box ends at 10395, while 900 would run to 10515, past
    // the frame's 10470.
    rows.add("txtInput(9)", "special_instructions", "Special Instructions:", 9615)
        .multiLine()
        .height(780)
        .wrapFrom(45, 450);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Date, 0};
    d.treeText.input = {InputKind::Date, 0};
    d.treeText.whenBlank = true;
    // The hook below returns the same words for a blank date, so a change of wording belongs in
    // both places.
    d.treeText.blankText = QStringLiteral("No Date Initiated");
    d.treeTextHook = [](const records::RecordPage& page) {
        // The date is only trimmed, not parsed as on the deliverables page: text that is no valid
        // date is still shown in the tree.
        const QString initiated = page.inputText({InputKind::Date, 0}).trimmed();
        return initiated.isEmpty() ? QStringLiteral("No Date Initiated") : initiated;
    };
    return d;
}

} // namespace qv
