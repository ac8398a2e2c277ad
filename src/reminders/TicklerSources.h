#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <span>

namespace qv::reminders
{

// One table that carries a tickler date. Everything the reminder list does
// with a table (its statement, the item's text and key, the window that
// shows the record, the statements that move or clear the date) is derived
// from this row; nothing is written per table.
struct TicklerSource {
    const char* table;
    const char* caption; // put before each item of the table
    // The columns selected before the tickler date: the key columns first,
    // then the caption columns, ending with ", " or with the prefix of the
    // tickler column ("contract_" for contract_tickler_date).
    const char* columnList;
    int keyCount;  // how many of the first columns form the record's key
    int window;    // the number of the record window that shows the record
    int frameType; // the page of that window the record is shown on
};

// The 28 sources in their fixed order; the row number begins every item key.
std::span<const TicklerSource> TicklerSources();
// The source of a row, or nothing for a row out of range.
const TicklerSource* TicklerSourceAt(int row);

// What the column list says.
QStringList SelectedColumns(const TicklerSource& s); // as written, trimmed
QStringList KeyColumns(const TicklerSource& s);
QString TicklerPrefix(const TicklerSource& s);          // "", "contract_", "table."
QString TicklerColumn(const TicklerSource& s);          // prefix + "tickler_date"
QString QualifiedTicklerColumn(const TicklerSource& s); // named with its table once
// A column name without its table ("payments.contract_number" ->
// "contract_number").
QString BareColumn(const QString& column);

// The record windows the sources name, by window number.
struct TicklerWindow {
    int number;
    const char* name;
    // Added to a source's frame type to give the page the window's
    // ViewRecord takes (windows whose page numbers start after the list).
    int frameOffset;
    // Windows that are asked for the parent record first (GetRecord); the
    // others only show the record by its key.
    bool asksParent;
};
const TicklerWindow* TicklerWindowOf(int number);

// The date window of a load: either bound may be missing; both days are
// included whole.
struct DateWindow {
    std::optional<QDate> lower;
    std::optional<QDate> upper;
};

// The statement of one source: the selected columns and the tickler date,
// within the date window, for the user's own and ownerless records when the
// owner filter is on, ordered by the date.
QString ListStatement(const TicklerSource& s, const DateWindow& dates, bool ownerFilter,
                      const QString& userId);
// Its parts: the tickler date as it names it, and its text from " from" on
// (without the order).
QString ListDateColumn(const TicklerSource& s, bool ownerFilter);
QString ListFromWhere(const TicklerSource& s, const DateWindow& dates, bool ownerFilter,
                      const QString& userId);

// The text of an item from a row read by ListStatement (its values by
// position): the caption columns after the caption, cut to 75 characters.
QString ItemText(const TicklerSource& s, const QVariantList& values);
// The item key: the row number, then its key values that are not Null,
// joined by ",".
QString ItemKey(int row, const TicklerSource& s, const QVariantList& values);
// The same as its parts: the row number, then the key values.
QStringList ItemKeyParts(int row, const TicklerSource& s, const QVariantList& values);

// The Remind (a new date) and Clear (no date) statement for a split item
// key; nothing when the key does not name a source or its values cannot go
// safely into a statement (a text value is quoted, a number checked).
std::optional<QString> UpdateStatement(const QStringList& keyParts, std::optional<QDate> newDate);

// What View Item opens for a split item key.
struct ViewTarget {
    QString windowName;
    QString parentKey; // passed to GetRecord
    QString recordKey; // passed to ViewRecord
    int frameType = 0; // as the window's ViewRecord takes it
    bool asksParent = true;
};
std::optional<ViewTarget> ViewTargetOf(const QStringList& keyParts);

// The days from today to a tickler date and their text ("3 Days Left",
// "Expires Today", "1 Day Expired").
int DaysLeft(const QDate& tickler, const QDate& today);
QString DaysLeftText(int days);

} // namespace qv::reminders
