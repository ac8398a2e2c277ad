#include "Startup.h"

#include "SecurityStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/schema/SchemaSetup.h"
#include "frmAbout.h"
#include "frmLogin.h"
#include "frmPassword.h"
#include "frmSplash.h"
#include "frmTip.h"
#include "platform/MessageService.h"

#include <QMainWindow>
#include <QPointer>

namespace qv
{

namespace
{

MainWindowFactory g_mainFactory;
DialogsFactory g_dialogsFactory;
int g_pause = 100;

// One step of the splash's bar.
void step(frmSplash* splash, int progress, const QString& text)
{
    splash->FloodDisplay(text);
    splash->FloodUpdateText(progress, QString());
}

void unloadSplash(QPointer<frmSplash>& splash)
{
    // Hidden and deleted rather than closed: the splash has no closing of
    // its own, and its closing must not count as the program's last window.
    if (splash) {
        splash->hide();
        delete splash.data();
    }
}

// Connects and brings the database to the system's tables; false when the
// start must stop (the user has been told).
bool connectAndPrepare(frmSplash* splash)
{
    const QString settingsProblem = DatabaseSettingsProblem();
    if (!settingsProblem.isEmpty()) {
        MsgBox(settingsProblem, vbCritical | vbOKOnly, QStringLiteral("Quorvane"));
        return false;
    }
    step(splash, 20, QStringLiteral("Connecting to database..."));
    std::int32_t type = DBType;
    if (Connect(type, QString(), QString()) != 1)
        return false; // Connect has told the user
    const schema::SchemaState state = schema::EnsureSchema();
    if (state.kind == schema::SchemaState::Partial || state.kind == schema::SchemaState::Failed) {
        MsgBox(state.message.isEmpty() ? QStringLiteral("The database could not be prepared.")
                                       : state.message,
               vbCritical | vbOKOnly, QStringLiteral("Quorvane"));
        Disconnect();
        return false;
    }
    if (DatabaseIsReadOnly())
        // Said now rather than by the first save that fails.
        MsgBox(QStringLiteral("The database file \"%1\" can only be read: its records can be "
                              "looked at, but nothing can be saved. Check that the file and its "
                              "folder may be written to.")
                   .arg(OpenDatabaseFile()),
               vbExclamation | vbOKOnly, QStringLiteral("Quorvane"));
    step(splash, 30, QStringLiteral("Connection Complete..."));
    splash->HoldText(g_pause);
    return true;
}

// What the start goes on with once its own steps are done; the main window
// reports its own failures, so it is made outside the steps.
enum class Next { End, MainWindow, Login };

// Whether the login window or the built-in administrator comes next. The
// users are counted while "Connection Complete..." is read; "Loading
// forms..." then stays up while the next window is built.
Next startUser(frmSplash* splash, QPointer<frmLogin>& login)
{
    const std::optional<bool> users = SecurityEnabled();
    if (!users) {
        // Without the count nobody can be known to be absent: the program
        // does not open with full rights on a guess.
        Disconnect();
        return Next::End;
    }
    step(splash, 40, QStringLiteral("Loading forms..."));
    splash->HoldText(g_pause);
    if (*users) {
        // Made now, shown once the splash has gone.
        login = new frmLogin();
        TrackForm(login, QStringLiteral("frmLogin"));
        return Next::Login;
    }
    CurrentUserID = QStringLiteral("Admin");
    SecurityLevel = 5;
    return Next::MainWindow;
}

// The splash goes once its last text has been up for its time.
void closeSplash(QPointer<frmSplash>& splash)
{
    if (splash)
        splash->WaitForHold();
    unloadSplash(splash);
}

} // namespace

void SetMainWindowFactory(MainWindowFactory factory)
{
    g_mainFactory = std::move(factory);
}

void SetDialogsFactory(DialogsFactory factory)
{
    g_dialogsFactory = std::move(factory);
}

void setStartupPause(int milliseconds)
{
    g_pause = milliseconds < 0 ? 0 : milliseconds;
}

void RegisterStartupForms()
{
    RegisterForm(QStringLiteral("frmAbout"), [] { return new frmAbout(MainWindow); });
    RegisterForm(QStringLiteral("frmPassword"), [] { return new frmPassword(MainWindow); });
    RegisterForm(QStringLiteral("frmTip"), [] { return new frmTip(MainWindow); });
}

void Main(const QString& commandLine)
{
    ErrorScope es(QStringLiteral("Main"));
    QPointer<frmSplash> splash;
    QPointer<frmLogin> login;
    Next next = Next::End;
    // Each text of the splash stays up for its pause, but the start does not
    // stand still meanwhile: the pause is what remains once the next step's
    // work is done.
    try {
        es.at(10);
        AreaRecord();
        es.at(20);
        splash = new frmSplash(commandLine);
        TrackForm(splash, QStringLiteral("frmSplash"));
        es.at(30);
        splash->show();
        splash->repaint();
        es.at(40);
        step(splash, 10, QStringLiteral("Initializing settings..."));
        splash->HoldText(g_pause);
        es.at(50);
        ReadSettings();
        es.at(60);
        if (NoDatabase) {
            next = Next::MainWindow;
        } else {
            es.at(70);
            if (connectAndPrepare(splash)) {
                es.at(90);
                next = startUser(splash, login);
            }
        }
    } catch (...) {
        es.report();
        next = Next::End;
    }
    if (next == Next::MainWindow) {
        // Built while the splash's last text is up.
        LoadFormMain();
        closeSplash(splash);
        return;
    }
    if (next == Next::Login && login) {
        closeSplash(splash);
        login->show();
        login->raise();
        login->activateWindow();
        return;
    }
    delete login.data();
    // Stopped: the process ends at once, without closing its windows.
    MainWindow = nullptr;
    unloadSplash(splash);
    EndProgram(1);
}

std::optional<bool> SecurityEnabled()
{
    ErrorScope es(QStringLiteral("modLookup-SecurityEnabled"));
    try {
        es.at(10);
        return CountUsers() > 0;
    } catch (...) {
        es.report();
        return std::nullopt;
    }
}

void LoadFormMain()
{
    ErrorScope es(QStringLiteral("LoadFormMain"));
    bool failed = false;
    try {
        es.at(10);
        if (!g_mainFactory)
            Raise(errCannotCreateObject, QStringLiteral("Quorvane"),
                  QStringLiteral("No main window has been installed."));
        MainWindow = g_mainFactory();
        if (!MainWindow)
            Raise(errCannotCreateObject, QStringLiteral("Quorvane"),
                  QStringLiteral("The main window could not be created."));
        TrackForm(MainWindow, QStringLiteral("frmMDI"));
        es.at(20);
        if (!MainWindow->isVisible())
            MainWindow->show();
        es.at(30);
        // The dialog object exists only once the main window has loaded.
        Dialogs = g_dialogsFactory ? g_dialogsFactory() : nullptr;
    } catch (...) {
        es.report();
        failed = true;
    }
    if (failed) {
        ReleaseDialogs();
        MainWindow = nullptr;
        EndProgram(1);
    }
}

void ReleaseDialogs()
{
    QObject* dialogs = Dialogs;
    Dialogs = nullptr;
    if (dialogs && !dialogs->parent())
        delete dialogs;
}

} // namespace qv
