#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace qv
{

// The few reads and writes of the table `security` that the login and the
// password change make. Every value is bound, never spliced into the text, so
// a user id such as O'Brien is simply looked up. Failures throw qv::Error.

struct SecurityRow {
    QVariant userId;        // as stored
    QVariant password;      // as stored: a hash, an old scrambled value or Null
    QVariant securityLevel; // may be Null
};

// The row of a user id, compared as the database compares user ids (without
// regard to case); nothing when there is none.
std::optional<SecurityRow> FindSecurityRow(const QString& userId);

// Stores a password hash in a user's row.
void StorePasswordHash(const QString& userId, const QString& hash);

// The change of the logged-in user's password that the Change Password window
// and the options dialog share: finds the user's row (audited as a read),
// checks the current password and stores the new one as a hash.
enum class PasswordChange { Changed, UnknownUser, WrongCurrent };
PasswordChange ChangeUserPassword(const QString& userId, const QString& current,
                                  const QString& newPassword);

// The number of rows with a user id.
qint64 CountUsers();

} // namespace qv
