// The proposal page: one row of `proposals`, its number typed by the user.
// Three rules divide it into identity and links, dates, award, and contact
// and approval. Labels are the arrays lblVendor and lblVService.

#include "ProposalPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// The number is the label's own index in its array, not that of the input beside it: txtInput(3)
// goes with lblVendor(13).
QString vendorLabel(int n)
{
    return QStringLiteral("lblVendor(%1)").arg(n);
}
QString serviceLabel(int n)
{
    return QStringLiteral("lblVService(%1)").arg(n);
}

void proposalFrame(PageDescription& d)
{
    // Default sizes, width before height, for the rows below. A row departs from them with its own
    // call: date_approved takes a width of 1695 instead of 1470, special_instructions a height of
    // 615 instead of 630.
    PageDefaults at;
    at.labelArray = QStringLiteral("lblVendor");
    at.date = {1470, 300};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    // Two dates can stand side by side: at top 3555 the first starts at 1755 and, 1470 wide, ends
    // at 3225, clear of the second at 4920. The row is returned so that a caller can chain further
    // settings, as date_approved does.
    const auto date = [&](const char* input, const char* column, const char* caption, int left,
                          int top, int label) {
        return rows.add(input, column, caption, top).left(left).labelName(vendorLabel(label));
    };
    // The key input, the home input and the frame's focus all point at Text 0, so renumbering this
    // box means changing those three as well.
    rows.add("txtInput(0)", "proposal_number", "Proposal #", 270)
        .width(2910)
        .maxLength(15)
        .tag(QStringLiteral("REQ"))
        .labelName(vendorLabel(10));
    // Carried with the row, never shown: the stored value is written back.
    rows.add("cmbLookup(4)", "security_class", "", -15).left(4725).width(1470).hidden().untagged();
    rows.add("txtInput(1)", "title", "Proposal Title:", 630)
        .maxLength(60)
        .labelName(vendorLabel(1));
    // The 44 must agree with the fill for combo 0 in ctlPR1Description, which names the same list.
    rows.add("cmbLookup(0)", "proposal_type", "Proposal Type:", 990)
        .lookup(44)
        .labelName(serviceLabel(3));
    rows.add("txtInput(2)", "description", "Proposal Description:", 1350)
        .multiLine()
        .wrapFrom(45, 450)
        .labelName(vendorLabel(2));
    rows.add("cmbLookup(1)", "client_number", "Client:", 2025)
        .table(ComboClients)
        .labelName(serviceLabel(4));
    rows.add("cmbLookup(2)", "project_number", "Project #", 2385)
        .table(ComboProjects)
        .maxLength(15)
        .labelName(serviceLabel(7));
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 2730)
        .table(ComboDocReferences)
        .labelName(serviceLabel(9));
    // This list also serves approved_by_id, since combo 7 copies combo 6: another table here
    // changes the choice of approvers too.
    rows.add("cmbLookup(6)", "owner_id", "Owner:", 3090)
        .table(ComboUsers)
        .labelName(serviceLabel(12));
    // The wwDate numbers belong to their columns and do not follow the layout: wwDate(5) stands
    // above wwDate(4).
    date("wwDate(0)", "effective_date", "Effective Date:", 1755, 3555, 0);
    date("wwDate(1)", "bid_opening_date", "Bid Opening Date:", 4920, 3555, 3);
    date("wwDate(2)", "closing_date", "Closing Date:", 1755, 3915, 15);
    date("wwDate(3)", "planned_award_date", "Plan Award Date:", 4920, 3915, 16);
    date("wwDate(5)", "award_notification_date", "Award Notification Date:", 4920, 4290, 5);
    date("wwDate(8)", "expiration_date", "Expiration Date:", 1755, 4650, 23);
    date("wwDate(6)", "tickler_date", "Tickler Date:", 4920, 4650, 17);
    rows.add("cmbLookup(5)", "vendor_selected", "Vendor Selected:", 5130)
        .table(ComboVendors)
        .labelName(serviceLabel(10));
    date("wwDate(7)", "selection_date", "Selection Date:", 1785, 5505, 8);
    date("wwDate(4)", "acceptance_date", "Acceptance Date:", 4920, 5505, 4);
    rows.add("txtInput(3)", "person_notified", "Person Notified:", 5880)
        .width(4590)
        .maxLength(30)
        .labelName(vendorLabel(13));
    rows.add("txtInput(4)", "notification_method", "Notify Method:", 6270)
        .width(4590)
        .maxLength(30)
        .labelName(vendorLabel(7));
    rows.add("txtInput(5)", "contact", "Contact:", 6780)
        .left(1770)
        .maxLength(30)
        .labelName(vendorLabel(14));
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 7170)
        .left(1770)
        .size(1710, 300)
        .labelName(vendorLabel(6));
    // Shares top 7170 with the phone number, which ends at 1770 + 1710 = 3480, so this box from
    // 4890 to 6390 stays clear of it.
    rows.add("txtInput(6)", "contact_phone_extension", "Extension:", 7170)
        .left(4890)
        .width(1500)
        .maxLength(5)
        .untagged()
        .labelName(vendorLabel(9));
    rows.add("cmbLookup(7)", "approved_by_id", "Approved By:", 7545)
        .left(1770)
        .copyOf(6)
        .labelName(vendorLabel(24));
    date("wwDate(9)", "date_approved", "Date Approved:", 1770, 7905, 18).width(1695);
    rows.add("txtInput(7)", "remarks", "Remarks:", 8280)
        .left(1770)
        .maxLength(60)
        .labelName(vendorLabel(22));
    // The box ends at 8670 + 615 = 9285, which leaves 75 before the frame's lower edge at 9360.
    rows.add("txtInput(8)", "special_instructions", "Special Instructions:", 8670)
        .left(1770)
        .multiLine()
        .height(615)
        .wrapFrom(45, 450)
        .labelName(vendorLabel(25));
}

} // namespace

PageDescription ctlPR1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlPR1");
    d.pageCode = QStringLiteral("PR");
    d.frameNumber = 0;
    d.width = 6630;
    d.height = 9450;
    d.labelPrefix = QStringLiteral("lblVendor");
    d.frames = {FrameSpec{QStringLiteral("fraProposal"),
                          QStringLiteral(" Proposals"),
                          QRect(30, 0, 6555, 9360),
                          {InputKind::Text, 0}}};
    // Sets up the combo boxes that the fills below refer to by their cmbLookup index. The hidden
    // cmbLookup(4) has no fill.
    proposalFrame(d);
    // The proposal types first; the approvers copy the owner list just filled.
    d.comboFills = {
        ComboFill{0, ComboSource::Lookup, 44},
        ComboFill{1, ComboSource::Table, ComboClients},
        ComboFill{2, ComboSource::Table, ComboProjects},
        ComboFill{3, ComboSource::Table, ComboDocReferences},
        ComboFill{5, ComboSource::Table, ComboVendors},
        ComboFill{6, ComboSource::Table, ComboUsers},
        ComboFill{7, ComboSource::CopyOf, 6},
    };
    // Each rule lies in a gap between rows, so moving rows means moving it too: 3465 falls before
    // the dates at 3555, 5025 before the selected vendor at 5130, and 6675 before the contact at
    // 6780.
    d.lines = {{QStringLiteral("Line3"), 0, 180, 6375, 3465, QStringLiteral("1")},
               {QStringLiteral("Line1"), 0, 165, 6360, 5025, QStringLiteral("1")},
               {QStringLiteral("Line2"), 0, 195, 6390, 6675, QStringLiteral("1")}};
    // The record's key is the typed proposal number, trimmed, while its tree text comes from the
    // title in Text 1.
    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, 0};
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

} // namespace qv
