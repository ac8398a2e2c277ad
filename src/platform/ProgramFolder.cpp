/*
 * Works out the base folder anew on each call, falling back to the current directory while no
 * application object exists to name the executable's folder.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace qv
{

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("QUORVANE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramPath(const QString& relative)
{
    return QDir(ProgramFolder()).filePath(relative);
}

} // namespace qv
