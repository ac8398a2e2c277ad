/*
 * Turns an .xlsx file into a flat list of cells that a test can compare. Cells refer to their
 * number format and to shared texts by position, so the styles and the shared strings are read
 * before the sheet that uses them. Each part is unpacked by its own unzip process, which therefore
 * has to be installed. A part that can't be read comes back as empty text, so a broken workbook
 * shows as missing cells or texts and not as an error.
 */
#pragma once

// Reads back the cells of a written workbook's first sheet, with the number
// format each is shown in, by unpacking it with `unzip`.

#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

namespace qv::test
{

struct WorkbookCell {
    int row = 0;    // from 1
    int column = 0; // from 1
    QString text;   // a string's text, a number's stored digits
    bool number = false;
    QString format; // the number format's code, "General" when it has none
};

inline QString WorkbookPart(const QString& path, const QString& part)
{
    // With -p unzip writes the part's content to standard output, so no file is left behind. The
    // wait ends after 30 seconds at the latest.
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QList<WorkbookCell> ReadWorkbook(const QString& path)
{
    // Styles: the number format of each cell format, by position.
    QHash<int, QString> codes{{0, "General"}, {1, "0"},        {2, "0.00"},
                              {3, "#,##0"},   {4, "#,##0.00"}, {9, "0%"},
                              {10, "0.00%"},  {14, "m/d/yy"},  {22, "m/d/yy h:mm"}};
    // Indexed by a cell's "s" attribute; the entry is the id to look up in codes.
    QList<int> cellFormats;
    {
        QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/styles.xml")));
        // Styles hold "xf" elements in other lists too. Counting those would shift the positions,
        // so only the ones inside cellXfs are taken.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                cellFormats << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }
    QStringList strings;
    {
        QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            // Each "si" is one shared string, but its text may be split over several "t" runs,
            // which are joined here.
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                strings << QString();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !strings.isEmpty())
                strings.last() += xml.readElementText();
        }
    }
    QList<WorkbookCell> cells;
    QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Kept outside the loop because a cell's value arrives as a later element than the "c" that
    // carries its type.
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            WorkbookCell c;
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            qsizetype letters = 0;
            while (letters < ref.size() && ref.at(letters).isLetter()) {
                // Column letters are digits in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28.
                c.column = c.column * 26 + (ref.at(letters).unicode() - 'A' + 1);
                ++letters;
            }
            c.row = ref.mid(letters).toInt();
            const int style = xml.attributes().value(QLatin1String("s")).toInt();
            // A cell without a style reads as style 0, and an id without a known code falls back
            // to "General".
            c.format = codes.value(cellFormats.value(style), QStringLiteral("General"));
            type = xml.attributes().value(QLatin1String("t")).toString();
            // A cell without a type is a number. Dates count as numbers too and only their format
            // tells them apart.
            c.number = type.isEmpty() || type == QLatin1String("n");
            cells << c;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v") && !cells.isEmpty()) {
            const QString v = xml.readElementText();
            // For type "s" the value is a position in the shared strings, otherwise it is the
            // content itself.
            cells.last().text = type == QLatin1String("s") ? strings.value(v.toInt()) : v;
        }
    }
    return cells;
}

// The first cell whose text is `text`, and the cells right of it.
inline QList<WorkbookCell> WorkbookRowFrom(const QList<WorkbookCell>& cells, const QString& text)
{
    // Relies on the cells coming row by row and left to right, as they stand in the sheet. No
    // match gives an empty list.
    QList<WorkbookCell> out;
    for (const WorkbookCell& c : cells) {
        if (out.isEmpty() && c.text == text)
            out << c;
        else if (!out.isEmpty() && c.row == out.first().row && c.column > out.last().column)
            out << c;
    }
    return out;
}

} // namespace qv::test
