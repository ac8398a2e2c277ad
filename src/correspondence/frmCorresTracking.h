#pragma once

#include "reference/ReferenceDescription.h"

namespace qv::correspondence
{

// "Correspondence Tracking": every item of correspondence in a list under
// its edit panel, numbered at the first save.
reference::ReferenceDescription CorrespondenceDescription();

// Makes the window one the loader can open by name ("frmCorresTracking").
void RegisterCorrespondenceWindow();

} // namespace qv::correspondence
