#pragma once

#include "OpsStatus.h"

#include <QString>

namespace qv::contractops
{

enum class NumberChange {
    Changed, // every table carries the new number
    Refused, // the new number is blank, reserved or another contract's; said so
    Failed,  // a statement failed: nothing changed; the failure was reported
};

// Rewrites a contract number in every table that holds it (RenumberTables,
// `contracts` last), all in one transaction, each statement audited.
// `status` hears "Updating Contract #<old> to <new> ..... n of 31 Updated"
// before statement n, then the success text, or, after a failure, a text that
// says the number stayed. Refuses with a message: a blank new number, a
// number the navigation tree keeps for itself, and one that another contract
// carries ("Number already Exists"). A number that differs from the old one
// only in letter case is the same contract's and is not refused.
NumberChange ChangeContractNumber(const QString& oldNumber, const QString& newNumber,
                                  const StatusReport& status);

// What the contract window's save does after the number change.
struct NumberChangeOutcome {
    // False: the save ends; the page's KeyText goes back to the current
    // contract number and the record set is closed unwritten.
    bool completed = false;
    // Completed: the window's current contract number becomes the new
    // number, the save reads the row again by it and writes the page, and
    // the main tree loses this node (RemoveNode) before the save adds
    // "CO" + new number under "CO_new".
    QString removeMainTreeKey;
};

// The number change as the save runs it: asks "Contract # has been changed.
// Do you wish to continue?", then ChangeContractNumber with the hourglass and
// the main window's status bar.
NumberChangeOutcome RunContractNumberChange(const QString& oldNumber, const QString& newNumber,
                                            const StatusReport& status = StatusBarReport());

} // namespace qv::contractops
