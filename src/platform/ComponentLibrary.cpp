/*
 * Finds a component's function by trying an ordered list of library candidates until one both
 * loads and exports the symbol.
 */
#include "ComponentLibrary.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace qv
{

QStringList ComponentLibraryCandidates(const QString& baseName)
{
    const QString file = QStringLiteral("lib") + baseName + QStringLiteral(".so");
    QStringList candidates;
    // Qt knows the program's directory only once an application object exists; without one this
    // candidate is left out.
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(file);
    candidates << QDir(ProgramPath(QStringLiteral("Libraries"))).filePath(file);
    candidates << baseName;
    return candidates;
}

void* ResolveComponent(const QString& baseName, const char* symbol, QString* error)
{
    QString reason;
    for (const QString& candidate : ComponentLibraryCandidates(baseName)) {
        // The bare name is not a path: QLibrary searches for it, so only full paths are tested for
        // existence.
        if (candidate != baseName && !QFileInfo::exists(candidate))
            continue;
        // Destroying a QLibrary does not unload the library, so the returned pointer outlives this
        // local object.
        QLibrary library(candidate);
        if (!library.load()) {
            reason = library.errorString();
            continue;
        }
        if (void* function = reinterpret_cast<void*>(library.resolve(symbol)))
            return function;
        reason = library.errorString();
    }
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("The library %1 was not found.").arg(baseName)
                                  : reason;
    return nullptr;
}

} // namespace qv
