/*
 * Answers questions about tables and columns by reading the descriptions that tables() returns.
 * The table lookup and the set of date names are built once, on first use, so the descriptions
 * must be complete by then and must stay in place, as pointers into them are handed out.
 */
#include "Schema.h"

#include <algorithm>

#include <QHash>
#include <QSet>

namespace qv::schema
{

const Table* findTable(const QString& name)
{
    static const QHash<QString, const Table*> byName = [] {
        QHash<QString, const Table*> h;
        for (const Table& t : tables())
            h.insert(QString::fromLatin1(t.name).toLower(), &t);
        return h;
    }();
    // Keys are in lower case, so the name is folded to match; blanks around it are dropped too,
    // which findColumn does not do.
    return byName.value(name.trimmed().toLower(), nullptr);
}

const Column* findColumn(const Table& table, const QString& column)
{
    for (const Column& c : table.columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<std::pair<QString, QString>> columnsHolding(const QString& key)
{
    std::vector<std::pair<QString, QString>> holding;
    for (const Table& t : tables())
        for (const Column& c : t.columns)
            if (key.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0 ||
                (c.numberOf && key.compare(QLatin1String(c.numberOf), Qt::CaseInsensitive) == 0))
                holding.emplace_back(QString::fromLatin1(t.name), QString::fromLatin1(c.name));
    return holding;
}

bool sortsWithoutCase(const QString& table, const QString& column)
{
    const Table* t = findTable(table);
    if (!t)
        return false;
    // Only an index's first column counts, since that one decides its order.
    return std::any_of(t->indexes.begin(), t->indexes.end(), [&](const Index& ix) {
        return ix.foldCase && !ix.columns.empty() &&
               column.compare(QLatin1String(ix.columns.front()), Qt::CaseInsensitive) == 0;
    });
}

int maxTextLength(const Column& column)
{
    if (column.type != ColType::Text && column.type != ColType::KeyText)
        return 0;
    return column.length > 0 ? column.length : 255;
}

bool isDateColumnName(const QString& column)
{
    static const QSet<QString> dates = [] {
        QSet<QString> s;
        for (const Table& t : tables())
            for (const Column& c : t.columns)
                if (c.type == ColType::Date)
                    s.insert(QString::fromLatin1(c.name));
        return s;
    }();
    // Only the argument is folded here, so date columns must be declared in lower case to be
    // found.
    return dates.contains(column.toLower());
}

} // namespace qv::schema
