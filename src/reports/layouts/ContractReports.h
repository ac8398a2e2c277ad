#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/windows/ReportCriteria.h"

#include <QDate>
#include <QString>
#include <memory>

namespace qv::reports
{

// What a contract report's runner makes of the criteria and today: the
// statement to run, or a message that stops the run, or a question whose
// No stops it.
struct ContractReportPlan {
    QString sql;
    QString message; // shown with the information icon; nothing runs
    QString messageTitle;
    QString question; // asked with Yes and No
    QString questionTitle;
    QString contractNumber; // the layout's ContractNumber, where it has one
};

// Contract Record: the contract's own fields, then its fifteen kinds of
// sub-record, each kind a sub-report that reads its own rows.
std::shared_ptr<const Layout> ContractRecordLayout(); // arContractRecord
ContractReportPlan ContractRecordPlan(const Criteria& criteria);

// Contract Billing Report: invoices grouped by client, with line, client and
// grand totals.
std::shared_ptr<const Layout> ContractBillingLayout(); // arContractBilling
ContractReportPlan ContractBillingPlan(const Criteria& criteria, const QDate& today);

// Contract Payment Report: one line per payment and their total.
std::shared_ptr<const Layout> ContractPaymentLayout(); // arContractPayment
ContractReportPlan ContractPaymentPlan(const Criteria& criteria, const QDate& today);

// Contract Budget: each budget line with its details and their totals.
std::shared_ptr<const Layout> ContractBudgetLayout();        // arContractBudget
std::shared_ptr<const Layout> ContractBudgetDetailsLayout(); // arContractBudget_1
ContractReportPlan ContractBudgetPlan(const Criteria& criteria);
// The statement of one budget line's details.
QString ContractBudgetDetailsStatement(const QString& contractNumber, qint64 lineNumber);

// Contract Status Report: the contracts whose chosen kind of date lies in
// the window, with all fifteen of their dates.
std::shared_ptr<const Layout> ContractStatusLayout(); // arContractStatus
ContractReportPlan ContractStatusPlan(const Criteria& criteria, const QDate& today);
// The fifteen date columns a status report may select on, in list order.
const QStringList& ContractDateColumns();

// Statements are written with "{user}" where a user's name is shown; this
// puts in the database's expression for first and last name.
QString WithUserNames(QString sql);

} // namespace qv::reports
