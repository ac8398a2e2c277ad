/*
 * Both public functions make the same single pass over the text and differ only in the string put
 * in place of each line end, so they find the same breaks.
 */
#include "LineBreaks.h"

#include <algorithm>

namespace qv
{

namespace
{

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

// Every line end of `text` replaced by `with`; a CR LF pair counts as one.
QString replaceLineEnds(const QString& text, QStringView with)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineEnd))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isLineEnd(c)) {
            out += c;
            continue;
        }
        // Steps over the LF of a pair, so "A", CR, LF, "B" gives one replacement, not two.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        out += with;
    }
    return out;
}

} // namespace

QString OneLineText(const QString& text)
{
    return replaceLineEnds(text, u" ");
}

QString CrLfLineEnds(const QString& text)
{
    return replaceLineEnds(text, u"\r\n");
}

} // namespace qv
