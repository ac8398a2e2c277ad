// The project page, one row per input in tab order: the input, its column,
// caption and top, and what differs from the page's defaults. Three rules
// divide it into the project, its dates, and its rating and remarks.

#include "ProjectPage.h"

#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// Adds the page's inputs to d. The number in brackets is the input's index within its kind, and
// other parts of the description use it: {Text, 0} is txtInput(0), and combo fill 3 belongs to
// cmbLookup(3). The inputs are bound to the statement's columns by position, so moving a row here
// also moves its binding.
void projectFrame(PageDescription& d)
{
    // Sizes for rows that set none of their own, as width and height in twips.
    PageDefaults at;
    at.labelArray = QStringLiteral("lblVendor");
    at.date = {1470, 300};
    at.combo = {4605, 300};
    at.memo = {4605, 660};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "project_number", "Project #", 270)
        .width(2490)
        .maxLength(15)
        .tag(QStringLiteral("REQ"));
    rows.add("txtInput(1)", "project_title", "Project Title:", 640).maxLength(60);
    // The list number 42 is repeated in the combo fills of ctlPRJ1Description(), and the two must
    // agree. The same holds for the other combos.
    rows.add("cmbLookup(0)", "project_type", "Project Type:", 1010)
        .lookup(42)
        .labelName(QStringLiteral("lblVService(0)"));
    // The height of 630 ends this box at 1350 + 630 = 1980, short of the next row's top at 2035.
    rows.add("txtInput(2)", "project_description", "Project Description:", 1350)
        .multiLine()
        .height(630)
        .wrapFrom(45, 450);
    rows.add("txtInput(3)", "project_manager", "Project Manager:", 2035).maxLength(30);
    rows.add("wwInput(0)", "project_manager_phone", "Manager Phone #", 2400).size(1650, 300);
    // Shares the top 2400 with the phone number, so the two stand on one line; left moves this one
    // to the second column.
    rows.add("txtInput(4)", "project_manager_phone_ext", "Extension:", 2400)
        .left(4890)
        .width(1500)
        .maxLength(5)
        .untagged();
    // Its text is the contract number itself, and stored as it stands.
    rows.add("cmbLookup(1)", "contract_number", "Contract #", 2760)
        .table(ComboContracts)
        .labelName(QStringLiteral("lblVService(1)"));
    rows.add("txtInput(5)", "job_number", "Job #", 3100).width(1650).maxLength(15).untagged();
    rows.add("txtInput(6)", "work_order_number", "Work Order #", 3100)
        .left(4890)
        .width(1500)
        .maxLength(15)
        .untagged();
    // The format has no decimals: 1234 shows as 1,234, and 12.6 is rounded to 13 when saved.
    rows.add("mskInput(0)", "estimated_manhours", "Est. Manhours:", 3470)
        .width(1650)
        .format(QStringLiteral("#,##0"));
    rows.add("mskInput(1)", "estimated_cost", "Est. Project Cost:", 3810)
        .width(2445)
        .format(MoneyFormat());
    // The dates stand in two columns. The right one ends at 4920 + 1470 = 6390, level with the
    // extension and work order inputs, which end at 4890 + 1500.
    rows.add("wwDate(0)", "planned_start_date", "Plan Start Date:", 4290).left(1755);
    rows.add("wwDate(1)", "planned_completion_date", "Plan Completion:", 4290).left(4920);
    rows.add("wwDate(2)", "actual_start_date", "Actual Start Date:", 4650).left(1755);
    rows.add("wwDate(3)", "actual_completion_date", "Actual Completion:", 4650).left(4920);
    rows.add("wwDate(4)", "due_date", "Due Date:", 5025).left(1755);
    rows.add("wwDate(5)", "tickler_date", "Tickler Date:", 4995).left(4920);
    rows.add("cmbLookup(2)", "demographic_area", "Demographic Area:", 5520)
        .table(ComboDemographicAreas)
        .labelName(QStringLiteral("lblVService(2)"));
    rows.add("cmbLookup(3)", "rating", "Rating:", 5887)
        .lookup(9)
        .labelName(QStringLiteral("lblVService(3)"));
    rows.add("cmbLookup(4)", "rated_by_id", "Rated By:", 6254)
        .table(ComboUsers)
        .labelName(QStringLiteral("lblVService(4)"));
    rows.add("wwDate(6)", "date_rated", "Date Rated:", 6621);
    // The owners are the users just listed for the rating.
    rows.add("cmbLookup(5)", "owner_id", "Owner:", 6990)
        .copyOf(4)
        .labelName(QStringLiteral("lblVService(5)"));
    // Without a height of its own the box takes the 660 of the memo default and ends at 8175,
    // above the next row's 8250. The last box ends at 8910, inside the frame's 8985.
    rows.add("txtInput(7)", "remarks", "Remarks:", 7515).multiLine();
    rows.add("txtInput(8)", "special_instructions", "Special Instructions:", 8250)
        .multiLine()
        .wrapFrom(45, 450);
}

} // namespace

// Builds the whole description afresh on each call; the window's page table refers to this
// function and registration calls it.
PageDescription ctlPRJ1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlPRJ1");
    d.pageCode = QStringLiteral("PJ");
    d.frameNumber = 0;
    d.width = 6630;
    d.height = 9030;
    d.labelPrefix = QStringLiteral("lblVendor");
    d.frames = {FrameSpec{QStringLiteral("fraProject"),
                          QStringLiteral(" Projects"),
                          QRect(30, 0, 6555, 8985),
                          {InputKind::Text, 0}}};
    projectFrame(d);
    const ComboSource Lk = ComboSource::Lookup, Tb = ComboSource::Table;
    // Each entry names a combo index, the kind of source and the source itself. Combo 5 copies the
    // list of combo 4 and therefore stands after it.
    d.comboFills = {
        ComboFill{0, Lk, 42},
        ComboFill{3, Lk, 9},
        ComboFill{1, Tb, ComboContracts},
        ComboFill{2, Tb, ComboDemographicAreas},
        ComboFill{4, Tb, ComboUsers},
        ComboFill{5, ComboSource::CopyOf, 4},
    };
    // Each rule runs between two groups of rows. The one at 4200 lies between the cost, which ends
    // at 3810 + 300 = 4110, and the first dates at 4290.
    d.lines = {{QStringLiteral("Line3"), 0, 180, 6375, 4200, QStringLiteral("1")},
               {QStringLiteral("Line1"), 0, 165, 6360, 5400, QStringLiteral("1")},
               {QStringLiteral("Line2"), 0, 195, 6390, 7410, QStringLiteral("1")}};
    // The key is what the user types into txtInput(0), without outer spaces: " N'7 " is stored as
    // "N'7".
    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, 0};
    // txtInput(1), the title, is the text of the project's tree node, while the number is its key.
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

// May be called repeatedly. The static's initializer runs on the first call, and later calls find
// it done; both the window's constructor and RegisterProjectWindow() depend on that.
void RegisterProjectPage()
{
    static const bool registered = [] {
        records::RegisterPageDescription(ctlPRJ1Description());
        return true;
    }();
    (void)registered;
}

} // namespace qv
