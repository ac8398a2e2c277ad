#include "PlaceholderMainWindow.h"
#include "core/startup/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));

    // The main window of the program; the one line to change when the real
    // one replaces the placeholder.
    qv::SetMainWindowFactory([] { return new PlaceholderMainWindow; });
    qv::RegisterStartupForms();

    qv::Main(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return app.exec();
}
