// The line reader of the table import: pure text work, apart from the
// database, so that it can be fed any bytes on its own.
#include "ImportFile.h"

namespace qv::admin
{

// Sorts a line by its markers, testing "///" before "[F]"; what has neither is a row.
ImportLine ReadImportLine(QStringView line, QChar delimiter)
{
    ImportLine out;
    if (line.trimmed().isEmpty())
        return out;
    if (line.contains(QLatin1String("///"))) {
        // "///vendors///Quorvane///44" splits into an empty part, "vendors", "Quorvane" and "44".
        // Part 1 is the table and part 3 the delimiter's character code, here a comma; part 2 is
        // not checked.
        const QStringList parts = line.toString().split(QLatin1String("///"));
        bool ok = false;
        const int code = parts.size() >= 4 ? parts[3].trimmed().toInt(&ok) : 0;
        const QString table = parts.size() >= 4 ? parts[1].trimmed() : QString();
        // The code must fit one UTF-16 unit, so 1 to 65535 is accepted.
        if (!ok || code <= 0 || code > 0xFFFF || table.isEmpty()) {
            out.kind = ImportLine::Kind::BadHeader;
            return out;
        }
        out.kind = ImportLine::Kind::Header;
        out.table = table;
        out.delimiter = QChar(code);
        return out;
    }
    if (line.contains(QLatin1String("[F]"))) {
        out.kind = ImportLine::Kind::Fields;
        QString names = line.toString();
        names.remove(QLatin1String("[F]"));
        out.values = names.split(delimiter);
        // An export of chosen fields ends its lines with a delimiter.
        if (out.values.size() > 1 && out.values.last().isEmpty())
            out.values.removeLast();
        return out;
    }
    out.kind = ImportLine::Kind::Row;
    out.values = line.toString().split(delimiter);
    return out;
}

// "a,,b" yields "a", an empty value and "b"; an empty line yields one empty value. The views last
// only as long as the line's text.
void SplitRow(QStringView line, QChar delimiter, QList<QStringView>& out)
{
    out.clear();
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = line.indexOf(delimiter, start);
        if (at < 0) {
            out.append(line.mid(start));
            return;
        }
        out.append(line.mid(start, at - start));
        start = at + 1;
    }
}

bool SplitRowUnlessMarked(QStringView line, QChar delimiter, QList<QStringView>& out)
{
    out.clear();
    const char16_t* const p = line.utf16();
    const qsizetype n = line.size();
    const char16_t d = delimiter.unicode();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // The markers are tested before the delimiter, so "///" is recognised even when the
        // delimiter is itself a slash.
        if ((c == u'/' || c == u'[') && i + 2 < n &&
            ((c == u'/' && p[i + 1] == u'/' && p[i + 2] == u'/') ||
             (c == u'[' && p[i + 1] == u'F' && p[i + 2] == u']')))
            return true;
        if (c == d) {
            out.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last delimiter is a value too, even when empty.
    out.append(line.sliced(start));
    return false;
}

} // namespace qv::admin
