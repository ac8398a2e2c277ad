/*
 * Sends the library's messages to an installed hook or, without one, to a modal box, and builds
 * the gathering object over the Linux facts when a host asks for it by identifier.
 */
#include "Marlute.h"

#include "LinuxFacts.h"
#include "clsGather.h"

#include <QMessageBox>

namespace marlute
{

namespace
{

MessageHook& hook()
{
    static MessageHook current = nullptr;
    return current;
}

} // namespace

QString Title()
{
    return QStringLiteral("Marlute");
}

void SetMessageHook(MessageHook h)
{
    hook() = h;
}

void ShowMessage(const QString& text)
{
    if (hook()) {
        hook()(text, Title());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace marlute

extern "C" {

QObject* MarluteCreateObject(const char* progId)
{
    // Letter case in the identifier does not matter.
    if (!progId || qstricmp(progId, "Marlute.clsGather") != 0)
        return nullptr;
    return new marlute::clsGather(std::make_unique<marlute::LinuxFacts>());
}
}
