#include "ProgramEnd.h"

#include "core/Globals.h"
#include "mainwindow/frmMDI.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// The signal handler's end [0] and the event loop's [1].
int g_pipe[2] = {-1, -1};
QtMessageHandler g_previousHandler = nullptr;

extern "C" void onEndSignal(int signal)
{
    // Only what is safe in a signal handler: one byte down the pipe; the
    // event loop does the rest.
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

qv::frmMDI* mainWindow()
{
    return qobject_cast<qv::frmMDI*>(qv::MainWindow);
}

void endRequested()
{
    static int requests = 0;
    const bool first = ++requests == 1;
    QPointer<qv::frmMDI> window = mainWindow();
    if (first && window && window->isVisible()) {
        window->runMenuCommand(QStringLiteral("mnuExit"));
        // Still open: a window asks about its changes, or first ends its own
        // work and the close follows; the user may also ask again.
        if (window && window->isVisible())
            return;
    } else if (window) {
        window->SaveSettings();
    }
    // Before the main window (the login) there is nothing to close.
    QCoreApplication::exit(first ? 0 : 1);
}

void readRequests()
{
    char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(g_pipe[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            endRequested();
    }
}

// Qt's display plugins report a broken connection and end the process at
// once (xcb and Wayland alike), so the report is the last moment the
// program can keep its settings.
void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_previousHandler)
        g_previousHandler(type, context, text);
    else
        qt_message_output(type, context, text);
    static bool saving = false;
    if (saving || type != QtWarningMsg ||
        !(text.startsWith(QLatin1String("The X11 connection broke")) ||
          text.startsWith(QLatin1String("The Wayland connection broke"))))
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    saving = true;
    if (qv::frmMDI* window = mainWindow())
        window->SaveSettings();
    saving = false;
}

} // namespace

void EndAsExitOnRequest()
{
    g_previousHandler = qInstallMessageHandler(watchMessages);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return; // no pipe: the signals keep their default, ending the program at once
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, readRequests);
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}
