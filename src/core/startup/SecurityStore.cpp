/*
 * Reads and updates user rows for the login and the password change. Reads pass through one helper
 * that prepares, binds and executes on the current connection and may repeat all of that after a
 * reconnect. ChangeUserPassword ties the parts together: it finds the row, writes the audit entry
 * if auditing is on, matches the current password and only then stores the new hash.
 */
#include "SecurityStore.h"

#include "Passwords.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Reconnect.h"
#include "core/database/Sql.h"

#include <QSqlQuery>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("Database");

// A read of the security table; run again once on a connection reopened
// after it was lost.
QSqlQuery prepared(const QString& sql, const QVariantList& values)
{
    QSqlQuery q;
    ReadWithReconnect([&] {
        // Fetched inside the lambda so that a second run gets the reopened connection and builds
        // its query on it.
        QSqlDatabase db = DBConnection();
        if (!db.isOpen())
            Raise(errObjectRequired, kSource,
                  QStringLiteral("The database connection is not open."));
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.prepare(CurrentDialect().prepare(sql)))
            RaiseSqlError(CurrentDialect(), q.lastError());
        for (const QVariant& v : values)
            q.addBindValue(CurrentDialect().bindValue(v));
        if (!q.exec())
            RaiseSqlError(CurrentDialect(), q.lastError());
    });
    return q;
}

} // namespace

std::optional<SecurityRow> FindSecurityRow(const QString& userId)
{
    QSqlQuery q = prepared(QStringLiteral("select user_id, password, security_level from security "
                                          "where user_id = ?"),
                           {userId});
    if (!q.next())
        return std::nullopt;
    return SecurityRow{q.value(0), q.value(1), q.value(2)};
}

void StorePasswordHash(const QString& userId, const QString& hash)
{
    ExecuteBound(QStringLiteral("update security set password = ? where user_id = ?"),
                 {hash, userId});
}

qint64 CountUsers()
{
    QSqlQuery q =
        prepared(QStringLiteral("select count(*) from security where user_id is not null"), {});
    if (!q.next())
        Raise(errDatabase, kSource, QStringLiteral("The number of users could not be read."));
    bool ok = false;
    // Without the flag an unreadable value would come back as 0 and pass for a table without
    // users.
    const qint64 n = q.value(0).toLongLong(&ok);
    if (!ok)
        Raise(errDatabase, kSource, QStringLiteral("The number of users could not be read."));
    return n;
}

PasswordChange ChangeUserPassword(const QString& userId, const QString& current,
                                  const QString& newPassword)
{
    const std::optional<SecurityRow> row = FindSecurityRow(userId);
    // Comes before the tests below, so an attempt with an unknown user or a wrong password is
    // audited too.
    if (AuditEnabled)
        WriteAuditTrail(QStringLiteral("select * from security where user_id = ") +
                        Sql::quote(userId));
    if (!row)
        return PasswordChange::UnknownUser;
    if (MatchPassword(GetFieldValue(row->password, false, false), current) == PasswordMatch::No)
        return PasswordChange::WrongCurrent;
    // Writes under the id as stored, which may differ in case from the one passed. The hash is
    // made before the update starts, so a failure there leaves the old password in place.
    StorePasswordHash(row->userId.toString(), HashPassword(newPassword));
    return PasswordChange::Changed;
}

} // namespace qv
