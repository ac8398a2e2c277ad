#pragma once

#include "machineinfo/Facts.h"
#include "machineinfo/MarluteExport.h"

#include <QDateTime>
#include <QString>

// The texts the class makes of its facts. Numbers are written in the
// current locale (QLocale()), with its thousands and decimal separators.
namespace marlute::texts
{

// What a label shows for a fact the machine does not have.
MARLUTE_EXPORT QString NotAvailable();

MARLUTE_EXPORT QString ProcessorTypeName(int type);
MARLUTE_EXPORT QString ProcessorLevelName(int level);
MARLUTE_EXPORT QString ColorDepthText(int bitsPerPixel);
MARLUTE_EXPORT QString RefreshText(int refreshRate);
MARLUTE_EXPORT QString FontSettingText(int dpi);

// The Windows name of a version: "Windows 98" and the like, "" for a family
// the table does not know.
MARLUTE_EXPORT QString WindowsName(const OsVersion& v);
// The short version code ("98", "NT4"...), "" when no row applies.
MARLUTE_EXPORT QString WinVerCode(const OsVersion& v);
// Name, version and build with the service-pack text in brackets.
MARLUTE_EXPORT QString FullDescription(const QString& name, const QString& version,
                                       const QString& build, const QString& servicePack);
// The moment `uptimeMs` before `now`, in the general date format.
MARLUTE_EXPORT QString StartupText(const QDateTime& now, qint64 uptimeMs);
MARLUTE_EXPORT QString GeneralDate(const QDateTime& moment);

MARLUTE_EXPORT QString InternetExplorerText(const ShellLibraryVersion& v);
MARLUTE_EXPORT QString DllPlatformText(int platformId);

MARLUTE_EXPORT QString DriveTypeText(int kind, const QString& root);
// "1,234 bytes"; digits grouped by the locale.
MARLUTE_EXPORT QString BytesText(qint64 bytes);
// "AAAA-BBBB", the two halves in upper-case hexadecimal.
MARLUTE_EXPORT QString SerialText(quint32 serial);

// A size in Kb with grouped digits and nothing for what rounds to 0: " Kb".
MARLUTE_EXPORT QString KbText(quint64 bytes);
// ratio x 100 with two decimals and "%".
MARLUTE_EXPORT QString PercentText(double ratio);

// Milliseconds of a refresh interval typed in seconds, or std::nullopt when
// the text is not a number from 0 to 60. A half millisecond rounds to even.
MARLUTE_EXPORT std::optional<int> IntervalMs(const QString& seconds);

// "1.04.00": major, then minor and revision with at least two digits.
MARLUTE_EXPORT QString VersionText(int major, int minor, int revision);

} // namespace marlute::texts
