/*
 * Builds a fixed-size dialog of two pages under a row of tabs and drives it in two modes. The
 * constructor makes the controls, fills in the version and places the pages; tabAbout_Click then
 * shows the page of the current tab. Left so, it is an ordinary box with buttons and links. Init
 * with a positive time turns it into a notice: tabs and buttons are hidden, and that hidden state
 * is what formActivate later reads to start the closing timer. Link buttons pass through
 * eventFilter for their hover look and through cmdLink_Click for opening.
 */
#include "frmAbout.h"

#include "ShellHelpers.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "frmSplash.h"
#include "platform/Colors.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace qv
{

namespace
{

// These sizes are in twips and go through twips() before they reach Qt, so pixel values must not
// be mixed in.
constexpr int kClientWidth = 6600;
constexpr int kPageWidth = 6120;
constexpr int kPageHeight = 4200;
constexpr int kClientHeight = 5460;

// The size is a double set with setPointSizeF because the 8.25 points used here would be lost with
// the whole-number setPointSize.
QFont verdana(double points, bool bold = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The rectangle is given in twips and each of its four numbers is converted on its own. The parent
// owns the label, so callers may drop the returned pointer, as the maker's notice does.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twipRect,
                 bool bold = false, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(verdana(8.25, bold));
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(twips(twipRect.x()), twips(twipRect.y()), twips(twipRect.width()),
                   twips(twipRect.height()));
    return l;
}

// These texts are read with QString::fromLatin1, so a character outside Latin-1 would come out
// wrong.
const char kCopyWarning[] =
    "Warning: this computer program is protected by copyright law. Unauthorized copying or "
    "distribution of this program, or of any part of it, may result in civil and criminal "
    "penalties.";
const char kMakerNotice[] = "Quorvane and its documentation remain the property of their maker. "
                            "All rights reserved.";
const char kThanks[] = "We would like to thank you for using Quorvane.  We hope you find it is "
                       "easy to use, yet very powerful and robust.";

} // namespace

QString frmAbout::MailAddress()
{
    return QStringLiteral("support@quorvane.example");
}

// Fixed with the window, as the box has always shown it.
QString frmAbout::BuildDate()
{
    return QStringLiteral("06/02/2025 09:44AM");
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quorvane"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The box deletes itself when closed, so it must be made with new, and a plain pointer to it
    // is dead after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(kClientWidth), twips(kClientHeight));

    tabAbout_ = new QTabBar(this);
    tabAbout_->setObjectName(QStringLiteral("tabAbout"));
    tabAbout_->setFont(verdana(8.25));
    tabAbout_->addTab(QStringLiteral(" &About "));
    tabAbout_->addTab(QStringLiteral(" A&cknowledgements"));
    tabAbout_->setExpanding(false);
    tabAbout_->setGeometry(twips(120), twips(120), twips(kClientWidth - 240),
                           tabAbout_->sizeHint().height());

    for (int i = 0; i < 2; ++i) {
        auto* page = new QFrame(this);
        page->setObjectName(QStringLiteral("fraback(%1)").arg(i));
        page->resize(twips(kPageWidth), twips(kPageHeight));
        fraback_ << page;
    }

    // The first page: picture, version, build date and the copying notice.
    QFrame* about = fraback_[0];
    auto* image1 = new QLabel(QStringLiteral("Quorvane"), about);
    image1->setObjectName(QStringLiteral("Image1"));
    QFont logo(QStringLiteral("Arial"));
    logo.setPointSize(24);
    logo.setBold(true);
    logo.setItalic(true);
    image1->setFont(logo);
    image1->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
    image1->setGeometry(twips(120), twips(60), twips(3600), twips(675));
    // The list is sized first because the labels are stored by index and not in order. Indexes 2
    // and 4 are never filled, so aboutLabel answers null for them, as it does for an index out of
    // range.
    lblAbout_.resize(7);
    lblAbout_[5] = addLabel(about, QStringLiteral("lblAbout(5)"), QStringLiteral("Version:"),
                            {120, 900, 1335, 255}, true);
    lblAbout_[0] =
        addLabel(about, QStringLiteral("lblAbout(0)"), QString(), {1560, 900, 2400, 255});
    lblAbout_[6] = addLabel(about, QStringLiteral("lblAbout(6)"), QStringLiteral("Build Date:"),
                            {120, 1200, 1335, 255}, true);
    lblAbout_[1] =
        addLabel(about, QStringLiteral("lblAbout(1)"), BuildDate(), {1560, 1200, 2400, 255});
    lblAbout_[3] = addLabel(about, QStringLiteral("lblAbout(3)"), QString::fromLatin1(kCopyWarning),
                            {120, 1800, kPageWidth - 240, 1200}, false, true);

    // The second page: four rows of a text and its link, then the maker's notice.
    QFrame* thanks = fraback_[1];
    cmdLink_.resize(4);
    // The label and link numbers name the controls and are separate from the order of the rows:
    // the third row shown is label 4 with link 3, the fourth is label 3 with link 2.
    struct Row {
        int label;
        int link;
        QString text;
        QString target;
    };
    const QList<Row> rows = {
        {0, 0, QStringLiteral("Program concept and database design by:"),
         QStringLiteral("https://www.quorvane.example/")},
        {1, 1, QStringLiteral("Program updates and patches found here:"),
         QStringLiteral("https://www.quorvane.example/updates/")},
        // The one outside library whose controls the windows are made of.
        {4, 3, QStringLiteral("Program built with the Qt toolkit:"),
         QStringLiteral("https://www.qt.io/")},
        {3, 2, QString(), MailAddress()},
    };
    // y runs down the page in twips. A plain row takes 255 for its text and 345 for its link, so
    // the links sit at 315, 915 and 1515; the last row starts at 1860, its taller text puts the
    // link at 2835, and the maker's notice begins at 3180, inside the page's 4200.
    int y = 60;
    for (const Row& r : rows) {
        const bool last = r.label == 3;
        const int height = last ? 975 : 255;
        QLabel* text = addLabel(thanks, QStringLiteral("lblBlurp(%1)").arg(r.label), r.text,
                                {120, y, kPageWidth - 240, height}, false, true);
        // The last row's text is empty in the table and is put together here from the thanks and
        // the request for comments.
        if (last)
            text->setText(QString::fromLatin1(kThanks) + QStringLiteral("\n\n") +
                          QStringLiteral("Please send comments or suggestions to:"));
        y += height;
        // The caption is also the address that cmdLink_Click opens for the web links, so changing
        // the wording of a button changes where it leads.
        auto* link = new QPushButton(r.target, thanks);
        link->setObjectName(QStringLiteral("cmdLink(%1)").arg(r.link));
        link->setAccessibleName(r.target);
        link->setFont(verdana(8.25));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setGeometry(twips(240), twips(y), twips(kPageWidth - 480), twips(285));
        link->installEventFilter(this);
        styleLink(link, toQColor(FontSettings[FontLabels].FontColor), false);
        // Copied to a local so that the lambda holds the number itself; r is gone once the loop
        // ends.
        const int index = r.link;
        connect(link, &QPushButton::clicked, this, [this, index] { cmdLink_Click(index); });
        cmdLink_[index] = link;
        y += 345;
    }
    addLabel(thanks, QStringLiteral("lblBlurp(2)"), QString::fromLatin1(kMakerNotice),
             {120, y, kPageWidth - 240, 510}, false, true);

    const QStringList captions = {QStringLiteral("&OK"), QStringLiteral("&System...")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        b->setFont(verdana(8.25));
        // Places the buttons from the right edge: 6600 - 120 - 2 * 1320 = 3840 for OK and 5160 for
        // System, which leaves 105 twips between them at a width of 1215.
        b->setGeometry(twips(kClientWidth - 120 - (2 - i) * 1320), twips(kClientHeight - 480),
                       twips(1215), twips(375));
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0)
                close();
            else
                StartSysInfo();
        });
        cmdAction_ << b;
    }
    cmdAction_[0]->setDefault(true);

    tmrWait_ = new QTimer(this);
    tmrWait_->setObjectName(QStringLiteral("tmrWait"));
    tmrWait_->setInterval(3000);
    tmrWait_->setSingleShot(true);
    connect(tmrWait_, &QTimer::timeout, this, &QDialog::close);
    // Connected after the tabs were added, since adding the first tab already changes the current
    // index.
    connect(tabAbout_, &QTabBar::currentChanged, this, &frmAbout::tabAbout_Click);

    ErrorScope es(QStringLiteral("frmAbout-Form_Load"));
    try {
        es.at(10);
        lblAbout_[0]->setText(VersionText());
        es.at(20);
        // Needs the final geometry of the tab row and the pages, both set above. tabAbout_Click
        // follows to hide the page that is not current; until then both lie on the same spot.
        placePages();
        es.at(40);
        tabAbout_Click();
    } catch (...) {
        // An error while loading is reported but does not stop the construction; the caller still
        // gets a box.
        es.report();
    }
}

QLabel* frmAbout::aboutLabel(int index) const
{
    return lblAbout_.value(index);
}

void frmAbout::placePages()
{
    // Each page sits centred under the row of tabs.
    const int tabWidth = tabAbout_->width();
    // The top is measured from the real height of the tab row, which comes from its size hint and
    // so varies with font and style.
    const int top = tabAbout_->y() + tabAbout_->height() + twips(150);
    for (QFrame* page : std::as_const(fraback_)) {
        page->move(tabAbout_->x() + tabWidth / 2 - page->width() / 2 + twips(50), top);
        page->setFrameShape(QFrame::NoFrame);
    }
}

void frmAbout::tabAbout_Click()
{
    for (QFrame* page : std::as_const(fraback_))
        page->hide();
    if (QFrame* page = fraback_.value(tabAbout_->currentIndex()))
        page->show();
}

void frmAbout::Init(int tab, int seconds)
{
    // Tabs are counted from 1 here but from 0 in the tab row. A number out of range leaves the
    // current tab as it is.
    if (tab >= 1 && tab <= tabAbout_->count())
        tabAbout_->setCurrentIndex(tab - 1);
    // Called directly because setCurrentIndex sends no signal when the tab is already the current
    // one.
    tabAbout_Click();
    if (seconds <= 0)
        return;
    // Only the length is set here; the countdown starts when the box is shown or activated. Call
    // Init before show(), or the notice waits for its next activation. A value of 5 gives 5000
    // milliseconds.
    tmrWait_->setInterval(seconds * 1000);
    tabAbout_->hide();
    for (QPushButton* b : std::as_const(cmdAction_))
        b->hide();
    // With the tabs gone the page moves up into their place, and the window shrinks to the page
    // plus 600 twips below it.
    QFrame* first = fraback_[0];
    first->move(first->x(), tabAbout_->y());
    setFixedHeight(first->y() + first->height() + twips(600));
}

void frmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formActivate();
}

bool frmAbout::event(QEvent* event)
{
    // Activation is only observed: the event still goes to QDialog, which needs it for its own
    // handling.
    if (event->type() == QEvent::WindowActivate)
        formActivate();
    return QDialog::event(event);
}

void frmAbout::formActivate()
{
    // Only the notice form (no OK button) closes by itself.
    if (!cmdAction_[0]->isHidden())
        return;
    // Showing and activating both lead here, so a running timer is left alone; restarting it would
    // put off the closing each time the user came back to the window.
    if (!tmrWait_->isActive())
        tmrWait_->start();
}

void frmAbout::StartSysInfo()
{
    const QString command =
        ReadIniValue(QStringLiteral("About"), QStringLiteral("SystemInfoCommand"), QString());
    // splitCommand honours quotes, so a program path with spaces must be quoted in the settings:
    // "C:\My Tools\info.exe" /all gives the program and one argument. An unset command gives an
    // empty list and falls through to the message, as does a program that fails to start.
    QStringList parts = QProcess::splitCommand(command);
    if (!parts.isEmpty()) {
        const QString program = parts.takeFirst();
        if (QProcess::startDetached(program, parts))
            return;
    }
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"),
           vbInformation | vbOKOnly, QStringLiteral("Quorvane"));
}

void frmAbout::styleLink(QPushButton* link, const QColor& color, bool underline)
{
    // The whole style sheet is replaced each time, so no colour or underline of an earlier state
    // remains.
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; text-decoration: %2; "
                       "border: none; text-align: left; }")
            .arg(color.name(), underline ? QStringLiteral("underline") : QStringLiteral("none")));
}

void frmAbout::cmdLink_Click(int index)
{
    ErrorScope es(QStringLiteral("frmAbout-cmdLink_Click"));
    try {
        es.at(10);
        // value() answers null for an index out of range, so an unknown number is ignored.
        QPushButton* link = cmdLink_.value(index);
        if (!link)
            return;
        // Red marks a visited link until the pointer next leaves it.
        styleLink(link, Qt::red, link->property("hover").toBool());
        es.at(20);
        // The mail link's caption is the bare address, so the scheme is added here; the other
        // captions are complete addresses.
        if (index == 2)
            ShellExecuteFile(QStringLiteral("open"), QStringLiteral("mailto:") + MailAddress(), 0,
                             0, 1);
        else
            ShellExecuteFile(QStringLiteral("open"), link->text(), 0, 0, 1);
    } catch (...) {
        es.report();
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QPushButton*>(watched);
    // The link is put in cmdLink_ only after its filter is installed; events before that are
    // passed on without restyling.
    if (link && cmdLink_.contains(link)) {
        if (event->type() == QEvent::Enter) {
            // Remembered on the button so that a click can keep the underline while the pointer is
            // over it. Before the first Enter the property is unset and reads as false.
            link->setProperty("hover", true);
            styleLink(link, QColor(Qt::blue), true);
        } else if (event->type() == QEvent::Leave) {
            link->setProperty("hover", false);
            styleLink(link, toQColor(FontSettings[FontLabels].FontColor), false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
