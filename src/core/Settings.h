#pragma once

#include <QString>
#include <QVariant>

namespace qv
{

// The user's settings file, CONTRACT.INI in the program folder.
QString SettingsPath();

// The stored value (at most 254 characters), or the default when the key is
// absent or empty; a default of blanks only gives the empty text.
QString ReadIniValue(const QString& section, const QString& key, const QString& defaultValue);

// Writes one key (flags as "True"/"False", numbers in decimal); an invalid
// QVariant (no value, not an empty text) removes the key. A write that fails
// leaves the file as it was and tells the user which file could not be
// written, once for a run of failing writes.
void WriteIniValue(const QString& section, const QString& key, const QVariant& value);

// Deletes the settings file; every key then reads as its default.
void DeleteIniFile();

// Loads the display settings into the program globals.
void ReadSettings();

// The built-in fonts of text inputs, labels and lists.
void DefaultFontSettings();

// Sets NoDatabase and NoSubclass from the command line; switches count
// wherever their text occurs, in any letter case.
void CommandLine(const QString& commandLine);

// The conversions that reading a setting applies: a whole number or colour
// takes decimal or "&H" hexadecimal text (32-bit two's complement), a flag
// "True"/"False" in any case or a number. Answers false when the text does
// not convert.
bool ConvertLong(const QString& text, std::int32_t* out);
bool ConvertFlag(const QString& text, bool* out);

// The database configuration: DBType, ConnectString, the login timeout
// (LoginTimeout, seconds) and the time limit of a typed query (QueryTimeout,
// seconds) from section "DATABASE" of DATABASE.INI in the program folder,
// else the defaults.
void AreaRecord();
// What is wrong with the database configuration AreaRecord read (a DBType
// that is not a number), in words for the user; empty when nothing is.
QString DatabaseSettingsProblem();
QString DatabaseSettingsPath();

} // namespace qv
