// The payments page: one payment made under a contract, a row of
// `payments` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/forms/ComboLists.h"

namespace qv
{

using namespace financial;

PageDescription ctlCoF2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF2");
    d.pageCode = QStringLiteral("PA");
    d.frameNumber = 2;
    d.width = 6645;
    d.height = 5655;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame(" Payments ", {30, 0, 6555, 5595}, {InputKind::Date, 0})};
    d.inputs = {
        hiddenKey(InputKind::Text, 0, "payment_number", {3915, 30, 1365, 300}),
        date(0, "payment_date", "Payment Date:", {1800, 360, 1815, 300}),
        table(0, "fund_code", "Fund Code:", {1800, 720, 4605, 285}, ComboFundCodes),
        text(1, "payment_for", "Payment For:", {1800, 1086, 4605, 315}, 30),
        text(2, "invoice_number", "Invoice #", {1800, 1464, 4605, 315}, 20),
        date(1, "invoice_date", "Invoice Date:", {1800, 1845, 1815, 300}),
        text(3, "payment_voucher_number", "Payment Voucher #", {1800, 2205, 4605, 315}, 20),
        number(0, "payment_amount", "Payment Amount:", {1800, 2595, 1815, 285}),
        text(4, "payment_method", "Payment Method:", {1800, 2945, 1815, 315}, 10, ""),
        date(2, "next_payment_due_date", "Next Payment Due:", {1800, 3330, 1815, 300}),
        date(3, "tickler_date", "Tickler Date:", {1800, 3690, 1815, 300}),
        table(1, "account_number", "Account:", {1800, 4050, 4605, 285}, ComboAccounts),
        text(5, "receipt_number", "Receipt #", {1800, 4413, 2580, 315}, 15, ""),
        memo(6, "remarks", "Remarks:", {1800, 4800, 4605, 630}, 60),
    };
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Payment")};
    d.homeInput = {InputKind::Date, 0};
    return d;
}

} // namespace qv
