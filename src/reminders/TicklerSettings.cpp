/*
 * Reads the reminder list's choices as text from the settings file and turns them into typed
 * values, falling back on a default where a number cannot be read. ReadListSettings fixes the date
 * window, owner filter and sort for one load, while AlertSoundPath picks a sound by testing which
 * file exists. Nothing is kept here between calls.
 */
#include "TicklerSettings.h"

#include "core/Settings.h"
#include "core/database/Sql.h"
#include "core/startup/ShellHelpers.h"
#include "platform/ProgramFolder.h"

#include <cmath>

namespace qv::reminders
{

namespace
{

QString read(const char* key, const char* defaultValue)
{
    return ReadIniValue(kTicklerSection, QLatin1String(key), QLatin1String(defaultValue));
}

std::optional<QDate> dateOf(const QString& text)
{
    const QDate d = Sql::parseScreenDate(text);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<int> WholeNumber(const QString& text)
{
    const auto n = Sql::number(text);
    if (!n)
        return std::nullopt;
    // 2.5 gives 2 and 3.5 gives 4. The limit of a million keeps the cast, and the 30 days a month
    // in ReadListSettings, within an int.
    const double v = std::nearbyint(n->toDouble());
    if (!std::isfinite(v) || std::fabs(v) > 1e6)
        return std::nullopt;
    return int(v);
}

ListSettings ReadListSettings(const QDate& today, int securityLevel)
{
    ListSettings s;
    const QString type = read("Date Type", "DAY");
    if (type == QLatin1String("RANGE")) {
        // A bound that is not a date is no bound at all.
        s.dates.lower = dateOf(read("Begin Date", ""));
        s.dates.upper = dateOf(read("End Date", ""));
    } else if (type == QLatin1String("MONTH")) {
        // A month counts as 30 days, so "2" ends the window 60 days from today. No lower bound is
        // set here or for days, which keeps overdue reminders listed.
        s.dates.upper = today.addDays(30 * WholeNumber(read("Date Range", "1")).value_or(1));
    } else {
        s.dates.upper = today.addDays(WholeNumber(read("Date Range", "7")).value_or(7));
    }
    s.ownerFilter =
        read("Show Owner", "FALSE").toUpper() == QLatin1String("TRUE") || securityLevel == 1;
    // "DESC" selects the subject column, not a descending order.
    s.sortBySubject = read("ColumnSort", "DATE").toUpper() == QLatin1String("DESC");
    return s;
}

QString DefaultAlertSoundPath()
{
    return ProgramPath(QStringLiteral("Libraries/DefaultNotify.wav"));
}

QString AlertSoundPath()
{
    if (read("AlertType", "0") != QLatin1String("0"))
        return {};
    const QString fallback = DefaultAlertSoundPath();
    const QString chosen = ReadIniValue(kTicklerSection, QStringLiteral("WavFile"), fallback);
    if (FileExists(chosen))
        return chosen;
    return FileExists(fallback) ? fallback : QString();
}

} // namespace qv::reminders
