#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Statements are built as text, so that the audit trail can read them; every
// value that comes from a user, a file or the database goes in through these
// helpers, which keep it from changing what the statement does.
namespace qv::Sql
{

// 'text' with every single quote doubled: O'Brien -> 'O''Brien'.
QString quote(const QString& text);

// The value with its single quotes doubled, without the enclosing quotes
// (for LIKE patterns and texts built around the value).
QString escape(const QString& text);

// The text as a number for a statement, or nothing when it is not a number.
std::optional<QString> number(const QString& text);

// The text as a number for a statement; a text that is no number raises
// "Type mismatch" before any statement is built with it.
QString checkedNumber(const QString& text);

// A whole number as statement text.
inline QString number(qint64 value)
{
    return QString::number(value);
}

// 'yyyy-mm-dd' and 'yyyy-mm-dd hh:nn:ss' literals.
QString date(const QDate& d);
QString timestamp(const QDateTime& t);

// A date typed on screen ("mm-dd-yyyy", "mm/dd/yyyy", or already
// "yyyy-mm-dd"), as a date; invalid when it is not one.
QDate parseScreenDate(const QString& text);

// Today's date for comparisons with stored dates: 'yyyy-mm-dd 00:00:00'.
QString today();

// The rows whose `column` of `table` lies before today (the finished
// records of a category), as a condition a list reads by. An engine without
// statistics of the column's spread (Dialect::guessesHowOften()) is told
// whether they are few, after it counted at most kFewRows of them by the
// column's index: few are read by that index and sorted for each page, many
// found along the index of the list's own order. Either guess alone costs a
// pass over the whole table for each page of the other kind of list.
QString beforeToday(const QString& table, const QString& column);
// The others: the rows whose `column` is empty or not before today (open
// records; one whose end date is today is still open), told alike. An
// empty `table` (the column is one of a table joined so that a row without
// it counts as open, which no index of it finds) tells the engine nothing.
QString notBeforeToday(const QString& table, const QString& column);
// At most this many rows are looked up and sorted for a page of such a list.
inline constexpr int kFewRows = 20000;

// The condition that keeps a user's own rows and those nobody owns:
// "((owner_id is null) or (owner_id = 'user'))", the owner only filtering
// (Dialect::filterOnly()).
QString ownOrOwnerless(const QString& user);

// That condition for the user logged in, at security level 1 only, where a
// user sees only their own and ownerless contracts, proposals, projects and
// analyses; empty at every other level.
QString ownRecordsOnly();

} // namespace qv::Sql
