#pragma once

#include <QString>

namespace qv
{

// A Windows-style profile (INI) file, following the rules of the Windows
// profile functions rather than QSettings': section and key names compare
// without regard to case, values are trimmed and read back to at most
// `maxValueLength` characters, lines end in CRLF, text is in the 8-bit code
// page, and writing a key replaces its line or adds it to its section.
//
// A file is parsed once and kept while it stays the same file on disk (same
// inode, size and change times), so many key reads in a row cost one read;
// a file replaced or changed by anyone is read anew, and a file changed in
// the last few seconds is not kept at all (its time stamp could miss a second
// change). A write puts the whole file in place or leaves it as it was.
class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The stored value, or nullptr-like `found == false` when the file,
    // section or key is missing. A value is cut to maxValueLength characters.
    QString read(const QString& section, const QString& key, bool* found = nullptr,
                 int maxValueLength = 254) const;

    // Writes one key, creating the file and the section when missing.
    // Answers false, with errorString(), when the file could not be written.
    bool write(const QString& section, const QString& key, const QString& value);

    // Removes one key; answers true when the file no longer holds it.
    bool remove(const QString& section, const QString& key);

    // Why the last write or remove failed.
    const QString& errorString() const { return error_; }

    bool exists() const;

private:
    bool writeLines(const QStringList& lines);

    QString path_;
    QString error_;
};

} // namespace qv
