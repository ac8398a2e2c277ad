/*
 * Builds the four list layouts that stand as sub-reports in the proposal detail report. Clauses,
 * notes and status share one plain form, a title band over a framed row of headings, while the
 * line items are grouped by category and type with totals at each level. The layouts are created
 * together on first use and handed out by list number. Their field names and group order rely on
 * the statements that ProposalDetailListStatement returns for the same numbers.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

namespace
{

constexpr int kWidth = kPaperShort - 2 * kMargin;

// A framed grey title band of a list.
void titleBand(Section& s, const QString& name, const QString& caption, int top)
{
    Control bar =
        MakeLabel(name, caption, 0, top, kWidth, 240, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
    bar.back = QColor(224, 224, 224);
    s.controls << bar
               << MakeBox(name + QStringLiteral("Frame"), 0, top, kWidth, 240, Qt::transparent,
                          Qt::black);
}

// The heights fit together: the title band runs from 60 to 300, the heading frame from 315 to 585
// inside a header of 600, and the headings start at 330 within that frame. The column widths
// should add up to kWidth, because the frame is drawn at kWidth whatever the columns take.
std::shared_ptr<Layout> simpleList(const QString& name, const QString& title,
                                   const QList<ReportColumn>& columns)
{
    auto l = std::make_shared<Layout>();
    l->name = name;
    Section& rh = l->reportHeader;
    rh.name = QStringLiteral("ReportHeader");
    rh.height = 600;
    titleBand(rh, QStringLiteral("lblTitle"), title, 60);
    l->detail.name = QStringLiteral("Detail");
    l->detail.height = 255;
    AddColumns(rh, 330, false, l->detail, 15, columns);
    rh.controls << MakeBox(QStringLiteral("Shape2"), 0, 315, kWidth, 270, Qt::transparent,
                           Qt::black);
    l->reportFooter.name = QStringLiteral("ReportFooter");
    l->reportFooter.height = 120;
    return l;
}

// The nesting is category, then type, then line. Column headings stand in the type header, so they
// are repeated for each type, and the vertical side lines are drawn piece by piece in the type
// header, the detail and the type footer so that they join into one frame.
std::shared_ptr<Layout> lineItems()
{
    auto l = std::make_shared<Layout>();
    l->name = QStringLiteral("arProposalDetail_4");
    Section& rh = l->reportHeader;
    rh.name = QStringLiteral("ReportHeader");
    rh.height = 330;
    titleBand(rh, QStringLiteral("lblTitle"), QStringLiteral("Proposal Line Items"), 60);

    const auto r = Qt::AlignRight;
    const QList<ReportColumn> columns = {
        {"Line Number", "txtline_no", "line_no", 900, r, ""},
        {"Standard Item Number", "txtstandardno", "standardno", 1500, Qt::AlignLeft, "", true},
        {"Item Name", "txtitem_name", "item_name", 2000, Qt::AlignLeft, "", true},
        {"Quantity", "txtquantity", "quantity", 1000, r, "#,##0.00"},
        {"Unit of Measure", "txtunitofmeasure", "unitofmeasure", 1200, Qt::AlignLeft, "", true},
        {"Estimated Cost", "txtestimated_cost", "estimated_cost", 1400, r, "#,##0.00"},
        {"Estimated Completion", "txtestimated_completion_period", "estimated_completion_period",
         1400, r, "#,##0.00"},
        {"Completion Period", "txtcompletionperiod", "completionperiod", 1400, r, "", true},
    };
    // Left edges of the two summed columns, 6600 and 8000. They repeat the widths in the column
    // list above, so a changed width must be changed here too or the totals no longer stand under
    // their columns.
    const int cost = 900 + 1500 + 2000 + 1000 + 1200;
    const int completion = cost + 1400;

    // Grouping goes by the code in item_category, while the bar shows its description from
    // itemcategory; the type group below does the same with item_type and itemtype.
    Group category;
    category.header.name = QStringLiteral("ghitem_category");
    category.header.groupField = QStringLiteral("item_category");
    category.header.height = 330;
    AddBar(category.header, QStringLiteral("lblCategory"),
           QStringLiteral("Item Category:") + QString(30, QLatin1Char(' ')),
           QStringLiteral("txtitemcategory"), QStringLiteral("itemcategory"), 60, kWidth,
           kWidth / 2 + 200);
    Group type;
    type.header.name = QStringLiteral("ghitem_type");
    type.header.groupField = QStringLiteral("item_type");
    type.header.height = 870;
    AddBar(type.header, QStringLiteral("lblType"),
           QStringLiteral("Item Type:") + QString(24, QLatin1Char(' ')),
           QStringLiteral("txtitemtype"), QStringLiteral("itemtype"), 30, kWidth, kWidth / 2 + 200);
    l->detail.name = QStringLiteral("Detail");
    l->detail.height = 255;
    AddColumns(type.header, 330, true, l->detail, 15, columns);
    // The side lines start at the foot of the bar (30 + 240 = 270) and are 600 long, so they end
    // exactly at the header's height of 870 and meet those of the detail.
    type.header.controls << MakeLine(QStringLiteral("Line3"), 0, 840, kWidth)
                         << MakeLine(QStringLiteral("lnLeft3"), 0, 270, 0, 600)
                         << MakeLine(QStringLiteral("lnRight3"), kWidth, 270, 0, 600);
    l->detail.controls << MakeLine(QStringLiteral("lnLeft3a"), 0, 0, 0, 255)
                       << MakeLine(QStringLiteral("lnRight3a"), kWidth, 0, 0, 255);

    // Totals of a type, a category and the whole list.
    auto totals = [&](Section& s, const QString& group, const QString& captionField,
                      const QString& caption) {
        s.height = 360;
        if (!captionField.isEmpty())
            s.controls << MakeField(QStringLiteral("txtTotal") + captionField, captionField, 60, 60,
                                    cost - 1700, 250, 8.5, true, Qt::AlignRight);
        s.controls << MakeLabel(QStringLiteral("lblTotal") + group, caption, cost - 1600, 60, 1560,
                                250, 9, true, Qt::AlignRight)
                   << MakeLine(QStringLiteral("LineCost") + group, cost + 100, 30, 1270)
                   << MakeLine(QStringLiteral("LineComp") + group, completion + 100, 30, 1270);
        // Left edge and width repeat what AddColumns gives the cost field, x + 30 and 1400 - 60 =
        // 1340, so the figures line up on the right.
        Control sum = MakeField(QStringLiteral("txtSumCost") + group, QString(), cost + 30, 60,
                                1340, 250, 8.5, true, Qt::AlignRight, QStringLiteral("$#,##0.00"));
        sum.kind = ControlKind::Sum;
        sum.field = QStringLiteral("estimated_cost");
        sum.sumGroup = group;
        // The copy keeps the Sum kind, the group and the font; only name, place, field and format
        // differ.
        Control comp = sum;
        comp.name = QStringLiteral("txtSumComp") + group;
        comp.left = completion + 30;
        comp.field = QStringLiteral("estimated_completion_period");
        comp.format = QStringLiteral("#,##0.00");
        s.controls << sum << comp;
    };
    type.footer.name = QStringLiteral("gfitem_type");
    totals(type.footer, type.header.name, QStringLiteral("itemtype"), QStringLiteral("Total:"));
    type.footer.controls << MakeLine(QStringLiteral("lnLeft3b"), 0, 0, 0, 360)
                         << MakeLine(QStringLiteral("lnRight3b"), kWidth, 0, 0, 360)
                         << MakeLine(QStringLiteral("Line4"), 0, 360, kWidth);
    category.footer.name = QStringLiteral("gfitem_category");
    totals(category.footer, category.header.name, QStringLiteral("itemcategory"),
           QStringLiteral("Total:"));
    category.footer.controls << MakeLine(QStringLiteral("Line6"), 0, 345, kWidth);
    // Outer group first. The line item statement sorts by item_category and then item_type, and
    // this order has to match it, or a group would break up into several. The groups are added
    // only now, when their headers and footers are complete.
    l->groups << category << type;
    l->reportFooter.name = QStringLiteral("ReportFooter");
    totals(l->reportFooter, QString(), QString(), QStringLiteral("Grand Totals:"));
    // Has to follow the call of totals, which sets the height to 360.
    l->reportFooter.height = 480;

    // The side lines reach the foot of a row that has grown.
    l->hooks.beforePrint = [](ReportRun&, Band& band) {
        if (band.name != QLatin1String("Detail"))
            return;
        for (const char* name : {"lnLeft3a", "lnRight3a"})
            if (Control* c = band.control(QLatin1String(name)))
                c->height = band.height;
    };
    return l;
}

} // namespace

// The position in the array is the list number less one, so the order of the entries is part of
// the contract with ProposalDetailListStatement. In each plain list the last column takes what the
// others leave, for example kWidth - 3800 after 1400 and 2400.
std::shared_ptr<const Layout> ProposalDetailListLayout(int n)
{
    static const std::shared_ptr<const Layout> layouts[] = {
        simpleList(QStringLiteral("arProposalDetail_1"), QStringLiteral("Proposal Clauses"),
                   {{"Line Number", "txtline_number", "line_number", 1400, Qt::AlignRight, ""},
                    {"Added Clause Detail", "txtadded_clause_detail", "added_clause_detail",
                     kWidth - 1400, Qt::AlignLeft, "", true}}),
        simpleList(
            QStringLiteral("arProposalDetail_2"), QStringLiteral("Proposal Notes"),
            {{"Note Date", "txtnote_date", "note_date", 1400, Qt::AlignHCenter, "mm/dd/yyyy"},
             {"Note", "txtnote", "note", kWidth - 1400, Qt::AlignLeft, "", true}}),
        simpleList(
            QStringLiteral("arProposalDetail_3"), QStringLiteral("Proposal Status"),
            {{"Status Date", "txtstatus_date", "status_date", 1400, Qt::AlignHCenter, "mm/dd/yyyy"},
             {"Status", "txtStatusLU", "StatusLU", 2400, Qt::AlignLeft, "", true},
             {"Remarks", "txtremarks", "remarks", kWidth - 3800, Qt::AlignLeft, "", true}}),
        lineItems(),
    };
    // A number outside 1 to 4 gives a null pointer instead of reading past the array.
    return n >= 1 && n <= 4 ? layouts[n - 1] : nullptr;
}

} // namespace qv::reports
