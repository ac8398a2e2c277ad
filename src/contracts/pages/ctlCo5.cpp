// The contract flags page: one flag raised on a contract (`contract_flags`).
// Its tree caption is the description on one line of at most 50 characters
// (FlagCaption).

#include "ContractPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// Describes the page for one contract flag and works out its tree caption. The rows are gathered
// in d through PageRows, and the caption comes from a function stored in d, which reads the text
// currently in the description input whenever it is called. Both the index in that function and
// the one given to ContractSubPage mean txtInput(1), so the three must stay in step.
QString flagCaption(const records::RecordPage& page)
{
    return FlagCaption(page.inputText({InputKind::Text, 1}));
}

} // namespace

PageDescription ctlCo5Description()
{
    PageDescription d =
        ContractSubPage(5, "FL", 6645, 8730, 8655, "Contract Flags", {InputKind::Text, 1});
    PageDefaults at;
    at.left = 1770;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblContract1");
    // The height of 870 has to fit between the tops of the rows: the description starts at 375 and
    // ends at 1245, ahead of the due date at 1305.
    at.memo = {4605, 870};
    at.phone = {1650, 300};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "flag_number", "", 30).hidden().left(3390).width(780).maxLength(15);
    rows.add("txtInput(1)", "flag_description", "Flag Description:", 375).multiLine();
    rows.add("wwDate(0)", "due_date", "Due Date:", 1305);
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 1680);
    rows.add("wwDate(2)", "date_completed", "Date Completed:", 2040);
    rows.add("txtInput(2)", "contact", "Contact:", 2415).width(3975).maxLength(30).untagged();
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 2790);
    // Shares the top of 2790 with the phone number. The phone starts at 1770 and is 1650 wide, so
    // it ends at 3420, well left of 4695.
    rows.add("txtInput(3)", "contact_phone_extension", "Extension:", 2790)
        .left(4695)
        .width(1050)
        .maxLength(5)
        .untagged();
    rows.add("cmbLookup(0)", "status", "Status:", 3165).lookup(65);
    rows.add("wwDate(3)", "status_date", "Status Date:", 3525);
    rows.add("wwDate(4)", "last_followup_date", "Follow-Up Date:", 3900);
    rows.add("txtInput(4)", "remarks", "Remarks:", 4263).multiLine().maxLength(60);
    rows.add("mskInput(0)", "contract_line_number", "Contract Line #", 5205).format("#,##0");
    rows.add("cmbLookup(1)", "criticality_level", "Criticality Level:", 5565).lookup(15);
    rows.add("cmbLookup(2)", "priority", "Priority:", 5940).lookup(5);
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 6300).table(ComboDocReferences);
    rows.add("txtInput(5)", "special_instructions", "Special Instructions:", 6675)
        .multiLine()
        .wrap(1335, 525);
    rows.add("txtInput(6)", "exceptions", "Exceptions:", 7635).multiLine();
    // A hook takes the place of the treeText rule used by the sibling pages, because this caption
    // needs joining and cutting.
    d.treeTextHook = flagCaption;
    return d;
}

} // namespace qv
