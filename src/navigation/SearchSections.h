#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace qv
{

struct TableInfo;

// One condition field of a section of the database search: a look-up value
// (LookupType of lookup_table) or a date (LookupType -1).
struct SearchField {
    std::int32_t LookupType = -1;
    QString FieldName;
    QString TableName;
};

// A field with the caption the field list shows for it.
struct SectionField {
    QString Caption;
    SearchField Field;
};

// The condition fields of a record family, in their order; none for projects
// and for a number that names no family.
std::vector<SectionField> SectionFields(std::int32_t module);

// The nine sections of the section list: shown text and ModuleNumber.
struct SectionItem {
    const char* text;
    std::int32_t module;
};
const std::vector<SectionItem>& SearchSectionItems();

// The captions of the category boxes of the area search, by ModuleNumber.
const char* CategoryCaption(std::int32_t module);

// The table a section search joins every table with: the family's head
// table (which holds the record owner and, for the contract families, the
// contract's own columns), or the first table of a family without one.
QString SectionJoinTable(const std::vector<TableInfo>& tables);

// The condition a field puts on the rows. A date field finds the days from
// the earlier to the later date, both included (one date alone: that day);
// a look-up field compares with the chosen value's key. A field of another
// table than `joinTable` is reached through the family's parent key.
// Empty when the field gives no condition.
QString DateCondition(const SearchField& field, const QDate& from, const QDate& to,
                      const QString& joinTable, const QString& parentKey);
QString LookupCondition(const SearchField& field, const QString& valueKey, const QString& joinTable,
                        const QString& parentKey);

} // namespace qv
