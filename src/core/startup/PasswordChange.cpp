/*
 * Takes a password change from three text boxes to the stored hash. The entries are tested first,
 * then the user confirms, and only then does ChangeUserPassword look at the database, so a wrong
 * current password shows up after the confirmation. Refusals leave through one helper that reports
 * to the window and returns Stayed; the other ends are returned for the caller to act on.
 */
#include "PasswordChange.h"

#include "Passwords.h"
#include "SecurityStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "platform/MessageService.h"

#include <QLineEdit>

namespace qv
{

PasswordChangeEnd RunPasswordChange(ErrorScope& es, const PasswordChangeForm& form)
{
    const auto refuse = [&form](const QString& message, QLineEdit* box) {
        form.stay(message, box);
        return PasswordChangeEnd::Stayed;
    };
    es.at(10);
    const QString current = TrimBlanks(form.current->text());
    if (current.isEmpty())
        return refuse(QStringLiteral("Must enter current password - ") + form.retry, form.current);
    es.at(20);
    // Blanks around a password are never part of it, as at the login, so the
    // new one is stored without them.
    const QString newPassword = TrimBlanks(form.typedNew->text());
    if (!CheckPassword(newPassword))
        return refuse(QStringLiteral("Invalid character found - ") + form.retry, form.typedNew);
    es.at(30);
    // Compares the boxes as typed, not trimmed: "abc" against "abc " is refused, though both would
    // trim to "abc".
    if (form.confirm->text() != form.typedNew->text())
        return refuse(QStringLiteral("Confirmation does not match - ") + form.retry, form.typedNew);
    es.at(40);
    if (MsgBox(QStringLiteral("Click OK to change password or Cancel to disregard."),
               vbOKCancel | vbInformation, QStringLiteral("Confirm Password Change?")) != vbOK) {
        form.status(QStringLiteral("User canceled password change."));
        return PasswordChangeEnd::Cancelled;
    }
    es.at(50);
    // MatchPassword does not trim what was typed, so the trimmed texts go in here.
    const PasswordChange change = ChangeUserPassword(CurrentUserID, current, newPassword);
    es.at(60);
    if (change == PasswordChange::UnknownUser) {
        MsgBox(QStringLiteral("User Name not found for currently logged in. Closing Form."),
               vbCritical | vbOKOnly, QStringLiteral("Unknown User Name"));
        return PasswordChangeEnd::UnknownUser;
    }
    es.at(70);
    if (change == PasswordChange::WrongCurrent)
        return refuse(QStringLiteral("Current password does not match - try again."), form.current);
    return PasswordChangeEnd::Changed;
}

} // namespace qv
