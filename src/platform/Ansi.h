#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page for the text files it writes and reads
// (settings, error log, export files): Windows-1252.
namespace qv::ansi
{

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Appends `text` to the file at `path` in the 8-bit code page, whole or not
// at all; answers false, with the reason, when the file cannot be opened or
// written.
bool appendToFile(const QString& path, const QString& text, QString* reason = nullptr);

} // namespace qv::ansi
