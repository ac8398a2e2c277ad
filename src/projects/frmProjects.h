#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The project window, "Projects": the projects under one root, on the
// record-window engine. A project's number is typed (and trimmed); a blank,
// taken or reserved number is refused. A changed number is carried into
// contracts, vendor history and proposals in one transaction; a deleted
// project takes only its own row.
class frmProjects : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmProjects(QWidget* parent = nullptr);
};

// What the project window is made of, for the engine and for checks.
records::WindowDescription ProjectWindowDescription();
std::vector<records::TreeNodeSpec> ProjectTreeSkeleton();

// The tables that hold a project number, in the order a number change
// rewrites them (`projects` last).
const QStringList& ProjectRenumberTables();

// Makes "frmProjects" a window the loader can open (and its page known).
void RegisterProjectWindow();

} // namespace qv
