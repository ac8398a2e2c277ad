/*
 * Produces two documents from one layout: a report showing the recorded coordinators, approvers
 * and their dates, and a worksheet with blank lines to sign and date in the same places. The run
 * property IsReport selects between them, first for the title when the run starts and then for
 * each detail row. Rows are nested by proposal, office and coordination type, and the format hook
 * puts readable text into the bars of groups that lack an office or type. As the layout is shared,
 * neither choice is stored in it.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ProposalCoordinationLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arProposalCoordination");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Proposal Coordination and Approval Report"));
        // The right edge of the last column, 11880 + 990 = 12870. The bars and the frame of the
        // headings use it as well.
        const int width = 12870;

        // A proposal bar above the rows of each proposal.
        Group proposal;
        proposal.header.name = QStringLiteral("ghProposal");
        proposal.header.groupField = QStringLiteral("proposal_number");
        proposal.header.height = 345;
        AddBar(proposal.header, QStringLiteral("Label21"),
               QStringLiteral("Proposal Number -") + QString(33, QLatin1Char(' ')),
               QStringLiteral("Field1"), QStringLiteral("proposal_number"), 30, width, 6500);
        proposal.footer.name = QStringLiteral("gfProposal");
        proposal.footer.height = 360;

        Group office;
        office.header.name = QStringLiteral("ghoffice");
        office.header.groupField = QStringLiteral("office");
        office.header.height = 330;
        AddBar(office.header, QStringLiteral("Label20"),
               QStringLiteral("Office -") + QString(14, QLatin1Char(' ')),
               QStringLiteral("txtGVoffice"), QStringLiteral("office"), 30, width, 6500);
        office.footer.name = QStringLiteral("gfoffice");
        office.footer.height = 200;

        Group type;
        type.header.name = QStringLiteral("ghcoord_type");
        // Groups by the stored type value while the bar shows the CoordType text. The format hook
        // below tests the stored value too, not the text.
        type.header.groupField = QStringLiteral("coord_type");
        type.header.height = 720;
        // This header holds the column headings, so it is the one that has to reappear when a
        // group continues on another page.
        type.header.repeatOnNewPage = true;
        AddBar(type.header, QStringLiteral("Label22"),
               QStringLiteral("Coordination Type -") + QString(32, QLatin1Char(' ')),
               QStringLiteral("txtGCoord"), QStringLiteral("CoordType"), 0, width, 6500);
        type.footer.name = QStringLiteral("gfcoord_type");
        type.footer.height = 200;
        struct Heading {
            const char* caption;
            int left, width;
        };
        // Positions are kept apart from those of the fields below, so moving a column means
        // editing both tables. The coordination date shows how they match: its heading spans 6750
        // to 8010 and its field 6840 to 7920, both centred on 7380.
        const Heading headings[] = {
            {"Date Sent", 270, 720},       {"Date Due Back", 1170, 990},
            {"Tickler Date", 2340, 810},   {"Date Received", 3330, 990},
            {"Coordinator", 4500, 1260},   {"Coordination Date", 6750, 1260},
            {"Approver", 8190, 1005},      {"Approval Date", 10620, 1080},
            {"Last Follow-up", 11880, 990}};
        for (const Heading& h : headings) {
            // The name is the caption without its spaces, so "Date Due Back" becomes
            // lblDateDueBack. The first heading is recognised by its left position of 270 and is
            // the only one aligned left; moving it would also change its alignment.
            Control c = MakeLabel(QStringLiteral("lbl") +
                                      QString::fromLatin1(h.caption).remove(QLatin1Char(' ')),
                                  QLatin1String(h.caption), h.left, 240, h.width, 450, 8.5, true,
                                  h.left == 270 ? Qt::AlignLeft | Qt::AlignBottom
                                                : Qt::AlignHCenter | Qt::AlignBottom);
            c.wordWrap = true;
            type.header.controls << c;
        }
        type.header.controls << MakeLine(QStringLiteral("Line5"), 0, 690, width)
                             << MakeLine(QStringLiteral("Line6"), 0, 240, 0, 450)
                             << MakeLine(QStringLiteral("Line7"), width, 240, 0, 450);

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 300;
        struct Field {
            const char* control;
            const char* field;
            bool date;
            int left, width;
        };
        // The date flag decides two things in the loop below: dates are centred and get a date
        // format, while the two name columns are aligned left and have none.
        const Field fields[] = {
            {"txtproposal_coordination_approvals_date_sent", "date_sent", true, 90, 990},
            {"txtproposal_coordination_approvals_date_due_back", "date_due_back", true, 1181, 990},
            {"txtproposal_coordination_approvals_tickler_date", "tickler_date", true, 2272, 990},
            {"txtproposal_coordination_approvals_date_received", "date_received", true, 3363, 990},
            {"txtCoord", "CoordID", false, 4454, 2300},
            {"txtCoordDate", "coord_date", true, 6840, 1080},
            {"txtAppr", "ApprvID", false, 8190, 2300},
            {"txtApprDate", "apprv_date", true, 10620, 1080},
            {"txtproposal_coordination_approvals_last_followup_date", "last_followup_date", true,
             11880, 990},
        };
        for (const Field& f : fields)
            d.controls << MakeField(QLatin1String(f.control), QLatin1String(f.field), f.left, 30,
                                    f.width, 240, 8.5, false,
                                    f.date ? Qt::AlignHCenter : Qt::AlignLeft,
                                    f.date ? QStringLiteral("mm/dd/yyyy") : QString());
        // The lines lie at 345, below the designed height of 300. They fit only because the format
        // hook raises the row to 360 whenever it shows them.
        d.controls << MakeLine(QStringLiteral("lnSignature1"), 4410, 345, 2340)
                   << MakeLine(QStringLiteral("lnDate1"), 6870, 345, 1170)
                   << MakeLine(QStringLiteral("lnSignature2"), 8160, 345, 2340)
                   << MakeLine(QStringLiteral("lnDate2"), 10620, 345, 1170);
        // Outermost group first: an office is a subdivision of its proposal, and a coordination
        // type a subdivision of its office.
        l->groups << proposal << office << type;
        l->reportFooter.name = QStringLiteral("ReportFooter");

        l->hooks.reportStart = [](ReportRun& run) {
            // The title depends on the run, so it is set here and not in the shared layout.
            // Without the property the value is false and the worksheet title is used.
            const bool report = run.properties().value(QStringLiteral("IsReport")).toBool();
            run.setText(QStringLiteral("lblReportTitle"),
                        report ? QStringLiteral("Proposal Coordination and Approval Report")
                               : QStringLiteral("Proposal Coordination and Approval Worksheet"));
        };
        l->hooks.format = [](ReportRun& run, Band& band) {
            if (band.name == QLatin1String("ghoffice")) {
                const QVariant v = run.value(QStringLiteral("office"));
                // Null and an empty string both count as no office, since either would leave the
                // bar blank after its caption.
                if (v.isNull() || v.toString().isEmpty())
                    band.setText(QStringLiteral("txtGVoffice"), QStringLiteral("No Office given"));
            } else if (band.name == QLatin1String("ghcoord_type")) {
                const QVariant v = run.value(QStringLiteral("coord_type"));
                // Null needs its own test because it converts to 0, which is not below zero and
                // would pass as a type. Negative values are treated as no type, while 0 keeps its
                // looked-up text.
                if (v.isNull() || v.toDouble() < 0)
                    band.setText(QStringLiteral("txtGCoord"),
                                 QStringLiteral("No Coordination Type"));
            } else if (band.name == QLatin1String("Detail")) {
                const bool report = run.properties().value(QStringLiteral("IsReport")).toBool();
                // Height and visibility are set for both cases on each row, so a row does not
                // depend on what was set before it. The worksheet's extra 60 makes room for the
                // lines at 345.
                band.height = report ? 300 : 360;
                // These four fields and the four lines below share the same places, so exactly one
                // set is visible. The remaining dates, such as sent and received, print in both
                // documents.
                for (const char* name : {"txtCoord", "txtCoordDate", "txtAppr", "txtApprDate"})
                    band.setVisible(QLatin1String(name), report);
                for (const char* name : {"lnSignature1", "lnDate1", "lnSignature2", "lnDate2"})
                    band.setVisible(QLatin1String(name), !report);
            }
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
