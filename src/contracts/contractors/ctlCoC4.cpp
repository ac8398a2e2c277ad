// The performance evaluations page: an evaluation of the work on the
// contract, a row of `performance_evaluations` numbered by the save.

#include "ContractorPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace contractors;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Works like the deliverables page, but the tree text needs no hook here: the fields of treeText
// below are enough to describe it.
PageDescription ctlCoC4Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC4");
    d.pageCode = QStringLiteral("PE");
    d.frameNumber = 4;
    d.width = 6630;
    d.height = 5265;
    d.frames = {
        ContractFrame(" Performance Evaluations", {30, 0, 6555, 5220}, {InputKind::Combo, 0})};

    PageDefaults at;
    at.labelGap = 60;
    PageRows rows(d, at);
    rows.add("txtInput(0)", "evaluation_no", "", -15)
        .hidden()
        .maxLength(15)
        .left(5100)
        .size(795, 315);
    rows.add("cmbLookup(0)", "evaluation_type", "Evaluation Type:", 390).lookup(8);
    rows.add("wwDate(0)", "evaluation_date", "Evaluation Date:", 765);
    // The heights are set by hand to fit the gaps: 1140 plus 945 ends at 2085, before the rating
    // at 2160, and the remarks end at 4635, before 4710.
    rows.add("txtInput(1)", "findings", "Findings:", 1140).multiLine().height(945);
    rows.add("cmbLookup(1)", "rating", "Rating:", 2160).lookup(9);
    rows.add("cmbLookup(2)", "rated_by_id", "Rated By:", 2535).table(ComboUsers);
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 2910);
    rows.add("wwDate(2)", "next_due", "Next Due Date:", 3285);
    rows.add("txtInput(2)", "remarks", "Remarks:", 3660).multiLine().height(975);
    rows.add("cmbLookup(3)", "doc_reference", "Doc. Reference:", 4710).table(ComboDocReferences);

    d.keyRule = records::KeyRule::Input;
    // The hidden input carries the evaluation number; the visible inputs start with the type list,
    // which is also the home input.
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Combo, 0};
    d.treeText.input = {InputKind::Combo, 0};
    // The list's key is a code, so the tree takes the text shown in the list instead.
    d.treeText.comboText = true;
    // With no type chosen the node still gets a readable caption, the blank text below.
    d.treeText.whenBlank = true;
    d.treeText.blankText = QStringLiteral("No Evaluation Type");
    return d;
}

} // namespace qv
