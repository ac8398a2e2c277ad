#include "ProgramEnd.h"
#include "Wiring.h"
#include "core/startup/Startup.h"
#include "core/style/ProgramStyle.h"
#include "toolkit/Accessibility.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <unistd.h>

namespace
{

// For the start-up benchmark and the tests that start the program: acts the
// moment the main window is shown, its navigation tree holds its first
// entries and no event waits; once.
void whenReady(void (*act)())
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(w);
            if (!main || !main->isVisible())
                continue;
            for (QTreeView* tree : main->findChildren<QTreeView*>()) {
                if (tree->isVisible() && tree->model() && tree->model()->rowCount() > 0) {
                    poll->stop();
                    poll->deleteLater();
                    act();
                    return;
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
