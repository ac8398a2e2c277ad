/*
 * Builds the contract financial window from one table of seven rows, each tying a page description
 * to its database table, key, tool bar texts and category. Small functions adjust the rows whose
 * keys are typed and the detail row that hangs under a budget line. The same table yields both the
 * window description and the tree skeleton, which the constructor hands to the record-window
 * engine before it registers the pages and loads the form. From then on the engine runs the
 * window, and this code steps in only on tool bar clicks.
 */
#include "frmContractFinancial.h"

#include "FinancialCategories.h"
#include "FinancialPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
#include "records/PageControl.h"
#include "records/PageToolbar.h"

namespace qv
{

using records::KeyKind;
using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// A purchase order's number is typed, once within the contract.
void purchaseOrder(PageSpec& purchases)
{
    purchases.keyKind = KeyKind::TypedText;
    // Makes the contract part of the key, so two contracts may each have a purchase order A1.
    purchases.parentInKey = true;
    // The texts are matched by place. The fourth and fifth stay empty because they report an
    // invalid number, as the budget line's do, and a text key has no such case. In the last two,
    // %1 is the old purchase order and %2 the new.
    purchases.keyTexts = {
        QStringLiteral("Purchase Order # already exists.  Unable to change Purchase Order #."),
        QStringLiteral("Purchase Order # already Exists"),
        QStringLiteral("Purchase Order # has been changed.  Do you wish to continue?"),
        QString(),
        QString(),
        QStringLiteral("Updating Purchase Order #%1 to %2 ..... "),
        QStringLiteral("Purchase Order #%1 updated successfully to %2."),
    };
}

// A budget line's number is typed, once within the contract; its details
// are filed under it.
void budgetLine(PageSpec& lines)
{
    lines.keyKind = KeyKind::TypedNumber;
    lines.parentInKey = true;
    // Makes a budget line the sub-parent that detail rows are filed under; budgetDetail is the
    // other half of the pair.
    lines.setsSubParent = true;
    // Details carry the line's number, so they go before the line; otherwise they would be left
    // under a line that no longer exists.
    lines.deleteFirst = {QStringLiteral("contract_budget_detail")}; // its details
    lines.keyTexts = {
        QStringLiteral("Line # already exists.  Unable to change Line #."),
        QStringLiteral("Line Number already Exists"),
        QStringLiteral("Line # has been changed.  Do you wish to continue?"),
        QStringLiteral("Invalid Line # entered."),
        QStringLiteral("Invalid Line #"),
        QStringLiteral("Updating Line #%1 to %2 ..... "),
        QStringLiteral("Line #%1 updated successfully to %2."),
    };
    // Asked for a line number already in use, with %1 as that number; the purchase order has no
    // such question.
    lines.duplicateQuestion =
        QStringLiteral("Line number %1 already exists.\r\nDo you wish to overwrite it?");
    lines.duplicateTitle = QStringLiteral("Duplicate Item");
}

// Details belong to a budget line: filed under it, and offered while a line
// or a detail shows.
void budgetDetail(PageSpec& details)
{
    details.underSubParent = true;
    // Appended, so columns already in the list stay. The page has no input for line_number, and
    // the window has to supply it.
    details.windowColumns << QStringLiteral("line_number");
}

// One row per page; frame type = page number = row = tool bar button, frame
// type 0 is the list.
std::vector<PageTableRow> financialPages()
{
    // Page 4 is the fourth row, ends in 4 and uses FinancialCategory(4); these numbers and the
    // page's frameNumber move together, as does alsoWhileShown = 6, which means the budget line
    // page. Designated initializers must follow the declared field order, and a field left out
    // keeps its default.
    return {
        ContractKeyedRow({.page = ctlCoF1Description,
                          .table = "contract_financial_info",
                          .key = "record_key",
                          .caption = "Financial",
                          .toolTip = "Add, Modify, or Delete Financial Information",
                          .picture = "F",
                          .kind = PageKind::OnePerParent,
                          .keyCaption = "Record Key",
                          .treeCaption = "Financial Information",
                          .category = FinancialCategory(1)},
                         1),
        ContractKeyedRow({.page = ctlCoF2Description,
                          .table = "payments",
                          .key = "payment_number",
                          .caption = "Payments",
                          .toolTip = "Add, Modify, or Delete Payments Information",
                          .picture = "P",
                          .keyCaption = "Payment Number",
                          .treeCaption = "Payments",
                          .category = FinancialCategory(2)},
                         2),
        ContractKeyedRow({.page = ctlCoF3Description,
                          .table = "encumbrances",
                          .key = "encumbrance_number",
                          .caption = "Encumbrances",
                          .toolTip = "Add, Modify, or Delete Encumbrances Information",
                          .picture = "E",
                          .keyCaption = "Encumbrance Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Encumbrances",
                          .category = FinancialCategory(3)},
                         3),
        ContractKeyedRow(
            {.page = ctlCoF4Description,
             .table = "equipment_materials_purchase",
             .key = "purchase_order",
             .caption = "Equipment",
             .toolTip = "Add, Modify, or Delete Equipment + Materials Purchase Information",
             .picture = "Q",
             .keyCaption = "Purchase Order",
             .keyShape = KeyShape::KeyFirst,
             .treeCaption = "Equipment + Materials Purchase",
             .category = FinancialCategory(4),
             .details = purchaseOrder},
            4),
        ContractKeyedRow({.page = ctlCoF5Description,
                          .table = "funds_recoup",
                          .key = "recoup_record_number",
                          .caption = "Funds",
                          .toolTip = "Add, Modify, or Delete Funds Recoup Information",
                          .picture = "R",
                          .keyCaption = "Funds Recoup Number",
                          .treeCaption = "Funds Recoup",
                          .category = FinancialCategory(5)},
                         5),
        ContractKeyedRow({.page = ctlCoF6Description,
                          .table = "contract_budget",
                          .key = "line_number",
                          .caption = "Budget",
                          .toolTip = "Add, Modify, or Delete Financial Budgets",
                          .picture = "B",
                          .keyCaption = "Line Number",
                          .keyShape = KeyShape::KeyFirst,
                          .treeCaption = "Financial Budgets",
                          .category = FinancialCategory(6),
                          .details = budgetLine},
                         6),
        ContractKeyedRow({.page = ctlCoF7Description,
                          .table = "contract_budget_detail",
                          .key = "detail_number",
                          .caption = "Details",
                          .toolTip = "Add, Modify, or Delete Financial Budget Details",
                          .picture = "D",
                          .keyCaption = "Detail Number",
                          .category = FinancialCategory(7),
                          .onlyWhileShown = true,
                          .alsoWhileShown = 6,
                          .details = budgetDetail},
                         7),
    };
}

} // namespace

WindowDescription FinancialWindowDescription()
{
    WindowDescription d =
        ContractKeyedDescription("frmContractFinancial", "Contract Financial", 6, financialPages());
    // The same column that keys contract_budget and that budgetDetail adds; the three must agree.
    d.subParentColumn = QStringLiteral("line_number");
    d.subCategoryCaption = QStringLiteral("Financial Budget Details");
    d.subCategoryCode = QStringLiteral("BD");
    d.subCategoryImage = 8;
    d.missingSubParentText = QStringLiteral("You must create a Budget Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Budget Item");
    d.missingSubParentShowsItsPage = true;
    return d;
}

std::vector<TreeNodeSpec> FinancialTreeSkeleton()
{
    // Built from the same rows as the window description, so tree and pages cannot drift apart.
    return ContractKeyedTree(financialPages());
}

frmContractFinancial::frmContractFinancial(QWidget* parent)
    : RecordWindow(FinancialWindowDescription(), FinancialTreeSkeleton(), parent)
{
    // The base class is already built when this runs; registration has to come before Form_Load.
    // If RegisterFinancialWindow has been here first, the call does nothing more.
    RegisterFinancialPages();
    Form_Load();
}

void frmContractFinancial::tbrHeader_ButtonClick(int index)
{
    // The engine handles the click first, so the test below sees the page that the click has
    // brought up; run earlier, it would judge the page being left. page() may still be null, hence
    // the check.
    RecordWindow::tbrHeader_ButtonClick(index);
    // "Financial" without a stored record offers nothing else until a record
    // page is shown again.
    if (index == 1 && page() && currentFrameType() == 1 && page()->KeyText().isEmpty())
        for (int b = 2; b <= 7; ++b)
            tbrHeader()->setButtonEnabled(b, false);
}

void RegisterFinancialWindow()
{
    RegisterFinancialPages();
    // The loader gets a factory, not a window: each call makes a new one without a parent.
    RegisterForm(QStringLiteral("frmContractFinancial"), [] { return new frmContractFinancial; });
}

} // namespace qv
