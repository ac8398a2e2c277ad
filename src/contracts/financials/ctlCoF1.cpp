// The financial information page: a contract's award, payment terms and
// schedule, one row of `contract_financial_info` per contract under a
// numbered key of its own. A new record is dated today.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/ProgramClock.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/DateInput.h"

#include <QDate>

namespace qv
{

using namespace financial;

// Each call builds a new description: frame, shared defaults, one row per input, then the key,
// caption and clearing rules. Those rules point at inputs by kind and number, so {InputKind::Date,
// 3} is the row named wwDate(3), and renumbering a row means changing them too.
PageDescription ctlCoF1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF1");
    d.pageCode = QStringLiteral("FI");
    d.frameNumber = 1;
    d.width = 6615;
    d.height = 5445;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {
        ContractFrame("Financial Information", {30, 0, 6555, 5385}, {InputKind::Number, 0})};

    PageDefaults at;
    at.left = 1815;
    at.labelGap = 45;
    at.labelArray = d.labelPrefix;
    at.number = {2025, 285};
    at.date = {2025, 300};
    at.memo = {4605, 630};
    PageRows rows(d, at);
    // The award amount spells out its own format; the other three amounts on the page take
    // MoneyFormat(), so a change there does not reach this row.
    rows.add("mskInput(0)", "award_amount", "Award Amount:", 315).format("$#.00;-$#.00;$0.00");
    rows.add("wwDate(3)", "record_date", "Record Date:", 660);
    rows.add("txtInput(1)", "terms", "Terms:", 1035).multiLine().maxLength(60).width(4600);
    rows.add("mskInput(1)", "first_payment_amount", "First Payment:", 1740).format(MoneyFormat());
    rows.add("wwDate(0)", "first_payment_due_date", "First Payment Due:", 2100);
    rows.add("wwDate(1)", "final_payment_date", "Final Payment Due:", 2460);
    rows.add("mskInput(2)", "number_of_payments", "No. of Payments:", 2835).format("#,##0");
    rows.add("cmbLookup(0)", "scheduled_pmt_frequency", "Scheduled Freq:", 3180).lookup(41);
    rows.add("mskInput(3)", "scheduled_pmt_amount", "Scheduled Amount:", 3555)
        .format(MoneyFormat());
    rows.add("mskInput(4)", "final_payment_amount", "Final Amount:", 3915).format(MoneyFormat());
    rows.add("txtInput(2)", "special_pmt_arrangements", "Special Payment Arrangements:", 4275)
        .multiLine()
        .maxLength(60)
        .wrap(1560, 570);
    rows.add("wwDate(2)", "financial_tickler_date", "Tickler Date:", 4980);
    rows.add("txtInput(0)", "record_key", "", 15).hidden().maxLength(15).left(4665).size(1365, 300);

    // The key is the text of the hidden record_key input. It is empty after a clear, and the
    // window's tool bar handler reads that as a financial record not yet stored.
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText = {{InputKind::Date, 3}, false, true, QStringLiteral("No Record Date")};
    d.homeInput = {InputKind::Number, 0};
    // Runs after the page has been cleared, so the date it sets survives the clear. The cast gives
    // null when the input is absent or of another type, and the date is then left alone.
    d.afterClearHook = [](records::RecordPage& page) {
        if (auto* recordDate = qobject_cast<DateInput*>(page.input(InputKind::Date, 3)))
            recordDate->setDate(Today());
    };
    return d;
}

} // namespace qv
