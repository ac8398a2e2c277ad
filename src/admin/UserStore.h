#pragma once

#include "UserTree.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace qv::admin
{

// A user as the panel hands it to the save: the columns of `security` in
// table order. `password` is the plain password to store as a hash, or
// nothing to keep the stored one.
struct UserRecord {
    QString userId;
    QStringList texts; // first_name to remarks (columns 1 to 7), as typed
    std::optional<QString> password;
    QVariant statusDate, expirationDate, phone, fax, office, status, supervisor, level;
};

// The rows of the user tree, in the tree's reading order; nothing when the
// table cannot be read.
std::optional<std::vector<UserTreeRow>> ReadUserTreeRows();

// The users the supervisor list offers: (shown text, id), every user with a
// first or last name but those in `excluded`.
std::vector<std::pair<QString, QString>> SupervisorChoices(const QStringList& excluded);

// Whether a user id is taken (compared as the database compares ids).
bool UserIdExists(const QString& userId);

// Stores a user in one transaction: the rename of `oldId` to the record's id
// first (when given), then the row itself, added when `add` is set and
// updated otherwise. False, with nothing stored, when the stored user's row
// (`oldId`, else the record's id) is gone: another user deleted it, and it
// is not added again from the panel. Throws qv::Error; nothing is kept
// after a failure.
bool StoreUser(const UserRecord& user, const QString& oldId, bool add);

// Deletes a user and leaves its subordinates without a supervisor, in one
// transaction. Throws qv::Error.
void DeleteUser(const QString& userId);

} // namespace qv::admin
