#pragma once

#include <QString>

class QWidget;

namespace qv
{

// The program's own help page, an HTML file, in a window of its own: it needs
// no help viewer or browser on the machine. One window serves every request;
// asking again brings it to the front. Answers the window.
QWidget* ShowHelpPage(const QString& path);

} // namespace qv
