#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace qv::reports
{

// What a criteria window holds when "O&K" is pressed, as plain values, so
// that the runners can be tried without windows.
struct Criteria {
    int code = -1;
    QMap<int, QString> keys;  // cmbLookup(n): the chosen item's key ("" or "-1": none)
    QMap<int, QString> texts; // cmbLookup(n): the chosen item's shown text
    int dateOption = 0;       // optDate(0) days, (1) months, (2) between
    QString days = QStringLiteral("7");
    QString months = QStringLiteral("0");
    QString before;            // mskBeforeDate
    QString after;             // mskAfterDate
    bool owner = false;        // chkOwner
    bool exportReport = false; // chkExport
    QMap<int, bool> checks;    // chkType(n)
    // At security level 1, the condition that keeps to the user's own and
    // ownerless records (on owner_id); empty at other levels. A listing of
    // contracts or proposals adds it to its own.
    QString ownerOnly;

    // The chosen key of a list, or an empty text when nothing is chosen.
    QString key(int list) const;
};

// The window of days the date filter gives, both days included; nothing
// when it makes no condition. A count that is not a whole number throws.
struct DateRange {
    QDate from;
    QDate to;
    bool endsToday = false; // "in the last": the bounds are written today first
};
std::optional<DateRange> DateFilterRange(const Criteria& criteria, const QDate& today);

// The condition on a date column for a range, with a blank before it. The
// column keeps a time of day, so the last day is "before the next day".
QString DateCondition(const QString& column, const DateRange& range);

// At security level 1, " <column> in (select ... where <owner>) ": the rows
// that belong to the user's own and ownerless contracts, or proposals; empty
// at other levels. The second form comes with " and " before it.
QString OwnContractsOnly(const Criteria& criteria, const QString& column);
QString OwnProposalsOnly(const Criteria& criteria, const QString& column);
QString AndOwnContractsOnly(const Criteria& criteria, const QString& column);

// What a report's plan makes of the criteria and today: the statement to
// run, or a message that stops the run, or a question whose No stops it; and
// the layout's properties for this run.
struct RunnerPlan {
    QString sql;
    QString message; // shown with the information icon; nothing runs
    QString messageTitle;
    QString question; // asked with Yes and No; No runs nothing
    QString questionTitle;
    QVariantMap properties;
};

} // namespace qv::reports
