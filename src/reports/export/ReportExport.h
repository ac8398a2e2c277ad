#pragma once

#include "reports/engine/ReportDocument.h"

#include <QString>

namespace qv::reports
{

// Writers of a laid-out report. PDF and TIFF paint the pages; the others
// read them: one row (or line) per printed line, cells left to right.
// Each throws qv::Error when the file cannot be written.
void WritePdf(const Document& doc, const QString& path);
// Every page in one multi-page file.
void WriteTiff(const Document& doc, const QString& path, double dotsPerInch = 150);
// A workbook (Office Open XML): amounts as numbers, dates as dates.
void WriteXlsx(const Document& doc, const QString& path);
void WriteRtf(const Document& doc, const QString& path);
void WriteHtml(const Document& doc, const QString& path);
void WriteText(const Document& doc, const QString& path,
               const QString& delimiter = QStringLiteral(";"));

// The export types of the export dialog, by key ("HTM", "PDF", "RTF", "TIF",
// "TXT", "XLS"): the file's extension with its dot, empty for an unknown key.
QString ExportExtension(const QString& key);
// Writes a document as the type of a key.
void WriteExport(const Document& doc, const QString& key, const QString& path);

} // namespace qv::reports
