// The contract reviews page: one review of a contract (`contract_reviews`),
// captioned in the record tree by its review type.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Builds the description of the page for one review, from which a RecordPage is made.
// ContractSubPage starts it, and PageRows adds the rows to d in the order they stand on the page,
// while the index in each control name identifies the input.
PageDescription ctlCo7Description()
{
    PageDescription d =
        ContractSubPage(7, "RV", 6630, 5430, 5355, "Contract Reviews", {InputKind::Combo, 0});
    PageDefaults at;
    at.labelGap = 45;
    at.labelArray = QStringLiteral("lblReview");
    // A memo of 720 fits its gap: the findings run from 2583 to 3303, and the status row starts at
    // 3375.
    at.memo = {4605, 720};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "review_no", "", 30).hidden().left(3390).width(825).maxLength(15);
    rows.add("cmbLookup(0)", "review_type", "Review Type:", 330).lookup(53);
    rows.add("wwDate(0)", "review_date", "Review Date:", 705);
    rows.add("wwDate(1)", "next_review_due", "Next Review Due:", 1080);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 1455);
    // Index 4 stands above indexes 1 to 3, so combos must be addressed by index and not by their
    // place on the page.
    rows.add("cmbLookup(4)", "rating", "Rating:", 1830).lookup(9);
    rows.add("cmbLookup(1)", "review_by_id", "Reviewed By:", 2205).table(ComboUsers);
    rows.add("txtInput(1)", "findings", "Findings:", 2583).multiLine();
    rows.add("cmbLookup(2)", "status", "Status:", 3375).lookup(68);
    rows.add("wwDate(3)", "status_date", "Status Date:", 3750);
    rows.add("txtInput(2)", "remarks", "Remarks:", 4122).multiLine().maxLength(60);
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 4920).table(ComboDocReferences);
    // Combo 0 is the review type; when it is empty the caption is No Review Type.
    d.treeText = {{InputKind::Combo, 0}, true, true, QStringLiteral("No Review Type")};
    return d;
}

} // namespace qv
