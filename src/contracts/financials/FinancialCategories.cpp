// What the financial window's category lists show: one statement per kind of
// record, and for each row its tree node and its list row.

#include "FinancialCategories.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "records/ListFormats.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

using records::CategoryRow;
using records::CategorySpec;
using records::CellDate;
using records::CellFlat;
using records::CellText;
using records::CentredColumn;
using records::LeftColumn;
using records::ListColumn;
using records::ListPhoneWithExtension;
using records::MakeCategory;
using records::RightColumn;

namespace
{

// Both callers pass this result on to shortened(), so the 30-character limit is counted on what
// GetFieldValue returns here, not on the raw column text.
QString trimmedFlat(const records::CategoryValues& rs, int i)
{
    return GetFieldValue(rs, i, true, true);
}

// Reached only through dateOr(), for tree captions. The list cells format their dates with
// CellDate instead, so a change here leaves the list untouched.
QString dateText(const records::CategoryValues& rs, int i)
{
    return records::ListDateText(rs.value(i));
}
// An amount as "$#,##0.00"; one blank for Null.
QString amount(const records::CategoryValues& rs, int i)
{
    const QVariant v = rs.value(i);
    // Null is tested before any parsing so that a missing amount shows as a blank, while a stored
    // zero still goes through the number format.
    if (v.isNull())
        return QStringLiteral(" ");
    const auto n = ParseNumber(TextForm(v));
    // Text that does not parse as a number is shown as it stands, so an odd value stays visible in
    // the list.
    return n ? FormatNumber(*n, QStringLiteral("$#,##0.00")) : TextForm(v);
}

// Keeps the first 30 characters and adds three dots. A text of exactly 30 characters comes back
// whole; one of 31 is cut to 30 and becomes 33 with the dots, so a caption can be longer than the
// limit.
QString shortened(const QString& s)
{
    return s.size() <= 30 ? s : s.left(30) + QStringLiteral("...");
}

// A tree caption from a date, or the text for a record without one.
QString dateOr(const records::CategoryValues& rs, int i, const char* none)
{
    // The test is on the formatted text, not on Null, so any value that ListDateText turns into an
    // empty string also gets the fallback caption.
    const QString d = dateText(rs, i);
    return d.isEmpty() ? QString::fromLatin1(none) : d;
}

} // namespace

// Builds the category for frame types 1 to 7; any other number returns a default-constructed spec
// with no row function set here. Each statement ends in "contract_number = ", so the contract's
// value has to be appended before it can run. The row functions read fields by their position in
// the select list, counting from 0, so adding or moving a selected column means renumbering them
// too.
CategorySpec FinancialCategory(int frameType)
{
    CategorySpec c;
    switch (frameType) {
    case 1:
        c = MakeCategory("Financial Information",
                         "select record_key, record_date, award_amount, first_payment_due_date, "
                         "first_payment_amount, terms from contract_financial_info where "
                         "contract_number = ",
                         "record_key",
                         {AsDate(LeftColumn("Record Date")), RightColumn("Award Amount"),
                          AsDate(CentredColumn("First Pmt Due")), RightColumn("First Pmt Amount"),
                          LeftColumn("Terms")},
                         "No Financial Information");
        // The row function fills the list from left to right: listText goes under the first column
        // and subItems under the rest, in order. The columns and subItems must therefore be
        // changed together. The same holds for the other categories.
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            // The fallback caption is for the tree only; the list cell below takes the date from
            // CellDate without it.
            row.treeText = dateOr(rs, 1, "No Record Date");
            row.listText = CellDate(rs, 1);
            row.subItems = {amount(rs, 2), CellDate(rs, 3), amount(rs, 4),
                            shortened(trimmedFlat(rs, 5))};
            return row;
        };
        break;
    case 2:
        c = MakeCategory("Payments",
                         "select payment_number, payment_date, payment_for, invoice_number, "
                         "invoice_date, payment_amount from payments where contract_number = ",
                         "payment_number",
                         {AsDate(LeftColumn("Payment Date")), LeftColumn("Payment For"),
                          RightColumn("Payment Amount"), LeftColumn("Invoice #"),
                          AsDate(LeftColumn("Invoice Date"))},
                         "No Payments");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = dateOr(rs, 1, "New Payment");
            row.listText = CellDate(rs, 1);
            // The list order differs from the select order: the amount is field 5 but stands third
            // in the list, ahead of the invoice number (3) and invoice date (4).
            row.subItems = {CellText(rs, 2), amount(rs, 5), CellText(rs, 3), CellDate(rs, 4)};
            return row;
        };
        // The names follow the order of the list columns, not of the select list, so
        // payment_amount comes before invoice_number. Listed takes the spec by move and its result
        // replaces c, row function included.
        c = records::Listed(std::move(c), {"payment_date", "payment_for", "payment_amount",
                                           "invoice_number", "invoice_date"});
        break;
    case 3:
        c = MakeCategory(
            "Encumbrances",
            "select encumbrance_number, encumbrance, amount, contact_name, contact_phone, "
            "contact_phone_extension from encumbrances where contract_number = ",
            "encumbrance_number",
            {AsNumber(LeftColumn("Encumbrance Amount")), LeftColumn("Contact"),
             LeftColumn("Contact Phone #"), LeftColumn("Encumbrance")},
            "No Encumbrances");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            // Only Null gets the fallback caption. The tree shows the description shortened, while
            // the last list column shows the same field through CellFlat without that cut.
            row.treeText = rs.value(1).isNull() ? QStringLiteral("No Encumbrance Description")
                                                : shortened(trimmedFlat(rs, 1));
            row.listText = amount(rs, 2);
            const QString digits = CellText(rs, 4);
            // The phone cell joins two fields, number and extension. Without a number the cell
            // stays empty, even if an extension is stored.
            const QString phone =
                digits.isEmpty() ? QString() : ListPhoneWithExtension(digits, CellText(rs, 5));
            row.subItems = {CellText(rs, 3), phone, CellFlat(rs, 1)};
            return row;
        };
        c = records::Listed(std::move(c),
                            {"amount", "contact_name", "contact_phone", "encumbrance"});
        break;
    case 4:
        c = MakeCategory("Equipment + Materials Purchase",
                         "select purchase_order, date_ordered, description from "
                         "equipment_materials_purchase where contract_number = ",
                         "purchase_order",
                         {LeftColumn("Purchase Order #"), AsDate(CentredColumn("Date Ordered")),
                          LeftColumn("Description")},
                         "No Equipment + Materials Purchase Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            // The purchase order number is key, first list cell and, trimmed, the tree caption.
            // The key keeps the text as CellText gives it, so trimming affects only what the tree
            // displays.
            row.treeKey = row.listKey = row.listText = CellText(rs, 0);
            row.treeText = CellText(rs, 0).trimmed();
            row.subItems = {CellDate(rs, 1), CellFlat(rs, 2)};
            return row;
        };
        c = records::Listed(std::move(c), {"purchase_order", "date_ordered", "description"});
        break;
    case 5:
        c = MakeCategory(
            "Funds Recoup",
            "select recoup_record_number, recoup_date, amount_recoup, description from "
            "funds_recoup where contract_number = ",
            "recoup_record_number",
            {AsDate(LeftColumn("Recoup Date")), RightColumn("Recoup Amount"),
             LeftColumn("Description")},
            "No Funds Recoup Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = dateOr(rs, 1, "No Recoup Date");
            row.listText = CellDate(rs, 1);
            row.subItems = {amount(rs, 2), CellFlat(rs, 3)};
            return row;
        };
        c = records::Listed(std::move(c), {"recoup_date", "amount_recoup", "description"});
        break;
    case 6:
        c = MakeCategory("Financial Budgets",
                         "select line_number, line_item, remarks from contract_budget where "
                         "contract_number = ",
                         "line_number",
                         {LeftColumn("Line #"), LeftColumn("Line Item"), LeftColumn("Remarks")},
                         "No Budget Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = row.listText = CellText(rs, 0);
            // Here too the fallback depends on Null alone; the list cell for the line item gets no
            // such text.
            row.treeText = rs.value(1).isNull() ? QStringLiteral("No Line Item Description")
                                                : CellText(rs, 1).trimmed();
            row.subItems = {CellText(rs, 1), CellFlat(rs, 2)};
            return row;
        };
        c = records::Listed(std::move(c), {"line_number", "line_item", "remarks"});
        break;
    case 7:
        // The left outer join keeps details whose account number has no match in accounts; their
        // account name is then Null.
        c = MakeCategory(
            "Financial Budget Details",
            "select detail_number, account_name, estimated_need_amount, "
            "last_revision_date, remarks, line_number from contract_budget_detail left "
            "outer join accounts on contract_budget_detail.account_number = "
            "accounts.account_number where contract_number = ",
            "line_number",
            {LeftColumn("Detail #"), LeftColumn("Account Name"),
             RightColumn("Estimated Need Amount"), AsDate(CentredColumn("Last Revision")),
             LeftColumn("Remarks")},
            "No Budget Details");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = row.listText = CellText(rs, 0);
            // Field 5, line_number, is selected only for this and has no list column, so it must
            // stay in the statement although the list never shows it.
            row.subParent = CellText(rs, 5); // the budget line
            row.treeText = QStringLiteral("Detail - ") + CellText(rs, 0);
            row.subItems = {CellText(rs, 1), amount(rs, 2), CellDate(rs, 3), CellFlat(rs, 4)};
            return row;
        };
        c = records::Listed(std::move(c), {"detail_number", "account_name", "estimated_need_amount",
                                           "last_revision_date", "remarks"});
        // Replaces the "line_number" given to MakeCategory, since the rows here are keyed by
        // detail_number, field 0. It has to come after the assignments above, which overwrite the
        // whole spec.
        c.rowKey = QStringLiteral("detail_number");
        break;
    default:
        break;
    }
    return c;
}

} // namespace qv
