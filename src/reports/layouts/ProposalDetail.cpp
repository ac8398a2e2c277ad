/*
 * Builds the layout of the proposal detail report: a title frame, a grid of captioned fields from
 * one proposal row, and four sub-reports stacked below it. The grid's field names are the columns
 * and aliases that ProposalDetailPlan selects, so the two have to change together. List numbers 1
 * to 4 tie the rest: a number picks a sub-report's layout here, and while the report runs the hook
 * turns the sub-report's name back into that number to pick its statement.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ProposalDetailLayout()
{
    // Built on the first call and shared as const by later ones, so nothing that belongs to a
    // single run may be stored in it; the hook reads such data from the run instead.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arProposalDetail");
        AddReportFrame(*l, QStringLiteral("Proposal Detail Report"));
        const int width = PrintableWidth(l->orientation);
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        AddBar(d, QStringLiteral("lblHeaderBand"), QStringLiteral("Proposal Header Information"),
               QString(), QString(), 30, width, 0);

        // The grid: rows of caption and field pairs in three columns; a
        // pair of span 2 or 3 takes the columns to its right as well.
        struct Pair {
            int row;
            int column;
            const char* caption;
            const char* field;
            const char* format;
            int span;
        };
        const char* date = "mm/dd/yyyy";
        const Pair pairs[] = {
            {0, 0, "Proposal Number:", "proposal_number", "", 1},
            {0, 1, "Proposal Title:", "title", "", 2},
            {1, 0, "Proposal Type:", "ProposalType", "", 1},
            {1, 1, "Proposal Desc:", "description", "", 2},
            {2, 0, "Client:", "Organization", "", 1},
            {2, 1, "Project Number:", "project_number", "", 1},
            {3, 0, "Doc. Reference:", "docref", "", 1},
            {3, 1, "Owner:", "OwnerID", "", 1},
            {4, 0, "Effective Date:", "effective_date", date, 1},
            {4, 1, "Bid Opening:", "bid_opening_date", date, 1},
            {4, 2, "Closing Date:", "closing_date", date, 1},
            {5, 0, "Planned Award:", "planned_award_date", date, 1},
            {5, 1, "Award Notification:", "award_notification_date", date, 1},
            {5, 2, "Expiration Date:", "expiration_date", date, 1},
            {6, 0, "Tickler Date:", "tickler_date", date, 1},
            {7, 0, "Vendor Selected:", "VendorSelected", "", 1},
            {7, 1, "Selection Date:", "selection_date", date, 1},
            {7, 2, "Acceptance Date:", "acceptance_date", date, 1},
            {8, 0, "Person Notified:", "person_notified", "", 1},
            {8, 1, "Notification Method:", "notification_method", "", 1},
            {9, 0, "Contact:", "contact", "", 1},
            {9, 1, "Contact Phone #", "contact_phone", "(000) 000-0000", 1},
            {9, 2, "Extension:", "contact_phone_extension", "", 1},
            {10, 0, "Approved By:", "ApprovedBy", "", 1},
            {10, 1, "Date Approved:", "date_approved", date, 1},
            {11, 0, "Remarks:", "remarks", "", 3},
            {12, 0, "Special Instructions:", "special_instructions", "", 3},
        };
        const int column = width / 3;
        const int caption = 1980;
        // Rows count from 0, so row 4 is the first one below a rule: 360 + 4 * 270 + 90 = 1530.
        // Row 12 moves down another 240 because the remarks in row 11 are 480 high instead of 240.
        auto topOf = [](int row) {
            // Rules stand after the fourth, seventh and eleventh rows.
            return 360 + row * 270 + (row >= 4 ? 90 : 0) + (row >= 7 ? 90 : 0) +
                   (row >= 11 ? 90 : 0) + (row >= 12 ? 240 : 0);
        };
        for (const Pair& p : pairs) {
            const int x = p.column * column;
            const int top = topOf(p.row);
            d.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(p.field),
                                    QLatin1String(p.caption), x, top, caption, 250, 9, true,
                                    Qt::AlignRight);
            // Whatever its span, a field ends 30 short of the column that follows: it starts at
            // caption + 60 and is span * column - caption - 90 wide, which adds up to span *
            // column - 30.
            Control f =
                MakeField(QStringLiteral("txt") + QLatin1String(p.field), QLatin1String(p.field),
                          x + caption + 60, top + 10, p.span * column - caption - 90, 240, 8.5,
                          false, Qt::AlignLeft, QLatin1String(p.format));
            // Remarks wrap inside a fixed block that ends at 4090, just above row 12 at 4110; only
            // the special instructions may grow.
            f.wordWrap = p.row == 11;
            f.height = p.row == 11 ? 480 : 240;
            f.canGrow = p.row == 12;
            d.controls << f;
        }
        for (int row : {4, 7, 11})
            d.controls << MakeLine(QStringLiteral("LineRow%1").arg(row), 0, topOf(row) - 60, width);
        // The first sub-report stands at 4110 + 330 = 4440, the others 60 apart, and the section
        // ends at 4680, right under the fourth.
        int top = topOf(12) + 330;
        const char* subs[] = {"subProposalClauses", "subProposalNotes", "subProposalStatus",
                              "subProposalLine"};
        for (int n = 1; n <= 4; ++n) {
            Control s;
            s.name = QLatin1String(subs[n - 1]);
            s.kind = ControlKind::SubReport;
            s.top = top;
            s.width = width;
            s.height = 60;
            s.subLayout = ProposalDetailListLayout(n);
            d.controls << s;
            top += 60;
        }
        d.height = top;
        // The names are listed again because the hook captures nothing. Both lists must keep the
        // numbering of ProposalDetailListLayout and ProposalDetailListStatement, or a list would
        // be filled with another list's rows. A control with any other name leaves the source
        // untouched.
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            const QString number =
                run.properties().value(QStringLiteral("ProposalNumber")).toString();
            const char* subs[] = {"subProposalClauses", "subProposalNotes", "subProposalStatus",
                                  "subProposalLine"};
            for (int n = 1; n <= 4; ++n)
                if (control == QLatin1String(subs[n - 1]))
                    source.statement = ProposalDetailListStatement(n, number);
        };
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

} // namespace qv::reports
