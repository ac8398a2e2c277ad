// Feeds bytes to the bid-file cipher's decryption (and, when they decrypt,
// the plain text to the readers), and as plain text to both readers; checks
// that encryption and decryption give the bytes back. Built as a libFuzzer
// target (fuzz/CMakeLists.txt) and replayed over the kept inputs by the
// normal tests.
#include "bids/core/BidFiles.h"
#include "bids/core/clsBlowfish.h"
#include "platform/Ansi.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{

void readAll(const QString& text)
{
    const QString origin = qv::bids::OriginCode(QStringLiteral("Acme"), QString(), QString());
    (void)qv::bids::ReadBidFile(text, origin, QLocale::c());
    const qv::bids::BidFile file = qv::bids::ReadBidFile(text, QString(), QLocale::c());
    for (const auto& bid : file.bids)
        (void)(bid.shownLine() + bid.shownAmount() + bid.shownPeriod());
    (void)qv::bids::SelectBids(file.bids, {1, 2, 3, 32767});
    // With a proposal of two line items a file keeps two bids at most, and
    // a proposal the database lacks keeps none.
    const qv::bids::BidFile two = qv::bids::ReadBidFile(
        text, QString(), QLocale::c(), [](const QString&) { return std::optional<qsizetype>(2); });
    if (two.bids.size() > 2 || (two.ok && two.bids.isEmpty()))
        std::abort();
    const qv::bids::BidFile none = qv::bids::ReadBidFile(
        text, QString(), QLocale::c(), [](const QString&) { return std::optional<qsizetype>(); });
    if (!none.bids.isEmpty() || none.ok)
        std::abort();
    (void)qv::bids::ReadVendorFile(text, false);
    (void)qv::bids::ReadVendorFile(text, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString key = qv::bids::kDefaultBidFileKey;

    QByteArray cipher = bytes;
    if (qv::clsBlowfish().DecryptByte(cipher, key))
        readAll(qv::ansi::decode(cipher));

    readAll(qv::ansi::decode(bytes));
    // Text whose lines end in a bare CR or LF, as some editors save it.
    readAll(QString::fromLatin1(bytes));

    QByteArray roundTrip = bytes;
    qv::clsBlowfish().EncryptByte(roundTrip, key);
    if (!qv::clsBlowfish().DecryptByte(roundTrip, key) || roundTrip != bytes)
        std::abort();
    return 0;
}
