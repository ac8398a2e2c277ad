/*
 * Turns numeric and structured facts about the machine into the strings its labels show. The
 * functions share no state: each builds its result from its arguments, and those that format
 * numbers or dates also use the current default QLocale. Several are lookup tables that answer an
 * empty string when no row matches, so callers must be ready for an empty text. IntervalMs works
 * the other way round and turns typed text into a number.
 */
#include "FactTexts.h"

#include <QLocale>
#include <cmath>

namespace marlute::texts
{

namespace
{

// Works on a copy of the default locale with the omit flag cleared, so digits are grouped even
// when the application's locale leaves separators out, and that locale itself stays unchanged.
QLocale grouped()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString NotAvailable()
{
    return QStringLiteral("Not available");
}

// The leading space is part of each name, so the text can be appended straight to another word.
// Types without a row, such as the 8664 that readers::ProcessorType gives for x86_64, yield an
// empty string.
QString ProcessorTypeName(int type)
{
    switch (type) {
    case 386:
        return QStringLiteral(" 386");
    case 486:
        return QStringLiteral(" 486");
    case 586:
        return QStringLiteral(" Pentium");
    case 4000:
        return QStringLiteral(" MIPS 4000");
    case 21064:
        return QStringLiteral(" Alpha");
    default:
        return {};
    }
}

QString ProcessorLevelName(int level)
{
    switch (level) {
    case 3:
        return QStringLiteral(" Intel 80386");
    case 4:
        return QStringLiteral(" Intel 80486");
    case 5:
        return QStringLiteral(" Intel Pentium");
    case 6:
        return QStringLiteral(" Intel Pentium Pro or Pentium II");
    default:
        return {};
    }
}

// Depths outside the table, for example 15 or 30, give an empty string.
QString ColorDepthText(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 4:
        return QStringLiteral("(16 Color)");
    case 8:
        return QStringLiteral("(256 Color)");
    case 16:
        return QStringLiteral("(High Color)");
    case 24:
    case 32:
        return QStringLiteral("(True Color)");
    default:
        return {};
    }
}

QString RefreshText(int refreshRate)
{
    return refreshRate == 0 || refreshRate == 1 ? QStringLiteral("(Hardware default)")
                                                : QStringLiteral("(User-selected)");
}

// Only the exact values 96 and 120 have names. Everything else is custom, including the 0 that
// LinuxFacts::logicalDpi returns when there is no screen.
QString FontSettingText(int dpi)
{
    if (dpi == 96)
        return QStringLiteral("Small Fonts");
    if (dpi == 120)
        return QStringLiteral("Large Fonts");
    return QStringLiteral("Custom Fonts");
}

QString WindowsName(const OsVersion& v)
{
    // Systems outside the Windows families, such as those readers::OsVersionFrom describes, carry
    // no platformId and end here with an empty name.
    if (!v.platformId)
        return {};
    switch (*v.platformId) {
    case 0:
        return QStringLiteral("Win32s");
    case 1:
        // Within this family the minor number alone decides: 0, 90, and anything else, for example
        // 10, as Windows 98. The major number is not looked at.
        if (v.minor == 0)
            return QStringLiteral("Windows 95");
        if (v.minor == 90)
            return QStringLiteral("Windows ME");
        return QStringLiteral("Windows 98");
    case 2:
        return QStringLiteral("Windows NT");
    default:
        return {};
    }
}

QString WinVerCode(const OsVersion& v)
{
    if (!v.platformId)
        return {};
    switch (*v.platformId) {
    case 0:
        return QStringLiteral("32s");
    case 1:
        return v.minor == 0 ? QStringLiteral("95") : QStringLiteral("98");
    case 2:
        // Major 3 needs an exact minor match, so 3.51 gives "NT3.51" and 3.2 gives nothing. Majors
        // 4 and 5 ignore the minor number.
        if (v.major == 3) {
            switch (v.minor) {
            case 0:
                return QStringLiteral("NT3");
            case 1:
                return QStringLiteral("NT3.1");
            case 5:
                return QStringLiteral("NT3.5");
            case 51:
                return QStringLiteral("NT3.51");
            default:
                return {};
            }
        }
        if (v.major == 4)
            return QStringLiteral("NT4");
        if (v.major == 5)
            return QStringLiteral("NT5 (2000)");
        return {};
    default:
        return {};
    }
}

QString FullDescription(const QString& name, const QString& version, const QString& build,
                        const QString& servicePack)
{
    // The brackets are written even when the service pack is empty, which leaves "()" at the end.
    return name + QLatin1Char(' ') + version + QStringLiteral(" build ") + build +
           QStringLiteral(" (") + servicePack.trimmed() + QLatin1Char(')');
}

QString GeneralDate(const QDateTime& moment)
{
    const QLocale locale;
    // The locale's long time format, without the time zone it may name.
    QString time = locale.timeFormat(QLocale::LongFormat);
    // A QTime knows no zone, so the zone marker has to go. "HH:mm:ss t" becomes "HH:mm:ss " here,
    // and trimmed() below takes off the space left behind.
    time.remove(QLatin1Char('t'));
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), time.trimmed());
}

QString StartupText(const QDateTime& now, qint64 uptimeMs)
{
    return GeneralDate(now.addMSecs(-uptimeMs));
}

QString InternetExplorerText(const ShellLibraryVersion& v)
{
    return QStringLiteral("Internet Explorer %1.%2.%3").arg(v.major).arg(v.minor).arg(v.build);
}

QString DllPlatformText(int platformId)
{
    if (platformId == 1)
        return QStringLiteral("DLL built for Windows 95");
    if (platformId == 2)
        return QStringLiteral("DLL built for Windows NT");
    return {};
}

QString DriveTypeText(int kind, const QString& root)
{
    switch (kind) {
    case UnknownDrive:
        return QStringLiteral("The drive type cannot be determined");
    case NoRootDirectory:
        return QStringLiteral("The root directory does not exist");
    case RemovableDrive:
        // Only a lower-case a or b names a floppy drive.
        if (root.startsWith(QLatin1Char('a')) || root.startsWith(QLatin1Char('b')))
            return QStringLiteral("Floppy drive");
        // A root such as /media/usb starts with a slash and so ends up here.
        return QStringLiteral("Removable drive");
    case FixedDrive:
        return QStringLiteral("Hard drive; can not be removed");
    case RemoteDrive:
        return QStringLiteral("Remote (network) drive");
    case CdRomDrive:
        return QStringLiteral("CD-ROM drive");
    case RamDisk:
        return QStringLiteral("RAM disk");
    default:
        return {};
    }
}

QString BytesText(qint64 bytes)
{
    return grouped().toString(bytes) + QStringLiteral(" bytes");
}

QString SerialText(quint32 serial)
{
    // Each half is padded to four digits so that leading zeros survive: 0x0012ABCD becomes
    // "0012-ABCD".
    return QStringLiteral("%1-%2")
        .arg(serial >> 16, 4, 16, QLatin1Char('0'))
        .arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString KbText(quint64 bytes)
{
    // llround rounds halves away from zero, so 512 bytes count as 1 Kb while 511 bytes round to 0
    // and show no digits.
    const auto kb = static_cast<qint64>(std::llround(double(bytes) / 1024.0));
    return (kb == 0 ? QString() : grouped().toString(kb)) + QStringLiteral(" Kb");
}

QString PercentText(double ratio)
{
    QLocale locale;
    // Unlike the sizes, percentages are never grouped: a ratio of 12.5 gives 1250 without a
    // thousands separator.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(ratio * 100.0, 'f', 2) + QLatin1Char('%');
}

std::optional<int> IntervalMs(const QString& seconds)
{
    bool ok = false;
    const QString text = seconds.trimmed();
    double value = QLocale().toDouble(text, &ok);
    // The C locale is tried only when the user's locale rejects the text. Under a decimal-comma
    // locale both "0,5" and "0.5" can be typed, but text the locale does accept keeps its locale
    // meaning.
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    // NaN needs its own test because it compares false with both limits and would otherwise pass.
    // The limits themselves are allowed: 0 gives 0 and 60 gives 60000.
    if (!ok || std::isnan(value) || value < 0 || value > 60)
        return std::nullopt;
    // nearbyint follows the current floating-point rounding mode; halves go to even only while
    // that is the default one.
    return static_cast<int>(std::nearbyint(value * 1000.0));
}

QString VersionText(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

} // namespace marlute::texts
