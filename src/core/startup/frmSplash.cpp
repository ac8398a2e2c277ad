/*
 * Draws the start-up window and paces its texts so that each can be read. FloodDisplay begins a
 * bar text, FloodUpdateText fills the bar and changes the message, and HoldText notes until when
 * the text must stay; the wait itself comes only in the next FloodDisplay, so work done in between
 * is not lost. These methods share `bar_`, which is null before the first FloodDisplay and after
 * FloodHide, and progress is then ignored. The first showing and a later return to the window both
 * run activate(), which draws the loading step.
 */
#include "frmSplash.h"

#include "FloodBar.h"
#include "core/ErrorHandler.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "platform/Colors.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QVersionNumber>
#include <algorithm>
#include <utility>

namespace qv
{

namespace
{

// The pause that lets the first step be read when the window is shown.
constexpr int kActivationHoldMs = 100;

// A local static is built on first use, so it does not depend on the start order of other statics.
// The reference lets SetSplashWaiter replace it; while it is empty, WaitForHold sleeps.
std::function<void(int)>& waiter()
{
    static std::function<void(int)> w;
    return w;
}

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const QFont& font, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->adjustSize();
    return l;
}

} // namespace

void SetSplashWaiter(std::function<void(int milliseconds)> w)
{
    waiter() = std::move(w);
}

// Missing parts count as 0, so "1.2" reads "1.02.00"; the padding never cuts, so 1.2.345 reads
// "1.02.345". The application version must be set before the splash is built, because the
// constructor copies this text into a label.
QString VersionText()
{
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("%1.%2.%3")
        .arg(v.majorVersion())
        .arg(v.minorVersion(), 2, 10, QLatin1Char('0'))
        .arg(v.microVersion(), 2, 10, QLatin1Char('0'));
}

frmSplash::frmSplash(const QString& commandLine, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setFixedSize(twips(5700), twips(2505));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(0x00E0E0E0));
    setPalette(pal);
    setAutoFillBackground(true);

    // The logo is drawn from text: the window needs no picture files.
    image1_ = new QLabel(QStringLiteral("Quorvane"), this);
    image1_->setObjectName(QStringLiteral("Image1"));
    QFont logo(QStringLiteral("Arial"));
    logo.setPointSize(30);
    logo.setBold(true);
    logo.setItalic(true);
    image1_->setFont(logo);
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
    image1_->setGeometry(twips(1050), twips(150), twips(3600), twips(750));

    lblVersion_ = label(this, arial(9, true), QStringLiteral("Version ") + VersionText());
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->move(0, twips(1035));

    lblMsg_ = label(this, arial(11.25, true), QStringLiteral(" "));
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(0x00000080).name()));
    lblMsg_->move(0, twips(1365));

    tbflood_ = new FloodBar(this);
    tbflood_->setObjectName(QStringLiteral("tbflood"));
    tbflood_->setFont(arial(9, true));
    tbflood_->setGeometry(0, twips(1770), twips(3800), twips(285));

    lblNotice_ =
        label(this, arial(8.25, true), QStringLiteral("Contract and procurement administration"));
    lblNotice_->setObjectName(QStringLiteral("lblNotice"));
    lblNotice_->setGeometry(twips(540), twips(2145), twips(4620), lblNotice_->height());

    // Runs after texts and fonts are set, since centring depends on the final width. The x
    // positions given above are only provisional, and the notice's width is fitted to its text
    // here too.
    for (QLabel* l : {lblNotice_, lblVersion_, lblMsg_})
        centreLabel(l);
    tbflood_->move(middle() - tbflood_->width() / 2, tbflood_->y());

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ErrorScope es(QStringLiteral("frmSplash-Form_Load"));
    try {
        es.at(60);
        // Comes last, when the labels and the bar already exist.
        CommandLine(commandLine);
    } catch (...) {
        es.report();
    }
}

frmSplash::~frmSplash()
{
    // `bar_` is only a second pointer to tbflood_, which Qt deletes as a child of the window.
    bar_ = nullptr;
}

int frmSplash::middle() const
{
    return width() / 2;
}

void frmSplash::centreLabel(QLabel* label)
{
    label->adjustSize();
    label->move(middle() - label->width() / 2, label->y());
}

void frmSplash::FloodDisplay(const QString& barText)
{
    ErrorScope es(QStringLiteral("frmSplash-FloodDisplay"));
    try {
        es.at(10);
        // Must precede the reset, which would otherwise replace a text that is still being held.
        WaitForHold();
        bar_ = tbflood_;
        es.at(20);
        bar_->reset(barText);
    } catch (...) {
        es.report();
    }
}

void frmSplash::FloodUpdateText(double progress, const QString& message)
{
    ErrorScope es(QStringLiteral("frmSplash-FloodUpdateText"));
    try {
        es.at(10);
        // Progress beyond the scale is skipped, not clamped: on a scale of 40, a 41 leaves the bar
        // as it was, while the message below is still shown.
        if (bar_ && progress <= FloodBar::kScaleWidth) {
            bar_->setProgress(progress);
            // Lets the bar repaint while the start routine keeps the thread busy. Other waiting
            // events are handled here as well, so activate() can run inside this call.
            QCoreApplication::processEvents();
        }
        es.at(20);
        if (!message.isEmpty()) {
            lblMsg_->setText(message);
            centreLabel(lblMsg_);
        }
    } catch (...) {
        es.report();
    }
}

void frmSplash::HoldText(int milliseconds)
{
    // A negative time counts as 0. The length is kept beside the end time because WaitForHold uses
    // it as its upper limit.
    holdMs_ = std::max(0, milliseconds);
    heldUntil_ = Now().addMSecs(holdMs_);
}

void frmSplash::WaitForHold()
{
    // The exchange below clears the end time before waiting, so each hold is waited out once and a
    // second call returns here.
    if (!heldUntil_.isValid())
        return;
    // Measured on the program's clock; a clock set back does not make the
    // text stay longer than its hold.
    const QDateTime until = std::exchange(heldUntil_, QDateTime());
    const qint64 left = Now().msecsTo(until);
    if (left <= 0)
        return;
    // With a hold of 100 ms and 30 ms of work done, 70 ms are left to wait. If the clock was set
    // back 5 seconds meanwhile, 5070 ms would seem to be left, and the limit cuts that to 100.
    const int ms = int(std::min<qint64>(left, holdMs_));
    if (waiter())
        waiter()(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

void frmSplash::FloodHide()
{
    // Makes a second call, or a call before the first FloodDisplay, do nothing.
    if (!bar_)
        return;
    bar_->setVisible(false);
    bar_->clear();
    bar_ = nullptr;
}

void frmSplash::activate()
{
    FloodDisplay(QStringLiteral("Loading Quorvane ... please wait"));
    // Fills an eighth of the 40-wide scale; the empty message leaves the label under the logo as
    // it is.
    FloodUpdateText(5, QString());
    // The start goes on meanwhile; its next step waits for the rest.
    HoldText(kActivationHoldMs);
}

void frmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again; only the first one draws the
    // step.
    if (!shown_) {
        shown_ = true;
        activate();
    }
}

bool frmSplash::event(QEvent* event)
{
    // The first activation is the showing; a later one, after the user has
    // been elsewhere, draws the loading step again.
    if (event->type() == QEvent::WindowDeactivate)
        deactivated_ = true;
    else if (event->type() == QEvent::WindowActivate && deactivated_) {
        // Cleared so that one departure leads to one redraw.
        deactivated_ = false;
        activate();
    }
    return QWidget::event(event);
}

void frmSplash::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    QPen pen(Qt::black);
    pen.setWidth(2);
    p.setPen(pen);
    // A 2-pixel pen reaches one pixel to either side of its line, so the inset of 1 keeps the
    // whole border inside the window.
    p.drawRect(QRect(1, 1, width() - 2, height() - 2));
}

} // namespace qv
