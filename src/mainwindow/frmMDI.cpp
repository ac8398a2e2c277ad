/*
 * Runs the application's main window: it builds the toolbar, left pane, window area with tabs,
 * status bar and menus, hosts the child windows and takes it all down on close. The constructor
 * creates the controls, then MDIForm_Load applies settings in numbered steps; the first show or
 * activation opens the wizard or the tip. Closing saves the settings, asks the other windows one
 * by one and unloads once none refuses. unloaded_ marks that point, so a second close does not
 * repeat the work. Child windows sit in QMdiSubWindow frames, and eventFilter keeps the closing
 * and visibility of window and frame in line.
 */
#include "frmMDI.h"
#include "core/style/ToolbarNames.h"

#include "LeftPane.h"
#include "MainMenus.h"
#include "MenuDecoration.h"
#include "MenuTable.h"
#include "Pictures.h"
#include "WheelControl.h"
#include "WheelScroll.h"
#include "cMDISplit.h"
#include "cMDITabs.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/loader/WindowPlacement.h"
#include "core/startup/Startup.h"
#include "core/style/FormStyle.h"
#include "ctlStatusbar.h"
#include "platform/Colors.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace qv
{

namespace
{

// Marks that no mail check has run. It must be compared, never used in arithmetic: subtracting it
// from the clock would overflow.
constexpr qint64 kNever = std::numeric_limits<qint64>::min();
constexpr int kMailTimerMs = 10000;
// The left pane's design width: 2880 twips.
constexpr int kPaneWidthTwips = 2880;
constexpr std::uint32_t kAppWorkspace = 0x8000000C;
constexpr std::int32_t kInvalidPropertyValue = 380;
// Set on a child window's frame while the frame's own close runs.
const char kFrameClosing[] = "qv_frame_closing";

frmMDI::NavigationFactory& navigationFactory()
{
    // Created on first use, so a factory may be set before any window exists, even during static
    // initialisation.
    static frmMDI::NavigationFactory factory;
    return factory;
}

// Rounds to the nearest whole number, a half to the even neighbour.
double roundEven(double value)
{
    // nearbyint follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return std::nearbyint(value);
}

// Otherwise unhandled exceptions go to the error handler and its log.
[[noreturn]] void reportUnhandled()
{
    try {
        if (std::current_exception()) {
            try {
                // Thrown again so that currentError runs inside a catch block for it.
                std::rethrow_exception(std::current_exception());
            } catch (...) {
                const Error e = currentError();
                QString routine = QStringLiteral("frmMDI");
                HandleError(e.number(), e.source(), e.description(), routine, 0);
            }
        }
    } catch (...) {
        // The report itself failed: nothing is left to tell it with, and the
        // program ends below all the same.
    }
    std::abort();
}

} // namespace

void frmMDI::SetNavigationFactory(NavigationFactory factory)
{
    navigationFactory() = std::move(factory);
}

frmMDI::frmMDI()
{
    clock_.start();
    lastMailCheck_ = kNever;
    setObjectName(QStringLiteral("frmMDI"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every window that is not a tab opens over this one, never over its
    // menus or in a corner of the screen.
    InstallWindowPlacement();
    createControls();
    // Needs the finished controls: its steps use the toolbar, tabs, pane, menus and status bar.
    MDIForm_Load();
}

frmMDI::~frmMDI()
{
    // The child windows go with the window area; the tabs need not follow.
    SkipOnFailure([&] { tabs_->Detach(); });
    if (!unloaded_) {
        // Destroyed without closing (the end of the run): only what points
        // at this window is taken back.
        if (previousTerminate_)
            std::set_terminate(previousTerminate_);
        // Compared first, so that a window registered later in its place is not cut off.
        if (CurrentMdiHost() == this)
            SetMdiHost(nullptr);
        if (MainWindow == this)
            MainWindow = nullptr;
    }
}

void frmMDI::createControls()
{
    setWindowTitle(QStringLiteral(" Quorvane"));
    resize(twips(9600), twips(7680));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("qt_mdi_client"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new cMDITabs(client);
    mdiArea_ = new QMdiArea(client);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Presses and wheel turns on the empty area reach the viewport, not the QMdiArea, so the
    // filter sits there.
    mdiArea_->viewport()->installEventFilter(this);
    layout->addWidget(tabs_);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(client);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tlbHeader"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    NameToolbarExtension(toolbar_);
    toolbar_->setMinimumHeight(twips(570));
    toolbar_->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    setContextMenuPolicy(Qt::NoContextMenu);

    tabLeft_ = new LeftPane(this);
    addDockWidget(Qt::LeftDockWidgetArea, tabLeft_);
    resizeDocks({tabLeft_}, {twips(kPaneWidthTwips)}, Qt::Horizontal);
    auto* placeholder = new QTreeWidget;
    placeholder->setHeaderHidden(true);
    tabLeft_->setTree(placeholder);
    // ShowTreeview and the menu mark follow the pane when it is shown or hidden, and the global is
    // what MDIForm_QueryUnload stores. Both handlers reach menus_, which is created further down,
    // so the pane must not change visibility before that.
    connect(tabLeft_, &LeftPane::paneShown, this, [this] {
        ShowTreeview = true;
        if (QAction* mark = menuEntry(QStringLiteral("mnuViewTree")))
            mark->setChecked(true);
    });
    connect(tabLeft_, &LeftPane::paneHidden, this, [this] {
        ShowTreeview = false;
        if (QAction* mark = menuEntry(QStringLiteral("mnuViewTree")))
            mark->setChecked(false);
    });

    auto* host = new QStatusBar(this);
    host->setSizeGripEnabled(false);
    host->setContentsMargins(0, 0, 0, 0);
    statusbar_ = new ctlStatusbar(host);
    host->addPermanentWidget(statusbar_, 1);
    setStatusBar(host);
    connect(statusbar_, &ctlStatusbar::PanelClick, this, &frmMDI::Statusbar1_PanelClick);

    tmrEmail_.setInterval(kMailTimerMs);
    connect(&tmrEmail_, &QTimer::timeout, this, &frmMDI::tmrEmail_Timer);

    menus_ = new MainMenus(this);
    connect(menus_, &MainMenus::triggered, this, &frmMDI::onMenuTriggered);
    connect(menus_, &MainMenus::windowMenuOpening, this, &frmMDI::buildWindowList);

    // The wheel events control: without it the window cannot be loaded.
    mouseWheel_ = CreateWheelControl(this);
    // Connected by text, so the signatures are compared only at run time: a changed parameter list
    // compiles but leaves the wheel without effect.
    connect(mouseWheel_, SIGNAL(WheelRotate(qint16, int, int, int, QWidget*)), this,
            SLOT(MouseWheel1_WheelRotate(qint16, int, int, int, QWidget*)));
}

void frmMDI::MDIForm_Load()
{
    // Registered before the steps, so that code they call can already find this window.
    MainWindow = this;
    SetMdiHost(this);
    ErrorScope es(QStringLiteral("MDIForm_Load"));
    // Runs one numbered step. An exception is reported under that number and the answer kept in
    // LastErrorAnswer, then the next step runs whatever the answer was, so a later step cannot
    // count on an earlier one.
    auto step = [&](int line, auto body) {
        es.at(line);
        try {
            body();
        } catch (...) {
            LastErrorAnswer = std::int16_t(es.report());
        }
    };
    step(10, [&] { m_bActivated = false; });
    step(20, [&] { previousTerminate_ = std::set_terminate(reportUnhandled); });
    step(30, [&] { AddIconstoMainMenu(); });
    step(40, [&] { tabs_->Attach(mdiArea_); });
    step(50, [&] {
        m_cSplitLeft_ = new cMDISplit(this);
        // With FullDrag switched off below, the pane is not sized live during a drag; this signal
        // brings the final size.
        connect(m_cSplitLeft_, &cMDISplit::ResizeControl, this,
                &frmMDI::m_cSplitLeft_ResizeControl);
        m_cSplitLeft_->Attach(tabLeft_);
        m_cSplitLeft_->setFullDrag(false);
    });
    step(60, [&] {
        tabLeft_->setVisible(ShowTreeview);
        menuEntry(QStringLiteral("mnuViewTree"))->setChecked(ShowTreeview);
    });
    step(70, [&] {
        if (QWidget* tree = tabLeft_->tree())
            tree->setToolTip(ToolTipVisible
                                 ? QStringLiteral("The Treeview displays a summary list for each "
                                                  "header. Click an item to view the details.")
                                 : QString());
    });
    step(80, [&] {
        // Optional: with no factory set, cTree_ is not assigned and the empty tree stays.
        if (navigationFactory())
            cTree_ = navigationFactory()(*this);
    });
    step(90, [&] { applyMenuRights(); });
    step(120, [&] {
        CheckInternalMail();
        tmrEmail_.start();
    });
    step(130, [&] { statusbar_->SetPanel(1, -1, CurrentUserID); });
    step(140, [&] { InitializeForm(false); });
    step(150, [&] {
        if (ReadIniValue(QStringLiteral("Tickler"), QStringLiteral("LoadOnStart"), QString())
                .toUpper() == QLatin1String("TRUE"))
            openByName(QStringLiteral("frmTickler"));
    });
    step(160, [&] { AuditEnabled = true; });
}

void frmMDI::applyMenuRights()
{
    menuEntry(QStringLiteral("mnuBackup"))->setVisible(DBType == 1);
    // Only the built-in administrator of a database without users, spelt
    // exactly so, has no password to change.
    menuEntry(QStringLiteral("mnuPassword"))->setEnabled(CurrentUserID != QLatin1String("Admin"));
    // Level 2 and up may manage, level 4 and up may administer. Level 3, for example, gets
    // mnuManagement and mnuLookUp but neither mnuAudit nor mnuSecurity.
    const bool manage = SecurityLevel > 1;
    const bool administer = SecurityLevel > 3;
    menuEntry(QStringLiteral("mnuManagement"))->setEnabled(manage);
    menuEntry(QStringLiteral("mnuLookUp"))->setEnabled(manage);
    menuEntry(QStringLiteral("mnuAudit"))->setEnabled(administer);
    menuEntry(QStringLiteral("mnuSecurity"))->setEnabled(administer);
    if (!manage)
        menuEntry(QStringLiteral("mnuCompany"))->setEnabled(false);
}

void frmMDI::AddIconstoMainMenu()
{
    // menusDecorated_ stays false on this path, which tells MDIForm_Unload that there is nothing
    // to take off.
    if (NoSubclass)
        return;
    ErrorScope es(QStringLiteral("frmMDI-AddIconstoMainMenu"));
    try {
        es.at(10);
        const MainMenuHelp help = [this](const QString& text, const QString& menuHelp,
                                         bool enabled) {
            HelpObj_MenuHelp(text, menuHelp, enabled);
        };
        es.at(20);
        const MainMenuDecorator& decorator = CurrentMainMenuDecorator();
        // Either hook used here may be empty; the plain routine then does that part.
        if (decorator.install)
            decorator.install(this, help, MenuImages());
        else
            DecorateMenusPlainly(this, help, MenuImages());
        // Set before the font is touched: if setting the font fails, the decoration is still
        // removed at unload.
        menusDecorated_ = true;
        es.at(30);
        if (decorator.setFont)
            decorator.setFont(this, QStringLiteral("Verdana"), 10, 0xC00000);
        else
            SetPlainMenuFont(this, QStringLiteral("Verdana"), 10, 0xC00000);
    } catch (...) {
        LastErrorAnswer = std::int16_t(es.report());
    }
}

void frmMDI::BuildToolbar()
{
    ErrorScope es(QStringLiteral("BuildToolbar"));
    try {
        es.at(10);
        // InitializeForm may run again with new settings, so the old buttons go first.
        toolbar_->clear();
        es.at(20);
        toolbar_->setToolButtonStyle(ToolbarCaption ? Qt::ToolButtonTextUnderIcon
                                                    : Qt::ToolButtonIconOnly);
        es.at(30);
        const auto& buttons = ToolbarButtons();
        for (int i = 0; i < buttons.size(); ++i) {
            const ToolbarButton& b = buttons[i];
            QAction* button = toolbar_->addAction(ToolbarPicture(b.picture),
                                                  ToolbarCaption ? b.caption : QString());
            button->setToolTip(b.toolTip);
            button->setProperty("Position", b.position);
            // Shown without its caption, the button still reads by it.
            if (QWidget* w = toolbar_->widgetForAction(button)) {
                w->setAccessibleName(b.caption);
                w->setAccessibleDescription(b.toolTip);
            }
            // Copied, because the handler outlives the loop and the reference b.
            const int position = b.position;
            connect(button, &QAction::triggered, this,
                    [this, position] { tlbHeader_ButtonClick(position); });
            // The separator takes the position after its button: 3 for the button gives 4 for the
            // separator. None follows the last button.
            if (i + 1 < buttons.size())
                toolbar_->addSeparator()->setProperty("Position", b.position + 1);
        }
    } catch (...) {
        LastErrorAnswer = std::int16_t(es.report());
    }
}

// Applies the settings to the window, in parts that fail independently. With bOptionForm set, a
// window in its normal state keeps its place and takes the new size; without it, state and place
// come from the stored settings.
void frmMDI::InitializeForm(bool bOptionForm)
{
    SkipOnFailure([&] { BuildToolbar(); });
    SkipOnFailure([&] {
        // Shown before the geometry is set: the frame's size, needed further down, is not known
        // for a window that was never shown.
        if (!isVisible())
            show();
    });
    SkipOnFailure([&] {
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = s->geometry();
        const double screenW = toTwips(area.width());
        const double screenH = toTwips(area.height());
        // 100 by 100 percent means maximised, whatever WindowState says. The return leaves this
        // part only.
        if (ScreenWidth == 100 && ScreenHeight == 100) {
            showMaximized();
            return;
        }
        if (!bOptionForm) {
            std::int32_t state = 0;
            if (!ConvertLong(ReadIniValue(QStringLiteral("MAINWIN"), QStringLiteral("WindowState"),
                                          QStringLiteral("0")),
                             &state))
                RaiseTypeMismatch(QStringLiteral("frmMDI"));
            // The codes are those MDIForm_QueryUnload writes. Any other number raises an error,
            // which ends this part with size and position untouched.
            switch (state) {
            case 0:
                setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                break;
            case 1:
                showMinimized();
                break;
            case 2:
                showMaximized();
                break;
            default:
                Raise(kInvalidPropertyValue, QStringLiteral("frmMDI"),
                      QStringLiteral("Invalid property value"));
            }
        }
        if (isMinimized() || isMaximized())
            return;
        // Sizes are percentages of the screen, in twips: 80 percent of a screen 28800 wide gives
        // 23040.
        const double w = roundEven(screenW * (ScreenWidth * 0.01));
        const double h = roundEven(screenH * (ScreenHeight * 0.01));
        // The present position is written back to the globals; one beyond the screen's width or
        // height becomes 0.
        if (bOptionForm) {
            const double left = toTwips(frameGeometry().x());
            const double top = toTwips(frameGeometry().y());
            ScreenLeft = std::int32_t(left > screenW ? 0 : left);
            ScreenTop = std::int32_t(top > screenH ? 0 : top);
        } else {
            // A stored position above 0 is used, or 0 when it lies beyond the screen; 0 or less
            // means centred. A width of 23040 on 28800 gives 14400 - 11520 = 2880.
            if (ScreenLeft > 0) {
                if (screenW < ScreenLeft)
                    ScreenLeft = 0;
            } else {
                ScreenLeft = std::int32_t(roundEven(screenW / 2 - w / 2));
            }
            if (ScreenTop > 0) {
                if (screenH < ScreenTop)
                    ScreenTop = 0;
            } else {
                ScreenTop = std::int32_t(roundEven(screenH / 2 - h / 2));
            }
        }
        // The stored size is the outer one, frame and title included.
        const QSize frameExtra = frameGeometry().size() - geometry().size();
        // move places the outer frame but resize sets the inner size, so the frame is subtracted
        // from the size alone.
        move(area.x() + twips(ScreenLeft), area.y() + twips(ScreenTop));
        resize(twips(int(w)) - frameExtra.width(), twips(int(h)) - frameExtra.height());
    });
    SkipOnFailure([&] {
        if (ToolBarVisible) {
            toolbar_->setVisible(true);
        } else {
            menuEntry(QStringLiteral("mnuToolBar"))->setChecked(false);
            toolbar_->setVisible(false);
        }
    });
    SkipOnFailure([&] {
        ApplyFontSettings(FontModeAll, this);
        ApplyFormColor(this);
    });
    // After ApplyFormColor, so that this colour is the one applied last. An MDIColor of 0 selects
    // the default.
    SkipOnFailure([&] { SetBackColor(this, MDIColor != 0 ? MDIColor : kAppWorkspace); });
    SkipOnFailure([&] {
        statusbar_->setToolTip(ToolTipVisible
                                   ? QStringLiteral("The Status Bar displays system messages and "
                                                    "additional information about a menu item.")
                                   : QString());
    });
}

QColor frmMDI::backColor() const
{
    return mdiArea_->background().color();
}

void frmMDI::setBackColor(const QColor& color)
{
    mdiArea_->setBackground(color);
}

void frmMDI::MDIForm_Activate()
{
    // Reached both from the timer in showEvent and from activation; the flag lets one of them
    // through. It is set before the forms are loaded, as opening and closing them can activate
    // this window again.
    if (m_bActivated)
        return;
    m_bActivated = true;
    ErrorScope es(QStringLiteral("frmMDI-Activate"));
    try {
        es.at(10);
        if (ReadIniValue(QStringLiteral("MAINWIN"), QStringLiteral("LoadWizard"),
                         QStringLiteral("TRUE"))
                .toUpper() == QLatin1String("TRUE")) {
            es.at(20);
            LoadForm(QStringLiteral("frmWiz"), true);
            return;
        }
        es.at(30);
        if (ReadIniValue(QStringLiteral("TipofDay"), QStringLiteral("LoadOnStart"),
                         QStringLiteral("TRUE"))
                .toUpper() == QLatin1String("TRUE")) {
            es.at(40);
            LoadForm(QStringLiteral("frmTip"), true);
        }
    } catch (...) {
        LastErrorAnswer = std::int16_t(es.report());
    }
}

void frmMDI::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The wizard or the tip of the day comes with the first show, once the
    // load has ended: on a screen without a window manager the window is
    // never activated.
    if (!m_bActivated) {
        QTimer::singleShot(0, this, &frmMDI::MDIForm_Activate);
        QTimer::singleShot(0, this, [] { LoadFontSettings(); });
    }
}

bool frmMDI::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Menu help and other status tips go to the messages panel; an empty
        // tip leaves it as it is.
        SkipOnFailure(
            [&] { statusbar_->SetPanel(0, -1, static_cast<QStatusTipEvent*>(event)->tip()); });
        // Ends here, so that QMainWindow does not also show the tip in its QStatusBar.
        return true;
    case QEvent::WindowActivate: {
        const bool handled = QMainWindow::event(event);
        MDIForm_Activate();
        return handled;
    }
    default:
        return QMainWindow::event(event);
    }
}

bool frmMDI::eventFilter(QObject* watched, QEvent* event)
{
    // A space, because SetPanel takes an empty text as no change.
    if (watched == mdiArea_->viewport() && event->type() == QEvent::MouseButtonPress)
        SkipOnFailure([&] { statusbar_->SetPanel(0, -1, QStringLiteral(" ")); });
    if (watched == mdiArea_->viewport() && event->type() == QEvent::Wheel) {
        // The window area does not scroll with the wheel: the turn goes on
        // to the main window, where the wheel control reports it.
        event->ignore();
        return true;
    }
    // Closing a frame passes here twice: first for the frame, which sets the mark, then for its
    // window, which finds the mark, clears it and goes on. A window closing on its own finds no
    // mark. As the mark is cleared before the window answers, a refusal leaves nothing behind.
    if (event->type() == QEvent::Close) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
            // The frame's own close asks its window next: that close is the
            // frame's.
            sub->setProperty(kFrameClosing, true);
        } else if (auto* sub = subWindowOf(qobject_cast<QWidget*>(watched))) {
            if (sub->property(kFrameClosing).toBool()) {
                sub->setProperty(kFrameClosing, false);
            } else {
                // A window that closes itself (its Close button) closes as
                // its tab's close does: the frame asks it, then goes with
                // it and its tab, and the other windows keep their place.
                event->ignore();
                // The frame may be deleted before the timer fires; the guarded pointer is then
                // null.
                QPointer<QMdiSubWindow> frame = sub;
                QTimer::singleShot(0, this, [frame] {
                    if (frame)
                        frame->close();
                });
                return true;
            }
        }
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        // A child window shown or hidden by its own code takes its frame along.
        if (auto* sub = subWindowOf(qobject_cast<QWidget*>(watched)))
            sub->setVisible(event->type() == QEvent::ShowToParent);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // Everything is already taken down; a second pass would save and unload again.
    if (unloaded_) {
        event->accept();
        return;
    }
    // Saved before the other windows are asked, so the settings are written even when the close is
    // then refused.
    MDIForm_QueryUnload();
    if (QWidget* refused = closeOtherWindows()) {
        event->ignore();
        // A window that first ends its own work (a running query) closes by
        // itself once it has: the close goes on then, so that one Exit ends
        // the program.
        if (IsClosingWhenDone(refused) && !closeAfter_) {
            // Remembered so that further attempts to close do not connect to it again. The new
            // close is deferred, because destroyed is emitted while that window is still being
            // torn down.
            closeAfter_ = refused;
            connect(refused, &QObject::destroyed, this,
                    [this] { QTimer::singleShot(0, this, &QWidget::close); });
        }
        return;
    }
    MDIForm_Unload();
    event->accept();
}

void frmMDI::SaveSettings()
{
    // After the unload the settings have been written by closeEvent already.
    if (!unloaded_)
        MDIForm_QueryUnload();
}

void frmMDI::MDIForm_QueryUnload()
{
    // One try covers all the writes: the first failure is reported with its step number and the
    // remaining values are not written.
    ErrorScope es(QStringLiteral("frmMDI-QueryUnload"));
    try {
        const QString win = QStringLiteral("MAINWIN");
        auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        es.at(10);
        WriteIniValue(win, QStringLiteral("ShowTreeview"), flag(ShowTreeview));
        es.at(20);
        WriteIniValue(win, QStringLiteral("FirstRun"), QStringLiteral("False"));
        es.at(30);
        // isVisibleTo ignores whether the main window itself is shown, so a hidden or minimised
        // window still stores the user's choice.
        WriteIniValue(win, QStringLiteral("ToolbarVisible"), flag(toolbar_->isVisibleTo(this)));
        es.at(40);
        WriteIniValue(win, QStringLiteral("StatusVisible"), flag(statusbar_->isVisibleTo(this)));
        if (SaveWindowPosition) {
            es.at(50);
            // 1 minimised, 2 maximised, 0 normal, as InitializeForm reads them.
            const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
            WriteIniValue(win, QStringLiteral("WindowState"), QString::number(state));
            es.at(60);
            // The values describe the window in its normal state: the frame
            // around the normal geometry.
            const QRect normal = state == 0 ? geometry() : normalGeometry();
            // The frame's thickness is taken from the present window and put around the normal
            // rectangle: a client area at (108, 131) in a frame at (100, 100) gives an offset of
            // (8, 31).
            const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
            const QSize frameExtra = frameGeometry().size() - geometry().size();
            const QRect outer(normal.topLeft() - frameOffset, normal.size() + frameExtra);
            QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
            const QRect area = s->geometry();
            es.at(70);
            WriteIniValue(win, QStringLiteral("ScreenLeft"),
                          QString::number(toTwips(outer.x() - area.x())));
            WriteIniValue(win, QStringLiteral("ScreenTop"),
                          QString::number(toTwips(outer.y() - area.y())));
            es.at(80);
            // Stored as a whole percentage: an outer height of 864 on a screen of 1080 gives 80.
            WriteIniValue(
                win, QStringLiteral("ScreenHeight"),
                QString::number(qint64(roundEven(100.0 * outer.height() / area.height()))));
            WriteIniValue(win, QStringLiteral("ScreenWidth"),
                          QString::number(qint64(roundEven(100.0 * outer.width() / area.width()))));
        }
        es.at(90);
        static const char* const sections[3] = {"FONT SETTING", "FONT SETTING2", "FONT SETTING3"};
        for (int i = 0; i < 3; ++i) {
            const FontSetting& f = FontSettings[std::size_t(i)];
            const QString section = QLatin1String(sections[i]);
            WriteIniValue(section, QStringLiteral("FontName"), f.FontName);
            WriteIniValue(section, QStringLiteral("FontSize"), QString::number(f.FontSize));
            WriteIniValue(section, QStringLiteral("FontBold"), f.FontBold);
            WriteIniValue(section, QStringLiteral("FontItalic"), f.FontItalic);
            // A colour is a 32-bit signed number in the file (system colours
            // read back negative).
            WriteIniValue(section, QStringLiteral("FontColor"),
                          QString::number(std::int32_t(f.FontColor)));
        }
    } catch (...) {
        LastErrorAnswer = std::int16_t(es.report());
    }
}

// Asks the windows in turn and stops at the first refusal, which it returns; null means that none
// refused. Windows closed up to then stay closed.
QWidget* frmMDI::closeOtherWindows()
{
    // The child windows last opened first; each may refuse (unsaved changes).
    const auto children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        // Closing one window can delete others in this copied list; the guarded pointer skips one
        // that is already gone when its turn comes.
        QPointer<QMdiSubWindow> sub = *it;
        if (sub && !sub->close())
            return sub->widget() ? sub->widget() : sub.data();
    }
    QList<QWidget*> others = OpenForms();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
            !others.contains(w))
            others.append(w);
    }
    for (auto it = others.crbegin(); it != others.crend(); ++it) {
        QPointer<QWidget> w = *it;
        if (!w || w == this || w->window() == this)
            continue;
        if (!w->close())
            return w;
    }
    return nullptr;
}

void frmMDI::MDIForm_Unload()
{
    // Set first: a close that arrives during the teardown is accepted at once, SaveSettings does
    // nothing, and the destructor leaves the globals alone. The parts below are guarded one by
    // one, so a failure does not stop those after it.
    unloaded_ = true;
    // Before Disconnect, so that no tick can start a mail check afterwards.
    tmrEmail_.stop();
    SkipOnFailure([&] {
        // Hidden windows too: every loaded window goes.
        const QList<QWidget*> forms = OpenForms();
        for (QWidget* w : forms) {
            if (w != this)
                w->close();
        }
    });
    SkipOnFailure([&] { Disconnect(); });
    SkipOnFailure([&] {
        std::set_terminate(previousTerminate_);
        previousTerminate_ = nullptr;
    });
    SkipOnFailure([&] {
        if (!menusDecorated_)
            return;
        if (CurrentMainMenuDecorator().remove)
            CurrentMainMenuDecorator().remove(this);
        else
            UndecorateMenusPlainly(this);
        menusDecorated_ = false;
    });
    SkipOnFailure([&] { tabs_->Detach(); });
    SkipOnFailure([&] {
        if (m_cSplitLeft_)
            m_cSplitLeft_->Detach();
        delete m_cSplitLeft_;
        m_cSplitLeft_ = nullptr;
    });
    // Deleting a null pointer does nothing, which covers a load without a navigation factory.
    SkipOnFailure([&] { delete cTree_.data(); });
    SkipOnFailure([&] {
        if (MainWindow == this)
            MainWindow = nullptr;
        if (CurrentMdiHost() == this)
            SetMdiHost(nullptr);
    });
    SkipOnFailure([&] { ReleaseDialogs(); });
}

void frmMDI::setNavigationWidget(QWidget* tree)
{
    tabLeft_->setTree(tree);
    if (tree)
        tree->setToolTip(ToolTipVisible
                             ? QStringLiteral("The Treeview displays a summary list for each "
                                              "header. Click an item to view the details.")
                             : QString());
}

QAction* frmMDI::menuEntry(const QString& name) const
{
    return menus_->action(name);
}

QMdiSubWindow* frmMDI::subWindowOf(QWidget* window) const
{
    if (!window)
        return nullptr;
    const auto subs = mdiArea_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

void frmMDI::addChildWindow(QWidget* window)
{
    // A second call for a hosted window must do nothing, or it would get another frame.
    if (!window || subWindowOf(window))
        return;
    // Placed, not shown: a window loaded without showing stays hidden until
    // it is shown by name or by its own code.
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    sub->setWindowIcon(window->windowIcon());
    sub->hide();
    window->hide();
    // Installed after the two hide calls, so these do not pass through eventFilter.
    window->installEventFilter(this);
    sub->installEventFilter(this);
}

void frmMDI::activateChildWindow(QWidget* window)
{
    if (!window)
        return;
    QMdiSubWindow* sub = subWindowOf(window);
    if (!sub) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    // addChildWindow hid both the window and its frame, so both are shown. A minimised frame is
    // restored before it becomes active.
    window->show();
    sub->show();
    if (sub->isMinimized())
        sub->showNormal();
    mdiArea_->setActiveSubWindow(sub);
    window->setFocus();
}

void frmMDI::refreshTabs()
{
    ForceTabRefresh();
}

void frmMDI::setStatusText(const QString& text)
{
    SkipOnFailure([&] { statusbar_->SetPanel(0, -1, text); });
}

void frmMDI::setStatusPanel(int panel, const QString& text)
{
    // A panel number outside 0 to 5 raises in SetPanel; the guard keeps that error from the
    // caller.
    SkipOnFailure([&] { statusbar_->SetPanel(qint16(panel), -1, text); });
}

void frmMDI::ForceTabRefresh()
{
    SkipOnFailure([&] { tabs_->Refresh(); });
}

QWidget* frmMDI::activeChildWindow() const
{
    // No child is active while another window has the focus; currentSubWindow still names the last
    // one. A hidden frame counts as none.
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (!sub)
        sub = mdiArea_->currentSubWindow();
    return sub && !sub->isHidden() ? sub->widget() : nullptr;
}

qint64 frmMDI::secondsSinceMailCheck() const
{
    // Never checked counts as the longest possible age.
    if (lastMailCheck_ == kNever)
        return std::numeric_limits<qint64>::max();
    return (clock_.elapsed() - lastMailCheck_) / 1000;
}

void frmMDI::setMailCheckAge(qint64 seconds)
{
    // Dates the last check back: at 50000 ms with 30 seconds given it becomes 20000, and
    // secondsSinceMailCheck then yields (50000 - 20000) / 1000 = 30. Early in a run the value may
    // be negative, which works as well.
    lastMailCheck_ = clock_.elapsed() - seconds * 1000;
}

} // namespace qv
