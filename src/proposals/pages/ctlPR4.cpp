// The notes page: one dated note about a proposal (`proposal_notes`). The
// note is captioned in the record tree by its date, "New Record" without one.

#include "ProposalPages.h"
#include "records/PageRows.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlPR4Description()
{
    PageDescription d = ProposalSubPage(4, "NO", 6630, 2130, 2055, " Notes", {InputKind::Date, 0});
    PageDefaults at;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblVService");
    at.date = {1710, 300};
    at.memo = {4605, 1245};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "note_number", "", 270)
        .hidden()
        .left(4875)
        .size(1500, 315)
        .maxLength(15);
    rows.add("wwDate(0)", "note_date", "Note Date:", 270).labelName("lblVendor(1)");
    rows.add("txtInput(1)", "note", "Note:", 645).multiLine().maxLength(256).label(2);
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Record")};
    return d;
}

} // namespace qv
