// The requirements page: one requirement item of a proposal
// (`proposal_requirements`), against which the vendors are scored. The window
// makes it the current requirement when it is shown or saved. Captioned in
// the record tree by its factor.

#include "ProposalPages.h"
#include "records/PageRows.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlPR8Description()
{
    PageDescription d =
        ProposalSubPage(8, "RE", 6645, 3165, 3090, "Proposal Requirements", {InputKind::Combo, 0});
    PageDefaults at;
    at.labelArray = QStringLiteral("lblCBRA");
    at.combo = {4620, 285};
    at.number = {1725, 285};
    at.memo = {4605, 645};
    PageRows rows(d, at);
    rows.add("cmbLookup(0)", "factor", "Factor:", 330).lookup(39).label(1);
    rows.add("cmbLookup(1)", "category", "Category:", 720).lookup(23).label(2);
    rows.add("cmbLookup(2)", "req_type", "Requirement Type:", 1110).lookup(31).width(4605).label(3);
    rows.add("cmbLookup(3)", "criticality_level", "Criticality Level:", 1485)
        .lookup(15)
        .width(4605)
        .label(4);
    rows.add("mskInput(0)", "max_points", "Max Points:", 1875)
        .format(QStringLiteral("#,##0"))
        .label(5);
    rows.add("txtInput(1)", "remarks", "Remarks:", 2265).multiLine().maxLength(60).label(6);
    rows.add("txtInput(0)", "requirement_no", "", 15)
        .hidden()
        .left(5130)
        .size(915, 270)
        .maxLength(15);
    d.treeText = {{InputKind::Combo, 0}, true};
    return d;
}

} // namespace qv
