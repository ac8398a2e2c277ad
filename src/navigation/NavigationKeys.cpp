#include "NavigationKeys.h"

#include "core/Globals.h"
#include "core/database/Sql.h"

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
    const char* start;
    const char* activeCondition;
    const char* inactiveCondition;
    bool owner;
    const char* order;
};

const std::array<TreeFamily, 6> kFamilies = {{
    {"CO", 4, "No Active Contracts", "No Completed Contracts",
     "select contracts.contract_number, contracts.title from contracts left outer join "
     "contract_dates on contracts.contract_number = contract_dates.contract_number ",
     " where (actual_completion_date is null or actual_completion_date >= ",
     " where (actual_completion_date < ", true, " order by title"},
    {"CL", 11, "No Active Clients", "No Inactive Clients",
     "select client_number, organization_name from clients ",
     " where (date_ended is null or date_ended >= ", " where (date_ended < ", false,
     " order by organization_name"},
    {"CB", 2, "No Active CB/RA", "No Completed CB/RA",
     "select CBA_number, description from cost_benefit_risk_analysis ",
     " where (completion_date is null or completion_date >= ", " where (completion_date < ", true,
     " order by description"},
    {"PR", 3, "No Active Proposals", "No Expired Proposals",
     "select proposal_number, title from proposals ",
     " where (expiration_date is null or expiration_date >= ", " where (expiration_date < ", true,
     " order by title"},
    {"PJ", 13, "No Active Projects", "No Completed Projects",
     "select project_number, project_title from projects ",
     " where (actual_completion_date is null or actual_completion_date >= ",
     " where (actual_completion_date < ", true, " order by project_title"},
    {"VE", 10, "No Active Vendors", "No Inactive Vendors",
     "select vendor_number, vendor_name from vendors ",
     " where (date_ended is null or date_ended >= ", " where (date_ended < ", false,
     " order by vendor_name"},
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
    if (!f || !f->owner || SecurityLevel != 1)
        return {};
    return Sql::ownOrOwnerless(CurrentUserID);
}

QString CategoryStatement(const QString& familyCode, bool active)
{
    const TreeFamily* f = find(familyCode);
    if (!f)
        return {};
    // Today at midnight: an item whose date is today is still active.
    QString sql = QLatin1String(f->start) +
                  QLatin1String(active ? f->activeCondition : f->inactiveCondition) + Sql::today() +
                  QStringLiteral(") ");
    if (const QString owner = OwnerCondition(familyCode); !owner.isEmpty())
        sql += QStringLiteral(" and  ") + owner + QStringLiteral(" ");
    return sql + QLatin1String(f->order);
}

} // namespace qv::nav
