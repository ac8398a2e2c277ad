#pragma once

#include <QString>

namespace qv
{

// The folder that holds the settings file, the error log, the embedded
// database, "Libraries", "Export" and "Backup": $QUORVANE_HOME when set,
// else the folder of the executable.
QString ProgramFolder();

// The program folder joined with a relative name ("CONTRACT.INI", "Backup").
QString ProgramPath(const QString& relative);

} // namespace qv
