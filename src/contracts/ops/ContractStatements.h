#pragma once

#include "records/ChildDelete.h"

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

// The delete of the record shown on a page of the contract window, planned
// by the record-window engine from the page's row of the window's page table
// (its table, key and the rows filed under it): the statements in order and
// the record's node in the record tree. No statements for a page that has no
// record of its own (the contract and list pages); nothing when the key (or,
// for a report, a plan number that is given) is not a whole number.
std::optional<records::ChildDeletePlan> RecordDeletePlan(int pageNumber,
                                                         const QString& contractNumber,
                                                         const QString& keyText,
                                                         const QString& reportPlanNumber);

// The statements of RecordDeletePlan alone.
std::optional<QStringList> RecordDeleteStatements(int pageNumber, const QString& contractNumber,
                                                  const QString& keyText,
                                                  const QString& reportPlanNumber);

} // namespace qv::contractops
