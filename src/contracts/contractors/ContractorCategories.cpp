// What the contractors window's category lists show: one statement per kind
// of record, and for each row its tree node and its list row.

#include "ContractorCategories.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "records/ListFormats.h"

namespace qv
{

using records::CategoryRow;
using records::CategorySpec;
using records::CellFlat;
using records::CellText;
using records::CentredColumn;
using records::LeftColumn;
using records::ListColumn;
using records::ListDateCell;
using records::ListDateText;
using records::ListFlat;
using records::ListPhoneWithExtension;

namespace
{

QString trimmed(const records::CategoryValues& rs, int i)
{
    return GetFieldValue(rs, i, true, false);
}
QString date(const records::CategoryValues& rs, int i)
{
    return ListDateText(rs.value(i));
}
QString dateCell(const records::CategoryValues& rs, int i)
{
    return ListDateCell(rs.value(i));
}
// Here number and extension are column positions in the row, not values. An empty number gives an
// empty cell even when an extension is stored, so a row with no phone and extension 12 shows
// nothing.
QString phone(const records::CategoryValues& rs, int number, int extension)
{
    const QString digits = CellText(rs, number);
    return digits.isEmpty() ? QString() : ListPhoneWithExtension(digits, CellText(rs, extension));
}

// A category whose rows (which may be many) are read as they are shown:
// ordered by `key` and, once the list is sorted, by the values in `sorts`.
CategorySpec listed(const char* caption, const char* select, const char* key,
                    std::vector<ListColumn> columns, const char* emptyText,
                    std::initializer_list<const char*> sorts)
{
    // The columns arrive by value and are moved on, so each case can pass a braced list without a
    // further copy here.
    return records::Listed(
        records::MakeCategory(caption, select, key, std::move(columns), emptyText), sorts);
}

} // namespace

// Each statement stops after "contract_number = ", so it can run only once the contract's number
// has been appended. The row callbacks read values by position, so a change to the order of a
// select list has to be matched in its callback. The listText fills the first column and subItems
// the rest, which is why subItems has one entry fewer than the columns. The sort names follow the
// columns one for one and in the same order, so a new column needs a sort name in the same place.
CategorySpec ContractorCategory(int frameType)
{
    CategorySpec c;
    switch (frameType) {
    case 1:
        c = listed("Contacts",
                   "select contact_no, name, phone, extension, remarks from contract_contacts "
                   "where contract_number = ",
                   "contact_no",
                   {LeftColumn("Contact Name"), LeftColumn("Phone #"), LeftColumn("Remarks")},
                   "No Contact Information", {"name", "phone", "remarks"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = trimmed(rs, 1);
            row.listText =
                rs.value(1).isNull() ? QStringLiteral("No Contact Name") : CellText(rs, 1);
            // Phone and extension share one cell, so the four values after the key fill three
            // columns.
            row.subItems = {phone(rs, 2, 3), CellFlat(rs, 4)};
            return row;
        };
        break;
    case 2:
        // The inner join leaves out a subcontractor whose vendor number has no row in vendors.
        // Both tables have a vendor_number, so it must be qualified wherever it is named, the key
        // included.
        c = listed("Subcontractors",
                   "select subcontractors.vendor_number, vendor_name, subcontractors.date_started, "
                   "date_completed, subcontractors.remarks from subcontractors join vendors on "
                   "subcontractors.vendor_number = vendors.vendor_number where contract_number = ",
                   "subcontractors.vendor_number",
                   {LeftColumn("Vendor Name"), AsDate(CentredColumn("Date Started")),
                    AsDate(CentredColumn("Date Completed")), LeftColumn("Remarks")},
                   "No Subcontractors",
                   {"vendor_name", "subcontractors.date_started", "date_completed",
                    "subcontractors.remarks"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            // The vendor number serves as the key, which matches the subcontractors page, keyed by
            // the vendor chosen in its first list.
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = row.listText =
                rs.value(1).isNull() ? QStringLiteral("No Vendor Name") : trimmed(rs, 1);
            row.subItems = {dateCell(rs, 2), dateCell(rs, 3), CellFlat(rs, 4)};
            return row;
        };
        break;
    case 3:
        c = listed("Deliverables",
                   "select deliverable_number, date_due, date_delivered, deliverable, remarks from "
                   "contract_deliverables where contract_number = ",
                   "deliverable_number",
                   {AsDate(LeftColumn("Due Date")), AsDate(CentredColumn("Date Delivered")),
                    LeftColumn("Deliverable"), LeftColumn("Remarks")},
                   "No Deliverables", {"date_due", "date_delivered", "deliverable", "remarks"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            const QString due = date(rs, 1);
            // The node needs a readable label, so a deliverable without a due date is called "No
            // Date Due" in the tree, while its list row takes whatever the date cell gives.
            row.treeText = due.isEmpty() ? QStringLiteral("No Date Due") : due;
            row.listText = dateCell(rs, 1);
            row.subItems = {dateCell(rs, 2), CellFlat(rs, 3), CellFlat(rs, 4)};
            return row;
        };
        break;
    case 4:
        // The outer join keeps an evaluation whose type is null or has no row in lookup_table.
        // With an inner join it would vanish from the list.
        c = listed("Performance Eval",
                   "select evaluation_no, description, evaluation_date, next_due, remarks from "
                   "performance_evaluations left outer join lookup_table on evaluation_type = "
                   "lookup_table.record_no where contract_number = ",
                   "evaluation_no",
                   {LeftColumn("Evaluation Type"), AsDate(CentredColumn("Evaluation Date")),
                    AsDate(CentredColumn("Next Due Date")), LeftColumn("Remarks")},
                   "No Performance Evaluations",
                   {"lookup_table.description", "evaluation_date", "next_due", "remarks"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            const bool none = rs.value(1).isNull();
            row.treeText = none ? QStringLiteral("No Evaluation Type") : trimmed(rs, 1);
            row.listText = none ? QStringLiteral("No Eval Type") : trimmed(rs, 1);
            row.subItems = {dateCell(rs, 2), dateCell(rs, 3), CellFlat(rs, 4)};
            return row;
        };
        break;
    case 5:
        c = listed("Protests/Issues",
                   "select issue_number, date_initiated, date_due, contact, contact_phone, "
                   "contact_phone_extension from protests_issues where contract_number = ",
                   "issue_number",
                   {AsDate(LeftColumn("Date Initiated")), AsDate(CentredColumn("Due Date")),
                    LeftColumn("Contact"), LeftColumn("Contact Phone #")},
                   "No Protests/Issues",
                   {"date_initiated", "date_due", "contact", "contact_phone"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            const QString initiated = date(rs, 1);
            // The tree tests the formatted text rather than the raw value, so whatever date()
            // turns into an empty string is labelled "No Date Initiated".
            row.treeText = initiated.isEmpty() ? QStringLiteral("No Date Initiated") : initiated;
            row.listText = dateCell(rs, 1);
            // Columns 4 and 5 are merged into the one phone cell, so six selected values give a
            // key and four columns.
            row.subItems = {date(rs, 2), CellText(rs, 3), phone(rs, 4, 5)};
            return row;
        };
        break;
    case 6:
        // As with subcontractors, the inner join drops a contract client whose number is not in
        // clients, and the shared client_number column has to be qualified.
        c = listed(
            "Contract Clients",
            "select contract_clients.client_number, organization_name, "
            "contract_clients.remarks from contract_clients join clients on "
            "contract_clients.client_number = clients.client_number where "
            "contract_number = ",
            "contract_clients.client_number", {LeftColumn("Client Name"), LeftColumn("Remarks")},
            "No Contract Client Information", {"organization_name", "contract_clients.remarks"});
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = trimmed(rs, 1);
            row.listText = rs.value(1).isNull() ? QStringLiteral("No Client Name") : trimmed(rs, 1);
            row.subItems = {CellFlat(rs, 2)};
            return row;
        };
        break;
    case 7:
        c = listed("Client Billings",
                   "select record_number, invoice_no, job_number, work_order_no, date_invoiced, "
                   "due_date, client_number from contract_billing where contract_number = ",
                   "client_number",
                   {LeftColumn("Invoice #"), LeftColumn("Job #"), LeftColumn("Work Order #"),
                    AsDate(CentredColumn("Invoice Date")), AsDate(LeftColumn("Due Date"))},
                   "No Contract Client Billings",
                   {"invoice_no", "job_number", "work_order_no", "date_invoiced", "due_date"});
        // The list is ordered by client_number, which several billings of one contract can share,
        // so the row key is named separately as record_number, the value the callback uses for
        // listKey.
        c.rowKey = QStringLiteral("record_number");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            // The node names its client; the list row the billing alone.
            row.treeKey = CellText(rs, 0);
            // The client number is selected last, at position 6, and is not shown in a column.
            // Billing 12 of client 7 gives treeKey "12", subParent "7" and listKey "12".
            row.subParent = CellText(rs, 6);
            row.listKey = CellText(rs, 0);
            row.treeText = trimmed(rs, 1);
            row.listText =
                rs.value(1).isNull() ? QStringLiteral("No Invoice Number") : trimmed(rs, 1);
            row.subItems = {CellText(rs, 2), CellText(rs, 3), date(rs, 4), date(rs, 5)};
            return row;
        };
        break;
    // A frame type outside 1 to 7 returns the default-constructed spec, with no statement or row
    // callback set here.
    default:
        break;
    }
    return c;
}

} // namespace qv
