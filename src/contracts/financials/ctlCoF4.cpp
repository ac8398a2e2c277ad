// The equipment and materials purchase page: one purchase under a contract,
// a row of `equipment_materials_purchase` keyed by the purchase order the
// user types (required, unique within the contract).

#include "FinancialInputs.h"
#include "FinancialPages.h"

namespace qv
{

using namespace financial;

// The purchase order is a visible input that serves as key, caption and home input at once, where
// the payments page hides its key. The window adds the messages for a changed or repeated purchase
// order.
PageDescription ctlCoF4Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF4");
    d.pageCode = QStringLiteral("EQ");
    d.frameNumber = 4;
    d.width = 6645;
    d.height = 9615;
    d.labelPrefix = QStringLiteral("lblContract1");
    d.frames = {
        ContractFrame("Equipment + Materials Purchase", {30, 0, 6555, 9555}, {InputKind::Text, 0})};

    PageDefaults at;
    at.left = 1785;
    at.labelGap = 60;
    // With lblContract1 as the array, label(24) on the first row means that array's number 24. The
    // rows use the numbers 0 to 24 once each, so a new row needs a number beyond them.
    at.labelArray = d.labelPrefix;
    at.date = {1590, 300};
    at.phone = {1740, 300};
    at.number = {2070, 285};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "purchase_order", "Purchase Order:", 330)
        .maxLength(15)
        .tag("REQ")
        .width(2040)
        .label(24);
    rows.add("cmbLookup(0)", "purchase_type", "Purchase Type:", 690).lookup(29).label(0);
    rows.add("txtInput(1)", "description", "Description:", 1050).multiLine().height(900).label(1);
    rows.add("cmbLookup(1)", "transaction_type", "Transaction Type:", 2010).lookup(50).label(2);
    rows.add("txtInput(2)", "make", "Make:", 2346).maxLength(60).label(3);
    rows.add("txtInput(3)", "model", "Model:", 2700).maxLength(60).label(4);
    rows.add("txtInput(4)", "purchase_from", "Purchase From:", 3150).maxLength(50).label(5);
    rows.add("txtInput(5)", "contact", "Contact:", 3513).maxLength(30).label(6);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 3870).label(7);
    // Sits beside the phone number at y 3870. Its left and width, 4920 and 1470, end at 6390, the
    // same edge the memo boxes reach from 1785 with a width of 4605; the right-hand dates below
    // keep to that edge too, as 4905 plus 1485 does.
    rows.add("txtInput(6)", "contact_phone_extension", "Extension:", 3870)
        .maxLength(5)
        .untagged()
        .left(4920)
        .width(1470)
        .label(8);
    rows.add("wwDate(0)", "date_ordered", "Date Ordered:", 4230).label(9);
    rows.add("wwDate(1)", "date_received", "Date Received:", 4230).left(4905).width(1485).label(12);
    rows.add("wwDate(2)", "due_date", "Due Date:", 4575).label(10);
    rows.add("wwDate(3)", "last_follow_up_date", "Follow-up Date:", 4575)
        .left(4905)
        .width(1485)
        .label(13);
    rows.add("mskInput(0)", "quantity", "Quantity:", 5055).format("#,##0.00;0.00").label(14);
    rows.add("mskInput(1)", "cost_each", "Cost Each:", 5395).format(MoneyFormat()).label(16);
    // Row order and input numbers differ here: cmbLookup(6) stands before cmbLookup(2), so find an
    // input by its name and not by counting rows.
    rows.add("cmbLookup(6)", "unit_of_measure", "Unit of Measure:", 5750).lookup(79).label(15);
    rows.add("cmbLookup(2)", "commodity_code", "Commodity Code:", 6105).lookup(46).label(17);
    rows.add("cmbLookup(3)", "status", "Status:", 6570).lookup(61).label(18);
    rows.add("wwDate(4)", "status_date", "Status Date:", 6930).label(19);
    rows.add("wwDate(5)", "tickler_date", "Tickler Date:", 6930).left(4875).width(1515).label(11);
    rows.add("txtInput(7)", "remarks", "Remarks:", 7290).multiLine().maxLength(60).label(20);
    rows.add("cmbLookup(4)", "criticality_level", "Criticality Level:", 7980).lookup(15).label(21);
    rows.add("cmbLookup(5)", "priority", "Priority:", 8340).lookup(5).label(22);
    rows.add("txtInput(8)", "special_instructions", "Special Instructions:", 8700)
        .multiLine()
        .maxLength(60)
        .wrap(1440, 525)
        .label(23);
    // Each rule lies between two rows, Line4 at 3075 between the model at 2700 and the seller at
    // 3150; moving rows means moving these.
    d.lines = {line("Line4", 3075), line("Line6", 4965), line("Line7", 6480)};

    // The purchase order as typed, blanks and all, is both key and caption.
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    // Only the input is set, so there is no fallback caption as the dated pages have; " PO-1 "
    // shows with both blanks.
    d.treeText.input = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

} // namespace qv
