/*
 * Builds the layout of the proposal results report, which lists a proposal's vendor mailings under
 * a framed block about the proposal itself. The block is a layout of its own, set into the report
 * header as a sub-report that reads its single proposal through the subReport hook. For the
 * mailings, the fetch hook adds a computed value to the row, which a check box in the detail then
 * shows. Both layouts are built on first use and shared as const afterwards, so whatever differs
 * between runs has to come through the hooks.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

#include "core/database/Sql.h"

namespace qv::reports
{

std::shared_ptr<const Layout> HeaderProposalLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arHeaderProposal");
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 960;
        // The grey box reaches to 10035 across and 930 down, the white one to 10005 and 900, so a
        // strip of 30 is left at the right and bottom as a shadow.
        d.controls << MakeBox(QStringLiteral("Shape2"), 45, 120, 9990, 810, QColor(192, 192, 192),
                              Qt::gray)
                   << MakeBox(QStringLiteral("Shape1"), 0, 0, 10005, 900, Qt::white, Qt::gray);
        struct Pair {
            const char* caption;
            const char* field;
            const char* format;
            int labelLeft, top, labelWidth, fieldLeft, fieldWidth;
        };
        // The field names must match the columns selected in the subReport hook of
        // ProposalResultsLayout. They also form the control names, so a field can stand here only
        // once without giving two controls the same name.
        const Pair pairs[] = {
            {"Proposal Number:", "proposal_number", "", 30, 15, 1680, 1770, 2892},
            {"Proposal Title:", "title", "", 30, 270, 1680, 1770, 8010},
            {"Opening Date:", "bid_opening_date", "mm/dd/yyyy", 30, 540, 1680, 1770, 1400},
            {"Planned Award Date:", "planned_award_date", "mm/dd/yyyy", 6345, 15, 1968, 8355, 1530},
            {"Closing Date:", "closing_date", "mm/dd/yyyy", 6345, 540, 1968, 8355, 1400},
        };
        // Fields sit 10 lower than their captions because their type is smaller, 8.5 against 9
        // points.
        for (const Pair& p : pairs)
            d.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(p.field),
                                    QLatin1String(p.caption), p.labelLeft, p.top, p.labelWidth, 240,
                                    9, true, Qt::AlignRight)
                       << MakeField(QStringLiteral("txt") + QLatin1String(p.field),
                                    QLatin1String(p.field), p.fieldLeft, p.top + 10, p.fieldWidth,
                                    240, 8.5, false, Qt::AlignLeft, QLatin1String(p.format));
        return l;
    }();
    return layout;
}

std::shared_ptr<const Layout> ProposalResultsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arProposalResults");
        AddReportFrame(*l, QStringLiteral("Proposal Results"));
        const int width = PrintableWidth(l->orientation);
        Section& rh = l->reportHeader;
        Control box;
        box.name = QStringLiteral("subProposal");
        box.kind = ControlKind::SubReport;
        box.left = 345;
        // The block starts where the frame's header ends, so AddReportFrame must have run and the
        // height must be read before it is raised below. The added 1060 holds the 960 of the block
        // and a gap of 100.
        box.top = rh.height;
        box.width = 10098;
        box.height = 960;
        box.subLayout = HeaderProposalLayout();
        rh.controls << box;
        rh.height += 1060;

        // The widths add up to 7155, so from a left of 90 the columns end at 7245, just before the
        // Finalist heading at 7335. date_received is used twice, once formatted as a date and once
        // as a time.
        const QList<ReportColumn> columns = {
            {"Vendor Name", "txtVendorName", "VendorName", 2955, Qt::AlignLeft, "", true},
            {"Date Mailed", "txtdate_mailed", "date_mailed", 1400, Qt::AlignHCenter, "mm/dd/yyyy"},
            {"Date Received", "txtdate_received", "date_received", 1400, Qt::AlignHCenter,
             "mm/dd/yyyy"},
            {"Time Received", "txttime_received", "date_received", 1400, Qt::AlignRight,
             "h:mm:ss AM/PM"},
        };
        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 540;
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 285;
        AddColumns(ph, 30, true, d, 15, columns, 90);
        ph.controls << MakeLabel(QStringLiteral("lblFinalist"),
                                 QStringLiteral("Finalist Selection"), 7335, 30, 1098, 450, 9, true,
                                 Qt::AlignHCenter | Qt::AlignBottom)
                    << MakeLabel(QStringLiteral("lblVendorSelected"),
                                 QStringLiteral("Vendor Selected"), 8325, 30, 1242, 450, 9, true,
                                 Qt::AlignHCenter | Qt::AlignBottom)
                    << MakeLine(QStringLiteral("Line5"), 0, 510, width);
        // Counted from the end: the line is last, then Vendor Selected, then Finalist Selection. A
        // control appended after the line would shift these positions.
        ph.controls[ph.controls.size() - 2].wordWrap = true;
        ph.controls[ph.controls.size() - 3].wordWrap = true;
        // The boxes are placed by hand under their headings: 7755 plus half of 270 gives 7890, and
        // the heading's centre is 7335 + 549 = 7884.
        Control finalist = MakeField(QStringLiteral("chkFinalist"),
                                     QStringLiteral("finalist_selection"), 7755, 15, 270, 225);
        finalist.kind = ControlKind::CheckBox;
        Control selected = MakeField(QStringLiteral("chkVendor"),
                                     QStringLiteral("VendorIsSelected"), 8805, 15, 270, 225);
        selected.kind = ControlKind::CheckBox;
        d.controls << finalist << selected;

        // The selected vendor's mailings are ticked: the two numbers compared
        // as text.
        l->hooks.fetch = [](ReportRun& run) {
            // An empty selection ticks nothing, even where the row's vendor number is empty too.
            // As text, "7" and "07" would count as different vendors.
            const QString selected = run.value(QStringLiteral("vendor_selected")).toString();
            const bool same = !selected.isEmpty() &&
                              selected == run.value(QStringLiteral("vendor_number")).toString();
            run.row().set(QStringLiteral("VendorIsSelected"), same ? 1 : 0);
        };
        // The name tested here must stay the same as the one given to the box above, or the block
        // gets no statement. The run's ProposalNumber property picks the proposal.
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            if (control == QLatin1String("subProposal"))
                source.statement =
                    QStringLiteral("SELECT proposal_number, title, bid_opening_date, closing_date, "
                                   "planned_award_date FROM proposals where proposal_number = ") +
                    Sql::quote(run.properties().value(QStringLiteral("ProposalNumber")).toString());
        };
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

} // namespace qv::reports
