#pragma once

#include "RowList.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qv
{

class EarlyRead;

// A long list's rows read in the background while its window is still
// being built (see EarlyRead): the window starts the read as soon as it
// knows its statement and takes the rows where it would have read them.
// On a server engine nothing is started, and the window reads as before.
class EarlyRows
{
public:
    // Nothing when the rows cannot be read early.
    static std::unique_ptr<EarlyRows> start(const QString& sql);
    ~EarlyRows();
    EarlyRows(const EarlyRows&) = delete;
    EarlyRows& operator=(const EarlyRows&) = delete;

    // Waits for the read. The rows, as a read-only record set of `sql`
    // gives them, when `sql` is the statement read and every row was read;
    // nothing otherwise, and the caller reads the rows itself.
    std::optional<std::vector<RowListRow>> take(const QString& sql);

private:
    explicit EarlyRows(QString sql);

    QString sql_;
    std::vector<RowListRow> rows_;
    // After the rows: the read ends before they go.
    std::unique_ptr<EarlyRead> read_;
};

} // namespace qv
