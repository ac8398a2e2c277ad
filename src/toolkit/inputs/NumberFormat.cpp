/*
 * Turns numbers into display text by a section format, and typed text back into numbers.
 * FormatNumber splits the format at semicolons, picks a section by the value's sign, parses it
 * into a Section and lays out the bare magnitude with it; a minus comes from the section's own
 * text or is put in front. RoundHalfAway does the rounding for both the display and the
 * whole-number key, working on decimal digits rather than on the binary value. No state is kept
 * between calls.
 */
#include "NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace qv
{

namespace
{

// One parsed format section. The minimums come from "0" placeholders and pad with zeros;
// maxDecimals counts both kinds of placeholder after the point and sets the rounding. "#,##0.0#"
// gives minInteger 1, minDecimals 1, maxDecimals 2 and thousands set.
struct Section {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool percent = false;
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Literals go to the prefix until the number starts. The first literal after it closes the number
// for good, and later placeholders are plain suffix text: "0 0" shows 5 as "5 0".
Section parseSection(const QString& fmt)
{
    Section s;
    bool inNumber = false;
    bool afterNumber = false;
    bool inDecimals = false;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            const int end = fmt.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the section.
            literal = fmt.mid(i + 1, (end < 0 ? fmt.size() : end) - i - 1);
            i = end < 0 ? fmt.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            literal = fmt.at(++i);
        } else if (isPlaceholder(c) && !afterNumber) {
            inNumber = true;
            if (inDecimals) {
                ++s.maxDecimals;
                // A "0" also fixes the "#" places before it: "0.#0" always shows two decimals.
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
            continue;
        } else if (c == QLatin1Char(',') && inNumber && !inDecimals) {
            s.thousands = true;
            continue;
        } else if (c == QLatin1Char('.') && !afterNumber && !inDecimals) {
            inNumber = true;
            inDecimals = true;
            continue;
        } else {
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal = c;
        }
        if (inNumber) {
            afterNumber = true;
            inNumber = false;
        }
        (afterNumber ? s.suffix : s.prefix) += literal;
    }
    return s;
}

QString formatSection(double magnitude, const Section& s)
{
    if (s.percent)
        magnitude *= 100.0;
    // Rounded before printing, since printing alone rounds the binary value and would show 2.675
    // as 2.67.
    const double rounded = RoundHalfAway(magnitude, s.maxDecimals);
    QString digits = QString::number(rounded, 'f', s.maxDecimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = digits.section(QLatin1Char('.'), 1);
    while (decPart.size() > s.minDecimals && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && s.minInteger == 0)
        intPart.clear();
    while (intPart.size() < s.minInteger)
        intPart.prepend(QLatin1Char('0'));
    // Works from the right so that an inserted comma does not shift the places still to come:
    // 1234567 becomes 1234,567, then 1,234,567.
    if (s.thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    QString number = intPart;
    if (!decPart.isEmpty())
        number += QLatin1Char('.') + decPart;
    return s.prefix + number + s.suffix;
}

} // namespace

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0)
        return value;
    // Rounded in the number's shortest decimal form, the digits as typed:
    // 2.675 (held as 2.67499...) rounds to 2.68, and a large amount keeps
    // every digit it has (a relative slack would add to it).
    QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point < 0 || digits.size() - point - 1 <= decimals)
        return value;
    // The first dropped digit alone decides, as the digits hold no sign.
    const bool up = digits.at(point + 1 + decimals) >= QLatin1Char('5');
    // With no decimals the point goes too, and the carry starts at the units digit.
    digits.truncate(decimals > 0 ? point + 1 + decimals : point);
    if (up) {
        // Carry the one leftwards over nines (and the point).
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            const QChar c = digits.at(i);
            if (c == QLatin1Char('.'))
                continue;
            if (c != QLatin1Char('9')) {
                digits[i] = QChar(c.unicode() + 1);
                break;
            }
            digits[i] = QLatin1Char('0');
        }
        // Nines all the way: 9.995 to two decimals is cut to 9.99, carried to 0.00 and ends as
        // 10.00.
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    // The sign goes back even onto a zero: -0.4 to no decimals gives negative zero.
    return std::copysign(QLocale::c().toDouble(digits), value);
}

QString FormatNumber(double value, const QString& format)
{
    if (format.isEmpty())
        return QLocale::c().toString(value, 'g', 15);
    const QStringList sections = format.split(QLatin1Char(';'));
    const Section positive = parseSection(sections.value(0));
    // Only an exact zero takes the third section; 0.001 under MoneyFormat uses the first and still
    // reads "$0.00".
    if (value == 0.0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(0.0, parseSection(sections.at(2)));
    if (value < 0.0) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            return formatSection(-value, parseSection(sections.at(1)));
        const QString shown = formatSection(-value, positive);
        // A negative number that rounds to nothing shows without its sign.
        return RoundHalfAway(-value * (positive.percent ? 100.0 : 1.0), positive.maxDecimals) == 0.0
                   ? shown
                   : QLatin1Char('-') + shown;
    }
    return formatSection(value, positive);
}

// Peels the marks from the outside in: parentheses, a minus at either end, "$", then a minus
// behind the "$". "($1,234.50)" gives -1234.5 and "$-5" gives -5.
std::optional<double> ParseNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.endsWith(QLatin1Char('-'))) {
        negative = !negative;
        t.chop(1);
        t = t.trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1).trimmed();
    if (t.startsWith(QLatin1Char('-')) && !negative) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    t.remove(QLatin1Char(','));
    // A blank left inside is refused rather than dropped: "12 5" must not read as 125.
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

// The negative section carries its own minus: -1234.5 is laid out as 1234.5 behind the prefix
// "-$", giving "-$1,234.50".
QString MoneyFormat()
{
    return QStringLiteral("$#,##0.00;-$#,##0.00;$0.00");
}

QString WholeNumberKey(const QString& text)
{
    const std::optional<double> n = ParseNumber(text);
    // The range is tested before rounding and is the same on both sides of zero, so "-2147483648"
    // also gives "0".
    if (!n || !std::isfinite(*n) || std::fabs(*n) > 2147483647.0)
        return QStringLiteral("0");
    return QString::number(qint64(RoundHalfAway(*n, 0)));
}

} // namespace qv
