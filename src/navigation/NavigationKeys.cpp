#include "NavigationKeys.h"

#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Sql.h"
#include "core/style/SqlRowSource.h"

#include <array>

namespace qv::nav
{

namespace
{

struct TreeFamily {
    const char* code;
    int image;
    const char* noActive;
    const char* noInactive;
    const char* table; // what the rows are read from
    const char* key;
    const char* caption;
    // The end date that makes a record inactive once it is past.
    const char* endDate;
    bool owner;
    // The key of the table the end date is joined from, if not the family's.
    const char* joinedKey = nullptr;
};

const std::array<TreeFamily, 6> kFamilies = {{
    {"CO", 4, "No Active Contracts", "No Completed Contracts",
     "contracts left outer join contract_dates on contracts.contract_number = "
     "contract_dates.contract_number",
     "contracts.contract_number", "contracts.title", "actual_completion_date", true,
     "contract_dates.contract_number"},
    {"CL", 11, "No Active Clients", "No Inactive Clients", "clients", "client_number",
     "organization_name", "date_ended", false},
    {"CB", 2, "No Active CB/RA", "No Completed CB/RA", "cost_benefit_risk_analysis", "CBA_number",
     "description", "completion_date", true},
    {"PR", 3, "No Active Proposals", "No Expired Proposals", "proposals", "proposal_number",
     "title", "expiration_date", true},
    {"PJ", 13, "No Active Projects", "No Completed Projects", "projects", "project_number",
     "project_title", "actual_completion_date", true},
    {"VE", 10, "No Active Vendors", "No Inactive Vendors", "vendors", "vendor_number",
     "vendor_name", "date_ended", false},
}};

const TreeFamily* find(const QString& code)
{
    for (const TreeFamily& f : kFamilies)
        if (code == QLatin1String(f.code))
            return &f;
    return nullptr;
}

} // namespace

bool IsReservedRecordNumber(const QString& number)
{
    for (const QString& own : {kCreateSuffix, kActiveSuffix, kInactiveSuffix})
        if (number.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ReservedRecordNumberText(const QString& noun)
{
    return noun + QStringLiteral(" can not be \"add\", \"_new\" or \"_old\": the navigation tree "
                                 "uses these for its own entries.");
}

int RecordImage(const QString& familyCode)
{
    const TreeFamily* f = find(familyCode);
    return f ? f->image : 0;
}

QString EmptyListCaption(const QString& familyCode, bool active)
{
    const TreeFamily* f = find(familyCode);
    if (!f)
        return QStringLiteral("No Records");
    return QLatin1String(active ? f->noActive : f->noInactive);
}

int EmptyListImage(const QString& familyCode)
{
    const TreeFamily* f = find(familyCode);
    return f ? f->image : 1;
}

QString OwnerCondition(const QString& familyCode)
{
    const TreeFamily* f = find(familyCode);
    return f && f->owner ? Sql::ownRecordsOnly() : QString();
}

CategoryRows CategoryRowsOf(const QString& familyCode, bool active)
{
    const TreeFamily* f = find(familyCode);
    if (!f)
        return {};
    // Today at midnight: an item whose date is today is still active.
    const QString end = QLatin1String(f->endDate);
    // The end date's own table: the joined one where the family has one, in
    // which a record without a row is active.
    const QString endTable = f->joinedKey ? QString::fromLatin1(f->joinedKey).section(u'.', 0, 0)
                                          : QString::fromLatin1(f->table);
    QString condition = active ? Sql::notBeforeToday(f->joinedKey ? QString() : endTable, end)
                               : Sql::beforeToday(endTable, end);
    if (const QString owner = OwnerCondition(familyCode); !owner.isEmpty())
        condition += QStringLiteral(" and ") + owner;
    return {QLatin1String(f->table), QLatin1String(f->key), QLatin1String(f->caption), condition,
            f->joinedKey ? QLatin1String(f->joinedKey) : QString()};
}

std::unique_ptr<SqlRowSource> CategorySource(const CategoryRows& rows, const QString& condition)
{
    auto source = std::make_unique<SqlRowSource>(rows.table, QStringList{rows.key, rows.caption}, 0,
                                                 condition);
    source->setOrder(1, Qt::AscendingOrder, SortAs::Text);
    // A small first count lets the first rows show at once, the rest being
    // counted after.
    source->setFirstCount(1000);
    if (!rows.joinedKey.isEmpty()) {
        // Each step of the count reads the joined table by its key from where
        // the last one ended. In caption order each row costs a look-up in
        // the joined table: marks lie closer, so that making one, or counting
        // from one to a row, stays a short step.
        source->setJoinedKey(rows.joinedKey);
        source->setMarkRows(1000);
    }
    return source;
}

QString CategoryStatement(const QString& familyCode, bool active)
{
    const CategoryRows rows = CategoryRowsOf(familyCode, active);
    if (rows.table.isEmpty())
        return {};
    // By caption without regard to case, as the category's list reads it:
    // records without a caption first, and those of one caption by number,
    // on every engine.
    return QStringLiteral("select %1, %2 from %3 where %4 order by %5%6, %1")
        .arg(rows.key, rows.caption, rows.table, rows.condition,
             CurrentDialect().foldCase(rows.caption), CurrentDialect().nullsPlace(true));
}

} // namespace qv::nav
