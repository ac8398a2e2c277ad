/*
 * Moves settings between two INI files and the program's globals. ReadSettings fetches each
 * CONTRACT.INI key as text, and ConvertLong or ConvertFlag turns numbers and flags into values;
 * text that does not convert leaves the global as it was. WriteIniValue stores or removes one key
 * and passes the outcome to a shared failure flag, which limits the error boxes. AreaRecord reads
 * DATABASE.INI into the database type, timeouts and connection string, and keeps a message for
 * DatabaseSettingsProblem when the type is unreadable.
 */
#include "Settings.h"

#include "ErrorHandler.h"
#include "Globals.h"
#include "database/Database.h"
#include "database/FreeQuery.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>

namespace qv
{

QString SettingsPath()
{
    return ProgramPath(QStringLiteral("CONTRACT.INI"));
}

QString DatabaseSettingsPath()
{
    return ProgramPath(QStringLiteral("DATABASE.INI"));
}

QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue)
{
    const QString value = ProfileFile(SettingsPath()).read(section, key);
    if (!value.isEmpty())
        return value;
    // A default of blanks only comes back as an empty text, so callers need just one test for
    // "nothing set".
    return defaultValue.trimmed().isEmpty() ? QString() : defaultValue;
}

namespace
{

// Set while the settings file refuses writes, so that the many keys saved in
// one go (at Exit, by the options) give the user one box, not one per key.
bool g_settingsWriteFailing = false;

// Turns a run of failures into one report: the first failure raises the flag and reports, later
// ones return early, and the next successful write lowers the flag so that a new failure is
// reported again.
void settingsWritten(const ProfileFile& file, bool ok, bool wasWrite)
{
    if (ok) {
        // A removal may succeed without writing anything; only a write
        // shows that the file can be written again.
        if (wasWrite)
            g_settingsWriteFailing = false;
        return;
    }
    if (g_settingsWriteFailing)
        return;
    // Raised before the report, so a write that fails while the report is running does not start a
    // second one.
    g_settingsWriteFailing = true;
    ReportWriteFailure(file.path(), file.errorString());
}

} // namespace

void WriteIniValue(const QString& section, const QString& key, const QVariant& value)
{
    ProfileFile file(SettingsPath());
    if (!value.isValid()) {
        // No value at all (not an empty text) removes the key.
        settingsWritten(file, file.remove(section, key), false);
        return;
    }
    QString text;
    // Spelled out because QVariant would give "true" and "false" in lower case; ConvertFlag reads
    // either form back.
    if (value.typeId() == QMetaType::Bool)
        text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else
        text = value.toString();
    settingsWritten(file, file.write(section, key, text), true);
}

void DeleteIniFile()
{
    if (QFile::exists(SettingsPath()))
        QFile::remove(SettingsPath());
}

// Accepts decimal, "&H" hexadecimal and fractional text, and answers false with `out` untouched
// when the text is no number or does not fit 32 bits. Callers rely on that to keep the value they
// already hold.
bool ConvertLong(const QString& text, std::int32_t* out)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const quint64 v = t.mid(2).toULongLong(&ok, 16);
        // The full unsigned 32-bit range is allowed and its bits are kept, so "&HFFFFFFFF" gives
        // -1 and "&H8000000F" gives a negative number that readColor turns back into the same
        // bits.
        if (!ok || v > 0xFFFFFFFFull)
            return false;
        *out = std::int32_t(std::uint32_t(v));
        return true;
    }
    const qint64 v = t.toLongLong(&ok);
    if (!ok) {
        // A decimal fraction rounds, as the whole-number conversion does.
        const double d = t.toDouble(&ok);
        if (!ok)
            return false;
        // Checked before the conversion, since a double may lie far outside 32 bits; whole numbers
        // too long for toLongLong also end up here and are refused. "2.6" passes and becomes 3.
        if (d < -2147483648.0 || d > 2147483647.0)
            return false;
        *out = std::int32_t(qRound64(d));
        return true;
    }
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = std::int32_t(v);
    return true;
}

bool ConvertFlag(const QString& text, bool* out)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    // Any other number counts as a flag: "0" is false, "1" and "-1" are true. Words such as "yes"
    // and an empty text fail and leave `out` alone.
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return false;
    *out = d != 0;
    return true;
}

namespace
{

// The default stands in only for an empty value. Text that is present but no number, such as
// "abc", leaves `target` unchanged.
void readLong(const char* section, const char* key, const char* def, std::int32_t& target)
{
    std::int32_t v = 0;
    if (ConvertLong(ReadIniValue(section, key, def), &v))
        target = v;
}

void readColor(const char* section, const char* key, const char* def, std::uint32_t& target)
{
    std::int32_t v = 0;
    if (ConvertLong(ReadIniValue(section, key, def), &v))
        target = std::uint32_t(v);
}

void readFlag(const char* key, bool& target)
{
    bool v = false;
    if (ConvertFlag(ReadIniValue("MAINWIN", key, "True"), &v))
        target = v;
}

} // namespace

// The order follows FontUse: text boxes, labels, lists.
void DefaultFontSettings()
{
    FontSettings[0] = {"Courier New", false, false, 9, 0, "TEXTBOXES"};
    FontSettings[1] = {"Arial", true, false, 9, 0, "LABELS"};
    FontSettings[2] = {"Arial", false, false, 8, 0, "LISTVIEW"};
}

void ReadSettings()
{
    readLong("MAINWIN", "ScreenWidth", "90", ScreenWidth);
    readLong("MAINWIN", "ScreenHeight", "90", ScreenHeight);
    readLong("MAINWIN", "ScreenLeft", "0", ScreenLeft);
    readLong("MAINWIN", "ScreenTop", "0", ScreenTop);

    FontSettings[0].Name = QStringLiteral("TEXTBOXES");
    FontSettings[1].Name = QStringLiteral("LABELS");
    FontSettings[2].Name = QStringLiteral("LISTVIEW");
    static const char* const sections[3] = {"FONT SETTING", "FONT SETTING2", "FONT SETTING3"};
    for (int i = 0; i < 3; ++i) {
        FontSetting& f = FontSettings[i];
        f.FontName = ReadIniValue(sections[i], "FontName", QString());
        std::int32_t n = 0;
        // FontSize is a 16-bit field, so a number outside its range is ignored rather than cut
        // down to a wrong size.
        if (ConvertLong(ReadIniValue(sections[i], "FontSize", QString()), &n) && n >= INT16_MIN &&
            n <= INT16_MAX)
            f.FontSize = std::int16_t(n);
        bool b = false;
        if (ConvertFlag(ReadIniValue(sections[i], "FontBold", QString()), &b))
            f.FontBold = b;
        if (ConvertFlag(ReadIniValue(sections[i], "FontItalic", QString()), &b))
            f.FontItalic = b;
        if (ConvertLong(ReadIniValue(sections[i], "FontColor", QString()), &n))
            f.FontColor = std::uint32_t(n);
    }
    // One blank font name replaces all three records with the defaults, including sizes, styles
    // and colors just read for the other two.
    for (const FontSetting& f : FontSettings) {
        if (f.FontName.trimmed().isEmpty()) {
            DefaultFontSettings();
            break;
        }
    }

    readFlag("ToolTipVisible", ToolTipVisible);
    readFlag("ToolBarVisible", ToolBarVisible);
    readFlag("ToolbarCaption", ToolbarCaption);
    readFlag("ShowTreeview", ShowTreeview);
    readFlag("SaveWindowPosition", SaveWindowPosition);
    readFlag("ShowAllCombo", ShowAllCombo);

    readColor("MAINWIN", "FormColor", "&H8000000F", FormColor);
    readColor("MAINWIN", "MDIColor", "&H8000000C", MDIColor);
    readColor("MAINWIN", "InputColor", "16777215", InputColor);
    readColor("MAINWIN", "FocusForeColor", "16777215", FocusForeColor);
    readColor("MAINWIN", "FocusBackColor", "16711680", FocusBackColor);

    SavePrompt = false;
}

// Matches the switches anywhere in the text and in either case. It only turns flags on, so a call
// without a switch does not undo an earlier one.
void CommandLine(const QString& commandLine)
{
    const QString upper = commandLine.toUpper();
    if (upper.contains(QLatin1String("-SUBCLASS")))
        NoSubclass = true;
    if (upper.contains(QLatin1String("-NODB")))
        NoDatabase = true;
}

namespace
{

QString g_databaseSettingsProblem;

} // namespace

QString DatabaseSettingsProblem()
{
    return g_databaseSettingsProblem;
}

void AreaRecord()
{
    // Cleared first, so the message always describes the latest read and a corrected file leaves
    // none behind.
    g_databaseSettingsProblem.clear();
    const ProfileFile file(DatabaseSettingsPath());
    std::int32_t type = kDefaultDBType;
    const QString typeText = file.read(QStringLiteral("DATABASE"), QStringLiteral("DBType"));
    if (typeText.isEmpty()) {
        type = kDefaultDBType;
    } else if (!ConvertLong(typeText, &type)) {
        // Which database was meant cannot be guessed: the embedded file in
        // place of a server would start an empty database of its own.
        type = kDefaultDBType;
        g_databaseSettingsProblem =
            QStringLiteral("The database setting DBType in %1 (section DATABASE) is \"%2\", which "
                           "is not a number. Set it to 1 for the embedded database file or to 2 "
                           "for the ODBC connection string of ConnectString.")
                .arg(QDir::toNativeSeparators(DatabaseSettingsPath()), typeText);
    }
    DBType = type;
    std::int32_t timeout = kDefaultLoginTimeout;
    // A missing, unreadable or negative login timeout falls back to the default; the query timeout
    // below accepts negative numbers and passes them on.
    if (!ConvertLong(file.read(QStringLiteral("DATABASE"), QStringLiteral("LoginTimeout")),
                     &timeout) ||
        timeout < 0)
        timeout = kDefaultLoginTimeout;
    SetLoginTimeout(timeout);
    std::int32_t queryTimeout = kDefaultQueryTimeout;
    if (!ConvertLong(file.read(QStringLiteral("DATABASE"), QStringLiteral("QueryTimeout")),
                     &queryTimeout))
        queryTimeout = kDefaultQueryTimeout;
    SetQueryTimeout(queryTimeout);
    // A connection string may be longer than a settings value usually is.
    const QString cs =
        file.read(QStringLiteral("DATABASE"), QStringLiteral("ConnectString"), nullptr, 4096);
    ConnectString = cs.isEmpty() ? kDefaultConnectString : cs;
}

} // namespace qv
