#pragma once

#include "records/WindowDescription.h"

namespace qv
{

// What the analysis window's record tree and list page show: the analyses
// (open ones, or all), the costs of an analysis and the benefits of a cost.
records::ParentListSpec AnalysisList();
records::CategorySpec CostCategory();
records::CategorySpec BenefitCategory();

} // namespace qv
