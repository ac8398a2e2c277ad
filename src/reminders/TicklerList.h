#pragma once

// The reminder list's rows, read from every source's table at once as they
// come into sight.

#include "TicklerSources.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <memory>

namespace qv
{
class SqlRowSource;
}

namespace qv::reminders
{

// What every source gives within the date window (and to the owner's eyes
// with the filter on), as one "from" text: a row of each reminder with its
// subject, tickler date, item key, key values (parted by a unit separator)
// and a text that orders the rows by day, then by source, then by time.
QString TicklerRowsFrom(const DateWindow& dates, bool ownerFilter, const QString& userId);

// The rows moved a week ahead since the list was read: each key with the
// text that ordered its row by date then.
using MovedRows = QMap<QString, QString>;

// The list's rows from that text, in the list's columns, counted from
// `today`. Moved rows show the month's leading zero and keep their place.
std::unique_ptr<SqlRowSource> TicklerRowSource(const QString& from, const QDate& today,
                                               std::shared_ptr<const MovedRows> moved);
// The text that orders a row by date now; empty when it is not there.
QString DateOrderOf(const QString& from, const QString& key);
// The order by date that keeps moved rows where they were.
void KeepMovedRows(SqlRowSource& rows, const MovedRows& moved);

// How many of those rows are due today or past.
int ExpiredRows(const QString& from, const QDate& today);

} // namespace qv::reminders
