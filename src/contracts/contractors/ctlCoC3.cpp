// The deliverables page: something the contract delivers, a row of
// `contract_deliverables` numbered by the save.

#include "ContractorPages.h"
#include "core/database/Sql.h"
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

// Builds one PageDescription and returns it by value; PageRows writes into it through the
// reference it is given. The inputs meet the columns of the window's statements by position, so
// the order of the rows counts as much as their names.
PageDescription ctlCoC3Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC3");
    d.pageCode = QStringLiteral("DE");
    d.frameNumber = 3;
    d.width = 6645;
    d.height = 6465;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame("Deliverables ", {30, 0, 6555, 6420}, {InputKind::Text, 1})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    // Multi-line boxes are 645 high unless a row says otherwise: the one at 390 ends at 1035,
    // clear of the next row at 1110.
    at.memo = {4605, 645};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "deliverable_number", "", -15)
        .hidden()
        .maxLength(15)
        .left(3420)
        .size(795, 315);
    rows.add("txtInput(1)", "deliverable", "Deliverable:", 390)
        .multiLine()
        .maxLength(60)
        .label(133);
    rows.add("txtInput(2)", "description", "Description:", 1110)
        .multiLine()
        .maxLength(60)
        .label(128);
    rows.add("wwDate(0)", "date_due", "Due Date:", 1830).label(130);
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 2205).label(132);
    rows.add("wwDate(2)", "date_delivered", "Date Delivered:", 2580).label(129);
    rows.add("wwDate(3)", "date_returned", "Date Returned:", 2955).label(135);
    rows.add("wwDate(4)", "date_redelivered", "Date Re-Delivered:", 3330).label(136);
    rows.add("cmbLookup(0)", "accepted_by_id", "Accepted By:", 3705).table(ComboUsers).label(127);
    rows.add("cmbLookup(1)", "rating", "Rating:", 4080).lookup(9).label(125);
    rows.add("wwDate(5)", "date_accepted", "Date Accepted:", 4455).label(126);
    rows.add("cmbLookup(2)", "status", "Status:", 4830).lookup(63).label(137);
    rows.add("wwDate(6)", "status_date", "Status Date:", 5205).label(140);
    // At 675 high this box ends at 6255, inside the frame's 6420.
    rows.add("txtInput(3)", "remarks", "Remarks:", 5580)
        .multiLine()
        .maxLength(60)
        .height(675)
        .label(134);

    d.keyRule = records::KeyRule::Input;
    // The hidden first input holds the record number, so the key is read from there and not from
    // anything the user sees.
    d.keyInput = {InputKind::Text, 0};
    // Text 0 is hidden, so the first visible input is named, the same one the frame names.
    d.homeInput = {InputKind::Text, 1};
    // The due date as shown, when it reads as a date.
    d.treeTextHook = [](const records::RecordPage& page) {
        const QString due = page.inputText({InputKind::Date, 0});
        // Only the parse works on trimmed text; a valid date goes to the tree just as the input
        // shows it. An empty or unreadable date gives the fixed text.
        return Sql::parseScreenDate(due.trimmed()).isValid() ? due : QStringLiteral("No Date Due");
    };
    return d;
}

} // namespace qv
