#include "Sql.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"

#include <QRegularExpression>

namespace qv::Sql
{

QString escape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString quote(const QString& text)
{
    return QLatin1Char('\'') + escape(text) + QLatin1Char('\'');
}

std::optional<QString> number(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t;
}

QString checkedNumber(const QString& text)
{
    const std::optional<QString> n = number(text);
    if (!n)
        RaiseTypeMismatch();
    return *n;
}

QString date(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString timestamp(const QDateTime& t)
{
    return QLatin1Char('\'') + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QLatin1Char('\'');
}

QString today()
{
    return QLatin1Char('\'') + Today().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" 00:00:00'");
}

QString ownOrOwnerless(const QString& user)
{
    // A user's own and ownerless rows are most of a table, read in a list's
    // order and kept by this condition.
    const QString owner = CurrentDialect().filterOnly(QStringLiteral("owner_id"));
    return QStringLiteral("((%1 is null) or (%1 = ").arg(owner) + quote(user) +
           QStringLiteral("))");
}

QString ownRecordsOnly()
{
    return SecurityLevel == 1 ? ownOrOwnerless(CurrentUserID) : QString();
}

QDate parseScreenDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* fmt : {"MM-dd-yyyy", "MM/dd/yyyy", "M/d/yyyy", "M-d-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(fmt));
        if (d.isValid())
            return d;
    }
    if (t.size() >= 10) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace qv::Sql
