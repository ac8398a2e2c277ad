#include "ReportExport.h"

#include "core/ErrorHandler.h"
#include "platform/WholeFile.h"
#include "reports/engine/ReportPainter.h"

#include <QPdfWriter>
#include <QTextStream>

namespace qv::reports
{

namespace
{

[[noreturn]] void fail(const QString& path, const QString& why)
{
    Raise(kWriteFailureError, QStringLiteral("Quorvane"), WriteFailureText(path, why));
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (!WriteWholeFile(path, bytes, &reason))
        fail(path, reason);
}

QString rtfEscape(const QString& text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

} // namespace

void WritePdf(const Document& doc, const QString& path)
{
    StagedFile out(path);
    if (out.tempPath().isEmpty())
        fail(path, out.errorString());
    bool painted = false;
    {
        // The writer finishes its file when it goes out of scope.
        QPdfWriter writer(out.tempPath());
        writer.setResolution(1440);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Quorvane"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), doc.orientation, QMarginsF(0, 0, 0, 0)));
        painted = PaintDocument(doc, writer, 1440);
    }
    if (!out.commit(painted, QStringLiteral("the PDF writer could not start")))
        fail(path, out.errorString());
}

void WriteText(const Document& doc, const QString& path, const QString& delimiter)
{
    QString out;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const QStringList& line : doc.lines(p))
            out += line.join(delimiter) + QStringLiteral("\r\n");
    writeAll(path, out.toUtf8());
}

void WriteHtml(const Document& doc, const QString& path)
{
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
        doc.title.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    for (int p = 0; p < doc.pages.size(); ++p) {
        out += QStringLiteral("<table>\n");
        for (const QStringList& line : doc.lines(p)) {
            out += QStringLiteral("<tr>");
            for (const QString& cell : line)
                out += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
            out += QStringLiteral("</tr>\n");
        }
        out += QStringLiteral("</table>\n");
        if (p + 1 < doc.pages.size())
            out += QStringLiteral("<hr>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    writeAll(path, out.toUtf8());
}

void WriteRtf(const Document& doc, const QString& path)
{
    QString out =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n");
    out += doc.orientation == QPageLayout::Landscape
               ? QStringLiteral("\\paperw15840\\paperh12240\\landscape")
               : QStringLiteral("\\paperw12240\\paperh15840");
    out += QStringLiteral("\\margl720\\margr720\\margt720\\margb720\\f0\\fs18\r\n");
    for (int p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            out += QStringLiteral("\\page\r\n");
        for (const QStringList& line : doc.lines(p)) {
            QStringList cells;
            for (const QString& c : line)
                cells << rtfEscape(c);
            out += cells.join(QStringLiteral("\\tab ")) + QStringLiteral("\\par\r\n");
        }
    }
    out += QStringLiteral("}\r\n");
    writeAll(path, out.toLatin1());
}

QString ExportExtension(const QString& key)
{
    const QString k = key.toUpper();
    if (k == QLatin1String("HTM"))
        return QStringLiteral(".htm");
    if (k == QLatin1String("PDF"))
        return QStringLiteral(".pdf");
    if (k == QLatin1String("RTF"))
        return QStringLiteral(".rtf");
    if (k == QLatin1String("TIF"))
        return QStringLiteral(".tiff");
    if (k == QLatin1String("TXT"))
        return QStringLiteral(".txt");
    if (k == QLatin1String("XLS"))
        return QStringLiteral(".xlsx");
    return {};
}

void WriteExport(const Document& doc, const QString& key, const QString& path)
{
    const QString k = key.toUpper();
    if (k == QLatin1String("HTM"))
        WriteHtml(doc, path);
    else if (k == QLatin1String("PDF"))
        WritePdf(doc, path);
    else if (k == QLatin1String("RTF"))
        WriteRtf(doc, path);
    else if (k == QLatin1String("TIF"))
        WriteTiff(doc, path);
    else if (k == QLatin1String("TXT"))
        WriteText(doc, path);
    else if (k == QLatin1String("XLS"))
        WriteXlsx(doc, path);
    else
        fail(path, QStringLiteral("unknown export type ") + key);
}

} // namespace qv::reports
