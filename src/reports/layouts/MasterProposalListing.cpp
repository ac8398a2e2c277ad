/*
 * Lays out a plain landscape table of proposals, with column headings on each page and one row per
 * proposal. A single column list feeds both the page header and the detail section, so headings
 * and values cannot drift apart. There are no groups and no hooks, so the values come straight
 * from the bound fields.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> MasterProposalListingLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arMPL");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Master Proposal Listing"));
        const int width = PrintableWidth(l->orientation);
        const auto c = Qt::AlignHCenter;
        const auto left = Qt::AlignLeft;
        // The widths add up to 14440, so a new column needs room taken from others. The text
        // columns may grow downwards, while the eight date columns leave that flag at its default.
        // Two-digit years keep the dates short enough for columns of 920 to 1060.
        const QList<ReportColumn> columns = {
            {"Proposal Number", "txtproposal_number", "proposal_number", 1200, left, "", true},
            {"Proposal Title", "txttitle", "title", 1800, left, "", true},
            {"Project Number", "txtproject_number", "project_number", 1100, left, "", true},
            {"Client Organization", "txtOrganization", "Organization", 1500, left, "", true},
            {"Proposal Type", "txtProposalType", "ProposalType", 1100, left, "", true},
            {"Effective Date", "txteffective_date", "effective_date", 960, c, "mm/dd/yy"},
            {"Bid Opening", "txtbid_opening_date", "bid_opening_date", 960, c, "mm/dd/yy"},
            {"Closing Date", "txtclosing_date", "closing_date", 960, c, "mm/dd/yy"},
            {"Planned Award", "txtplanned_award_date", "planned_award_date", 960, c, "mm/dd/yy"},
            {"Award Notification", "txtaward_notification_date", "award_notification_date", 1060, c,
             "mm/dd/yy"},
            {"Accept Date", "txtacceptance_date", "acceptance_date", 920, c, "mm/dd/yy"},
            {"Selection Date", "txtselection_date", "selection_date", 960, c, "mm/dd/yy"},
            {"Expiration Date", "txtexpiration_date", "expiration_date", 960, c, "mm/dd/yy"},
        };
        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 540;
        l->detail.name = QStringLiteral("Detail");
        l->detail.height = 255;
        // Fills both sections at once, so the two share the same horizontal positions. The rule
        // added next, at 510, closes the headings 30 above the end of the header.
        AddColumns(ph, 30, true, l->detail, 15, columns);
        ph.controls << MakeLine(QStringLiteral("Line5"), 0, 510, width);
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

} // namespace qv::reports
