#include "SecurityStore.h"

#include "Passwords.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <QSqlQuery>

namespace qv
{

namespace
{

const QString kSource = QStringLiteral("Database");

QSqlQuery prepared(const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = DBConnection();
    if (!db.isOpen())
        Raise(errObjectRequired, kSource, QStringLiteral("The database connection is not open."));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(CurrentDialect().prepare(sql)))
        Raise(errDatabase, kSource, CurrentDialect().describe(q.lastError()));
    for (const QVariant& v : values)
        q.addBindValue(CurrentDialect().bindValue(v));
    if (!q.exec())
        Raise(errDatabase, kSource, CurrentDialect().describe(q.lastError()));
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
    const qint64 n = q.value(0).toLongLong(&ok);
    if (!ok)
        Raise(errDatabase, kSource, QStringLiteral("The number of users could not be read."));
    return n;
}

PasswordChange ChangeUserPassword(const QString& userId, const QString& current,
                                  const QString& newPassword)
{
    const std::optional<SecurityRow> row = FindSecurityRow(userId);
    if (AuditEnabled)
        WriteAuditTrail(QStringLiteral("select * from security where user_id = ") +
                        Sql::quote(userId));
    if (!row)
        return PasswordChange::UnknownUser;
    if (MatchPassword(GetFieldValue(row->password, false, false), current) == PasswordMatch::No)
        return PasswordChange::WrongCurrent;
    StorePasswordHash(row->userId.toString(), HashPassword(newPassword));
    return PasswordChange::Changed;
}

} // namespace qv
