#include "MailCheck.h"

#include "core/database/Database.h"
#include "core/database/Sql.h"

namespace qv
{

std::optional<qint64> UnreadMessageCount(const QString& userId)
{
    const QString sql = QStringLiteral("select count(*) from messages where message_to_id = ") +
                        Sql::quote(userId) +
                        QStringLiteral(" and (read_message is null or read_message <> 'Y')");
    RecordSetPtr rs = BuildRecordSet(sql, true, false, false);
    if (!rs)
        return std::nullopt;
    try {
        if (rs->eof() || rs->value(0).isNull())
            return std::nullopt;
        bool ok = false;
        const qint64 count = rs->value(0).toLongLong(&ok);
        return ok ? std::optional<qint64>(count) : std::nullopt;
    } catch (...) {
        // No count, and no error shown: the check runs again on its timer.
        return std::nullopt;
    }
}

} // namespace qv
