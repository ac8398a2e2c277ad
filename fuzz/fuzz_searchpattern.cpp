// Feeds bytes to the free-text search's pattern matcher: the first line is
// what the user typed, the rest a stored value. The value is matched as text
// and as the UTF-8 the engine hands over, which must agree. Replayed over the
// kept inputs by the normal tests.
#include "core/search/SearchPattern.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QByteArray typed = cut < 0 ? bytes : bytes.left(cut);
    const QByteArray value = cut < 0 ? QByteArray() : bytes.mid(cut + 1);

    const qv::SearchPattern pattern(QString::fromUtf8(typed));
    const QString text = QString::fromUtf8(value);
    const bool asText = pattern.matches(text);
    const bool asBytes = pattern.matchesUtf8(value.constData(), int(value.size()));
    // Valid UTF-8 reads the same both ways.
    if (QString::fromUtf8(value).toUtf8() == value && asText != asBytes)
        std::abort();
    return 0;
}
