/*
 * Builds the fixed-size window with three masked boxes and passes them to RunPasswordChange, which
 * decides how the attempt ends. That routine reaches the window through two callbacks: `status`
 * only writes the status panel, while `stay` also puts the user back in one of the boxes. Its
 * return value tells cmdOk_Click whether to leave the window open or close it. Anything thrown on
 * the way is caught in cmdOk_Click and goes to the ErrorScope.
 */
#include "frmPassword.h"

#include "PasswordChange.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace qv
{

namespace
{

// Both sizes are in twips, 1440 to the inch, and go through twips() before Qt sees them.
constexpr int kWidth = 4380;
constexpr int kHeight = 2460;

} // namespace

frmPassword::frmPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // close() also deletes the window, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8.25);
    // Must come before the rows: addRow copies font() and only makes it bold.
    setFont(base);
    setFixedSize(twips(kWidth), twips(kHeight));

    txtPassword_ = addRow(QStringLiteral("Current Password:"), QStringLiteral("txtPassword"), 120);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(twips(120), twips(540), twips(kWidth - 240), twips(60));
    txtNewPass_ = addRow(QStringLiteral("New Password:"), QStringLiteral("txtNewPass"), 690);
    txtConfirm_ = addRow(QStringLiteral("Confirm Password:"), QStringLiteral("txtConfirm"), 1110);

    cmdOk_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setDefault(true);
    // Both buttons are measured from the right edge: OK runs from 1725 to 2940 and Cancel from
    // 3045 to 4260, which leaves 120 twips of margin.
    cmdOk_->setGeometry(twips(kWidth - 2655), twips(1560), twips(1215), twips(375));
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    cmdCancel_->setGeometry(twips(kWidth - 1335), twips(1560), twips(1215), twips(375));

    auto* statusBar1 = new QStatusBar(this);
    statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1->setSizeGripEnabled(false);
    panel1_ = new QLabel(statusBar1);
    panel1_->setAccessibleName(QStringLiteral("Status"));
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar1->addWidget(panel1_, 1);
    const int barHeight = statusBar1->sizeHint().height();
    // No layout manages the bar, so it is put at the bottom by hand; that holds because the window
    // cannot be resized.
    statusBar1->setGeometry(0, height() - barHeight, width(), barHeight);

    connect(cmdOk_, &QPushButton::clicked, this, &frmPassword::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::close);

    if (parent) {
        const QPoint centre = parent->geometry().center();
        // Turns the wanted middle into the top left corner that move() expects.
        move(centre - rect().center());
    }

    // The user's colour and fonts; both never fail.
    ApplyFormColor(this);
    ApplyFontSettings(FontModeAll, this);
}

QLineEdit* frmPassword::addRow(const QString& caption, const QString& name, int top)
{
    auto* label = new QLabel(caption, this);
    // mid(3) drops the "txt" prefix, so txtNewPass gets the label lblNewPass.
    label->setObjectName(QStringLiteral("lbl") + name.mid(3));
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twips(60), twips(top), twips(1815), twips(315));
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // Drops the colon: a screen reader gets "New Password", not "New Password:".
    box->setAccessibleName(caption.chopped(1));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordMaxLength);
    box->setGeometry(twips(1980), twips(top), twips(kWidth - 2100), twips(315));
    box->installEventFilter(this);
    label->setBuddy(box);
    return box;
}

QString frmPassword::statusText() const
{
    return panel1_->text();
}

bool frmPassword::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is queued because a mouse click gives the focus first and sets the caret
    // afterwards; selecting at once would be undone by that same click.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPassword::stay(const QString& message, QLineEdit* focus)
{
    panel1_->setText(message);
    focus->setFocus();
    // Needed besides the focus filter: a box that already has the focus gets no FocusIn event.
    focus->selectAll();
}

void frmPassword::cmdOk_Click()
{
    ErrorScope es(QStringLiteral("frmPassword-cmdOK"));
    try {
        PasswordChangeForm form;
        form.current = txtPassword_;
        form.typedNew = txtNewPass_;
        form.confirm = txtConfirm_;
        form.retry = QStringLiteral("try again.");
        form.status = [this](const QString& message) { panel1_->setText(message); };
        form.stay = [this](const QString& message, QLineEdit* box) { stay(message, box); };
        switch (RunPasswordChange(es, form)) {
        case PasswordChangeEnd::Stayed:
            return;
        // Neither ending changed the password, so the window closes without the success message.
        case PasswordChangeEnd::Cancelled:
        case PasswordChangeEnd::UnknownUser:
            close();
            return;
        case PasswordChangeEnd::Changed:
            break;
        }
        es.at(90);
        // The news goes to the main window, as this window's own panel disappears with the close
        // below. Without a host the change still stands, just unannounced.
        if (MdiHost* host = CurrentMdiHost())
            host->setStatusText(QStringLiteral("Password changed."));
        es.at(100);
        close();
    } catch (...) {
        es.report();
    }
}

} // namespace qv
