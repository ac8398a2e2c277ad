#pragma once

namespace qv
{

// Makes the search window and the go-to dialog known to the window loader,
// so that the Tools menu's "Search Database" and the "&Go to..." entry open
// them by name. Called once at start-up, before the main window loads.
void RegisterNavigationForms();

} // namespace qv
