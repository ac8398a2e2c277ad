#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The contract window, "Contract Management": one contract with its dates,
// actions, coordination and approvals, flags, notes, reviews, status records,
// reporting plans and reports, on the record-window engine. Deleting and
// renumbering a contract are wired in through the engine's hooks
// (setDeleteHook, setNumberChangeHook) by the subsystem that does them.
class frmContracts : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmContracts(QWidget* parent = nullptr);

    // The delete and the number change, given once at start by whoever
    // wires the program; every contract window made afterwards uses them.
    static void SetOperations(NumberChangeHook numberChange, DeleteHook deleteRecord);
};

// What the contract window is made of, for the engine and for checks.
records::WindowDescription ContractWindowDescription();
std::vector<records::TreeNodeSpec> ContractTreeSkeleton();

// Makes "frmContracts" a window the loader can open (and its pages known).
void RegisterContractWindow();

} // namespace qv
