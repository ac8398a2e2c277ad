#pragma once

// The program ends as File > Exit ends it when the system asks it to (SIGINT
// from Ctrl+C in its terminal, SIGTERM from a script or the session): the
// main window closes, writing its settings, and each window may still ask
// about unsaved changes. A second request ends it at once, the settings
// written. A lost display connection ends the program from inside the
// platform plugin, with no event loop left to close windows in: the settings
// are written before it does.
void EndAsExitOnRequest();
