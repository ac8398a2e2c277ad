#pragma once

#include "TicklerSources.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv::reminders
{

// The section of the settings file that the reminder list and its options
// dialog keep their choices in.
inline const QString kTicklerSection = QStringLiteral("Tickler");

// What one load of the reminder list reads of the section.
struct ListSettings {
    DateWindow dates;
    bool ownerFilter = false;
    bool sortBySubject = false; // else by the date column
};

// At security level 1 the owner filter is always on: a user of that level
// sees only their own and ownerless records anywhere, so may not move or
// clear another user's dates here either.
ListSettings ReadListSettings(const QDate& today, int securityLevel);

// The sound file armed when the list is opened: the chosen file, else the
// program's own, else none; none unless the alert type is "0".
QString AlertSoundPath();

// A numeric setting rounded to a whole number (halves to even), or nothing
// for a text that is not a number.
std::optional<int> WholeNumber(const QString& text);
QString DefaultAlertSoundPath();

} // namespace qv::reminders
