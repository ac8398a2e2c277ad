#pragma once

// Joins the program's libraries at start: the main window, the dialog
// object, the main window's drawn menus and every window the loader can open
// by name.
void WireProgram();
