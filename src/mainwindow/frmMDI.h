#pragma once

#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace qv
{

class cMDISplit;
class cMDITabs;
class ctlStatusbar;
class LeftPane;
class MainMenus;

// The program's one multiple-document main window. Its construction is its
// load: it creates its controls (the wheel events control among them; a
// control that cannot be created throws qv::Error), then runs the load's
// steps, each reported and skipped when it fails, shows itself and switches
// AuditEnabled on. Closing it writes its settings first, then closes every
// other window (any of which may still refuse) and unloads.
class frmMDI : public QMainWindow, public MdiHost, public MainWindowSettings
{
    Q_OBJECT
    // The background of the window area where the child windows open.
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)

public:
    // The unread mail is checked at most this often (seconds), tested at
    // each tick of the mail timer.
    static constexpr qint64 kMailCheckSeconds = 300;

    frmMDI();
    ~frmMDI() override;

    // MdiHost
    void addChildWindow(QWidget* window) override;
    void activateChildWindow(QWidget* window) override;
    void refreshTabs() override;
    void setStatusText(const QString& text) override;
    void setStatusPanel(int panel, const QString& text) override;
    void checkInternalMail() override { CheckInternalMail(); }
    void openNewRecordWindow(int index) override { mnuMainForms_Click(index); }

    // What other windows use of the main window.
    ctlStatusbar* Statusbar1() const { return statusbar_; }
    QObject* cTree() const { return cTree_; }
    void InitializeForm(bool bOptionForm) override;
    Q_INVOKABLE void ForceTabRefresh();
    Q_INVOKABLE void CheckInternalMail();
    Q_INVOKABLE void mnuMainForms_Click(int Index);
    Q_INVOKABLE void mnuAddNote_Click();

    // The navigation tree goes into the left pane: a later part of the
    // program installs a factory that makes the tree's logic object (kept as
    // cTree) and hands its tree widget to setNavigationWidget. Until then the
    // pane shows an empty tree.
    using NavigationFactory = std::function<QObject*(frmMDI& window)>;
    static void SetNavigationFactory(NavigationFactory factory);
    void setNavigationWidget(QWidget* tree);

    // Parts of the window, by their control names.
    QMdiArea* mdiArea() const { return mdiArea_; }
    QToolBar* tlbHeader() const { return toolbar_; }
    LeftPane* tabLeft() const { return tabLeft_; }
    cMDITabs* windowTabs() const { return tabs_; }
    cMDISplit* splitter() const { return m_cSplitLeft_; }
    QObject* MouseWheel1() const { return mouseWheel_; }
    QTimer* tmrEmail() { return &tmrEmail_; }
    // A menu entry by its control name ("mnuPrinter(0)", "mnuManagement").
    QAction* menuEntry(const QString& name) const;
    // The active child window's own widget, or nullptr.
    QWidget* activeChildWindow() const;

    // Writes the window's settings as closing it does, for an end that
    // cannot close it (the display lost).
    void SaveSettings();

    // Chooses a menu entry by its control name, as the user would: a
    // disabled entry does nothing, a check entry flips its mark.
    void runMenuCommand(const QString& name);

    QColor backColor() const;
    void setBackColor(const QColor& color);

    // Seconds since the last mail check made with a database (tests move
    // the clock back).
    qint64 secondsSinceMailCheck() const;
    void setMailCheckAge(qint64 seconds);

public slots:
    void MDIForm_Activate();
    void tmrEmail_Timer();
    void Statusbar1_PanelClick(qint16 Panel);
    void MouseWheel1_WheelRotate(qint16 RotationAmount, int VirtualKeysDown, int X, int Y,
                                 QWidget* RotatingOverHwnd);
    void HelpObj_MenuHelp(const QString& MenuText, const QString& MenuHelp, bool Enabled);
    void m_cSplitLeft_ResizeControl(int lWidth);
    void tlbHeader_ButtonClick(int position);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void MDIForm_Load();
    void AddIconstoMainMenu();
    void BuildToolbar();
    void MDIForm_QueryUnload();
    // Every other window closed: nullptr; else the window that refused.
    QWidget* closeOtherWindows();
    void MDIForm_Unload();
    void applyMenuRights();
    void onMenuTriggered(const QString& name);
    void showModally(const QString& name);
    void showWindow(QWidget* window);

    void mnuViewTree_Click();
    void mnuToolBar_Click();
    void mnuPrinter_Click(int Index);
    void mnuProperty_Click();
    void mnuBackup_Click();
    void mnuReport_Click(const QString& menu, int index);
    void mnuCreateReport_Click();
    void mnuOptions_Click();
    void mnuPassword_Click();
    void mnuCloseAll_Click();
    void mnuContents_Click();
    void mnuTip_Click();
    void mnuAbout_Click();
    void openByName(const QString& name);
    void buildWindowList(QMenu* menu);
    QMdiSubWindow* subWindowOf(QWidget* window) const;

    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    LeftPane* tabLeft_ = nullptr;
    ctlStatusbar* statusbar_ = nullptr;
    cMDITabs* tabs_ = nullptr;
    cMDISplit* m_cSplitLeft_ = nullptr;
    MainMenus* menus_ = nullptr;
    QObject* mouseWheel_ = nullptr;
    QPointer<QObject> cTree_;
    QTimer tmrEmail_;
    qint64 lastMailCheck_ = 0; // milliseconds on the monotonic clock
    QElapsedTimer clock_;
    bool m_bActivated = false;
    bool menusDecorated_ = false;
    bool unloaded_ = false;
    QPointer<QWidget> closeAfter_; // a window whose own close the close waits for
    std::terminate_handler previousTerminate_ = nullptr;
};

} // namespace qv
