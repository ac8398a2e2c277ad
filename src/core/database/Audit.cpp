#include "Audit.h"

#include "core/ProgramClock.h"

#include "Database.h"
#include "Keys.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"

#include <QDateTime>

namespace qv {

namespace {

constexpr int kMaxAttempts = 100;

// The name from `start` up to the first of the markers (searched from
// `searchFrom`), else up to the first blank, else to the end of the text.
QString cutName(const QString& s, int start, int searchFrom, const QString& marker)
{
    int end = s.indexOf(marker, searchFrom, Qt::CaseInsensitive);
    if (end < start)
        end = -1;
    if (end < 0)
        end = s.indexOf(QLatin1Char(' '), start);
    if (end < 0)
        end = s.size();
    return s.mid(start, end - start);
}

} // namespace

AuditEntry AuditEntryFor(const QString& statement)
{
    const QString s = statement;
    const QString lead = s.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    const int from = s.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
    const QString unknown = QStringLiteral("Unknown Table");

    if (lead == QLatin1String("select")) {
        if (from < 0)
            return {QStringLiteral("S"), unknown};
        return {QStringLiteral("S"), cutName(s, from + 5, from, QStringLiteral("where"))};
    }
    if (lead == QLatin1String("update")) {
        const int at = s.indexOf(QLatin1String("update"), 0, Qt::CaseInsensitive);
        return {QStringLiteral("U"), cutName(s, at + 7, at + 7, QStringLiteral("set"))};
    }
    if (lead == QLatin1String("insert")) {
        const int into = s.indexOf(QLatin1String("into"), 0, Qt::CaseInsensitive);
        if (into < 0)
            return {QStringLiteral("I"), unknown};
        return {QStringLiteral("I"), cutName(s, into + 5, into + 5, QStringLiteral("("))};
    }
    if (lead == QLatin1String("delete")) {
        if (from < 0)
            return {QStringLiteral("D"), unknown};
        return {QStringLiteral("D"), cutName(s, from + 5, from + 5, QStringLiteral("where"))};
    }
    if (from < 0)
        return {QStringLiteral("U"), unknown};
    const int start = from + 5;
    int end = s.indexOf(QLatin1String("where"), start, Qt::CaseInsensitive);
    if (end < 0)
        end = s.indexOf(QLatin1Char(' '), start);
    if (end < 0)
        return {QStringLiteral("U"), unknown};
    return {QStringLiteral("U"), s.mid(start, end - start)};
}

bool WriteAuditTrail(const QString& statement)
{
    if (statement.trimmed().isEmpty())
        return true;
    const AuditEntry entry = AuditEntryFor(statement);
    const QDateTime now = Now();
    QString lastFailure;
    for (int offset = 0; offset < kMaxAttempts; ++offset) {
        const qint64 number =
            qint64(BuildNextKey(QStringLiteral("audit_record_no"), QStringLiteral("audit_trail"))) +
            offset;
        // Inside a transaction a failed insert must not spoil the audited
        // work (PostgreSQL aborts the whole transaction on any error), so
        // each attempt runs in a savepoint of its own.
        const bool guarded = InTransaction();
        try {
            if (guarded)
                Execute(QStringLiteral("SAVEPOINT qv_audit"));
            ExecuteBound(QStringLiteral("Insert into audit_trail (audit_record_no, date_time, "
                                        "user_id, table_name, transaction_type) values (?, ?, ?, ?, ?)"),
                         {number, now, CurrentUserID, entry.table, entry.kind});
            if (guarded)
                Execute(QStringLiteral("RELEASE SAVEPOINT qv_audit"));
            return true;
        } catch (const Error& e) {
            lastFailure = e.description();
            if (guarded) {
                try {
                    Execute(QStringLiteral("ROLLBACK TO SAVEPOINT qv_audit"));
                    Execute(QStringLiteral("RELEASE SAVEPOINT qv_audit"));
                } catch (const Error&) {
                }
            }
            if (!e.description().contains(QLatin1String("unique"), Qt::CaseInsensitive))
                break;
        }
    }
    // The audited statement has run; its audit row is lost, which only the
    // error log learns.
    WriteErrorLog(errDatabase, QStringLiteral("The audit row could not be written: ") + lastFailure,
                  QStringLiteral("WriteAuditTrail"), 0);
    return false;
}

} // namespace qv
