#include "Ansi.h"

#include "WholeFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qv::ansi
{

QByteArray encode(const QString& text)
{
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Stateless);
    if (!enc.isValid())
        return text.toLatin1();
    QByteArray out = enc.encode(text);
    return out;
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1252", QStringConverter::Flag::Stateless);
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

bool appendToFile(const QString& path, const QString& text, QString* reason)
{
    // A failed append takes back what it wrote, so the file never ends in a
    // torn entry and never loses what it held.
    return AppendWholeFile(path, encode(text), reason);
}

} // namespace qv::ansi
