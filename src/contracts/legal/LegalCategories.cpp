// What the legal window's category lists show: one statement per kind of
// record, and for each row its tree node and its list row.

#include "LegalCategories.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "records/ListFormats.h"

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
using records::MakeCategory;

namespace
{

// Text of up to 30 characters passes unchanged. Longer text keeps its first 30 and gains three
// dots, so 31 characters become 33.
QString shortened(const QString& s)
{
    return s.size() <= 30 ? s : s.left(30) + QStringLiteral("...");
}

// The column's text, or `none` for a column without one.
QString textOr(const records::CategoryValues& rs, int i, const char* none)
{
    const QString s = CellText(rs, i);
    return s.isEmpty() ? QString::fromLatin1(none) : s;
}

} // namespace

// Each statement ends at "contract_number = ", ready for the number to be appended, so nothing may
// follow the where clause. The row functions read columns by their position in the select:
// reordering a select means renumbering its CellText, CellFlat and CellDate calls. A row's
// listText fills the first list column and its subItems the rest, so together they must match the
// headings in count and order.
CategorySpec LegalCategory(int frameType)
{
    CategorySpec c;
    switch (frameType) {
    case 1:
        c = MakeCategory(
            "Amendments",
            "select amendment_number, amendment_date, description from amendments where "
            "contract_number = ",
            "amendment_number", {AsDate(LeftColumn("Amendment Date")), LeftColumn("Description")},
            "No Amendments");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            // One test decides both texts, so the tree and the list agree on when a description is
            // missing. Only the tree's copy is shortened; the list shows it in full.
            const bool none = CellText(rs, 2).isEmpty();
            row.treeText = none ? QStringLiteral("No Description") : shortened(CellFlat(rs, 2));
            // The date as the database gives it, unformatted.
            row.listText = CellText(rs, 1);
            row.subItems = {none ? QStringLiteral("No Description") : CellFlat(rs, 2)};
            return row;
        };
        // The names given to Listed are the database columns behind the headings, in the same
        // order. The key is left out here because this list doesn't show it.
        c = records::Listed(std::move(c), {"amendment_date", "description"});
        break;
    case 2:
        c = MakeCategory(
            "Contract Clauses",
            "select line_number, clause_keyword, remarks from contract_clauses where "
            "contract_number = ",
            "line_number",
            {LeftColumn("Line #"), LeftColumn("Clause Keyword"), LeftColumn("Remarks")},
            "No Contract Clauses");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = textOr(rs, 1, "No Keyword");
            row.listText = QStringLiteral("Line ") + CellText(rs, 0);
            row.subItems = {CellText(rs, 1), CellFlat(rs, 2)};
            return row;
        };
        c = records::Listed(std::move(c), {"line_number", "clause_keyword", "remarks"});
        break;
    case 3:
        // The outer join keeps a requirement whose status is unset or has no match in
        // lookup_table; its status cell is then empty. An inner join would drop the whole record
        // from the tree and the list.
        c = MakeCategory(
            "Compliance Requirement Tracking",
            "select requirement_number, requirement, lookup_table.description, status_date, "
            "remarks from compliance_req_tracking left outer join lookup_table on "
            "compliance_req_tracking.status = lookup_table.record_no where "
            "contract_number = ",
            "requirement_number",
            {LeftColumn("Requirement #"), LeftColumn("Status"),
             AsDate(CentredColumn("Status Date")), LeftColumn("Remarks")},
            "No Compliance Requirement Tracking Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            // An empty requirement takes the "No Requirement Description" text, and the list
            // copies it from treeText. Text made only of blanks gets past this test and becomes
            // "New Record" in the list, while the tree keeps the blanks. treeText must therefore
            // be set before listText.
            row.treeText = CellText(rs, 1).isEmpty() ? QStringLiteral("No Requirement Description")
                                                     : shortened(GetFieldValue(rs, 1, true, true));
            // The list shows the requirement as the tree does, blanks as a
            // new record.
            row.listText =
                row.treeText.trimmed().isEmpty() ? QStringLiteral("New Record") : row.treeText;
            row.subItems = {CellText(rs, 2), CellDate(rs, 3), CellFlat(rs, 4)};
            return row;
        };
        c = records::Listed(std::move(c),
                            {"requirement", "lookup_table.description", "status_date", "remarks"});
        break;
    case 4:
        c = MakeCategory(
            "Performance Bonds",
            "select bond_key, bond_number, description, date_bond_expires, bond_issued_by "
            "from performance_bond where contract_number = ",
            "bond_key",
            {LeftColumn("Bond #"), LeftColumn("Description"), AsDate(CentredColumn("Bond Expires")),
             LeftColumn("Bond Issued By")},
            "No Performance Bonds");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            // The key is bond_key, not the bond number the user sees, so a bond with no number can
            // still be told apart from the others. Such a bond reads "No Bond Number" in the tree
            // and has an empty first cell in the list.
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = textOr(rs, 1, "No Bond Number");
            row.listText = CellText(rs, 1);
            row.subItems = {CellFlat(rs, 2), CellDate(rs, 3), CellText(rs, 4)};
            return row;
        };
        c = records::Listed(std::move(c),
                            {"bond_number", "description", "date_bond_expires", "bond_issued_by"});
        break;
    case 5:
        // Both joined tables have a description column, so each is written with its table name
        // here and again in the Listed call. The outer join keeps items that have no type.
        c = MakeCategory(
            "Waiver Exemptions/Exceptions",
            "select item_number, lookup_table.description, "
            "waivers_exemptions_exceptions.description from waivers_exemptions_exceptions "
            "left outer join lookup_table on waivers_exemptions_exceptions.item_type = "
            "lookup_table.record_no where contract_number = ",
            "item_number",
            {LeftColumn("Item #"), LeftColumn("Item Type"), LeftColumn("Description")},
            "No Waiver Exemptions/Exceptions");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = row.listText = CellText(rs, 0);
            row.treeText = QStringLiteral("Item ") + CellText(rs, 0);
            // Item 3 of type "Bonding" reads "Item 3 - Bonding"; without a type it is just "Item
            // 3", with no dash left hanging.
            if (!CellText(rs, 1).isEmpty())
                row.treeText += QStringLiteral(" - ") + CellText(rs, 1);
            row.subItems = {CellText(rs, 1), CellFlat(rs, 2)};
            return row;
        };
        c = records::Listed(std::move(c), {"item_number", "lookup_table.description",
                                           "waivers_exemptions_exceptions.description"});
        break;
    // Any other frame type returns the spec as constructed, with no statement or row function set
    // here.
    default:
        break;
    }
    return c;
}

} // namespace qv
