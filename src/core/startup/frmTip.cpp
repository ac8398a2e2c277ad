/*
 * Shows a random tip and keeps the user's choice about tips at start-up. The constructor reads
 * that choice, seeds the generator and calls LoadTips, which fills `tips_` and goes on to
 * DoNextTip for the first draw; the Next Tip button enters the same path at DoNextTip. DoNextTip
 * picks `current_`, and DisplayCurrentTip turns it into text. The check box is not saved when
 * clicked but when the window is destroyed, which closing brings about.
 */
#include "frmTip.h"

#include "ShellHelpers.h"
#include "TipFile.h"
#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "platform/Ansi.h"
#include "platform/Colors.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTime>

namespace qv
{

namespace
{

// One generator serves every tip window of the run. A default-built QRandomGenerator starts from a
// fixed seed, so without the seeding in the constructor each run would draw the same series.
QRandomGenerator& tipRandom()
{
    static QRandomGenerator gen;
    return gen;
}

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const char kMissing[] = "Tip File is missing.  Unable to display tips for the application.";

} // namespace

QString frmTip::TipFilePath()
{
    return ProgramPath(QStringLiteral("Libraries/TIPOFDAY.TXT"));
}

frmTip::frmTip(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral(" Tip of the Day"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The setting is written in the destructor, so closing has to delete the window; a merely
    // hidden one would not save it yet.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips(5175), twips(2685));

    auto* picture1 = new QFrame(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAutoFillBackground(true);
    QPalette white = picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture1->setPalette(white);
    picture1->setFrameShape(QFrame::StyledPanel);
    picture1->setGeometry(twips(120), twips(120), twips(3855), twips(2130));

    auto* bulb = new QLabel(picture1);
    bulb->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    bulb->setGeometry(twips(90), twips(120), 32, 32);

    auto* label1 = new QLabel(QStringLiteral("Did you know..."), picture1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(arial(11.25, false));
    label1->setGeometry(twips(660), twips(150), twips(3000), twips(330));

    lblTipText_ = new QLabel(picture1);
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    lblTipText_->setFont(arial(11.25, false));
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText_->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(0x00C00000).name()));
    lblTipText_->setGeometry(twips(360), twips(570), twips(3396), twips(1500));

    const QFont buttonFont = arial(8.25, true);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setFont(buttonFont);
    cmdOK_->setDefault(true);
    cmdOK_->setGeometry(twips(4080), twips(120), twips(975), twips(375));

    cmdNextTip_ = new QPushButton(QStringLiteral("Next Tip"), this);
    cmdNextTip_->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip_->setFont(buttonFont);
    // With this off, Enter presses OK even while Next Tip has the focus; the space bar still
    // presses Next Tip.
    cmdNextTip_->setAutoDefault(false);
    cmdNextTip_->setGeometry(twips(4080), twips(600), twips(975), twips(375));

    chkLoadTipsAtStartup_ = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
    chkLoadTipsAtStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup_->setAccessibleName(QStringLiteral("Show Tips at Startup"));
    chkLoadTipsAtStartup_->setFont(arial(9.75, false));
    chkLoadTipsAtStartup_->setGeometry(twips(120), twips(2310), twips(3000), twips(315));

    // Esc (the dialog's reject) closes the window as OK does.
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdNextTip_, &QPushButton::clicked, this, [this] { DoNextTip(); });

    ErrorScope es(QStringLiteral("frmTip-Form_Load"));
    try {
        es.at(10);
        const QString show = ReadIniValue(QStringLiteral("TipofDay"), QStringLiteral("LoadOnStart"),
                                          QStringLiteral("TRUE"));
        // Letter case is ignored because the default is "TRUE" while saveSetting writes "true".
        // Any other value, "1" included, clears the box.
        chkLoadTipsAtStartup_->setChecked(show.toUpper() == QLatin1String("TRUE"));
        es.at(20);
        // Must come before LoadTips, which already draws the first tip. The milliseconds of a day
        // stay below 86,400,000 and fit into 32 bits.
        tipRandom().seed(quint32(QTime::currentTime().msecsSinceStartOfDay()));
        es.at(30);
        // False covers both a missing file and a failed read. `tips_` is then empty, so pressing
        // Next Tip leaves this message standing.
        if (!LoadTips(TipFilePath()))
            lblTipText_->setText(QString::fromLatin1(kMissing));
    } catch (...) {
        es.report();
    }
}

frmTip::~frmTip()
{
    // The check box can still be read here, since Qt deletes child widgets only later, in the base
    // class destructor.
    saveSetting();
}

void frmTip::saveSetting()
{
    if (saved_)
        return;
    // Set before the write, so the setting is written at most once, even if that write fails.
    saved_ = true;
    WriteIniValue(QStringLiteral("TipofDay"), QStringLiteral("LoadOnStart"),
                  chkLoadTipsAtStartup_->isChecked() ? QStringLiteral("true")
                                                     : QStringLiteral("false"));
}

bool frmTip::LoadTips(const QString& file)
{
    ErrorScope es(QStringLiteral("frmTip-LoadTips"));
    try {
        es.at(10);
        // A missing file is an ordinary answer and is not reported; a file that exists but cannot
        // be opened raises an error below.
        if (file.isEmpty() || !FileExists(file))
            return false;
        es.at(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            Raise(errDeviceIO, QStringLiteral("Quorvane"), f.errorString());
        const QString text = ansi::decode(f.readAll());
        es.at(30);
        tips_ = SplitTips(text);
        es.at(40);
        // If the split yields no tips, this changes nothing and the result is still true.
        DoNextTip();
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

void frmTip::DoNextTip()
{
    ErrorScope es(QStringLiteral("frmTip-DoNextTip"));
    try {
        es.at(10);
        // bounded(n) gives 0 to n - 1, so with 5 tips `current_` becomes 1 to 5. The same tip may
        // come up twice running. An empty list is skipped and `current_` keeps its value.
        if (!tips_.isEmpty())
            current_ = int(tipRandom().bounded(qsizetype(tips_.size()))) + 1;
        es.at(20);
        DisplayCurrentTip();
    } catch (...) {
        es.report();
    }
}

void frmTip::DisplayCurrentTip()
{
    // `current_` counts from 1 and the list from 0, so tip 3 is at(2). The range check also covers
    // the 0 that stands before the first draw.
    if (!tips_.isEmpty() && current_ >= 1 && current_ <= tips_.size())
        lblTipText_->setText(tips_.at(current_ - 1));
}

bool frmTip::RefreshComboLists(int)
{
    // The kind of list is ignored, as there is nothing to refill.
    return true;
}

} // namespace qv
