/*
 * Builds a record window out of one table of seven page rows. The same table feeds both the window
 * description and the tree skeleton, so pages, tool bar buttons and tree categories share one
 * numbering. Small functions adjust the rows whose key is chosen from a list and the billings that
 * hang under a client. The constructor hands description and skeleton to the base class, registers
 * the pages and then loads the form. From there the base class drives the window; the one override
 * here only switches tool bar buttons off for a new contact or client.
 */
#include "frmContractContractors.h"

#include "ContractorCategories.h"
#include "ContractorPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
#include "records/PageControl.h"
#include "records/PageToolbar.h"

namespace qv
{

using records::KeyKind;
using records::KeyShape;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::TypedKeyTexts;
using records::WindowDescription;

namespace
{

// A record keyed by the vendor or client chosen on its page: "Vendor" or
// "Client" in every text.
TypedKeyTexts chosenKeyTexts(const QString& noun)
{
    TypedKeyTexts t;
    t.missingText = QStringLiteral("You must select a %1 first.").arg(noun);
    t.missingTitle = QStringLiteral("Missing %1").arg(noun);
    // One call to arg replaces each occurrence of %1, so the noun lands in both places.
    t.invalidText = QStringLiteral("Invalid %1.  Please select a %1.").arg(noun);
    t.invalidTitle = QStringLiteral("Invalid %1").arg(noun);
    t.changedText = QStringLiteral("%1 has been changed.  Do you wish to continue?").arg(noun);
    t.takenText = QStringLiteral("%1 already exists.  Unable to change %1.").arg(noun);
    t.takenTitle = QStringLiteral("%1 already Exists").arg(noun);
    // Joined with plus and not with arg, because %1 and %2 must survive for the old and the new
    // key. With vendor 15 changed to 18 the text reads "Updating Vendor #15 to 18 ..... ".
    t.updatingText = QStringLiteral("Updating ") + noun + QStringLiteral(" #%1 to %2 ..... ");
    t.updatedText = noun + QStringLiteral(" #%1 updated successfully to %2.");
    return t;
}

// Subcontractors and contract clients are keyed by the vendor or client
// chosen on the page, once within the contract; their tree nodes carry the
// contract after a comma.
void chosenVendor(PageSpec& subcontractors)
{
    subcontractors.keyKind = KeyKind::TypedNumber;
    // The same vendor may work on several contracts, so the number alone does not name a row; the
    // contract is part of the key.
    subcontractors.parentInKey = true;
    subcontractors.keyTexts = chosenKeyTexts(QStringLiteral("Vendor"));
    // Another user's row for the same vendor is refused as a duplicate
    // choice; the row is never stored under another vendor.
    subcontractors.keyTexts.duplicateText = subcontractors.keyTexts.takenText;
    // Two refusals share these words: the check that finds the vendor taken before the save, and
    // the database turning the row down as not unique.
    subcontractors.keyTexts.duplicateTitle = subcontractors.keyTexts.takenTitle;
}

// Differs from the vendor rules in two ways: a client has billings below it, and a duplicate
// reported by the database gets a text of its own.
void chosenClient(PageSpec& clients)
{
    clients.keyKind = KeyKind::TypedNumber;
    clients.parentInKey = true;
    clients.setsSubParent = true; // its billings are filed under it
    // The billings go before their client when it is deleted, so none is left filed under a client
    // the contract no longer has.
    clients.deleteFirst = {QStringLiteral("contract_billing")};
    clients.keyTexts = chosenKeyTexts(QStringLiteral("Client"));
    // Shown when the database refuses the row. A client found taken by the check before the save
    // still gets takenText from chosenKeyTexts.
    clients.keyTexts.duplicateText = QStringLiteral(
        "Client already exists for this Contract.\r\nPlease choose a different Client.");
    clients.keyTexts.duplicateTitle = QStringLiteral("Duplicate Client");
}

// Billings belong to a client: filed under it, and offered while a client
// or a billing shows.
void billing(PageSpec& billings)
{
    billings.underSubParent = true;
    // The billing page has no input for the client, so the window supplies this column from the
    // client it holds.
    billings.windowColumns << QStringLiteral("client_number");
}

// One row per page; frame type = page number = row = tool bar button, frame
// type 0 is the list.
std::vector<PageTableRow> contractorPages()
{
    // The number closing each row must match its place in the table, since tbrHeader_ButtonClick
    // counts on 1 for contacts, 6 for clients and 7 for billings. The billing row names 6 as the
    // other page that keeps its button available, and it has no tree caption because its nodes
    // hang under a client instead of the contract.
    return {
        ContractKeyedRow({.page = ctlCoC1Description,
                          .table = "contract_contacts",
                          .key = "contact_no",
                          .caption = "Contacts",
                          .toolTip = "Add, Modify, or Delete Contact Information",
                          .picture = "T",
                          .keyCaption = "Contact Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Contacts",
                          .category = ContractorCategory(1)},
                         1),
        ContractKeyedRow({.page = ctlCoC2Description,
                          .table = "subcontractors",
                          .key = "vendor_number",
                          .caption = "Subcontractors",
                          .toolTip = "Add, Modify, or Delete Subcontractor Information",
                          .picture = "S",
                          .keyCaption = "Vendor Number",
                          .treeCaption = "Subcontractors",
                          .category = ContractorCategory(2),
                          .details = chosenVendor},
                         2),
        ContractKeyedRow({.page = ctlCoC3Description,
                          .table = "contract_deliverables",
                          .key = "deliverable_number",
                          .caption = "Deliverables",
                          .toolTip = "Add, Modify, or Delete Deliverable Information",
                          .picture = "D",
                          .keyCaption = "Deliverable Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Deliverables",
                          .category = ContractorCategory(3)},
                         3),
        ContractKeyedRow({.page = ctlCoC4Description,
                          .table = "performance_evaluations",
                          .key = "evaluation_no",
                          .caption = "Performance",
                          .toolTip = "Add, Modify, or Delete Performance Evaluations",
                          .picture = "E",
                          .keyCaption = "Evaluation Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Performance Eval",
                          .category = ContractorCategory(4)},
                         4),
        ContractKeyedRow({.page = ctlCoC5Description,
                          .table = "protests_issues",
                          .key = "issue_number",
                          .caption = "Protests",
                          .toolTip = "Add, Modify, or Delete Protests/Issues",
                          .picture = "P",
                          .keyCaption = "Issue Number",
                          .treeCaption = "Protests/Issues",
                          .category = ContractorCategory(5)},
                         5),
        ContractKeyedRow({.page = ctlCoC6Description,
                          .table = "contract_clients",
                          .key = "client_number",
                          .caption = "Clients",
                          .toolTip = "Add, Modify, or Delete Contract Client Information",
                          .picture = "L",
                          .keyCaption = "Client Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Contract Clients",
                          .category = ContractorCategory(6),
                          .details = chosenClient},
                         6),
        ContractKeyedRow({.page = ctlCoC7Description,
                          .table = "contract_billing",
                          .key = "record_number",
                          .caption = "Billing",
                          .toolTip = "Add, Modify, or Delete Contract Client Billings",
                          .picture = "B",
                          .keyCaption = "Record Number",
                          .category = ContractorCategory(7),
                          .onlyWhileShown = true,
                          .alsoWhileShown = 6,
                          .details = billing},
                         7),
    };
}

} // namespace

// Adds to the general contract window what only this one has: a second level, where the billings
// are filed under a client.
WindowDescription ContractorsWindowDescription()
{
    WindowDescription d = ContractKeyedDescription("frmContractContractors", "Contract Contractors",
                                                   7, contractorPages());
    // The same column that the billing row adds to its window columns; both must name the client
    // for a billing to be stored under the one held.
    d.subParentColumn = QStringLiteral("client_number");
    d.subCategoryCaption = QStringLiteral("Client Billings");
    // Must equal the page code of the billing page. Together with the client number it makes the
    // node key, such as BI_5 for client 5.
    d.subCategoryCode = QStringLiteral("BI");
    d.subCategoryImage = 8;
    d.missingSubParentText = QStringLiteral("You must create a Client Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Client Information");
    // After the message the clients page comes up, so the user can add or pick the client that was
    // missing.
    d.missingSubParentShowsItsPage = true;
    return d;
}

std::vector<TreeNodeSpec> ContractorsTreeSkeleton()
{
    // Built from the same table as the description, so a category added there appears in the tree
    // without a second list to keep in step.
    return ContractKeyedTree(contractorPages());
}

// The base class gets its description and tree first; the body can then rely on a complete
// RecordWindow.
frmContractContractors::frmContractContractors(QWidget* parent)
    : RecordWindow(ContractorsWindowDescription(), ContractorsTreeSkeleton(), parent)
{
    // Repeated here so that a window made directly, without the loader, finds its pages too. It
    // has to come before Form_Load, and it runs again for each window opened.
    RegisterContractorPages();
    Form_Load();
}

// Lets the base class act on the click first, then looks at the outcome, because what the buttons
// may offer depends on the record that ended up on the page.
void frmContractContractors::tbrHeader_ButtonClick(int index)
{
    RecordWindow::tbrHeader_ButtonClick(index);
    // The click may leave no page showing, or a different one. The buttons then stay as the base
    // class set them.
    if (!page() || currentFrameType() != index)
        return;
    const QString key = page()->KeyText();
    // A new record has an empty key, or -1 where the key is chosen from a list. Any other key
    // belongs to a stored record, and nothing is switched off.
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
    // Pages first, then the window's name, so that the pages are known before the loader can
    // create the window.
    RegisterContractorPages();
    RegisterForm(QStringLiteral("frmContractContractors"),
                 [] { return new frmContractContractors; });
}

} // namespace qv
