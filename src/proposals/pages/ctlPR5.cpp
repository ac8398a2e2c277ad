// The mailing page: one mailing of a proposal to a vendor
// (`proposal_mailing`): when it went out, when and how the answer came back,
// whether it met the deadline and made the finalists. Captioned in the record
// tree by the vendor's name.

#include "ProposalPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlPR5Description()
{
    PageDescription d =
        ProposalSubPage(5, "MA", 6645, 3660, 3600, " Mailing", {InputKind::Combo, 0});
    PageDefaults at;
    at.labelGap = 75;
    at.labelArray = QStringLiteral("lblVService");
    at.memo = {4605, 615};
    at.check = {210, 330};
    PageRows rows(d, at);
    rows.add("cmbLookup(0)", "vendor_number", "Vendor:", 375).table(ComboVendors);
    rows.add("wwDate(0)", "date_mailed", "Date Mailed:", 780);
    rows.add("wwDate(1)", "date_received", "Date Received:", 1200);
    rows.add("txtInput(1)", "how_received", "How Received:", 1611).maxLength(30);
    rows.add("chkInput(0)", "met_deadline", "Met DeadLine:", 2010).tag("CHK");
    rows.add("chkInput(1)", "finalist_selection", "Finalist Selection:", 2430).tag("CHK");
    rows.add("txtInput(2)", "remarks", "Remarks:", 2865).multiLine().maxLength(60);
    rows.add("txtInput(0)", "mailing_number", "", -15)
        .hidden()
        .left(5835)
        .size(510, 315)
        .maxLength(15);
    for (records::InputSpec& input : d.inputs)
        if (input.kind == InputKind::Check)
            input.labelBeside = true;
    d.treeText = {{InputKind::Combo, 0}, true};
    return d;
}

} // namespace qv
