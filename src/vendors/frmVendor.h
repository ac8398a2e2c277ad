#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The vendor window, "Vendors": every listed vendor under one root, each with
// its contacts, services, products, history ratings and qualifications, on
// the record-window engine.
class frmVendor : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmVendor(QWidget* parent = nullptr);
};

// What the vendor window is made of, for the engine and for checks.
records::WindowDescription VendorWindowDescription();
std::vector<records::TreeNodeSpec> VendorTreeSkeleton();

// Makes "frmVendor" a window the loader can open (and its pages known).
void RegisterVendorWindow();

} // namespace qv
