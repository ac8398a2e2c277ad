#pragma once

// The rows of the reminder list, shared by the list's load and its item
// actions.

#include "TicklerSources.h"
#include "core/style/RowList.h"
#include "frmTickler.h"

#include <optional>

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

// A row with its subject and nothing else.
inline RowListRow TicklerRow(const QString& subject)
{
    RowCells::Builder b;
    b.addText(QStringView(subject));
    for (int c = frmTickler::ColSubject + 1; c <= frmTickler::ColMonthZero; ++c)
        b.addInvalid();
    return RowListRow{QString(), b.take(), -1};
}

// A row's values, made at once: its subject, its tickler date (when it has
// one) shown as "mm/dd/yyyy" with `monthZero`, its days left (which choose
// its picture), its key and the key's values.
inline RowListRow TicklerRow(const QString& subject, const std::optional<QDate>& date,
                             bool monthZero, int days, const QString& key, const QStringList& parts)
{
    RowCells::Builder b;
    b.addText(QStringView(subject)); // ColSubject
    if (date) {
        b.addDate(*date);   // ColDate
        b.addInteger(days); // ColDescription
    } else {
        b.addInvalid();
        b.addInvalid();
    }
    b.addInvalid();              // ColEmpty
    b.addText(QStringView(key)); // ColKey
    b.addTextList(parts);        // ColParts
    if (date)
        b.addBool(monthZero); // ColMonthZero
    else
        b.addInvalid();
    RowListRow row{key, b.take(), -1};
    if (date)
        row.image = days > 0 ? 0 : 1;
    return row;
}

// A row's tickler date, as "mm/dd/yyyy" with `monthZero`, its days left and
// its picture.
inline void setDate(RowListRow& row, const QDate& date, bool monthZero, int days)
{
    row.cells.set(frmTickler::ColDate, date);
    row.cells.set(frmTickler::ColMonthZero, monthZero);
    row.cells.set(frmTickler::ColDescription, days);
    row.image = days > 0 ? 0 : 1;
}

} // namespace qv::reminders
