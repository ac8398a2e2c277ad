#pragma once

#include <QStringList>

namespace qv::admin
{

// The tables that the import and export wizard writes and reads back, in
// their export order. The user accounts are among them only for a user who
// may manage users (level 5), the tables filed under contracts only above
// level 1.
QStringList ExportTables(int securityLevel);

} // namespace qv::admin
