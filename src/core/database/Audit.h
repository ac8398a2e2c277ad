#pragma once

#include <QString>

namespace qv
{

struct AuditEntry {
    QString kind;  // "S", "U", "I" or "D"
    QString table; // as cut out of the statement, or "Unknown Table"
};

// The kind (from the statement's leading keyword) and the table name that the
// audit trail records for a statement. The table is the name after the
// statement's own FROM (INTO for an insert, UPDATE for an update): the
// keyword as a word of its own, never part of a name such as `purchase_from`,
// of quoted text or of a sub-select. A blank run between the name and the
// next clause (WHERE, SET, the insert's column list) stays with the name.
AuditEntry AuditEntryFor(const QString& statement);

// Writes one audit row for a statement that has run. Answers true when the
// row was written or the statement was empty. A failure is written to the
// error log, never shown.
bool WriteAuditTrail(const QString& statement);

} // namespace qv
