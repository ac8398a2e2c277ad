#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace qv
{

// The program's own component libraries (the wheel events control Trundlex,
// the computer-information library Marlute, the sound player) are loaded by
// name at run time, as the system created its components by class
// identifier: a missing library shows as an object that cannot be created,
// not as a program that does not start, and a start does not pay for what
// it may never use.

// Where a library is looked for, in order: beside the program, in the
// program folder's "Libraries", then the system's library path.
QStringList ComponentLibraryCandidates(const QString& baseName);

// The library's function `symbol`, or nullptr (with the reason in `error`).
// A loaded library stays loaded for the rest of the run.
void* ResolveComponent(const QString& baseName, const char* symbol, QString* error);

} // namespace qv
