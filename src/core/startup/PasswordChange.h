#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace qv
{

class ErrorScope;

// The most characters a password takes where its owner sets it: the login's
// box takes more, so a password set here can always be typed there.
constexpr int kPasswordMaxLength = 15;

// The change of the logged-in user's password as the Change Password window
// and the options dialog's password tab both run it: the three boxes, how the
// window asks to type again, and how it keeps the user at a box.
struct PasswordChangeForm {
    QLineEdit* current = nullptr;
    QLineEdit* typedNew = nullptr;
    QLineEdit* confirm = nullptr;
    // How a refused entry ends: "try again." or "please try again."
    QString retry;
    // Shows a message in the window's status bar.
    std::function<void(const QString& message)> status;
    // Shows a message and puts the focus back into a box.
    std::function<void(const QString& message, QLineEdit* box)> stay;
};

enum class PasswordChangeEnd {
    Changed,     // the new password is stored
    Stayed,      // an entry was refused; the window stays at the box
    Cancelled,   // the user disregarded the change at the confirmation
    UnknownUser, // the logged-in user has no row; the window closes
};

// Checks the entries (blanks around a password are never part of it), asks
// for confirmation, and stores the new password as a hash. Numbers the steps
// 10 to 70 in `es`; failures throw for the window to report.
PasswordChangeEnd RunPasswordChange(ErrorScope& es, const PasswordChangeForm& form);

} // namespace qv
