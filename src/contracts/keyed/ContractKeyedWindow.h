#pragma once

// What the record windows filed under one contract (financial, contractors,
// legal) share: the list frame, their record frames, the column lists of
// their pages and the contract they are opened on.

#include "records/RecordWindow.h"

#include <QStringList>

#include <vector>

namespace qv
{

// "a, b, c" as its column names, blanks trimmed.
QStringList ColumnList(const char* list);

// The frame of the category lists, frame type 0.
records::FrameTypeSpec ContractListFrame();

// Record frame `type` of the control family `family` ("ctlCoF" gives
// "Quorvane.ctlCoF1"...): its tool-bar code, caption and tip. The images of
// the record kinds follow the contract's.
records::FrameTypeSpec ContractRecordFrame(const char* family, int type, const char* code,
                                           const char* caption, const char* tip);

// A page of records of `table` filed under the contract, shown by frame
// `number` and listing `cols`.
records::PageSpec ContractKeyedPage(int number, const char* code, const char* table,
                                    const char* keyField, const char* keyCaption,
                                    records::PageKind kind, const char* cols);

// A window of records filed under a contract, at the size these windows
// share and opening on its first page. It is opened on a contract that has
// no page of its own here: a missing or unknown contract number closes it
// with its message.
records::WindowDescription ContractKeyedDescription(const char* name, const char* caption,
                                                    int moduleNumber);

// The tree's root, the contract itself.
records::TreeNodeSpec ContractRootNode();

} // namespace qv
