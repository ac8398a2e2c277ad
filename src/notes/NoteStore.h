#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qv::notes
{

// The statements of the notes table. A user sees, opens and deletes only
// the notes that are ownerless or the user's own; numbers are 64-bit.

// "((owner_id is null) or (owner_id = 'user'))"
QString VisibleToUser(const QString& user);
// One note of the user's, by number.
QString NoteStatement(const QString& user, qint64 number);
// Deletes one note, only while it is still ownerless or the user's own.
QString DeleteNoteStatement(const QString& user, qint64 number);
// Whether a note of this number is stored, whoever's it is.
bool NoteNumberStored(qint64 number);
// The user's notes for the list.
QString NoteListStatement(const QString& user);

// A stored time stamp (a date-time, or its text) as a date and time.
QDateTime StampOf(const QVariant& value);

// The highest stored number plus one (1 for an empty table); 0 after a
// reported failure.
qint64 NextNoteNumber();

// The note colour from the settings ("NOTES", "Background"): a number below
// 5 rounded to a whole one (halves to even), anything else 3.
int NoteColourSetting(const QString& text);

} // namespace qv::notes
