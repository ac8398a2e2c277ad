/*
 * Builds a report that prints one block of dates per contract, and the query that feeds it. A
 * single table of captions and column names drives both halves: the layout turns it into a grid of
 * labelled fields, and the plan accepts a date column for filtering only if the table holds it.
 * The layout is built once and shared, while a plan is made afresh from the criteria on each call.
 * The two halves meet through column names, so a field placed in the grid has to be among the
 * columns the query selects.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "reports/engine/ReportRun.h"

namespace qv::reports
{

namespace
{

struct DatePair {
    // Label text printed to the left of the date.
    const char* caption;
    // Serves as the field's data column, as the suffix of its control names and as an allowed
    // filter column, so it must be lower case and match a column in the plan's SELECT.
    const char* field;
};

// The fifteen dates, three to a row, in list order.
const DatePair kDates[] = {
    {"Award Date:", "award_date"},
    {"Expiration Date:", "contract_expiration_date"},
    {"Planned Start:", "planned_start_date"},
    {"Planned Completion:", "planned_completion_date"},
    {"Required Completion:", "required_completion_date"},
    {"Actual Start:", "actual_start_date"},
    {"Actual Completion:", "actual_completion_date"},
    {"Agreement Date:", "agreement_date"},
    {"Effective Date:", "effective_date"},
    {"Date Signed:", "date_signed"},
    {"Termination Date:", "termination_date"},
    {"Renewal Date:", "renewal_date"},
    {"Tickler Date:", "contract_tickler_date"},
    {"Performance Start:", "performance_start_date"},
    {"Performance Stop:", "performance_stop_date"},
};

} // namespace

// Built from the date table on the first call; later calls return the same list, so the reference
// stays valid until the program ends.
const QStringList& ContractDateColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const DatePair& d : kDates)
            out << QLatin1String(d.field);
        return out;
    }();
    return columns;
}

// Callers share one const layout, built on the first call. Changes for a single contract's block
// therefore belong in the print hook, which works on the band.
std::shared_ptr<const Layout> ContractStatusLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractStatus");
        l->orientation = QPageLayout::Portrait;
        AddReportFrame(*l, QStringLiteral("Contract Status Report"));
        const int width = PrintableWidth(l->orientation);
        l->pageHeader.name = QStringLiteral("PageHeader");
        l->reportFooter.name = QStringLiteral("ReportFooter");

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        constexpr int kColumn = 3600;
        constexpr int kCaption = 2000;
        constexpr int kRow = 270;
        // Places a caption and its field in one grid cell. Row 0 holds text, so it gets no date
        // format and may grow; the other rows are dates of fixed height.
        auto pair = [&](const char* caption, const char* field, int column, int row,
                        int fieldWidth) {
            const int x = column * kColumn;
            const int y = 90 + row * kRow;
            Control f =
                MakeField(QStringLiteral("txt") + QLatin1String(field), QLatin1String(field),
                          x + kCaption + 60, y, fieldWidth, 250, 8.5, false, Qt::AlignLeft,
                          row == 0 ? QString() : QStringLiteral("mm/dd/yyyy"));
            f.canGrow = row == 0;
            d.controls << MakeLabel(QStringLiteral("lbl") + QLatin1String(field),
                                    QLatin1String(caption), x, y, kCaption, 250, 9, true,
                                    Qt::AlignRight)
                       << f;
        };
        pair("Contract Number:", "contract_number", 0, 0, kColumn - kCaption - 90);
        // The title takes the rest of the row: it starts at 3600 + 2000 + 60 = 5660 and ends 60
        // short of the right edge.
        pair("Contract Title:", "title", 1, 0, width - kColumn - kCaption - 120);
        // The count must match the date table. Index 7, the agreement date, lands in column 1, row
        // 1 + 7 / 3 = 3, at y = 90 + 3 * 270 = 900.
        for (int i = 0; i < 15; ++i)
            pair(kDates[i].caption, kDates[i].field, i % 3, 1 + i / 3, kColumn - kCaption - 90);
        // One text row and five date rows: 90 + 1620 + 150 = 1860. The bottom line then sits at
        // 1800, where the side lines, 30 + 1770, also end.
        d.height = 90 + 6 * kRow + 150;
        d.controls << MakeLine(QStringLiteral("Line5"), 0, 30, width)
                   << MakeLine(QStringLiteral("Line9"), 0, d.height - 60, width)
                   << MakeLine(QStringLiteral("Line10"), 0, 30, 0, d.height - 90)
                   << MakeLine(QStringLiteral("Line11"), width, 30, 0, d.height - 90);
        // A long title makes the block taller: the frame follows it.
        l->hooks.beforePrint = [](ReportRun&, Band& band) {
            if (band.name != QLatin1String("Detail"))
                return;
            if (Control* c = band.control(QStringLiteral("Line9")))
                c->top = band.height - 60;
            // Both offsets repeat those of the design above, so the corners still meet: at a
            // height of 2130 the bottom line is at 2070 and the sides run from 30 to 2070.
            for (const char* side : {"Line10", "Line11"})
                if (Control* c = band.control(QLatin1String(side)))
                    c->height = band.height - 90;
        };
        return l;
    }();
    return layout;
}

// Returns either a statement to run or, when no condition can be formed, a message and title with
// the statement left unset.
RunnerPlan ContractStatusPlan(const Criteria& criteria, const QDate& today)
{
    RunnerPlan plan;
    // The column comes only from the window's own list of date types.
    const QString column = criteria.key(2).toLower();
    QString condition;
    // The column name becomes part of the SQL text, so it must match the list exactly; lowering
    // its case first lets "AWARD_DATE" pass. An unlisted column or a missing range leaves the
    // condition empty.
    if (ContractDateColumns().contains(column))
        if (const auto range = DateFilterRange(criteria, today))
            condition = DateCondition(column, *range);
    if (condition.trimmed().isEmpty()) {
        plan.message = QStringLiteral("You must select a date type to query on.");
        plan.messageTitle = QStringLiteral("Missing Date Type");
        return plan;
    }
    // The join drops contracts that have no row in contract_dates. The ownership clause follows
    // the condition with no "and" added here, so it has to bring its own.
    plan.sql =
        QStringLiteral(
            "SELECT contract_dates.contract_number, contract_dates.award_date, "
            "contract_dates.contract_expiration_date, contract_dates.planned_start_date, "
            "contract_dates.planned_completion_date, contract_dates.required_completion_date, "
            "contract_dates.actual_start_date, contract_dates.actual_completion_date, "
            "contract_dates.agreement_date, contract_dates.effective_date, "
            "contract_dates.date_signed, contract_dates.termination_date, "
            "contract_dates.renewal_date, "
            "contract_dates.contract_tickler_date, contract_dates.performance_start_date, "
            "contract_dates.performance_stop_date, contracts.title, contracts.contract_number "
            "FROM contract_dates, contracts WHERE contract_dates.contract_number = "
            "contracts.contract_number ") +
        QStringLiteral(" and ") + condition +
        AndOwnContractsOnly(criteria, QStringLiteral("contracts.contract_number")) +
        QStringLiteral(" ORDER BY contract_dates.contract_number");
    return plan;
}

} // namespace qv::reports
