#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the analysis window's record tree and list page show: the analyses
// (open ones, or all), the costs of an analysis and the benefits of a cost.
records::ParentListSpec AnalysisList();
records::CategorySpec CostCategory();
records::CategorySpec BenefitCategory();

// The analyses the tree lists, with only what it shows (number and
// description): those not completed before today unless every one is asked
// for, and at security level 1 only the user's own and those without owner.
QString AnalysisTreeStatement(bool showCompleted);

} // namespace qv
