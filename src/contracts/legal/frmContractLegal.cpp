/*
 * Ties five record pages to their tables and makes one window of them on the record-window engine.
 * A single list of rows feeds both the window description and the tree skeleton, so tool bar,
 * pages and tree categories agree. Clauses and waivers get extra key settings because the user
 * types their numbers; the other three are numbered by the save. The page classes are registered
 * before the form loads, and the window adds one behaviour of its own, on the amendments button.
 */
#include "frmContractLegal.h"

#include "LegalCategories.h"
#include "LegalPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"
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

// A number typed within the contract: its messages, the renumbering's
// status texts and the question when another user took it meanwhile.
void typedNumber(PageSpec& p, const char* noun, const char* word, const char* title)
{
    const QString n = QString::fromLatin1(noun); // "Line"
    // The number is unique only within its contract, so the contract is part of the key: clause 5
    // has the tree key "CL5," followed by the contract number.
    p.keyKind = KeyKind::TypedNumber;
    p.parentInKey = true;
    // The texts are matched to their fields by position, so their order must not change. In the
    // two status texts %1 is the old number and %2 the new one: "Updating Line #5 to 7 ..... ".
    p.keyTexts = TypedKeyTexts{
        n + QStringLiteral(" # already exists.  Unable to change ") + n + QStringLiteral(" #."),
        n + QStringLiteral(" Number already Exists"),
        n + QStringLiteral(" # has been changed.  Do you wish to continue?"),
        QStringLiteral("Invalid ") + n + QStringLiteral(" # entered."),
        QStringLiteral("Invalid ") + n + QStringLiteral(" #"),
        QStringLiteral("Updating ") + n + QStringLiteral(" #%1 to %2 ..... "),
        n + QStringLiteral(" #%1 updated successfully to %2."),
    };
    p.duplicateQuestion = QString::fromLatin1(word) +
                          QStringLiteral(" %1 already exists.\r\nDo you wish to overwrite it?");
    p.duplicateTitle = QString::fromLatin1(title);
}

// Has the plain signature that a row's .details takes, so the clause row can name it and have its
// page spec completed.
void typedLine(PageSpec& p)
{
    typedNumber(p, "Line", "Line", "Duplicate Line");
}

// The same for waivers, whose messages say "Item" in place of "Line".
void typedItem(PageSpec& p)
{
    typedNumber(p, "Item", "Item", "Duplicate Item");
}

// One row per page; frame type = page number = row = tool bar button, frame
// type 0 is the list. Requirements and waivers are read by their number
// first.
std::vector<PageTableRow> legalPages()
{
    // The number closing each row, its LegalCategory number and the frameNumber in the page's own
    // description must be the same, 1 to 5. A new page needs all three, and the loops over buttons
    // 2 to 5 need its number as well.
    return {
        ContractKeyedRow({.page = ctlCoL1Description,
                          .table = "amendments",
                          .key = "amendment_number",
                          .caption = "Amendments",
                          .toolTip = "Add, Modify, or Delete Amendments Information",
                          .picture = "A",
                          .keyCaption = "Amendment Number",
                          .treeCaption = "Amendments",
                          .category = LegalCategory(1)},
                         1),
        ContractKeyedRow({.page = ctlCoL2Description,
                          .table = "contract_clauses",
                          .key = "line_number",
                          .caption = "Clauses",
                          .toolTip = "Add, Modify, or Delete Contract Clauses Information",
                          .picture = "L",
                          .keyCaption = "Line Number",
                          .treeCaption = "Contract Clauses",
                          .category = LegalCategory(2),
                          .details = typedLine},
                         2),
        ContractKeyedRow(
            {.page = ctlCoL3Description,
             .table = "compliance_req_tracking",
             .key = "requirement_number",
             .caption = "Compliance",
             .toolTip = "Add, Modify, or Delete Compliance Requirement Tracking Information",
             .picture = "R",
             .keyCaption = "Requirement Number",
             .keyShape = KeyShape::KeyFirst,
             .treeCaption = "Compliance Requirement Tracking",
             .category = LegalCategory(3)},
            3),
        ContractKeyedRow({.page = ctlCoL4Description,
                          .table = "performance_bond",
                          .key = "bond_key",
                          .caption = "Performance",
                          .toolTip = "Add, Modify, or Delete Performance Bonds",
                          .picture = "P",
                          .keyCaption = "Bond Key",
                          .treeCaption = "Performance Bonds",
                          .category = LegalCategory(4)},
                         4),
        ContractKeyedRow({.page = ctlCoL5Description,
                          .table = "waivers_exemptions_exceptions",
                          .key = "item_number",
                          .caption = "Waivers",
                          .toolTip = "Add, Modify, or Delete Waiver Exemptions/Exceptions",
                          .picture = "W",
                          .keyCaption = "Item Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Waiver Exemptions/Exceptions",
                          .category = LegalCategory(5),
                          .details = typedItem},
                         5),
    };
}

} // namespace

WindowDescription LegalWindowDescription()
{
    // The rows are built anew on each call, so a caller may change the description it gets without
    // affecting another window.
    WindowDescription d =
        ContractKeyedDescription("frmContractLegal", "Contract Legal", 8, legalPages());
    // On a category's list the question is asked too; Yes deletes nothing.
    d.childDelete.askedOnList = true;
    return d;
}

std::vector<TreeNodeSpec> LegalTreeSkeleton()
{
    // Uses the same rows as the window description, so a category in the tree cannot drift from
    // its page.
    return ContractKeyedTree(legalPages());
}

frmContractLegal::frmContractLegal(QWidget* parent)
    : RecordWindow(LegalWindowDescription(), LegalTreeSkeleton(), parent)
{
    // Repeated here although RegisterLegalWindow does it too, so a window constructed directly
    // also finds its pages. Registration therefore has to bear being run once per window.
    RegisterLegalPages();
    Form_Load();
}

void frmContractLegal::tbrHeader_ButtonClick(int index)
{
    // The base class must act first, because the test below reads the page and frame type it
    // leaves behind. page() can be null, as on the root node, and is checked before its key is
    // read.
    RecordWindow::tbrHeader_ButtonClick(index);
    // "Amendments" without a stored amendment offers nothing else until a
    // record page is shown again.
    if (index == 1 && page() && currentFrameType() == 1 && page()->KeyText().isEmpty())
        for (int b = 2; b <= 5; ++b)
            tbrHeader()->setButtonEnabled(b, false);
}

void RegisterLegalWindow()
{
    RegisterLegalPages();
    // The loader opens the window by this name and gets a new one, without a parent, from each
    // call of the function.
    RegisterForm(QStringLiteral("frmContractLegal"), [] { return new frmContractLegal; });
}

} // namespace qv
