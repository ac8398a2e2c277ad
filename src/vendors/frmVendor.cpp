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

// Frame type = page number + 1 = tool bar button; frame type 0 is the list.
const PageTableRow kPages[] = {
    {"VE", "vendors", "vendor_number", "Vendors", "Add, Modify, or Delete Vendor Information",
     "vendor_number, vendor_name, vendor_address, vendor_city, vendor_zip, "
     "vendor_toll_free_extension, e_mail, url, remarks, limitations, security_class, license_no, "
     "tin, tax_status, date_prequalified, tickler_date, date_started, date_ended, "
     "last_review_date, next_review_date, status_date, vendor_phone, vendor_toll_free, "
     "vendor_pager, vendor_fax, vendor_state, organization_type, vendor_type, status, "
     "classification, preferred_provider_list, prequalified"},
    {"CO", "vendor_contacts", "contact_no", "Contacts",
     "Add, Modify, or Delete Vendor Contact Information",
     "contact_no, name, address, city, zip, extension, e_mail, contact_for, remarks, "
     "last_contact_date, tickler_date, phone, fax, pager, state, vendor_number"},
    {"SE", "vendor_services", "service_record_no", "Services",
     "Add, Modify, or Delete Vendor Service Information",
     "service_record_no, service_name, service_description, cost_unit, contact_name, "
     "contact_ext, remarks, contact_phone, service_cost, service_category, vendor_number"},
    {"PR", "vendor_products", "product_record_no", "Products",
     "Add, Modify, or Delete Vendor Product Information",
     "product_record_no, product_name, product_description, product_no, unit_of_issue, "
     "contact_name, contact_ext, remarks, contact_phone, product_cost, product_type, "
     "vendor_number"},
    {"HI", "vendor_history", "report_number", "History",
     "Add, Modify, or Delete Vendor History Information",
     "report_number, remarks, date_project_rated, date_contract_rated, project_number, "
     "project_rating, project_rated_by_id, contract_number, contract_rating, "
     "contract_rated_by_id, vendor_number"},
    {"QU", "vendor_qualifications", "qual_record_no", "Qualify",
     "Add, Modify, or Delete Vendor Qualifications",
     "qual_record_no, reference_name, remarks, date_verified, reference_phone, "
     "number_of_months, qualification_type, qualification_code, verified_by_id, vendor_number"},
};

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
    records::AddPageTable(d, QStringLiteral("ctlV"), kPages);
    for (std::size_t n = 0; n < d.pages.size(); ++n) {
        PageSpec& p = d.pages[n];
        const int number = int(n);
        p.keyShape = number > 0 ? KeyShape::DrawnOverAll : KeyShape::Drawn;
        if (number > 0) {
            p.windowColumns = {QStringLiteral("vendor_number")};
            p.category = VendorCategory(number);
        }
    }
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("vendors");
    d.parentColumn = QStringLiteral("vendor_number");
    d.parentCode = QStringLiteral("VE");
    d.parentList = VendorList();
    d.parentNumbered = true;
    d.imageLetters = {QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("S"),
                      QStringLiteral("P"), QStringLiteral("H"), QStringLiteral("Q")};
    d.noParentText = QStringLiteral("Please choose or save a vendor first.");
    d.noParentTitle = QStringLiteral("Missing Vendor");
    // The sub-records first, the vendor last.
    d.wholeDelete.question = QStringLiteral(
        "Deleting this vendor will delete all records associated to this vendor. Proceed?");
    d.wholeDelete.tables.column = QStringLiteral("vendor_number");
    d.wholeDelete.tables.tables = {
        QStringLiteral("vendor_contacts"), QStringLiteral("vendor_products"),
        QStringLiteral("vendor_services"), QStringLiteral("vendor_qualifications"),
        QStringLiteral("vendor_history"),  QStringLiteral("vendors")};
    d.wholeDelete.tables.source = QStringLiteral("frmVendor-cmdDelete_Click");
    d.wholeDelete.tables.numbered = true;
    return d;
}

std::vector<TreeNodeSpec> VendorTreeSkeleton()
{
    // The vendor's node (under the root) and its five categories.
    return {
        {QStringLiteral("VE"), QString(), QString(), 1},
        {QStringLiteral("CO_"), QStringLiteral("VE"), QStringLiteral("Vendor Contacts"), 2},
        {QStringLiteral("SE_"), QStringLiteral("VE"), QStringLiteral("Vendor Services"), 3},
        {QStringLiteral("PR_"), QStringLiteral("VE"), QStringLiteral("Vendor Products"), 4},
        {QStringLiteral("HI_"), QStringLiteral("VE"), QStringLiteral("Vendor History"), 5},
        {QStringLiteral("QU_"), QStringLiteral("VE"), QStringLiteral("Vendor Qualifications"), 6},
    };
}

frmVendor::frmVendor(QWidget* parent)
    : RecordWindow(VendorWindowDescription(), VendorTreeSkeleton(), parent)
{
    RegisterVendorPages();
    Form_Load();
}

void RegisterVendorWindow()
{
    RegisterVendorPages();
    RegisterForm(QStringLiteral("frmVendor"), [] { return new frmVendor; });
}

} // namespace qv
