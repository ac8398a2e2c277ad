#pragma once

#include <QString>

namespace qv {

struct AuditEntry {
    QString kind;  // "S", "U", "I" or "D"
    QString table; // as cut out of the statement, or "Unknown Table"
};

// The kind (from the statement's leading keyword) and the table name (by the
// keyword rules) that the audit trail records for a statement.
AuditEntry AuditEntryFor(const QString& statement);

// Writes one audit row for a statement that has run. Answers true when the
// row was written or the statement was empty. A failure is written to the
// error log, never shown.
bool WriteAuditTrail(const QString& statement);

} // namespace qv
