/*
 * Puts the analysis window together from data: a table of three pages, the parent list, and the
 * messages and delete rules around them, all handed to RecordWindow, which does the work. The page
 * table is the common source of the window description and the tree, so the two agree on the pages
 * and their order. The pages must be registered before the form is loaded, which the constructor
 * sees to itself. The three levels hang together by number: costs carry CBA_number, benefits carry
 * both cost_number and CBA_number.
 */
#include "frmCBAnalysis.h"

#include "CBLists.h"
#include "CBPages.h"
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

// One row per page; frame type = row = tool bar button, frame type 0 is the
// list. Every number is drawn by the program; costs and benefits are read
// and deleted by their own numbers, benefits filed under their cost.
std::vector<PageTableRow> analysisPages()
{
    return {
        {.page = ctlCBRA1Description,
         .table = "cost_benefit_risk_analysis",
         .key = "CBA_number",
         .caption = "CB/RA",
         .toolTip = "Add, Modify, or Delete Cost-Benefit/Risk Analysis",
         .picture = "A",
         .kind = PageKind::Parent,
         .treeImage = 1,
         .details = [](PageSpec& p) { p.keyShape = KeyShape::Drawn; }},
        {.page = ctlCBRA2Description,
         .table = "costs",
         .key = "cost_number",
         .caption = "Costs",
         .toolTip = "Add, Modify, or Delete Cost Information",
         .picture = "C",
         .windowColumns = "CBA_number",
         .treeCaption = "Costs",
         .treeImage = 2,
         .category = CostCategory(),
         // A cost takes its benefits with it.
         .deleteFirst = {QStringLiteral("benefits")},
         .details =
             [](PageSpec& p) {
                 // A cost number is drawn over the whole table, not per analysis: with cost 5
                 // under analysis 3, the first cost of analysis 4 gets 6.
                 p.keyShape = KeyShape::DrawnOverAll;
                 // The cost is the middle level: a cost just stored is the parent of a benefit
                 // added next.
                 p.setsSubParent = true;
             }},
        {.page = ctlCBRA3Description,
         .table = "benefits",
         .key = "benefit_number",
         .caption = "Benefits",
         .toolTip = "Add, Modify, or Delete Benefit Information",
         .picture = "B",
         .windowColumns = "cost_number, CBA_number",
         .category = BenefitCategory(),
         .details =
             [](PageSpec& p) {
                 p.keyShape = KeyShape::DrawnOverAll;
                 p.underSubParent = true;
             }},
    };
}

} // namespace

WindowDescription AnalysisWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmCBAnalysis");
    d.shortName = QStringLiteral("frmCB/RA");
    d.caption = QStringLiteral("Cost-Benefit/Risk Analysis");
    d.moduleNumber = 1;
    d.width = 8880;
    d.height = 7965;
    records::AddPageTable(d, analysisPages());
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("cost_benefit_risk_analysis");
    d.ownedRecords = true;
    d.parentColumn = QStringLiteral("CBA_number");
    d.parentCode = QStringLiteral("CB");
    d.parentList = AnalysisList();
    d.parentNumbered = true;
    d.subParentColumn = QStringLiteral("cost_number");
    d.subCategoryCaption = QStringLiteral("Benefits");
    d.subCategoryCode = QStringLiteral("BE");
    d.subCategoryImage = 3;
    // A benefit's tree key carries its own number alone, as in BE7, and not that of its cost.
    d.subChildKeyNamesSubParent = false;
    d.noParentText = QStringLiteral("Please choose or save an analysis first.");
    d.noParentTitle = QStringLiteral("Missing CB/RA");
    d.missingSubParentText = QStringLiteral("You must create a Cost Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Cost Item");
    // The user is taken to the cost page, where the missing cost is made.
    d.missingSubParentShowsItsPage = true;
    d.wholeDelete.question = QStringLiteral(
        "Deleting this CB/RA will delete all records associated to this CB/RA. Proceed?");
    d.wholeDelete.tables.column = QStringLiteral("CBA_number");
    // Children first, the analysis last. If a statement fails, the rows deleted before it are kept
    // after all and the analysis stays in the tree.
    d.wholeDelete.tables.tables = {QStringLiteral("benefits"), QStringLiteral("costs"),
                                   QStringLiteral("cost_benefit_risk_analysis")};
    d.wholeDelete.tables.source = QStringLiteral("frmCB/RA-cmdDelete_Click");
    d.wholeDelete.tables.numbered = true;
    return d;
}

std::vector<TreeNodeSpec> AnalysisTreeSkeleton()
{
    // The analysis's node (under the root) and its cost category.
    return records::PageTableTree(analysisPages());
}

frmCBAnalysis::frmCBAnalysis(QWidget* parent)
    : RecordWindow(AnalysisWindowDescription(), AnalysisTreeSkeleton(), parent)
{
    // Comes before Form_Load so that the page descriptions are known by then, even if the window
    // is created without RegisterAnalysisWindow.
    RegisterCBPages();
    Form_Load();
}

void RegisterAnalysisWindow()
{
    RegisterCBPages();
    // The loader opens the window by this name; the function makes a new one without a parent
    // widget.
    RegisterForm(QStringLiteral("frmCBAnalysis"), [] { return new frmCBAnalysis; });
}

} // namespace qv
