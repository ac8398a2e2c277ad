#include "ProgramPrinter.h"

#include <QPrinter>

namespace qv
{

QPrinter& ProgramPrinter()
{
    // Never destroyed: a printer must not outlive its print plug-in, which
    // goes with the application.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

} // namespace qv
