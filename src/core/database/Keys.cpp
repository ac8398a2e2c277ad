/*
 * Works out numeric keys for new rows, tells whether a key is stored, and builds find conditions.
 * Both next-number functions build a statement that nextAfter runs, adding one to the single value
 * it reads. A number is read, not reserved, so a save can still meet a duplicate, which
 * RetryOnDuplicateKey in the header handles. Table and column names enter the SQL as given. Errors
 * raised while reading are caught here and come back as 0 or KeyLookup::Unknown.
 */
#include "Keys.h"

#include "Database.h"
#include "Sql.h"
#include "core/schema/Schema.h"
#include "platform/MessageService.h"

#include <QRandomGenerator>
#include <QWidget>
#include <cmath>

namespace qv
{

namespace
{

// The number after the highest a statement reads (its one value); 1 where
// there is none; 0 after a reported failure.
std::int32_t nextAfter(const QString& sql, const QString& table)
{
    ErrorScope es(QStringLiteral("BuildNextKey"));
    try {
        es.at(10);
        RecordSetPtr rs = BuildRecordSet(sql, true, false, false);
        es.at(20);
        if (!rs)
            Raise(errDatabase, QStringLiteral("Database"),
                  QStringLiteral("The highest key of %1 could not be read.").arg(table));
        es.at(30);
        // An empty table gives no row to the TOP 1 form but one Null row to the max form; both
        // start the numbering at 1.
        if (rs->eof() || rs->value(0).isNull())
            return 1;
        es.at(40);
        bool ok = false;
        const double v = rs->value(0).toDouble(&ok);
        if (!ok)
            RaiseTypeMismatch();
        // Keys are read as doubles, so one with a fraction rounds: 7.5 gives 8.5 and then 8.
        const double next = std::nearbyint(v + 1); // a half goes to the even neighbour
        // Tested before the cast, because converting a double outside the 32-bit range is
        // undefined. A highest key of 2147483647 raises Overflow here, and the handler below turns
        // that into 0.
        if (next > 2147483647.0 || next < -2147483648.0)
            Raise(errOverflow, QStringLiteral("Quorvane"), QStringLiteral("Overflow"));
        return std::int32_t(next);
    } catch (...) {
        es.report();
        return 0;
    }
}

} // namespace

std::int32_t BuildNextKey(const QString& keyField, const QString& table)
{
    if (table.trimmed().isEmpty() || keyField.trimmed().isEmpty())
        return 0;
    return nextAfter(QStringLiteral("select TOP 1 ") + keyField + QStringLiteral(" from ") + table +
                         QStringLiteral(" order by ") + keyField + QStringLiteral(" DESC"),
                     table);
}

// Takes one max per column the schema lists for this key and then the highest of those: 40 in one
// table and 57 in another give 58.
std::int32_t BuildNextNumberKept(const QString& keyField, const QString& table)
{
    if (table.trimmed().isEmpty() || keyField.trimmed().isEmpty())
        return 0;
    QStringList highest;
    for (const auto& [holder, column] : schema::columnsHolding(keyField))
        highest << QStringLiteral("select max(%1) as highest from %2").arg(column, holder);
    // With no column listed the union would be empty, and with one there is nothing to compare, so
    // the table itself is asked.
    if (highest.size() < 2)
        return BuildNextKey(keyField, table);
    return nextAfter(QStringLiteral("select max(highest) from (") +
                         highest.join(QStringLiteral(" union all ")) + QStringLiteral(") as kept"),
                     table);
}

double BuildAKey(std::int16_t kind)
{
    // A draw of 0.25 gives 8001 for kind 1 and 250001 for kind 2. No table is consulted, so the
    // number may already be in use.
    const float r = float(QRandomGenerator::global()->generateDouble());
    switch (kind) {
    case 1:
        return std::floor(double(r) * 32000.0) + 1.0;
    case 2:
        return std::nearbyint(double(r) * 1000000.0 + 1.0);
    default:
        return std::nearbyint(double(r));
    }
}

KeyLookup LookUpKey(const QString& keyField, const QString& table, const QString& keyValue,
                    bool quoted, const QString& extraCondition, bool reportFailure)
{
    if (keyValue.trimmed().isEmpty() || table.trimmed().isEmpty() || keyField.trimmed().isEmpty())
        return KeyLookup::Missing;
    QString valueText;
    if (quoted) {
        valueText = Sql::quote(keyValue);
    } else {
        const auto n = Sql::number(keyValue);
        if (!n)
            return KeyLookup::Missing; // not comparable with a numeric key: no such key
        valueText = *n;
    }
    QString sql = QStringLiteral("select TOP 1 ") + keyField + QStringLiteral(" from ") + table +
                  QStringLiteral(" where ") + keyField + QStringLiteral(" = ") + valueText;
    // Joined as it stands: a condition with a top-level "or" needs its own brackets, since "and"
    // binds tighter.
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" and ") + extraCondition;
    ErrorScope es(QStringLiteral("IsKeyExist"));
    try {
        es.at(10);
        RecordSetPtr rs = OpenStatic(sql);
        if (!rs || !rs->isOpen())
            Raise(errDatabase, QStringLiteral("Database"),
                  QStringLiteral("The key could not be looked up in %1.").arg(table));
        return rs->eof() ? KeyLookup::Missing : KeyLookup::Exists;
    } catch (...) {
        if (reportFailure)
            es.report();
        return KeyLookup::Unknown;
    }
}

// A failed look-up gives false here too, and unreported; use LookUpKey where a failure must not
// pass for a free key.
bool IsKeyExist(const QString& keyField, const QString& table, const QString& keyValue, bool quoted,
                const QString& extraCondition)
{
    return LookUpKey(keyField, table, keyValue, quoted, extraCondition) == KeyLookup::Exists;
}

// Picks a delimiter the value does not contain: O'Brien becomes #O'Brien#.
QString BuildKey(const QString& keyField, const QString& keyValue)
{
    if (!keyValue.contains(QLatin1Char('\'')))
        return keyField + QStringLiteral(" = '") + keyValue + QLatin1Char('\'');
    if (!keyValue.contains(QLatin1Char('#')))
        return keyField + QStringLiteral(" = #") + keyValue + QLatin1Char('#');
    // Both a quote and "#": the pattern form, with the quotes of the leading
    // part doubled so that none closes the pattern.
    const QString lead = keyValue.left(keyValue.indexOf(QLatin1Char('#')) + 1);
    // The text after the first "#" is dropped: O'Neil #5 is sought as 'O''Neil #*', which also
    // fits other keys with that beginning.
    return keyField + QStringLiteral(" like '") + Sql::escape(lead) + QStringLiteral("*'");
}

void InvalidKeyWarning(QWidget* input)
{
    // The background flips between red and white on successive calls; without a widget just the
    // message appears.
    if (input) {
        QPalette pal = input->palette();
        const bool red = pal.color(QPalette::Base) == QColor(255, 0, 0);
        pal.setColor(QPalette::Base, red ? QColor(255, 255, 255) : QColor(255, 0, 0));
        input->setPalette(pal);
        // The property holds the same colour as a number with red in the low byte, so 255 is red.
        input->setProperty("BackColor", red ? 0xFFFFFF : 255);
    }
    MsgBox(QStringLiteral("A unique key must be given to save the record."), vbCritical | vbOKOnly,
           QStringLiteral("Invalid Key"));
    if (input && input->isVisible())
        input->setFocus();
}

} // namespace qv
