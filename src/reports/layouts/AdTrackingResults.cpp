/*
 * Builds the landscape layout of ad costs grouped by placement location. One table of columns
 * places the captions, the detail fields and the group totals. Cost, inquiries and bids are summed
 * by Sum controls, while the costs per inquiry and per bid are worked out in the format hook. The
 * hook keeps their running sums in the run's data under "inq" and "bid", so it relies on the
 * detail bands of a location being formatted before its footer.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"
#include <cmath>

namespace qv::reports
{

namespace
{

// A count of inquiries or bids as a divisor: empty or 0 counts as 1.
qint64 divisor(const QVariant& v)
{
    // A fraction is cut off and unreadable text reads as 0, so 0.5 or "n/a" also ends up as the
    // divisor 1.
    const qint64 n = v.isNull() ? 0 : qint64(v.toDouble());
    return n == 0 ? 1 : n;
}

} // namespace

std::shared_ptr<const Layout> AdTrackingLayout()
{
    // Built on the first call and shared by later ones as a const object; whatever changes during
    // a run belongs in the ReportRun, not here.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arAdTrackingResults");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Ad Tracking Results"));
        const int width = PrintableWidth(l->orientation);
        const auto r = Qt::AlignRight;
        // The totals below point into this list by position, so a column added or moved here needs
        // their numbers changed too. The two columns without a field get their text from the
        // format hook.
        const QList<ReportColumn> columns = {
            {"Proposal Number", "txtproposal_number", "proposal_number", 2400, Qt::AlignLeft, "",
             true},
            {"Date Placed", "txtdate_placed", "date_placed", 1600, Qt::AlignHCenter, "mm/dd/yyyy"},
            {"Ad Cost", "txtadcost", "ad_cost", 1900, r, "#,##0.00"},
            {"No. Inquiries", "txtno_of_inquiries", "no_of_inquiries", 1600, r, "#,##0"},
            {"No. Bids", "txtno_bids_generated", "no_bids_generated", 1600, r, "#,##0"},
            {"Cost Per Inquiry", "txtCostInq", "", 1900, r, ""},
            {"Cost Per Bid", "txtCostBid", "", 1900, r, ""},
        };
        Group g;
        Section& gh = g.header;
        gh.name = QStringLiteral("ghplacement_location");
        gh.groupField = QStringLiteral("placement_location");
        gh.repeatOnNewPage = true;
        gh.height = 840;
        AddBar(gh, QStringLiteral("Label20"),
               QStringLiteral("Ad Placement -") + QString(24, QLatin1Char(' ')),
               QStringLiteral("txtAdLocation"), QStringLiteral("AdLocation"), 30, width,
               width / 2 + 200);
        l->detail.name = QStringLiteral("Detail");
        l->detail.height = 255;
        AddColumns(gh, 330, true, l->detail, 15, columns);
        gh.controls << MakeLine(QStringLiteral("Line11"), 0, 810, width);

        Section& gf = g.footer;
        gf.name = QStringLiteral("gfplacement_location");
        gf.height = 420;
        struct Total {
            const char* control;
            const char* field;
            int column;
            const char* format;
        };
        const Total totals[] = {{"txtSumCost", "ad_cost", 2, "$#,##0.00"},
                                {"txtSumInquiries", "no_of_inquiries", 3, "#,##0"},
                                {"txtSumBids", "no_bids_generated", 4, "#,##0"},
                                {"txtSumInq", "", 5, "$#,##0.00"},
                                {"txtSumBid", "", 6, "$#,##0.00"}};
        // The left edge is the sum of the widths before the column. For column 3 that is 2400 +
        // 1600 + 1900 = 5900, so the rule runs from 6000 and the sum from 5930, and both end at
        // 7470.
        for (const Total& t : totals) {
            int x = 0;
            for (int i = 0; i < t.column; ++i)
                x += columns[i].width;
            const int w = columns[t.column].width;
            gf.controls << MakeLine(QStringLiteral("Line") + QLatin1String(t.control), x + 100, 30,
                                    w - 130);
            Control sum = MakeField(QLatin1String(t.control), QString(), x + 30, 75, w - 60, 250,
                                    8.5, true, r, QLatin1String(t.format));
            // A total without a field stays a plain field with no source; the hook writes it by
            // its control name.
            if (*t.field) {
                sum.kind = ControlKind::Sum;
                sum.field = QLatin1String(t.field);
                sum.sumGroup = gh.name;
            }
            gf.controls << sum;
        }
        l->groups << g;
        l->reportFooter.name = QStringLiteral("ReportFooter");

        // Costs per inquiry and per bid, from the stored ad cost (never from
        // the shown text, which carries separators), summed in cents per
        // placement location.
        l->hooks.format = [](ReportRun& run, Band& band) {
            if (band.name == QLatin1String("Detail")) {
                const qint64 cost = Cents(run.value(QStringLiteral("ad_cost")));
                qint64 inq = 0;
                qint64 bid = 0;
                // A cost of zero or less leaves both figures at 0. Otherwise they are rounded to
                // the cent: 250.00 for 3 inquiries is 25000 / 3, which gives 8333 and prints as
                // 83.33.
                if (cost > 0) {
                    inq = qint64(std::llround(
                        double(cost) /
                        double(divisor(run.value(QStringLiteral("no_of_inquiries"))))));
                    bid = qint64(std::llround(
                        double(cost) /
                        double(divisor(run.value(QStringLiteral("no_bids_generated"))))));
                }
                band.setText(QStringLiteral("txtCostInq"),
                             FormatCents(inq, QStringLiteral("#,##0.00")));
                band.setText(QStringLiteral("txtCostBid"),
                             FormatCents(bid, QStringLiteral("#,##0.00")));
                // The sums add the rounded figures of the lines, so the footer agrees with what is
                // printed above it. It is not the total cost divided by the total count: lines of
                // 83.33 and 50.00 give 133.33. A key not yet set reads as 0.
                run.data(QStringLiteral("inq")) =
                    run.data(QStringLiteral("inq")).toLongLong() + inq;
                run.data(QStringLiteral("bid")) =
                    run.data(QStringLiteral("bid")).toLongLong() + bid;
            } else if (band.name == QLatin1String("gfplacement_location")) {
                band.setText(QStringLiteral("txtSumInq"),
                             FormatCents(run.data(QStringLiteral("inq")).toLongLong(),
                                         QStringLiteral("$#,##0.00")));
                band.setText(QStringLiteral("txtSumBid"),
                             FormatCents(run.data(QStringLiteral("bid")).toLongLong(),
                                         QStringLiteral("$#,##0.00")));
                // Cleared once printed, so that the next location starts from 0; formatting the
                // same footer a second time would print zeros.
                run.data(QStringLiteral("inq")) = 0;
                run.data(QStringLiteral("bid")) = 0;
            }
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
