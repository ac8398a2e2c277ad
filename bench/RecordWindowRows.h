#pragma once

#include "BenchSupport.h"
#include "records/RecordWindow.h"

#include <QAbstractItemView>

namespace qv::bench
{

// The rows a record window's list shows, once every parent it read is in
// its tree: the window shows its root before its parents join it.
inline int RecordWindowRows(QAbstractItemView* view)
{
    for (QWidget* w = view; w; w = w->parentWidget())
        if (const auto* records = qobject_cast<const records::RecordWindow*>(w))
            return records->parentsListed() ? RowsListed(view) : 0;
    return RowsListed(view);
}

} // namespace qv::bench
