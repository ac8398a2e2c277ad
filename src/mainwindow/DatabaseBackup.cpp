#include "DatabaseBackup.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace qv
{

QString BackupEmbeddedDatabase(const QDateTime& when)
{
    const QString source = QStringLiteral("Database Backup");
    if (!IsConnected())
        Raise(errObjectRequired, source, QStringLiteral("The database connection is not open."));
    const QString folder = ProgramPath(QStringLiteral("Backup"));
    if (!QDir().mkpath(folder))
        Raise(errPathNotFound, source, QStringLiteral("The folder %1 cannot be made.").arg(folder));
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QDir(folder).filePath(stamp + QStringLiteral(".db"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(stamp + QStringLiteral("-%1.db").arg(n));
    // SQLite writes a consistent copy of the open database itself, under a
    // temporary name that becomes the backup only when the copy is complete;
    // the file name goes in as a bound value.
    StagedFile copy(target);
    if (copy.tempPath().isEmpty())
        Raise(kWriteFailureError, source, WriteFailureText(target, copy.errorString()));
    ExecuteBound(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(copy.tempPath())});
    if (!copy.commit())
        Raise(kWriteFailureError, source, WriteFailureText(target, copy.errorString()));

    const QString logPath = ProgramPath(QStringLiteral("backuplog.txt"));
    QString reason;
    if (!AppendWholeFile(logPath,
                         (when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                          QStringLiteral(" Backup written to ") + target + QLatin1Char('\n'))
                             .toUtf8(),
                         &reason))
        ReportWriteFailure(logPath, reason);
    return target;
}

} // namespace qv
