// The funds recoup page: one recovery of funds paid under a contract, a row
// of `funds_recoup` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace financial;

// Follows the payments page: a hidden text key, and a date as tree caption. The home input is the
// description, the first visible row, not the date.
PageDescription ctlCoF5Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF5");
    d.pageCode = QStringLiteral("FU");
    d.frameNumber = 5;
    d.width = 6630;
    d.height = 4080;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame("Funds Recoup", {30, 0, 6555, 4020}, {InputKind::Text, 1})};

    // Left and label gap are not set, so the rows use what PageDefaults starts with.
    PageDefaults at;
    at.labelArray = d.labelPrefix;
    at.date = {1785, 300};
    at.number = {1785, 285};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    // The key has no label and lies at y -15, above the visible rows; though hidden, it is the
    // input that keyInput below reads.
    rows.add("txtInput(0)", "recoup_record_number", "", -15)
        .hidden()
        .maxLength(15)
        .left(4590)
        .size(285, 315);
    rows.add("txtInput(1)", "description", "Description:", 345).multiLine().maxLength(60);
    rows.add("txtInput(2)", "recoup_reason", "Recoup Reason:", 1050).multiLine().maxLength(60);
    rows.add("mskInput(0)", "amount_recoup", "Recoup Amount:", 1755).format(MoneyFormat());
    rows.add("wwDate(0)", "recoup_date", "Recoup Date:", 2130);
    rows.add("cmbLookup(0)", "verified_by_id", "Verified By:", 2505).table(ComboUsers);
    rows.add("wwDate(1)", "date_verified", "Date Verified:", 2880);
    rows.add("txtInput(3)", "remarks", "Remarks:", 3255).multiLine().maxLength(60);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    // With no recoup date the tree shows No Recoup Date in its place.
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("No Recoup Date")};
    d.homeInput = {InputKind::Text, 1};
    return d;
}

} // namespace qv
