#include "TipFile.h"

namespace qv
{

QStringList SplitTips(const QString& text)
{
    // A line ends at a carriage return, with or without a line feed; a
    // return at the very end closes the last line.
    QStringList tips;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) {
            tips << text.mid(start);
            break;
        }
        tips << text.mid(start, cr - start);
        start = cr + 1;
        if (start < text.size() && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return tips;
}

} // namespace qv
