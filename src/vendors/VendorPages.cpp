// The vendor pages, each one row per input in tab order: the input, its
// column, caption and top, and what differs from the page's defaults.

#include "VendorPages.h"

#include "core/LineBreaks.h"
#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

using records::AddressKind;
using records::ButtonSpec;
using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::InputSpec;
using records::LineSpec;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// Shorthand for input references: {T, 1} means txtInput(1).
constexpr InputKind T = InputKind::Text;

// The page: one frame "fraVendor" holding every input, focused on its first
// visible input, keyed by the hidden txtInput(0), captioned by txtInput(1).
PageDescription page(const char* className, const char* code, int frameNumber, QSize size,
                     const char* caption, records::InputRef first)
{
    // The frame starts 30 from the left and is 30 shorter than the page: the vendor page, 9000
    // high, gets a frame of 8970. Its width is fixed at 6555, so it ends at 6585, inside even the
    // narrowest page of 6615.
    PageDescription d =
        records::OneFramePage(QString::fromLatin1(className), QString::fromLatin1(code),
                              frameNumber, size, QStringLiteral("lblVendor"),
                              FrameSpec{QStringLiteral("fraVendor"), QString::fromLatin1(caption),
                                        QRect(30, 0, 6555, size.height() - 30), first},
                              records::KeyRule::InputTrimmed);
    // Set for every page whatever its first input is, so txtInput(1) must hold the text that names
    // the record. On the history page that is the remarks.
    d.treeText.input = {T, 1};
    return d;
}

// Sizes and label array for rows that don't set their own. Left position and combo size aren't set
// here; a page that needs others, such as history, changes the returned value before building its
// rows.
PageDefaults defaults(const char* labels, int textWidth = 4605)
{
    PageDefaults at;
    at.labelArray = QString::fromLatin1(labels);
    at.text = {textWidth, 315};
    at.date = {1530, 300};
    return at;
}

// An address button in the place of its input's label, before it in the
// tab order.
void button(PageDescription& d, int index, const char* caption, QRect place, int textIndex,
            AddressKind kind)
{
    // The button is tied to a text input by index and takes over that input's tab position. The
    // input must already be in the description, so the pages call this after their last row.
    ButtonSpec b;
    b.index = index;
    b.caption = QString::fromLatin1(caption);
    b.geometry = place;
    b.target = {T, textIndex};
    b.address = kind;
    // Looks for the text input with the given index and copies its tab index. Kind and index are
    // both compared because each kind of input counts from 0. Without a match the button keeps its
    // default tab index.
    for (const InputSpec& s : d.inputs)
        if (s.kind == T && s.index == textIndex)
            b.tabIndex = s.tabIndex;
    d.buttons.push_back(b);
}

// One y serves both ends, so these rules are horizontal. For example, Line1 of the vendor page
// runs from 165 to 6390 at height 2235.
LineSpec line(const char* name, int x1, int x2, int y)
{
    return {QString::fromLatin1(name), 0, x1, x2, y, QStringLiteral("1")};
}

// A check box without a caption of its own, labelled on its left.
void besideLabel(records::PageRow row)
{
    // Marks the input so that the caption given in its row is placed beside the box.
    row.spec().labelBeside = true;
}

} // namespace

// The order of the rows is the tab order, while the index in an input's name is only its identity.
// Moving a row changes how the user tabs through the page; changing an index breaks whatever
// refers to it, such as the buttons at the end.
PageDescription ctlV1Description()
{
    PageDescription d = page("ctlV1", "VE", 0, {6645, 9000}, "Vendors", {T, 1});
    PageRows rows(d, defaults("lblVendor"));
    // Hidden but required: the page helper takes the record's key from txtInput(0).
    rows.add("txtInput(0)", "vendor_number", "", 0).hidden().left(2595).size(1305, 255);
    rows.add("txtInput(1)", "vendor_name", "Vendor Name:", 300).maxLength(50).tag("REQ");
    rows.add("txtInput(2)", "vendor_address", "Vendor Address:", 660).maxLength(50);
    // City, state and zip share the top 1020 and this one caption; the other two rows have empty
    // captions. The city ends at 1800 + 2400 = 4200, just before the state at 4230.
    rows.add("txtInput(3)", "vendor_city", "City, State Zip:", 1020)
        .left(1800)
        .width(2400)
        .maxLength(20)
        .untagged()
        .labelName("lblClient(8)");
    // Ends at 4230 + 765 = 4995, leaving 45 before the zip, which runs from 5040 to 6390. The
    // contact page uses the same lookup list 78 for its state.
    rows.add("cmbLookup(0)", "vendor_state", "", 1020)
        .left(4230)
        .size(765, 300)
        .untagged()
        .lookup(78);
    rows.add("txtInput(4)", "vendor_zip", "", 1020).left(5040).width(1350).maxLength(10).untagged();
    rows.add("cmbLookup(1)", "organization_type", "Organization Type:", 1515).lookup(30);
    rows.add("cmbLookup(2)", "vendor_type", "Vendor Type:", 1860).lookup(47);
    rows.add("wwInput(0)", "vendor_phone", "Phone #", 2355).size(1575, 300);
    rows.add("wwInput(1)", "vendor_toll_free", "Toll-Free Phone #", 2730).size(1575, 300);
    // Sits on the toll-free row and ends at 4815 + 1575 = 6390, the right edge shared by the zip,
    // the right-hand dates and the rules.
    rows.add("txtInput(5)", "vendor_toll_free_extension", "Extension:", 2730)
        .left(4815)
        .width(1575)
        .maxLength(5)
        .untagged();
    // Fax has index 3 and pager index 2, yet fax comes first because it stands on the left and is
    // tabbed to first.
    rows.add("wwInput(3)", "vendor_fax", "Fax #", 3075).size(1575, 300);
    rows.add("wwInput(2)", "vendor_pager", "Pager #", 3075).left(4815).size(1575, 300);
    // This row and the next have no caption, because a button stands where the label would be.
    rows.add("txtInput(6)", "e_mail", "", 3525).maxLength(60);
    rows.add("txtInput(7)", "url", "", 3885).maxLength(60);
    rows.add("txtInput(8)", "remarks", "Remarks:", 4245).maxLength(255);
    besideLabel(rows.add("chkInput(0)", "preferred_provider_list", "Preferred Provider:", 4650)
                    .left(1800)
                    .size(375, 195));
    // A date is 1530 wide by default, so starting at 4860 brings its end to 6390. The other
    // right-hand dates use the same left position.
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 4605).left(4860);
    // Ends at 4950 + 675 = 5625, clear of the next row, which starts at 5685. A taller box would
    // mean moving everything below it.
    rows.add("txtInput(9)", "limitations", "Limitations:", 4950).multiLine().size(4600, 675);
    besideLabel(
        rows.add("chkInput(1)", "prequalified", "Prequalified:", 5745).left(1800).size(390, 195));
    rows.add("wwDate(0)", "date_prequalified", "Prequalified Date:", 5685).left(4860);
    rows.add("wwDate(2)", "date_started", "Date Started:", 6060);
    rows.add("wwDate(3)", "date_ended", "Date Ended:", 6060).left(4860);
    rows.add("wwDate(4)", "last_review_date", "Last Review:", 6405);
    rows.add("wwDate(5)", "next_review_date", "Next Review:", 6405).left(4860);
    rows.add("cmbLookup(3)", "status", "Status:", 6765).lookup(71);
    rows.add("wwDate(6)", "status_date", "Status Date:", 7110);
    rows.add("cmbLookup(4)", "classification", "Classification Type:", 7470).lookup(34);
    // Never shown, so its place outside the frame at -60 doesn't matter; the row ties the column
    // to the page.
    rows.add("txtInput(10)", "security_class", "", -60)
        .hidden()
        .left(4050)
        .width(1470)
        .maxLength(15)
        .tag("INT");
    rows.add("txtInput(11)", "license_no", "License #", 7815).width(3645).maxLength(25).untagged();
    rows.add("txtInput(12)", "tin", "TIN #", 8181).width(2190).maxLength(15).untagged();
    rows.add("txtInput(13)", "tax_status", "Tax Status:", 8550).maxLength(60);
    // The last numbers, 6 and 7, are the txtInput indexes of the e-mail and url rows. If those
    // rows are renumbered, these must follow, or the buttons point at other inputs.
    button(d, 0, "E-mail Address", {75, 3540, 1665, 285}, 6, AddressKind::Mail);
    button(d, 1, "Web URL", {75, 3900, 1665, 285}, 7, AddressKind::Web);
    // The first rule separates the vendor type from the telephones; the second lies between the
    // fax row, which ends at 3375, and the e-mail row at 3525.
    d.lines = {line("Line1", 165, 6390, 2235), line("Line2", 165, 6390, 3435)};
    return d;
}

// Label numbers here are given row by row in the lblVContact array. The products and history pages
// borrow 19, 14 and 15 from the same array, so a new label should avoid those.
PageDescription ctlV2Description()
{
    PageDescription d = page("ctlV2", "CO", 1, {6630, 4305}, " Vendor Contacts", {T, 1});
    PageRows rows(d, defaults("lblVContact", 4600));
    rows.add("txtInput(0)", "contact_no", "", 15).hidden().left(3870).width(1500).maxLength(10);
    rows.add("txtInput(1)", "name", "Contact Name:", 375).maxLength(30).label(0);
    rows.add("txtInput(2)", "address", "Contact Address:", 795).width(4605).maxLength(50).label(1);
    rows.add("txtInput(3)", "city", "City, State Zip:", 1185)
        .width(2415)
        .maxLength(20)
        .untagged()
        .labelName("lblClient(0)");
    // Ends at 4245 + 765 = 5010, before the zip that runs from 5070 to 6390.
    rows.add("cmbLookup(0)", "state", "", 1185).left(4245).size(765, 300).untagged().lookup(78);
    rows.add("txtInput(4)", "zip", "", 1185).left(5070).width(1320).maxLength(10).untagged();
    rows.add("wwInput(0)", "phone", "Phone #", 1740).size(1560, 300).label(5);
    rows.add("txtInput(5)", "extension", "Extension:", 1740)
        .left(4825)
        .width(1560)
        .maxLength(5)
        .untagged()
        .label(6);
    rows.add("wwInput(1)", "fax", "Fax #", 2100).size(1560, 300).label(7);
    rows.add("wwInput(2)", "pager", "Pager #", 2100).left(4825).size(1560, 300).label(8);
    // Has no caption and no label number, since the button added below takes the label's place.
    rows.add("txtInput(6)", "e_mail", "", 2466).maxLength(50);
    rows.add("txtInput(7)", "contact_for", "Contact For:", 2829).maxLength(40).label(10);
    rows.add("wwDate(0)", "last_contact_date", "Last Contact Date:", 3195).label(11);
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 3195).left(4860).label(12);
    // Ends at 3540 + 630 = 4170, within the frame height of 4305 - 30 = 4275.
    rows.add("txtInput(8)", "remarks", "Remarks:", 3540)
        .multiLine()
        .size(4600, 630)
        .maxLength(60)
        .label(13);
    button(d, 0, "E-mail Address", {150, 2475, 1590, 285}, 6, AddressKind::Mail);
    d.lines = {line("Line6", 120, 6390, 1620)};
    return d;
}

// This page, the products and the history draw their labels from one array, lblVService, and no
// number is used twice among them. That is why the numbers don't follow the rows; a new label
// needs one that is free on all three pages.
PageDescription ctlV3Description()
{
    PageDescription d = page("ctlV3", "SE", 2, {6630, 4485}, " Vendor Services ", {T, 1});
    PageRows rows(d, defaults("lblVService", 4600));
    rows.add("txtInput(0)", "service_record_no", "", 15)
        .hidden()
        .left(3990)
        .width(1500)
        .maxLength(10);
    rows.add("txtInput(1)", "service_name", "Service Name:", 360).maxLength(50).label(0);
    rows.add("cmbLookup(0)", "service_category", "Service Category:", 735).lookup(49).label(29);
    rows.add("txtInput(2)", "service_description", "Description:", 1099)
        .multiLine()
        .size(4600, 705)
        .maxLength(100)
        .label(1);
    // The cost goes through a formatted input, unlike its unit below, which is plain text of up to
    // 10 characters.
    rows.add("mskInput(0)", "service_cost", "Service Cost:", 1875)
        .width(2010)
        .format(MoneyFormat())
        .label(5);
    rows.add("txtInput(3)", "cost_unit", "Cost Unit:", 2235)
        .width(2010)
        .maxLength(10)
        .untagged()
        .label(2);
    rows.add("txtInput(4)", "contact_name", "Contact Name:", 2605).maxLength(30).label(6);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 2985).size(2010, 300).label(7);
    rows.add("txtInput(5)", "contact_ext", "Extension:", 2985)
        .left(5220)
        .width(1155)
        .maxLength(6)
        .untagged()
        .label(3);
    // Ends at 3375 + 945 = 4320, inside the frame height of 4485 - 30 = 4455.
    rows.add("txtInput(6)", "remarks", "Remarks:", 3375)
        .multiLine()
        .size(4605, 945)
        .maxLength(100)
        .label(8);
    return d;
}

PageDescription ctlV4Description()
{
    PageDescription d = page("ctlV4", "PR", 3, {6615, 4710}, " Vendor Products", {T, 1});
    PageRows rows(d, defaults("lblVService", 4600));
    rows.add("txtInput(0)", "product_record_no", "", 0)
        .hidden()
        .left(4365)
        .width(1500)
        .maxLength(10);
    rows.add("txtInput(1)", "product_name", "Product Name:", 360).maxLength(50).label(12);
    rows.add("txtInput(2)", "product_description", "Description:", 723)
        .multiLine()
        .size(4600, 705)
        .maxLength(100)
        .label(11);
    // Takes its label from the contacts' array by full name, because label() would number it
    // within this page's own array.
    rows.add("cmbLookup(0)", "product_type", "Product Type:", 1470)
        .lookup(48)
        .labelName("lblVContact(19)");
    rows.add("txtInput(3)", "product_no", "Product #", 1824)
        .width(1995)
        .maxLength(20)
        .untagged()
        .label(17);
    rows.add("mskInput(0)", "product_cost", "Product Cost:", 2220)
        .width(1995)
        .format(MoneyFormat())
        .label(4);
    rows.add("txtInput(4)", "unit_of_issue", "Unit of Issue:", 2580)
        .width(1995)
        .maxLength(10)
        .untagged()
        .label(10);
    // Wider than the page default of 4600 by 5, so the width is set on the row.
    rows.add("txtInput(5)", "contact_name", "Contact Name:", 3120)
        .width(4605)
        .maxLength(30)
        .label(13);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 3480).size(1995, 300).label(14);
    rows.add("txtInput(6)", "contact_ext", "Extension:", 3480)
        .left(5250)
        .width(1140)
        .maxLength(6)
        .untagged()
        .label(9);
    rows.add("txtInput(7)", "remarks", "Remarks:", 3840)
        .multiLine()
        .size(4605, 705)
        .maxLength(100)
        .label(15);
    // Lies between the unit of issue, which ends at 2580 + 315 = 2895, and the contact name at
    // 3120, separating product from contact.
    d.lines = {line("Line5(0)", 120, 6375, 3015)};
    return d;
}

PageDescription ctlV5Description()
{
    // Starts on cmbLookup(0), the project, because this page's only visible text input is the
    // remarks at the very end.
    PageDescription d =
        page("ctlV5", "HI", 4, {6615, 4470}, " Vendor History ", {InputKind::Combo, 0});
    // Text and combos start at 1905 and are 4485 wide, so they end at 6390. Left and width have to
    // change together to keep that edge.
    PageDefaults at = defaults("lblVService", 4485);
    at.left = 1905;
    at.combo = {4485, 285};
    at.date = {1920, 300};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "report_number", "", 30).hidden().left(3360).width(825).maxLength(10);
    rows.add("cmbLookup(0)", "project_number", "Project #", 390).table(ComboProjects).label(22);
    rows.add("cmbLookup(1)", "project_rating", "Project Rating:", 765).lookup(9).label(21);
    rows.add("cmbLookup(2)", "project_rated_by_id", "Project Rated By:", 1145)
        .table(ComboUsers)
        .label(20);
    rows.add("wwDate(0)", "date_project_rated", "Date Project Rated:", 1530)
        .labelName("lblVContact(14)");
    rows.add("cmbLookup(3)", "contract_number", "Contract #", 2055).table(ComboContracts).label(23);
    // Offers the same ratings as cmbLookup(1), so the list is copied instead of being given by its
    // lookup number again.
    rows.add("cmbLookup(4)", "contract_rating", "Contract Rating:", 2445).copyOf(1).label(26);
    rows.add("cmbLookup(5)", "contract_rated_by_id", "Contract Rated By:", 2850)
        .copyOf(2)
        .label(27);
    rows.add("wwDate(1)", "date_contract_rated", "Date Contract Rated:", 3255)
        .labelName("lblVContact(15)");
    rows.add("txtInput(1)", "remarks", "Remarks:", 3660)
        .multiLine()
        .size(4485, 645)
        .maxLength(60)
        .label(25);
    // The ratings first, each copied to the contract's list; then projects,
    // contracts and users, the users copied likewise.
    const ComboSource Lk = ComboSource::Lookup, Tb = ComboSource::Table, Cp = ComboSource::CopyOf;
    // Each entry names a combo by index, the kind of source and its argument. In {4, Cp, 1}, combo
    // 4 copies combo 1, so the entry that fills combo 1 must come earlier; combo 5 depends on
    // combo 2 in the same way. All six combos are listed, and their sources must agree with the
    // rows above.
    d.comboFills = {
        ComboFill{1, Lk, 9},
        ComboFill{4, Cp, 1},
        ComboFill{0, Tb, ComboProjects},
        ComboFill{3, Tb, ComboContracts},
        ComboFill{2, Tb, ComboUsers},
        ComboFill{5, Cp, 2},
    };
    d.lines = {line("Line5(1)", 120, 6375, 1935)};
    // The caption is the remarks on one line, without outer blanks.
    d.treeTextHook = [](const records::RecordPage& p) {
        QString text = p.inputText({T, 1});
        // Removes blanks only, so tabs and line breaks at the ends are left for OneLineText. "
        // Paid late " becomes "Paid late"; text of blanks alone is emptied here, and the second
        // loop then has nothing to do.
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return OneLineText(text);
    };
    return d;
}

// No row gives a label number, so the labels rely on the default array lblVQualify, which no other
// vendor page uses.
PageDescription ctlV6Description()
{
    PageDescription d = page("ctlV6", "QU", 5, {6615, 3810}, " Vendor Qualifications", {T, 1});
    PageRows rows(d, defaults("lblVQualify", 4600));
    rows.add("txtInput(0)", "qual_record_no", "", -15).hidden().left(4500).width(825).maxLength(15);
    rows.add("txtInput(1)", "reference_name", "Reference Name:", 360).maxLength(30);
    rows.add("wwInput(0)", "reference_phone", "Reference Phone #", 754).size(1770, 300);
    rows.add("cmbLookup(0)", "qualification_type", "Qualification Type:", 1133).lookup(21);
    rows.add("cmbLookup(1)", "qualification_code", "Qualification Code:", 1497).lookup(20);
    // Digits are grouped in thousands without decimals: 1200 shows as 1,200, and zero shows as 0.
    rows.add("mskInput(0)", "number_of_months", "No. of Months:", 1861)
        .width(1770)
        .format(QStringLiteral("#,##0"));
    rows.add("cmbLookup(2)", "verified_by_id", "Verified By:", 2240).table(ComboUsers);
    // Widened from the default 1530 to line up with the telephone and the number of months.
    rows.add("wwDate(0)", "date_verified", "Date Verified:", 2619).width(1770);
    rows.add("txtInput(2)", "remarks", "Remarks:", 3000).multiLine().size(4605, 630).maxLength(60);
    return d;
}

void RegisterVendorPages()
{
    // The static is initialised on the first call, so later calls do nothing, and C++ makes
    // concurrent first calls wait for it. If a registration throws, the static stays uninitialised
    // and the next call starts again from the first page.
    static const bool registered = [] {
        for (const PageDescription& d :
             {ctlV1Description(), ctlV2Description(), ctlV3Description(), ctlV4Description(),
              ctlV5Description(), ctlV6Description()})
            records::RegisterPageDescription(d);
        return true;
    }();
    (void)registered;
}

} // namespace qv
