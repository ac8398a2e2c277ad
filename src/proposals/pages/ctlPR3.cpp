// The status page: one status entry of a proposal (`proposal_status`), a
// status from its look-up list, its date and remarks. Nothing is required.
// The entry is captioned in the record tree by its date as shown.

#include "ProposalPages.h"
#include "records/PageRows.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlPR3Description()
{
    PageDescription d = ProposalSubPage(3, "ST", 6630, 2160, 2085, " Status", {InputKind::Date, 0});
    PageDefaults at;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblVService");
    at.date = {1740, 300};
    at.memo = {4605, 765};
    PageRows rows(d, at);
    rows.add("wwDate(0)", "status_date", "Status Date:", 390).labelName("lblVendor(1)");
    rows.add("cmbLookup(0)", "status", "Status:", 765).lookup(72).label(2);
    rows.add("txtInput(1)", "remarks", "Remarks:", 1140).multiLine().maxLength(60).label(3);
    rows.add("txtInput(0)", "status_record_no", "", 30)
        .hidden()
        .left(4800)
        .size(1500, 315)
        .maxLength(15);
    d.treeText.input = {InputKind::Date, 0};
    return d;
}

} // namespace qv
