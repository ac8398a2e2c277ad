#pragma once

#include <QDateTime>
#include <QString>

namespace qv::messages
{

// A message is named by its recipient, its sender and the second it was
// sent: the table's key. Every statement that reads, marks or deletes one
// names all three, and the window only ever builds keys in which the
// logged-in user is a party.
struct MessageKey {
    QString to;
    QString from;
    QDateTime time;
};

// "message_to_id = '..' and message_from_id = '..' and message_time = '..'"
// with every value quoted.
QString KeyCondition(const MessageKey& key);

// The user's Inbox (messages to the user) or Outbox (sent by the user),
// newest first: message_time, the other party's id, subject, read mark,
// and the other party's name as the To list shows it.
QString InboxStatement(const QString& user);
QString OutboxStatement(const QString& user);
// A user's name as the To list shows it ("Last, First", or the one given),
// or the id where no user has it or it is empty, made in SQL for the user
// id in `column`.
QString ShownNameSql(const QString& column);

// One message in full, by its key.
QString ReadStatement(const MessageKey& key);
// The read mark of one message.
QString MarkReadStatement(const MessageKey& key);
QString DeleteStatement(const MessageKey& key);

// The print-out's rows from the user's Inbox, oldest first: one message, or
// all of them without a key.
QString PrintStatement(const QString& user, const MessageKey* key);

// Stores a new, unread message from `from` to `to`, sent at `now` (to the
// second). When the sender already has a message to that recipient in that
// second, the next free second is taken, so that neither is lost. Answers
// the time stored under; throws qv::Error when nothing could be stored.
QDateTime StoreMessage(const QString& to, const QString& from, const QString& subject,
                       const QString& body, const QDateTime& now);

// A stored time stamp (a date-time, or its text) as a date and time.
QDateTime StoredTime(const QVariant& value);

} // namespace qv::messages
