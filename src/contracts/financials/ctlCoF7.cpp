// The budget detail page: one line of figures under a budget line, a row of
// `contract_budget_detail` numbered by the save. The window keeps the line
// it belongs to; the page has no input for it.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace financial;

// The save numbers this key, as on the payments page, but here it lives in a hidden number input,
// so a hook turns its text into a whole number. The budget line page reads its key the same way.
PageDescription ctlCoF7Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF7");
    d.pageCode = QStringLiteral("BD");
    d.frameNumber = 7;
    d.width = 6645;
    d.height = 5235;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame("Budget Details", {30, 0, 6555, 5175}, {InputKind::Combo, 0})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    at.number = {1860, 285};
    at.date = {1860, 300};
    at.memo = {4605, 645};
    PageRows rows(d, at);
    rows.add("mskInput(0)", "detail_number", "", 0).hidden().format("#,##0").left(4095);
    rows.add("cmbLookup(0)", "account_number", "Account:", 345).table(ComboAccounts);
    rows.add("cmbLookup(1)", "fund_code", "Fund Code:", 720).table(ComboFundCodes);
    rows.add("cmbLookup(2)", "client_no", "Client:", 1080).table(ComboClients);
    // From here to the last revision date each input sets the same left, 2385; a row added among
    // them needs it too, or it falls back to the page default.
    rows.add("mskInput(1)", "estimated_need_amount", "Estimate Needed:", 1575)
        .format(MoneyFormat())
        .left(2385);
    rows.add("mskInput(2)", "amount_requested", "Amount Requested:", 1950)
        .format(MoneyFormat())
        .left(2385);
    rows.add("mskInput(3)", "original_budgeted_amount", "Original Budget Amount:", 2340)
        .format(MoneyFormat())
        .left(2385);
    rows.add("mskInput(4)", "revised_budgeted_amount", "Revised Budget Amount:", 2715)
        .format(MoneyFormat())
        .left(2385);
    rows.add("wwDate(0)", "funds_obligation_date", "Funds Obligation Date:", 3090).left(2385);
    rows.add("mskInput(5)", "amount_obligated", "Amount Obligated:", 3495)
        .format(MoneyFormat())
        .left(2385);
    rows.add("wwDate(1)", "last_revision_date", "Last Revision Date:", 3870).left(2385);
    rows.add("txtInput(0)", "remarks", "Remarks:", 4380).multiLine().maxLength(60);
    // Line10 at 1485 runs between the client at 1080 and the estimate at 1575; Line11 at 4290 sets
    // off the remarks at 4380.
    d.lines = {line("Line10", 1485), line("Line11", 4290)};
    d.keyInput = {InputKind::Number, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        // Empty or non-numeric text gives 0, and 2.6 gives 3, so the key is a whole number even
        // before a number is there.
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    d.treeTextHook = [](const records::RecordPage& page) {
        // Takes the input's text as it stands, not the key: 12 gives Detail - 12, and an empty
        // input gives the prefix alone.
        return QStringLiteral("Detail - ") + page.inputText({InputKind::Number, 0});
    };
    d.homeInput = {InputKind::Combo, 0};
    return d;
}

} // namespace qv
