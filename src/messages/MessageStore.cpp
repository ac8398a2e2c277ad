/*
 * Builds the SQL text for the messages table and carries out its one insert; the other statements
 * are returned for the caller to run. Reading, marking and deleting share one key condition, so
 * all three hit the same row. The two mailbox statements deliver their columns in the same order,
 * because the window reads them by position. The key compares times for equality, so a time has to
 * be stored and read back to the same second.
 */
#include "MessageStore.h"

#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"

namespace qv::messages
{

QString KeyCondition(const MessageKey& key)
{
    return QStringLiteral("message_to_id = ") + Sql::quote(key.to) +
           QStringLiteral(" and message_from_id = ") + Sql::quote(key.from) +
           QStringLiteral(" and message_time = ") + Sql::timestamp(key.time);
}

QString InboxStatement(const QString& user)
{
    return QStringLiteral("select message_time, message_from_id, message_subject, read_message, ") +
           ShownNameSql(QStringLiteral("message_from_id")) +
           QStringLiteral(" from messages where message_to_id = ") + Sql::quote(user) +
           QStringLiteral(" order by message_time DESC");
}

QString OutboxStatement(const QString& user)
{
    return QStringLiteral("select message_time, message_to_id, message_subject, read_message, ") +
           ShownNameSql(QStringLiteral("message_to_id")) +
           QStringLiteral(" from messages where message_from_id = ") + Sql::quote(user) +
           QStringLiteral(" order by message_time DESC");
}

// An empty name becomes null through nullif, and an unknown user gives null as well, so coalesce
// falls back to the id. `column` goes into the SQL as it stands: pass a column name or a value
// already quoted.
QString ShownNameSql(const QString& column)
{
    // Null for a user without a name, whom the To list leaves out: shown by
    // the id.
    return QStringLiteral("coalesce((select nullif(%1, '') from security where security.user_id = "
                          "%2), %2)")
        .arg(CurrentDialect().listedUserName(), column);
}

QString ReadStatement(const MessageKey& key)
{
    return QStringLiteral("select * from messages where ") + KeyCondition(key);
}

QString MarkReadStatement(const MessageKey& key)
{
    return QStringLiteral("update messages set read_message = 'Y' where ") + KeyCondition(key);
}

QString DeleteStatement(const MessageKey& key)
{
    return QStringLiteral("delete from messages where ") + KeyCondition(key);
}

// MessageFrom is null when the sender is not in security; unlike the mailbox lists, nothing falls
// back to the id here.
QString PrintStatement(const QString& user, const MessageKey* key)
{
    QString sql = QStringLiteral("SELECT message_time, (select ") + CurrentDialect().userName() +
                  QStringLiteral(" from security where messages.message_from_id = user_id) as "
                                 "MessageFrom, message_subject, message_text FROM messages WHERE ");
    if (key) {
        // Changed in a copy, so the caller's key keeps its recipient.
        MessageKey own = *key;
        own.to = user; // the print-out reads only the user's own Inbox
        sql += KeyCondition(own);
    } else {
        sql += QStringLiteral("message_to_id = ") + Sql::quote(user);
    }
    return sql + QStringLiteral(" ORDER BY messages.message_time");
}

QDateTime StoreMessage(const QString& to, const QString& from, const QString& subject,
                       const QString& body, const QDateTime& now)
{
    // To the second, as the key compares it.
    const QDateTime sent =
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    // Declared outside the lambda so that the time of the last attempt, the one that was stored,
    // is what gets returned.
    QDateTime stored;
    RetryOnDuplicateKey([&](int offset) {
        // Counted from the sent second each time, not from the last attempt: 10:15:30 with offset
        // 2 gives 10:15:32.
        stored = sent.addSecs(offset);
        ExecuteBound(QStringLiteral("insert into messages (message_to_id, message_from_id, "
                                    "message_date, message_time, message_subject, message_text, "
                                    "read_message) values (?, ?, ?, ?, ?, ?, 'N')"),
                     {to, from, stored, stored, subject.isNull() ? QStringLiteral("") : subject,
                      body.isNull() ? QStringLiteral("") : body});
    });
    return stored;
}

QDateTime StoredTime(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    // Text is cut to the 19 characters of the pattern, so "2024-03-05T14:07:09.120" is read as
    // 2024-03-05 14:07:09. Null or unreadable text gives an invalid QDateTime.
    QString text = value.toString().trimmed();
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace qv::messages
