// The budget line page: one line of a contract's budget, a row of
// `contract_budget` keyed by the line number the user types (a whole number
// above 0, unique within the contract). The line's details hang under it.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/forms/ComboLists.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/NumberFormat.h"

#include <cmath>

namespace qv
{

using namespace financial;

QString financial::WholeNumberKey(const QString& text)
{
    const auto n = ParseNumber(text);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > 2147483647.0)
        return QStringLiteral("0");
    return QString::number(qint64(RoundHalfAway(*n, 0)));
}

PageDescription ctlCoF6Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF6");
    d.pageCode = QStringLiteral("BU");
    d.frameNumber = 6;
    d.width = 6645;
    d.height = 5640;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame(" Contract Budget ", {30, 0, 6555, 5565}, {InputKind::Number, 0})};
    d.inputs = {
        number(0, "line_number", "Line #", {1800, 360, 2025, 285}, "#,##0"),
        text(0, "line_item", "Line Item:", {1800, 728, 4605, 315}, 50),
        lookup(0, "commodity_code", "Commodity Code:", {1800, 1126, 4605, 285}, 46),
        memo(1, "description", "Description:", {1800, 1494, 4605, 945}, 255),
        lookup(1, "cost_factor", "Cost Factor:", {1800, 2522, 4605, 285}, 18),
        table(2, "accounting_period", "Accounting Period:", {1800, 2890, 4605, 285},
              ComboAccountingPeriods),
        lookup(3, "priority", "Priority:", {1800, 3258, 4605, 285}, 5),
        table(4, "doc_reference", "Doc. Reference:", {1800, 3626, 4605, 285}, ComboDocReferences),
        memo(2, "justification", "Justification:", {1800, 3994, 4605, 660}, 60),
        memo(3, "remarks", "Remarks:", {1800, 4740, 4605, 660}, 60),
    };
    d.keyInput = {InputKind::Number, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    d.treeText.input = {InputKind::Text, 0};
    d.homeInput = {InputKind::Number, 0};
    return d;
}

} // namespace qv
