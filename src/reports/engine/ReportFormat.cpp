#include "ReportFormat.h"

#include "core/database/Database.h"
#include "toolkit/inputs/NumberFormat.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace qv::reports
{

namespace
{

bool isMask(const QString& format)
{
    if (format.isEmpty() || format.contains(QLatin1Char('#')) || format.contains(QLatin1Char(',')))
        return false;
    bool hasZero = false;
    bool hasSeparator = false;
    for (QChar c : format) {
        if (c == QLatin1Char('0'))
            hasZero = true;
        else if (QStringLiteral("()- /").contains(c))
            hasSeparator = true;
        else if (c != QLatin1Char('.'))
            return false;
    }
    return hasZero && hasSeparator;
}

QString applyMask(const QString& text, const QString& mask)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    const int places = int(mask.count(QLatin1Char('0')));
    if (digits.size() != places)
        return text;
    QString out;
    int next = 0;
    for (QChar c : mask)
        out += c == QLatin1Char('0') ? digits.at(next++) : c;
    return out;
}

struct NamedFormat {
    const char* name;
    const char* pattern;
};

// The formats a layout may give by name, in the US forms they stand for.
// "General Date" picks its pattern by the value (see formatDate).
const NamedFormat kNamedFormats[] = {
    {"General Date", "m/d/yyyy h:mm:ss AM/PM"},
    {"Long Date", "dddd, mmmm d, yyyy"},
    {"Medium Date", "d-mmm-yy"},
    {"Short Date", "m/d/yyyy"},
    {"Long Time", "h:mm:ss AM/PM"},
    {"Medium Time", "hh:mm AM/PM"},
    {"Short Time", "hh:mm"},
    {"General Number", ""},
    {"Currency", "$#,##0.00;($#,##0.00)"},
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
};

bool isGeneralDate(const QString& format)
{
    return format.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0;
}

// The format without its quoted texts and escaped characters, which are
// shown as they stand and say nothing about the kind of value.
QString withoutLiterals(const QString& format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (!quoted)
            out += c;
    }
    return out;
}

// Whether the "m" run that ends before `from` is followed by seconds before
// any other date part: "mm:ss" counts minutes.
bool secondsFollow(const QString& format, int from)
{
    for (int i = from; i < format.size(); ++i) {
        const QChar c = format.at(i).toLower();
        if (c == QLatin1Char('s'))
            return true;
        if (c.isLetter())
            return false;
    }
    return false;
}

QString formatDate(const QDateTime& t, const QString& named)
{
    // A general date shows only the date at midnight and only the time on
    // the day a bare time stands on.
    QString format = ExpandFormat(named);
    if (isGeneralDate(named)) {
        if (t.time() == QTime(0, 0))
            format = QStringLiteral("m/d/yyyy");
        else if (t.date() == kTimeOnlyDay)
            format = QStringLiteral("h:mm:ss AM/PM");
    }
    const QLocale c = QLocale::c();
    const bool twelve = format.contains(QLatin1String("AMPM"), Qt::CaseInsensitive) ||
                        format.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        auto run = [&](QChar ch) {
            int n = 0;
            while (i + n < format.size() && format.at(i + n).toLower() == ch)
                ++n;
            return n;
        };
        const QChar ch = format.at(i).toLower();
        if (ch == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? int(format.size()) : int(end);
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (ch == QLatin1Char('\\') && i + 1 < format.size()) {
            out += format.at(i + 1);
            i += 2;
            continue;
        }
        if (format.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0 ||
            format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += t.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += format.at(i + 2) == QLatin1Char('/') ? 5 : 4;
            continue;
        }
        const int n = run(ch);
        if (ch == QLatin1Char('y')) {
            out += n >= 4
                       ? QString::number(t.date().year())
                       : QStringLiteral("%1").arg(t.date().year() % 100, 2, 10, QLatin1Char('0'));
        } else if (ch == QLatin1Char('m') && n <= 2 &&
                   (afterHour || secondsFollow(format, i + n))) {
            out += QStringLiteral("%1").arg(t.time().minute(), n, 10, QLatin1Char('0'));
            afterHour = false;
        } else if (ch == QLatin1Char('m')) {
            const int m = t.date().month();
            out += n >= 4   ? c.monthName(m)
                   : n == 3 ? c.monthName(m, QLocale::ShortFormat)
                            : QStringLiteral("%1").arg(m, n, 10, QLatin1Char('0'));
        } else if (ch == QLatin1Char('d')) {
            const int w = t.date().dayOfWeek();
            out += n >= 4   ? c.dayName(w)
                   : n == 3 ? c.dayName(w, QLocale::ShortFormat)
                            : QStringLiteral("%1").arg(t.date().day(), n, 10, QLatin1Char('0'));
        } else if (ch == QLatin1Char('h')) {
            int h = t.time().hour();
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += QStringLiteral("%1").arg(h, n, 10, QLatin1Char('0'));
            afterHour = true;
        } else if (ch == QLatin1Char('n')) {
            out += QStringLiteral("%1").arg(t.time().minute(), n, 10, QLatin1Char('0'));
            afterHour = false;
        } else if (ch == QLatin1Char('s')) {
            out += QStringLiteral("%1").arg(t.time().second(), n, 10, QLatin1Char('0'));
        } else {
            out += QString(n, format.at(i));
        }
        i += n;
    }
    return out;
}

} // namespace

QString ExpandFormat(const QString& format)
{
    for (const NamedFormat& f : kNamedFormats)
        if (format.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(f.pattern);
    return format;
}

bool IsDateFormat(const QString& format)
{
    if (format.isEmpty())
        return false;
    // Layouts use a handful of formats over and over.
    static QHash<QString, bool> known;
    const auto it = known.constFind(format);
    if (it != known.constEnd())
        return *it;
    // A format of the time alone ("h:mm:ss AM/PM", "hh:mm", "Long Time") is
    // one of dates too: it shows the time of a date and time value.
    static const QRegularExpression re(
        QStringLiteral("yy|dd|hh|nn|ss|AMPM|AM/PM|mm/|/mm|mmm|h:|:m|:s"),
        QRegularExpression::CaseInsensitiveOption);
    const bool date = re.match(withoutLiterals(ExpandFormat(format))).hasMatch();
    known.insert(format, date);
    return date;
}

bool IsMaskFormat(const QString& format)
{
    return isMask(format);
}

std::optional<QDateTime> AsDateTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        return QDateTime(kTimeOnlyDay, value.toTime());
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        for (const char* f :
             {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz"}) {
            const QDateTime t = QDateTime::fromString(s, QLatin1String(f));
            if (t.isValid())
                return t;
        }
        for (const char* f : {"yyyy-MM-dd", "MM/dd/yyyy", "MM-dd-yyyy", "M/d/yyyy"}) {
            const QDate d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d.startOfDay();
        }
        for (const char* f : {"HH:mm:ss", "HH:mm", "HH:mm:ss.zzz"}) {
            const QTime time = QTime::fromString(s, QLatin1String(f));
            if (time.isValid())
                return QDateTime(kTimeOnlyDay, time);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> AsNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString FormatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty()) {
        if (value.metaType().id() == QMetaType::QString)
            return value.toString();
        return TextForm(value);
    }
    if (IsDateFormat(format)) {
        if (auto t = AsDateTime(value))
            return formatDate(*t, format);
        return TextForm(value);
    }
    if (isMask(format))
        return applyMask(TextForm(value), format);
    const QString pattern = ExpandFormat(format);
    if (pattern.isEmpty())
        return FormatValue(value, QString());
    if (auto n = AsNumber(value))
        return FormatNumber(*n, pattern);
    return TextForm(value);
}

} // namespace qv::reports
