#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The statements that renumber and delete a contract, built as text with
// every contract number quoted through Sql::quote and every record number
// checked to be a number.
namespace qv::contractops
{

// The tables that hold a contract number, in the order a number change
// rewrites them; `contracts` is last, so that the contract row is the last
// to leave its old number.
const QStringList& RenumberTables();

// The tables a whole-contract delete empties of the contract's rows, in
// order; `contracts` is last. vendor_history and projects keep their rows.
const QStringList& DeleteTables();

// "update <table> set contract_number = '<new>' where contract_number = '<old>'"
QString RenumberStatement(const QString& table, const QString& oldNumber, const QString& newNumber);

// "delete from <table> where contract_number = '<number>'"
QString DeleteContractStatement(const QString& table, const QString& contractNumber);

// The table and key column of the record shown on a sub-record page
// (2 dates ... 10 reports); empty texts for another page.
struct PageTable {
    QString table;
    QString keyField;
};
PageTable PageTableOf(int pageNumber);

// The statements that delete the record shown on a page, in order: an
// empty list for a page that has none (the contract and list pages), the
// plan's reports and then the plan for a reporting plan. Nothing when the
// key (or, for a report, a plan number that is given) is not a whole number.
std::optional<QStringList> RecordDeleteStatements(int pageNumber, const QString& contractNumber,
                                                  const QString& keyText,
                                                  const QString& reportPlanNumber);

} // namespace qv::contractops
