#pragma once

#include <QString>
#include <cstdint>

class QProgressBar;

namespace qv
{

class SearchResultList;

// The statement that SearchTable runs for one table: T's rows, with the
// owner filter and the extra condition joined through the parent table P.
QString BuildSearchStatement(const QString& tableName, const QString& parentTable,
                             const QString& familyKeyField, const QString& extraCondition,
                             bool ownerOnly, const QString& parentKeyField);

// Searches one table for a text and adds one line per matching record to
// `results`: its key is `keyPrefix` and the record's key value, its text the
// first column value (in the row's column order) whose text form fits the
// pattern, its first sub-item the table caption (the table name when the
// caption is empty) and, when a parent key field is given, its second the
// record's parent key. A record whose key is in the list already adds
// nothing. Answers the number of lines added.
//
// `keepSearching` belongs to the caller and is read before every record:
// waiting events run every 100 records and after the table, so that a Stop
// button can clear it. Every failure is passed over silently: a statement the
// database refuses counts as a table without rows.
std::int32_t SearchTable(const QString& searchText, SearchResultList* results,
                         const QString& tableName, const QString& keyField,
                         const QString& keyPrefix, std::int16_t icon, QProgressBar* progress,
                         const QString& parentTable, const QString& familyKeyField,
                         const QString& extraCondition, bool ownerOnly, const bool& keepSearching,
                         const QString& parentKeyField, const QString& tableCaption);

} // namespace qv
