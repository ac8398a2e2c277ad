/*
 * Reads and writes the `security` table for the user tree, the supervisor list and the save and
 * delete of one user. The two readers walk a record set forward once and copy its text out, so
 * nothing they return depends on an open record set. The two writers open a Transaction before
 * they look at anything and commit as their last step; an early return or a Raise leaves before
 * that commit. StoreUser writes by column position, so its numbers must stay in step with
 * SecurityColumns().
 */
#include "UserStore.h"

#include "UserPanel.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/startup/Passwords.h"

#include <QSet>

#include <algorithm>

namespace qv::admin
{

std::optional<std::vector<UserTreeRow>> ReadUserTreeRows()
{
    RecordSetPtr rs = BuildRecordSet(QStringLiteral("select user_id, first_name, last_name, "
                                                    "supervisor_id from security order by "
                                                    "supervisor_id, user_id"),
                                     true, false, false);
    if (!rs)
        return std::nullopt;
    // An empty table gives an empty vector, not nullopt, so a caller can tell no users from a
    // failed read. The field numbers 0 to 3 follow the select list.
    std::vector<UserTreeRow> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({GetFieldValue(*rs, 0, false), GetFieldValue(*rs, 1, false),
                        GetFieldValue(*rs, 2, false), GetFieldValue(*rs, 3, false)});
    return rows;
}

std::vector<std::pair<QString, QString>> SupervisorChoices(const QStringList& excluded)
{
    std::vector<std::pair<QString, QString>> out;
    const QSet<QString> skipped(excluded.cbegin(), excluded.cend());
    RecordSetPtr rs = BuildRecordSet(QStringLiteral("select user_id, first_name, last_name, "
                                                    "supervisor_id from security order by "
                                                    "last_name, first_name"),
                                     true);
    if (!rs)
        return out;
    for (; !rs->eof(); rs->moveNext()) {
        const QString id = GetFieldValue(*rs, 0, false);
        const QString first = GetFieldValue(*rs, 1, false);
        const QString last = GetFieldValue(*rs, 2, false);
        if (skipped.contains(id) || (first.isEmpty() && last.isEmpty()))
            continue;
        // With one name empty the second branch joins nothing to the other: `Ann` and `Lee` give
        // `Lee, Ann`, while `Lee` alone gives `Lee`.
        out.emplace_back(!first.isEmpty() && !last.isEmpty() ? last + QStringLiteral(", ") + first
                                                             : last + first,
                         id);
    }
    return out;
}

bool UserIdExists(const QString& userId)
{
    RecordSetPtr rs = OpenStatic(QStringLiteral("select user_id from security where user_id = ") +
                                 Sql::quote(userId));
    return !rs->eof();
}

bool StoreUser(const UserRecord& user, const QString& oldId, bool add)
{
    Transaction tx;
    // Looked for before the rename, which would find no row to rename and
    // leave the new id free to be added.
    if (!add && !UserIdExists(oldId.isEmpty() ? user.userId : oldId))
        return false;
    if (!oldId.isEmpty() && oldId != user.userId)
        Execute(QStringLiteral("update security set user_id = ") + Sql::quote(user.userId) +
                    QStringLiteral(" where user_id = ") + Sql::quote(oldId),
                true);
    // Read after the rename, so the row is found under its new id. The column order here fixes the
    // positions below: 0 the id, 1 to 7 the texts, 8 the password, 9 to 16 the array `rest`, and
    // 17.
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select ") + SecurityColumns().join(QStringLiteral(", ")) +
            QStringLiteral(" from security where user_id = ") + Sql::quote(user.userId),
        false, false, false, QStringLiteral("security"));
    if (!rs)
        Raise(errDatabase, QStringLiteral("Database"),
              QStringLiteral("The user's row could not be read."));
    if (add) {
        if (!rs->eof())
            Raise(errDatabase, QStringLiteral("Database"),
                  QStringLiteral("The User ID already exists."));
        rs->addNew();
    } else if (rs->eof()) {
        return false; // deleted since it was looked for
    }
    rs->setValue(0, user.userId);
    for (int i = 0; i < 7; ++i)
        rs->setValue(i + 1, user.texts.value(i));
    // A given password is hashed unless it is empty, which skips HashPassword. Without one, an
    // existing row keeps column 8 untouched and only a new row gets a value there.
    if (user.password)
        rs->setValue(8, user.password->isEmpty() ? QString(QLatin1String(""))
                                                 : HashPassword(*user.password));
    else if (add)
        rs->setValue(8, QString(QLatin1String("")));
    const QVariant rest[] = {user.statusDate, user.expirationDate, user.phone,      user.fax,
                             user.office,     user.status,         user.supervisor, user.level};
    for (int i = 0; i < 8; ++i)
        rs->setValue(9 + i, rest[i]);
    rs->setValue(17, QVariant());
    rs->update();
    tx.commit();
    return true;
}

void DeleteUser(const QString& userId)
{
    Transaction tx;
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select user_id from security where user_id = ") + Sql::quote(userId), false,
        false, false, QStringLiteral("security"));
    if (!rs)
        Raise(errDatabase, QStringLiteral("Database"),
              QStringLiteral("The user's row could not be read."));
    // A row that is already gone is no failure: the subordinates are still released below, in the
    // same transaction.
    if (!rs->eof())
        rs->deleteCurrent();
    Execute(QStringLiteral("update security set supervisor_id = '' where supervisor_id = ") +
                Sql::quote(userId),
            true);
    tx.commit();
}

} // namespace qv::admin
