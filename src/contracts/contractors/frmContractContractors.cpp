#include "frmContractContractors.h"

#include "ContractorCategories.h"
#include "ContractorPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
#include "records/PageControl.h"
#include "records/PageToolbar.h"

namespace qv
{

using records::FrameTypeSpec;
using records::KeyKind;
using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::TreeNodeSpec;
using records::TypedKeyTexts;
using records::WindowDescription;

namespace
{

std::vector<FrameTypeSpec> contractorFrameTypes()
{
    auto frame = [](int type, const char* code, const char* caption, const char* tip) {
        return ContractRecordFrame("ctlCoC", type, code, caption, tip);
    };
    std::vector<FrameTypeSpec> f = {
        ContractListFrame(),
        frame(1, "CT", "Contacts", "Add, Modify, or Delete Contact Information"),
        frame(2, "SU", "Subcontractors", "Add, Modify, or Delete Subcontractor Information"),
        frame(3, "DE", "Deliverables", "Add, Modify, or Delete Deliverable Information"),
        frame(4, "PE", "Performance", "Add, Modify, or Delete Performance Evaluations"),
        frame(5, "PR", "Protests", "Add, Modify, or Delete Protests/Issues"),
        frame(6, "CL", "Clients", "Add, Modify, or Delete Contract Client Information"),
        frame(7, "BI", "Billing", "Add, Modify, or Delete Contract Client Billings"),
    };
    // Billings belong to a client: offered while a client or a billing shows.
    f[7].onlyWhileShown = true;
    f[7].alsoWhileShown = 6;
    return f;
}

PageSpec page(int number, const char* code, const char* table, const char* keyField,
              const char* keyCaption, const char* cols)
{
    PageSpec p =
        ContractKeyedPage(number, code, table, keyField, keyCaption, PageKind::Child, cols);
    p.category = ContractorCategory(number);
    return p;
}

// A record keyed by the vendor or client chosen on its page: "Vendor" or
// "Client" in every text.
TypedKeyTexts chosenKeyTexts(const QString& noun)
{
    TypedKeyTexts t;
    t.missingText = QStringLiteral("You must select a %1 first.").arg(noun);
    t.missingTitle = QStringLiteral("Missing %1").arg(noun);
    t.invalidText = QStringLiteral("Invalid %1.  Please select a %1.").arg(noun);
    t.invalidTitle = QStringLiteral("Invalid %1").arg(noun);
    t.changedText = QStringLiteral("%1 has been changed.  Do you wish to continue?").arg(noun);
    t.takenText = QStringLiteral("%1 already exists.  Unable to change %1.").arg(noun);
    t.takenTitle = QStringLiteral("%1 already Exists").arg(noun);
    t.updatingText = QStringLiteral("Updating ") + noun + QStringLiteral(" #%1 to %2 ..... ");
    t.updatedText = noun + QStringLiteral(" #%1 updated successfully to %2.");
    return t;
}

std::vector<PageSpec> contractorPages()
{
    std::vector<PageSpec> pages = {
        page(1, "CT", "contract_contacts", "contact_no", "Contact Number",
             "contact_no, name, address, city, zip, extension, e_mail, contact_for, remarks, "
             "last_contact_date, tickler_date, phone, fax, pager, state, contract_number"),
        page(2, "SU", "subcontractors", "vendor_number", "Vendor Number",
             "work_description, remarks, date_started, date_completed, date_rated, "
             "tickler_date, vendor_number, rating, rating_by_id, contract_number"),
        page(3, "DE", "contract_deliverables", "deliverable_number", "Deliverable Number",
             "deliverable_number, deliverable, description, remarks, date_due, tickler_date, "
             "date_delivered, date_returned, date_redelivered, date_accepted, status_date, "
             "accepted_by_id, rating, status, contract_number"),
        page(4, "PE", "performance_evaluations", "evaluation_no", "Evaluation Number",
             "evaluation_no, findings, remarks, evaluation_date, tickler_date, next_due, "
             "evaluation_type, rating, rated_by_id, doc_reference, contract_number"),
        page(5, "PR", "protests_issues", "issue_number", "Issue Number",
             "issue_number, initiated_by, venue_of_dispute, issue, solution, contact, "
             "contact_phone_extension, remarks, objectives, special_instructions, "
             "date_initiated, date_due, tickler_date, date_resolved, date_approved, "
             "status_date, last_followup_date, contact_phone, contract_line_number, "
             "approved_by_id, status, criticality_level, doc_reference, contract_number"),
        page(6, "CL", "contract_clients", "client_number", "Client Number",
             "remarks, client_number, contract_number"),
        page(7, "BI", "contract_billing", "record_number", "Record Number",
             "record_number, invoice_no, job_number, work_order_no, terms, remarks, "
             "date_invoiced, due_date, tickler_date, date_received, amount_invoiced, "
             "tax_amount, amount_received, contract_number, client_number"),
    };
    for (const int n : {0, 2, 3, 5})
        pages[std::size_t(n)].keyShape = KeyShape::KeyFirst;

    // Subcontractors and contract clients are keyed by the vendor or client
    // chosen on the page, once within the contract; their tree nodes carry
    // the contract after a comma.
    PageSpec& subcontractors = pages[1];
    subcontractors.keyKind = KeyKind::TypedNumber;
    subcontractors.nodeKeyHasParent = true;
    subcontractors.keyTexts = chosenKeyTexts(QStringLiteral("Vendor"));
    // Another user's row for the same vendor is refused as a duplicate
    // choice; the row is never stored under another vendor.
    subcontractors.keyTexts.duplicateText = subcontractors.keyTexts.takenText;
    subcontractors.keyTexts.duplicateTitle = subcontractors.keyTexts.takenTitle;

    PageSpec& clients = pages[5];
    clients.keyKind = KeyKind::TypedNumber;
    clients.nodeKeyHasParent = true;
    clients.setsSubParent = true; // its billings are filed under it
    clients.deleteFirst = {QStringLiteral("contract_billing")};
    clients.keyTexts = chosenKeyTexts(QStringLiteral("Client"));
    clients.keyTexts.duplicateText = QStringLiteral(
        "Client already exists for this Contract.\r\nPlease choose a different Client.");
    clients.keyTexts.duplicateTitle = QStringLiteral("Duplicate Client");

    PageSpec& billings = pages[6];
    billings.underSubParent = true;
    billings.windowColumns << QStringLiteral("client_number");
    return pages;
}

} // namespace

WindowDescription ContractorsWindowDescription()
{
    WindowDescription d =
        ContractKeyedDescription("frmContractContractors", "Contract Contractors", 7);
    d.frameTypes = contractorFrameTypes();
    d.pages = contractorPages();
    d.subParentColumn = QStringLiteral("client_number");
    d.subCategoryCaption = QStringLiteral("Client Billings");
    d.subCategoryCode = QStringLiteral("BI");
    d.subCategoryImage = 8;
    d.imageLetters = {QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("S"),
                      QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("P"),
                      QStringLiteral("L"), QStringLiteral("B")};
    d.missingSubParentText = QStringLiteral("You must create a Client Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Client Information");
    d.missingSubParentShowsItsPage = true;
    return d;
}

std::vector<TreeNodeSpec> ContractorsTreeSkeleton()
{
    return {
        ContractRootNode(),
        {QStringLiteral("CT_"), QStringLiteral("CO_"), QStringLiteral("Contacts"), 2},
        {QStringLiteral("SU_"), QStringLiteral("CO_"), QStringLiteral("Subcontractors"), 3},
        {QStringLiteral("DE_"), QStringLiteral("CO_"), QStringLiteral("Deliverables"), 4},
        {QStringLiteral("PE_"), QStringLiteral("CO_"), QStringLiteral("Performance Eval"), 5},
        {QStringLiteral("PR_"), QStringLiteral("CO_"), QStringLiteral("Protests/Issues"), 6},
        {QStringLiteral("CL_"), QStringLiteral("CO_"), QStringLiteral("Contract Clients"), 7},
    };
}

frmContractContractors::frmContractContractors(QWidget* parent)
    : RecordWindow(ContractorsWindowDescription(), ContractorsTreeSkeleton(), parent)
{
    RegisterContractorPages();
    Form_Load();
}

void frmContractContractors::tbrHeader_ButtonClick(int index)
{
    RecordWindow::tbrHeader_ButtonClick(index);
    if (!page() || currentFrameType() != index)
        return;
    const QString key = page()->KeyText();
    if (!key.isEmpty() && key != QLatin1String("-1"))
        return;
    // A new contact offers no other page until a record is shown again; a
    // new client has no billings yet.
    if (index == 1)
        for (int b = 2; b <= 7; ++b)
            tbrHeader()->setButtonEnabled(b, false);
    else if (index == 6)
        tbrHeader()->setButtonEnabled(7, false);
}

void RegisterContractorsWindow()
{
    RegisterContractorPages();
    RegisterForm(QStringLiteral("frmContractContractors"),
                 [] { return new frmContractContractors; });
}

} // namespace qv
