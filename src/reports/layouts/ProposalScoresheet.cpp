/*
 * Lays out the landscape scoresheet: one detail line per score, and under each vendor the totals
 * of points and proposed cost. The columns come from one table, after which the two flag columns
 * are turned into check boxes. The group footer repeats the column positions by its own
 * arithmetic, so widths in the table and offsets in the footer must be changed together. The
 * layout is built once and then shared as const.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ProposalScoresheetLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arProposalScoresheet");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Proposal Score/Selection Results"));
        const int width = PrintableWidth(l->orientation);
        const auto left = Qt::AlignLeft;
        const auto r = Qt::AlignRight;
        // The widths add up to 14400, which has to fit the landscape page. The "chk" at the start
        // of a control name matters: the loop below finds the flags by it.
        const QList<ReportColumn> columns = {
            {"Vendor Name", "txtVendorName", "VendorName", 2200, left, "", true},
            {"Category", "txtCategory", "Category", 1600, left, "", true},
            {"Factor", "txtFactor", "Factor", 1600, left, "", true},
            {"Met Format", "chkFormat", "met_format_requirements", 1100, Qt::AlignHCenter, ""},
            {"Met Qual.", "chkQual", "met_qualifications", 1100, Qt::AlignHCenter, ""},
            {"Points Given", "txtPoints", "points_given", 1300, r, "#,##0"},
            {"Proposed Cost", "txtproposed_cost", "proposed_cost", 1500, r, "#,##0.00"},
            {"Rating", "txtRating", "Rating", 1700, left, "", true},
            {"Scored By", "txtScoredBy", "ScoredBy", 2300, left, "", true},
        };
        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 390;
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 255;
        AddColumns(ph, 60, false, d, 15, columns);
        ph.controls << MakeLine(QStringLiteral("Line5"), 0, 360, width);
        // The two flags are ticked boxes centred in their columns.
        for (Control& c : d.controls)
            if (c.name.startsWith(QLatin1String("chk"))) {
                c.kind = ControlKind::CheckBox;
                // The shift uses the column's width, so it must come before the width is cut to
                // 225. For a control 1100 wide it is (1100 - 225) / 2 = 437.
                c.left += (c.width - 225) / 2;
                c.width = 225;
            }

        Group g;
        g.header.name = QStringLiteral("ghvendor_number");
        g.header.groupField = QStringLiteral("vendor_number");
        // gf refers to the local group's footer, so the footer has to be complete before the group
        // is appended to the layout at the end.
        Section& gf = g.footer;
        gf.name = QStringLiteral("gfvendor_number");
        gf.height = 420;
        // Left edge of the Points Given column, 7600: the sum of the five widths before it. The
        // cost column starts 1300 further on, at 8900, hence the offsets from 1330 for its total
        // and 1400 for its line.
        const int points = 2200 + 1600 + 1600 + 1100 + 1100;
        Control sumPoints = MakeField(QStringLiteral("txtSumPoints"), QString(), points + 30, 75,
                                      1240, 250, 8.5, true, r, QStringLiteral("#,##0"));
        // The field is created without a source and then made a sum. sumGroup ties it to the group
        // by the header's name, so it is copied from there rather than typed again.
        sumPoints.kind = ControlKind::Sum;
        sumPoints.field = QStringLiteral("points_given");
        sumPoints.sumGroup = g.header.name;
        Control sumCost = MakeField(QStringLiteral("txtSumCost"), QString(), points + 1330, 75,
                                    1440, 250, 8.5, true, r, QStringLiteral("$#,##0.00"));
        sumCost.kind = ControlKind::Sum;
        sumCost.field = QStringLiteral("proposed_cost");
        sumCost.sumGroup = g.header.name;
        gf.controls << MakeLabel(QStringLiteral("lblTotals"), QStringLiteral("Totals:"),
                                 points - 1500, 75, 1460, 250, 9, true, r)
                    << MakeLine(QStringLiteral("Line6"), points + 100, 30, 1200)
                    << MakeLine(QStringLiteral("Line7"), points + 1400, 30, 1400) << sumPoints
                    << sumCost;
        l->groups << g;
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

} // namespace qv::reports
