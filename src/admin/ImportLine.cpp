// The line reader of the table import: pure text work, apart from the
// database, so that it can be fed any bytes on its own.
#include "ImportFile.h"

namespace qv::admin
{

ImportLine ReadImportLine(QStringView line, QChar delimiter)
{
    ImportLine out;
    if (line.trimmed().isEmpty())
        return out;
    if (line.contains(QLatin1String("///"))) {
        const QStringList parts = line.toString().split(QLatin1String("///"));
        bool ok = false;
        const int code = parts.size() >= 4 ? parts[3].trimmed().toInt(&ok) : 0;
        const QString table = parts.size() >= 4 ? parts[1].trimmed() : QString();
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

} // namespace qv::admin
