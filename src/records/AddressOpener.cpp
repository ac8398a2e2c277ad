#include "AddressOpener.h"

#include "core/startup/ShellHelpers.h"

#include <QRegularExpression>

namespace qv::records
{

namespace
{

// The text as typed, only encoded: a blank stays a blank of the address,
// and an empty box gives a new message with no address yet.
QUrl mailTarget(const QString& text)
{
    const QByteArray encoded = QUrl::toPercentEncoding(text, "@");
    QUrl url(QStringLiteral("mailto:") + QString::fromLatin1(encoded), QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QUrl webTarget(const QString& text)
{
    if (text.isEmpty())
        return {};
    // "name:" before anything but a port number is a scheme; a drive letter
    // ("C:\...") counts as one, and so opens nothing.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = scheme.match(text);
    QString address = text;
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https"))
            return {};
    } else {
        address = QStringLiteral("http://") + text;
    }
    const QUrl url(address, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (s != QLatin1String("http") && s != QLatin1String("https")))
        return {};
    return url;
}

} // namespace

QUrl AddressTarget(AddressKind kind, const QString& text)
{
    return kind == AddressKind::Mail ? mailTarget(text) : webTarget(text.trimmed());
}

bool OpenAddress(AddressKind kind, const QString& text)
{
    const QUrl url = AddressTarget(kind, text);
    if (url.isEmpty())
        return false;
    if (kind == AddressKind::Mail)
        return OpenMailMessage(url);
    return ShellExecuteFile(QStringLiteral("open"), url.toString(QUrl::FullyEncoded));
}

} // namespace qv::records
