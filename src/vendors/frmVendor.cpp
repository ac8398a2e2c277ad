/*
 * Describes the vendor window to the record-window engine and registers it with the window loader.
 * One table of six page rows feeds both the window description and the tree skeleton, so pages,
 * tool bar buttons and tree categories share one numbering. The constructor hands both to the base
 * class, then registers the pages and loads the form. The description also names the vendor's
 * table and key, the texts for a save without a vendor, and the tables emptied when a whole vendor
 * is deleted.
 */
#include "frmVendor.h"

#include "VendorLists.h"
#include "VendorPages.h"
#include "core/loader/WindowLoader.h"
#include "records/PageTable.h"

namespace qv
{

using records::FrameTypeSpec;
using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// A sub-record of the vendor: numbered over every vendor, read and deleted
// by its own number.
PageTableRow vendorRecord(PageTableRow row, int number)
{
    row.windowColumns = "vendor_number";
    row.category = VendorCategory(number);
    // The vendor's own row has image 1, so the categories take the next ones: contacts, number 1,
    // get 2 and qualifications, number 5, get 6.
    row.treeImage = number + 1;
    // If another vendor already holds contact 7, the next contact of this vendor becomes 8, not 1.
    row.details = [](PageSpec& p) { p.keyShape = KeyShape::DrawnOverAll; };
    return row;
}

// One row per page; frame type = row = tool bar button, frame type 0 is the
// list.
std::vector<PageTableRow> vendorPages()
{
    // The place in this list is the frame type, so moving or inserting a row renumbers pages and
    // buttons. The number given to vendorRecord stays one less than the row's place: History is
    // row 5 and category 4.
    return {
        {.page = ctlV1Description,
         .table = "vendors",
         .key = "vendor_number",
         .caption = "Vendors",
         .toolTip = "Add, Modify, or Delete Vendor Information",
         .picture = "V",
         .kind = PageKind::Parent,
         .treeImage = 1,
         .details = [](PageSpec& p) { p.keyShape = KeyShape::Drawn; }},
        vendorRecord({.page = ctlV2Description,
                      .table = "vendor_contacts",
                      .key = "contact_no",
                      .caption = "Contacts",
                      .toolTip = "Add, Modify, or Delete Vendor Contact Information",
                      .picture = "C",
                      .treeCaption = "Vendor Contacts"},
                     1),
        vendorRecord({.page = ctlV3Description,
                      .table = "vendor_services",
                      .key = "service_record_no",
                      .caption = "Services",
                      .toolTip = "Add, Modify, or Delete Vendor Service Information",
                      .picture = "S",
                      .treeCaption = "Vendor Services"},
                     2),
        vendorRecord({.page = ctlV4Description,
                      .table = "vendor_products",
                      .key = "product_record_no",
                      .caption = "Products",
                      .toolTip = "Add, Modify, or Delete Vendor Product Information",
                      .picture = "P",
                      .treeCaption = "Vendor Products"},
                     3),
        vendorRecord({.page = ctlV5Description,
                      .table = "vendor_history",
                      .key = "report_number",
                      .caption = "History",
                      .toolTip = "Add, Modify, or Delete Vendor History Information",
                      .picture = "H",
                      .treeCaption = "Vendor History"},
                     4),
        vendorRecord({.page = ctlV6Description,
                      .table = "vendor_qualifications",
                      .key = "qual_record_no",
                      .caption = "Qualify",
                      .toolTip = "Add, Modify, or Delete Vendor Qualifications",
                      .picture = "Q",
                      .treeCaption = "Vendor Qualifications"},
                     5),
    };
}

} // namespace

WindowDescription VendorWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmVendor");
    d.shortName = QStringLiteral("frmVendor");
    d.caption = QStringLiteral("Vendors");
    d.moduleNumber = 3;
    d.width = 8880;
    d.height = 8295;
    records::AddPageTable(d, vendorPages());
    // With 0 here the window opens on frame type 1, the vendor's own page, and not on the list.
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("vendors");
    d.parentColumn = QStringLiteral("vendor_number");
    // A vendor's key in tree and list is this code followed by its number, so vendor 17 is VE17.
    d.parentCode = QStringLiteral("VE");
    d.parentList = VendorList();
    d.parentNumbered = true;
    d.noParentText = QStringLiteral("Please choose or save a vendor first.");
    d.noParentTitle = QStringLiteral("Missing Vendor");
    // The sub-records first, the vendor last.
    d.wholeDelete.question = QStringLiteral(
        "Deleting this vendor will delete all records associated to this vendor. Proceed?");
    d.wholeDelete.tables.column = QStringLiteral("vendor_number");
    // One column name serves all six tables, so a table added here must have a vendor_number
    // column too.
    d.wholeDelete.tables.tables = {
        QStringLiteral("vendor_contacts"), QStringLiteral("vendor_products"),
        QStringLiteral("vendor_services"), QStringLiteral("vendor_qualifications"),
        QStringLiteral("vendor_history"),  QStringLiteral("vendors")};
    // The message of a failed delete contains this text, and the window test looks for it there.
    d.wholeDelete.tables.source = QStringLiteral("frmVendor-cmdDelete_Click");
    d.wholeDelete.tables.numbered = true;
    return d;
}

std::vector<TreeNodeSpec> VendorTreeSkeleton()
{
    // The vendor's node (under the root) and its five categories.
    return records::PageTableTree(vendorPages());
}

frmVendor::frmVendor(QWidget* parent)
    : RecordWindow(VendorWindowDescription(), VendorTreeSkeleton(), parent)
{
    // The pages are registered before Form_Load so that it can find them. RegisterVendorWindow
    // makes the same call, so it runs more than once in a program.
    RegisterVendorPages();
    Form_Load();
}

void RegisterVendorWindow()
{
    RegisterVendorPages();
    RegisterForm(QStringLiteral("frmVendor"), [] { return new frmVendor; });
}

} // namespace qv
