/*
 * Lays out the table of budget details that is nested under each line of the contract budget. One
 * table of columns drives it: a single pass over that table creates the heading, the detail field
 * and, where a total is wanted, the sum in the footer, so the three share one horizontal position.
 * A hook then fits the row's frame to the height the row has when it prints. The rows come from
 * the statement that the enclosing report supplies.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "reports/engine/ReportRun.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ContractBudgetDetailsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractBudget_1");
        // The enclosing report gives this table the landscape width less 600, so the two figures
        // have to change together.
        const int width = PrintableWidth(QPageLayout::Landscape) - 600;

        // One column of the table. The field name binds the data, names the heading (lbl plus the
        // field) and picks out the special cases in the loop below; an empty format leaves the
        // value unformatted.
        struct Column {
            const char* caption;
            const char* control;
            const char* field;
            int width;
            const char* format;
            Qt::Alignment align;
            const char* sum; // the total under it in the report footer
        };
        // The first eight widths add up to 12500: 1000, 1700 and 2300, then five times 1500. The
        // date column takes the rest, so the table fills the width exactly; changing one of the
        // eight means changing the 12500 as well.
        const Column columns[] = {
            {"Detail Number", "txtcontract_budget_detail_detail_number", "detail_number", 1000, "",
             Qt::AlignRight, ""},
            {"Account Number", "txtcontract_budget_detail_account_number", "account_number", 1700,
             "", Qt::AlignLeft, ""},
            {"Fund Code", "txtcontract_budget_detail_fund_code", "FUNDCODE", 2300, "",
             Qt::AlignLeft, ""},
            {"Est. Need Amount", "txtcontract_budget_detail_estimated_need_amount",
             "estimated_need_amount", 1500, "#,##0.00", Qt::AlignRight, "Field1"},
            {"Amount Requested", "txtcontract_budget_detail_amount_requested", "amount_requested",
             1500, "#,##0.00", Qt::AlignRight, "Field2"},
            {"Original Budgeted", "txtcontract_budget_detail_original_budgeted_amount",
             "original_budgeted_amount", 1500, "#,##0.00", Qt::AlignRight, "Field3"},
            {"Revised Budgeted", "txtcontract_budget_detail_revised_budgeted_amount",
             "revised_budgeted_amount", 1500, "#,##0.00", Qt::AlignRight, "Field4"},
            {"Amount Obligated", "txtcontract_budget_detail_amount_obligated", "amount_obligated",
             1500, "#,##0.00", Qt::AlignRight, "Field5"},
            {"Funds Oblig. Date", "txtcontract_budget_detail_funds_obligation_date",
             "funds_obligation_date", width - 12500, "mm/dd/yyyy", Qt::AlignHCenter, ""},
        };

        Section& rh = l->reportHeader;
        rh.name = QStringLiteral("ReportHeader");
        // The title bar takes 270 and the box around the headings 480.
        rh.height = 750;
        Control bar = MakeLabel(QStringLiteral("Label12"), QStringLiteral("Budget Details"), 0, 0,
                                width, 270, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
        bar.back = QColor(224, 224, 224);
        rh.controls << bar
                    << MakeBox(QStringLiteral("Shape2"), 0, 0, width, 270, Qt::transparent,
                               Qt::black)
                    << MakeBox(QStringLiteral("Shape1"), 0, 270, width, 480, Qt::transparent,
                               Qt::black);
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 270;
        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 330;
        // Left edge of the current column. It goes 0, 1000, 2700, 5000, so the first amount column
        // starts at 5000.
        int x = 0;
        for (const Column& c : columns) {
            Control heading = MakeLabel(QStringLiteral("lbl") + QLatin1String(c.field),
                                        QLatin1String(c.caption), x + 30, 300, c.width - 60, 440, 9,
                                        true, Qt::AlignHCenter | Qt::AlignVCenter);
            // Lets a long caption break inside its narrow column; the label is 440 high to hold
            // more than one line.
            heading.wordWrap = true;
            rh.controls << heading;
            // Set 60 in from both sides of the column: the first amount field starts at 5060 and
            // is 1380 wide.
            Control f = MakeField(QLatin1String(c.control), QLatin1String(c.field), x + 60, 30,
                                  c.width - 120, 225, 8.5, false, c.align, QLatin1String(c.format));
            // Only the fund name and the account number may make a row taller. qstrcmp compares
            // the text; == on these pointers would compare addresses.
            f.canGrow =
                qstrcmp(c.field, "FUNDCODE") == 0 || qstrcmp(c.field, "account_number") == 0;
            d.controls << f;
            // An empty name means that the column has no total; the test looks at the first
            // character, so the entry must not be a null pointer.
            if (*c.sum) {
                Control s = MakeField(QLatin1String(c.sum), QString(), x + 60, 45, c.width - 120,
                                      240, 8.5, false, Qt::AlignRight, QStringLiteral("#,##0.00"));
                // MakeField has been given no field name; the kind and the column to add up are
                // set here. With the same x and width as the detail field, the total stands right
                // under its amounts.
                s.kind = ControlKind::Sum;
                s.field = QLatin1String(c.field);
                rf.controls << s;
            }
            // The caption goes into the fund column because that is the one just left of the first
            // total.
            if (qstrcmp(c.field, "FUNDCODE") == 0)
                rf.controls << MakeLabel(QStringLiteral("lblTotal"), QStringLiteral("Total Costs:"),
                                         x + 60, 45, c.width - 120, 240, 9, true, Qt::AlignRight);
            x += c.width;
        }
        rh.controls << MakeLine(QStringLiteral("Line8"), 0, 735, width);
        // Every row is framed all round, so that a frame broken by a page
        // stays closed on both pages.
        d.controls << MakeLine(QStringLiteral("lnTop"), 0, 0, width)
                   << MakeLine(QStringLiteral("lnLeft"), 0, 0, 0, 270)
                   << MakeLine(QStringLiteral("lnRight"), width, 0, 0, 270)
                   << MakeLine(QStringLiteral("lnBottom"), 0, 255, width);
        // Closes the table with a frame from 0 to 315, inside the footer's 330.
        rf.controls << MakeLine(QStringLiteral("Line10"), 0, 0, width)
                    << MakeLine(QStringLiteral("Line14"), 0, 315, width)
                    << MakeLine(QStringLiteral("Line20"), 0, 0, 0, 315)
                    << MakeLine(QStringLiteral("Line21"), width, 0, 0, 315);

        // The side borders run the full height of a row that grew.
        l->hooks.beforePrint = [](ReportRun&, Band& band) {
            // Other bands pass through here too, and only the detail has borders that must follow
            // its height.
            if (band.name != QLatin1String("Detail"))
                return;
            for (const char* side : {"lnLeft", "lnRight"})
                if (Control* c = band.control(QLatin1String(side)))
                    c->height = band.height;
            if (Control* c = band.control(QStringLiteral("lnBottom")))
                c->top = band.height - 15;
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
