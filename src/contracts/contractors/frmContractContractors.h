#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The contract contractors window, "Contract Contractors": one contract's
// contacts, subcontractors, deliverables, performance evaluations, protests
// and issues, clients and each client's billings, on the record-window
// engine. The contract itself has no page here: its root node shows none.
class frmContractContractors : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmContractContractors(QWidget* parent = nullptr);

public slots:
    void tbrHeader_ButtonClick(int index) override;
};

// What the contractors window is made of, for the engine and for checks.
records::WindowDescription ContractorsWindowDescription();
std::vector<records::TreeNodeSpec> ContractorsTreeSkeleton();

// Makes "frmContractContractors" a window the loader can open.
void RegisterContractorsWindow();

} // namespace qv
