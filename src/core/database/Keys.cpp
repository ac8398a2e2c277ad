#include "Keys.h"

#include "Database.h"
#include "Sql.h"
#include "platform/MessageService.h"

#include <QRandomGenerator>
#include <QWidget>
#include <cmath>

namespace qv {

std::int32_t BuildNextKey(const QString& keyField, const QString& table)
{
    if (table.trimmed().isEmpty() || keyField.trimmed().isEmpty())
        return 0;
    ErrorScope es(QStringLiteral("BuildNextKey"));
    try {
        es.at(10);
        RecordSetPtr rs = BuildRecordSet(QStringLiteral("select TOP 1 ") + keyField +
                                             QStringLiteral(" from ") + table +
                                             QStringLiteral(" order by ") + keyField +
                                             QStringLiteral(" DESC"),
                                         true, false, false);
        es.at(20);
        if (!rs)
            Raise(errDatabase, QStringLiteral("Database"),
                  QStringLiteral("The highest key of %1 could not be read.").arg(table));
        es.at(30);
        if (rs->eof() || rs->value(0).isNull())
            return 1;
        es.at(40);
        bool ok = false;
        const double v = rs->value(0).toDouble(&ok);
        if (!ok)
            Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
        const double next = std::nearbyint(v + 1); // a half goes to the even neighbour
        if (next > 2147483647.0 || next < -2147483648.0)
            Raise(errOverflow, QStringLiteral("Quorvane"), QStringLiteral("Overflow"));
        return std::int32_t(next);
    } catch (...) {
        es.report();
        return 0;
    }
}

double BuildAKey(std::int16_t kind)
{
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

bool IsKeyExist(const QString& keyField, const QString& table, const QString& keyValue,
                bool quoted, const QString& extraCondition)
{
    if (keyValue.trimmed().isEmpty() || table.trimmed().isEmpty() || keyField.trimmed().isEmpty())
        return false;
    QString valueText;
    if (quoted) {
        valueText = Sql::quote(keyValue);
    } else {
        const auto n = Sql::number(keyValue);
        if (!n)
            return false; // not comparable with a numeric key: no such key
        valueText = *n;
    }
    QString sql = QStringLiteral("select TOP 1 ") + keyField + QStringLiteral(" from ") + table +
                  QStringLiteral(" where ") + keyField + QStringLiteral(" = ") + valueText;
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" and ") + extraCondition;
    RecordSetPtr rs = BuildRecordSet(sql, true, false, false);
    return rs && rs->isOpen() && !rs->eof();
}

QString BuildKey(const QString& keyField, const QString& keyValue)
{
    if (!keyValue.contains(QLatin1Char('\'')))
        return keyField + QStringLiteral(" = '") + keyValue + QLatin1Char('\'');
    if (!keyValue.contains(QLatin1Char('#')))
        return keyField + QStringLiteral(" = #") + keyValue + QLatin1Char('#');
    // Both a quote and "#": the pattern form, with the quotes of the leading
    // part doubled so that none closes the pattern.
    const QString lead = keyValue.left(keyValue.indexOf(QLatin1Char('#')) + 1);
    return keyField + QStringLiteral(" like '") + Sql::escape(lead) + QStringLiteral("*'");
}

void InvalidKeyWarning(QWidget* input)
{
    if (input) {
        QPalette pal = input->palette();
        const bool red = pal.color(QPalette::Base) == QColor(255, 0, 0);
        pal.setColor(QPalette::Base, red ? QColor(255, 255, 255) : QColor(255, 0, 0));
        input->setPalette(pal);
        input->setProperty("BackColor", red ? 0xFFFFFF : 255);
    }
    MsgBox(QStringLiteral("A unique key must be given to save the record."), vbCritical | vbOKOnly,
           QStringLiteral("Invalid Key"));
    if (input && input->isVisible())
        input->setFocus();
}

} // namespace qv
