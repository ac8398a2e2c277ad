/*
 * Changes a contract's number across its tables and tells the saving window whether it may go on.
 * RunContractNumberChange asks the user first, then ChangeContractNumber checks the new number and
 * passes the table list to records::ChangeKeyAcross. Only a Changed result sets completed; a
 * declined question, a refusal and a failure all return the default outcome.
 */
#include "ContractNumberChange.h"

#include "ContractKeys.h"
#include "ContractStatements.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "platform/MessageService.h"

namespace qv::contractops
{

namespace
{

bool refuse(const QString& newNumber)
{
    // Trimming serves only this test; the number itself is passed on as typed, with any spaces
    // around it.
    if (newNumber.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Contract # must contain a value."), vbOKOnly | vbInformation,
               QStringLiteral("Missing Value"));
        return true;
    }
    // A contract numbered add would get the main-tree key COadd, which ClassifyMainKey reads as
    // the create entry.
    if (contractkeys::IsReservedContractNumber(newNumber)) {
        MsgBox(contractkeys::ReservedContractNumberText(), vbOKOnly | vbInformation,
               QStringLiteral("Invalid Key"));
        return true;
    }
    return false;
}

} // namespace

NumberChange ChangeContractNumber(const QString& oldNumber, const QString& newNumber,
                                  const StatusReport& status)
{
    if (refuse(newNumber))
        return NumberChange::Refused;
    // A number that differs only in letter case is the contract's own.
    const records::KeyTables tables{QStringLiteral("contract_number"), RenumberTables(),
                                    QStringLiteral("Contract"),
                                    QStringLiteral("frmContracts-ChangeContractNumber")};
    switch (records::ChangeKeyAcross(
        tables,
        {QStringLiteral("Contract # already exists.  Unable to change Contract #."),
         QStringLiteral("Number already Exists")},
        oldNumber, newNumber, status)) {
    case records::KeyChange::Refused:
        return NumberChange::Refused;
    case records::KeyChange::Failed:
        return NumberChange::Failed;
    case records::KeyChange::Changed:
        break;
    }
    return NumberChange::Changed;
}

NumberChangeOutcome RunContractNumberChange(const QString& oldNumber, const QString& newNumber,
                                            const StatusReport& status)
{
    NumberChangeOutcome out;
    if (MsgBox(QStringLiteral("Contract # has been changed.  Do you wish to continue?"), vbYesNo) !=
        vbYes)
        return out;
    if (ChangeContractNumber(oldNumber, newNumber, status) != NumberChange::Changed)
        return out;
    out.completed = true;
    // Built from the old number, under which the tree still holds the node: a change from 100 to
    // 200 removes CO100.
    out.removeMainTreeKey = QStringLiteral("CO") + oldNumber;
    return out;
}

} // namespace qv::contractops
