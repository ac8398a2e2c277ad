/*
 * Logs what the navigation code asks of its record windows. The fakes append to one shared static
 * list, FakeRecordWindow::calls, as text such as "frmVendor.GetRecord(3)", so the order across
 * windows is kept. RegisterFakeWindows must run before a form is opened by name, and
 * ResetFakeWindows between tests, because the list and both switches outlive the windows.
 */
#include "FakeWindows.h"

#include "core/loader/WindowLoader.h"

#include <QApplication>

namespace navtest
{

QStringList FakeRecordWindow::calls;
bool FakeRecordWindow::answer = true;
bool FakeRecordWindow::closeOnGet = false;

bool FakeRecordWindow::GetRecord(QString key)
{
    calls << objectName() + ".GetRecord(" + key + ")";
    // The call is logged first and the answer is static, so nothing of this object is used after
    // close().
    if (closeOnGet)
        close();
    return answer;
}

bool FakeRecordWindow::ParseKey(QString key)
{
    calls << objectName() + ".ParseKey(" + key + ")";
    return true;
}

void FakeRecordWindow::cmdAdd_Click()
{
    calls << objectName() + ".cmdAdd_Click()";
}

bool FakeProposalWindow::GetRecord(QString key, bool appendNodeKey)
{
    // The two-argument arg() fills both places in one pass, so a key containing %2 stays as it is.
    FakeRecordWindow::calls << QStringLiteral("frmProposal.GetRecord(%1,%2)")
                                   .arg(key, appendNodeKey ? "true" : "false");
    return FakeRecordWindow::answer;
}

bool FakeProposalWindow::ParseKey(QString key)
{
    FakeRecordWindow::calls << "frmProposal.ParseKey(" + key + ")";
    return true;
}

void FakeProposalWindow::cmdAdd_Click()
{
    FakeRecordWindow::calls << "frmProposal.cmdAdd_Click()";
}

void FakeNewContract::Create()
{
    FakeRecordWindow::calls << "frmNewContract.Create()";
}

void RegisterFakeWindows()
{
    for (const char* name :
         {"frmContracts", "frmContractFinancial", "frmContractContractors", "frmContractLegal",
          "frmVendor", "frmClient", "frmProjects", "frmCBAnalysis"}) {
        const QString n = QLatin1String(name);
        qv::RegisterForm(n, [n] {
            // One class serves eight names, so only the object name tells these windows apart in
            // the log.
            auto* w = new FakeRecordWindow;
            w->setObjectName(n);
            return w;
        });
    }
    qv::RegisterForm(QStringLiteral("frmProposal"), [] {
        auto* w = new FakeProposalWindow;
        w->setObjectName(QStringLiteral("frmProposal"));
        return w;
    });
    qv::RegisterForm(QStringLiteral("frmNewContract"), [] {
        auto* w = new FakeNewContract;
        w->setObjectName(QStringLiteral("frmNewContract"));
        return w;
    });
}

void ResetFakeWindows()
{
    for (QWidget* w : qv::OpenForms())
        if (qobject_cast<FakeRecordWindow*>(w) || qobject_cast<FakeProposalWindow*>(w) ||
            qobject_cast<FakeNewContract*>(w))
            w->close();
    // Delivers pending deferred deletes now, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FakeRecordWindow::calls.clear();
    FakeRecordWindow::answer = true;
    FakeRecordWindow::closeOnGet = false;
}

} // namespace navtest
