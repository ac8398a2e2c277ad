#pragma once

#include "EarlyRead.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace qv
{

// The rows of several statements read in the background (see EarlyRead),
// each row's values as a read-only record set of its statement gives them
// (dates as dates). A statement the engine refuses, or that fails while it
// is read, is marked unread, and the caller reads it itself, which reports
// what is wrong.
struct EarlyRecords {
    struct Statement {
        bool read = false;
        std::vector<QVariantList> rows;
    };
    std::vector<Statement> statements; // in the order given
};
using EarlyRecordReads = EarlyResult<EarlyRecords>;

// Nothing when no early read can start. The result is taken with
// EarlyRecordsKey(statements).
std::unique_ptr<EarlyRecordReads> StartEarlyRecords(const QStringList& statements);
QString EarlyRecordsKey(const QStringList& statements);

} // namespace qv
