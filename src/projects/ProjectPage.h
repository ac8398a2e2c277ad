#pragma once

#include "records/PageDescription.h"

namespace qv
{

// The project page ("Quorvane.ctlPRJ1"), as a description for the page
// engine: one row of `projects`, its number typed by the user.
records::PageDescription ctlPRJ1Description();

// Registers the page under its class identifier (once).
void RegisterProjectPage();

} // namespace qv
