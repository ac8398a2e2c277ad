#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The client window, "Clients": every listed client under one root, each
// with its contact persons, on the record-window engine. A client's number
// is drawn by the program; contacts are numbered over the whole table and
// filed under the client shown. Deleting a client takes its contacts along,
// in one transaction.
class frmClient : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmClient(QWidget* parent = nullptr);
};

// What the client window is made of, for the engine and for checks.
records::WindowDescription ClientWindowDescription();
std::vector<records::TreeNodeSpec> ClientTreeSkeleton();

// Makes "frmClient" a window the loader can open (and its pages known).
void RegisterClientWindow();

} // namespace qv
