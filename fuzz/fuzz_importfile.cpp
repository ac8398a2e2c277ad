// Feeds bytes to the table import's line reader as an export file: split into
// lines as the import splits them, each line read with the delimiter the
// last header named, rows split at it (also by the splitter that looks for the
// header markers on the way). Replayed over the kept inputs by the
// normal tests.
#include "admin/ImportFile.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringDecoder decode("windows-1252");
    const QString text = decode.decode(bytes);
    QChar delimiter = QLatin1Char(',');
    QList<QStringView> values;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qv::admin::ImportLine read = qv::admin::ReadImportLine(line, delimiter);
        QList<QStringView> unlessMarked;
        const bool marked = qv::admin::SplitRowUnlessMarked(line, delimiter, unlessMarked);
        switch (read.kind) {
        case qv::admin::ImportLine::Kind::Header:
        case qv::admin::ImportLine::Kind::BadHeader:
        case qv::admin::ImportLine::Kind::Fields:
            if (!marked)
                std::abort();
            break;
        default:
            break;
        }
        switch (read.kind) {
        case qv::admin::ImportLine::Kind::Header:
            if (read.table.isEmpty() || read.delimiter.isNull())
                std::abort();
            delimiter = read.delimiter;
            break;
        case qv::admin::ImportLine::Kind::Row: {
            qv::admin::SplitRow(line, delimiter, values);
            if (values.size() != read.values.size() || marked || unlessMarked != values)
                std::abort();
            for (qsizetype i = 0; i < values.size(); ++i)
                if (values[i] != read.values[i])
                    std::abort();
            break;
        }
        default:
            break;
        }
    }
    return 0;
}
