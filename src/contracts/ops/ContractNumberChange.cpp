#include "ContractNumberChange.h"

#include "ContractKeys.h"
#include "ContractStatements.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "platform/MessageService.h"

#include <optional>

namespace qv::contractops {

namespace {

bool refuse(const QString& newNumber)
{
    if (newNumber.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Contract # must contain a value."), vbOKOnly | vbInformation,
               QStringLiteral("Missing Value"));
        return true;
    }
    if (contractkeys::IsReservedContractNumber(newNumber)) {
        MsgBox(contractkeys::ReservedContractNumberText(), vbOKOnly | vbInformation,
               QStringLiteral("Invalid Key"));
        return true;
    }
    return false;
}

// Whether another contract carries the number: the database compares
// numbers without regard to case, so the contract's own row is left out. A
// look-up that failed has been reported and answers Unknown.
KeyLookup anotherHolds(const QString& oldNumber, const QString& newNumber)
{
    return LookUpKey(QStringLiteral("contract_number"), QStringLiteral("Contracts"), newNumber,
                     true, QStringLiteral("contract_number <> ") + Sql::quote(oldNumber), true);
}

} // namespace

NumberChange ChangeContractNumber(const QString& oldNumber, const QString& newNumber,
                                  const StatusReport& status)
{
    if (refuse(newNumber))
        return NumberChange::Refused;
    const KeyLookup taken = anotherHolds(oldNumber, newNumber);
    // A number that could not be checked is never taken as free.
    if (taken == KeyLookup::Unknown)
        return NumberChange::Failed;
    if (taken == KeyLookup::Exists) {
        MsgBox(QStringLiteral("Contract # already exists.  Unable to change Contract #."),
               vbOKOnly | vbInformation, QStringLiteral("Number already Exists"));
        return NumberChange::Refused;
    }

    const QStringList& tables = RenumberTables();
    const QString total = QString::number(tables.size());
    ErrorScope es(QStringLiteral("frmContracts-ChangeContractNumber"));
    std::optional<Error> failure;
    try {
        const WaitCursor wait;
        Transaction tx;
        for (int n = 1; n <= tables.size(); ++n) {
            es.at(n);
            if (status)
                status(QStringLiteral("Updating Contract #") + oldNumber + QStringLiteral(" to ") +
                       newNumber + QStringLiteral(" ..... ") + QString::number(n) +
                       QStringLiteral(" of ") + total + QStringLiteral(" Updated"));
            Execute(RenumberStatement(tables.at(n - 1), oldNumber, newNumber), true);
        }
        tx.commit();
    } catch (...) {
        failure = currentError();
    }
    if (failure) {
        // Rolled back before the box shows, so the tables are whole while the
        // user reads it.
        if (status)
            status(QStringLiteral("Unable to change Contract #") + oldNumber +
                   QStringLiteral(" to ") + newNumber + QStringLiteral("."));
        es.report(failure->number(), failure->source(), failure->description());
        return NumberChange::Failed;
    }
    if (status)
        status(QStringLiteral("Contract #") + oldNumber +
               QStringLiteral(" updated successfully to ") + newNumber + QStringLiteral("."));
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
    out.removeMainTreeKey = QStringLiteral("CO") + oldNumber;
    return out;
}

} // namespace qv::contractops
