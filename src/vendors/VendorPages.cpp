// The vendor pages, each a table of its inputs in tab order: kind and index,
// column, caption, place (twips), maximum length, tag and label.

#include "VendorPages.h"

#include "core/forms/ComboLists.h"
#include "records/PageRegistry.h"
#include "records/RecordPage.h"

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
using records::PageDescription;

namespace
{

constexpr InputKind T = InputKind::Text;
constexpr InputKind D = InputKind::Date;
constexpr InputKind P = InputKind::Phone;
constexpr InputKind N = InputKind::Number;
constexpr InputKind C = InputKind::Combo;
constexpr InputKind K = InputKind::Check;

enum Flags { Memo = 1, Hidden = 2, Beside = 4 };

const char* const kCurrency = "$#,##0.00;-$#,##0.00;$0.00";

struct Row {
    InputKind kind;
    int index;
    const char* column;
    const char* caption;
    QRect place;
    int maxLength = 0;
    const char* tag = "";
    const char* label = "";
    int flags = 0;
    ComboSource source = ComboSource::None;
    int arg = 0; // look-up type, list kind, copied list or display format index
};

// The page: one frame "fraVendor" holding every input; the rows are in tab
// order, and the first visible one takes the focus.
PageDescription page(const char* className, const char* code, int frameNumber, QSize size,
                     const char* caption, std::initializer_list<Row> rows)
{
    PageDescription d;
    d.className = QString::fromLatin1(className);
    d.pageCode = QString::fromLatin1(code);
    d.frameNumber = frameNumber;
    d.width = size.width();
    d.height = size.height();
    d.labelPrefix = QStringLiteral("lblVendor");
    int tab = 0;
    for (const Row& r : rows) {
        InputSpec s;
        s.kind = r.kind;
        s.index = r.index;
        s.column = QString::fromLatin1(r.column);
        s.caption = QString::fromLatin1(r.caption);
        s.geometry = r.place;
        s.maxLength = r.maxLength;
        s.tag = QString::fromLatin1(r.tag);
        s.labelName = QString::fromLatin1(r.label);
        s.multiLine = r.flags & Memo;
        s.hidden = r.flags & Hidden;
        s.labelBeside = r.flags & Beside;
        s.source = r.source;
        s.sourceArg = r.arg;
        if (r.kind == N)
            s.displayFormat = r.arg == 0 ? QString::fromLatin1(kCurrency) : QStringLiteral("#,##0");
        s.tabIndex = tab++;
        d.inputs.push_back(s);
    }
    const InputSpec* first = nullptr;
    for (const InputSpec& s : d.inputs)
        if (!s.hidden && !first)
            first = &s;
    const records::InputRef focus{first->kind, first->index};
    d.frames = {FrameSpec{QStringLiteral("fraVendor"), QString::fromLatin1(caption),
                          QRect(30, 0, 6555, size.height() - 30), focus}};
    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {T, 0};
    d.treeText.input = {T, 1};
    d.homeInput = focus;
    return d;
}

// An address button in the place of its input's label.
void button(PageDescription& d, int index, const char* caption, QRect place, int textIndex,
            AddressKind kind)
{
    ButtonSpec b;
    b.index = index;
    b.caption = QString::fromLatin1(caption);
    b.geometry = place;
    b.target = {T, textIndex};
    b.address = kind;
    for (const InputSpec& s : d.inputs)
        if (s.kind == T && s.index == textIndex)
            b.tabIndex = s.tabIndex;
    d.buttons.push_back(b);
}

LineSpec line(const char* name, int x1, int x2, int y)
{
    return {QString::fromLatin1(name), 0, x1, x2, y, QStringLiteral("1")};
}

ComboSource Lk = ComboSource::Lookup;
ComboSource Tb = ComboSource::Table;
ComboSource Cp = ComboSource::CopyOf;

} // namespace

PageDescription ctlV1Description()
{
    PageDescription d = page(
        "ctlV1", "VE", 0, {6645, 9000}, "Vendors",
        {
            {T, 0, "vendor_number", "", {2595, 0, 1305, 255}, 0, "", "", Hidden},
            {T, 1, "vendor_name", "Vendor Name:", {1785, 300, 4605, 315}, 50, "REQ"},
            {T, 2, "vendor_address", "Vendor Address:", {1785, 660, 4605, 315}, 50, "1"},
            {T, 3, "vendor_city", "City, State Zip:", {1800, 1020, 2400, 315}, 20, "", "lblClient(8)"},
            {C, 0, "vendor_state", "", {4230, 1020, 765, 300}, 0, "", "", 0, Lk, 78},
            {T, 4, "vendor_zip", "", {5040, 1020, 1350, 315}, 10},
            {C, 1, "organization_type", "Organization Type:", {1785, 1515, 4605, 285}, 0, "1", "", 0, Lk, 30},
            {C, 2, "vendor_type", "Vendor Type:", {1785, 1860, 4605, 285}, 0, "1", "", 0, Lk, 47},
            {P, 0, "vendor_phone", "Phone #", {1785, 2355, 1575, 300}},
            {P, 1, "vendor_toll_free", "Toll-Free Phone #", {1785, 2730, 1575, 300}},
            {T, 5, "vendor_toll_free_extension", "Extension:", {4815, 2730, 1575, 315}, 5},
            {P, 3, "vendor_fax", "Fax #", {1785, 3075, 1575, 300}},
            {P, 2, "vendor_pager", "Pager #", {4815, 3075, 1575, 300}},
            {T, 6, "e_mail", "", {1785, 3525, 4605, 315}, 60, "1"},
            {T, 7, "url", "", {1785, 3885, 4605, 315}, 60, "1"},
            {T, 8, "remarks", "Remarks:", {1785, 4245, 4605, 315}, 255, "1"},
            {K, 0, "preferred_provider_list", "Preferred Provider:", {1800, 4650, 375, 195}, 0, "", "", Beside},
            {D, 1, "tickler_date", "Tickler Date:", {4860, 4605, 1530, 300}},
            {T, 9, "limitations", "Limitations:", {1785, 4950, 4600, 675}, 255, "1", "", Memo},
            {K, 1, "prequalified", "Prequalified:", {1800, 5745, 390, 195}, 0, "", "", Beside},
            {D, 0, "date_prequalified", "Prequalified Date:", {4860, 5685, 1530, 300}},
            {D, 2, "date_started", "Date Started:", {1785, 6060, 1530, 300}},
            {D, 3, "date_ended", "Date Ended:", {4860, 6060, 1530, 300}},
            {D, 4, "last_review_date", "Last Review:", {1785, 6405, 1530, 300}},
            {D, 5, "next_review_date", "Next Review:", {4860, 6405, 1530, 300}},
            {C, 3, "status", "Status:", {1785, 6765, 4605, 285}, 0, "1", "", 0, Lk, 71},
            {D, 6, "status_date", "Status Date:", {1785, 7110, 1530, 300}},
            {C, 4, "classification", "Classification Type:", {1785, 7470, 4605, 285}, 0, "1", "", 0, Lk, 34},
            {T, 10, "security_class", "", {4050, -60, 1470, 315}, 15, "INT", "", Hidden},
            {T, 11, "license_no", "License #", {1785, 7815, 3645, 315}, 25},
            {T, 12, "tin", "TIN #", {1785, 8181, 2190, 315}, 15},
            {T, 13, "tax_status", "Tax Status:", {1785, 8550, 4605, 315}, 60, "1"},
        });
    button(d, 0, "E-mail Address", {75, 3540, 1665, 285}, 6, AddressKind::Mail);
    button(d, 1, "Web URL", {75, 3900, 1665, 285}, 7, AddressKind::Web);
    d.lines = {line("Line1", 165, 6390, 2235), line("Line2", 165, 6390, 3435)};
    return d;
}

PageDescription ctlV2Description()
{
    PageDescription d = page(
        "ctlV2", "CO", 1, {6630, 4305}, " Vendor Contacts",
        {
            {T, 0, "contact_no", "", {3870, 15, 1500, 315}, 10, "", "", Hidden},
            {T, 1, "name", "Contact Name:", {1785, 375, 4600, 315}, 30, "1", "lblVContact(0)"},
            {T, 2, "address", "Contact Address:", {1785, 795, 4605, 315}, 50, "1", "lblVContact(1)"},
            {T, 3, "city", "City, State Zip:", {1785, 1185, 2415, 315}, 20, "", "lblClient(0)"},
            {C, 0, "state", "", {4245, 1185, 765, 300}, 0, "", "", 0, Lk, 78},
            {T, 4, "zip", "", {5070, 1185, 1320, 315}, 10},
            {P, 0, "phone", "Phone #", {1785, 1740, 1560, 300}, 0, "", "lblVContact(5)"},
            {T, 5, "extension", "Extension:", {4825, 1740, 1560, 315}, 5, "", "lblVContact(6)"},
            {P, 1, "fax", "Fax #", {1785, 2100, 1560, 300}, 0, "", "lblVContact(7)"},
            {P, 2, "pager", "Pager #", {4825, 2100, 1560, 300}, 0, "", "lblVContact(8)"},
            {T, 6, "e_mail", "", {1785, 2466, 4600, 315}, 50, "1"},
            {T, 7, "contact_for", "Contact For:", {1785, 2829, 4600, 315}, 40, "1", "lblVContact(10)"},
            {D, 0, "last_contact_date", "Last Contact Date:", {1785, 3195, 1530, 300}, 0, "", "lblVContact(11)"},
            {D, 1, "tickler_date", "Tickler Date:", {4860, 3195, 1530, 300}, 0, "", "lblVContact(12)"},
            {T, 8, "remarks", "Remarks:", {1785, 3540, 4600, 630}, 60, "1", "lblVContact(13)", Memo},
        });
    button(d, 0, "E-mail Address", {150, 2475, 1590, 285}, 6, AddressKind::Mail);
    d.lines = {line("Line6", 120, 6390, 1620)};
    return d;
}

PageDescription ctlV3Description()
{
    return page(
        "ctlV3", "SE", 2, {6630, 4485}, " Vendor Services ",
        {
            {T, 0, "service_record_no", "", {3990, 15, 1500, 315}, 10, "", "", Hidden},
            {T, 1, "service_name", "Service Name:", {1785, 360, 4600, 315}, 50, "1", "lblVService(0)"},
            {C, 0, "service_category", "Service Category:", {1785, 735, 4605, 285}, 0, "1", "lblVService(29)", 0, Lk, 49},
            {T, 2, "service_description", "Description:", {1785, 1099, 4600, 705}, 100, "1", "lblVService(1)", Memo},
            {N, 0, "service_cost", "Service Cost:", {1785, 1875, 2010, 285}, 0, "", "lblVService(5)"},
            {T, 3, "cost_unit", "Cost Unit:", {1785, 2235, 2010, 315}, 10, "", "lblVService(2)"},
            {T, 4, "contact_name", "Contact Name:", {1785, 2605, 4600, 315}, 30, "1", "lblVService(6)"},
            {P, 0, "contact_phone", "Contact Phone #", {1785, 2985, 2010, 300}, 0, "", "lblVService(7)"},
            {T, 5, "contact_ext", "Extension:", {5220, 2985, 1155, 315}, 6, "", "lblVService(3)"},
            {T, 6, "remarks", "Remarks:", {1785, 3375, 4605, 945}, 100, "1", "lblVService(8)", Memo},
        });
}

PageDescription ctlV4Description()
{
    PageDescription d = page(
        "ctlV4", "PR", 3, {6615, 4710}, " Vendor Products",
        {
            {T, 0, "product_record_no", "", {4365, 0, 1500, 315}, 10, "", "", Hidden},
            {T, 1, "product_name", "Product Name:", {1785, 360, 4600, 315}, 50, "1", "lblVService(12)"},
            {T, 2, "product_description", "Description:", {1785, 723, 4600, 705}, 100, "1", "lblVService(11)", Memo},
            {C, 0, "product_type", "Product Type:", {1785, 1470, 4605, 285}, 0, "1", "lblVContact(19)", 0, Lk, 48},
            {T, 3, "product_no", "Product #", {1785, 1824, 1995, 315}, 20, "", "lblVService(17)"},
            {N, 0, "product_cost", "Product Cost:", {1785, 2220, 1995, 285}, 0, "", "lblVService(4)"},
            {T, 4, "unit_of_issue", "Unit of Issue:", {1785, 2580, 1995, 315}, 10, "", "lblVService(10)"},
            {T, 5, "contact_name", "Contact Name:", {1785, 3120, 4605, 315}, 30, "1", "lblVService(13)"},
            {P, 0, "contact_phone", "Contact Phone #", {1785, 3480, 1995, 300}, 0, "", "lblVService(14)"},
            {T, 6, "contact_ext", "Extension:", {5250, 3480, 1140, 315}, 6, "", "lblVService(9)"},
            {T, 7, "remarks", "Remarks:", {1785, 3840, 4605, 705}, 100, "1", "lblVService(15)", Memo},
        });
    d.lines = {line("Line5(0)", 120, 6375, 3015)};
    return d;
}

PageDescription ctlV5Description()
{
    PageDescription d = page(
        "ctlV5", "HI", 4, {6615, 4470}, " Vendor History ",
        {
            {T, 0, "report_number", "", {3360, 30, 825, 315}, 10, "", "", Hidden},
            {C, 0, "project_number", "Project #", {1905, 390, 4485, 285}, 0, "1", "lblVService(22)", 0, Tb, ComboProjects},
            {C, 1, "project_rating", "Project Rating:", {1905, 765, 4485, 285}, 0, "1", "lblVService(21)", 0, Lk, 9},
            {C, 2, "project_rated_by_id", "Project Rated By:", {1905, 1145, 4485, 285}, 0, "1", "lblVService(20)", 0, Tb, ComboUsers},
            {D, 0, "date_project_rated", "Date Project Rated:", {1905, 1530, 1920, 300}, 0, "", "lblVContact(14)"},
            {C, 3, "contract_number", "Contract #", {1905, 2055, 4485, 285}, 0, "1", "lblVService(23)", 0, Tb, ComboContracts},
            {C, 4, "contract_rating", "Contract Rating:", {1905, 2445, 4485, 285}, 0, "1", "lblVService(26)", 0, Cp, 1},
            {C, 5, "contract_rated_by_id", "Contract Rated By:", {1905, 2850, 4485, 285}, 0, "1", "lblVService(27)", 0, Cp, 2},
            {D, 1, "date_contract_rated", "Date Contract Rated:", {1905, 3255, 1920, 300}, 0, "", "lblVContact(15)"},
            {T, 1, "remarks", "Remarks:", {1905, 3660, 4485, 645}, 60, "1", "lblVService(25)", Memo},
        });
    // The ratings first, each copied to the contract's list; then projects,
    // contracts and users, the users copied likewise.
    d.comboFills = {
        ComboFill{1, Lk, 9},           ComboFill{4, Cp, 1},
        ComboFill{0, Tb, ComboProjects}, ComboFill{3, Tb, ComboContracts},
        ComboFill{2, Tb, ComboUsers},  ComboFill{5, Cp, 2},
    };
    d.lines = {line("Line5(1)", 120, 6375, 1935)};
    // The caption is the remarks on one line, without outer blanks.
    d.treeTextHook = [](const records::RecordPage& p) {
        QString text = p.inputText({T, 1});
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    };
    return d;
}

PageDescription ctlV6Description()
{
    return page(
        "ctlV6", "QU", 5, {6615, 3810}, " Vendor Qualifications",
        {
            {T, 0, "qual_record_no", "", {4500, -15, 825, 315}, 15, "", "", Hidden},
            {T, 1, "reference_name", "Reference Name:", {1785, 360, 4600, 315}, 30, "1"},
            {P, 0, "reference_phone", "Reference Phone #", {1785, 754, 1770, 300}},
            {C, 0, "qualification_type", "Qualification Type:", {1785, 1133, 4605, 285}, 0, "1", "", 0, Lk, 21},
            {C, 1, "qualification_code", "Qualification Code:", {1785, 1497, 4605, 285}, 0, "1", "", 0, Lk, 20},
            {N, 0, "number_of_months", "No. of Months:", {1785, 1861, 1770, 285}, 0, "", "", 0, ComboSource::None, 1},
            {C, 2, "verified_by_id", "Verified By:", {1785, 2240, 4605, 285}, 0, "1", "", 0, Tb, ComboUsers},
            {D, 0, "date_verified", "Date Verified:", {1785, 2619, 1770, 300}},
            {T, 2, "remarks", "Remarks:", {1785, 3000, 4605, 630}, 60, "1", "", Memo},
        });
}

void RegisterVendorPages()
{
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
