#pragma once

// Deleting and renumbering contracts, apart from any window.
//
// How frmContracts calls them, through the record-window engine's hooks (all
// on the GUI thread; every question and message goes through qv::MsgBox,
// every failure through HandleError):
//
//   window.setDeleteHook([](records::RecordWindow& w) {
//       const int n = w.FindVisibleFrameI();
//       const auto out = contractops::RunDelete(
//           {n, w.pageCode(), w.parentKey(), w.subParentKey(),
//            w.page() ? w.page()->KeyText() : QString()});
//       // then, in this order:
//       //   out.removeRecordTreeKey  -> w.RemoveRecordItem(key)
//       //   out.initializePage       -> w.InitializeRecord(n)
//       //   out.clearChangedMark     -> w.setChanged(false)
//       //   out.focusSidePanel       -> trvMinor focus, first node expanded
//       //   out.resetRecordTree      -> clear the record tree, add the one node
//       //                               "No Current Contract" (image 1)
//       //   out.removeMainTreeKey    -> records::MainTreeRemoveNode(key)
//       //   out.closeWindow          -> w.unload()
//       // A failed delete sets out.failed and asks for nothing else: the
//       // page, both trees and the changed mark stay as they were.
//   });
//
//   window.setNumberChangeHook([](records::RecordWindow&, const QString& oldKey,
//                                 const QString& newKey) {
//       const auto out = contractops::RunContractNumberChange(oldKey, newKey);
//       if (out.completed)
//           records::MainTreeRemoveNode(out.removeMainTreeKey);
//       return out.completed; // the save then re-reads, writes and adds "CO" + new
//   });
//
// Progress and outcome texts go to the main window's status bar
// (MdiHost::setStatusText). Both changes run in one transaction each, so a
// failure leaves every table as it was and no success text is shown.
//
// Tree keys: read them with contractkeys::ClassifyRecordKey (record tree) and
// ClassifyMainKey (main tree); a number typed by the user passes
// contractkeys::IsReservedContractNumber before it becomes a contract.

#include "ContractDelete.h"       // IWYU pragma: export
#include "ContractKeys.h"         // IWYU pragma: export
#include "ContractNumberChange.h" // IWYU pragma: export
#include "ContractStatements.h"   // IWYU pragma: export
