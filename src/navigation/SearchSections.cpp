/*
 * Describes the searchable fields of each record family and turns a chosen field with its value
 * into an SQL condition. SectionFields copies the static field tables into SearchField values,
 * which a caller hands back to DateCondition or LookupCondition. Both build a plain comparison and
 * pass it to throughParent, which wraps it in a subselect when the field lies outside the join
 * table, the one SectionJoinTable picks. Neither reads LookupType, so the caller must choose the
 * function that fits the field. The conditions carry no leading "and".
 */
#include "SearchSections.h"

#include "core/Catalogue.h"
#include "core/database/Sql.h"

#include <QDateTime>

namespace qv
{

namespace
{

// The pointers refer to string literals. The order here is table, then column, the reverse of
// SearchField's.
struct FieldDef {
    const char* caption;
    const char* table;
    const char* column;
    std::int32_t lookupType; // -1: a date
};

// The order of rows in these tables is the order in which SectionFields returns them.
const std::vector<FieldDef> kClientFields = {
    {"Client Type", "clients", "client_type", 24},
    {"Organization Type", "clients", "organization_type", 57},
    {"Status", "clients", "status", 75},
    {"Status Date", "clients", "status_date", -1},
    {"Start Date", "clients", "date_started", -1},
    {"End Date", "clients", "date_ended", -1},
};

const std::vector<FieldDef> kAnalysisFields = {
    {"Criticality Level", "cost_benefit_risk_analysis", "criticality_level", 15},
    {"Priority", "cost_benefit_risk_analysis", "priority", 5},
    {"Risk Factor", "cost_benefit_risk_analysis", "risk_factor", 6},
};

// Two tables are mixed here. With contracts as the join table, the first five fields compare
// directly and the date fields go through the subselect of throughParent.
const std::vector<FieldDef> kContractFields = {
    {"Contract Type", "contracts", "contract_type", 43},
    {"Criticality Level", "contracts", "criticality_level", 15},
    {"Risk Factor", "contracts", "risk_factor", 6},
    {"Priority", "contracts", "priority", 5},
    {"Rating", "contracts", "rating", 9},
    {"Award Date", "contract_dates", "award_date", -1},
    {"Expiration Date", "contract_dates", "contract_expiration_date", -1},
    {"Planned Start Date", "contract_dates", "planned_start_date", -1},
    {"Planned Completion Date", "contract_dates", "planned_completion_date", -1},
    {"Required Completion Date", "contract_dates", "required_completion_date", -1},
    {"Actual Start Date", "contract_dates", "actual_start_date", -1},
    {"Actual Completion Date", "contract_dates", "actual_completion_date", -1},
    {"Agreement Date", "contract_dates", "agreement_date", -1},
    {"Effective Date", "contract_dates", "effective_date", -1},
    {"Date Signed", "contract_dates", "date_signed", -1},
    {"Termination Date", "contract_dates", "termination_date", -1},
    {"Renewal Date", "contract_dates", "renewal_date", -1},
    {"Performance Start Date", "contract_dates", "performance_start_date", -1},
    {"Performance Stop Date", "contract_dates", "performance_stop_date", -1},
};

const std::vector<FieldDef> kVendorFields = {
    {"Organization Type", "vendors", "organization_type", 30},
    {"Vendor Type", "vendors", "vendor_type", 47},
    {"Status", "vendors", "status", 71},
    {"Classification Type", "vendors", "classification", 34},
    {"Prequalified Date", "vendors", "date_prequalified", -1},
    {"Date Started", "vendors", "date_started", -1},
    {"Date Ended", "vendors", "date_ended", -1},
    {"Last Review Date", "vendors", "last_review_date", -1},
    {"Next Review Date", "vendors", "next_review_date", -1},
    {"Status Date", "vendors", "status_date", -1},
};

const std::vector<FieldDef> kProposalFields = {
    {"Effective Date", "proposals", "effective_date", -1},
    {"Bid Opening Date", "proposals", "bid_opening_date", -1},
    {"Closing Date", "proposals", "closing_date", -1},
    {"Planned Award Date", "proposals", "planned_award_date", -1},
    {"Award Notification Date", "proposals", "award_notification_date", -1},
    {"Expiration Date", "proposals", "expiration_date", -1},
    {"Selection Date", "proposals", "selection_date", -1},
    {"Acceptance Date", "proposals", "acceptance_date", -1},
    {"Date Approved", "proposals", "date_approved", -1},
    {"Proposal Type", "proposals", "proposal_type", 44},
};

// The four contract modules share one list. Null means that the module has no condition fields,
// which SectionFields turns into an empty list.
const std::vector<FieldDef>* fieldsOf(std::int32_t module)
{
    switch (module) {
    case ModClients:
        return &kClientFields;
    case ModCostBenefit:
        return &kAnalysisFields;
    case ModContracts:
    case ModContractFinancials:
    case ModContractContractors:
    case ModContractLegal:
        return &kContractFields;
    case ModVendors:
        return &kVendorFields;
    case ModProposals:
        return &kProposalFields;
    default:
        return nullptr;
    }
}

QString midnight(const QDate& d)
{
    return Sql::timestamp(QDateTime(d, QTime(0, 0)));
}

// A condition on a column of another table of the family holds for the rows
// whose head record has such a row.
QString throughParent(const SearchField& f, const QString& condition, const QString& joinTable,
                      const QString& parentKey)
{
    // Table names are compared without regard to case, so a mere difference in spelling adds no
    // subselect. Without a parent key there is no column to link by, and the condition keeps
    // naming its own table directly.
    if (f.TableName.compare(joinTable, Qt::CaseInsensitive) == 0 || parentKey.isEmpty())
        return condition;
    // For award_date with join table contracts and parent key K this gives " contracts.K in
    // (select contract_dates.K from contract_dates where contract_dates.award_date >= ...) ". Both
    // tables must have a column of that name, and the condition must begin with a blank because
    // "where" is added without one.
    return QLatin1Char(' ') + joinTable + QLatin1Char('.') + parentKey +
           QStringLiteral(" in (select ") + f.TableName + QLatin1Char('.') + parentKey +
           QStringLiteral(" from ") + f.TableName + QStringLiteral(" where") + condition +
           QStringLiteral(") ");
}

} // namespace

std::vector<SectionField> SectionFields(std::int32_t module)
{
    std::vector<SectionField> out;
    // The inner braces fill SearchField by position, so the column goes before the table. Swapping
    // them would still compile, as both are strings.
    if (const std::vector<FieldDef>* defs = fieldsOf(module))
        for (const FieldDef& d : *defs)
            out.push_back({QLatin1String(d.caption),
                           {d.lookupType, QLatin1String(d.column), QLatin1String(d.table)}});
    return out;
}

const std::vector<SectionItem>& SearchSectionItems()
{
    // Built once on first use, so the returned reference stays valid. Each item carries its own
    // module, so its place in the list need not follow the module numbers.
    static const std::vector<SectionItem> items = {
        {"Client Category", ModClients},
        {"Contract (Management) Category", ModContracts},
        {"Contract (Financial) Category", ModContractFinancials},
        {"Contract (Contractors) Category", ModContractContractors},
        {"Contract (Legal) Category", ModContractLegal},
        {"Cost-Benefit/Risk Analysis Category", ModCostBenefit},
        {"Project Category", ModProjects},
        {"Proposal Category", ModProposals},
        {"Vendor Category", ModVendors},
    };
    return items;
}

const char* CategoryCaption(std::int32_t module)
{
    // Indexed directly by module number, so the order must follow those numbers. The ampersand
    // marks the shortcut letter in Qt captions.
    static const char* const captions[] = {
        " C&lients",
        " Cost-&Benefit / Risk Analysis",
        " Contracts (&Management)",
        " &Vendors",
        " &Proposals",
        " &Projects",
        " Contracts (&Financial)",
        " Contracts (C&ontractors)",
        " Contracts (&Legal)",
    };
    // The upper bound belongs to the nine captions above and must change with them. Other numbers
    // give an empty string, never null.
    return module >= 0 && module <= 8 ? captions[module] : "";
}

QString SectionJoinTable(const std::vector<TableInfo>& tables)
{
    // front() on an empty vector is undefined, so this test has to come first. Only the first
    // entry decides the result.
    if (tables.empty())
        return {};
    return tables.front().ParentTable.isEmpty() ? tables.front().TableName
                                                : tables.front().ParentTable;
}

QString DateCondition(const SearchField& f, const QDate& from, const QDate& to,
                      const QString& joinTable, const QString& parentKey)
{
    // A missing date takes the value of the other, so after these two lines first is invalid only
    // when both were missing.
    QDate first = from.isValid() ? from : to;
    QDate last = to.isValid() ? to : from;
    if (!first.isValid())
        return {};
    // Dates given in reverse order would otherwise make a range that no row can meet.
    if (last < first)
        std::swap(first, last);
    // Whole days, whatever time of day a stored date carries.
    const QString column = f.TableName + QLatin1Char('.') + f.FieldName;
    // The upper bound is the midnight after the last day and is itself excluded. From 5 March to 7
    // March gives >= 5 March 00:00 and < 8 March 00:00, so a row stamped 7 March 16:30 is found; 5
    // March alone ends before 6 March 00:00.
    const QString condition = QLatin1Char(' ') + column + QStringLiteral(" >= ") + midnight(first) +
                              QStringLiteral("  and ") + column + QStringLiteral(" < ") +
                              midnight(last.addDays(1)) + QLatin1Char(' ');
    return throughParent(f, condition, joinTable, parentKey);
}

QString LookupCondition(const SearchField& f, const QString& valueKey, const QString& joinTable,
                        const QString& parentKey)
{
    // The statement receives the text that Sql::number returns, not valueKey itself. A key it
    // gives no number for yields no condition at all, rather than one that matches nothing.
    const std::optional<QString> key = Sql::number(valueKey);
    if (!key)
        return {};
    // For client_type and a number returned as 3 this is " clients.client_type = 3". Unlike the
    // date condition it has no trailing blank, so text appended to the unwrapped form must bring
    // its own.
    const QString condition = QLatin1Char(' ') + f.TableName + QLatin1Char('.') + f.FieldName +
                              QStringLiteral(" = ") + *key;
    return throughParent(f, condition, joinTable, parentKey);
}

} // namespace qv
