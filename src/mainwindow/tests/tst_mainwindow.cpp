#include "MainWindowTest.h"
#include "core/ErrorHandler.h"
#include "mainwindow/LeftPane.h"
#include "mainwindow/MenuDecoration.h"
#include "mainwindow/WheelControl.h"
#include "mainwindow/cMDITabs.h"
#include "mainwindow/ctlStatusbar.h"
#include "platform/Colors.h"
#include "platform/ProfileFile.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace qv;
using test::CountingForm;

namespace
{

// Gives the whole file, or an empty text if it can't be opened. It is opened without text mode, so
// the line ends arrive unchanged and a test can insist on CR LF.
QString settingsText()
{
    QFile f(SettingsPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

// The full screen and not the area left free by task bars: the stored sizes are percentages of
// this rectangle.
QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Keeps the main window from being activated, as on a screen without a
// window manager.
class NoActivation : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true ends the event here. Installed on the application, the filter sees the
        // events of other objects too, so the cast limits it to the main window.
        return event->type() == QEvent::WindowActivate && qobject_cast<frmMDI*>(watched);
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for its namesake, and init() and cleanup() run around every row, so no window
// or setting carries over from one row to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndControls();
    void menuCaptions_data();
    void menuCaptions();
    void topLevelMenus();
    void toolbar();
    void toolbarCaptions();
    void menuRights_data();
    void menuRights();
    void subclassSwitchLeavesMenusAsStored();
    void closingWritesTheSettings();
    void nextStartRestoresTheWindow();
    void maximisedWindowIsSavedNormal();
    void withoutSaveWindowPositionOldValuesStay();
    void placement_data();
    void placement();
    void statusPanelsAtLoad();
    void menuHelpGoesToPanelZero();
    void viewMenuTogglesPaneAndToolbar();
    void firstActivation_data();
    void firstActivation();
    void loadFailsWithoutTheWheelLibrary();
    void childWindowThatRefusesKeepsTheMainWindow();
    void aWindowThatClosesItselfTakesOnlyItsTab();
    void windowsThatAreNotTabsOpenOverTheMainWindow();
    void stylesAndColours();

private:
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    // Guarded because a closed main window deletes itself a little later. It turns null by then,
    // which cleanup() and several tests rely on.
    QPointer<frmMDI> window_;
};

void TestMainWindow::initTestCase()
{
    // The registrations are made once and serve all tests. The wizard and the tip are windows of
    // their own (false), while the contracts form is to open as a child inside the main window
    // (true).
    RegisterForm(QStringLiteral("frmWiz"), [] { return new CountingForm(false); });
    RegisterForm(QStringLiteral("frmTip"), [] { return new CountingForm(false); });
    RegisterForm(QStringLiteral("frmContracts"), [] { return new CountingForm(true); });
}

// The folder comes first, since QuietFirstActivation() writes to the settings file. A test that
// wants the wizard or the tip overwrites those two entries before it opens the window.
void TestMainWindow::init()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    messages_ = std::make_unique<test::ScriptedMessages>();
    test::ResetProgramState();
    test::QuietFirstActivation();
}

void TestMainWindow::cleanup()
{
    // The window goes before the message boxes and the folder, so both still exist while it is
    // being destroyed. This also removes a window left open by a check that failed halfway through
    // a test.
    test::CloseTestWindows(window_);
    messages_.reset();
    folder_.reset();
}

void TestMainWindow::windowAndControls()
{
    window_ = test::OpenMainWindow();
    QCOMPARE(window_->windowTitle(), QStringLiteral(" Quorvane"));
    QCOMPARE(MainWindow, window_.data());
    // The cast makes both sides the same pointer type. It also adjusts the address in case MdiHost
    // is not the first base of frmMDI.
    QCOMPARE(CurrentMdiHost(), static_cast<MdiHost*>(window_.data()));
    QVERIFY(AuditEnabled);
    QVERIFY(window_->findChild<QToolBar*>("tlbHeader"));
    QVERIFY(window_->findChild<LeftPane*>("tabLeft"));
    QVERIFY(window_->findChild<ctlStatusbar*>("Statusbar1"));
    QVERIFY(window_->findChild<QWidget*>("trvContract"));
    // The wheel object is examined through its QObject properties, so the test needs nothing of
    // its class.
    QObject* wheel = window_->MouseWheel1();
    QVERIFY(wheel);
    QCOMPARE(wheel->objectName(), QStringLiteral("MouseWheel1"));
    QCOMPARE(wheel->property("WheelPresent").toBool(), true);
    QCOMPARE(wheel->property("DefaultScrollLines").toInt(), 3);
    QCOMPARE(wheel->property("ScrollLines").toInt(), 0);
    QCOMPARE(window_->tmrEmail()->interval(), 10000);
}

// A stored caption may have the form "|help|text". "|Print Current Screen|&Print..." is shown as
// "&Print..." and gives "Print Current Screen" as its help. A caption without bars is shown as it
// stands and has no help.
void TestMainWindow::menuCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QKeySequence>("shortcut");
    // The name doubles as the tag of the row. A row that gives no key expects an empty sequence,
    // so it also checks that the entry has no shortcut.
    auto row = [](const char* name, const char* caption, const char* shown, const char* help,
                  QKeySequence key = {}) {
        QTest::newRow(name) << QString(name) << QString(caption) << QString(shown) << QString(help)
                            << key;
    };
    // A submenu heading shows no menu help.
    row("mnuPrint", "|Printer Options|&Printer", "&Printer", "");
    row("mnuPrinter(0)", "|Print Current Screen|&Print...", "&Print...", "Print Current Screen");
    row("mnuPrinter(1)", "|Shows print setup dialog|Print &Setup...", "Print &Setup...",
        "Shows print setup dialog");
    row("mnuProperty", "|Show system properties|P&roperties...", "P&roperties...",
        "Show system properties");
    row("mnuBackup", "|Backup the database|Database Backup", "Database Backup",
        "Backup the database");
    row("mnuVokt", "|Shows Vokt dialog|Import/Export Vokt Data", "Import/Export Vokt Data",
        "Shows Vokt dialog");
    row("mnuExit", "|Exits program and closes database|E&xit", "E&xit",
        "Exits program and closes database");
    // The "#" before the first bar must turn up neither in the shown text nor in the help.
    row("mnuViewTree", "#|Turn Treeview on or off|Show Treeview", "Show Treeview",
        "Turn Treeview on or off");
    row("mnuGoto", "|Quickly go to a specified item|&Go to...", "&Go to...",
        "Quickly go to a specified item", QKeySequence("Ctrl+G"));
    row("mnuMainForms(1)", "Cost-&Benefit/Risk Analysis", "Cost-&Benefit/Risk Analysis", "");
    row("mnuMainForms(6)", "&Vendor", "&Vendor", "");
    row("mnuMessages", "&Messages", "&Messages", "", QKeySequence("F7"));
    row("mnuAddNote", "Add Note", "Add Note", "", QKeySequence("F8"));
    row("mnuViewNotes", "|Show Popup notes|View Notes", "View Notes", "Show Popup notes",
        QKeySequence("Ctrl+F8"));
    row("mnuTickler", "Tickler &Dates", "Tickler &Dates", "", QKeySequence("F9"));
    row("mnuStandardProposalClauses", "Standard P&roposal Clauses", "Standard P&roposal Clauses",
        "");
    row("mnuLookUp", "&Look-up Items", "&Look-up Items", "");
    // The doubled ampersand stays doubled in the action's text; Qt draws it as a single one and
    // takes it for no mnemonic.
    row("mnuRptProposal(2)", "Proposal Coordination && Approval",
        "Proposal Coordination && Approval", "");
    row("mnuRptVendor(1)", "Vendor Proposal", "Vendor Proposal", "");
    row("mnuAudit", "&Audit Information", "&Audit Information", "", QKeySequence("Ctrl+A"));
    row("mnuSearch", "|Search database by area or section|Search Database", "Search Database",
        "Search database by area or section", QKeySequence("Ctrl+S"));
    row("mnuCompany", "|Setup Company Information for Report Headers|&Update Company Information",
        "&Update Company Information", "Setup Company Information for Report Headers");
    // The blanks around the caption belong to the shown text and are not trimmed.
    row("mnuWizard", "|Learn how to setup and use the Application| Wi&zards ", " Wi&zards ",
        "Learn how to setup and use the Application");
    row("mnuCloseAll", "|Closes all current open windows|Close &All Windows", "Close &All Windows",
        "Closes all current open windows");
    row("mnuContents", "|Display HTML program help|&Contents...", "&Contents...",
        "Display HTML program help", QKeySequence("F1"));
    row("mnuAbout", "&About Quorvane", "&About Quorvane", "");
}

void TestMainWindow::menuCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, help);
    QFETCH(QKeySequence, shortcut);
    window_ = test::OpenMainWindow();
    QAction* entry = window_->menuEntry(name);
    QVERIFY(entry);
    // The stored form stays available in the Caption property, beside the text and help that are
    // split from it.
    QCOMPARE(entry->property("Caption").toString(), caption);
    QCOMPARE(entry->text(), shown);
    QCOMPARE(entry->statusTip(), help);
    QCOMPARE(entry->shortcut(), shortcut);
}

void TestMainWindow::topLevelMenus()
{
    window_ = test::OpenMainWindow();
    QStringList captions;
    for (QAction* a : window_->menuBar()->actions())
        captions << a->property("Caption").toString();
    // Compares the order of the menus as well as their captions, including the blanks stored
    // around them.
    QCOMPARE(captions,
             (QStringList{" &File ", " &View ", " &Add-Ins ", " &Management", " &Reports ",
                          " &Tools ", "|Learn how to setup and use the Application| Wi&zards ",
                          " &Window ", " &Help "}));
    // The wizard entry is a command of its own, not a menu.
    QVERIFY(!window_->menuEntry("mnuWizard")->menu());
    // Entries with a picture of their own.
    QVERIFY(!window_->menuEntry("mnuTickler")->icon().isNull());
    QVERIFY(!window_->menuEntry("mnuGoto")->icon().isNull());
    QVERIFY(window_->menuEntry("mnuAddNote")->icon().isNull());
    QVERIFY(window_->menuEntry("mnuViewTree")->isCheckable());
    // The mark follows ShowTreeview, which ResetProgramState() turns on.
    QVERIFY(window_->menuEntry("mnuViewTree")->isChecked());
}

void TestMainWindow::toolbar()
{
    // Set before the window exists, because the buttons get their texts, or none, as it loads.
    ToolbarCaption = false;
    window_ = test::OpenMainWindow();
    const QList<QAction*> items = window_->tlbHeader()->actions();
    // Eight buttons with seven separators between them.
    QCOMPARE(items.size(), 15);
    const QStringList tips{"Add/Display Cost-Benefit/Risk Analysis Information.",
                           "Add/Display Proposal Information.",
                           "Add/Display Contract Information.",
                           "Add/Display Project Information.",
                           "Add/Display Client Information.",
                           "Add/Display Vendor Information.",
                           "View Tickler Date Information.",
                           "Quickly go to a specified item."};
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(items[i]->isSeparator(), i % 2 == 1);
        // Positions count from 1 and include the separators. The second button is item 2, so its
        // position is 3 and its tip is tips[1].
        QCOMPARE(items[i]->property("Position").toInt(), i + 1);
        if (i % 2 == 0) {
            QCOMPARE(items[i]->toolTip(), tips[i / 2]);
            QVERIFY(items[i]->text().isEmpty());
            QVERIFY(!items[i]->icon().isNull());
        }
    }
}

void TestMainWindow::toolbarCaptions()
{
    window_ = test::OpenMainWindow();
    // Changed while the window is already open: InitializeForm() has to bring the new option to
    // the existing buttons, as it does when the options are applied.
    ToolbarCaption = true;
    window_->InitializeForm(true);
    QStringList captions;
    for (QAction* a : window_->tlbHeader()->actions()) {
        if (!a->isSeparator())
            captions << a->text();
    }
    QCOMPARE(captions, (QStringList{"Add CB/RA", "Add Proposal", "Add Contract", "Add Project",
                                    "Add Client", "Add Vendor", "View Tickler", "Go to..."}));
    QCOMPARE(window_->tlbHeader()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

// The rows pin down the limits. Management and company need level 2, audit and security need level
// 4. The password entry depends on the user's name and the backup entry on the kind of database,
// not on the level.
void TestMainWindow::menuRights_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("dbType");
    QTest::addColumn<bool>("management");
    QTest::addColumn<bool>("audit");
    QTest::addColumn<bool>("company");
    QTest::addColumn<bool>("password");
    QTest::addColumn<bool>("backup");
    QTest::newRow("no database") << 0 << "" << 1 << false << false << false << true << true;
    QTest::newRow("level 1") << 1 << "clerk" << 1 << false << false << false << true << true;
    QTest::newRow("level 2") << 2 << "clerk" << 1 << true << false << true << true << true;
    QTest::newRow("level 3") << 3 << "clerk" << 1 << true << false << true << true << true;
    QTest::newRow("level 4") << 4 << "boss" << 1 << true << true << true << true << true;
    QTest::newRow("built-in admin") << 5 << "Admin" << 1 << true << true << true << false << true;
    // Differs from the row above only in the capital letter: the password entry is closed to
    // exactly "Admin", while "admin" may use it.
    QTest::newRow("lower-case admin") << 5 << "admin" << 1 << true << true << true << true << true;
    // With database type 2 the backup entry disappears, whatever the level.
    QTest::newRow("server database") << 5 << "boss" << 2 << true << true << true << true << false;
}

void TestMainWindow::menuRights()
{
    QFETCH(int, level);
    QFETCH(QString, user);
    QFETCH(int, dbType);
    QFETCH(bool, management);
    QFETCH(bool, audit);
    QFETCH(bool, company);
    QFETCH(bool, password);
    QFETCH(bool, backup);
    // The rights are worked out while the window loads, so the three globals must be in place
    // before it is opened.
    SecurityLevel = level;
    CurrentUserID = user;
    DBType = dbType;
    window_ = test::OpenMainWindow();
    QCOMPARE(window_->menuEntry("mnuManagement")->isEnabled(), management);
    // Look-up items share the right of the management menu, just as security below shares that of
    // the audit entry.
    QCOMPARE(window_->menuEntry("mnuLookUp")->isEnabled(), management);
    QCOMPARE(window_->menuEntry("mnuAudit")->isEnabled(), audit);
    QCOMPARE(window_->menuEntry("mnuSecurity")->isEnabled(), audit);
    QCOMPARE(window_->menuEntry("mnuCompany")->isEnabled(), company);
    QCOMPARE(window_->menuEntry("mnuPassword")->isEnabled(), password);
    // This entry is hidden and not just disabled, hence the check of its visibility.
    QCOMPARE(window_->menuEntry("mnuBackup")->isVisible(), backup);
    // Everything else is always there.
    QVERIFY(window_->menuEntry("mnuAccounts")->isEnabled());
    QVERIFY(window_->menuEntry("mnuOptions")->isEnabled());
}

void TestMainWindow::subclassSwitchLeavesMenusAsStored()
{
    // Has to be set before the window loads, since the menus are decorated, or left alone, at that
    // point.
    NoSubclass = true;
    window_ = test::OpenMainWindow();
    QAction* print = window_->menuEntry("mnuPrinter(0)");
    // Undecorated, the entries still read by the caption a person sees and
    // keep the stored form beside it.
    QCOMPARE(print->text(), QStringLiteral("&Print..."));
    QCOMPARE(print->property("Caption").toString(),
             QStringLiteral("|Print Current Screen|&Print..."));
    QVERIFY(print->icon().isNull());
    QCOMPARE(print->statusTip(), QStringLiteral("Print Current Screen"));
    QCOMPARE(window_->menuEntry("mnuViewTree")->text(), QStringLiteral("Show Treeview"));
    // Everything else still runs.
    QCOMPARE(window_->Statusbar1()->panel(1).Text, QStringLiteral("tester"));
}

void TestMainWindow::closingWritesTheSettings()
{
    // Removes the entries that init() wrote, as the whole file is compared below and they would
    // show up in it.
    QFile::remove(SettingsPath());
    // The file holds colours as signed 32-bit numbers: 0x80000008 is 2147483656 unsigned, and less
    // 4294967296 that gives the -2147483640 expected below. Entry 1 of the array belongs to
    // section "FONT SETTING2", as the first section carries no number.
    FontSettings[1].FontColor = 0x80000008;
    window_ = test::OpenMainWindow();
    const QRect screen = screenRect();
    // Positions are kept in twips, 15 to a pixel: 1500 / 15 = 100 and 750 / 15 = 50. The size is
    // 60 percent of the screen in both directions.
    QCOMPARE(window_->frameGeometry(),
             QRect(100, 50, screen.width() * 60 / 100, screen.height() * 60 / 100));
    QVERIFY(window_->close());
    const QString expected =
        QStringLiteral("[MAINWIN]\r\nShowTreeview=true\r\nFirstRun=False\r\n"
                       "ToolbarVisible=true\r\nStatusVisible=true\r\nWindowState=0\r\n"
                       "ScreenLeft=1500\r\nScreenTop=750\r\nScreenHeight=60\r\nScreenWidth=60\r\n"
                       "[FONT SETTING]\r\nFontName=Courier New\r\nFontSize=9\r\nFontBold=False\r\n"
                       "FontItalic=False\r\nFontColor=0\r\n"
                       "[FONT SETTING2]\r\nFontName=Arial\r\nFontSize=9\r\nFontBold=True\r\n"
                       "FontItalic=False\r\nFontColor=-2147483640\r\n"
                       "[FONT SETTING3]\r\nFontName=Arial\r\nFontSize=8\r\nFontBold=False\r\n"
                       "FontItalic=False\r\nFontColor=0\r\n");
    // The comparison is exact, so a new key, another order of keys or a change between "true" and
    // "False" makes it fail.
    QCOMPARE(settingsText(), expected);
    // The unload let go of everything that pointed at the window.
    QVERIFY(!MainWindow);
    QVERIFY(!CurrentMdiHost());
}

void TestMainWindow::nextStartRestoresTheWindow()
{
    // Sizes in whole percentages of the screen come back exactly.
    const QRect screen = screenRect();
    const QSize size(screen.width() * 65 / 100, screen.height() * 70 / 100);
    window_ = test::OpenMainWindow();
    // resize() sets the inner size, whereas the size to be restored includes the frame. The
    // difference is measured here and taken off below; move() already counts from the frame.
    const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
    window_->move(130, 70);
    window_->resize(size - frame);
    QVERIFY(window_->close());
    // The closed window is deleted later, from the event loop. Waiting for that keeps the old
    // window from overlapping with the second one.
    QTRY_VERIFY(!window_);
    QCOMPARE(ProfileFile(SettingsPath()).read("MAINWIN", "ScreenWidth"), QStringLiteral("65"));

    // Cleared so that the placement can come back only through the file. The left edge of 130
    // pixels, for instance, has to return from 130 * 15 = 1950 twips.
    ScreenWidth = ScreenHeight = ScreenLeft = ScreenTop = 0;
    ReadSettings();
    window_ = test::OpenMainWindow();
    QCOMPARE(window_->frameGeometry(), QRect(QPoint(130, 70), size));
}

// The state is stored as 2, but position and size stay those of the normal window: 1500 twips and
// 60 percent, not the extent of the maximised frame.
void TestMainWindow::maximisedWindowIsSavedNormal()
{
    window_ = test::OpenMainWindow();
    window_->showMaximized();
    QVERIFY(window_->isMaximized());
    QVERIFY(window_->close());
    const ProfileFile ini(SettingsPath());
    QCOMPARE(ini.read("MAINWIN", "WindowState"), QStringLiteral("2"));
    QCOMPARE(ini.read("MAINWIN", "ScreenLeft"), QStringLiteral("1500"));
    QCOMPARE(ini.read("MAINWIN", "ScreenWidth"), QStringLiteral("60"));
    QTRY_VERIFY(!window_);
    ReadSettings();
    window_ = test::OpenMainWindow();
    QVERIFY(window_->isMaximized());
}

void TestMainWindow::withoutSaveWindowPositionOldValuesStay()
{
    // Differs from the 1500 in the global ScreenLeft, so a placement written by mistake would
    // show.
    ProfileFile(SettingsPath()).write("MAINWIN", "ScreenLeft", "1234");
    SaveWindowPosition = false;
    ShowTreeview = false;
    window_ = test::OpenMainWindow();
    QVERIFY(window_->close());
    const ProfileFile ini(SettingsPath());
    QCOMPARE(ini.read("MAINWIN", "ScreenLeft"), QStringLiteral("1234"));
    // Starts as true, so that it takes the read itself to report the key as missing.
    bool found = true;
    ini.read("MAINWIN", "WindowState", &found);
    QVERIFY(!found);
    // Turning off SaveWindowPosition holds back the placement but not the other settings.
    QCOMPARE(ini.read("MAINWIN", "ShowTreeview"), QStringLiteral("false"));
}

// Width and height are percentages of the screen, left and top are twips. An expected rectangle is
// also in twips and is turned into pixels by placement().
void TestMainWindow::placement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QRect>("expected"); // in twips of the screen; empty for a state
    QTest::addColumn<int>("expectedState");
    const QRect s = screenRect();
    const int sw = s.width() * 15;
    const int sh = s.height() * 15;
    // Rounds halves to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5
    // gives 4.
    auto tw = [](double v) { return int(std::nearbyint(v)); };
    // 100 by 100 percent opens maximised although the stored state is "0".
    QTest::newRow("full size is maximised") << 100 << 100 << 0 << 0 << "0" << QRect() << 2;
    // One percent less in height is enough to keep the window normal, and it is then centred. On a
    // screen 800 pixels high sh is 12000, the height 11880 and the top 6000 - 5940 = 60 twips,
    // which is 4 pixels.
    QTest::newRow("full width and 99% high")
        << 100 << 99 << 0 << 0 << "0"
        << QRect(0, tw(sh / 2.0 - tw(sh * 0.99) / 2.0), sw, tw(sh * 0.99)) << 0;
    // Left 0 with a top of 0 or below counts as no position, so the window is centred: half the
    // screen in size, it starts a quarter of the way in.
    QTest::newRow("centred") << 50 << 50 << 0 << -3 << "0" << QRect(sw / 4, sh / 4, sw / 2, sh / 2)
                             << 0;
    // One pixel past the right edge: the left goes back to 0 while the top keeps its 750.
    QTest::newRow("left beyond the screen")
        << 50 << 50 << sw + 15 << 750 << "0" << QRect(0, 750, sw / 2, sh / 2) << 0;
    // Starts 100 pixels before the right edge. Most of the window lies outside the screen, but the
    // left is kept because the starting point itself is on it.
    QTest::newRow("left kept though it reaches out")
        << 50 << 50 << sw - 1500 << 750 << "0" << QRect(sw - 1500, 750, sw / 2, sh / 2) << 0;
    QTest::newRow("stored minimised") << 50 << 50 << 1500 << 750 << "1" << QRect() << 1;
    QTest::newRow("stored maximised") << 50 << 50 << 1500 << 750 << "2" << QRect() << 2;
}

void TestMainWindow::placement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QString, state);
    QFETCH(QRect, expected);
    QFETCH(int, expectedState);
    ScreenWidth = width;
    ScreenHeight = height;
    ScreenLeft = left;
    ScreenTop = top;
    // The window state is read from the file, unlike the size and position, which come from the
    // globals set above.
    ProfileFile(SettingsPath()).write("MAINWIN", "WindowState", state);
    window_ = test::OpenMainWindow();
    const int shown = window_->isMinimized() ? 1 : window_->isMaximized() ? 2 : 0;
    QCOMPARE(shown, expectedState);
    // Rows that expect a minimised or maximised window carry an empty rectangle and have no frame
    // to compare.
    if (expected.isNull())
        return;
    const QRect frame = window_->frameGeometry();
    QCOMPARE(frame, QRect(expected.x() / 15, expected.y() / 15, expected.width() / 15,
                          expected.height() / 15));
    // The window writes the position it settled on back to the globals. With a left of sw + 15,
    // for example, ScreenLeft must read 0 afterwards.
    QCOMPARE(ScreenLeft, expected.x());
    QCOMPARE(ScreenTop, expected.y());
}

void TestMainWindow::statusPanelsAtLoad()
{
    window_ = test::OpenMainWindow();
    ctlStatusbar* bar = window_->Statusbar1();
    QCOMPARE(bar->panel(1).Text, QStringLiteral("tester"));
    QCOMPARE(int(bar->GetPanelImage(1)), 108);
    QCOMPARE(bar->toolTip(), QStringLiteral("The Status Bar displays system messages and "
                                            "additional information about a menu item."));
    QCOMPARE(window_->findChild<QWidget*>("trvContract")->toolTip(),
             QStringLiteral("The Treeview displays a summary list for each header. Click an "
                            "item to view the details."));
    // Deleting the window outright clears the guarded pointer at once, so a second window can be
    // opened without waiting. It is needed because the tool tips are set up as a window loads.
    delete window_.data();
    ToolTipVisible = false;
    window_ = test::OpenMainWindow();
    QVERIFY(window_->Statusbar1()->toolTip().isEmpty());
    // Without a database the mail check leaves the panels alone.
    QCOMPARE(int(window_->Statusbar1()->GetPanelImage(2)), 109);
    QVERIFY(window_->Statusbar1()->panel(0).Text.isEmpty());
}

void TestMainWindow::menuHelpGoesToPanelZero()
{
    window_ = test::OpenMainWindow();
    ctlStatusbar* bar = window_->Statusbar1();
    window_->HelpObj_MenuHelp("&Print...", "Print Current Screen", true);
    QCOMPARE(bar->panel(0).Text, QStringLiteral("Print Current Screen"));
    // An entry without help leaves the previous text standing.
    window_->HelpObj_MenuHelp("Add Note", "", true);
    QCOMPARE(bar->panel(0).Text, QStringLiteral("Print Current Screen"));
    // The last argument decides: with false the panel is cleared although a help text is passed.
    // Cleared means a single blank and not an empty text.
    window_->HelpObj_MenuHelp("S&ecurity", "Setup security parameters", false);
    QCOMPARE(bar->panel(0).Text, QStringLiteral(" "));

    // Hovering an entry of Qt's menus says its help the same way.
    QMenu* file = window_->menuEntry("mnuFile")->menu();
    // Sends the signal by hand, so the menu does not have to be open on screen.
    emit file->hovered(window_->menuEntry("mnuExit"));
    QCOMPARE(bar->panel(0).Text, QStringLiteral("Exits program and closes database"));

    // A click on the window area clears it.
    QTest::mouseClick(window_->mdiArea()->viewport(), Qt::LeftButton);
    QCOMPARE(bar->panel(0).Text, QStringLiteral(" "));
}

void TestMainWindow::viewMenuTogglesPaneAndToolbar()
{
    window_ = test::OpenMainWindow();
    window_->runMenuCommand("mnuViewTree");
    // isHidden() reports an explicit hide. Unlike isVisible(), it does not depend on whether the
    // parent window is showing.
    QVERIFY(window_->tabLeft()->isHidden());
    QVERIFY(!ShowTreeview);
    QVERIFY(!window_->menuEntry("mnuViewTree")->isChecked());
    window_->runMenuCommand("mnuViewTree");
    QVERIFY(!window_->tabLeft()->isHidden());
    QVERIFY(ShowTreeview);

    window_->runMenuCommand("mnuToolBar");
    QVERIFY(window_->tlbHeader()->isHidden());
    QVERIFY(!window_->menuEntry("mnuToolBar")->isChecked());
    // Applying options with the tool bar on shows it; the mark stays off.
    window_->InitializeForm(true);
    QVERIFY(!window_->tlbHeader()->isHidden());
    QVERIFY(!window_->menuEntry("mnuToolBar")->isChecked());
    window_->runMenuCommand("mnuToolBar");
    // The command follows the mark and not the bar itself: the mark was off, so it goes on and the
    // bar, visible already, stays visible.
    QVERIFY(window_->menuEntry("mnuToolBar")->isChecked());
    QVERIFY(!window_->tlbHeader()->isHidden());

    // Switches both off again, so that the values read from the file after closing differ from
    // those the test started with.
    window_->runMenuCommand("mnuViewTree");
    window_->runMenuCommand("mnuToolBar");
    QVERIFY(window_->close());
    const ProfileFile ini(SettingsPath());
    QCOMPARE(ini.read("MAINWIN", "ShowTreeview"), QStringLiteral("false"));
    QCOMPARE(ini.read("MAINWIN", "ToolbarVisible"), QStringLiteral("false"));
}

void TestMainWindow::firstActivation_data()
{
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("opened");
    // An empty entry counts as yes. The tip is switched on as well, which shows that the wizard
    // goes first and keeps the tip from opening.
    QTest::newRow("wizard by default") << ""
                                       << "TRUE"
                                       << "frmWiz";
    QTest::newRow("wizard in any case") << "true"
                                        << "TRUE"
                                        << "frmWiz";
    // With the wizard off the tip gets its turn, and here too an empty entry counts as yes.
    QTest::newRow("tip instead") << "FALSE"
                                 << ""
                                 << "frmTip";
    QTest::newRow("neither") << "FALSE"
                             << "no"
                             << "";
}

void TestMainWindow::firstActivation()
{
    QFETCH(QString, wizard);
    QFETCH(QString, tip);
    QFETCH(QString, opened);
    ProfileFile ini(SettingsPath());
    ini.write("MAINWIN", "LoadWizard", wizard);
    ini.write("TipofDay", "LoadOnStart", tip);
    // A screen without a window manager shows the main window but never
    // activates it: the first show opens the wizard or the tip all the same.
    NoActivation noActivation;
    qApp->installEventFilter(&noActivation);
    // Created directly, because OpenMainWindow() also asks for activation, which this test has to
    // do without.
    window_ = new frmMDI;
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
    const auto openNames = [] {
        QStringList open;
        for (QWidget* w : OpenForms())
            open << w->objectName();
        return open;
    };
    // The form may open a little after the window shows, so the check is repeated for a while. For
    // no form the list must be empty: one made from the empty name would hold one element.
    QTRY_COMPARE(openNames(), opened.isEmpty() ? QStringList() : QStringList{opened});
    qApp->removeEventFilter(&noActivation);
    // Later activations do nothing.
    for (QWidget* w : OpenForms())
        delete w;
    // Called directly, now that the filter is gone and the first form is deleted, so anything open
    // afterwards would come from this second activation.
    window_->MDIForm_Activate();
    QVERIFY(OpenForms().isEmpty());
}

// The window needs the wheel library to load. Without it the constructor throws an Error, and the
// caller is left with no half-built window to close.
void TestMainWindow::loadFailsWithoutTheWheelLibrary()
{
    SetWheelLibraryName("trundlex_missing");
    // Stays 0 if nothing is thrown, which fails the comparison at the end.
    int number = 0;
    try {
        frmMDI window;
    } catch (const Error& e) {
        number = e.number();
    }
    // Put back before the comparison: a failing QCOMPARE leaves the function at once and the later
    // tests would then run with the missing name.
    SetWheelLibraryName("trundlex");
    QCOMPARE(number, 429);
}

void TestMainWindow::childWindowThatRefusesKeepsTheMainWindow()
{
    window_ = test::OpenMainWindow();
    // LoadForm() gives a 16-bit number, and QCOMPARE wants the same type on both sides.
    QCOMPARE(LoadForm("frmContracts", true), std::int16_t(1));
    QWidget* child = FindOpenForm("frmContracts");
    QVERIFY(child);
    QCOMPARE(window_->activeChildWindow(), child);
    QCOMPARE(window_->windowTabs()->count(), 1);

    // A record window with unsaved changes refuses; the settings are
    // written all the same.
    struct Refuse : QObject {
        // Ignoring the event makes close() report a refusal, and returning true keeps it from
        // reaching the widget, which would accept it.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close) {
                e->ignore();
                return true;
            }
            return false;
        }
    } refuse;
    child->installEventFilter(&refuse);
    QVERIFY(!window_->close());
    QVERIFY(window_);
    // The settings are already written at this point, although the close was refused.
    QCOMPARE(ProfileFile(SettingsPath()).read("MAINWIN", "FirstRun"), QStringLiteral("False"));
    // With the filter still in place the child would refuse again and the main window could not
    // close below.
    child->removeEventFilter(&refuse);
    QVERIFY(window_->close());
    QTRY_VERIFY(OpenForms().isEmpty());
}

namespace
{

// A child window as the record, reference and report windows are: it opens
// maximised in the frame and has a Close button of its own that closes it.
class TabbedForm : public QWidget
{
public:
    explicit TabbedForm(const QString& title)
    {
        // Marks the widget as a child of the main window;
        // windowsThatAreNotTabsOpenOverTheMainWindow() registers one without this mark.
        setProperty("MDIChild", true);
        setWindowTitle(title);
        resize(300, 200);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Changing the window flags and maximising cause further show events. Without this guard
        // each of them would start the placing again.
        if (placed_)
            return;
        placed_ = true;
        // Waits until the event loop runs again, so the frame is not altered in the middle of the
        // show. With this as the context object the call is dropped if the form is deleted first.
        QTimer::singleShot(0, this, [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                // Changing the flags hides the frame, so showMaximized() has to come after it.
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowMaximizeButtonHint);
                sub->showMaximized();
            }
        });
    }

private:
    bool placed_ = false;
};

} // namespace

void TestMainWindow::aWindowThatClosesItselfTakesOnlyItsTab()
{
    // The names and the titles belong together by position; both follow the order in which the
    // windows are opened.
    const QStringList names = {"frmVendor", "frmAccounts", "frmOffice", "frmRptSettings"};
    const QStringList titles = {"Vendors", "Accounts", "Offices", "Create Report"};
    for (int i = 0; i < names.size(); ++i)
        RegisterForm(names[i], [title = titles[i]] { return new TabbedForm(title); });
    window_ = test::OpenMainWindow();
    window_->resize(900, 700);
    for (const QString& name : names) {
        QCOMPARE(LoadForm(name, true), std::int16_t(1));
        // Gives the zero timer in TabbedForm time to maximise this window before the next one is
        // opened.
        QTest::qWait(20);
    }
    const auto tabTitles = [this] {
        QStringList out;
        for (int i = 0; i < window_->windowTabs()->count(); ++i)
            out << window_->windowTabs()->tabText(i);
        return out;
    };
    // The tabs stand in the order of opening, which the index used further down depends on.
    QCOMPARE(tabTitles(), titles);
    QPointer<QWidget> report = FindOpenForm("frmRptSettings");
    // The form and its frame are tracked separately, as closing the form must take the frame with
    // it and leave no empty one in the area.
    QPointer<QMdiSubWindow> reportFrame = qobject_cast<QMdiSubWindow*>(report->parentWidget());
    QVERIFY(reportFrame);

    // Its own Close, as "Create Report" has one.
    report->close();
    QTRY_VERIFY(!reportFrame);
    QVERIFY(!report);
    QTRY_COMPARE(tabTitles(), titles.mid(0, 3));
    const auto frames = window_->mdiArea()->subWindowList();
    QCOMPARE(frames.size(), 3);
    // The window now in front fills the window area as a tab; the others
    // wait behind it, neither minimised nor hidden.
    const auto inTabs = [this] {
        // Qt picks a new active window when one goes. The check wants it maximised and exactly as
        // large as the viewport, and each remaining frame still visible and holding its form.
        QMdiSubWindow* front = window_->mdiArea()->activeSubWindow();
        if (!front || !front->isMaximized() ||
            front->geometry() != window_->mdiArea()->viewport()->rect())
            return false;
        for (QMdiSubWindow* frame : window_->mdiArea()->subWindowList())
            if (!frame->isVisible() || frame->isMinimized() || !frame->widget())
                return false;
        return true;
    };
    QTRY_VERIFY(inTabs());

    // The tab's own close button does the same.
    QWidget* offices = FindOpenForm("frmOffice");
    // Sends the signal that a click on the close button would send. With "Create Report" gone,
    // index 2 is the last tab, "Offices".
    window_->windowTabs()->tabCloseRequested(2);
    QTRY_COMPARE(tabTitles(), titles.mid(0, 2));
    // Compares addresses and does not touch the old window, which may be deleted by now.
    QVERIFY(!FindOpenForm("frmOffice") || FindOpenForm("frmOffice") != offices);
    QTRY_VERIFY(inTabs());
}

// A window that is not a tab (a tool window such as the company details or
// the search results) opens centred on the main window, not in a corner of
// the screen over its menus.
void TestMainWindow::windowsThatAreNotTabsOpenOverTheMainWindow()
{
    // A plain tool window without the MDIChild property, so it opens on its own and gets no tab.
    RegisterForm(QStringLiteral("frmCompany"), [] {
        auto* w = new QWidget(nullptr, Qt::Tool);
        w->resize(240, 160);
        return w;
    });
    window_ = test::OpenMainWindow();
    const QRect screen = window_->screen()->availableGeometry();
    // Puts the centre of the main window 420 by 315 pixels from the corner of the free screen
    // area, so a window opened in that corner would be clearly off.
    window_->setGeometry(screen.left() + 120, screen.top() + 90, 600, 450);
    QCOMPARE(LoadForm("frmCompany", true), std::int16_t(1));
    QWidget* company = FindOpenForm("frmCompany");
    QVERIFY(company->isVisible());
    const QPoint off = company->frameGeometry().center() - window_->frameGeometry().center();
    // The centres are whole pixels, so a small difference from rounding, 2 pixels in both
    // directions together, is accepted.
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

void TestMainWindow::stylesAndColours()
{
    // Colours keep blue in the highest of the three bytes and red in the lowest, the reverse of
    // Qt's RGB order, so this value must come out as QColor(0, 0, 255).
    MDIColor = 0x00FF0000; // blue
    // The third font entry is the one the tree takes.
    FontSettings[2].FontName = QStringLiteral("Liberation Mono");
    window_ = test::OpenMainWindow();
    QCOMPARE(window_->backColor(), QColor(0, 0, 255));
    QCOMPARE(window_->findChild<QWidget*>("trvContract")->font().family(),
             QStringLiteral("Liberation Mono"));
    delete window_.data();
    // Zero stands for no colour chosen and not for black: the window falls back to 0x8000000C, the
    // value ResetProgramState() also sets.
    MDIColor = 0;
    window_ = test::OpenMainWindow();
    QCOMPARE(window_->backColor(), toQColor(0x8000000C));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
