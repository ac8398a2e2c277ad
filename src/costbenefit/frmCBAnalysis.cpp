#include "frmCBAnalysis.h"

#include "CBLists.h"
#include "CBPages.h"
#include "core/loader/WindowLoader.h"

namespace qv
{

using records::FrameTypeSpec;
using records::PageKind;
using records::PageSpec;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

QStringList columns(const char* list)
{
    QStringList out;
    for (const QString& c : QString::fromLatin1(list).split(QLatin1Char(',')))
        out << c.trimmed();
    return out;
}

struct PageRow {
    const char* code;
    const char* table;
    const char* key;
    const char* caption;
    const char* toolTip;
    const char* columns; // the row's statement, the page's columns then the window's
    const char* windowColumns;
};

// Frame type = page number + 1 = tool bar button; frame type 0 is the list.
const PageRow kPages[] = {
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
    FrameTypeSpec list;
    list.frameType = 0;
    list.classId = QStringLiteral("Quorvane.ctlLV");
    list.controlName = QStringLiteral("fraListview");
    d.frameTypes.push_back(list);
    int number = 0;
    for (const PageRow& row : kPages) {
        FrameTypeSpec f;
        f.frameType = number + 1;
        f.classId = QStringLiteral("Quorvane.ctlCBRA%1").arg(number + 1);
        f.controlName = QStringLiteral("cFrame");
        f.pageNumber = number;
        f.code = QString::fromLatin1(row.code);
        f.caption = QString::fromLatin1(row.caption);
        f.toolTip = QString::fromLatin1(row.toolTip);
        d.frameTypes.push_back(f);

        PageSpec p;
        p.pageNumber = number;
        p.code = f.code;
        p.keyTable = p.table = QString::fromLatin1(row.table);
        p.keyField = QString::fromLatin1(row.key);
        p.kind = number == 0 ? PageKind::Parent : PageKind::Child;
        p.frameType = f.frameType;
        p.columns = columns(row.columns);
        if (*row.windowColumns)
            p.windowColumns = columns(row.windowColumns);
        p.drawnKey = true;
        p.byOwnKey = number > 0;
        p.setsSubParent = number == 1;
        p.underSubParent = number == 2;
        if (number == 1)
            p.category = CostCategory();
        if (number == 2)
            p.category = BenefitCategory();
        d.pages.push_back(p);
        ++number;
    }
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
