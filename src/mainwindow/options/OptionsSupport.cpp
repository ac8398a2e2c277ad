/*
 * Carries changed display options over to windows that are already open. RestyleOpenForms takes a
 * snapshot of them and asks the two name lists which ones to leave alone and which ones also need
 * a new tool bar and tree. The last two functions give callers checked access to the main window
 * and the dialogs object.
 */
#include "OptionsSupport.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "toolkit/clsDIALOGS.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace qv
{

bool KeepsOwnStyle(const QString& formName)
{
    // Entries must be upper case, because the name is upper-cased before the lookup: frmWiz is
    // found as FRMWIZ.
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
        // This second pointer to the window does not turn null when the window is deleted, so form
        // is what tells whether it may still be used.
        auto* record = dynamic_cast<RestyledRecordWindow*>(form.data());
        if (recordWindows && record && IsRecordWindow(form->objectName())) {
            SkipOnFailure([&] { record->BuildToolbar(); });
            // A window that went meanwhile is passed over.
            SkipOnFailure([&] {
                if (form)
                    record->RestyleTree();
            });
        }
        // Comes after the rebuild, so the settings are applied to the window with its new tool
        // bar.
        SkipOnFailure([&] { ApplyFontSettings(FontModeAll, form); });
        SkipOnFailure([&] { ApplyFormColor(form); });
    }
}

void InitializeMainWindow(bool optionForm)
{
    // The cast gives null for a null MainWindow as well as for one of another type.
    if (auto* main = dynamic_cast<MainWindowSettings*>(MainWindow))
        main->InitializeForm(optionForm);
}

clsDIALOGS* RequireDialogs()
{
    clsDIALOGS* dialogs = DialogsObject();
    if (!dialogs)
        Raise(errObjectRequired, QStringLiteral("Quorvane"), QStringLiteral("Object required"));
    return dialogs;
}

} // namespace qv
