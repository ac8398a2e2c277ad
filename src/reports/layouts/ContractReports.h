#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/windows/ReportCriteria.h"

#include <QDate>
#include <QString>
#include <memory>

namespace qv::reports
{

// Contract Record: the contract's own fields, then its fifteen kinds of
// sub-record, each kind a sub-report that reads its own rows.
std::shared_ptr<const Layout> ContractRecordLayout(); // arContractRecord
RunnerPlan ContractRecordPlan(const Criteria& criteria);

// Contract Billing Report: invoices grouped by client, with line, client and
// grand totals.
std::shared_ptr<const Layout> ContractBillingLayout(); // arContractBilling
RunnerPlan ContractBillingPlan(const Criteria& criteria, const QDate& today);

// Contract Payment Report: one line per payment and their total.
std::shared_ptr<const Layout> ContractPaymentLayout(); // arContractPayment
RunnerPlan ContractPaymentPlan(const Criteria& criteria, const QDate& today);

// Contract Budget: each budget line with its details and their totals.
std::shared_ptr<const Layout> ContractBudgetLayout();        // arContractBudget
std::shared_ptr<const Layout> ContractBudgetDetailsLayout(); // arContractBudget_1
RunnerPlan ContractBudgetPlan(const Criteria& criteria);
// The statement of one budget line's details.
QString ContractBudgetDetailsStatement(const QString& contractNumber, qint64 lineNumber);

// Contract Status Report: the contracts whose chosen kind of date lies in
// the window, with all fifteen of their dates.
std::shared_ptr<const Layout> ContractStatusLayout(); // arContractStatus
RunnerPlan ContractStatusPlan(const Criteria& criteria, const QDate& today);
// The fifteen date columns a status report may select on, in list order.
const QStringList& ContractDateColumns();

// Statements are written with "{user}" where a user's name is shown; this
// puts in the database's expression for first and last name.
QString WithUserNames(QString sql);

} // namespace qv::reports
