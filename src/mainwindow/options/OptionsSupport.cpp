#include "OptionsSupport.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "toolkit/clsDIALOGS.h"

#include <QMainWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace qv
{

namespace
{

// Calls a member by its signature when the object has it.
bool callIfPresent(QObject* target, const char* signature, const QString& name,
                   QGenericArgument argument = QGenericArgument())
{
    if (!target)
        return false;
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    if (target->metaObject()->indexOfMethod(normalized.constData()) < 0)
        return false;
    const QByteArray member = name.toLatin1();
    return argument.name()
               ? QMetaObject::invokeMethod(target, member.constData(), Qt::DirectConnection,
                                           argument)
               : QMetaObject::invokeMethod(target, member.constData(), Qt::DirectConnection);
}

template <typename F> void onItsOwn(const F& body)
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace

bool KeepsOwnStyle(const QString& formName)
{
    static const QStringList names = {
        QStringLiteral("FRMOPTIONS"),
        QStringLiteral("FRMWIZ"),
        QStringLiteral("FRMABOUT"),
        QStringLiteral("FRMSPLASH"),
        QStringLiteral("FRMLOGIN"),
        // The administration wizard and viewer have a fixed look.
        QStringLiteral("FRMDATAIO"),
        QStringLiteral("FRMAUDIT"),
    };
    return names.contains(formName.toUpper());
}

bool IsRecordWindow(const QString& formName)
{
    static const QStringList names = {
        QStringLiteral("FRMCBANALYSIS"),
        QStringLiteral("FRMPROPOSAL"),
        QStringLiteral("FRMVENDOR"),
        QStringLiteral("FRMCLIENT"),
        QStringLiteral("FRMPROJECTS"),
        QStringLiteral("FRMCONTRACTS"),
        QStringLiteral("FRMCONTRACTCONTRACTORS"),
        QStringLiteral("FRMCONTRACTFINANCIAL"),
        QStringLiteral("FRMCONTRACTLEGAL"),
    };
    return names.contains(formName.toUpper());
}

void RestyleOpenForms(bool recordWindows)
{
    // The windows of this moment: one that closes meanwhile is passed over.
    QList<QPointer<QWidget>> forms;
    for (QWidget* w : OpenForms())
        forms.append(w);
    for (const QPointer<QWidget>& form : forms) {
        if (!form || KeepsOwnStyle(form->objectName()))
            continue;
        if (recordWindows && IsRecordWindow(form->objectName())) {
            onItsOwn(
                [&] { callIfPresent(form, "BuildToolbar()", QStringLiteral("BuildToolbar")); });
            onItsOwn([&] {
                QObject* tree =
                    form ? form->findChild<QObject*>(QStringLiteral("trvMinor")) : nullptr;
                callIfPresent(tree, "SetFont()", QStringLiteral("SetFont"));
                callIfPresent(tree, "SetColor()", QStringLiteral("SetColor"));
            });
        }
        onItsOwn([&] { ApplyFontSettings(FontModeAll, form); });
        onItsOwn([&] { ApplyFormColor(form); });
    }
}

void InitializeMainWindow(bool optionForm)
{
    callIfPresent(MainWindow, "InitializeForm(bool)", QStringLiteral("InitializeForm"),
                  Q_ARG(bool, optionForm));
}

clsDIALOGS* RequireDialogs()
{
    clsDIALOGS* dialogs = DialogsObject();
    if (!dialogs)
        Raise(errObjectRequired, QStringLiteral("Quorvane"), QStringLiteral("Object required"));
    return dialogs;
}

} // namespace qv
