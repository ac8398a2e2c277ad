/*
 * Builds the SQL text that renumbers or deletes a contract and runs none of it. A whole-contract
 * change takes one statement for each table of a fixed list, where the order of the list is the
 * order of execution. The delete of a single record instead comes from the contract window's page
 * table, which yields the statements together with the tree node to remove. Quoting and number
 * checks are left to the records engine, whose error becomes an empty optional here.
 */
#include "ContractStatements.h"

#include "contracts/window/frmContracts.h"
#include "core/ErrorHandler.h"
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

// Derived from the renumber list, so a table added there is also emptied on delete unless it is
// taken out here. The order is kept: 31 tables less 2 leaves 29, starting at amendments.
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

std::optional<records::ChildDeletePlan> RecordDeletePlan(int pageNumber,
                                                         const QString& contractNumber,
                                                         const QString& keyText,
                                                         const QString& reportPlanNumber)
{
    // Static because building the description once is enough, and because the page pointer below
    // points into it and must stay valid.
    static const records::WindowDescription window = ContractWindowDescription();
    const records::PageSpec* page = window.findPage(pageNumber);
    // An empty plan is a valid answer meaning there is nothing to delete, and differs from the
    // nullopt of a bad key. The key is not looked at on this path.
    if (!page || page->kind == records::PageKind::Parent)
        return records::ChildDeletePlan{};
    // The keys go in from the outermost to the innermost: contract, reporting plan, record. For
    // report 12 of plan 7 that is {contract, 7, 12}.
    try {
        records::ChildDeletePlan plan = records::PlanChildDelete(
            window, *page, {contractNumber, reportPlanNumber, keyText.trimmed()});
        // The one row a contract has of such a page is shown under the
        // page's own node, which stays.
        if (page->kind == records::PageKind::PerParent ||
            page->kind == records::PageKind::OnePerParent)
            plan.node.clear();
        return plan;
    } catch (const Error&) {
        // A key such as "1 or 1=1" ends here, before any statement text reaches the caller.
        return std::nullopt;
    }
}

std::optional<QStringList> RecordDeleteStatements(int pageNumber, const QString& contractNumber,
                                                  const QString& keyText,
                                                  const QString& reportPlanNumber)
{
    const auto plan = RecordDeletePlan(pageNumber, contractNumber, keyText, reportPlanNumber);
    // Keeps a refused key apart from a page without statements, which returns an empty list.
    if (!plan)
        return std::nullopt;
    return plan->statements;
}

} // namespace qv::contractops
