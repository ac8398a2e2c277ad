#pragma once

#include <QDateTime>
#include <QString>

namespace qv
{

// Copies the open embedded database, consistently while the program keeps
// using it, into a new file in the folder "Backup" of the program folder,
// named by the date and time ("20240131-142500.db"; "-2", "-3" ... when that
// name is taken), and notes it in "backuplog.txt" in the program folder.
// Answers the file's path; throws qv::Error on failure.
QString BackupEmbeddedDatabase(const QDateTime& when = QDateTime::currentDateTime());

} // namespace qv
