#pragma once

class QPrinter;
class QWidget;

namespace qv
{

// Prints a picture of a window, its frame and title bar included, at the
// top left corner of one page at its size on screen. Throws qv::Error when
// the printer cannot be used.
void PrintWindowPicture(QWidget* window, QPrinter& printer);

// Shows the computer's facts through the computer-information library
// (Marlute): creates its class "Marlute.clsGather" through the library's
// entry point `QObject* MarluteCreateObject(const char* progId)`, calls its
// invokable `GatherAllInformation(bool bShowScreen)` with the window shown
// (it returns when the modal window closes) and deletes the object. When the library
// or its class is missing or the gathering fails, says so in a box:
// "Error: <number> , Desc:<description>, Line: <30 or 40>".
void ShowComputerProperties();

// The library's base name ("marlute"); tests point it elsewhere.
void SetComputerInfoLibraryName(const char* baseName);

} // namespace qv
