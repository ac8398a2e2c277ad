// The financial information page: a contract's award, payment terms and
// schedule, one row of `contract_financial_info` per contract under a
// numbered key of its own. A new record is dated today.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/DateInput.h"

#include <QDate>

namespace qv
{

using namespace financial;

PageDescription ctlCoF1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF1");
    d.pageCode = QStringLiteral("FI");
    d.frameNumber = 1;
    d.width = 6615;
    d.height = 5445;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame("Financial Information", {30, 0, 6555, 5385}, {InputKind::Number, 0})};
    d.inputs = {
        number(0, "award_amount", "Award Amount:", {1815, 315, 2025, 285}, "$#.00;-$#.00;$0.00"),
        date(3, "record_date", "Record Date:", {1815, 660, 2025, 300}),
        memo(1, "terms", "Terms:", {1815, 1035, 4600, 630}, 60),
        number(1, "first_payment_amount", "First Payment:", {1815, 1740, 2025, 285}),
        date(0, "first_payment_due_date", "First Payment Due:", {1815, 2100, 2025, 300}),
        date(1, "final_payment_date", "Final Payment Due:", {1815, 2460, 2025, 300}),
        number(2, "number_of_payments", "No. of Payments:", {1815, 2835, 2025, 285}, "#,##0"),
        lookup(0, "scheduled_pmt_frequency", "Scheduled Freq:", {1815, 3180, 4605, 285}, 41),
        number(3, "scheduled_pmt_amount", "Scheduled Amount:", {1815, 3555, 2025, 285}),
        number(4, "final_payment_amount", "Final Amount:", {1815, 3915, 2025, 285}),
        wrapped(memo(2, "special_pmt_arrangements", "Special Payment Arrangements:",
                     {1815, 4275, 4605, 630}, 60),
                {210, 4275, 1560, 570}),
        date(2, "financial_tickler_date", "Tickler Date:", {1815, 4980, 2025, 300}),
        hiddenKey(InputKind::Text, 0, "record_key", {4665, 15, 1365, 300}),
    };
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText = {{InputKind::Date, 3}, false, true, QStringLiteral("No Record Date")};
    d.homeInput = {InputKind::Number, 0};
    d.afterClearHook = [](records::RecordPage& page) {
        if (auto* recordDate = qobject_cast<DateInput*>(page.input(InputKind::Date, 3)))
            recordDate->setDate(QDate::currentDate());
    };
    return d;
}

} // namespace qv
