#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace qv::reports
{
struct Layout;
}

namespace qv::reminders
{

// One line of the printed reminder list, as the list shows it.
struct TicklerPrintRow {
    QString subject;
    QVariant ticklerDate; // a date, or Null when the date column held none
    QString desc;
};

// "arTickler": the reminder list with the company header, portrait.
std::shared_ptr<const reports::Layout> TicklerLayout();

// Sorts the rows (by subject, else by date; ascending either way) and shows
// the printed list in its preview.
void PrintTicklerList(QList<TicklerPrintRow> rows, bool bySubject);
// The sort the print applies, apart for its tests.
void SortPrintRows(QList<TicklerPrintRow>& rows, bool bySubject);

} // namespace qv::reminders
