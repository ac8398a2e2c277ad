/*
 * Builds three nested layouts for printing a cost-benefit analysis: the analysis, its cost items,
 * and the benefits under each cost item. Each outer level's subReport hook reads keys from the
 * current row and supplies the statement for the level below. Money travels both ways: a cost item
 * hands its amount down in the CostAmount property, and each benefit row adds its amount to the
 * parent run's "benefits" entry. The costs footer subtracts one total from the other, so it
 * depends on the rows and their sub-reports having been fetched first.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

namespace
{

// Usable width between the margins of an upright page. The right-hand edges in the three layouts
// are worked out from it, while most left positions are plain numbers and stay put if it changes.
constexpr int kWidth = kPaperShort - 2 * kMargin;

// A caption and its value below one another, the caption right-aligned.
void fact(Section& s, const char* caption, const char* field, int left, int top, int fieldWidth,
          const char* format = "", bool grows = false)
{
    // Both control names are derived from the field name: "docref" gives lbldocref and txtdocref.
    // Using the same field twice in one section would therefore produce duplicate names.
    s.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(field), QLatin1String(caption),
                            left, top, 2300, 250, 9, true, Qt::AlignRight);
    // The value starts 2360 from the caption's left edge, which leaves a gap of 60 after the 2300
    // wide caption. Callers that work out a field width have to allow for the same 2360.
    Control f =
        MakeField(QStringLiteral("txt") + QLatin1String(field), QLatin1String(field), left + 2360,
                  top + 10, fieldWidth, 240, 8.5, false, Qt::AlignLeft, QLatin1String(format));
    f.canGrow = grows;
    s.controls << f;
}

} // namespace

std::shared_ptr<const Layout> CostBenefitLayout()
{
    // Built once, on the first call, then shared as const, so anything that differs between runs
    // belongs in hooks and run data. Building it calls CostBenefitCostsLayout, which calls
    // CostBenefitBenefitsLayout. Neither may call back up the chain, because re-entering a static
    // that is still being initialised is undefined.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arCBA");
        AddReportFrame(*l, QStringLiteral("Cost-Benefit/Risk Analysis"));
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        AddBar(d, QStringLiteral("lblNumber"),
               QStringLiteral("Cost-Benefit/Risk Analysis - Number:") +
                   QString(22, QLatin1Char(' ')),
               QStringLiteral("txtCBA_number"), QStringLiteral("CBA_number"), 30, kWidth,
               kWidth / 2 + 1300);
        // With left at 0 the value begins at 2360, so this width makes it end exactly at kWidth.
        const int wide = kWidth - 2360;
        fact(d, "Description:", "description", 0, 360, wide);
        fact(d, "Analysis ID:", "AnalystID", 0, 630, 1000);
        fact(d, "Analysis Date:", "analysis_date", 3400, 630, 1000, "mm/dd/yyyy");
        fact(d, "Completion Date:", "completion_date", 6900, 630, 1200, "mm/dd/yyyy");
        fact(d, "Doc. Reference:", "docref", 0, 900, wide);
        fact(d, "Specific Risks:", "specific_risks", 0, 1170, wide);
        fact(d, "Risk Work Around:", "risk_work_around", 0, 1440, wide);
        fact(d, "Limitations:", "limitations", 0, 1710, wide);
        // The only fact here that is allowed to grow; it is also the last one above the costs
        // sub-report.
        fact(d, "Limitation Work Around:", "limitation_work_around", 0, 1980, wide, "", true);
        Control costs;
        costs.name = QStringLiteral("subCosts");
        costs.kind = ControlKind::SubReport;
        // The last fact ends at 1980 + 10 + 240 = 2230, which leaves 110 free above the
        // sub-report. Its 60 of height then brings the section to the 2400 set below.
        costs.top = 2340;
        costs.width = kWidth;
        costs.height = 60;
        costs.subLayout = CostBenefitCostsLayout();
        d.controls << costs;
        d.height = 2400;
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            // The key comes from the analysis row being printed, so each analysis gets its own
            // cost items. A null CBA_number would convert to 0 and the statement would be built
            // for 0.
            if (control == QLatin1String("subCosts"))
                source.statement =
                    CostBenefitCostsStatement(run.value(QStringLiteral("CBA_number")).toLongLong());
        };
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

std::shared_ptr<const Layout> CostBenefitCostsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arCBA_1");
        Section& rh = l->reportHeader;
        rh.name = QStringLiteral("ReportHeader");
        // The title box covers 60 to 330 and the headings box 330 to 630, leaving 30 below them
        // before the first cost item.
        rh.height = 660;
        Control title = MakeLabel(QStringLiteral("lblCosts"), QStringLiteral("Costs"), 0, 60,
                                  kWidth, 270, 10, true, Qt::AlignHCenter | Qt::AlignVCenter);
        title.back = QColor(224, 224, 224);
        rh.controls << title
                    << MakeBox(QStringLiteral("Shape1"), 0, 60, kWidth, 270, Qt::transparent,
                               Qt::black)
                    << MakeBox(QStringLiteral("Shape2"), 0, 330, kWidth, 300, Qt::transparent,
                               Qt::black);
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 300;
        // The widths add up to the full line: 3000 + 1600 + (kWidth - 4600) = kWidth. Widening the
        // first two columns means raising the 4600 by the same amount.
        AddColumns(rh, 360, false, d, 30,
                   {{"Cost Item", "txtitem", "item", 3000, Qt::AlignLeft, "", true},
                    {"Cost", "txtcost", "cost", 1600, Qt::AlignRight, "#,##0.00"},
                    {"Description", "txtdescription", "description", kWidth - 4600, Qt::AlignLeft,
                     "", true}});
        Control benefits;
        benefits.name = QStringLiteral("subBenefits");
        benefits.kind = ControlKind::SubReport;
        // Inset by 600 on both sides, hence the width of kWidth - 1200. CostBenefitBenefitsLayout
        // works out the same width for itself, so the two must be changed together.
        benefits.left = 600;
        benefits.top = 300;
        benefits.width = kWidth - 1200;
        benefits.height = 60;
        benefits.subLayout = CostBenefitBenefitsLayout();
        // A rule closes each cost item under its benefits.
        d.controls << benefits << MakeLine(QStringLiteral("lnBottom"), 0, 360, kWidth);
        // Raised from 300 to take in the sub-report, which starts at 300 and is 60 high.
        d.height = 360;

        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 660;
        // Created without a field, then turned into a Sum over "cost" by the two lines below. This
        // total comes from the engine, apart from the cents total that the fetch hook keeps.
        Control sum = MakeField(QStringLiteral("txtSumPoints"), QString(), 4200, 75, 1800, 250, 8.5,
                                true, Qt::AlignRight, QStringLiteral("$#,##0.00"));
        sum.kind = ControlKind::Sum;
        sum.field = QStringLiteral("cost");
        // The last control in this list, fldCost, has neither field nor format. It stays without a
        // value until the format hook writes the finished text into it.
        rf.controls << MakeBox(QStringLiteral("Shape3"), 0, 30, kWidth, 570, Qt::transparent,
                               Qt::black)
                    << MakeLabel(QStringLiteral("lblTotalCosts"), QStringLiteral("Total Costs:"),
                                 1200, 75, 2940, 250, 9, true, Qt::AlignRight)
                    << sum
                    << MakeLabel(QStringLiteral("lblTotalCBA"),
                                 QStringLiteral("Total Cost Benefit Analysis:"), 1200, 345, 2940,
                                 250, 9, true, Qt::AlignRight)
                    << MakeField(QStringLiteral("fldCost"), QString(), 4200, 345, 1800, 250, 8.5,
                                 true, Qt::AlignRight);

        // Under each cost item its own benefits less its own cost; in the
        // footer all benefits less all costs. Whole cents throughout.
        l->hooks.fetch = [](ReportRun& run) {
            // An entry that has not been set yet reads as 0, so the total needs no setting up.
            // Integer cents avoid the rounding drift of adding fractions: 100.00 and 50.00 are
            // kept as 10000 and 5000.
            run.data(QStringLiteral("costs")) = run.data(QStringLiteral("costs")).toLongLong() +
                                                Cents(run.value(QStringLiteral("cost")));
        };
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            if (control != QLatin1String("subBenefits"))
                return;
            // A benefit is found by both keys, the analysis and the cost item within it, so both
            // columns must be in the costs statement's result.
            const qint64 cba = run.value(QStringLiteral("CBA_number")).toLongLong();
            const qint64 cost = run.value(QStringLiteral("cost_number")).toLongLong();
            source.statement = CostBenefitBenefitsStatement(cba, cost);
            // Handed down in cents because the benefits footer subtracts it from a total in cents.
            // Passing the plain amount would make the result wrong by a factor of a hundred.
            source.properties[QStringLiteral("CostAmount")] =
                Cents(run.value(QStringLiteral("cost")));
        };
        l->hooks.beforePrint = [](ReportRun&, Band& band) {
            if (band.name != QLatin1String("Detail"))
                return;
            // The rule is designed at 360, but a long item, a long description or the benefits can
            // make the row taller. Moving it to the final band height keeps it below them instead
            // of across them.
            if (Control* c = band.control(QStringLiteral("lnBottom")))
                c->top = band.height;
        };
        l->hooks.format = [](ReportRun& run, Band& band) {
            // By the footer both totals are complete. With costs of 100.00 and 50.00 and benefits
            // of 120.00 and 80.00, it computes 20000 - 15000 = 5000 cents, which is 50.00.
            if (band.name == QLatin1String("ReportFooter"))
                band.setText(QStringLiteral("fldCost"),
                             FormatCents(run.data(QStringLiteral("benefits")).toLongLong() -
                                             run.data(QStringLiteral("costs")).toLongLong(),
                                         QStringLiteral("$#,##0.00")));
        };
        return l;
    }();
    return layout;
}

std::shared_ptr<const Layout> CostBenefitBenefitsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arCBA_2");
        // Must equal the width of the subBenefits control in the costs layout, or the table will
        // not fit its place there.
        const int width = kWidth - 1200;
        Section& rh = l->reportHeader;
        rh.name = QStringLiteral("ReportHeader");
        rh.height = 600;
        Control title = MakeLabel(QStringLiteral("lblBenefits"), QStringLiteral("Benefits"), 0, 30,
                                  width, 270, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
        title.back = QColor(224, 224, 224);
        rh.controls << title
                    << MakeBox(QStringLiteral("Shape1"), 0, 30, width, 270, Qt::transparent,
                               Qt::black);
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 255;
        // The description takes what the 1800 wide amount column leaves, so the two together fill
        // the width.
        AddColumns(
            rh, 330, false, d, 15,
            {{"Description", "txtdescription", "description", width - 1800, Qt::AlignLeft, "",
              true},
             {"Cost", "txtbenefit_amount", "benefit_amount", 1800, Qt::AlignRight, "#,##0.00"}});
        rh.controls << MakeLine(QStringLiteral("Line1"), 0, 590, width);
        d.controls << MakeLine(QStringLiteral("lnLeft"), 0, 0, 0, 255)
                   << MakeLine(QStringLiteral("lnRight"), width, 0, 0, 255);
        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 660;
        // Starts where the amount column starts, but is 1770 wide instead of 1800, which keeps the
        // totals 30 clear of the right edge.
        Control sum = MakeField(QStringLiteral("txtSumPoints"), QString(), width - 1800, 75, 1770,
                                250, 8.5, true, Qt::AlignRight, QStringLiteral("$#,##0.00"));
        sum.kind = ControlKind::Sum;
        sum.field = QStringLiteral("benefit_amount");
        rf.controls << MakeLine(QStringLiteral("Line2"), 0, 30, width)
                    << MakeLabel(QStringLiteral("lblTotalBenefits"),
                                 QStringLiteral("Total Benefits:"), 0, 75, width - 1860, 250, 9,
                                 true, Qt::AlignRight)
                    << sum
                    << MakeLabel(QStringLiteral("lblCBA"), QStringLiteral("Cost Benefit Analysis:"),
                                 0, 345, width - 1860, 250, 9, true, Qt::AlignRight)
                    << MakeField(QStringLiteral("fldTotal"), QString(), width - 1800, 345, 1770,
                                 250, 8.5, true, Qt::AlignRight);

        l->hooks.fetch = [](ReportRun& run) {
            // Each benefit counts twice: in this run's own total for the footer under the cost
            // item, and in the parent's total over its cost items. The parent is tested first
            // because a run need not have one.
            const qint64 amount = Cents(run.value(QStringLiteral("benefit_amount")));
            run.data(QStringLiteral("TotalAmount")) =
                run.data(QStringLiteral("TotalAmount")).toLongLong() + amount;
            // The costs sub-report's grand total of benefits.
            if (ReportRun* parent = run.parent())
                parent->data(QStringLiteral("benefits")) =
                    parent->data(QStringLiteral("benefits")).toLongLong() + amount;
        };
        l->hooks.format = [](ReportRun& run, Band& band) {
            // A total of 120.00 against a cost of 100.00 gives 12000 - 10000 = 2000 cents, or
            // 20.00. Without any benefit rows the total reads as 0 and the result is the cost as a
            // negative amount.
            if (band.name == QLatin1String("ReportFooter"))
                band.setText(
                    QStringLiteral("fldTotal"),
                    FormatCents(
                        run.data(QStringLiteral("TotalAmount")).toLongLong() -
                            run.properties().value(QStringLiteral("CostAmount")).toLongLong(),
                        QStringLiteral("$#,##0.00")));
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
