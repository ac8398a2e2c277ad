#pragma once

#include <QString>
#include <QVariant>

namespace qv
{
class RecordSet;
}

namespace qv::records
{

class CategoryValues;

// How the category lists of the record windows show a stored value in a
// cell, in one place for every window.

// A stored date as "mm/dd/yyyy"; empty when there is none.
QString ListDateText(const QVariant& value);
// The same for a list cell: one blank when there is no date.
QString ListDateCell(const QVariant& value);

// Stored telephone digits in the pattern "(###) ###-####", filled from the
// right: a place without a digit shows nothing, digits beyond ten go in front
// of the first group. Empty stays empty; a value that is not digits alone is
// shown as stored.
QString ListPhone(const QString& digits);
// A telephone followed by the extension marker, two blanks and "x", and the
// extension, when there is one (also without a telephone).
QString ListPhoneWithExtension(const QString& digits, const QString& extension);

// A text on one line: every CR LF pair, and every CR or LF on its own,
// becomes one blank.
QString ListFlat(const QString& text);

// Column `i` of a record set's current row as a list cell shows it: its
// text as stored; the same on one line; a date as ListDateCell.
QString CellText(const RecordSet& rs, int i);
QString CellFlat(const RecordSet& rs, int i);
QString CellDate(const RecordSet& rs, int i);
// The same of a category's row as its row hook reads it.
QString CellText(const CategoryValues& rs, int i);
QString CellFlat(const CategoryValues& rs, int i);
QString CellDate(const CategoryValues& rs, int i);
// A value of a category's row as GetFieldValue gives a record set's.
QString GetFieldValue(const CategoryValues& rs, int i, bool trim, bool lineBreaksToBlanks);

} // namespace qv::records
