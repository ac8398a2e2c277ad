#include "ContractStatements.h"

#include "core/database/Sql.h"
#include "records/KeyCarry.h"

namespace qv::contractops
{

const QStringList& RenumberTables()
{
    static const QStringList tables = {
        QStringLiteral("vendor_history"),
        QStringLiteral("projects"),
        QStringLiteral("amendments"),
        QStringLiteral("contract_clauses"),
        QStringLiteral("compliance_req_tracking"),
        QStringLiteral("performance_bond"),
        QStringLiteral("waivers_exemptions_exceptions"),
        QStringLiteral("contract_financial_info"),
        QStringLiteral("payments"),
        QStringLiteral("encumbrances"),
        QStringLiteral("equipment_materials_purchase"),
        QStringLiteral("funds_recoup"),
        QStringLiteral("contract_budget"),
        QStringLiteral("contract_budget_detail"),
        QStringLiteral("contract_contacts"),
        QStringLiteral("subcontractors"),
        QStringLiteral("contract_deliverables"),
        QStringLiteral("performance_evaluations"),
        QStringLiteral("protests_issues"),
        QStringLiteral("contract_clients"),
        QStringLiteral("contract_billing"),
        QStringLiteral("contract_reports"),
        QStringLiteral("contract_reporting_plan"),
        QStringLiteral("contract_status"),
        QStringLiteral("contract_reviews"),
        QStringLiteral("contract_notes"),
        QStringLiteral("contract_flags"),
        QStringLiteral("contract_dates"),
        QStringLiteral("contract_coordination_approval"),
        QStringLiteral("contract_actions"),
        QStringLiteral("contracts"),
    };
    return tables;
}

const QStringList& DeleteTables()
{
    // The renumbered tables but the two whose rows outlive the contract.
    static const QStringList tables = [] {
        QStringList t = RenumberTables();
        t.removeAll(QStringLiteral("vendor_history"));
        t.removeAll(QStringLiteral("projects"));
        return t;
    }();
    return tables;
}

QString RenumberStatement(const QString& table, const QString& oldNumber, const QString& newNumber)
{
    return records::CarryStatement(table, QStringLiteral("contract_number"), oldNumber, newNumber);
}

QString DeleteContractStatement(const QString& table, const QString& contractNumber)
{
    return records::DeleteAcrossStatement(table, QStringLiteral("contract_number"), contractNumber);
}

PageTable PageTableOf(int pageNumber)
{
    switch (pageNumber) {
    case 2:
        return {QStringLiteral("contract_dates"), QStringLiteral("contract_number")};
    case 3:
        return {QStringLiteral("contract_actions"), QStringLiteral("action_number")};
    case 4:
        return {QStringLiteral("contract_coordination_approval"), QStringLiteral("record_no")};
    case 5:
        return {QStringLiteral("contract_flags"), QStringLiteral("flag_number")};
    case 6:
        return {QStringLiteral("contract_notes"), QStringLiteral("note_number")};
    case 7:
        return {QStringLiteral("contract_reviews"), QStringLiteral("review_no")};
    case 8:
        return {QStringLiteral("contract_status"), QStringLiteral("status_record_no")};
    case 9:
        return {QStringLiteral("contract_reporting_plan"), QStringLiteral("report_plan_no")};
    case 10:
        return {QStringLiteral("contract_reports"), QStringLiteral("report_number")};
    default:
        return {};
    }
}

std::optional<QStringList> RecordDeleteStatements(int pageNumber, const QString& contractNumber,
                                                  const QString& keyText,
                                                  const QString& reportPlanNumber)
{
    const PageTable page = PageTableOf(pageNumber);
    if (page.table.isEmpty())
        return QStringList();
    const QString contract = QStringLiteral("contract_number = ") + Sql::quote(contractNumber);
    // The dates page has one row per contract: its key is the contract.
    if (pageNumber == 2)
        return QStringList{QStringLiteral("delete from contract_dates where ") + contract};

    const std::optional<QString> key = Sql::number(keyText);
    if (!key)
        return std::nullopt;
    const QString own = QStringLiteral("delete from ") + page.table + QStringLiteral(" where ") +
                        page.keyField + QStringLiteral(" = ") + *key + QStringLiteral(" and ") +
                        contract;
    if (pageNumber == 9)
        return QStringList{QStringLiteral("delete from contract_reports where ") + contract +
                               QStringLiteral(" and report_plan_no = ") + *key,
                           own};
    if (pageNumber == 10 && !reportPlanNumber.trimmed().isEmpty()) {
        // Report numbers are unique over all plans, so a report shown
        // without a current plan is still found by its own number.
        const std::optional<QString> plan = Sql::number(reportPlanNumber);
        if (!plan)
            return std::nullopt;
        return QStringList{own + QStringLiteral(" and report_plan_no = ") + *plan};
    }
    return QStringList{own};
}

} // namespace qv::contractops
