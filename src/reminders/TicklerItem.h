#pragma once

// The items of the reminder list, shared by the list's load and its item
// actions.

#include "TicklerSources.h"
#include "frmTickler.h"

#include <QIcon>
#include <QTreeWidget>
#include <array>

namespace qv::reminders
{
inline const QString kNoRecords = QStringLiteral("NoRecords");

// An item of the list. The date column sorts by the date itself, not by its
// text "m/dd/yyyy" (which would put 10/01 before 9/30); the day is kept in
// the item, as a long list compares it often.
class TicklerItem : public QTreeWidgetItem
{
public:
    explicit TicklerItem(const QStringList& texts) : QTreeWidgetItem(texts, UserType) {}
    TicklerItem(QTreeWidget* list, const QStringList& texts)
        : QTreeWidgetItem(list, texts, UserType)
    {
    }
    qint64 day = 0; // the tickler date's day number; 0 for none

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == frmTickler::ColDate) {
            const qint64 b =
                other.type() == UserType ? static_cast<const TicklerItem&>(other).day : 0;
            if (day != 0 && b != 0)
                return day < b;
            if ((day != 0) != (b != 0))
                return day == 0;
        }
        return QTreeWidgetItem::operator<(other);
    }
};

inline QString itemKey(const QTreeWidgetItem* item)
{
    return item->data(frmTickler::ColSubject, frmTickler::KeyRole).toString();
}

// "m/dd/yyyy", or "mm/dd/yyyy" with the month's leading zero; a long list
// formats many dates, so not through a format text.
inline QString DateText(const QDate& date, bool monthZero)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return (monthZero ? two(date.month()) : QString::number(date.month())) + QLatin1Char('/') +
           two(date.day()) + QLatin1Char('/') + QString::number(date.year());
}

inline void setDate(QTreeWidgetItem* item, const QDate& date, const QString& format, int days,
                    const std::array<QIcon, 2>& images)
{
    item->setText(frmTickler::ColDate, DateText(date, format == QLatin1String("MM/dd/yyyy")));
    item->setData(frmTickler::ColDate, frmTickler::DateRole, date);
    if (item->type() == QTreeWidgetItem::UserType)
        static_cast<TicklerItem*>(item)->day = date.toJulianDay();
    item->setText(frmTickler::ColDescription, DaysLeftText(days));
    const int image = days > 0 ? 1 : 2;
    item->setData(frmTickler::ColSubject, frmTickler::ImageRole, image);
    item->setIcon(frmTickler::ColSubject, images[std::size_t(image - 1)]);
}

} // namespace qv::reminders
