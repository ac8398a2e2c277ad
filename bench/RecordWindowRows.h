#pragma once

#include "BenchSupport.h"

#include <QAbstractItemView>

namespace qv::bench
{

// The rows a record window's list shows: the window fills its tree of
// parents before it shows itself, so they are there as soon as it is.
inline int RecordWindowRows(QAbstractItemView* view)
{
    return RowsListed(view);
}

} // namespace qv::bench
