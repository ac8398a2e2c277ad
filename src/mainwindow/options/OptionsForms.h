#pragma once

namespace qv
{

// Makes the options dialog ("frmOptions") and the navigation wizard
// ("frmWiz") known to the window loader. The program calls it once at start.
void RegisterOptionsForms();

// Opens the options dialog and waits until it closes: `tab` is the page
// brought to the front (0 "&Window" to 4 "&Tickler"); with `moreOptions` off
// the dialog offers no way to the advanced reminder options (the advanced
// reminder options open it so). Nothing happens when the loader refuses.
void ShowOptionsDialog(int tab = 0, bool moreOptions = true);

} // namespace qv
