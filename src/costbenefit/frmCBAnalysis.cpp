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

// Frame type = page number + 1 = tool bar button; frame type 0 is the list.
const PageTableRow kPages[] = {
    {"CB", "cost_benefit_risk_analysis", "CBA_number", "CB/RA",
     "Add, Modify, or Delete Cost-Benefit/Risk Analysis",
     "CBA_number, description, specific_risks, risk_work_around, limitations, "
     "limitation_work_around, remarks, analysis_date, completion_date, analyst_id, "
     "doc_reference, owner_id, criticality_level, risk_factor, priority",
     ""},
    {"CO", "costs", "cost_number", "Costs", "Add, Modify, or Delete Cost Information",
     "cost_number, item, description, remarks, cost, cost_type, CBA_number", "CBA_number"},
    {"BE", "benefits", "benefit_number", "Benefits", "Add, Modify, or Delete Benefit Information",
     "benefit_number, description, remarks, benefit_amount, benefit_type, cost_number, "
     "CBA_number",
     "cost_number, CBA_number"},
};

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
    records::AddPageTable(d, QStringLiteral("ctlCBRA"), kPages);
    for (std::size_t n = 0; n < d.pages.size(); ++n) {
        PageSpec& p = d.pages[n];
        p.keyShape = n > 0 ? KeyShape::DrawnOverAll : KeyShape::Drawn;
        p.setsSubParent = n == 1;
        p.underSubParent = n == 2;
    }
    d.pages[1].category = CostCategory();
    d.pages[2].category = BenefitCategory();
    // A cost takes its benefits with it.
    d.pages[1].deleteFirst = {QStringLiteral("benefits")};
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("cost_benefit_risk_analysis");
    d.parentColumn = QStringLiteral("CBA_number");
    d.parentCode = QStringLiteral("CB");
    d.parentList = AnalysisList();
    d.parentNumbered = true;
    d.subParentColumn = QStringLiteral("cost_number");
    d.subCategoryCaption = QStringLiteral("Benefits");
    d.subCategoryCode = QStringLiteral("BE");
    d.subCategoryImage = 3;
    d.subChildKeyNamesSubParent = false;
    d.imageLetters = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
    d.noParentText = QStringLiteral("Please choose or save an analysis first.");
    d.noParentTitle = QStringLiteral("Missing CB/RA");
    d.missingSubParentText = QStringLiteral("You must create a Cost Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Cost Item");
    // The user is taken to the cost page, where the missing cost is made.
    d.missingSubParentShowsItsPage = true;
    d.wholeDelete.question = QStringLiteral(
        "Deleting this CB/RA will delete all records associated to this CB/RA. Proceed?");
    d.wholeDelete.tables.column = QStringLiteral("CBA_number");
    d.wholeDelete.tables.tables = {QStringLiteral("benefits"), QStringLiteral("costs"),
                                   QStringLiteral("cost_benefit_risk_analysis")};
    d.wholeDelete.tables.source = QStringLiteral("frmCB/RA-cmdDelete_Click");
    d.wholeDelete.tables.numbered = true;
    return d;
}

std::vector<TreeNodeSpec> AnalysisTreeSkeleton()
{
    // The analysis's node (under the root) and its cost category.
    return {
        {QStringLiteral("CB"), QString(), QString(), 1},
        {QStringLiteral("CO_"), QStringLiteral("CB"), QStringLiteral("Costs"), 2},
    };
}

frmCBAnalysis::frmCBAnalysis(QWidget* parent)
    : RecordWindow(AnalysisWindowDescription(), AnalysisTreeSkeleton(), parent)
{
    RegisterCBPages();
    Form_Load();
}

void RegisterAnalysisWindow()
{
    RegisterCBPages();
    RegisterForm(QStringLiteral("frmCBAnalysis"), [] { return new frmCBAnalysis; });
}

} // namespace qv
