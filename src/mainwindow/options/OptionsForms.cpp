/*
 * Registers the options dialog with the window loader and runs it modally, setting its page and
 * its advanced button before exec blocks.
 */
#include "OptionsForms.h"

#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "frmOptions.h"
#include "mainwindow/wizard/frmWiz.h"

#include <QMainWindow>
#include <QPointer>

namespace qv
{

void RegisterOptionsForms()
{
    // MainWindow is read when the dialog is created, not at registration.
    RegisterForm(QStringLiteral("frmOptions"), [] { return new frmOptions(MainWindow); });
    RegisterWizardForm();
}

void ShowOptionsDialog(int tab, bool moreOptions)
{
    if (LoadForm(QStringLiteral("frmOptions"), false) != 1)
        return;
    QPointer<frmOptions> dialog =
        qobject_cast<frmOptions*>(FindOpenForm(QStringLiteral("frmOptions")));
    if (!dialog)
        return;
    if (tab != frmOptions::TabWindow)
        dialog->selectTab(tab);
    if (!moreOptions)
        dialog->setMoreOptionsEnabled(false);
    dialog->exec();
}

} // namespace qv
