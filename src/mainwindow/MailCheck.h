#pragma once

#include <QString>
#include <optional>

namespace qv
{

// The number of the user's unread internal messages: those addressed to the
// user whose read mark is anything but "Y" (an empty or missing mark counts
// as unread). Nothing when the count cannot be read; no error is shown.
std::optional<qint64> UnreadMessageCount(const QString& userId);

} // namespace qv
