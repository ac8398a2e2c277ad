#include "Wiring.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/Accessibility.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <unistd.h>

namespace
{

// For the start-up benchmark: leaves the program the moment the main window
// is shown, its navigation tree holds its first entries and no event waits.
void exitWhenReady()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(w);
            if (!main || !main->isVisible())
                continue;
            for (QTreeWidget* tree : main->findChildren<QTreeWidget*>()) {
                if (tree->isVisible() && tree->topLevelItemCount() > 0) {
                    std::fflush(nullptr);
                    _exit(0);
                }
            }
        }
    });
    poll->start(0);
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
