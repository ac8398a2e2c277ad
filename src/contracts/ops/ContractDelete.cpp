/*
 * Asks the user to confirm a delete, runs it against the database and returns what the window
 * should do next as a DeleteOutcome. RunDelete picks the path by page number: the whole contract
 * goes through DeleteContract, a single record through DeleteContractRecord. Both hand their SQL
 * work to the records helpers, and their results are turned into flags and tree keys. No tree or
 * page is changed here, so the caller has to act on the outcome.
 */
#include "ContractDelete.h"

#include "ContractKeys.h"
#include "ContractStatements.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "platform/MessageService.h"

namespace qv::contractops
{

namespace
{

const QString kDeleteSource = QStringLiteral("frmContracts-cmdDelete_Click");

DeleteOutcome deleteRecord(const DeleteRequest& r)
{
    DeleteOutcome out;
    // Whatever the answer, the record tree keeps the focus.
    out.focusSidePanel = true;
    if (MsgBox(QStringLiteral("Do you wish to delete the current record?"), vbYesNo,
               QStringLiteral("Delete Record")) != vbYes)
        return out;
    // A blank key skips the database; the page is still emptied below, with deleted left false.
    if (!r.keyText.trimmed().isEmpty()) {
        QString node;
        switch (DeleteContractRecord(r.pageNumber, r.contractNumber, r.keyText, r.reportPlanNumber,
                                     &node)) {
        // Returning here leaves initializePage and clearChangedMark false, so the page keeps what
        // the user sees.
        case RecordDelete::Failed:
            out.failed = true;
            return out;
        case RecordDelete::Deleted:
            out.deleted = true;
            out.removeRecordTreeKey = node;
            break;
        case RecordDelete::Nothing:
            break;
        }
    }
    // A new record that was never stored is simply cleared away.
    out.initializePage = true;
    out.clearChangedMark = true;
    return out;
}

DeleteOutcome deleteWholeContract(const DeleteRequest& r, const StatusReport& status)
{
    DeleteOutcome out;
    out.wholeContract = true;
    if (MsgBox(QStringLiteral("Deleting this Contract will delete all records associated to "
                              "this Contract. Proceed?"),
               vbYesNo, QStringLiteral("Delete All Records")) != vbYes)
        return out;
    // Set before the blank-number test so that a window with no contract also drops its changed
    // mark; a failed delete takes it back below.
    out.clearChangedMark = true;
    // No contract loaded: nothing to delete.
    if (r.contractNumber.trimmed().isEmpty())
        return out;
    if (!DeleteContract(r.contractNumber, status)) {
        out.failed = true;
        out.clearChangedMark = false;
        return out;
    }
    out.deleted = true;
    out.resetRecordTree = true;
    out.removeMainTreeKey = QStringLiteral("CO") + r.contractNumber;
    out.closeWindow = true;
    return out;
}

} // namespace

bool DeleteContract(const QString& contractNumber, const StatusReport& status)
{
    if (contractNumber.trimmed().isEmpty())
        return false;
    const records::KeyTables tables{QStringLiteral("contract_number"), DeleteTables(),
                                    QStringLiteral("Contract"), kDeleteSource};
    return records::DeleteAcross(tables, contractNumber, status);
}

RecordDelete DeleteContractRecord(int pageNumber, const QString& contractNumber,
                                  const QString& keyText, const QString& reportPlanNumber,
                                  QString* node)
{
    const std::optional<records::ChildDeletePlan> plan =
        RecordDeletePlan(pageNumber, contractNumber, keyText, reportPlanNumber);
    // An empty plan means the input could not be used; it is reported as a type mismatch before
    // any statement runs.
    if (!plan) {
        ErrorScope es(kDeleteSource);
        es.report(TypeMismatch());
        return RecordDelete::Failed;
    }
    if (plan->statements.isEmpty())
        return RecordDelete::Nothing;
    if (!records::RunInOneTransaction(plan->statements, kDeleteSource, {}, plan->held))
        return RecordDelete::Failed;
    // Written only after the transaction succeeded, so the caller's string is unchanged on Failed
    // and Nothing.
    if (node)
        *node = plan->node;
    return RecordDelete::Deleted;
}

DeleteOutcome RunDelete(const DeleteRequest& request, const StatusReport& status)
{
    if (request.pageNumber == 0 || request.pageNumber == 1)
        return deleteWholeContract(request, status);
    return deleteRecord(request);
}

} // namespace qv::contractops
