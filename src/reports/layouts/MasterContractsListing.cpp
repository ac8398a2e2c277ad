/*
 * Prepares a landscape contract list in two independent halves: a layout with its columns and
 * groups, and a plan holding the SQL and a possible question to the user. They meet only in the
 * column names, since the fields named in the layout must appear in the SELECT list, including the
 * aliases for looked-up descriptions. The grouping on contract_type likewise relies on the plan
 * sorting by that column first. Changing a name or the sort order on one side therefore means
 * changing the other.
 */
#include "MasterContractsListing.h"

#include "CompanyHeader.h"

namespace qv::reports
{

std::shared_ptr<const Layout> MasterContractsListingLayout()
{
    // Built on the first call and shared afterwards. It holds nothing that depends on the
    // criteria, which affect only the plan.
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arMCL");
        l->orientation = QPageLayout::Landscape;
        AddReportFrame(*l, QStringLiteral("Master Contracts Listing"));
        const int width = PrintableWidth(l->orientation);
        l->pageHeader.name = QStringLiteral("PageHeader");

        struct Column {
            const char* heading;
            const char* control;
            const char* field;
            int width;
            Qt::Alignment align;
            const char* format;
            bool grows;
        };
        // One table drives both headings and fields, so a column is added or moved in a single
        // place. The widths add up to 14400; they are not derived from the printable width, which
        // the bar and the rules use.
        const Column columns[] = {
            {"Contract Number", "txtcontracts_contract_number", "contract_number", 1400,
             Qt::AlignLeft, "", false},
            {"Contract Title", "txtcontracts_title", "title", 3200, Qt::AlignLeft, "", true},
            {"Project Number", "txtcontracts_project_number", "project_number", 1300, Qt::AlignLeft,
             "", false},
            {"Job Number", "txtcontracts_job_number", "job_number", 1200, Qt::AlignLeft, "", false},
            {"Work Order Number", "txtcontracts_work_order_number", "work_order_number", 1300,
             Qt::AlignLeft, "", false},
            {"Contract Manager", "txtcontracts_contract_manager", "contract_manager", 2000,
             Qt::AlignLeft, "", true},
            {"Criticality Level", "txtcontracts_criticality_level", "CriticalityLevel", 1500,
             Qt::AlignLeft, "", false},
            {"Priority", "txtcontracts_priority", "PriorityLU", 1300, Qt::AlignLeft, "", false},
            {"Award Date", "txtcontract_dates_award_date", "award_date", 1200, Qt::AlignHCenter,
             "mm/dd/yyyy", false},
        };

        Group type;
        Section& gh = type.header;
        gh.name = QStringLiteral("ghcontract_type");
        // Groups by the stored type number while the bar shows the looked-up ContractType text.
        // Two types with the same description therefore still count as separate groups.
        gh.groupField = QStringLiteral("contract_type");
        // The column headings sit in this group header and not in the page header, so without the
        // repeat a group running onto a new page would have none there.
        gh.repeatOnNewPage = true;
        gh.height = 990;
        Control bar = MakeLabel(QStringLiteral("Label20"),
                                QStringLiteral("Contract Type:") + QString(33, QLatin1Char(' ')), 0,
                                60, width, 300, 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
        bar.back = QColor(224, 224, 224);
        // The type's text is a separate field laid over the right half of the bar. It runs from
        // width / 2 + 100 to width - 100, so it stays inside the box.
        gh.controls << bar
                    << MakeField(QStringLiteral("txtContractType"), QStringLiteral("ContractType"),
                                 width / 2 + 100, 60, width / 2 - 200, 300, 9, true,
                                 Qt::AlignLeft | Qt::AlignVCenter)
                    << MakeBox(QStringLiteral("Shape2"), 0, 60, width, 300, Qt::transparent,
                               Qt::black);
        Section detail;
        detail.name = QStringLiteral("Detail");
        detail.height = 255;
        int x = 0;
        // Continues after Label20, the bar, so the nine headings become Label21 to Label29.
        int n = 21;
        for (const Column& c : columns) {
            // The heading and its field share x and width, which keeps them aligned. The first
            // columns start at 0, 1400, 4600 and 5900, each at the sum of the widths before it.
            Control heading =
                MakeLabel(QStringLiteral("Label%1").arg(n++), QLatin1String(c.heading), x, 450,
                          c.width, 450, 9, true, Qt::AlignHCenter | Qt::AlignBottom);
            heading.wordWrap = true;
            gh.controls << heading;
            Control field = MakeField(QLatin1String(c.control), QLatin1String(c.field), x, 15,
                                      c.width, 225, 8.5, false, c.align, QLatin1String(c.format));
            field.canGrow = c.grows;
            detail.controls << field;
            x += c.width;
        }
        gh.controls << MakeLine(QStringLiteral("Line11"), 0, 930, width);
        type.footer.name = QStringLiteral("gfcontract_type");
        type.footer.height = 240;
        type.footer.controls << MakeLine(QStringLiteral("Line12"), 0, 60, width);
        l->groups << type;
        // The assignment copies the section, so it has to come after the loop that fills it.
        l->detail = detail;
        l->reportFooter.name = QStringLiteral("ReportFooter");
        return l;
    }();
    return layout;
}

RunnerPlan MasterContractPlan(const Criteria& criteria, const QDate& today)
{
    QString condition;
    QString joining;
    // Without a date range both strings stay empty, and the WHERE clause ends after the join
    // between the two tables. Setting them together avoids an "and" with nothing behind it.
    if (const auto range = DateFilterRange(criteria, today)) {
        condition = DateCondition(QStringLiteral("award_date"), *range);
        joining = QStringLiteral(" and ");
    }
    RunnerPlan plan;
    // The user is asked to confirm only when no date condition was built. The restriction to own
    // contracts is added later and has no influence on this.
    if (condition.trimmed().isEmpty()) {
        plan.question = QStringLiteral("You have chosen to view all Contract Records.\n"
                                       "Press Yes to continue or No to Cancel.");
        plan.questionTitle = QStringLiteral("No Criteria Given");
    }
    // The descriptions come from subqueries, so a contract whose type, level or priority has no
    // lookup entry still prints, with that text null. The join to contract_dates is stricter: a
    // contract without a row there is left out. The final sort puts equal types next to each other
    // for the grouping, then orders by award date.
    plan.sql =
        QStringLiteral(
            "SELECT contracts.contract_type, contracts.contract_number, contracts.title, ") +
        QStringLiteral("(SELECT Lookup_Table.Description FROM Lookup_Table Where "
                       "contracts.contract_type = Lookup_Table.record_no) as ContractType, ") +
        QStringLiteral("contracts.project_number, contracts.job_number, "
                       "contracts.work_order_number, contracts.contract_manager, ") +
        QStringLiteral(
            "contracts.criticality_level, (SELECT Lookup_Table.Description FROM Lookup_Table Where "
            "contracts.criticality_level = Lookup_Table.record_no) as CriticalityLevel, ") +
        QStringLiteral("contracts.priority, (SELECT Lookup_Table.Description FROM Lookup_Table "
                       "Where contracts.priority = Lookup_Table.record_no) as PriorityLU, ") +
        QStringLiteral("contract_dates.award_date, contract_dates.contract_number FROM contracts, "
                       "contract_dates ") +
        QStringLiteral("WHERE contracts.contract_number = contract_dates.contract_number ") +
        joining + condition +
        AndOwnContractsOnly(criteria, QStringLiteral("contracts.contract_number")) +
        QStringLiteral(" ORDER BY contracts.contract_type, contracts.contract_type, "
                       "contract_dates.award_date");
    return plan;
}

} // namespace qv::reports
