/*
 * Builds the landscape layout of contract billings grouped by client, and the plan with the query
 * that feeds it. The plan turns the first usable criterion into a condition, or returns a message
 * instead of a statement. The query sorts by client number because the group breaks on that field.
 * Invoiced, tax and received amounts are summed by Sum controls, while line totals and balances,
 * which no field holds, are computed in the format hook. Their sums live in the run's data as
 * whole cents, zeroed at the start of the report and, for the client, after each client footer.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "core/database/Sql.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportRun.h"

#include <cmath>

namespace qv::reports
{

namespace
{

// Amounts in whole cents, a Null or unreadable amount as 0, so that totals
// add up exactly.
qint64 cents(const QVariant& v)
{
    // Rounding matters because an amount may sit just below its cent value as a double: 19.99 *
    // 100 comes out slightly under 1999, and cutting it off would lose a cent.
    const auto n = AsNumber(v);
    return n ? std::llround(*n * 100) : 0;
}

QString money(qint64 c, const char* format)
{
    // Cents become a fraction again just for display: 123456 is formatted from 1234.56.
    return FormatValue(double(c) / 100.0, QLatin1String(format));
}

qint64& total(ReportRun& run, const char* key)
{
    // Returns a reference into the variant's own storage, so callers can add to it in place. The
    // first use stores a qint64, and the cast below holds only while the key keeps that type;
    // putting an int or a double under the same key elsewhere would break it.
    QVariant& v = run.data(QLatin1String(key));
    if (!v.isValid())
        v = qint64(0);
    return *static_cast<qint64*>(v.data());
}

} // namespace

std::shared_ptr<const Layout> ContractBillingLayout()
{
    // Built on the first call and then shared. The hooks capture nothing and keep their sums in
    // the run, so one run's figures do not reach the layout.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractBilling");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Contract Billing Report"));
        const int width = PrintableWidth(l->orientation);
        l->pageHeader.name = QStringLiteral("PageHeader");

        struct Column {
            const char* caption;
            const char* label;
            const char* control;
            const char* field; // empty: written by the hooks
            int width;
            const char* format;
            Qt::Alignment align;
        };
        // The totals refer to these entries by index, so inserting or moving a column means
        // renumbering them. The widths add up to 14400 twips, which is ten inches; a wider column
        // has to be made up for elsewhere to keep the table within the page.
        const Column columns[] = {
            {"Record Number", "Label4", "txtcontract_billing_record_number", "record_number", 900,
             "", Qt::AlignRight},
            {"Invoice Number", "Label6", "txtcontract_billing_invoice_no", "invoice_no", 1200, "",
             Qt::AlignLeft},
            {"Contract Number", "Label7", "txtcontract_clients_contract_number", "contract_number",
             1300, "", Qt::AlignLeft},
            {"Job Number", "Label8", "txtcontract_billing_job_number", "job_number", 1100, "",
             Qt::AlignLeft},
            {"Work Order No.", "Label9", "txtcontract_billing_work_order_no", "work_order_no", 1100,
             "", Qt::AlignLeft},
            {"Invoice Date", "Label10", "txtcontract_billing_date_invoiced", "date_invoiced", 1000,
             "mm/dd/yyyy", Qt::AlignHCenter},
            {"Due Date", "Label11", "txtcontract_billing_due_date", "due_date", 1000, "mm/dd/yyyy",
             Qt::AlignHCenter},
            {"Invoice Amount", "Label14", "txtcontract_billing_amount_invoiced", "amount_invoiced",
             1200, "#,##0.00", Qt::AlignRight},
            {"Tax Amount", "Label15", "txtcontract_billing_tax_amount", "tax_amount", 1050,
             "#,##0.00", Qt::AlignRight},
            {"Total Amount", "Label16", "fldTotalAmt", "", 1200, "#,##0.00", Qt::AlignRight},
            {"Date Received", "Label17", "txtcontract_billing_date_received", "date_received", 1000,
             "mm/dd/yyyy", Qt::AlignHCenter},
            {"Amount Received", "Label12", "txtcontract_billing_amount_received", "amount_received",
             1250, "#,##0.00", Qt::AlignRight},
            {"Balance Due", "Label18", "fldBalance", "", 1100, "#,##0.00", Qt::AlignRight},
        };
        // Sums under their columns: (column, client sum, report sum, field)
        struct Total {
            int column;
            const char* client;
            const char* report;
            const char* field;
        };
        // Rows with an empty field are the computed columns. Their control names must match those
        // the format hook writes to, in the client footer and in the report footer.
        const Total totals[] = {
            {7, "Field7", "fldTotal", "amount_invoiced"},
            {8, "Field8", "Field4", "tax_amount"},
            {9, "fldClientTotal", "fldGrandTotal", ""},
            {11, "Field10", "Field6", "amount_received"},
            {12, "fldClientBalance", "fldGrandBalance", ""},
        };

        Group client;
        Section& gh = client.header;
        // The client sums name this group in sumGroup, so the two strings must stay the same.
        gh.name = QStringLiteral("ghClient");
        gh.groupField = QStringLiteral("client_number");
        gh.repeatOnNewPage = true;
        gh.height = 930;
        // The caption ends where the client's name starts, just left of the
        // middle of the grey bar.
        gh.controls << MakeBox(QStringLiteral("shpClient"), 0, 60, width, 300,
                               QColor(224, 224, 224), Qt::transparent)
                    << MakeLabel(QStringLiteral("Label20"), QStringLiteral("Client -"), 0, 60,
                                 width / 2 - 960, 300, 9, true, Qt::AlignRight | Qt::AlignVCenter)
                    << MakeField(QStringLiteral("txtamendments_amendment_number"),
                                 QStringLiteral("ClientName"), width / 2 - 900, 60, width / 2 + 800,
                                 300, 9, true, Qt::AlignLeft | Qt::AlignVCenter);
        Section& detail = l->detail;
        detail.name = QStringLiteral("Detail");
        detail.height = 255;
        // Keeps the left edge of each column, so that the footers line up with the detail whatever
        // the widths are.
        QList<int> lefts;
        int x = 0;
        for (const Column& c : columns) {
            lefts << x;
            // The captions are 450 high and wrap, so that one like "Amount Received" can take two
            // lines in a narrow column; bottom alignment keeps the shorter ones level with them,
            // above the rule at 900.
            Control caption = MakeLabel(
                QLatin1String(c.label), QLatin1String(c.caption), x, 420, c.width, 450, 9, true,
                (qstrcmp(c.label, "Label4") == 0 ? Qt::AlignLeft : Qt::AlignHCenter) |
                    Qt::AlignBottom);
            caption.wordWrap = true;
            gh.controls << caption;
            // The field is inset by 30 on both sides. The total of a column starts at the column's
            // edge but is 30 narrower, so both end at the same place: for Invoice Amount, at 7600
            // + 1200 - 30 = 8770.
            Control f = MakeField(QLatin1String(c.control), QLatin1String(c.field), x + 30, 15,
                                  c.width - 60, 225, 8.5, false, c.align, QLatin1String(c.format));
            detail.controls << f;
            x += c.width;
        }
        gh.controls << MakeLine(QStringLiteral("Line11"), 0, 900, width);

        Section& gf = client.footer;
        gf.name = QStringLiteral("gfClient");
        gf.height = 420;
        // Left edge of Invoice Amount, the first column with a total: 7600 with the present
        // widths. The rules start here and the footer captions end 60 before it.
        const int amounts = lefts.at(7);
        gf.controls << MakeLine(QStringLiteral("Line12"), amounts, 30, width - amounts)
                    << MakeLabel(QStringLiteral("Label19"), QStringLiteral("Client Total Amounts:"),
                                 0, 90, amounts - 60, 250, 9, true, Qt::AlignRight);
        Section& rf = l->reportFooter;
        rf.name = QStringLiteral("ReportFooter");
        rf.height = 420;
        rf.controls << MakeLine(QStringLiteral("Line13"), amounts, 30, width - amounts)
                    << MakeLabel(QStringLiteral("Label3"), QStringLiteral("Grand Total Amounts:"),
                                 0, 90, amounts - 60, 250, 9, true, Qt::AlignRight);
        for (const Total& t : totals) {
            const Column& c = columns[t.column];
            Control ct =
                MakeField(QLatin1String(t.client), QString(), lefts.at(t.column), 90, c.width - 30,
                          250, 8.5, true, Qt::AlignRight, QStringLiteral("$#,##0.00"));
            // The report total starts as a copy of the client total, with the same place and
            // format, and differs in its name and in having no sumGroup, which leaves it to run
            // over the whole report.
            Control rt = ct;
            rt.name = QLatin1String(t.report);
            // Without a field both controls stay plain fields with no source, and the format hook
            // supplies their text.
            if (*t.field) {
                ct.kind = rt.kind = ControlKind::Sum;
                ct.field = rt.field = QLatin1String(t.field);
                ct.sumGroup = QStringLiteral("ghClient");
            }
            gf.controls << ct;
            rf.controls << rt;
        }
        l->groups << client;

        // Line totals and balances, and their sums per client and for the
        // report, in whole cents.
        l->hooks.reportStart = [](ReportRun& run) {
            for (const char* k : {"grandTotal", "grandBalance", "clientTotal", "clientBalance"})
                total(run, k) = 0;
        };
        // The bands are told apart by name, so renaming a section means changing it here as well.
        // Details add to the sums before the footers print them, which relies on a footer being
        // formatted after the last detail it covers.
        l->hooks.format = [](ReportRun& run, Band& band) {
            if (band.name == QLatin1String("Detail")) {
                // An invoice of 1,000.00 with 80.00 tax makes a line of 108000 cents; with 500.00
                // received the balance is 58000, printed as 580.00. A Null amount counts as 0, so
                // an unpaid invoice shows its full total as the balance, and an overpaid one gives
                // a negative balance.
                const qint64 line = cents(run.value(QStringLiteral("amount_invoiced"))) +
                                    cents(run.value(QStringLiteral("tax_amount")));
                const qint64 balance = line - cents(run.value(QStringLiteral("amount_received")));
                total(run, "grandTotal") += line;
                total(run, "clientTotal") += line;
                total(run, "grandBalance") += balance;
                total(run, "clientBalance") += balance;
                band.setText(QStringLiteral("fldTotalAmt"), money(line, "#,##0.00"));
                band.setText(QStringLiteral("fldBalance"), money(balance, "#,##0.00"));
            } else if (band.name == QLatin1String("gfClient")) {
                band.setText(QStringLiteral("fldClientTotal"),
                             money(total(run, "clientTotal"), "$#,##0.00"));
                band.setText(QStringLiteral("fldClientBalance"),
                             money(total(run, "clientBalance"), "$#,##0.00"));
                // The client sums are cleared after they are printed, so that the next client
                // starts from 0; the grand sums run on to the report footer.
                total(run, "clientTotal") = 0;
                total(run, "clientBalance") = 0;
            } else if (band.name == QLatin1String("ReportFooter")) {
                band.setText(QStringLiteral("fldGrandTotal"),
                             money(total(run, "grandTotal"), "$#,##0.00"));
                band.setText(QStringLiteral("fldGrandBalance"),
                             money(total(run, "grandBalance"), "$#,##0.00"));
            }
        };
        return l;
    }();
    return layout;
}

// Criteria are tried in a fixed order: contract number, client number, then the range of invoice
// dates. The first that gives a condition is used and the others are ignored, so a contract chosen
// together with a date range lists the contract's billings of every date.
RunnerPlan ContractBillingPlan(const Criteria& criteria, const QDate& today)
{
    RunnerPlan plan;
    QString condition;
    const QString client = criteria.key(1);
    if (!criteria.key(0).isEmpty()) {
        // The contract number is compared as text and goes through Sql::quote, which a number with
        // letters or a quote mark in it needs.
        condition = QStringLiteral(" contract_clients.contract_number = ") +
                    Sql::quote(criteria.key(0)) + QLatin1Char(' ');
    } else if (const auto n = Sql::number(client); !client.isEmpty() && n) {
        // The statement gets the text Sql::number returned, not the key as entered. A client key
        // that does not read as a number falls through to the date range instead of ending the
        // search.
        condition = QStringLiteral(" contract_clients.client_number = ") + *n + QLatin1Char(' ');
    } else if (const auto range = DateFilterRange(criteria, today)) {
        // The column is named without its table, so it may exist in just one of the two tables of
        // the query, or the name becomes ambiguous.
        condition = DateCondition(QStringLiteral("date_invoiced"), *range);
    }
    // Trimming makes a condition of mere blanks count as missing too. The plan then leaves with a
    // message and an empty statement, so the report is not run over the whole table.
    if (condition.trimmed().isEmpty()) {
        plan.message =
            QStringLiteral("You must choose a Contract, Client, or Invoice date for this report.");
        plan.messageTitle = QStringLiteral("Missing Criteria");
        return plan;
    }
    // Billings are matched to contract_clients on contract and client together, so one without
    // such a pair is left out. The client's name comes from a subselect, which keeps the row with
    // a Null name when the client is not found. The restriction to own contracts is appended
    // straight after the condition, so it has to bring its own "and" or be empty. Sorting by
    // client first keeps a client's rows together; otherwise the group would break and print its
    // totals several times.
    plan.sql =
        QStringLiteral("SELECT contract_billing.contract_number, contract_billing.client_number, "
                       "(SELECT organization_name FROM clients WHERE "
                       "contract_billing.client_number = clients.client_number) as ClientName, "
                       "contract_billing.record_number, contract_billing.invoice_no, "
                       "contract_billing.job_number, "
                       "contract_billing.work_order_no, contract_billing.date_invoiced, "
                       "contract_billing.due_date, "
                       "contract_billing.amount_invoiced, contract_billing.tax_amount, "
                       "contract_billing.amount_received, "
                       "contract_billing.date_received FROM contract_clients, contract_billing "
                       "WHERE contract_clients.contract_number = contract_billing.contract_number "
                       "AND contract_clients.client_number = contract_billing.client_number ") +
        QStringLiteral(" and ") + condition +
        AndOwnContractsOnly(criteria, QStringLiteral("contract_billing.contract_number")) +
        QStringLiteral(" ORDER BY contract_billing.client_number, contract_billing.record_number");
    return plan;
}

} // namespace qv::reports
