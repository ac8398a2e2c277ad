// The contacts page: a person to contact about the contract, a row of
// `contract_contacts` numbered by the save.

#include "ContractorPages.h"
#include "records/PageRows.h"

namespace qv
{

using namespace contractors;
using records::AddressKind;
using records::ButtonSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCoC1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC1");
    d.pageCode = QStringLiteral("CT");
    d.frameNumber = 1;
    d.width = 6630;
    d.height = 4380;
    d.labelPrefix = QStringLiteral("lblSub");
    d.frames = {ContractFrame("Contacts", {30, 0, 6555, 4335}, {InputKind::Text, 1})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    PageRows rows(d, at);
    // The contact number is the page's key, so it needs an input even though the user never sees
    // it; keyInput below points here.
    rows.add("txtInput(0)", "contact_no", "", -15).hidden().maxLength(15).left(3675).size(825, 315);
    rows.add("txtInput(1)", "name", "Contact Name:", 390).maxLength(30);
    rows.add("txtInput(2)", "address", "Contact Address:", 765).maxLength(50);
    // City, state and zip share the line at 1140. State starts at 4305 and is 765 wide, ending at
    // 5070, 30 short of the zip. The zip ends at 5100 + 1290 = 6390, the same right edge as the
    // extension and pager inputs.
    rows.add("txtInput(3)", "city", "City, State Zip:", 1140).maxLength(20).untagged().width(2475);
    rows.add("cmbLookup(0)", "state", "", 1140).lookup(78).untagged().left(4305).width(765);
    rows.add("txtInput(4)", "zip", "", 1140).maxLength(10).untagged().left(5100).width(1290);
    rows.add("wwInput(0)", "phone", "Phone #", 1515);
    rows.add("txtInput(5)", "extension", "Extension:", 1515)
        .maxLength(5)
        .untagged()
        .left(4905)
        .width(1485);
    rows.add("wwInput(1)", "fax", "Fax #", 1890);
    rows.add("wwInput(2)", "pager", "Pager #", 1890).left(4590).width(1800);
    // The label is blank because the mail button, placed at the same top of 2265, carries the
    // caption for this row.
    rows.add("txtInput(6)", "e_mail", "", 2265).maxLength(50);
    rows.add("txtInput(7)", "contact_for", "Contact For:", 2640).maxLength(40);
    rows.add("wwDate(0)", "last_contact_date", "Last Contact Date:", 3015);
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 3015).left(4740);
    rows.add("txtInput(8)", "remarks", "Remarks:", 3390).multiLine().maxLength(60).height(645);

    // "E-mail Address" opens a new message to the address shown.
    ButtonSpec mail;
    mail.index = 0;
    mail.caption = QStringLiteral("E-mail Address");
    mail.geometry = QRect(285, 2265, 1440, 315);
    mail.target = {InputKind::Text, 6};
    mail.address = AddressKind::Mail;
    // The button takes the tab index of the e-mail input it belongs to. The search works only
    // after the rows have been added, since they fill d.inputs.
    for (const records::InputSpec& s : d.inputs)
        if (s.kind == InputKind::Text && s.index == 6)
            mail.tabIndex = s.tabIndex;
    d.buttons.push_back(mail);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    // The key input is hidden, so the home input is the contact name, which also gives the tree
    // text.
    d.homeInput = {InputKind::Text, 1};
    d.treeText.input = {InputKind::Text, 1};
    return d;
}

} // namespace qv
