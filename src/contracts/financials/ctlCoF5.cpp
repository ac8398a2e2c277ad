// The funds recoup page: one recovery of funds paid under a contract, a row
// of `funds_recoup` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/forms/ComboLists.h"

namespace qv
{

using namespace financial;

PageDescription ctlCoF5Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF5");
    d.pageCode = QStringLiteral("FU");
    d.frameNumber = 5;
    d.width = 6630;
    d.height = 4080;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame("Funds Recoup", {30, 0, 6555, 4020}, {InputKind::Text, 1})};
    d.inputs = {
        hiddenKey(InputKind::Text, 0, "recoup_record_number", {4590, -15, 285, 315}),
        memo(1, "description", "Description:", {1785, 345, 4605, 630}, 60),
        memo(2, "recoup_reason", "Recoup Reason:", {1785, 1050, 4605, 630}, 60),
        number(0, "amount_recoup", "Recoup Amount:", {1785, 1755, 1785, 285}),
        date(0, "recoup_date", "Recoup Date:", {1785, 2130, 1785, 300}),
        table(0, "verified_by_id", "Verified By:", {1785, 2505, 4605, 285}, ComboUsers),
        date(1, "date_verified", "Date Verified:", {1785, 2880, 1785, 300}),
        memo(3, "remarks", "Remarks:", {1785, 3255, 4605, 630}, 60),
    };
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText = {{InputKind::Date, 0}, false, true, QStringLiteral("No Recoup Date")};
    d.homeInput = {InputKind::Text, 1};
    return d;
}

} // namespace qv
