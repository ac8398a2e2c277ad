#pragma once

class QPrinter;

namespace qv
{

// The program's one printer: the print and page-setup dialogs set it up, and
// the next print goes to the printer and page chosen there.
QPrinter& ProgramPrinter();

} // namespace qv
