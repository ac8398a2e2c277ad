/*
 * Builds the landscape budget report of one contract: its plan, its layout and the statement for
 * the rows nested under each budget line. ContractBudgetPlan turns the chosen contract into a
 * query that gives one row per budget line, sorted by line number, and the layout opens a group
 * for each line. As a row is fetched, a hook stores its contract and line number on the run. A
 * second hook reads the two back to build the nested report's statement with
 * ContractBudgetDetailsStatement, so the fetch has to come before the nested report is asked for
 * its source.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "core/database/Sql.h"
#include "reports/engine/ReportRun.h"

namespace qv::reports
{

std::shared_ptr<const Layout> ContractBudgetLayout()
{
    // Built on the first call and then shared: the lambda runs once, and later calls return the
    // same const layout. Nothing that belongs to a single run may be kept here; such values go
    // into the ReportRun that the hooks receive.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractBudget");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Contract Budget"));
        // Taken from the orientation set above, so that assignment has to stay ahead of this line.
        // The right-hand columns below are measured from this width.
        const int width = PrintableWidth(l->orientation);

        // The chosen contract on every page.
        Section& ph = l->pageHeader;
        ph.name = QStringLiteral("PageHeader");
        // The box runs from 60 to 390, which leaves 90 free below it. The title field starts at
        // 5760 and is width - 5820 wide, so it ends 60 short of the right edge.
        ph.height = 480;
        ph.controls << MakeBox(QStringLiteral("Shape1"), 0, 60, width, 330, Qt::transparent,
                               Qt::black)
                    << MakeLabel(QStringLiteral("Label16"), QStringLiteral("Contract Number:"), 60,
                                 105, 1700, 250, 9, true, Qt::AlignRight)
                    << MakeField(QStringLiteral("Field3"), QStringLiteral("contract_number"), 1820,
                                 105, 2300, 250, 9)
                    << MakeLabel(QStringLiteral("Label17"), QStringLiteral("Contract Title:"), 4200,
                                 105, 1500, 250, 9, true, Qt::AlignRight)
                    << MakeField(QStringLiteral("Field4"), QStringLiteral("title"), 5760, 105,
                                 width - 5820, 250, 9);

        // One group per budget line. It relies on the plan's ORDER BY line_number: rows of one
        // line that did not follow each other would open the group more than once.
        Group line;
        Section& gh = line.header;
        gh.name = QStringLiteral("ghLine_number");
        gh.groupField = QStringLiteral("line_number");
        // Stacked from the top: the grey bar from 60 to 360, the column captions from 420 to 670
        // and the rule at 690. The two side lines start at 360 and are 330 long, so they join the
        // bar to the rule.
        gh.height = 720;
        // These two widths place both the captions here and the fields in the detail, and the
        // accounting period gets what is left, width - 10000. A detail field starts 90 inside its
        // column and is 180 narrower: the commodity field runs from 6090 to 9910.
        const int itemWidth = 6000;
        const int commodityWidth = 4000;
        // The caption ends where the line's number starts, at the middle.
        gh.controls << MakeBox(QStringLiteral("shpBar"), 0, 60, width, 300, QColor(224, 224, 224),
                               Qt::transparent)
                    << MakeLabel(QStringLiteral("Label20"), QStringLiteral("Budget Line Number:"),
                                 0, 60, width / 2 + 40, 300, 9, true,
                                 Qt::AlignRight | Qt::AlignVCenter)
                    << MakeField(QStringLiteral("txtLine_number"), QStringLiteral("line_number"),
                                 width / 2 + 100, 60, 3000, 300, 9, true,
                                 Qt::AlignLeft | Qt::AlignVCenter)
                    << MakeBox(QStringLiteral("Shape2"), 0, 60, width, 300, Qt::transparent,
                               Qt::black)
                    << MakeLabel(QStringLiteral("Label5"), QStringLiteral("Line Item"), 0, 420,
                                 itemWidth, 250, 9, true, Qt::AlignHCenter)
                    << MakeLabel(QStringLiteral("Label6"), QStringLiteral("Commodity Code"),
                                 itemWidth, 420, commodityWidth, 250, 9, true, Qt::AlignHCenter)
                    << MakeLabel(QStringLiteral("Label18"), QStringLiteral("Accounting Period"),
                                 itemWidth + commodityWidth, 420,
                                 width - itemWidth - commodityWidth, 250, 9, true, Qt::AlignHCenter)
                    << MakeLine(QStringLiteral("Line11"), 0, 690, width)
                    << MakeLine(QStringLiteral("Line12"), 0, 360, 0, 330)
                    << MakeLine(QStringLiteral("Line13"), width, 360, 0, 330);
        line.footer.name = QStringLiteral("gfLine_number");
        // No control is put in the footer, so its height is the blank space between two budget
        // lines.
        line.footer.height = 240;
        // The group is a local object, so header and footer have to be complete before it is
        // appended.
        l->groups << line;

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        // The nested report starts at 330 and is 90 high, which gives the 420.
        d.height = 420;
        Control item = MakeField(QStringLiteral("txtcontract_budget_line_item"),
                                 QStringLiteral("line_item"), 90, 30, itemWidth - 180, 250, 9);
        item.canGrow = true;
        Control sub;
        sub.name = QStringLiteral("subDetails");
        sub.kind = ControlKind::SubReport;
        sub.left = 300;
        sub.top = 330;
        // Must equal the width that ContractBudgetDetailsLayout works out for itself, the
        // landscape width less 600. With left at 300 the nested table is centred under its line.
        sub.width = width - 600;
        sub.height = 90;
        sub.subLayout = ContractBudgetDetailsLayout();
        d.controls << item
                   << MakeField(QStringLiteral("txtcontract_budget_commodity_code"),
                                QStringLiteral("CommodityCode"), itemWidth + 90, 30,
                                commodityWidth - 180, 250, 9)
                   << MakeField(QStringLiteral("txtcontract_budget_accounting_period"),
                                QStringLiteral("AccountingPeriod"), itemWidth + commodityWidth + 90,
                                30, width - itemWidth - commodityWidth - 180, 250, 9)
                   << sub;
        l->reportFooter.name = QStringLiteral("ReportFooter");

        // Runs on a fetched row and keeps the two keys that the nested report needs. The contract
        // number goes into the run's properties, where the plan has already put the chosen one,
        // and the line number into the run's data.
        l->hooks.fetch = [](ReportRun& run) {
            run.properties()[QStringLiteral("ContractNumber")] =
                run.value(QStringLiteral("contract_number")).toString();
            run.data(QStringLiteral("line")) =
                run.value(QStringLiteral("line_number")).toLongLong();
        };
        // Only the line's details read the line's rows; the company box in
        // the report header reads its own.
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            // The name has to match the one given to the control in the detail. For other nested
            // reports the source is left as it came.
            if (control.compare(QLatin1String("subDetails"), Qt::CaseInsensitive) != 0)
                return;
            // Both values come from the fetch hook, so the statement belongs to the row fetched
            // last.
            source.statement = ContractBudgetDetailsStatement(
                run.properties().value(QStringLiteral("ContractNumber")).toString(),
                run.data(QStringLiteral("line")).toLongLong());
        };
        return l;
    }();
    return layout;
}

QString ContractBudgetDetailsStatement(const QString& contractNumber, qint64 lineNumber)
{
    // FUNDCODE holds the fund's name, not its code. As a subselect it yields null for a code
    // without a match and the row still prints, where an inner join would drop it. It may find at
    // most one fund per code.
    return QStringLiteral("SELECT detail_number, account_number, fund_code, (SELECT fund_name FROM "
                          "fund_code WHERE "
                          "contract_budget_detail.fund_code = fund_code.fund_code) as FUNDCODE, "
                          "estimated_need_amount, amount_requested, original_budgeted_amount, "
                          "revised_budgeted_amount, "
                          "amount_obligated, funds_obligation_date FROM contract_budget_detail "
                          "WHERE contract_number = ") +
           Sql::quote(contractNumber) + QStringLiteral(" and line_number = ") +
           Sql::number(lineNumber) +
           QStringLiteral(" ORDER BY contract_budget_detail.detail_number");
}

// Returns either a message without a statement, when no contract is chosen, or a statement for
// exactly one contract.
RunnerPlan ContractBudgetPlan(const Criteria& criteria)
{
    RunnerPlan plan;
    const QString number = criteria.key(0);
    if (number.isEmpty()) {
        plan.message = QStringLiteral("You must select a Contract.");
        plan.messageTitle = QStringLiteral("Missing Contract");
        return plan;
    }
    // Makes the number known to the run before any row is read; the fetch hook later writes the
    // row's own number under the same name.
    plan.properties[QStringLiteral("ContractNumber")] = number;
    // The inner join gives no row at all for a contract without budget lines. CommodityCode and
    // AccountingPeriod are aliases for looked-up texts and are what the detail prints; the
    // similarly named commodity_code and accounting_period columns hold the stored codes.
    plan.sql =
        QStringLiteral(
            "SELECT contracts.contract_number, contracts.title, contract_budget.contract_number, "
            "contract_budget.line_number, contract_budget.line_item, "
            "contract_budget.commodity_code, "
            "(SELECT Lookup_Table.Description FROM Lookup_Table Where "
            "contract_budget.commodity_code = Lookup_Table.record_no) as CommodityCode, "
            "contract_budget.accounting_period, (SELECT period_name FROM accounting_periods WHERE "
            "contract_budget.accounting_period = accounting_periods.accounting_period) as "
            "AccountingPeriod "
            "FROM contracts, contract_budget WHERE contracts.contract_number = "
            "contract_budget.contract_number and "
            "contract_budget.contract_number = ") +
        Sql::quote(number) +
        QStringLiteral(" ORDER BY contract_budget.line_number, contract_budget.line_number");
    return plan;
}

} // namespace qv::reports
