#pragma once

#include "OpsStatus.h"

#include <QString>

namespace qv::contractops
{

// Deletes a contract's rows from every table of DeleteTables (`contracts`
// last) in one transaction, each statement audited. `status` hears
// "Deleting Contract #<c> ..... n of 29 Deleted" before statement n, and
// after a failure a text that says the contract stayed. Answers false after
// a failure, which has been reported and undone (nothing is deleted), and for
// a blank number, for which nothing runs.
bool DeleteContract(const QString& contractNumber, const StatusReport& status);

enum class RecordDelete {
    Deleted, // the record's rows are gone
    Nothing, // the page has no record of its own (contract or list page)
    Failed,  // reported; nothing deleted
};

// Deletes the record shown on a sub-record page (2 dates ... 10 reports) of
// a contract as the contract window's page rows describe it (see
// RecordDeletePlan); a reporting plan takes its reports with it, in one
// transaction. A key that is not a whole number is reported as a failure.
// `node`, when given, hears the record's node in the record tree (empty for
// the dates, whose node is the page's own).
RecordDelete DeleteContractRecord(int pageNumber, const QString& contractNumber,
                                  const QString& keyText, const QString& reportPlanNumber,
                                  QString* node = nullptr);

// What the contract window knows when Delete is pressed.
struct DeleteRequest {
    int pageNumber = 1;       // FindVisibleFrameI: 0 list, 1 contract or no page, 2..10
    QString pageCode;         // of the shown page ("CO", "DT" ... "RE")
    QString contractNumber;   // the current contract number
    QString reportPlanNumber; // the current reporting plan number
    QString keyText;          // the page's KeyText
};

// What the window does afterwards, in this order.
struct DeleteOutcome {
    bool wholeContract = false; // the whole-contract question was asked
    bool deleted = false;       // rows were deleted
    bool failed = false;        // a statement failed and was reported; nothing deleted

    // RemoveRecordItem with this key (empty: none).
    QString removeRecordTreeKey;
    // InitializeRecord(pageNumber): the page is emptied, Save and Delete off.
    bool initializePage = false;
    bool clearChangedMark = false;
    // The side panel takes the focus and its root is expanded (when visible).
    bool focusSidePanel = false;

    // Whole contract: empty the record tree and add the one top-level node
    // "No Current Contract" (image 1); the main tree's cTree.RemoveNode(key);
    // then unload the window (the changed mark is clear, so no save question).
    bool resetRecordTree = false;
    QString removeMainTreeKey;
    bool closeWindow = false;
};

// The window's Delete (button bar, or "&Delete Current" of a tool bar menu):
// page numbers 0 and 1 delete the whole contract after "Deleting this
// Contract will delete all records associated to this Contract. Proceed?";
// any other page the record shown after "Do you wish to delete the current
// record?". A failure leaves the page, the trees and the window as they were.
DeleteOutcome RunDelete(const DeleteRequest& request,
                        const StatusReport& status = StatusBarReport());

} // namespace qv::contractops
