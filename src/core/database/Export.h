#pragma once

#include <QString>
#include <QStringList>

namespace qv
{

class WholeFile;

// Where the export shows its progress (the import and export window's
// record bar and status label).
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setStatus(const QString& text) = 0;
};

// Appends one table to a delimited export file: a "///" header, a "[F]"
// field line and a line per row. `fields`, when given and not empty, names
// the columns to export (exact names). Answers false after a reported failure;
// the file then holds what it held before the call.
bool ExportCommaSeperatedFile(const QString& table, const QString& path, const QString& delimiter,
                              const QStringList* fields = nullptr,
                              ExportProgress* progress = nullptr);
// The same into an open file that the caller commits when every table went
// in (an export of several tables that is written whole or not at all).
bool ExportCommaSeperatedFile(const QString& table, WholeFile& file, const QString& delimiter,
                              const QStringList* fields = nullptr,
                              ExportProgress* progress = nullptr);

} // namespace qv
