#include "ProgramEnd.h"
#include "Wiring.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/Accessibility.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{

// The main window is shown, its navigation tree lists its first entries and
// no event waits.
bool programReady()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        QWindow* handle = main && main->isVisible() ? main->windowHandle() : nullptr;
        if (!handle || !handle->isExposed())
            continue;
        // The navigation tree, once it shows its rows.
        for (const QAbstractItemView* tree :
             main->findChildren<QAbstractItemView*>(QStringLiteral("trvContract")))
            if (tree->isVisible() && tree->model() && tree->model()->rowCount() > 0)
                return true;
    }
    return false;
}

// For the start-up benchmark and the tests that start the program: acts
// once, the first time the program is ready. The check runs each time the
// event loop is about to sleep, which is when no event waits, so it costs
// nothing while the program works and keeps no processor busy while it waits.
void whenReady(void (*act)())
{
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp,
                                   [connection, act] {
                                       if (!programReady())
                                           return;
                                       QObject::disconnect(*connection);
                                       act();
                                   });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    qv::InstallProgramStyle();
    qv::InstallAccessibility();
    WireProgram();
    EndAsExitOnRequest();
    if (qEnvironmentVariableIsSet("QUORVANE_EXIT_WHEN_READY")) {
        whenReady([] {
            std::fflush(nullptr);
            _exit(0);
        });
    } else if (qEnvironmentVariableIsSet("QUORVANE_SAY_WHEN_READY")) {
        whenReady([] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        });
    }
    qv::Main(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return app.exec();
}
