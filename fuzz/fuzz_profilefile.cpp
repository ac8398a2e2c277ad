// Feeds bytes to the settings-file reader as a CONTRACT.INI or DATABASE.INI
// the user may have edited by hand: reads the keys the program reads and
// keys named in the bytes, then writes and removes a key and checks that
// each reads back as written. Replayed over the kept inputs by the normal
// tests.
#include "platform/Ansi.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{

// In memory where the system has such a folder: writing a settings file
// syncs it to disk, which on a disk would make each run slow.
QString scratchFile()
{
    static const QString path =
        (QDir(QStringLiteral("/dev/shm")).exists() ? QDir(QStringLiteral("/dev/shm"))
                                                   : QDir::temp())
            .filePath(QStringLiteral("qv-fuzz-profile-%1.ini").arg(qint64(::getpid())));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = scratchFile();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    qv::ProfileFile file(path);

    // The first section and key the bytes name, beside the program's own.
    const QString text = qv::ansi::decode(bytes);
    QStringList sections{QStringLiteral("DATABASE"), QStringLiteral("TipofDay")};
    QStringList keys{QStringLiteral("DBType"), QStringLiteral("ConnectString"),
                     QStringLiteral("LoadOnStart")};
    const int open = text.indexOf(QLatin1Char('['));
    const int close = open >= 0 ? text.indexOf(QLatin1Char(']'), open) : -1;
    if (close > open)
        sections << text.mid(open + 1, close - open - 1);
    const int eq = text.indexOf(QLatin1Char('='), close + 1);
    if (eq > 0) {
        const int lineStart = text.lastIndexOf(QLatin1Char('\n'), eq) + 1;
        keys << text.mid(lineStart, eq - lineStart);
    }
    for (const QString& section : sections)
        for (const QString& key : keys) {
            bool found = false;
            const QString value = file.read(section, key, &found);
            if (value.size() > 254)
                std::abort();
            (void)file.read(section, key, nullptr, 3);
        }

    // A key written reads back as written; removed, it is gone.
    for (const QString& section : sections) {
        if (section.trimmed().isEmpty() || section.contains(QLatin1Char(']')) ||
            section.contains(QLatin1Char('\n')) || section.contains(QLatin1Char('\r')))
            continue;
        if (!file.write(section, QStringLiteral("FuzzKey"), QStringLiteral("written")))
            continue;
        bool found = false;
        if (file.read(section, QStringLiteral("FuzzKey"), &found) != QLatin1String("written") ||
            !found)
            std::abort();
        if (file.remove(section, QStringLiteral("FuzzKey"))) {
            file.read(section, QStringLiteral("FuzzKey"), &found);
            if (found)
                std::abort();
        }
    }
    QFile::remove(path);
    return 0;
}
