/*
 * Asks for a user name and password, checks them against the security table and decides how the
 * program goes on. cmdOK_Click does the checking: a refused entry leaves the window open for
 * another try, while success, an error or too many tries leads to close(). Each way out ends in
 * closeEvent, which reads success_ and the global CurrentUserID and then either opens the main
 * window or disconnects the database. The outcome must therefore be set before close() is called.
 */
#include "frmLogin.h"

#include "Passwords.h"
#include "SecurityStore.h"
#include "Startup.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "platform/Colors.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace qv
{

namespace
{

QFont makeFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Restores the pointer however a submission ends.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Quorvane - Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The window is deleted after it closes, so it must be made with new; Main holds it in a
    // QPointer for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips(4770), twips(1050));

    const QFont labelFont = makeFont(QStringLiteral("Arial"), 9, true);
    const QFont buttonFont = makeFont(QStringLiteral("Arial"), 8.25, true);
    QPalette blue;
    blue.setColor(QPalette::Text, toQColor(0x00C00000));

    label1_ = new QLabel(QStringLiteral("User Name:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(labelFont);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->setGeometry(twips(120), twips(135), twips(1125), twips(315));

    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtUserName_->setAccessibleName(QStringLiteral("User Name"));
    txtUserName_->setMaxLength(20);
    txtUserName_->setFont(labelFont);
    txtUserName_->setPalette(blue);
    txtUserName_->setGeometry(twips(1320), twips(135), twips(2040), twips(315));
    label1_->setBuddy(txtUserName_);

    label2_ = new QLabel(QStringLiteral("Password:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(labelFont);
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setGeometry(twips(120), twips(570), twips(1125), twips(315));

    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setAccessibleName(QStringLiteral("Password"));
    txtPassword_->setMaxLength(20);
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPassword_->setFont(makeFont(QStringLiteral("Courier"), 9.75, false));
    txtPassword_->setPalette(blue);
    txtPassword_->setGeometry(twips(1320), twips(570), twips(2040), twips(315));
    label2_->setBuddy(txtPassword_);

    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setFont(buttonFont);
    cmdOK_->setDefault(true);
    cmdOK_->setGeometry(twips(3525), twips(120), twips(1110), twips(360));

    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setFont(buttonFont);
    // Keeps Cancel from taking over the default role when it has the focus, so OK stays the button
    // that Enter presses.
    cmdCancel_->setAutoDefault(false);
    cmdCancel_->setGeometry(twips(3525), twips(555), twips(1110), twips(360));

    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    txtUserName_->installEventFilter(this);
    txtPassword_->installEventFilter(this);

    // Moves the top left corner so that the two centres meet: with the screen's centre at (959,
    // 519), a window of 318 by 70 pixels has its own at (158, 34) and goes to (801, 485). Without
    // a screen the position is left to the system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its whole text, ready to be typed over.
    if (event->type() == QEvent::FocusIn) {
        // Queued so that it runs after the mouse press that gave the focus; done at once, that
        // press would set the cursor and clear the selection again.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// Only tells the user. Whether the window stays open, and which box gets the focus, is up to the
// caller.
void frmLogin::refuse(const QString& reason, const QString& title)
{
    MsgBox(QStringLiteral("Attempt to Login Failed: \r\n") + reason, vbExclamation | vbOKOnly,
           title);
}

void frmLogin::cmdOK_Click()
{
    ErrorScope es(QStringLiteral("frmLogin-cmdOk_Click"));
    {
        // The inner block ends before the final close(), so the normal pointer is back by the time
        // closeEvent builds the main window.
        WaitCursor wait;
        try {
            es.at(10);
            // Checked before the counting, so an empty name does not use up a try.
            if (TrimBlanks(txtUserName_->text()).isEmpty()) {
                refuse(QStringLiteral("User name must be filled in."),
                       QStringLiteral("Missing User name"));
                txtUserName_->selectAll();
                txtUserName_->setFocus();
                return;
            }
            es.at(20);
            // Once three tries have been counted, the next submission with a name closes the
            // window without a lookup, even if its name and password are right.
            if (attempts_ >= 3) {
                refuse(QStringLiteral(
                           "Maximum attempts to Login Reached. The application will now close."),
                       QStringLiteral("Closing Application"));
                success_ = false;
                close();
                return;
            }
            // Counted before the lookup, so an unknown name costs a try just as a wrong password
            // does.
            ++attempts_;
            es.at(30);
            // The name is looked up as typed, with its quotes, by a bound value.
            const std::optional<SecurityRow> row = FindSecurityRow(txtUserName_->text());
            if (!row) {
                refuse(QStringLiteral("User name given not found."),
                       QStringLiteral("Login Failed"));
                txtUserName_->selectAll();
                txtUserName_->setFocus();
                return;
            }
            es.at(40);
            const QString stored = GetFieldValue(row->password, false, false);
            // The trimmed text is used both for the comparison here and for the new hash below;
            // the two must stay alike, or a converted password would no longer match at the next
            // login.
            const QString typed = TrimBlanks(txtPassword_->text());
            const PasswordMatch match = MatchPassword(stored, typed);
            if (match == PasswordMatch::No) {
                refuse(QStringLiteral("Incorrect password given."), QStringLiteral("Login Failed"));
                txtPassword_->selectAll();
                txtPassword_->setFocus();
                return;
            }
            es.at(50);
            // Taken from the row and not from the text box, so the rest of the program works with
            // the id as it is stored.
            const QString userId = row->userId.toString();
            if (match == PasswordMatch::Scrambled) {
                // An old row: its readable scramble gives way to a hash now.
                StorePasswordHash(userId, HashPassword(typed));
            }
            es.at(60);
            const QString levelText = GetFieldValue(row->securityLevel);
            // Starts as true because an empty level skips the conversion and counts as level 1. A
            // text such as "5" gives 5, while "abc" sets it to false and raises the error.
            bool ok = true;
            const int level = levelText.isEmpty() ? 1 : levelText.toInt(&ok);
            if (!ok)
                Raise(errTypeMismatch, QStringLiteral("Quorvane"),
                      QStringLiteral("The security level of the user is not a number."));
            // The globals are set last, after the steps that can fail, so an error above leaves no
            // half-finished login in them.
            SecurityLevel = level;
            CurrentUserID = userId;
            success_ = true;
        } catch (...) {
            // An error is not a try to repeat: with success_ false the code runs on to close(),
            // which disconnects.
            LastErrorAnswer = std::int16_t(es.report());
            success_ = false;
        }
    }
    // Success opens the main window as the login window closes; a failure
    // ends the program the same way as Cancel.
    close();
}

void frmLogin::cmdCancel_Click()
{
    success_ = false;
    close();
}

// closeEvent does not call QDialog's own handler, which would call reject() again for a visible
// window.
void frmLogin::reject()
{
    // Esc closes the window like the close box, through closeEvent.
    close();
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // A second close event can arrive while the first is still at work below; without this mark
    // the main window could be loaded twice.
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    event->accept();
    // Both conditions are needed: a row whose user id is blank does not open the program, even
    // with a matching password.
    if (TrimBlanks(CurrentUserID).isEmpty() || !success_) {
        Disconnect();
        return;
    }
    // Taken off the screen first, since LoadFormMain runs inside this event and the window would
    // otherwise stay up while the main window is built. LoadFormMain reports its own failure and
    // ends the program, so nothing is checked afterwards.
    hide();
    LoadFormMain();
}

} // namespace qv
