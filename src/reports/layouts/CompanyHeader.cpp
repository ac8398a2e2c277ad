/*
 * Provides the control builders and the shared frame of the report layouts, together with the
 * company box that the frame embeds as a sub-report. MakeField starts from MakeLabel and MakeBox
 * from MakeLine, so a change to either base reaches both kinds. AddReportFrame takes its measures
 * from the layout's orientation, which must therefore be set before the call. The box has its own
 * layout and statement, joined in CompanyHeaderControl.
 */
#include "CompanyHeader.h"

#include "reports/engine/ReportRun.h"

namespace qv::reports
{

Control MakeLabel(const QString& name, const QString& caption, int left, int top, int width,
                  int height, double points, bool bold, Qt::Alignment align)
{
    Control c;
    c.name = name;
    c.kind = ControlKind::Label;
    c.text = caption;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.fontSize = points;
    c.bold = bold;
    c.align = align;
    return c;
}

Control MakeField(const QString& name, const QString& field, int left, int top, int width,
                  int height, double points, bool bold, Qt::Alignment align, const QString& format)
{
    // The caption stays empty. Callers that pass no field either change the kind afterwards or
    // have a format hook write the text.
    Control c = MakeLabel(name, QString(), left, top, width, height, points, bold, align);
    c.kind = ControlKind::Field;
    c.field = field;
    c.format = format;
    return c;
}

Control MakeLine(const QString& name, int left, int top, int width, int height)
{
    Control c;
    c.name = name;
    c.kind = ControlKind::Line;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

Control MakeBox(const QString& name, int left, int top, int width, int height, QColor back,
                QColor border)
{
    Control c = MakeLine(name, left, top, width, height);
    c.kind = ControlKind::Box;
    c.back = back;
    c.border = border;
    return c;
}

QString CompanyHeaderStatement()
{
    // The state is looked up in a subselect rather than a join, so a company whose state has no
    // match still gives a row, with StateDesc Null.
    return QStringLiteral(
        "SELECT company_name, address, city, (select Lookup_Table.Description from Lookup_Table "
        "where company.state = Lookup_Table.record_no) as StateDesc, zip FROM company");
}

std::shared_ptr<const Layout> CompanyHeaderLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arHeader");
        l->detail.name = QStringLiteral("Detail");
        l->detail.height = 960;
        const QColor grey(128, 128, 128);
        // The white box covers the grey one except for a strip of 30 twips at the right and
        // bottom: it ends at 4965 and 900, the grey one at 4995 and 930. The outer edges must stay
        // within kCompanyHeaderWidth and kCompanyHeaderHeight.
        l->detail.controls = {
            MakeBox(QStringLiteral("Shape2"), 45, 120, 4950, 810, QColor(192, 192, 192), grey),
            MakeBox(QStringLiteral("Shape1"), 0, 0, 4965, 900, Qt::white, grey),
            MakeField(QStringLiteral("txtcompany_company_name"), QStringLiteral("company_name"), 45,
                      45, 4860, 270),
            MakeField(QStringLiteral("txtcompany_address"), QStringLiteral("address"), 45, 315,
                      4860, 270),
            MakeField(QStringLiteral("txtcompany_city"), QStringLiteral("city"), 45, 585, 2070,
                      270),
            MakeLabel(QStringLiteral("lblComma"), QStringLiteral(","), 2115, 585, 270, 270),
            MakeField(QStringLiteral("txtState"), QStringLiteral("StateDesc"), 2385, 585, 540, 270),
            MakeField(QStringLiteral("txtcompany_zip"), QStringLiteral("zip"), 3015, 585, 1080,
                      270),
        };
        // No stray comma after the city when there is no state.
        l->hooks.format = [](ReportRun&, Band& band) {
            // The test is on the text already in the state field, so that field must be filled
            // before this hook runs. The label's own caption is replaced in both cases.
            band.setText(QStringLiteral("lblComma"), band.text(QStringLiteral("txtState")).isEmpty()
                                                         ? QString()
                                                         : QStringLiteral(", "));
        };
        return l;
    }();
    return layout;
}

Control CompanyHeaderControl(int left, int top)
{
    Control c;
    c.name = QStringLiteral("subHeader");
    c.kind = ControlKind::SubReport;
    c.left = left;
    c.top = top;
    c.width = kCompanyHeaderWidth;
    c.height = kCompanyHeaderHeight;
    c.subLayout = CompanyHeaderLayout();
    c.subStatement = CompanyHeaderStatement();
    return c;
}

void AddReportFrame(Layout& layout, const QString& title)
{
    // Everything at the right is measured back from this width, so changing the orientation after
    // the call would leave the frame at the old size.
    const int width = PrintableWidth(layout.orientation);
    Section& rh = layout.reportHeader;
    rh.name = QStringLiteral("ReportHeader");
    rh.height = 1260;
    // Prepending puts the frame ahead of controls the header already holds. The calls run
    // backwards: the list ends up as Label1, title, company box, rule.
    rh.controls.prepend(MakeLine(QStringLiteral("Line9"), 0, 1140, width));
    rh.controls.prepend(CompanyHeaderControl(width - kCompanyHeaderWidth, 0));
    // The title stops 200 twips short of the company box.
    rh.controls.prepend(MakeLabel(QStringLiteral("lblReportTitle"), title, 0, 450,
                                  width - kCompanyHeaderWidth - 200, 380, 14.5, true));
    rh.controls.prepend(
        MakeLabel(QStringLiteral("Label1"), QStringLiteral("Quorvane"), 0, 0, 4000, 420, 16, true));

    Section& pf = layout.pageFooter;
    pf.name = QStringLiteral("PageFooter");
    pf.height = 420;
    Control number;
    // The four parts of the page count join without gaps, measured back from the right edge:
    // "Page" from 3200 to 2500, the number to 1700, "of" to 1300 and the count to the edge. Moving
    // one means moving its neighbours.
    number = MakeField(QStringLiteral("txtPageNumber"), QString(), width - 2500, 90, 800, 250, 8.5,
                       false, Qt::AlignRight);
    // Built as a field for its geometry, then switched to the kind that shows the page number; the
    // count below is made the same way.
    number.kind = ControlKind::PageNumber;
    Control count =
        MakeField(QStringLiteral("txtPageCount"), QString(), width - 1300, 90, 1300, 250);
    count.kind = ControlKind::PageCount;
    pf.controls << MakeLine(QStringLiteral("Line8"), 0, 0, width)
                << MakeField(QStringLiteral("txtDateTime"), QString(), 0, 90, 5000, 250)
                << MakeLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), width - 3200, 90,
                             700, 250, 8.5, false, Qt::AlignRight)
                << number
                << MakeLabel(QStringLiteral("lblOf"), QStringLiteral("of"), width - 1700, 90, 400,
                             250, 8.5, false, Qt::AlignHCenter)
                << count;
}

} // namespace qv::reports
