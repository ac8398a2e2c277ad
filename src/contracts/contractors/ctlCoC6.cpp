// The contract clients page: a client the contract serves, a row of
// `contract_clients` keyed by the client chosen in its list. Its billings
// are filed under it.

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

PageDescription ctlCoC6Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC6");
    d.pageCode = QStringLiteral("CL");
    d.frameNumber = 6;
    d.width = 6630;
    d.height = 1890;
    d.labelPrefix = QStringLiteral("lblClause");
    d.frames = {ContractFrame("Contract Clients", {30, 0, 6555, 1830}, {InputKind::Combo, 0})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    at.labelGap = 90;
    PageRows rows(d, at);
    rows.add("cmbLookup(0)", "client_number", "Client Name:", 375).table(ComboClients).label(4);
    rows.add("txtInput(0)", "remarks", "Remarks:", 765)
        .multiLine()
        .maxLength(60)
        .height(885)
        .label(3);

    KeyedByFirstList(d);
    d.treeText.input = {InputKind::Combo, 0};
    d.treeText.comboText = true;
    return d;
}

} // namespace qv
