/*
 * Connects the contract window to the contractops library: each of the two functions handed to
 * frmContracts runs an operation there, then applies its result to the window and the main tree.
 * Neither keeps state between calls.
 */
#include "ContractOperations.h"

#include "contracts/ops/ContractOps.h"
#include "contracts/window/frmContracts.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "records/MainTreeLink.h"
#include "records/RecordPage.h"
#include "records/RecordWindow.h"

namespace qv
{

namespace
{

bool changeNumber(records::RecordWindow&, const QString& oldKey, const QString& newKey)
{
    const auto out = contractops::RunContractNumberChange(oldKey, newKey);
    // The main tree loses its node only after a completed change; otherwise it is left alone and
    // false is returned.
    if (out.completed)
        records::MainTreeRemoveNode(out.removeMainTreeKey);
    return out.completed;
}

void deleteRecord(records::RecordWindow& w)
{
    const int page = w.FindVisibleFrameI();
    const auto out = contractops::RunDelete(
        {page, w.pageCode(), w.parentKey(), w.subParentKey(), w.storedKey()});
    // A failed delete returns before any of the result's other fields is acted on.
    if (out.failed)
        return;
    if (!out.removeRecordTreeKey.isEmpty())
        w.RemoveRecordItem(out.removeRecordTreeKey);
    if (out.initializePage)
        w.InitializeRecord(page);
    if (out.clearChangedMark)
        w.setChanged(false);
    if (out.focusSidePanel && w.trvMinor() && w.trvMinor()->isVisible()) {
        w.trvMinor()->setFocus();
        if (KeyedTree* nodes = w.nodes(); nodes && nodes->topLevelItemCount() > 0)
            nodes->topLevelItem(0)->setExpanded(true);
    }
    // Clearing first leaves the placeholder as the record tree's only node.
    if (out.resetRecordTree) {
        if (KeyedTree* nodes = w.nodes()) {
            nodes->Clear();
            nodes->Add(QString(), 0, QStringLiteral("CO_"), QStringLiteral("No Current Contract"),
                       1);
        }
    }
    if (!out.removeMainTreeKey.isEmpty())
        records::MainTreeRemoveNode(out.removeMainTreeKey);
    // Unloading comes last because the steps above still use w and its trees.
    if (out.closeWindow)
        w.unload();
}

} // namespace

void InstallContractOperations()
{
    frmContracts::SetOperations(changeNumber, deleteRecord);
}

} // namespace qv
