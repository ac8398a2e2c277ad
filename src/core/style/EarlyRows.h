#pragma once

#include "RowList.h"
#include "core/database/EarlyRead.h"

#include <QString>
#include <memory>
#include <vector>

namespace qv
{

// A long list's rows read in the background while its window is still
// being built (see EarlyRead): the window starts the read as soon as it
// knows its statement and takes the rows where it would have read them,
// value for value as a read-only record set of the statement gives them. On
// a server engine nothing is started, and the window reads as before.
// `done` is called in the reading thread when the read has ended.
using EarlyRows = EarlyResult<std::vector<RowListRow>>;
std::unique_ptr<EarlyRows> StartEarlyRows(const QString& sql, std::function<void()> done = {});

} // namespace qv
