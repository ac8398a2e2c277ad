// The client pages, each one row per input in tab order: the input, its
// column, caption and top, and what differs from the page's defaults.

#include "ClientPages.h"

#include "records/PageRegistry.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::AddressKind;
using records::ButtonSpec;
using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::LineSpec;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// Shortens the references to text inputs: {T, 9} means txtInput(9).
constexpr InputKind T = InputKind::Text;

// The page: one frame "fraClient" holding every input, keyed by the hidden
// txtInput(0); the first visible input takes the focus and, focused, puts
// the scroll container back to its origin.
PageDescription page(const char* className, const char* code, int frameNumber, int height,
                     const char* caption)
{
    // The frame is 60 lower than its page: a height of 7500 gives a frame of 7440. Both pages
    // share the width, so their inputs can end at the same right edge.
    PageDescription d =
        records::OneFramePage(QString::fromLatin1(className), QString::fromLatin1(code),
                              frameNumber, QSize(6630, height), QStringLiteral("lblClient"),
                              FrameSpec{QStringLiteral("fraClient"),
                                        QString::fromLatin1(caption),
                                        QRect(30, 0, 6555, height - 60),
                                        {T, 1}},
                              records::KeyRule::InputTrimmed);
    // The record's text in the tree comes from text input 1 unless a page sets a hook. That suits
    // the client page, where input 1 is the organization name; on the contact page it is the first
    // name, hence the hook there.
    d.treeText.input = {T, 1};
    return d;
}

PageDefaults defaults()
{
    // Sizes by kind of input, used where a row does not give its own width or size.
    PageDefaults at;
    at.labelArray = QStringLiteral("lblClient");
    at.text = {4600, 315};
    at.date = {1500, 300};
    at.phone = {1575, 300};
    at.combo = {4605, 300};
    return at;
}

// An address button in the place of its input's label, before it in the
// tab order.
void button(PageDescription& d, const char* caption, QRect place, int textIndex, AddressKind kind)
{
    // The tab index is copied from the target input, which is searched for in d.inputs. The
    // target's row therefore has to be added before this is called; without a match tabIndex keeps
    // its default.
    ButtonSpec b;
    b.index = 0;
    b.caption = QString::fromLatin1(caption);
    b.geometry = place;
    b.target = {T, textIndex};
    b.address = kind;
    for (const records::InputSpec& s : d.inputs)
        if (s.kind == T && s.index == textIndex)
            b.tabIndex = s.tabIndex;
    d.buttons.push_back(b);
}

// A separator at height y, named after its index: line(4, 1950) is "Line5(4)". The other numbers
// are fixed, so the separators of both pages line up.
LineSpec line(int index, int y)
{
    return {QStringLiteral("Line5(%1)").arg(index), 0, 150, 6390, y, QStringLiteral("1")};
}

} // namespace

// Inputs are bound to the columns of the window's statement by position, so adding, removing or
// moving a row here affects more than the layout. tst_clientbinding checks that page and statement
// still agree.
PageDescription ctlCL1Description()
{
    PageDescription d = page("ctlCL1", "CL", 0, 7500, "Clients");
    PageRows rows(d, defaults());
    rows.add("txtInput(0)", "client_number", "", 15).hidden().left(3300).width(1485).maxLength(15);
    rows.add("txtInput(1)", "organization_name", "Organization Name:", 375).maxLength(50);
    rows.add("txtInput(2)", "address", "Address Line 1:", 760).maxLength(50);
    rows.add("txtInput(3)", "address_line_2", "Address Line 2:", 1145).width(4605).maxLength(50);
    // City, state and zip share the top 1530 and this one caption. The state box ends at 4290 +
    // 765 = 5055, the zip starts 30 further on and ends at 5085 + 1305 = 6390.
    rows.add("txtInput(4)", "city", "City, State Zip:", 1530).width(2475).maxLength(20).untagged();
    rows.add("cmbLookup(0)", "state", "", 1530).left(4290).width(765).untagged().lookup(78);
    rows.add("txtInput(5)", "zip", "", 1530).left(5085).width(1305).maxLength(10).untagged();
    rows.add("cmbLookup(1)", "client_type", "Client Type:", 2055).lookup(24);
    rows.add("cmbLookup(2)", "organization_type", "Organization Type:", 2415).lookup(57);
    rows.add("wwDate(0)", "date_started", "Date Started:", 2775);
    rows.add("wwDate(1)", "date_ended", "Date Ended:", 2775).left(4890);
    rows.add("cmbLookup(3)", "account_number", "Account:", 3150).table(ComboAccounts);
    rows.add("cmbLookup(4)", "fund_code", "Funding Code:", 3510).table(ComboFundCodes);
    rows.add("cmbLookup(5)", "office", "Office:", 4005).table(ComboOffices);
    rows.add("cmbLookup(6)", "status", "Status:", 4365).lookup(75);
    rows.add("wwDate(2)", "status_date", "Status Date:", 4710);
    rows.add("wwDate(3)", "tickler_date", "Tickler Date:", 4710).left(4890);
    // A check box without a caption of its own, labelled on its left.
    rows.add("chkInput(0)", "selection_flag", "Selection Flag:", 5055)
        .left(1800)
        .size(195, 330)
        .tag(QStringLiteral("CHK"))
        .spec()
        .labelBeside = true;
    // Carried with the row, never shown: the stored value is written back.
    rows.add("txtInput(6)", "security_class", "", 5055)
        .hidden()
        .left(4890)
        .width(1500)
        .maxLength(15);
    rows.add("txtInput(7)", "tax_status", "Tax Status:", 5535).maxLength(60);
    rows.add("txtInput(8)", "tin", "TIN:", 5910).width(2655).maxLength(15).untagged();
    // Has no caption because the button added below stands at the same top, 6300, where the label
    // would be.
    rows.add("txtInput(9)", "url", "", 6300).width(4605).maxLength(60);
    rows.add("txtInput(10)", "remarks", "Remarks:", 6675).multiLine().size(4605, 645);
    button(d, " Web URL", {195, 6300, 1545, 285}, 9, AddressKind::Web);
    // The look-up lists first, then the accounts, fund codes and offices.
    const ComboSource Lk = ComboSource::Lookup, Tb = ComboSource::Table;
    // Each entry names a combo box by its index and repeats the list given in its row above, so a
    // new or changed cmbLookup row needs its entry here too.
    d.comboFills = {
        ComboFill{0, Lk, 78},
        ComboFill{1, Lk, 24},
        ComboFill{2, Lk, 57},
        ComboFill{6, Lk, 75},
        ComboFill{3, Tb, ComboAccounts},
        ComboFill{4, Tb, ComboFundCodes},
        ComboFill{5, Tb, ComboOffices},
    };
    // Each separator falls between two groups of rows: 1950 lies between the address (1530) and
    // the client type (2055), 3900 between 3510 and 4005, 5445 between 5055 and 5535.
    d.lines = {line(4, 1950), line(3, 3900), line(2, 5445)};
    return d;
}

PageDescription ctlCL2Description()
{
    PageDescription d = page("ctlCL2", "CO", 1, 5550, "Client Contacts");
    PageRows rows(d, defaults());
    rows.add("txtInput(0)", "contact_number", "", 15).hidden().left(3870).width(1500).maxLength(15);
    // The first name is input 1 and the last name input 2, the reverse of the order in which the
    // caption shows them; the hook below depends on these indexes.
    rows.add("txtInput(1)", "first_name", "First Name:", 375).width(2475).maxLength(15).untagged();
    rows.add("txtInput(2)", "last_name", "Last Name:", 735).width(2475).maxLength(15).untagged();
    rows.add("cmbLookup(0)", "contact_for", "Contact For:", 1095).table(ComboUsers);
    rows.add("wwDate(0)", "last_contact_date", "Last Contact Date:", 1455);
    rows.add("wwDate(1)", "next_contact_date", "Next Contact Date:", 1815);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 1815).left(4890);
    rows.add("wwInput(0)", "phone", "Phone #", 2325);
    rows.add("txtInput(3)", "extension", "Extension:", 2325)
        .left(4890)
        .width(1500)
        .maxLength(5)
        .untagged();
    rows.add("wwInput(1)", "toll_free", "Toll-Free Phone #", 2685);
    rows.add("txtInput(4)", "toll_free_extension", "Extension:", 2685)
        .left(4890)
        .width(1500)
        .maxLength(5)
        .untagged();
    rows.add("wwInput(2)", "fax", "Fax #", 3045);
    // Narrower than the default for telephones so that it ends at 4890 + 1500 = 6390, level with
    // the extensions above it and the zip below.
    rows.add("wwInput(3)", "pager", "Pager #", 3045).left(4890).width(1500);
    rows.add("txtInput(5)", "address", "Address:", 3555).width(4605).maxLength(50);
    rows.add("txtInput(6)", "city", "City, State Zip:", 3915).width(2475).maxLength(20).untagged();
    rows.add("cmbLookup(1)", "state", "", 3915).left(4290).width(765).untagged().lookup(78);
    rows.add("txtInput(7)", "zip", "", 3915).left(5085).width(1305).maxLength(10).untagged();
    rows.add("txtInput(8)", "e_mail", "", 4290).width(4605).maxLength(60);
    rows.add("txtInput(9)", "remarks", "Remarks:", 4665).multiLine().size(4605, 630).maxLength(60);
    button(d, "E-mail Address", {150, 4290, 1590, 285}, 8, AddressKind::Mail);
    // The number is the index of the combo box, not a place in the row order: box 1 is the state,
    // box 0 the person in "Contact For".
    d.comboFills = {ComboFill{1, ComboSource::Lookup, 78},
                    ComboFill{0, ComboSource::Table, ComboUsers}};
    d.lines = {line(0, 2220), line(1, 3450)};
    // The window captions a contact by its names, as its lists do.
    d.treeTextHook = [](const records::RecordPage& p) {
        // Reads the inputs as they stand on the page, so the text follows what was just typed.
        // Inputs 2 and 1 with "O'Neil" and " Pat " give "O'Neil, Pat".
        const QString last = p.inputText({T, 2}).trimmed();
        const QString first = p.inputText({T, 1}).trimmed();
        // Without a last name the result is empty even if a first name is there; the tree then
        // shows "New Record", which matches ContactCaption.
        if (last.isEmpty() || first.isEmpty())
            return last;
        return last + QStringLiteral(", ") + first;
    };
    return d;
}

void RegisterClientPages()
{
    // The initializer of a local static runs once, so the window's constructor and
    // RegisterClientWindow can both call this without registering the pages twice.
    static const bool registered = [] {
        for (const PageDescription& d : {ctlCL1Description(), ctlCL2Description()})
            records::RegisterPageDescription(d);
        return true;
    }();
    (void)registered;
}

} // namespace qv
