/*
 * Describes the contract window as data and opens it on the shared record-window engine. One page
 * table feeds both the window description and the tree skeleton, so tool bar buttons, frames and
 * tree nodes come from the same rows. The constructor hands both to the base class, registers the
 * pages, passes on the hooks for renumbering and deleting, and then loads the form. The hooks sit
 * in two function-level statics that SetOperations fills, so it has to run before the first window
 * that needs them is made. RegisterContractWindow gives the loader a factory for the window under
 * its name.
 */
#include "frmContracts.h"

#include "ContractCategories.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "contracts/pages/ContractPages.h"
#include "core/loader/WindowLoader.h"
#include "records/PageTable.h"

namespace qv
{

using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// One row per tool bar button; frame type = row, frame type 0 is the list.
// The contract and its extras are two frames of one page; the contract, its
// extras and its dates are one record each: nothing to add from their
// buttons. Reports are filed under a reporting plan: their button is offered
// only while their page shows, and a plan's reports go before it.
std::vector<PageTableRow> contractPages()
{
    // Row order is the numbering. The extras take frame type 2 without a category of their own, so
    // from the dates on the frame type runs one ahead of the number given to ContractCategory:
    // actions are frame type 4 with category 3, reports frame type 11 with category 10. Inserting
    // or moving a row renumbers the frame types after it, and callers that use the plain numbers
    // have to follow.
    return {
        {.page = ctlCo1Description,
         .table = "Contracts",
         .key = "contract_number",
         .caption = "Contracts",
         .toolTip = "Modify, or Delete Contract Information",
         .picture = "C",
         .kind = PageKind::Parent,
         .keyCaption = "Contract Number",
         .treeCaption = "Contract Information",
         .treeImage = 2,
         .category = ContractCategory(1),
         .addEntry = false,
         .frameVisible = 0},
        {.page = ctlCo1Description,
         .caption = "Extras",
         .toolTip = "Modify, or Delete Contract Information",
         .picture = "X",
         .treeCaption = "Contract Extras",
         .treeImage = 2,
         .treeUnder = "CO",
         .addEntry = false,
         .frameVisible = 1,
         .code = "EX"},
        {.page = ctlCo2Description,
         .table = "contract_dates",
         .key = "contract_number",
         .caption = "Dates",
         .toolTip = "Modify, or Delete Contract Date Information",
         .picture = "D",
         .kind = PageKind::PerParent,
         .keyCaption = "Contract Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Dates",
         .treeImage = 3,
         .treeUnder = "CO",
         .category = ContractCategory(2),
         .addEntry = false},
        {.page = ctlCo3Description,
         .table = "contract_actions",
         .key = "action_number",
         .caption = "Actions",
         .toolTip = "Add, Modify, or Delete Contract Actions Information",
         .picture = "A",
         .keyCaption = "Action Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Actions",
         .treeImage = 4,
         .category = ContractCategory(3)},
        {.page = ctlCo4Description,
         .table = "contract_coordination_approval",
         .key = "record_no",
         .caption = "Coord/Appr",
         .toolTip = "Add, Modify, or Delete Coordination/Approval Information",
         .picture = "P",
         .keyCaption = "Coordination Record Number",
         .windowColumns = "contract_number",
         .keyShape = KeyShape::KeyFirst,
         .treeCaption = "Contract Coordination / Approvals",
         .treeImage = 5,
         .category = ContractCategory(4)},
        {.page = ctlCo5Description,
         .table = "contract_flags",
         .key = "flag_number",
         .caption = "Flags",
         .toolTip = "Add, Modify, or Delete Contract Flag Information",
         .picture = "F",
         .keyCaption = "Flag Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Flags",
         .treeImage = 6,
         .category = ContractCategory(5)},
        {.page = ctlCo6Description,
         .table = "contract_notes",
         .key = "note_number",
         .caption = "Notes",
         .toolTip = "Add, Modify, or Delete Contract Notes",
         .picture = "N",
         .keyCaption = "Note Number",
         .windowColumns = "contract_number",
         .keyShape = KeyShape::KeyFirst,
         .treeCaption = "Contract Notes",
         .treeImage = 7,
         .category = ContractCategory(6)},
        {.page = ctlCo7Description,
         .table = "contract_reviews",
         .key = "review_no",
         .caption = "Reviews",
         .toolTip = "Add, Modify, or Delete Contract Reviews",
         .picture = "R",
         .keyCaption = "Review Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Reviews",
         .treeImage = 8,
         .category = ContractCategory(7)},
        {.page = ctlCo8Description,
         .table = "contract_status",
         .key = "status_record_no",
         .caption = "Status",
         .toolTip = "Add, Modify, or Delete Contract Status Information",
         .picture = "S",
         .keyCaption = "Status Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Status",
         .treeImage = 9,
         .category = ContractCategory(8)},
        {.page = ctlCo9Description,
         .table = "contract_reporting_plan",
         .key = "report_plan_no",
         .caption = "Report Plan",
         .toolTip = "Add, Modify, or Delete contract Reporting Plan Information",
         .picture = "L",
         .keyCaption = "Reporting Plan Number",
         .windowColumns = "contract_number",
         .treeCaption = "Contract Reporting Plan",
         .treeImage = 10,
         .category = ContractCategory(9),
         .deleteFirst = {QStringLiteral("contract_reports")}, // the plan's reports
         .details = [](PageSpec& p) { p.setsSubParent = true; }},
        {.page = ctlCo10Description,
         .table = "contract_reports",
         .key = "report_number",
         .caption = "Reports",
         .toolTip = "Add, Modify, or Delete Contract Report Information",
         .picture = "E",
         .keyCaption = "Report Number",
         .windowColumns = "contract_number, report_plan_no",
         .category = ContractCategory(10),
         .onlyWhileShown = true,
         .details = [](PageSpec& p) { p.underSubParent = true; }},
    };
}

} // namespace

WindowDescription ContractWindowDescription()
{
    // Built anew on each call and returned by value, so a caller can change its copy without
    // touching another window.
    WindowDescription d;
    d.name = QStringLiteral("frmContracts");
    d.shortName = QStringLiteral("frmContract");
    d.caption = QStringLiteral("Contract Management");
    d.moduleNumber = 2;
    d.width = 8880;
    d.height = 7965;
    records::AddPageTable(d, contractPages(), QStringLiteral("fraContract"));
    d.defaultPage = 1;
    d.parentTable = QStringLiteral("contracts");
    d.ownedRecords = true;
    d.parentColumn = QStringLiteral("contract_number");
    // The extras and dates rows name this same code in treeUnder; the values have to change
    // together.
    d.parentCode = QStringLiteral("CO");
    // Second level of the window: the plan row sets the sub-parent, the reports row is filed under
    // it, and this column links the two. The reports row therefore carries report_plan_no beside
    // contract_number in its windowColumns.
    d.subParentColumn = QStringLiteral("report_plan_no");
    d.subCategoryCaption = QStringLiteral("Contract Reports");
    d.subCategoryCode = QStringLiteral("RE");
    d.subCategoryImage = 11;
    d.missingParentText = QStringLiteral("Invalid Contract Number.  Unloading Form.");
    d.missingParentTitle = QStringLiteral("Missing Contract Number");
    // %1 marks the place of the contract number and has to stay in the text.
    d.parentNotFoundText = QStringLiteral("Contract #%1 not found.  Unloading Form.");
    d.parentNotFoundTitle = QStringLiteral("Contract Not Found");
    d.blankKeyText = QStringLiteral("Contract # must contain a value.");
    d.blankKeyTitle = QStringLiteral("Missing Value");
    // Concerns reports, the one page in the table that is filed under a sub-parent.
    d.missingSubParentText = QStringLiteral("You must create a Reporting Plan first.");
    d.missingSubParentTitle = QStringLiteral("Missing Reporting Plan");
    return d;
}

// The reports row gives no tree caption or image; the description holds those as
// subCategoryCaption and subCategoryImage, because report nodes hang under a plan and not directly
// under the contract.
std::vector<TreeNodeSpec> ContractTreeSkeleton()
{
    // The contract's node above its pages.
    return records::PageTableTree(contractPages(), {ContractRootNode()});
}

namespace
{

// The static is built on the first call, so SetOperations may run at any point of the start,
// whatever the order in which other files' globals are built. The reference is to the stored hook
// itself: assigning through it replaces the hook for the whole program.
records::RecordWindow::NumberChangeHook& numberChangeHook()
{
    static records::RecordWindow::NumberChangeHook hook;
    return hook;
}

records::RecordWindow::DeleteHook& deleteHook()
{
    static records::RecordWindow::DeleteHook hook;
    return hook;
}

} // namespace

// A later call replaces both hooks together. They outlast the call, so anything a hook refers to
// has to live as long as contract windows may use it.
void frmContracts::SetOperations(NumberChangeHook numberChange, DeleteHook deleteRecord)
{
    numberChangeHook() = std::move(numberChange);
    deleteHook() = std::move(deleteRecord);
}

frmContracts::frmContracts(QWidget* parent)
    : RecordWindow(ContractWindowDescription(), ContractTreeSkeleton(), parent)
{
    // Repeats the step in RegisterContractWindow, so that a window constructed directly has its
    // pages too. It runs again for each window, so the registration has to bear being repeated.
    RegisterContractPages();
    setNumberChangeHook(numberChangeHook());
    setDeleteHook(deleteHook());
    // Last, so that loading finds the pages registered and both hooks in place.
    Form_Load();
}

void RegisterContractWindow()
{
    RegisterContractPages();
    // The factory gives the window no parent, so no parent widget will delete it; whoever calls
    // the factory has to see to its lifetime.
    RegisterForm(QStringLiteral("frmContracts"), [] { return new frmContracts; });
}

} // namespace qv
