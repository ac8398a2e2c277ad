#include "MessageService.h"

#include "QtMessageService.h"
#include "WholeFile.h"

#include <QApplication>
#include <QWidget>

namespace qv
{

namespace
{
MessageService* g_service = nullptr;
} // namespace

MessageService& Messages()
{
    static QtMessageService real;
    return g_service ? *g_service : real;
}

MessageService* setMessageService(MessageService* service)
{
    MessageService* previous = g_service;
    g_service = service;
    return previous;
}

QWidget* dialogParent()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QApplication::activeWindow();
}

int MsgBox(const QString& text, int style, const QString& title)
{
    return Messages().msgBox(text, style, title);
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText)
{
    return Messages().inputBox(prompt, title, defaultText);
}

// Kept beside the boxes, so that the file writer itself needs no screen (the
// fuzz targets compile it with Qt Core alone).
void ReportWriteFailure(const QString& path, const QString& reason)
{
    Messages().msgBox(WriteFailureText(path, reason), vbCritical | vbOKOnly,
                      QStringLiteral("DISK ERROR:"));
}

} // namespace qv
