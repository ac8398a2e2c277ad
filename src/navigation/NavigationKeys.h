#pragma once

#include <QString>

#include <memory>

namespace qv
{
class SqlRowSource;
}

namespace qv::nav
{

// The node keys of the main navigation tree, which every record window uses
// to add and remove its records:
//   group             family code ("CB", "PR", "CO", "PJ", "CL", "VE"; "AD")
//   create entry      code + "add"
//   active category   code + "_new"
//   inactive category code + "_old"
//   record            code + the record's number
//   contract windows  "CS", "FI", "CT" or "LE" + the contract number
//   loading entry     "tmp"
//   empty-list entry  "__norecord" + the category's key
inline const QString kLoadingKey = QStringLiteral("tmp");
inline const QString kNoRecordPrefix = QStringLiteral("__norecord");
inline const QString kActiveSuffix = QStringLiteral("_new");
inline const QString kInactiveSuffix = QStringLiteral("_old");
inline const QString kCreateSuffix = QStringLiteral("add");

// The family code of a key: its first two characters (all of it when shorter).
inline QString FamilyCode(const QString& key)
{
    return key.left(2);
}
inline bool IsActiveCategory(const QString& key)
{
    return key.mid(2, 4) == kActiveSuffix;
}
inline bool IsInactiveCategory(const QString& key)
{
    return key.mid(2, 4) == kInactiveSuffix;
}
// The family's other category: its inactive one for its active one, and
// the other way round.
inline QString SiblingCategory(const QString& category)
{
    return FamilyCode(category) + (IsActiveCategory(category) ? kInactiveSuffix : kActiveSuffix);
}

// Numbers that would make a record's key equal to one of the tree's own
// entries ("add", "_new", "_old", in any letter case, as the database compares
// text keys without regard to case). Every other number is accepted.
bool IsReservedRecordNumber(const QString& number);
// The sentence that refuses such a number, naming it ("Project #").
QString ReservedRecordNumberText(const QString& noun);

// The picture of a record node under a category of this family; 0 for none.
int RecordImage(const QString& familyCode);

// The caption of the empty-list entry of a category, and its picture.
QString EmptyListCaption(const QString& familyCode, bool active);
int EmptyListImage(const QString& familyCode);

// The owner condition of a family's lists: at security level 1 only the
// user's own and ownerless records of the families that have owners; empty
// at higher levels and for clients and vendors.
QString OwnerCondition(const QString& familyCode);

// The rows of a category: the family's rows whose end date is empty or not
// before today (active), or before today (inactive), under the family's
// owner condition, numbered by `key` and shown by `caption`. Empty for a
// code that names no family.
struct CategoryRows {
    QString table;
    QString key;
    QString caption;
    QString condition;
    // The key of the table joined to the family's own by its number, whose
    // join's condition ends `table`; empty when the rows are one table's.
    QString joinedKey;
};
CategoryRows CategoryRowsOf(const QString& familyCode, bool active);

// The rows of a category as the tree lists them, none read yet: `rows`
// under `condition` (the category's own, with any the caller adds), ordered
// by caption and then number, the first column the number and the second
// the caption.
std::unique_ptr<SqlRowSource> CategorySource(const CategoryRows& rows, const QString& condition);

// The statement that fills a category: the family's rows whose end date is
// empty or not before today (active), or before today (inactive), under
// the family's owner condition, ordered by caption and then number. The
// first column is the record number, the second the caption. Empty for a code that names no family.
QString CategoryStatement(const QString& familyCode, bool active);

} // namespace qv::nav
