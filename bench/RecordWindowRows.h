#pragma once

#include "BenchSupport.h"
#include "records/RecordWindow.h"

namespace qv::bench
{

// The rows a record window lists, once every parent it read is in its tree:
// the window shows its root before its parents join it.
inline int RecordWindowRows(QWidget* window)
{
    const auto* records = qobject_cast<const records::RecordWindow*>(window);
    return records && !records->parentsListed() ? 0 : RowsShown(window);
}

} // namespace qv::bench
