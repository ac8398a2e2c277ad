#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The contract financial window, "Contract Financial": one contract's
// financial information, payments, encumbrances, equipment and material
// purchases, funds recouped, budget lines and the details under each line,
// on the record-window engine. The contract itself has no page here: its
// root node shows none.
class frmContractFinancial : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmContractFinancial(QWidget* parent = nullptr);

public slots:
    void tbrHeader_ButtonClick(int index) override;
};

// What the financial window is made of, for the engine and for checks.
records::WindowDescription FinancialWindowDescription();
std::vector<records::TreeNodeSpec> FinancialTreeSkeleton();

// Makes "frmContractFinancial" a window the loader can open.
void RegisterFinancialWindow();

} // namespace qv
