// Feeds bytes to the tip-of-the-day file reader, as the program reads
// TIPOFDAY.TXT. Replayed over the kept inputs by the normal tests.
#include "core/startup/TipFile.h"
#include "platform/Ansi.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = qv::ansi::decode(bytes);
    const QStringList tips = qv::SplitTips(text);
    qsizetype length = 0;
    for (const QString& tip : tips) {
        if (tip.contains(QLatin1Char('\r')))
            std::abort();
        length += tip.size();
    }
    if (length > text.size())
        std::abort();
    return 0;
}
