#include "WindowLoader.h"

#include "WindowCalls.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace qv
{

namespace
{

MdiHost* g_host = nullptr;

// Every window the program opens by name, in the order they were loaded; a
// window leaves the list when it is destroyed.
QList<QPointer<QWidget>>& openList()
{
    static QList<QPointer<QWidget>> list;
    list.removeAll(QPointer<QWidget>());
    return list;
}

// Factories by the lowered window name.
QHash<QString, FormFactory>& factories()
{
    static QHash<QString, FormFactory> map;
    return map;
}

// The table's spelling of a window name, matched without regard to case;
// empty when the name is not one of the program's windows.
QString tableName(const QString& name)
{
    for (const QString& n : FormNames())
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

QWidget* findOpen(const QString& name, Qt::CaseSensitivity cs)
{
    for (const QPointer<QWidget>& w : openList())
        if (w && w->objectName().compare(name, cs) == 0)
            return w.data();
    return nullptr;
}

bool isMdiChild(const QWidget* w)
{
    return w->property("MDIChild").toBool();
}

// Gives a window of its own (a dialog) the focus as a form takes it: its
// control that last had the focus keeps it, else the first in its tab order
// takes it, so that keys typed at once reach a control and not the bare
// window.
void focusWindow(QWidget* window)
{
    if (window->isAncestorOf(QApplication::focusWidget()))
        return;
    if (QWidget* last = window->focusWidget(); last && last != window) {
        last->setFocus();
        return;
    }
    if (window->focusPolicy() == Qt::NoFocus && !window->focusProxy())
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if (window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    window->setFocus();
}

// Closes a window as the user would, so its own closing code runs.
void unloadForm(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

// Windows that may be refused: the reference tables and the audit viewer
// below level 2, the user security window below level 5.
const QStringList& levelTwoWindows()
{
    static const QStringList names = {
        QStringLiteral("frmAccounts"),       QStringLiteral("frmAudit"),
        QStringLiteral("frmCompany"),        QStringLiteral("frmProposalClause"),
        QStringLiteral("frmContractClause"), QStringLiteral("frmDemographic"),
        QStringLiteral("frmDocReference"),   QStringLiteral("frmFundCode"),
        QStringLiteral("frmLookUp"),
    };
    return names;
}

} // namespace

void SetMdiHost(MdiHost* host)
{
    g_host = host;
}

void MarkClosingWhenDone(QWidget* window)
{
    window->setProperty("ClosingWhenDone", true);
}

bool IsClosingWhenDone(const QWidget* window)
{
    return window && window->property("ClosingWhenDone").toBool();
}

MdiHost* CurrentMdiHost()
{
    return g_host;
}

void MdiHost::setStatusText(const QString&) {}

void MdiHost::setStatusPanel(int, const QString&) {}

void MdiHost::checkInternalMail() {}

void MdiHost::openNewRecordWindow(int) {}

const QStringList& FormNames()
{
    static const QStringList names = {
        // core services and start-up
        QStringLiteral("frmAbout"),
        QStringLiteral("frmLogin"),
        QStringLiteral("frmPassword"),
        QStringLiteral("frmSplash"),
        QStringLiteral("frmTip"),
        // main window
        QStringLiteral("frmMDI"),
        QStringLiteral("frmOptions"),
        QStringLiteral("frmWiz"),
        // navigation and search
        QStringLiteral("frmGoTo"),
        QStringLiteral("frmSearch"),
        // contracts
        QStringLiteral("frmContracts"),
        QStringLiteral("frmNewContract"),
        // reference lists
        QStringLiteral("frmContractClause"),
        QStringLiteral("frmDocReference"),
        QStringLiteral("frmLineItems"),
        QStringLiteral("frmLookUp"),
        QStringLiteral("frmProposalClause"),
        QStringLiteral("frmStandardItems"),
        // proposals, vendors, contract detail windows, clients, projects
        QStringLiteral("frmProposal"),
        QStringLiteral("frmVendor"),
        QStringLiteral("frmContractFinancial"),
        QStringLiteral("frmContractContractors"),
        QStringLiteral("frmContractLegal"),
        QStringLiteral("frmClient"),
        QStringLiteral("frmProjects"),
        // organisation and accounting tables
        QStringLiteral("frmAccountPeriod"),
        QStringLiteral("frmAccounts"),
        QStringLiteral("frmCompany"),
        QStringLiteral("frmDemographic"),
        QStringLiteral("frmFundCode"),
        QStringLiteral("frmOffice"),
        // cost-benefit-risk analysis
        QStringLiteral("frmCBAnalysis"),
        // reminders, messages, notes and correspondence
        QStringLiteral("frmCorresTracking"),
        QStringLiteral("frmMsg"),
        QStringLiteral("frmNote"),
        QStringLiteral("frmNoteList"),
        QStringLiteral("frmTickler"),
        QStringLiteral("frmTicklerAdv"),
        // reports
        QStringLiteral("frmReportContract"),
        QStringLiteral("frmReportProp"),
        QStringLiteral("frmReportVendor"),
        QStringLiteral("frmRptSettings"),
        // electronic bids
        QStringLiteral("frmVokt"),
        // administration
        QStringLiteral("frmAudit"),
        QStringLiteral("frmDataIO"),
        QStringLiteral("frmSecurityD"),
    };
    return names;
}

void RegisterForm(const QString& name, FormFactory factory)
{
    factories().insert(name.toLower(), std::move(factory));
}

bool IsFormRegistered(const QString& name)
{
    return factories().contains(name.toLower());
}

void TrackForm(QWidget* window, const QString& name)
{
    if (!window)
        return;
    window->setObjectName(name);
    if (!openList().contains(QPointer<QWidget>(window)))
        openList().append(QPointer<QWidget>(window));
}

QWidget* FindOpenForm(const QString& name)
{
    return findOpen(name, Qt::CaseInsensitive);
}

QList<QWidget*> OpenForms()
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : openList())
        if (w)
            out << w.data();
    return out;
}

std::int16_t LoadForm(const QString& name, bool show)
{
    ErrorScope es(QStringLiteral("modLookup-LoadForm"));
    QWidget* window = nullptr;
    try {
        es.at(10);
        if (CheckSecurity(name) < 1) {
            // The same window in another spelling is the same window: it is
            // closed as well.
            es.at(100);
            const QString canonical = tableName(name);
            if (QWidget* open =
                    findOpen(canonical.isEmpty() ? name : canonical,
                             canonical.isEmpty() ? Qt::CaseSensitive : Qt::CaseInsensitive))
                unloadForm(open);
            es.at(110);
            MsgBox(QStringLiteral("You do not have access to this screen."),
                   vbInformation | vbOKOnly, QStringLiteral("Access Denied"));
            RefreshTabs();
            return 0;
        }
        es.at(20);
        window = findOpen(name, Qt::CaseSensitive);
        if (!window) {
            es.at(30);
            const QString canonical = tableName(name);
            if (canonical.isEmpty())
                return 0;
            window = findOpen(canonical, Qt::CaseInsensitive);
            if (!window) {
                // A window whose subsystem has not registered it yet cannot
                // be opened; that is not the user's doing, so nothing is said.
                const auto f = factories().constFind(canonical.toLower());
                if (f == factories().constEnd() || !*f)
                    return 0;
                es.at(40);
                window = (*f)();
                if (!window)
                    Raise(errCannotCreateObject, QStringLiteral("Quorvane"),
                          QStringLiteral("The window %1 could not be created.").arg(canonical));
                window->setAttribute(Qt::WA_DeleteOnClose);
                TrackForm(window, canonical);
                es.at(50);
                if (isMdiChild(window) && CurrentMdiHost())
                    CurrentMdiHost()->addChildWindow(window);
            }
        }
        es.at(60);
        if (show && window) {
            if (isMdiChild(window) && CurrentMdiHost()) {
                CurrentMdiHost()->activateChildWindow(window);
                window->setFocus();
            } else {
                window->show();
                window->raise();
                window->activateWindow();
                focusWindow(window);
            }
        }
        es.at(70);
        RefreshTabs();
        return 1;
    } catch (...) {
        es.report();
        return 0;
    }
}

std::int16_t CheckSecurity(const QString& name, const QString& ownerId)
{
    ErrorScope es(QStringLiteral("modLookup-CheckSecurity"));
    try {
        es.at(10);
        // The rules speak of the table's spelling; a caller's other letter
        // case must not slip past them.
        const QString canonical = tableName(name);
        const QString n = canonical.isEmpty() ? name : canonical;
        es.at(20);
        if (SecurityLevel == 5)
            return 1111;
        if (n == QLatin1String("frmVendor") || n == QLatin1String("frmClient"))
            return SecurityLevel > 1 ? 1111 : 1100;
        if (n == QLatin1String("frmProjects") || n == QLatin1String("frmProposal") ||
            n == QLatin1String("frmNewContract"))
            return ownerId == CurrentUserID ? 1111 : 1000;
        if (levelTwoWindows().contains(n))
            return SecurityLevel > 1 ? 1111 : 0;
        // Only a system administrator (level 5, answered above) manages the
        // user accounts.
        if (n == QLatin1String("frmSecurityD"))
            return 0;
        return 1111;
    } catch (...) {
        es.report();
        return 0;
    }
}

void RefreshTabs()
{
    try {
        if (MdiHost* host = CurrentMdiHost())
            host->refreshTabs();
    } catch (...) {
        // The tabs are rebuilt at the next window change; nothing else hangs
        // on them.
    }
}

void RefreshAllComboLists(int kind)
{
    const QList<QWidget*> windows = OpenForms();
    for (QWidget* w : windows) {
        // The open list may shrink while a window refills its lists.
        if (!OpenForms().contains(w))
            continue;
        if (w == static_cast<QWidget*>(MainWindow) || qobject_cast<QMainWindow*>(w))
            continue;
        auto* lists = dynamic_cast<ComboListWindow*>(w);
        if (!lists)
            continue;
        try {
            lists->RefreshComboLists(kind);
        } catch (...) {
            // A window whose refill failed keeps the lists it had; the other
            // windows still get theirs.
        }
    }
}

} // namespace qv
