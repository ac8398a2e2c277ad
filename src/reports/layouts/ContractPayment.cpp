/*
 * Prints contract payments as a landscape list with a grand total, and works out which payments to
 * select. The plan filters by contract number or, without one, by date range, and asks for
 * confirmation when neither is given. A restriction to the user's own contracts may be added on
 * top. The layout takes its columns from one table, whose field names have to match the columns
 * and the alias in the plan's statement.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "core/database/Sql.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ContractPaymentLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractPayment");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Contract Payment Report"));
        const int width = PrintableWidth(l->orientation);

        // One column of the list. Unlike the budget details table, it names the heading control
        // itself, and that name also decides how the heading is aligned.
        struct Column {
            const char* caption;
            const char* label;
            const char* control;
            const char* field;
            int width;
            const char* format;
            Qt::Alignment align;
        };
        // The widths add up to 14400, with the payment amount starting at 12700. The total in the
        // footer is placed from the right edge instead, at width - 1700, so the two line up when
        // the printable width is 14400.
        const Column columns[] = {
            {"Contract Number", "Label4", "txtpayments_contract_number", "contract_number", 1700,
             "", Qt::AlignLeft},
            {"Payment Date", "Label6", "txtpayments_payment_date", "payment_date", 1400,
             "mm/dd/yyyy", Qt::AlignHCenter},
            {"Fund Code", "Label7", "txtpayments_fund_code", "FUNDCODE", 2100, "", Qt::AlignLeft},
            {"Account Number", "Label8", "txtpayments_account_number", "account_number", 1600, "",
             Qt::AlignLeft},
            {"Payment For", "Label9", "txtpayments_payment_for", "payment_for", 2700, "",
             Qt::AlignLeft},
            {"Invoice Number", "Label10", "txtpayments_invoice_number", "invoice_number", 1500, "",
             Qt::AlignLeft},
            {"Payment Voucher", "Label11", "txtpayments_payment_voucher_number",
             "payment_voucher_number", 1700, "", Qt::AlignLeft},
            {"Payment Amount", "Label12", "txtpayments_payment_amount", "payment_amount", 1700,
             "#,##0.00", Qt::AlignRight},
        };
        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        ph.height = 390;
        Section& detail = l->detail;
        detail.name = QStringLiteral("Detail");
        detail.height = 255;
        int x = 0;
        for (const Column& c : columns) {
            // The contract number heading is aligned left like its values; the other headings are
            // centred over their columns.
            ph.controls << MakeLabel(
                QLatin1String(c.label), QLatin1String(c.caption), x + 30, 60, c.width - 60, 250, 9,
                true, qstrcmp(c.label, "Label4") == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            Control f = MakeField(QLatin1String(c.control), QLatin1String(c.field), x + 30, 15,
                                  c.width - 60, 225, 8.5, false, c.align, QLatin1String(c.format));
            // Payment purpose and fund name are the two texts that may wrap and make the row
            // taller.
            f.canGrow = qstrcmp(c.field, "payment_for") == 0 || qstrcmp(c.field, "FUNDCODE") == 0;
            detail.controls << f;
            x += c.width;
        }
        ph.controls << MakeLine(QStringLiteral("Line11"), 0, 360, width);

        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 420;
        // Index 7 is the payment amount, the last entry of the table; a column added or moved
        // there needs a new index here.
        const int amount = width - columns[7].width;
        Control sum =
            MakeField(QStringLiteral("fldTotal"), QString(), amount + 30, 90, columns[7].width - 60,
                      250, 8.5, true, Qt::AlignRight, QStringLiteral("$#,##0.00"));
        // Turns the field, made without a name, into a sum over payment_amount.
        sum.kind = ControlKind::Sum;
        sum.field = QStringLiteral("payment_amount");
        // The rule starts 2000 left of the amount column and runs to the right edge: with a 1700
        // column it is 3700 long. The caption below it ends 60 before that column.
        rf.controls << MakeLine(QStringLiteral("Line12"), amount - 2000, 30, width - amount + 2000)
                    << MakeLabel(QStringLiteral("Label3"), QStringLiteral("Total Amount:"),
                                 amount - 2000, 90, 1940, 250, 9, true, Qt::AlignRight)
                    << sum;
        return l;
    }();
    return layout;
}

// Builds the statement from the criteria. A contract number takes precedence, and a date range
// given along with it is ignored. The current date is passed in, so the range does not depend on a
// clock read here.
RunnerPlan ContractPaymentPlan(const Criteria& criteria, const QDate& today)
{
    RunnerPlan plan;
    // Holds the bare condition; the word where is added at the end, once it is known whether there
    // is anything to put after it.
    QString condition;
    if (!criteria.key(0).isEmpty())
        condition =
            QStringLiteral(" contract_number = ") + Sql::quote(criteria.key(0)) + QLatin1Char(' ');
    else if (const auto range = DateFilterRange(criteria, today))
        condition = DateCondition(QStringLiteral("payment_date"), *range);
    QString sql = QStringLiteral(
        "SELECT contract_number, payment_date, fund_code, (SELECT fund_name FROM fund_code WHERE "
        "payments.fund_code = fund_code.fund_code) as FUNDCODE, account_number, payment_for, "
        "invoice_number, payment_voucher_number, payment_amount FROM payments ");
    // Trimmed because a condition may carry blanks at its ends. The test comes before the
    // restriction to own contracts is added, so the question is also put to a user who will see
    // only part of the payments. The statement is still completed, ready for a Yes.
    if (condition.trimmed().isEmpty()) {
        plan.question = QStringLiteral("You have chosen to view all Contract Payments.\n"
                                       "Press Yes to continue or No to Cancel.");
        plan.questionTitle = QStringLiteral("No Criteria Given");
        // Leaves nothing behind, not even blanks, since the tests below use isEmpty and would
        // otherwise add a stray and or where.
        condition.clear();
    }
    // An empty text means no restriction. Otherwise it stands alone or follows an earlier
    // condition after and. No blank is put between and and the text, so the text has to bring its
    // own.
    if (const QString own = OwnContractsOnly(criteria, QStringLiteral("payments.contract_number"));
        !own.isEmpty())
        condition += (condition.isEmpty() ? QString() : QStringLiteral(" and")) + own;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    // Sorting by a column that is not selected works because payments is the only table in the
    // outer query. With no condition the statement simply reads from payments and sorts.
    plan.sql = sql + QStringLiteral(" ORDER BY payments.payment_number");
    return plan;
}

} // namespace qv::reports
