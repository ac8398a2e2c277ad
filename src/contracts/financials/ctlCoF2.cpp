// The payments page: one payment made under a contract, a row of
// `payments` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace financial;

// Rows are listed from top to bottom, the last argument being the row's y. The hidden key comes
// first, and the visible rows start with the payment date.
PageDescription ctlCoF2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF2");
    d.pageCode = QStringLiteral("PA");
    d.frameNumber = 2;
    d.width = 6645;
    d.height = 5655;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame(" Payments ", {30, 0, 6555, 5595}, {InputKind::Date, 0})};

    // Shared positions and sizes go in before PageRows is built from them; a row then states only
    // what differs, such as the key's own left of 3915.
    PageDefaults at;
    at.left = 1800;
    at.labelArray = d.labelPrefix;
    at.date = {1815, 300};
    at.number = {1815, 285};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "payment_number", "", 30)
        .hidden()
        .maxLength(15)
        .left(3915)
        .size(1365, 300);
    rows.add("wwDate(0)", "payment_date", "Payment Date:", 360);
    // This list and ComboAccounts below also feed the budget detail page, so a change to either
    // reaches both pages.
    rows.add("cmbLookup(0)", "fund_code", "Fund Code:", 720).table(ComboFundCodes);
    rows.add("txtInput(1)", "payment_for", "Payment For:", 1086).maxLength(30);
    rows.add("txtInput(2)", "invoice_number", "Invoice #", 1464).maxLength(20);
    rows.add("wwDate(1)", "invoice_date", "Invoice Date:", 1845);
    rows.add("txtInput(3)", "payment_voucher_number", "Payment Voucher #", 2205).maxLength(20);
    rows.add("mskInput(0)", "payment_amount", "Payment Amount:", 2595).format(MoneyFormat());
    rows.add("txtInput(4)", "payment_method", "Payment Method:", 2945)
        .maxLength(10)
        .untagged()
        .width(1815);
    rows.add("wwDate(2)", "next_payment_due_date", "Next Payment Due:", 3330);
    rows.add("wwDate(3)", "tickler_date", "Tickler Date:", 3690);
    rows.add("cmbLookup(1)", "account_number", "Account:", 4050).table(ComboAccounts);
    rows.add("txtInput(5)", "receipt_number", "Receipt #", 4413)
        .maxLength(15)
        .untagged()
        .width(2580);
    rows.add("txtInput(6)", "remarks", "Remarks:", 4800).multiLine().maxLength(60);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    // The tree shows the payment date, as in 03/04/2026, and New Payment while there is none.
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Payment")};
    // The first visible input, and the one the frame names above; change both together.
    d.homeInput = {InputKind::Date, 0};
    return d;
}

} // namespace qv
