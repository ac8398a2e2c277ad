#include "Wiring.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/Accessibility.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>
#include <QTreeView>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace
{

// For the start-up benchmark: leaves the program the moment the main window
// is shown, its navigation tree lists its first entries and no event waits.
// The check runs each time the event loop is about to sleep, which is when
// no event waits, so it costs nothing while the program works and does not
// keep a processor busy while it waits.
bool readyToExit()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        QWindow* handle = main && main->isVisible() ? main->windowHandle() : nullptr;
        if (!handle || !handle->isExposed())
            continue;
        // The navigation tree is a tree view over its own model.
        for (const QTreeView* tree : main->findChildren<QTreeView*>())
            if (tree->isVisible() && tree->model() && tree->model()->rowCount() > 0)
                return true;
    }
    return false;
}

void exitWhenReady()
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     qApp, [] {
                         if (readyToExit()) {
                             std::fflush(nullptr);
                             _exit(0);
                         }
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
    if (qEnvironmentVariableIsSet("QUORVANE_EXIT_WHEN_READY"))
        exitWhenReady();
    qv::Main(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return app.exec();
}
