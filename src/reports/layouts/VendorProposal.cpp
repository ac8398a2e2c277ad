/*
 * Builds two nested print layouts: a landscape one with the proposal's heading on the page and a
 * vendor's long texts, and one for that vendor's bid lines, which stands under the texts as a
 * sub-report. While the outer layout runs, its subReport hook gives the inner one a statement for
 * the current vendor and passes on the ShowAnalysis property. The inner hooks then compute, print
 * or hide the estimates and differences by that property. Both layouts are built once and shared
 * as const, so whatever differs between runs has to live in the run, its row or its bands, not in
 * the layout.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> VendorProposalLayout()
{
    // The lambda runs on the first call and later calls get the same object. It asks for the bids
    // layout while this static is still being initialised, so the bids layout must not ask for
    // this one in turn: re-entering a static's initialisation is undefined behaviour.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arVendorProposal");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Vendor Proposal"));
        const int width = PrintableWidth(l->orientation);

        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 390;
        struct Pair {
            const char* caption;
            const char* field;
            const char* format;
            int left, captionWidth, fieldWidth;
        };
        // All four pairs share one line, so left, caption width and field width have to fit
        // together. The title's field starts at 3700 + 1300 + 60 = 5060 and ends at 9560, just
        // before the next caption at 9600; widening it means moving the pairs to its right.
        const Pair heads[] = {
            {"Proposal Number:", "proposal_number", "", 0, 1600, 2000},
            {"Proposal Title:", "title", "", 3700, 1300, 4500},
            {"Project Number:", "project_number", "", 9600, 1400, 1400},
            {"Bid Date:", "bid_date", "mm/dd/yyyy", 12500, 800, 1100},
        };
        // The field's name is used three times: after "lbl" and "txt" for the two control names,
        // and bare as the field to read.
        for (const Pair& p : heads)
            ph.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(p.field),
                                     QLatin1String(p.caption), p.left, 60, p.captionWidth, 250, 9,
                                     true, Qt::AlignRight)
                        << MakeField(QStringLiteral("txt") + QLatin1String(p.field),
                                     QLatin1String(p.field), p.left + p.captionWidth + 60, 70,
                                     p.fieldWidth, 240, 8.5, false, Qt::AlignLeft,
                                     QLatin1String(p.format));
        // Has to stay inside the section's height of 390, below the fields, which end at 70 + 240
        // = 310.
        ph.controls << MakeLine(QStringLiteral("Line5"), 0, 360, width);

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        AddBar(d, QStringLiteral("lblVendor"),
               QStringLiteral("Vendor - Number:") + QString(22, QLatin1Char(' ')),
               QStringLiteral("txtvendor_number"), QStringLiteral("vendor_number"), 60, width,
               width / 2 + 600);
        // The second text of each pair is the field that is read as well as part of both control
        // names, so its spelling has to stay as the data has it, however odd it looks.
        const char* texts[][2] = {
            {"Company Information:", "company_information"},
            {"Contact Information:", "contact_information"},
            {"Special Certification Licenses:", "special_certifications_license"},
            {"Past Present Relationship:", "pas_present_relationsip"},
            {"Vendor Experience:", "vendor_experience"},
            {"Management Approach:", "management_approach"},
            {"Technical Approach:", "technical_approach"},
            {"Project Team:", "project_team"},
            {"Subcontractors:", "subcontractors"},
            {"Vendor References:", "vendor_references"},
            {"Related Information:", "related_info"},
        };
        // Each text stands on its own line beside its caption; a long one
        // wraps within three lines.
        int top = 390;
        for (const auto& t : texts) {
            d.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(t[1]),
                                    QLatin1String(t[0]), 0, top, 2900, 250, 9, true,
                                    Qt::AlignRight);
            Control f = MakeField(QStringLiteral("txt") + QLatin1String(t[1]), QLatin1String(t[1]),
                                  2960, top + 10, width - 2960, 240);
            // The height of 240 is only the starting height; without this flag a long text would
            // have no more than that one line.
            f.canGrow = true;
            d.controls << f;
            // The step leaves 30 between boxes of 240. Eleven texts from 390 bring top to 390 + 11
            // * 270 = 3360, so the sub-report starts at 3420 and the section is 3600 high; a
            // twelfth entry moves both along by itself.
            top += 270;
        }
        // The control's name is what the subReport hook below compares with; if the two differ,
        // the bids get no statement.
        Control bids;
        bids.name = QStringLiteral("subProposal");
        bids.kind = ControlKind::SubReport;
        bids.top = top + 60;
        bids.width = width;
        bids.height = 60;
        bids.subLayout = VendorProposalBidsLayout();
        d.controls << bids;
        d.height = top + 240;

        // The title depends on the run, so it is set here and not in the shared layout. A
        // ShowAnalysis that is missing or not a number reads as 0 and gives the plain title.
        l->hooks.reportStart = [](ReportRun& run) {
            const bool analysis =
                run.properties().value(QStringLiteral("ShowAnalysis")).toInt() == 1;
            run.setText(QStringLiteral("lblReportTitle"),
                        analysis ? QStringLiteral("Vendor Proposal Analysis Report")
                                 : QStringLiteral("Vendor Proposal"));
        };
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            if (control != QLatin1String("subProposal"))
                return;
            // Proposal and vendor number come from the row being printed, so each vendor gets its
            // own bids.
            source.statement = VendorProposalBidsStatement(
                run.value(QStringLiteral("proposal_number")).toString(),
                run.value(QStringLiteral("vendor_number")).toLongLong());
            // The bids layout reads ShowAnalysis from the properties of its own run. Without this
            // copy it would hide the analysis columns even under the analysis title.
            source.properties[QStringLiteral("ShowAnalysis")] =
                run.properties().value(QStringLiteral("ShowAnalysis"));
        };
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

std::shared_ptr<const Layout> VendorProposalBidsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arVendorProposal_1");
        // The long side of the paper less both margins, since the sub-report prints inside a
        // landscape page.
        const int width = kPaperLong - 2 * kMargin;
        const auto r = Qt::AlignRight;
        const auto c = Qt::AlignHCenter;
        // The two columns without a field get their text from the format hook, out of the
        // differences that the fetch hook puts in the row. The heading renames, the footer loop
        // and the list of hidden names all go by these control and field names, so a rename here
        // has to be made there too.
        const QList<ReportColumn> columns = {
            {"Item Number", "txtline_no", "line_no", 800, r, ""},
            {"Standard Item Name", "txtstandardno", "standardno", 1500, c, "", true},
            {"Item Name", "txtitem_name", "item_name", 1900, Qt::AlignLeft, "", true},
            {"Quantity", "txtquantity", "quantity", 900, r, ""},
            {"Unit of Measure", "txtunitofmeasure", "unitofmeasure", 1000, c, "", true},
            {"Estimated Cost", "txtEstimatedCost", "estimated_cost", 1200, r, "#,##0.00"},
            {"Bid Amount", "txtbid_amount", "bid_amount", 1200, r, "#,##0.00"},
            {"Cost Difference", "txtCostDifference", "", 1200, r, ""},
            {"Completion Period", "txtcompletionperiod", "completionperiod", 1100, c, "", true},
            {"Estimated Completion", "txtEstimateComp", "estimated_completion_period", 1100, r,
             "#,##0.00"},
            {"Proposed Completion", "txtproposed_completion_period", "proposed_completion_period",
             1100, r, "#,##0.00"},
            {"Completion Difference", "txtCompletion", "", 1400, r, ""},
        };
        Section& rh = l->reportHeader;
        rh.name = QStringLiteral("ReportHeader");
        rh.height = 840;
        Control band =
            MakeLabel(QStringLiteral("lblDetails"), QStringLiteral("Proposal Line Details"), 0, 30,
                      width, 240, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
        band.back = QColor(224, 224, 224);
        rh.controls << band;
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 255;
        // Puts the headings into the report header and the fields into the detail from the one
        // column list, which keeps them aligned.
        AddColumns(rh, 300, true, d, 15, columns);
        rh.controls << MakeLine(QStringLiteral("Line1"), 0, 810, width);
        // Lines of no width and the full row height of 255: rows printed under each other join
        // them into an unbroken frame left and right.
        d.controls << MakeLine(QStringLiteral("lnLeft"), 0, 0, 0, 255)
                   << MakeLine(QStringLiteral("lnRight"), width, 0, 0, 255);
        // The headings carry the names the analysis switch hides.
        for (Control& h : rh.controls) {
            // The headings arrive named "lbl" plus the control's name, as in
            // "lbltxtEstimatedCost". This has to run after AddColumns, and without it the format
            // hook would not find these four headings and would leave them standing over hidden
            // columns.
            if (h.name == QLatin1String("lbltxtEstimatedCost"))
                h.name = QStringLiteral("lblEstimatedCost");
            else if (h.name == QLatin1String("lbltxtCostDifference"))
                h.name = QStringLiteral("lblCost");
            else if (h.name == QLatin1String("lbltxtEstimateComp"))
                h.name = QStringLiteral("lblEstimateCompletion");
            else if (h.name == QLatin1String("lbltxtCompletion"))
                h.name = QStringLiteral("lblCompletion");
        }

        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 390;
        rf.controls << MakeLine(QStringLiteral("Line2"), 0, 30, width);
        int x = 0;
        // Left edge of the first totalled column. 0 stands for "not found yet", which works
        // because the leftmost column has no total.
        int firstAmount = 0;
        // Walks the columns with x as the running left edge, so each total stands exactly under
        // its column whatever the widths are.
        for (int i = 0; i < columns.size(); ++i) {
            const ReportColumn& col = columns[i];
            const QString field = QLatin1String(col.field);
            const QString control = QLatin1String(col.control);
            static const QStringList totalled = {"estimated_cost", "bid_amount",
                                                 "estimated_completion_period",
                                                 "proposed_completion_period"};
            QString name;
            // The control's name is tested before the field's because the four analysis totals
            // need the fixed names that the format hook hides or fills. The totalled list then
            // names only the other two, such as "txtSumbid_amount"; a column that matches nothing
            // gets no total.
            if (control == QLatin1String("txtEstimatedCost"))
                name = QStringLiteral("txtEstimateTotal");
            else if (control == QLatin1String("txtEstimateComp"))
                name = QStringLiteral("txtEstimateCompTotal");
            else if (control == QLatin1String("txtCostDifference"))
                name = QStringLiteral("txtCostTotal");
            else if (control == QLatin1String("txtCompletion"))
                name = QStringLiteral("txtCompletionTotal");
            else if (totalled.contains(field))
                name = QStringLiteral("txtSum") + field;
            if (!name.isEmpty()) {
                if (!firstAmount)
                    firstAmount = x;
                // Cost columns print with a dollar sign, completion columns without. The cost
                // difference has no field to test, so it is recognised by the name of its total.
                const bool money = field.endsWith(QLatin1String("cost")) ||
                                   field == QLatin1String("bid_amount") ||
                                   name == QLatin1String("txtCostTotal");
                Control t =
                    MakeField(name, QString(), x + 15, 75, col.width - 30, 250, 8.5, true, r,
                              money ? QStringLiteral("$#,##0.00") : QStringLiteral("#,##0.00"));
                // Totals with a field are summed by the engine. The two difference totals have
                // none and stay plain fields, which the format hook fills from the sums kept in
                // the run.
                if (!field.isEmpty()) {
                    t.kind = ControlKind::Sum;
                    t.field = field;
                }
                rf.controls << t;
            }
            x += col.width;
        }
        // The first total belongs to the estimated cost at x = 800 + 1500 + 1900 + 900 + 1000 =
        // 6100, so the caption runs from 4600 to 6060 and ends just before it.
        rf.controls << MakeLabel(QStringLiteral("lblTotals"), QStringLiteral("Totals:"),
                                 firstAmount - 1500, 75, 1460, 250, 9, true, Qt::AlignRight);

        // The fetch hook adds to these two and the footer prints them, so they have to be 0 before
        // the first row.
        l->hooks.reportStart = [](ReportRun& run) {
            run.data(QStringLiteral("cost")) = 0;
            run.data(QStringLiteral("completion")) = 0;
        };
        // Differences of estimate and bid, in whole cents; an empty estimate
        // counts 0, an empty bid leaves the estimate.
        l->hooks.fetch = [](ReportRun& run) {
            // Without the analysis nothing is computed; the format hook returns early in the same
            // case and so doesn't miss the values.
            if (run.properties().value(QStringLiteral("ShowAnalysis")).toInt() != 1)
                return;
            // An estimate of 1,200.00 against a bid of 1,150.50 gives 120000 - 115050 = 4950,
            // printed as 49.50. A bid above the estimate gives a negative difference.
            const qint64 cost = Cents(run.value(QStringLiteral("estimated_cost"))) -
                                Cents(run.value(QStringLiteral("bid_amount")));
            const qint64 completion =
                Cents(run.value(QStringLiteral("estimated_completion_period"))) -
                Cents(run.value(QStringLiteral("proposed_completion_period")));
            // Adds whole cents as integers, so the total is exactly the sum of the printed
            // differences, with no rounding drift.
            run.data(QStringLiteral("cost")) = run.data(QStringLiteral("cost")).toLongLong() + cost;
            run.data(QStringLiteral("completion")) =
                run.data(QStringLiteral("completion")).toLongLong() + completion;
            // Stored in the row under names of their own, from where the format hook reads them
            // when the detail band is laid out.
            run.row().set(QStringLiteral("CostDifference"), cost);
            run.row().set(QStringLiteral("CompletionDifference"), completion);
        };
        l->hooks.format = [](ReportRun& run, Band& band) {
            const bool analysis =
                run.properties().value(QStringLiteral("ShowAnalysis")).toInt() == 1;
            // One list serves all bands: headings of the report header, fields of the detail and
            // totals of the footer. A new analysis column needs its name here in each of the three
            // forms.
            static const QStringList hidden = {"lblEstimatedCost",      "lblCost",
                                               "lblEstimateCompletion", "lblCompletion",
                                               "txtEstimatedCost",      "txtCostDifference",
                                               "txtEstimateComp",       "txtCompletion",
                                               "txtEstimateTotal",      "txtCostTotal",
                                               "txtEstimateCompTotal",  "txtCompletionTotal"};
            // Hiding changes visibility alone; nothing here moves the remaining columns, so the
            // hidden ones leave gaps.
            if (!analysis) {
                for (const QString& name : hidden)
                    band.setVisible(name, false);
                return;
            }
            // The detail shows the current row's differences from the row, the footer the sums
            // from the run's data. Both are in cents and need FormatCents to put the decimals
            // back.
            if (band.name == QLatin1String("Detail")) {
                band.setText(QStringLiteral("txtCostDifference"),
                             FormatCents(run.value(QStringLiteral("CostDifference")).toLongLong(),
                                         QStringLiteral("#,##0.00")));
                band.setText(
                    QStringLiteral("txtCompletion"),
                    FormatCents(run.value(QStringLiteral("CompletionDifference")).toLongLong(),
                                QStringLiteral("#,##0.00")));
            } else if (band.name == QLatin1String("ReportFooter")) {
                // The dollar sign has to be given again here, because the text is set ready
                // formatted; the completion total below goes without it.
                band.setText(QStringLiteral("txtCostTotal"),
                             FormatCents(run.data(QStringLiteral("cost")).toLongLong(),
                                         QStringLiteral("$#,##0.00")));
                band.setText(QStringLiteral("txtCompletionTotal"),
                             FormatCents(run.data(QStringLiteral("completion")).toLongLong(),
                                         QStringLiteral("#,##0.00")));
            }
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
