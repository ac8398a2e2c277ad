/*
 * Passes callables for the main window, the dialogs, the menu drawing and the navigation tree to
 * their setters, then runs the registration functions of the window libraries. main() calls it
 * once QApplication exists and before qv::Main, and the accessibility test calls it before
 * creating its frmMDI. The lambdas capture nothing, so they stay valid after WireProgram returns.
 */
#include "Wiring.h"

#include "admin/AdminForms.h"
#include "bids/frmVokt.h"
#include "clients/frmClient.h"
#include "contracts/ContractOperations.h"
#include "contracts/contractors/frmContractContractors.h"
#include "contracts/financials/frmContractFinancial.h"
#include "contracts/legal/frmContractLegal.h"
#include "contracts/newcontract/frmNewContract.h"
#include "contracts/window/frmContracts.h"
#include "core/startup/Startup.h"
#include "correspondence/frmCorresTracking.h"
#include "costbenefit/frmCBAnalysis.h"
#include "mainwindow/MenuDecoration.h"
#include "mainwindow/Pictures.h"
#include "mainwindow/frmMDI.h"
#include "mainwindow/options/OptionsForms.h"
#include "messages/frmMsg.h"
#include "navigation/KeyedTree.h"
#include "navigation/NavigationForms.h"
#include "navigation/clsTreeview.h"
#include "notes/frmNoteList.h"
#include "organisation/OrganisationWindows.h"
#include "projects/frmProjects.h"
#include "proposals/window/frmProposal.h"
#include "reference/ReferenceWindows.h"
#include "reminders/ReminderForms.h"
#include "reports/windows/ReportForms.h"
#include "toolkit/clsDIALOGS.h"
#include "toolkit/menus/CoolMenu.h"
#include "vendors/frmVendor.h"

void WireProgram()
{
    qv::SetMainWindowFactory([] { return new qv::frmMDI; });
    qv::SetDialogsFactory([]() -> QObject* { return qv::CreateDialogs(); });
    // Three callbacks in a fixed order: install the drawn menus, set their font and colour, remove
    // them.
    qv::SetMainMenuDecorator(
        {[](QMainWindow* w, const qv::MainMenuHelp& help, const qv::MainMenuImages& images) {
             // The images arrive as text and icon pairs and are repacked as the MenuImage list
             // that InstallOwnerDrawnMenus takes.
             QList<qv::MenuImage> list;
             for (const auto& [text, icon] : images)
                 list.append({text, icon});
             return qv::InstallOwnerDrawnMenus(w, help, list);
         },
         [](QMainWindow* w, const QString& face, int size, std::uint32_t color) {
             qv::MenuFontName(w, face);
             qv::MenuFontSize(w, size);
             qv::MenuForeColor(w, color);
         },
         [](QMainWindow* w) { qv::RemoveOwnerDrawnMenus(w); }});
    // Builds the tree widget and the clsTreeview that drives it. The window gets the widget
    // through setNavigationWidget, while the caller gets the clsTreeview as the result.
    qv::frmMDI::SetNavigationFactory([](qv::frmMDI& w) -> QObject* {
        auto* tree = qv::clsTreeview::CreateTreeview();
        QList<QIcon> icons;
        // Pictures count from 1 but the list from 0, so picture 1 lands at index 0 and picture 16
        // at index 15.
        for (int i = 1; i <= 16; ++i)
            icons << qv::ToolbarPicture(i);
        tree->setImageList(icons);
        auto* cTree = new qv::clsTreeview(&w);
        // LoadTreeView takes no tree argument, so the widget has to be attached first.
        cTree->SetTreeview(tree);
        cTree->LoadTreeView();
        qv::SetMainTree(cTree);
        w.setNavigationWidget(tree);
        return cTree;
    });
    // A window that is not registered here cannot be opened by name, and the accessibility test,
    // which filters on IsFormRegistered, gives it no row.
    qv::RegisterStartupForms();
    qv::RegisterNavigationForms();
    qv::RegisterContractWindow();
    qv::InstallContractOperations();
    qv::RegisterFinancialWindow();
    qv::RegisterContractorsWindow();
    qv::RegisterLegalWindow();
    qv::RegisterNewContractForm();
    qv::RegisterOptionsForms();
    qv::reference::RegisterReferenceWindows();
    qv::organisation::RegisterOrganisationWindows();
    qv::RegisterVendorWindow();
    qv::RegisterProposalWindow();
    qv::RegisterClientWindow();
    qv::RegisterProjectWindow();
    qv::admin::RegisterAdminForms();
    qv::RegisterAnalysisWindow();
    qv::RegisterVoktForm();
    qv::reports::RegisterReportForms();
    qv::messages::RegisterMessagesWindow();
    qv::notes::RegisterNoteWindows();
    qv::correspondence::RegisterCorrespondenceWindow();
    qv::reminders::RegisterReminderForms();
}
