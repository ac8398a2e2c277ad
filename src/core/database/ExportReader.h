#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <memory>

namespace qv
{

// Reads a whole table for the export, row by row, and writes each value in
// its text form (line breaks and the delimiter turned into blanks) in the
// 8-bit code page. The embedded engine has a reader of its own that skips
// the generic value conversions, so large tables go at the engine's speed.
class ExportReader
{
public:
    virtual ~ExportReader() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Moves to the next row; false at the end. Throws qv::Error on failure.
    virtual bool next() = 0;
    virtual void appendValue(int column, QChar delimiter, QStringEncoder& encoder,
                             QByteArray& out) = 0;

    // A reader over the table on the program's connection; throws qv::Error
    // when the table cannot be opened.
    static std::unique_ptr<ExportReader> open(const QString& table);
};

// The text of one value as it goes into an export line.
void appendExportText(QString text, QChar delimiter, QStringEncoder& encoder, QByteArray& out);

} // namespace qv
