#pragma once

namespace qv::reports
{

// Makes the report windows known to the window loader (the catalogue and
// the three criteria windows) and registers the runners of the reports
// built so far.
void RegisterReportForms();

} // namespace qv::reports
