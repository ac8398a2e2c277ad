/*
 * Builds the descriptions from which the vendor list and the five sub-record categories are
 * filled: what to select, which headings to show and how a result row becomes tree and list text.
 * VendorList describes the parent list, while VendorCategory picks a category by page number. Each
 * category pairs a select statement with a function that reads the result by column position, so
 * the order of the selected columns, the headings and the cells has to change together. The row
 * functions hold no state; they share the helpers for names and for offered items.
 */
#include "VendorLists.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/ListFormats.h"

namespace qv
{

using records::AsDate;
using records::CategoryRow;
using records::CategorySpec;
using records::CellText;
using records::ListColumn;
using records::ListDateCell;
using records::ListedDate;
using records::ListFlat;
using records::ListPhone;
using records::ListPhoneWithExtension;
using records::MakeCategory;
using records::ShownAs;

namespace
{

const QString kNewRecord = QStringLiteral("New Record");

// Stands in for an empty name in the first list column, so the row still has text to show. A name
// of blanks isn't empty and passes through as it is.
QString orNewRecord(const QString& s)
{
    return s.isEmpty() ? kNewRecord : s;
}

// Name, the record's number as its key, the name trimmed in the tree.
CategoryRow named(const records::CategoryValues& rs)
{
    // Expects the record number in column 0 and the name in column 1, which the contact, service,
    // product and qualification selects all provide. The caller adds the remaining cells as
    // subItems.
    CategoryRow row;
    row.treeKey = row.listKey = CellText(rs, 0);
    row.treeText = CellText(rs, 1).trimmed();
    // The placeholder goes into the list text alone; for an empty name the tree text set here
    // stays empty.
    row.listText = orNewRecord(CellText(rs, 1));
    return row;
}

// Services and products: name, description, contact, telephone, remarks.
CategoryRow offered(const records::CategoryValues& rs)
{
    // Reads seven columns: 0 and 1 through named, then description 2, contact 3, telephone 4,
    // extension 5 and remarks 6. Telephone and extension share one cell, so the row has the name
    // and four sub-items, matching the five headings of both categories.
    CategoryRow row = named(rs);
    row.subItems = {ListFlat(CellText(rs, 2)), CellText(rs, 3),
                    ListPhoneWithExtension(CellText(rs, 4), CellText(rs, 5)),
                    ListFlat(CellText(rs, 6))};
    return row;
}

} // namespace

records::ParentListSpec VendorList()
{
    records::ParentListSpec l;
    l.rootKey = QStringLiteral("H");
    l.rootText = QStringLiteral("Vendors");
    l.viewCaption = QStringLiteral("Display Inactive Vendors");
    l.listFrom = QStringLiteral("vendors");
    // The first six values stand in the order of the six columns below; vendor_number comes last
    // and has no heading. A new visible column therefore has to go in before it, at the same place
    // in both lists.
    l.listValues = {QStringLiteral("vendor_name"),      QStringLiteral("vendor_phone"),
                    QStringLiteral("e_mail"),           QStringLiteral("last_review_date"),
                    QStringLiteral("next_review_date"), QStringLiteral("remarks"),
                    QStringLiteral("vendor_number")};
    // The condition is built from the flag at each call, with date_ended as the column that tells
    // ended vendors from active ones.
    l.listCondition = [](bool showAll) {
        return records::ParentListCondition(QStringLiteral("vendors"), QStringLiteral("date_ended"),
                                            showAll, false);
    };
    // The functions given to ShownAs change how a value is displayed: an empty name becomes New
    // Record, while telephones and remarks go through their list formats.
    l.columns = {ShownAs({QStringLiteral("Vendor Name")}, orNewRecord),
                 ShownAs({QStringLiteral("Phone #")}, ListPhone),
                 {QStringLiteral("E-mail")},
                 ListedDate({QStringLiteral("Last Review"), true}),
                 ListedDate({QStringLiteral("Next Review"), true}),
                 ShownAs({QStringLiteral("Remarks")}, ListFlat)};
    l.emptyText = QStringLiteral("No Vendors");
    return l;
}

// The numbers are the frame numbers of the vendor pages: 1 contacts, 2 services, 3 products, 4
// history, 5 qualifications. Renumbering a page means changing its case here too.
CategorySpec VendorCategory(int pageNumber)
{
    switch (pageNumber) {
    case 1:
        // The select ends in "vendor_number = ", so the vendor's number must be appended to
        // complete it. The names in the last argument follow the headings one for one; the
        // extension isn't among them because it has no heading.
        return records::Listed(
            MakeCategory("Vendor Contacts",
                         "select contact_no, name, phone, extension, e_mail, last_contact_date, "
                         "remarks from vendor_contacts where vendor_number = ",
                         "contact_no",
                         {{QStringLiteral("Contact Name")},
                          {QStringLiteral("Phone #")},
                          {QStringLiteral("E-mail")},
                          AsDate({QStringLiteral("Last Contact"), true}),
                          {QStringLiteral("Remarks")}},
                         "No Vendor Contacts",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row = named(rs);
                             // A contact's extension shows only beside a telephone.
                             const QString phone = CellText(rs, 2);
                             // With no telephone and extension 12, the cell stays blank. The
                             // services and products in offered pass both values on without this
                             // test.
                             row.subItems = {phone.isEmpty()
                                                 ? QString()
                                                 : ListPhoneWithExtension(phone, CellText(rs, 3)),
                                             CellText(rs, 4), ListDateCell(rs.value(5)),
                                             ListFlat(CellText(rs, 6))};
                             return row;
                         }),
            {"name", "phone", "e_mail", "last_contact_date", "remarks"});
    case 2:
        // The select must keep the column order that offered reads by position, although the
        // columns are named differently from those of the products.
        return records::Listed(
            MakeCategory(
                "Vendor Services",
                "select service_record_no, service_name, service_description, contact_name, "
                "contact_phone, contact_ext, remarks from vendor_services where "
                "vendor_number = ",
                "service_record_no",
                {{QStringLiteral("Service Name")},
                 {QStringLiteral("Service Description")},
                 {QStringLiteral("Contact Name")},
                 {QStringLiteral("Phone #")},
                 {QStringLiteral("Remarks")}},
                "No Vendor Services", offered),
            {"service_name", "service_description", "contact_name", "contact_phone", "remarks"});
    case 3:
        return records::Listed(
            MakeCategory(
                "Vendor Products",
                "select product_record_no, product_name, product_description, contact_name, "
                "contact_phone, contact_ext, remarks from vendor_products where "
                "vendor_number = ",
                "product_record_no",
                {{QStringLiteral("Product Name")},
                 {QStringLiteral("Product Description")},
                 {QStringLiteral("Contact Name")},
                 {QStringLiteral("Phone #")},
                 {QStringLiteral("Remarks")}},
                "No Vendor Products", offered),
            {"product_name", "product_description", "contact_name", "contact_phone", "remarks"});
    case 4:
        return records::Listed(
            MakeCategory("Vendor History",
                         "select report_number, project_number, contract_number, remarks from "
                         "vendor_history where vendor_number = ",
                         "report_number",
                         {{QStringLiteral("Project #")},
                          {QStringLiteral("Contract #")},
                          {QStringLiteral("Remarks")}},
                         "No Vendor History Information",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row;
                             // History rows have no name column, so named doesn't fit:
                             // report_number is the key, and the tree text comes from the remarks.
                             row.treeKey = row.listKey = CellText(rs, 0);
                             // The test is for null, not for empty text. Null remarks give "No
                             // Remarks" in the tree and the placeholder in the list; remarks
                             // stored as an empty string count as present, so the list shows the
                             // project number.
                             const bool noRemarks = rs.value(3).isNull();
                             const QString remarks = ListFlat(CellText(rs, 3).trimmed());
                             row.treeText = noRemarks ? QStringLiteral("No Remarks") : remarks;
                             row.listText = noRemarks ? kNewRecord : CellText(rs, 1);
                             // The list cell flattens the remarks without trimming them, whereas
                             // the tree text above is trimmed first.
                             row.subItems = {CellText(rs, 2), ListFlat(CellText(rs, 3))};
                             return row;
                         }),
            {"project_number", "contract_number", "remarks"});
    case 5:
        return records::Listed(
            MakeCategory("Vendor Qualifications",
                         "select qual_record_no, reference_name, reference_phone, remarks from "
                         "vendor_qualifications where vendor_number = ",
                         "qual_record_no",
                         {{QStringLiteral("Reference Name")},
                          {QStringLiteral("Phone #")},
                          {QStringLiteral("Remarks")}},
                         "No Vendor Qualification Information",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row = named(rs);
                             // The telephone has no extension column here, so the plain telephone
                             // format is enough.
                             row.subItems = {ListPhone(CellText(rs, 2)), ListFlat(CellText(rs, 3))};
                             return row;
                         }),
            {"reference_name", "reference_phone", "remarks"});
    default:
        // Any other number, including the vendor's own page 0, gets an empty specification.
        return {};
    }
}

} // namespace qv
