#pragma once

// Test rows for any table that holds a contract number: every key and
// required column gets a value of its type, unique per row, so that the same
// helper fills all 31 tables a contract spreads over.

#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace opstest
{

inline int& nextSeed()
{
    static int seed = 100;
    return seed;
}

// Inserts one row into `table` carrying `contract`; `seed` (0: a fresh one)
// gives the row's numeric keys. Answers the seed used.
inline int InsertRow(const QString& table, const QString& contract, int seed = 0)
{
    if (seed == 0)
        seed = ++nextSeed();
    const qv::schema::Table* t = qv::schema::findTable(table);
    if (!t)
        qv::Raise(qv::errApplication, QStringLiteral("test"), QStringLiteral("no table ") + table);
    QStringList cols;
    QStringList marks;
    QVariantList values;
    for (const qv::schema::Column& c : t->columns) {
        const QString name = QLatin1String(c.name);
        const bool key = std::any_of(t->primaryKey.begin(), t->primaryKey.end(),
                                     [&](const char* k) { return name == QLatin1String(k); });
        QVariant v;
        if (name == QLatin1String("contract_number"))
            v = contract;
        else if (!key && !c.notNull)
            continue;
        else
            switch (c.type) {
            case qv::schema::ColType::Integer:
            case qv::schema::ColType::Number:
            case qv::schema::ColType::Money:
                v = seed;
                break;
            case qv::schema::ColType::Boolean:
                v = false;
                break;
            case qv::schema::ColType::Date:
                v = QDateTime(QDate(2020, 1, 1).addDays(seed), QTime(0, 0));
                break;
            default:
                v = QStringLiteral("k%1").arg(seed);
            }
        cols << name;
        marks << QStringLiteral("?");
        values << v;
    }
    qv::ExecuteBound(QStringLiteral("insert into ") + table + QStringLiteral(" (") +
                         cols.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                         marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                     values);
    return seed;
}

// Rows of a table that carry the contract (compared as the database does).
inline int CountRows(const QString& table, const QString& contract)
{
    return qv::GetSingleValue(QStringLiteral("select count(*) from ") + table +
                              QStringLiteral(" where contract_number = ") +
                              qv::Sql::quote(contract))
        .toInt();
}

inline int CountAll(const QString& table)
{
    return qv::GetSingleValue(QStringLiteral("select count(*) from ") + table).toInt();
}

// A trigger that makes every `event` ("UPDATE" or "DELETE") on the table
// fail, so that a change can be made to fail at a chosen statement.
inline bool RefuseOn(const QString& table, const QString& event)
{
    const QString name = QStringLiteral("qv_refuse_") + table;
    if (qv::test::testingPostgres()) {
        return qv::ExecuteSQL(QStringLiteral(
                   "CREATE OR REPLACE FUNCTION qv_refuse() RETURNS trigger AS $$ BEGIN RAISE "
                   "EXCEPTION 'refused by the test'; END $$ LANGUAGE plpgsql")) &&
               qv::ExecuteSQL(QStringLiteral("CREATE TRIGGER ") + name +
                              QStringLiteral(" BEFORE ") + event + QStringLiteral(" ON ") + table +
                              QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION qv_refuse()"));
    }
    return qv::ExecuteSQL(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE ") +
                          event + QStringLiteral(" ON ") + table +
                          QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
}

} // namespace opstest
