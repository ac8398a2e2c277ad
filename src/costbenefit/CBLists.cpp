/*
 * Describes what the record window shows in its lists: which values are read for analyses, costs
 * and benefits, under which headings, and with which text when there are none. Nothing is queried
 * here; each function returns a spec holding statement text and small functions that turn fetched
 * values into cells. Those functions read the values by position, so the order of a select list,
 * its headings and the cell code must change together. Costs and benefits share one layout: the
 * record's number first, its title second.
 */
#include "CBLists.h"

#include "core/Globals.h"
#include "core/LineBreaks.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/ListFormats.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

using records::AsDate;
using records::AsNumber;
using records::CategoryRow;
using records::CategorySpec;
using records::CellText;
using records::ListColumn;

namespace
{

const QString kNewRecord = QStringLiteral("New Record");

// A money column as the lists show it: empty counts as 0.
QString money(const records::CategoryValues& rs, int i)
{
    const QString t = CellText(rs, i).trimmed();
    return FormatNumber(t.isEmpty() ? 0.0 : t.toDouble(), MoneyFormat());
}

// Item or description trimmed; "New Record" when not stored.
CategoryRow named(const records::CategoryValues& rs)
{
    CategoryRow row;
    row.treeKey = row.listKey = CellText(rs, 0);
    // Only a null counts as not stored; a title made of blanks is trimmed to an empty text and
    // does not become "New Record".
    const bool none = rs.value(1).isNull();
    row.treeText = none ? kNewRecord : CellText(rs, 1).trimmed();
    row.listText = none ? kNewRecord : CellText(rs, 1).trimmed();
    return row;
}

} // namespace

records::ParentListSpec AnalysisList()
{
    records::ParentListSpec l;
    l.rootKey = QStringLiteral("H");
    l.rootText = QStringLiteral("CB/RA");
    l.viewCaption = QStringLiteral("Display Completed CB/RA");
    l.listFrom =
        QStringLiteral("cost_benefit_risk_analysis left outer join lookup_table on "
                       "cost_benefit_risk_analysis.criticality_level = lookup_table.record_no");
    // The analyst's name is joined with the standard operator both engines
    // understand; a missing half leaves the other.
    l.listValues = {
        QStringLiteral("cost_benefit_risk_analysis.description"), QStringLiteral("analysis_date"),
        QStringLiteral("(select trim(coalesce(first_name, '') || ' ' || coalesce(last_name, '')) "
                       "from security where cost_benefit_risk_analysis.analyst_id = user_id)"),
        QStringLiteral("lookup_table.description"), QStringLiteral("CBA_number")};
    l.listCondition = [](bool showCompleted) {
        return records::ParentListCondition(QStringLiteral("cost_benefit_risk_analysis"),
                                            QStringLiteral("completion_date"), showCompleted, true);
    };
    ListColumn description{QStringLiteral("Description")};
    description.text = [](const QVariant& v) { return v.isNull() ? kNewRecord : TextForm(v); };
    ListColumn date = AsDate({QStringLiteral("Analysis Date"), true});
    date.text = [](const QVariant& v) {
        const QString shown = records::ListDateCell(v).trimmed();
        return shown.isEmpty() ? QStringLiteral(" ") : shown;
    };
    // Same order as listValues, which ends with one value more: CBA_number has no heading of its
    // own.
    l.columns = {
        description, date, {QStringLiteral("Analyst")}, {QStringLiteral("Criticality Level")}};
    l.emptyText = QStringLiteral("No Cost-Benefit/Risk Analysis");
    return l;
}

CategorySpec CostCategory()
{
    CategorySpec c;
    c.caption = QStringLiteral("Costs");
    // The text stops at the equals sign, so the analysis number has to be appended before it can
    // run.
    c.select = QStringLiteral(
        "select cost_number, item, cost, description from costs where CBA_number = ");
    c.keyCondition = QStringLiteral("cost_number");
    c.columns = {{QStringLiteral("Item")},
                 AsNumber({QStringLiteral("Cost")}),
                 {QStringLiteral("Description")}};
    c.emptyText = QStringLiteral("No Cost Information");
    c.row = [](const records::CategoryValues& rs) {
        CategoryRow row = named(rs);
        // The cells after the Item, in heading order. OneLineText joins a description typed over
        // two lines, so "one" above "two" reads "one two".
        row.subItems = {money(rs, 2), OneLineText(CellText(rs, 3))};
        return row;
    };
    return records::Listed(std::move(c), {"item", "cost", "description"});
}

CategorySpec BenefitCategory()
{
    CategorySpec c;
    c.caption = QStringLiteral("Benefits");
    c.select = QStringLiteral(
        "select benefit_number, description, benefit_amount from benefits where CBA_number = ");
    c.keyCondition = QStringLiteral("cost_number");
    c.columns = {{QStringLiteral("Description")}, AsNumber({QStringLiteral("Benefit Amount")})};
    c.emptyText = QStringLiteral("No Benefit Information");
    c.row = [](const records::CategoryValues& rs) {
        CategoryRow row = named(rs);
        row.subItems = {money(rs, 2)};
        return row;
    };
    c = records::Listed(std::move(c), {"description", "benefit_amount"});
    // Benefits are listed by cost, so keyCondition names the cost's column and the row's own
    // number is given here: benefit 6 of cost 5 is keyed by 6.
    c.rowKey = QStringLiteral("benefit_number");
    return c;
}

} // namespace qv
