#pragma once

#include <QString>
#include <QStringList>

namespace qv::schema
{

struct SchemaState {
    enum Kind { Created, Present, Partial, Failed } kind = Failed;
    QStringList missing; // tables of the system the database lacks (Partial)
    QString message;     // what went wrong (Partial, Failed)
};

// Brings the open connection's database to the system's schema: a database
// with none of the system's tables gets them all, in one transaction; one
// with all of them is used as it is; one with only some of them is left
// unchanged and reported as Partial. A database whose tables cannot be
// listed, or an embedded file that can only be read, is left as it is and
// reported as Failed.
SchemaState EnsureSchema();

// The system's tables that the database lacks; throws when the database's
// tables cannot be listed.
QStringList MissingTables();

} // namespace qv::schema
