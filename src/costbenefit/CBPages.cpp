// The analysis pages, one row per input in tab order: the input, its column,
// caption and top, and what differs from the page's defaults.

#include "CBPages.h"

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

constexpr InputKind T = InputKind::Text;

// One frame "fraCostBenefit" holding every input, focused on txtInput(1),
// keyed by the hidden txtInput(0) and captioned by txtInput(1).
PageDescription page(const char* className, const char* code, int frameNumber, QSize size,
                     QSize frame, const char* caption)
{
    PageDescription d =
        records::OneFramePage(QString::fromLatin1(className), QString::fromLatin1(code),
                              frameNumber, size, QStringLiteral("lblCBRA"),
                              FrameSpec{QStringLiteral("fraCostBenefit"),
                                        QString::fromLatin1(caption),
                                        QRect(30, 0, frame.width(), frame.height()),
                                        {T, 1}},
                              records::KeyRule::InputTrimmed);
    // The tree shows the same input that takes the focus: the description of an analysis or a
    // benefit, the item of a cost.
    d.treeText.input = {T, 1};
    return d;
}

// Sizes and the label array that a row gets unless it states its own. On the analysis page the
// Description keeps the text width of 4605 but raises the height from 315 to 330.
PageDefaults defaults()
{
    PageDefaults at;
    at.labelArray = QStringLiteral("lblCBRA");
    at.labelGap = 30;
    at.text = {4605, 315};
    at.date = {1500, 300};
    at.number = {1500, 285};
    return at;
}

// What tells the cost page from the benefit page.
struct SubPage {
    const char* className;
    const char* code;
    int frameNumber;
    QSize size, frame;
    const char* caption;
    const char* table;
    QRect key;
    // Labels are numbered on from here: 12 to 16 on the cost page and 17 to 20 on the benefit
    // page, following the analysis page's 0 to 11.
    int firstLabel;
    const char* amountColumn;
    const char* amountCaption;
    const char* typeColumn;
    const char* typeCaption;
    int lookupType;
    std::vector<int> tops; // of the inputs in focus order
    bool item;             // the cost's Item line before its Description
};

// Builds the cost or the benefit page row by row. The counters label, at and text advance with the
// rows added, so the optional Item line shifts what follows: the cost page has its description in
// txtInput(2) and its remarks in txtInput(3), the benefit page in txtInput(1) and txtInput(2). The
// tops must hold five entries with an Item and four without.
PageDescription subPage(const SubPage& s)
{
    PageDescription d = page(s.className, s.code, s.frameNumber, s.size, s.frame, s.caption);
    PageRows rows(d, defaults());
    // Despite its name this is the whole key column. The table is compared as text, since
    // comparing two const char pointers would compare addresses.
    const QString prefix = QString::fromLatin1(s.table) == QLatin1String("costs")
                               ? QStringLiteral("cost_number")
                               : QStringLiteral("benefit_number");
    rows.add("txtInput(0)", prefix, "", s.key.top())
        .hidden()
        .left(s.key.left())
        .size(s.key.width(), s.key.height());
    int label = s.firstLabel;
    std::size_t at = 0;
    int text = 1;
    if (s.item)
        rows.add("txtInput(1)", "item", "Item:", s.tops[at++]).maxLength(60).label(label++);
    // The increment moves text to 2 only when the Item has taken txtInput(1); the remarks below
    // build on the value left here.
    records::PageRow description =
        rows.add(QStringLiteral("txtInput(%1)").arg(s.item ? ++text : text), "description",
                 "Description:", s.tops[at++]);
    description.maxLength(60).label(label++);
    // The cost's description takes several lines; the benefit's one.
    if (s.item)
        description.multiLine();
    rows.add("mskInput(0)", QString::fromLatin1(s.amountColumn),
             QString::fromLatin1(s.amountCaption), s.tops[at++])
        .format(MoneyFormat())
        .label(label++);
    rows.add("cmbLookup(0)", QString::fromLatin1(s.typeColumn), QString::fromLatin1(s.typeCaption),
             s.tops[at++])
        .lookup(s.lookupType)
        .label(label++);
    rows.add(QStringLiteral("txtInput(%1)").arg(text + 1), "remarks", "Remarks:", s.tops[at++])
        .multiLine()
        .maxLength(60)
        .label(label++);
    return d;
}

} // namespace

PageDescription ctlCBRA1Description()
{
    PageDescription d = page("ctlCBRA1", "CB", 0, {6645, 8325}, {6555, 8295}, "Risk Analysis");
    PageRows rows(d, defaults());
    rows.add("txtInput(0)", "CBA_number", "", -15)
        .hidden()
        .left(4650)
        .size(1035, 315)
        .maxLength(15);
    rows.add("txtInput(1)", "description", "Description:", 360).height(330).maxLength(60).label(0);
    rows.add("cmbLookup(0)", "analyst_id", "Analyst:", 787).table(ComboUsers).label(1);
    // Both dates name their labels outright, outside the lblCBRA array, and so use up no number
    // there: Analyst has label 1 and Doc. Reference goes on with 2.
    rows.add("wwDate(0)", "analysis_date", "Analysis Date:", 1169).labelName("lblClient(1)");
    // Same top as the analysis date; the left of 4890 puts it beside that date on one line.
    rows.add("wwDate(1)", "completion_date", "Completion Date:", 1169)
        .left(4890)
        .labelName("lblClient(2)");
    rows.add("cmbLookup(1)", "doc_reference", "Doc. Reference:", 1566)
        .table(ComboDocReferences)
        .label(2);
    rows.add("cmbLookup(2)", "owner_id", "Owner:", 1948).copyOf(0).label(3);
    rows.add("cmbLookup(3)", "criticality_level", "Criticality Level:", 2330).lookup(15).label(4);
    rows.add("cmbLookup(4)", "risk_factor", "Risk Factor:", 2712).lookup(6).label(5);
    rows.add("txtInput(2)", "specific_risks", "Specific Risks:", 3094)
        .multiLine()
        .size(4605, 945)
        .label(6);
    rows.add("txtInput(3)", "risk_work_around", "Risk Work-Around: ", 4136)
        .multiLine()
        .size(4605, 945)
        .wrap(1400, 690)
        .label(7);
    rows.add("txtInput(4)", "limitations", "Limitations:", 5178)
        .multiLine()
        .size(4605, 945)
        .label(8);
    rows.add("txtInput(5)", "limitation_work_around", "Limitation Work-Around: ", 6210)
        .multiLine()
        .size(4605, 945)
        .wrap(1400, 765)
        .label(9);
    rows.add("cmbLookup(5)", "priority", "Priority:", 7230).lookup(5).label(10);
    rows.add("txtInput(6)", "remarks", "Remarks:", 7590)
        .multiLine()
        .size(4605, 600)
        .maxLength(60)
        .label(11);
    // Users and document references, the owners copied from the analysts,
    // then the look-up lists, as the page lists them.
    const ComboSource Lk = ComboSource::Lookup, Tb = ComboSource::Table, Cp = ComboSource::CopyOf;
    // Each fill repeats the source given in the input's row above, such as type 15 for
    // cmbLookup(3), so the two must change together. Entry 2 copies combo 0 and therefore comes
    // after it.
    d.comboFills = {ComboFill{0, Tb, ComboUsers}, ComboFill{1, Tb, ComboDocReferences},
                    ComboFill{2, Cp, 0},          ComboFill{3, Lk, 15},
                    ComboFill{4, Lk, 6},          ComboFill{5, Lk, 5}};
    return d;
}

// The cost page starts with the Item, so its five tops read Item 390, Description 806, Cost 1852,
// Cost Type 2238 and Remarks 2625. The wider step after 806 makes room for the multi-line
// description.
PageDescription ctlCBRA2Description()
{
    return subPage({"ctlCBRA2",
                    "CO",
                    1,
                    {6630, 3780},
                    {6555, 3750},
                    "Costs",
                    "costs",
                    QRect(5145, 0, 615, 315),
                    12,
                    "cost",
                    "Cost:",
                    "cost_type",
                    "Cost Type:",
                    1,
                    {390, 806, 1852, 2238, 2625},
                    true});
}

// Without an Item the first of the four tops, 360, goes to the Description, followed by Benefit
// Amount at 810, Benefit Type at 1230 and Remarks at 1650.
PageDescription ctlCBRA3Description()
{
    return subPage({"ctlCBRA3",
                    "BE",
                    2,
                    {6615, 2775},
                    {6555, 2745},
                    "Benefits",
                    "benefits",
                    QRect(5325, -30, 765, 315),
                    17,
                    "benefit_amount",
                    "Benefit Amount:",
                    "benefit_type",
                    "Benefit Type:",
                    0,
                    {360, 810, 1230, 1650},
                    false});
}

void RegisterCBPages()
{
    // A static local is initialised on the first call only, so the window's constructor and
    // RegisterAnalysisWindow can both call this and the pages are still registered once.
    static const bool registered = [] {
        for (const PageDescription& d :
             {ctlCBRA1Description(), ctlCBRA2Description(), ctlCBRA3Description()})
            records::RegisterPageDescription(d);
        return true;
    }();
    (void)registered;
}

} // namespace qv
