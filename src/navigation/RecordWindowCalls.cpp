/*
 * Reaches record windows by slot name through Qt's meta-object system, so this code needs no
 * window class. Each call first checks that the window declares the exact signature, then invokes
 * the slot directly in the caller's thread, so the slot has finished and its answer is stored
 * before the call returns. No state is kept between calls.
 */
#include "RecordWindowCalls.h"

#include <QMetaObject>
#include <QWidget>

namespace qv::recordwindow
{

namespace
{

// Normalizing matters because indexOfMethod compares signature text exactly. Inherited slots count
// too, and a null window gives false, which spares the callers a check of their own.
bool declares(const QWidget* window, const char* signature)
{
    return window && window->metaObject()->indexOfMethod(
                         QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

} // namespace

std::optional<bool> GetRecord(QWidget* window, const QString& key, bool appendNodeKey)
{
    bool answer = false;
    if (declares(window, "GetRecord(QString,bool)")) {
        if (QMetaObject::invokeMethod(window, "GetRecord", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, answer), Q_ARG(QString, key),
                                      Q_ARG(bool, appendNodeKey)))
            return answer;
        // A declared two-argument slot that could not be invoked ends here instead of trying the
        // shorter form, which would silently drop appendNodeKey.
        return std::nullopt;
    }
    if (declares(window, "GetRecord(QString)") &&
        QMetaObject::invokeMethod(window, "GetRecord", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, answer), Q_ARG(QString, key)))
        return answer;
    return std::nullopt;
}

std::optional<bool> ViewRecord(QWidget* window, const QString& key, int frameType)
{
    bool answer = false;
    if (declares(window, "ViewRecord(QString,int)") &&
        QMetaObject::invokeMethod(window, "ViewRecord", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, answer), Q_ARG(QString, key),
                                  Q_ARG(int, frameType)))
        return answer;
    return std::nullopt;
}

std::optional<bool> ParseKey(QWidget* window, const QString& codeAndKey)
{
    bool answer = false;
    if (declares(window, "ParseKey(QString)") &&
        QMetaObject::invokeMethod(window, "ParseKey", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, answer), Q_ARG(QString, codeAndKey)))
        return answer;
    return std::nullopt;
}

bool cmdAdd_Click(QWidget* window)
{
    // True means that the slot was found and run, not that a record was prepared.
    return declares(window, "cmdAdd_Click()") &&
           QMetaObject::invokeMethod(window, "cmdAdd_Click", Qt::DirectConnection);
}

bool Create(QWidget* window)
{
    return declares(window, "Create()") &&
           QMetaObject::invokeMethod(window, "Create", Qt::DirectConnection);
}

} // namespace qv::recordwindow
