// The contract notes page: one dated note on a contract (`contract_notes`),
// captioned in the record tree by its date.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCo6Description()
{
    PageDescription d =
        ContractSubPage(6, "NO", 6645, 3090, 3030, "Contract Notes", {InputKind::Date, 0});
    PageDefaults at;
    at.left = 1815;
    at.labelGap = 60;
    at.labelArray = QStringLiteral("lblCNote");
    PageRows rows(d, at);
    rows.add("txtInput(0)", "note_number", "", -75).hidden().left(4125).width(780).maxLength(15);
    rows.add("wwDate(0)", "note_date", "Note Date:", 315);
    rows.add("cmbLookup(0)", "author_id", "Author:", 705).table(ComboUsers);
    rows.add("txtInput(1)", "subject", "Subject:", 1085).maxLength(40);
    rows.add("txtInput(2)", "note", "Note:", 1485).multiLine().height(1365).maxLength(256);
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("New Record")};
    return d;
}

} // namespace qv
