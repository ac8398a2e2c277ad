#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The contract legal window, "Contract Legal": one contract's amendments,
// contract clauses, compliance requirements, performance bonds and waivers,
// exemptions and exceptions, on the record-window engine. The contract
// itself has no page here: its root node shows none.
class frmContractLegal : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmContractLegal(QWidget* parent = nullptr);

public slots:
    void tbrHeader_ButtonClick(int index) override;
};

// What the legal window is made of, for the engine and for checks.
records::WindowDescription LegalWindowDescription();
std::vector<records::TreeNodeSpec> LegalTreeSkeleton();

// Makes "frmContractLegal" a window the loader can open.
void RegisterLegalWindow();

} // namespace qv
