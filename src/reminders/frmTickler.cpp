/*
 * Shows the reminder list in a small tool window, reloads it every hour and tells the user how
 * many reminders are due. The constructor builds the controls and then runs Form_Load, which fills
 * the list through LoadListView. That leaves the number of due rows in ExpiredCount_, and
 * NotifyPerson uses it up for the sound and the title. The first notice waits until the window is
 * shown or activated; later ones follow each reload from Timer1_Timer.
 */
#include "frmTickler.h"

#include "TicklerItem.h"
#include "TicklerList.h"
#include "TicklerSettings.h"
#include "TicklerSources.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/SqlRowSource.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace qv::reminders
{

namespace
{

const QString kCaption = QStringLiteral("Tickler Dates");

} // namespace

bool RunLoadStep(ErrorScope& es, int line, const std::function<void()>& step)
{
    // A step that throws is reported and tried once more, so it may run twice and must bear being
    // repeated. After a second failure the result is false; Form_Load ignores it and goes on with
    // its next step.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            es.at(line);
            step();
            return true;
        } catch (...) {
            es.report();
        }
    }
    return false;
}

frmTickler::frmTickler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTickler"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(twips(5925), twips(3210));

    ListView1_ = new RowListView(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(kCaption);
    ListView1_->rows()->setColumns(TicklerColumns());
    ListView1_->header()->setMinimumSectionSize(0);
    connect(ListView1_, &QAbstractItemView::doubleClicked, this, [this] { ListView1_DblClick(); });
    // Two filters are needed: key events go to the list itself, mouse events to its viewport.
    ListView1_->installEventFilter(this);
    ListView1_->viewport()->installEventFilter(this);

    // Rows refer to these images by position: 0 is the information icon, 1 the warning.
    ImageList1_ = {style()->standardIcon(QStyle::SP_MessageBoxInformation),
                   style()->standardIcon(QStyle::SP_MessageBoxWarning)};
    ListView1_->rows()->setImages({ImageList1_[0], ImageList1_[1]});

    picColor_ = new QWidget(this);
    picColor_->setObjectName(QStringLiteral("picColor"));
    picColor_->hide();

    auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // SP_CustomBase stands for "no icon" here.
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(style()->standardIcon(icon));
        // The captions carry trailing blanks, which are not wanted in the name read aloud.
        b->setAccessibleName(text.trimmed());
        b->setFixedSize(twips(1200), twips(405));
        return b;
    };
    cmdAdv_ = button("cmdAdv", QStringLiteral("Advanced"), QStyle::SP_CustomBase);
    cmdPrint_ = button("cmdPrint", QStringLiteral("Print  "), QStyle::SP_FileIcon);
    cmdClose_ = button("cmdClose", QStringLiteral("Close "), QStyle::SP_DialogCloseButton);
    connect(cmdAdv_, &QPushButton::clicked, this, &frmTickler::cmdAdv_Click);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmTickler::cmdPrint_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmTickler::cmdClose_Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(75), twips(75), twips(75), twips(75));
    layout->addWidget(ListView1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAdv_, cmdPrint_, cmdClose_})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    mnuOptions_ = new QMenu(QStringLiteral("Options"), this);
    mnuOptions_->setObjectName(QStringLiteral("mnuOptions"));
    mnuItem_ =
        mnuOptions_->addAction(QStringLiteral("&View Item"), this, &frmTickler::mnuItem_Click);
    mnuRemindWeek_ = mnuOptions_->addAction(QStringLiteral("&Remind me in a week"), this,
                                            &frmTickler::mnuRemindWeek_Click);
    mnuOptions_->addSeparator()->setObjectName(QStringLiteral("mnuLine"));
    mnuClear_ = mnuOptions_->addAction(QStringLiteral("&Clear Tickler from Item"), this,
                                       &frmTickler::mnuClear_Click);
    mnuItem_->setObjectName(QStringLiteral("mnuItem"));
    mnuRemindWeek_->setObjectName(QStringLiteral("mnuRemindWeek"));
    mnuClear_->setObjectName(QStringLiteral("mnuClear"));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Ticks every ten seconds, but Timer1_Timer reloads only once NextLoadTime_ has passed.
    Timer1_->setInterval(10000);
    connect(Timer1_, &QTimer::timeout, this, &frmTickler::Timer1_Timer);

    // Comes after the controls are built, because the load steps use the list and picColor_. The
    // timer starts last, so no tick falls into the first load.
    Form_Load();
    Timer1_->start();
}

frmTickler::~frmTickler()
{
    RefreshTabs();
}

void frmTickler::Form_Load()
{
    ErrorScope es(QStringLiteral("frmTickler-Form_load"));
    RunLoadStep(es, 10, [&] { Notified_ = false; });
    RunLoadStep(es, 20, [&] {
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
    });
    RunLoadStep(es, 30, [&] { ListView1_->move(twips(75), twips(75)); });
    RunLoadStep(es, 40, [&] { LoadListView(); });
    // The sound is looked up once, at opening; the hourly reload does not read it again.
    RunLoadStep(es, 50, [&] { AlertSound_ = AlertSoundPath(); });
    RunLoadStep(es, 60, [&] { NextLoadTime_ = Now().addSecs(3600); });
}

void frmTickler::LoadListView()
{
    ErrorScope es(QStringLiteral("frmTickler-LoadListView"));
    try {
        es.at(10);
        // Cleared first, so a load that fails leaves no old count for NotifyPerson to announce.
        ExpiredCount_ = 0;
        // A new map for each load instead of clearing the old one, which the list's former row
        // source may still share.
        moved_ = std::make_shared<MovedRows>();
        es.at(20);
        // Read once, so the date window, the rows' days and the expired count agree even if
        // midnight passes during the load.
        const QDate today = Today();
        const ListSettings settings = ReadListSettings(today, SecurityLevel);
        // Every source's reminders in one list, read from the tables as
        // they come into sight: a long list costs no more than a short one.
        rowsFrom_ = TicklerRowsFrom(settings.dates, settings.ownerFilter, CurrentUserID);
        const QString& from = rowsFrom_;
        es.at(30);
        std::unique_ptr<SqlRowSource> rows = TicklerRowSource(from, today, moved_);
        // Opened and counted before the list is cleared: if either fails, the catch is reached
        // with the old rows still on show.
        rows->open();
        es.at(40);
        ExpiredCount_ = rows->count() > 0 ? ExpiredRows(from, today) : 0;
        es.at(50);
        ListView1_->rows()->clear();
        if (rows->count() > 0) {
            ListView1_->rows()->setSource(std::move(rows));
            SortListView(ListView1_, settings.sortBySubject ? 1 : 2);
        } else {
            // The placeholder row carries kNoRecords as its key, unlike a reminder's key, which
            // begins with a source's row number.
            RowListRow none = TicklerRow(QStringLiteral("No Records Found"));
            none.key = kNoRecords;
            std::vector<RowListRow> held;
            held.push_back(std::move(none));
            ListView1_->rows()->setRows(std::move(held));
        }
        es.at(60);
        SetListViewBands(ListView1_, picColor_, 0xFFFFFF, 0xFFFF80);
    } catch (...) {
        es.report();
    }
}

void frmTickler::NotifyPerson()
{
    ErrorScope es(QStringLiteral("frmTickler-NotifyPerson"));
    try {
        es.at(10);
        // Lets waiting events such as painting through before the sound, while clicks and keys
        // stay queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (ExpiredCount_ <= 0) {
            setWindowTitle(kCaption);
            return;
        }
        es.at(20);
        // Alert type "2" gives neither sound nor count in the title. The setting is read at each
        // notice, unlike the sound file.
        if (ReadIniValue(kTicklerSection, QStringLiteral("AlertType"), QStringLiteral("0")) !=
            QLatin1String("2")) {
            if (!AlertSound_.isEmpty())
                PlaySoundFile(AlertSound_);
            setWindowTitle(kCaption + QStringLiteral("  (") + QString::number(ExpiredCount_) +
                           (ExpiredCount_ == 1 ? QStringLiteral(" Record Expired)")
                                               : QStringLiteral(" Records Expired)")));
        }
        // Used up, so the same load is not announced twice.
        ExpiredCount_ = 0;
    } catch (...) {
        es.report();
    }
}

void frmTickler::Timer1_Timer()
{
    // The next reload is a moment in time, so the hourly rhythm goes on
    // across midnight.
    if (Now() <= NextLoadTime_)
        return;
    // Stopped first because NotifyPerson processes events, and a tick could otherwise arrive in
    // the middle. Every step has a guard of its own, so a failed load still leads to the restart
    // at the end.
    SkipOnFailure([&] { Timer1_->stop(); });
    SkipOnFailure([&] { LoadListView(); });
    // The next hour is counted from the end of the reload, not from when it was due.
    SkipOnFailure([&] { NextLoadTime_ = Now().addSecs(3600); });
    SkipOnFailure([&] { NotifyPerson(); });
    SkipOnFailure([&] { Timer1_->start(); });
}

bool frmTickler::RefreshComboLists(int)
{
    return true;
}

void frmTickler::Form_Activate()
{
    SkipOnFailure([&] {
        Form_Resize();
        if (!Notified_) {
            // Set before the call: NotifyPerson processes events, and an activation among them
            // would come back here and notify again.
            Notified_ = true;
            NotifyPerson();
        }
    });
}

void frmTickler::Form_Resize()
{
    SkipOnFailure([&] {
        // A unit is a hundredth of the list's width (in twips, less 100).
        const double unit = std::round((ListView1_->width() * 15 - 100) / 100.0);
        // A list 395 pixels wide gives 5925 - 100 = 5825, so a unit of 58 and columns of 2610,
        // 1160 and 2030 twips. The last two columns get no width. A very narrow list makes the
        // unit negative, hence the floor of 0 below.
        const int widths[] = {45, 20, 35, 0, 0};
        for (int c = 0; c < 5; ++c)
            ListView1_->setColumnWidth(c, std::max(0, twips(int(widths[c] * unit))));
        update();
    });
}

void frmTickler::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred over the parent at the first showing only; after that the window stays where the
    // user puts it.
    if (!centred_ && parentWidget()) {
        centred_ = true;
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
    Form_Activate();
}

void frmTickler::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // This event comes when the window gains activation and when it loses it; only the gain
    // counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmTickler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmTickler::eventFilter(QObject* watched, QEvent* event)
{
    // The events are only observed: the base class returns false, so the list still handles them
    // itself.
    if (watched == ListView1_ && event->type() == QEvent::KeyRelease) {
        ListView1_KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == ListView1_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        ListView1_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void frmTickler::cmdClose_Click()
{
    // Closing waits for the event loop, so the button's click is finished first. With this window
    // as context, the call is dropped if the window is gone by then.
    SkipOnFailure([&] { QTimer::singleShot(0, this, [this] { close(); }); });
}

} // namespace qv::reminders
