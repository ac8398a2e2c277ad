// The budget line page: one line of a contract's budget, a row of
// `contract_budget` keyed by the line number the user types (a whole number
// above 0, unique within the contract). The line's details hang under it.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/NumberFormat.h"

#include <cmath>

namespace qv
{

using namespace financial;

PageDescription ctlCoF6Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF6");
    d.pageCode = QStringLiteral("BU");
    d.frameNumber = 6;
    d.width = 6645;
    d.height = 5640;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame(" Contract Budget ", {30, 0, 6555, 5565}, {InputKind::Number, 0})};

    PageDefaults at;
    at.left = 1800;
    at.labelGap = 45;
    at.labelArray = d.labelPrefix;
    at.number = {2025, 285};
    PageRows rows(d, at);
    rows.add("mskInput(0)", "line_number", "Line #", 360).format("#,##0");
    rows.add("txtInput(0)", "line_item", "Line Item:", 728).maxLength(50);
    rows.add("cmbLookup(0)", "commodity_code", "Commodity Code:", 1126).lookup(46);
    rows.add("txtInput(1)", "description", "Description:", 1494).multiLine().height(945);
    rows.add("cmbLookup(1)", "cost_factor", "Cost Factor:", 2522).lookup(18);
    rows.add("cmbLookup(2)", "accounting_period", "Accounting Period:", 2890)
        .table(ComboAccountingPeriods);
    rows.add("cmbLookup(3)", "priority", "Priority:", 3258).lookup(5);
    rows.add("cmbLookup(4)", "doc_reference", "Doc. Reference:", 3626).table(ComboDocReferences);
    rows.add("txtInput(2)", "justification", "Justification:", 3994).multiLine().maxLength(60);
    rows.add("txtInput(3)", "remarks", "Remarks:", 4740).multiLine().maxLength(60);

    d.keyInput = {InputKind::Number, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    d.treeText.input = {InputKind::Text, 0};
    d.homeInput = {InputKind::Number, 0};
    return d;
}

} // namespace qv
