// The equipment and materials purchase page: one purchase under a contract,
// a row of `equipment_materials_purchase` keyed by the purchase order the
// user types (required, unique within the contract).

#include "FinancialInputs.h"
#include "FinancialPages.h"

namespace qv
{

using namespace financial;

PageDescription ctlCoF4Description()
{
    const auto left = [](int index, const char* column, const char* caption, int top) {
        return date(index, column, caption, {1785, top, 1590, 300});
    };
    const auto right = [](int index, const char* column, const char* caption, int left, int top,
                          int width) {
        InputSpec s = date(index, column, caption, {left, top, width, 300});
        s.labelGeometry = QRect(3300, top, left - 3375, 285);
        return s;
    };
    PageDescription d;
    d.className = QStringLiteral("ctlCoF4");
    d.pageCode = QStringLiteral("EQ");
    d.frameNumber = 4;
    d.width = 6645;
    d.height = 9615;
    d.labelPrefix = QStringLiteral("lblContract1");
    d.frames = {
        frame("Equipment + Materials Purchase", {30, 0, 6555, 9555}, {InputKind::Text, 0})};
    InputSpec extension =
        text(6, "contact_phone_extension", "Extension:", {4920, 3870, 1470, 315}, 5, "");
    extension.labelGeometry = QRect(3600, 3870, 1245, 285);
    d.inputs = {
        text(0, "purchase_order", "Purchase Order:", {1785, 330, 2040, 315}, 15, "REQ"),
        lookup(0, "purchase_type", "Purchase Type:", {1785, 690, 4605, 285}, 29),
        memo(1, "description", "Description:", {1785, 1050, 4605, 900}, 255),
        lookup(1, "transaction_type", "Transaction Type:", {1785, 2010, 4605, 285}, 50),
        text(2, "make", "Make:", {1785, 2346, 4605, 315}, 60),
        text(3, "model", "Model:", {1785, 2700, 4605, 315}, 60),
        text(4, "purchase_from", "Purchase From:", {1785, 3150, 4605, 315}, 50),
        text(5, "contact", "Contact:", {1785, 3513, 4605, 315}, 30),
        phone(0, "contact_phone", "Contact Phone #", {1785, 3870, 1740, 300}),
        extension,
        left(0, "date_ordered", "Date Ordered:", 4230),
        right(1, "date_received", "Date Received:", 4905, 4230, 1485),
        left(2, "due_date", "Due Date:", 4575),
        right(3, "last_follow_up_date", "Follow-up Date:", 4905, 4575, 1485),
        number(0, "quantity", "Quantity:", {1785, 5055, 2070, 285}, "#,##0.00;0.00"),
        number(1, "cost_each", "Cost Each:", {1785, 5395, 2070, 285}),
        lookup(6, "unit_of_measure", "Unit of Measure:", {1785, 5750, 4605, 285}, 79),
        lookup(2, "commodity_code", "Commodity Code:", {1785, 6105, 4605, 285}, 46),
        lookup(3, "status", "Status:", {1785, 6570, 4605, 285}, 61),
        left(4, "status_date", "Status Date:", 6930),
        right(5, "tickler_date", "Tickler Date:", 4875, 6930, 1515),
        memo(7, "remarks", "Remarks:", {1785, 7290, 4605, 630}, 60),
        lookup(4, "criticality_level", "Criticality Level:", {1785, 7980, 4605, 285}, 15),
        lookup(5, "priority", "Priority:", {1785, 8340, 4605, 285}, 5),
        wrapped(memo(8, "special_instructions", "Special Instructions:", {1785, 8700, 4605, 630},
                     60),
                {285, 8700, 1440, 525}),
    };
    d.lines = {line("Line4", 3075), line("Line6", 4965), line("Line7", 6480)};
    // The purchase order as typed, blanks and all, is both key and caption.
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText.input = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

} // namespace qv
