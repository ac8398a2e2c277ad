#pragma once

#include <QString>

namespace qv {

// A Windows-style profile (INI) file, following the rules of the Windows
// profile functions rather than QSettings': section and key names compare
// without regard to case, values are trimmed and read back to at most
// `maxValueLength` characters, lines end in CRLF, text is in the 8-bit code
// page, and writing a key replaces its line or adds it to its section.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The stored value, or nullptr-like `found == false` when the file,
    // section or key is missing. A value is cut to maxValueLength characters.
    QString read(const QString& section, const QString& key, bool* found = nullptr,
                 int maxValueLength = 254) const;

    // Writes one key, creating the file and the section when missing.
    bool write(const QString& section, const QString& key, const QString& value);

    // Removes one key; answers true when the file no longer holds it.
    bool remove(const QString& section, const QString& key);

    bool exists() const;
    bool deleteFile();

private:
    QString path_;
};

} // namespace qv
