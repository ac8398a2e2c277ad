#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/schema/SchemaSetup.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    qv::AreaRecord();
    qv::CommandLine(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    qv::ReadSettings();
    if (!qv::NoDatabase) {
        if (qv::Connect(qv::DBType, QString(), QString()) != 1)
            return 1;
        const auto state = qv::schema::EnsureSchema();
        if (state.kind == qv::schema::SchemaState::Partial ||
            state.kind == qv::schema::SchemaState::Failed) {
            qv::MsgBox(state.message, qv::vbCritical, QStringLiteral("Quorvane"));
            return 1;
        }
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Quorvane"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
