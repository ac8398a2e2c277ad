#pragma once

#include "records/RecordWindow.h"

namespace qv
{

// The cost-benefit-risk analysis window, "Cost-Benefit/Risk Analysis": every
// listed analysis under one root, each with its cost items, each cost with
// its benefits, on the record-window engine.
class frmCBAnalysis : public records::RecordWindow
{
    Q_OBJECT

public:
    explicit frmCBAnalysis(QWidget* parent = nullptr);
};

// What the analysis window is made of, for the engine and for checks.
records::WindowDescription AnalysisWindowDescription();
std::vector<records::TreeNodeSpec> AnalysisTreeSkeleton();

// Makes "frmCBAnalysis" a window the loader can open (and its pages known).
void RegisterAnalysisWindow();

} // namespace qv
