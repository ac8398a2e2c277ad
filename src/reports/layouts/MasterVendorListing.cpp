/*
 * Prints vendors in a framed landscape table, grouped by vendor type and then by organization
 * type, with an optional list of contacts under each vendor. The run property ShowContact decides
 * this: when set, the subReport hook supplies the contacts statement and the side rules are
 * hidden; otherwise the sub-report is dropped and the rules stay. Since the layout is shared
 * between runs, such choices are made on the band while printing and not in the layout. The
 * contacts have their own layout, grouped by contact type.
 */
#include "CompanyHeader.h"
#include "ProposalReports.h"

namespace qv::reports
{

std::shared_ptr<const Layout> MasterVendorListingLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arMVL");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Master Vendor Listing"));
        // A fixed width to which the frame is drawn: the outer sides stand at 5 and 14225, the
        // inner ones at 80 and 14070. These numbers recur in the header, detail and footer and
        // have to be changed together.
        const int width = 14230;

        Group type;
        type.header.name = QStringLiteral("ghvendor_type");
        type.header.groupField = QStringLiteral("vendor_type");
        type.header.height = 330;
        AddBar(type.header, QStringLiteral("Label13"),
               QStringLiteral("Vendor Type -") + QString(23, QLatin1Char(' ')),
               QStringLiteral("txtvendortype"), QStringLiteral("vendortype"), 0, width, 7185);
        type.header.controls << MakeLine(QStringLiteral("Line11"), 0, 320, width);
        type.footer.name = QStringLiteral("gfvendor_type");
        type.footer.height = 240;

        Group org;
        Section& gh = org.header;
        gh.name = QStringLiteral("ghorganization_type");
        gh.groupField = QStringLiteral("organization_type");
        gh.height = 840;
        // Only this inner header repeats, because it carries the column headings that a continued
        // page needs.
        gh.repeatOnNewPage = true;
        AddBar(gh, QStringLiteral("Label14"),
               QStringLiteral("Organization Type -") + QString(23, QLatin1Char(' ')),
               QStringLiteral("Field5"), QStringLiteral("organizationtype"), 0, width, 7425);
        const auto c = Qt::AlignHCenter;
        const auto left = Qt::AlignLeft;
        // The widths add up to 13970. Starting at the 80 passed to AddColumns, they end at 14050,
        // just inside the inner right side at 14070.
        const QList<ReportColumn> columns = {
            {"Vendor Name", "txtVendor", "vendor_name", 1755, left, "", true},
            {"City", "txtVendorCity", "vendor_city", 1155, left, "", true},
            {"State", "txtVendorState", "vendorstate", 615, c, ""},
            {"Phone", "txtPhone", "vendor_phone", 1365, c, ""},
            {"Fax", "txtFax", "vendor_fax", 1285, c, ""},
            {"Status", "txtStatus", "vendorstatus", 1345, left, "", true},
            {"URL", "txtURL", "url", 2300, left, "", true},
            {"E-Mail", "txtEmail", "e_mail", 2250, left, "", true},
            {"Pre- Qualified", "chkPreQ", "prequalified", 950, c, ""},
            {"Preferred Vendor", "chkPref", "preferred_provider_list", 950, c, ""},
        };
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 390;
        AddColumns(gh, 330, true, d, 60, columns, 80);
        // AddColumns has created these as ordinary fields, so they are converted afterwards. The
        // "chk" prefix alone selects them, which means that renaming such a column would turn it
        // back into text.
        for (Control& ctl : d.controls)
            if (ctl.name.startsWith(QLatin1String("chk"))) {
                ctl.kind = ControlKind::CheckBox;
                // Centres the box in its column: for a width of 950 it moves right by (950 - 225)
                // / 2 = 362. The old column width is needed for this, so the shift must come
                // before the width is overwritten.
                ctl.left += (ctl.width - 225) / 2;
                ctl.width = 225;
            }
        // The sides start at 240 and are 600 long, ending at the header's height of 840, where
        // those of the detail rows take over.
        gh.controls << MakeLine(QStringLiteral("Line19"), 0, 240, width)
                    << MakeLine(QStringLiteral("Line5"), 80, 810, 13990)
                    << MakeLine(QStringLiteral("Line12"), 14225, 240, 0, 600)
                    << MakeLine(QStringLiteral("Line13"), 5, 240, 0, 600);
        Control contacts;
        contacts.name = QStringLiteral("subContacts");
        contacts.kind = ControlKind::SubReport;
        contacts.left = 600;
        contacts.top = 300;
        contacts.width = 13020;
        contacts.height = 60;
        // Called while this layout's own static is being initialised, so VendorContactsLayout must
        // not call back into this function.
        contacts.subLayout = VendorContactsLayout();
        d.controls << contacts << MakeLine(QStringLiteral("lnDetailLeft"), 5, 0, 0, 390)
                   << MakeLine(QStringLiteral("lnDetailRight"), 14225, 0, 0, 390)
                   << MakeLine(QStringLiteral("lnDetailLeft2"), 80, 0, 0, 390)
                   << MakeLine(QStringLiteral("lnDetailRight2"), 14070, 0, 0, 390);
        org.footer.name = QStringLiteral("gforganization_type");
        org.footer.height = 135;
        // Ends the frame: the inner table is closed at 0, the outer sides run on to 125, and the
        // bottom rule joins them there from 5 to 14225.
        org.footer.controls << MakeLine(QStringLiteral("Line14"), 80, 0, 13990)
                            << MakeLine(QStringLiteral("Line15"), 5, 0, 0, 125)
                            << MakeLine(QStringLiteral("Line16"), 14225, 0, 0, 125)
                            << MakeLine(QStringLiteral("Line17"), 5, 125, 14220);
        // The order sets the nesting, with vendor type outside and organization type inside it.
        l->groups << type << org;
        l->reportFooter.name = QStringLiteral("ReportFooter");

        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            if (control != QLatin1String("subContacts"))
                return;
            // A property that was not set reads as false, so contacts print only on request.
            // Leaving here also means that no contacts statement is built for the vendor.
            if (!run.properties().value(QStringLiteral("ShowContact")).toBool()) {
                source.layout.reset();
                return;
            }
            source.statement =
                VendorContactsStatement(run.value(QStringLiteral("vendor_number")).toLongLong());
        };
        l->hooks.format = [](ReportRun& run, Band& band) {
            if (band.name != QLatin1String("Detail"))
                return;
            // The sides stop where the contacts begin, so with contacts the
            // rules above and below close the frame alone.
            if (run.properties().value(QStringLiteral("ShowContact")).toBool())
                for (const char* name :
                     {"lnDetailLeft", "lnDetailRight", "lnDetailLeft2", "lnDetailRight2"})
                    band.setVisible(QLatin1String(name), false);
            // Without contacts the place is hidden, not taken away: the row
            // keeps its designed height, which its side rules span. A
            // sub-report that prints nothing gives its room up, and the
            // rules would reach below the row.
            else
                band.setVisible(QStringLiteral("subContacts"), false);
            // Replaces the stored number taken from the bound field with its formatted text, which
            // is why the hook runs for each vendor row.
            band.setText(QStringLiteral("txtPhone"),
                         PhoneText(run.value(QStringLiteral("vendor_phone"))));
            band.setText(QStringLiteral("txtFax"),
                         PhoneText(run.value(QStringLiteral("vendor_fax"))));
        };
        // The frame's sides reach the foot of a vendor whose contacts made
        // it grow.
        l->hooks.beforePrint = [](ReportRun&, Band& band) {
            if (band.name != QLatin1String("Detail"))
                return;
            // Rows also grow when a column such as the vendor name, URL or e-mail needs more
            // lines. Taking the height from the band covers that too, so the rules do not end
            // partway down the row.
            for (const char* name :
                 {"lnDetailLeft", "lnDetailRight", "lnDetailLeft2", "lnDetailRight2"})
                if (Control* ctl = band.control(QLatin1String(name)))
                    ctl->height = band.height;
        };
        return l;
    }();
    return layout;
}

std::shared_ptr<const Layout> VendorContactsLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arMVL_1");
        l->reportHeader.name = QStringLiteral("ReportHeader");
        l->reportHeader.height = 45;
        Group type;
        Section& gh = type.header;
        gh.name = QStringLiteral("ghcontact_type");
        gh.groupField = QStringLiteral("contact_type");
        gh.height = 750;
        Control bar = MakeLabel(QStringLiteral("Label12"), QStringLiteral("Contact Type:"), 90, 60,
                                11180, 300, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
        bar.back = QColor(224, 224, 224);
        gh.controls << bar
                    << MakeField(QStringLiteral("txtGVcontact_type"),
                                 QStringLiteral("contact_type"), 6360, 60, 4725, 300, 10, false,
                                 Qt::AlignLeft | Qt::AlignVCenter);
        // Starting at 90, the widths add up to 11160 and end at 11250, exactly on the right-hand
        // rule. A changed column width means moving that rule and the horizontal ones as well.
        const QList<ReportColumn> columns = {
            {"Name", "txtvendor_contacts_name", "name", 1710, Qt::AlignLeft, "", true},
            {"Phone", "txtvendor_contacts_phone", "phone", 1350, Qt::AlignHCenter, ""},
            {"Extension", "txtvendor_contacts_extension", "extension", 1080, Qt::AlignLeft, ""},
            {"Fax", "txtvendor_contacts_fax", "fax", 1350, Qt::AlignHCenter, ""},
            {"E-Mail", "txtvendor_contacts_e_mail", "e_mail", 2520, Qt::AlignLeft, "", true},
            {"Contact For", "txtvendor_contacts_contact_for", "contact_for", 3150, Qt::AlignLeft,
             "", true},
        };
        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        d.height = 285;
        AddColumns(gh, 420, false, d, 15, columns, 90);
        // The side rules start inside the bar's lower edge at 360 and run 390 to the header's end
        // at 750, where the detail rules continue.
        gh.controls << MakeLine(QStringLiteral("Line1"), 90, 720, 11160)
                    << MakeLine(QStringLiteral("Line2"), 90, 360, 0, 390)
                    << MakeLine(QStringLiteral("Line3"), 11250, 360, 0, 390);
        d.controls << MakeLine(QStringLiteral("Line4"), 90, 0, 0, 285)
                   << MakeLine(QStringLiteral("Line5"), 11250, 0, 0, 285);
        type.footer.name = QStringLiteral("gfcontact_type");
        type.footer.height = 180;
        // Closes the table at the very top of the footer, directly under the last contact; the
        // remaining height separates it from the next contact type.
        type.footer.controls << MakeLine(QStringLiteral("Line6"), 90, 0, 11160);
        l->groups << type;
        l->reportFooter.name = QStringLiteral("ReportFooter");
        l->reportFooter.height = 45;
        l->hooks.format = [](ReportRun& run, Band& band) {
            if (band.name == QLatin1String("Detail"))
                band.setText(QStringLiteral("txtvendor_contacts_phone"),
                             PhoneText(run.value(QStringLiteral("phone"))));
        };
        l->hooks.beforePrint = [](ReportRun&, Band& band) {
            if (band.name != QLatin1String("Detail"))
                return;
            // Name, e-mail and contact-for texts can make a row taller than its designed 285, so
            // both sides are stretched to the final height. The lookup by name is tested before
            // use because it can yield null.
            for (const char* name : {"Line4", "Line5"})
                if (Control* ctl = band.control(QLatin1String(name)))
                    ctl->height = band.height;
        };
        return l;
    }();
    return layout;
}

} // namespace qv::reports
