/*
 * Turns stored values into the text of list cells. The date and phone functions do the formatting
 * and fall back to the stored text when a value does not fit the pattern. The Cell functions apply
 * the same rules to a record set's row and to a category's row, so both sources look alike in a
 * list.
 */
#include "ListFormats.h"
#include "WindowDescription.h"

#include "core/LineBreaks.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace qv::records
{

QString ListDateText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QString text = qv::GetFieldValue(value, true, false);
    if (text.isEmpty())
        return QString();
    // Real date types are used directly. Other values are parsed from their first ten characters,
    // the length of "MM/dd/yyyy", so a time that follows is ignored; text that gives no valid date
    // is shown as it is.
    QDate d;
    if (value.metaType().id() == QMetaType::QDate)
        d = value.toDate();
    else if (value.metaType().id() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else
        d = Sql::parseScreenDate(text.left(10));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text;
}

QString ListDateCell(const QVariant& value)
{
    const QString d = ListDateText(value);
    return d.isEmpty() ? QStringLiteral(" ") : d;
}

QString ListPhone(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    for (const QChar c : digits)
        if (!c.isDigit())
            return digits;
    // Filled from the right, back to front, and turned round once: a list
    // formats this for every row it measures or draws.
    static const QString pattern = QStringLiteral("(###) ###-####");
    QString out;
    out.reserve(pattern.size() + digits.size());
    // "5551234" becomes "() 555-1234", as the pattern's own characters stay when digits run out.
    // "15551234567" becomes "(1555) 123-4567": index 1 is the leftmost "#", and the extra digit
    // lands there.
    qsizetype next = digits.size() - 1;
    for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('#')) {
            out.append(c);
            continue;
        }
        if (next >= 0)
            out.append(digits.at(next--));
        // The first place also takes every digit left over.
        if (i == 1)
            for (; next >= 0; --next)
                out.append(digits.at(next));
    }
    std::reverse(out.begin(), out.end());
    return out;
}

QString ListPhoneWithExtension(const QString& digits, const QString& extension)
{
    const QString phone = ListPhone(digits);
    return extension.isEmpty() ? phone : phone + QStringLiteral("  x") + extension;
}

QString ListFlat(const QString& text)
{
    return OneLineText(text);
}

QString CellText(const RecordSet& rs, int i)
{
    return GetFieldValue(rs, i, false, false);
}

QString CellFlat(const RecordSet& rs, int i)
{
    return GetFieldValue(rs, i, false, true);
}

QString CellDate(const RecordSet& rs, int i)
{
    return ListDateCell(rs.value(i));
}

QString CellText(const CategoryValues& rs, int i)
{
    return qv::GetFieldValue(rs.value(i), false, false);
}

QString CellFlat(const CategoryValues& rs, int i)
{
    return qv::GetFieldValue(rs.value(i), false, true);
}

QString CellDate(const CategoryValues& rs, int i)
{
    return ListDateCell(rs.value(i));
}

QString GetFieldValue(const CategoryValues& rs, int i, bool trim, bool lineBreaksToBlanks)
{
    // The qv:: is needed: this overload hides the outer functions from an unqualified call. The
    // RecordSet calls above find theirs through the namespace of their argument.
    return qv::GetFieldValue(rs.value(i), trim, lineBreaksToBlanks);
}

} // namespace qv::records
