#pragma once

// The rows of the reminder list, shared by the list's load and its item
// actions.

#include "TicklerSources.h"
#include "core/style/RowList.h"
#include "frmTickler.h"

namespace qv::reminders
{
inline const QString kNoRecords = QStringLiteral("NoRecords");

// "m/dd/yyyy", or "mm/dd/yyyy" with the month's leading zero; a long list
// formats many dates, so not through a format text.
inline QString DateText(const QDate& date, bool monthZero)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return (monthZero ? two(date.month()) : QString::number(date.month())) + QLatin1Char('/') +
           two(date.day()) + QLatin1Char('/') + QString::number(date.year());
}

// The list's columns: the date sorts by the date itself, not by its text
// "m/dd/yyyy" (which would put 10/01 before 9/30); the others by their text.
inline std::vector<RowListColumn> TicklerColumns()
{
    RowListColumn date{QStringLiteral("Date"), Qt::AlignLeft | Qt::AlignVCenter, SortAs::Date};
    date.format = [](const QVariant& v, const RowListRow& row) {
        return v.isNull() ? QString()
                          : DateText(v.toDate(), row.cells[frmTickler::ColMonthZero].toBool());
    };
    RowListColumn days{QStringLiteral("Description")};
    days.format = [](const QVariant& v, const RowListRow&) {
        return v.isNull() ? QString() : DaysLeftText(v.toInt());
    };
    return {{QStringLiteral("Subject")}, date, days, {QString()}, {QString()}};
}

// A row with its subject and nothing else yet.
inline RowListRow TicklerRow(const QString& subject)
{
    RowListRow row;
    row.cells.resize(frmTickler::ColMonthZero + 1);
    row.cells[frmTickler::ColSubject] = subject;
    return row;
}

// A row's tickler date, as "mm/dd/yyyy" with `monthZero`, its days left and
// its picture.
inline void setDate(RowListRow& row, const QDate& date, bool monthZero, int days)
{
    row.cells[frmTickler::ColDate] = date;
    row.cells[frmTickler::ColMonthZero] = monthZero;
    row.cells[frmTickler::ColDescription] = days;
    row.image = days > 0 ? 0 : 1;
}

} // namespace qv::reminders
