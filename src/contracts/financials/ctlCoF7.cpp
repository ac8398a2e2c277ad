// The budget detail page: one line of figures under a budget line, a row of
// `contract_budget_detail` numbered by the save. The window keeps the line
// it belongs to; the page has no input for it.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/forms/ComboLists.h"
#include "records/RecordPage.h"

namespace qv
{

using namespace financial;

PageDescription ctlCoF7Description()
{
    const auto amount = [](int index, const char* column, const char* caption, int top) {
        return number(index, column, caption, {2385, top, 1860, 285});
    };
    PageDescription d;
    d.className = QStringLiteral("ctlCoF7");
    d.pageCode = QStringLiteral("BD");
    d.frameNumber = 7;
    d.width = 6645;
    d.height = 5235;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame("Budget Details", {30, 0, 6555, 5175}, {InputKind::Combo, 0})};
    d.inputs = {
        hiddenKey(InputKind::Number, 0, "detail_number", {4095, 0, 1860, 285}),
        table(0, "account_number", "Account:", {1785, 345, 4605, 285}, ComboAccounts),
        table(1, "fund_code", "Fund Code:", {1785, 720, 4605, 285}, ComboFundCodes),
        table(2, "client_no", "Client:", {1785, 1080, 4605, 285}, ComboClients),
        amount(1, "estimated_need_amount", "Estimate Needed:", 1575),
        amount(2, "amount_requested", "Amount Requested:", 1950),
        amount(3, "original_budgeted_amount", "Original Budget Amount:", 2340),
        amount(4, "revised_budgeted_amount", "Revised Budget Amount:", 2715),
        date(0, "funds_obligation_date", "Funds Obligation Date:", {2385, 3090, 1860, 300}),
        amount(5, "amount_obligated", "Amount Obligated:", 3495),
        date(1, "last_revision_date", "Last Revision Date:", {2385, 3870, 1860, 300}),
        memo(0, "remarks", "Remarks:", {1785, 4380, 4605, 645}, 60),
    };
    d.lines = {line("Line10", 1485), line("Line11", 4290)};
    d.keyInput = {InputKind::Number, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    d.treeTextHook = [](const records::RecordPage& page) {
        return QStringLiteral("Detail - ") + page.inputText({InputKind::Number, 0});
    };
    d.homeInput = {InputKind::Combo, 0};
    return d;
}

} // namespace qv
