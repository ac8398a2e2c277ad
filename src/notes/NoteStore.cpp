/*
 * Builds the SQL text for listing, opening and deleting rows of the notes table, and runs two
 * small queries of its own to check and to pick note numbers. The statement functions return
 * strings for the caller to execute. Listing, opening and deleting are limited by owner, while the
 * two number queries look at every row, since numbers count over the whole table. The remaining
 * helpers turn stored values into a usable time stamp and colour number; nothing here keeps state
 * between calls.
 */
#include "NoteStore.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <cfenv>
#include <cmath>

namespace qv::notes
{

QString VisibleToUser(const QString& user)
{
    return Sql::ownOrOwnerless(user);
}

QString NoteStatement(const QString& user, qint64 number)
{
    return QStringLiteral("select * from notes where ") + VisibleToUser(user) +
           QStringLiteral(" and note_number = ") + Sql::number(number);
}

// The owner condition is part of the delete itself, so a note that has meanwhile gone to another
// owner matches no row and stays.
QString DeleteNoteStatement(const QString& user, qint64 number)
{
    return QStringLiteral("delete from notes where note_number = ") + Sql::number(number) +
           QStringLiteral(" and ") + VisibleToUser(user);
}

bool NoteNumberStored(qint64 number)
{
    return !OpenStatic(QStringLiteral("select note_number from notes where note_number = ") +
                       Sql::number(number))
                ->eof();
}

QString NoteListStatement(const QString& user)
{
    // This condition has no outer parentheses: an "and" appended to it would bind to the second
    // half alone and let all ownerless notes through.
    return QStringLiteral("select note_number, date_note, subject from notes where owner_id is "
                          "null or owner_id = ") +
           Sql::quote(user);
}

QDateTime StampOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    QString text = value.toString().trimmed();
    // With the T turned into a space and the text cut to 19 characters, ISO text with fractions of
    // a second fits the format too. Text holding a date without a time gives an invalid QDateTime.
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 NextNoteNumber()
{
    ErrorScope es(QStringLiteral("BuildNextKey"));
    try {
        RecordSetPtr rs = BuildRecordSet(
            QStringLiteral("select TOP 1 note_number from notes order by note_number DESC"), true,
            false, false);
        if (!rs)
            Raise(errDatabase, QStringLiteral("BuildNextKey"),
                  QStringLiteral("The highest note number could not be read."));
        // With a highest number of 41 the result is 42.
        if (rs->eof() || rs->value(0).isNull())
            return 1;
        return rs->value(0).toLongLong() + 1;
    } catch (...) {
        es.report();
        return 0;
    }
}

int NoteColourSetting(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v >= 5)
        return 3;
    // nearbyint follows the current rounding mode, so it is set for this one call and then put
    // back for the rest of the thread.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(v);
    std::fesetround(previous);
    // The result can lie outside 0 to 4: "4.6" gives 5 and "-2" gives -2.
    // ctlNote::setBackGroundColor turns such values into 3. The lower bound keeps the conversion
    // to int in range.
    return rounded < -32768 ? 3 : int(rounded);
}

} // namespace qv::notes
