/*
 * Collects the machine's facts on Linux from text files under /proc, /sys and /etc, from system
 * calls and from Qt. The functions in readers parse text or values handed to them and touch no
 * files, while the LinuxFacts methods read the sources and pass the contents on. A file that
 * cannot be opened reads as empty text, which the parsers turn into an empty optional, a zero
 * count or default values instead of an error. The methods here cache nothing, so a later call
 * reads the system again.
 */
#include "LinuxFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSslSocket>
#include <QStorageInfo>
#include <QWidget>
#include <cmath>
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace marlute
{

namespace readers
{

namespace
{

// The value after "key :" on a line of /proc/cpuinfo or /proc/meminfo.
std::optional<QString> field(const QString& line, const QString& key)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // The whole key must match, otherwise "model" would also pick up the "model name" line.
    if (colon < 0 || line.left(colon).trimmed() != key)
        return std::nullopt;
    return line.mid(colon + 1).trimmed();
}

// The mount table writes a space inside a path as \040; octal 40 is 32, the code of a space.
QString decodeOctal(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Three characters must follow the backslash. A shorter tail, or one that is not octal,
        // falls through and is copied as it stands.
        if (text[i] == QLatin1Char('\\') && i + 3 < text.size()) {
            bool ok = false;
            const int code = text.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::optional<int> ProcessorType(const QString& machine)
{
    if (machine == QLatin1String("x86_64"))
        return 8664;
    if (machine == QLatin1String("i386"))
        return 386;
    if (machine == QLatin1String("i486"))
        return 486;
    // i686 is reported as 586 too, as there is no separate number for it here. Other machines,
    // such as aarch64, get no type.
    if (machine == QLatin1String("i586") || machine == QLatin1String("i686"))
        return 586;
    return std::nullopt;
}

CpuInfo ParseCpuInfo(const QString& text)
{
    CpuInfo info;
    // Only the first processor's block: the others repeat it.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            // A blank line ends the scan only once family, model or speed has been found. Leading
            // blank lines and blocks with none of the three are passed over.
            if (info.family || info.model || info.mhz)
                break;
            continue;
        }
        bool ok = false;
        if (auto v = field(line, QStringLiteral("cpu family"))) {
            const int n = v->toInt(&ok);
            // A value that does not parse leaves its field unset, so later code can tell unknown
            // from 0.
            if (ok)
                info.family = n;
        } else if (auto m = field(line, QStringLiteral("model"))) {
            const int n = m->toInt(&ok);
            if (ok)
                info.model = n;
        } else if (auto s = field(line, QStringLiteral("stepping"))) {
            const int n = s->toInt(&ok);
            if (ok)
                info.stepping = n;
        } else if (auto mhz = field(line, QStringLiteral("cpu MHz"))) {
            const double n = mhz->toDouble(&ok);
            if (ok)
                info.mhz = n;
        }
    }
    return info;
}

std::optional<qint16> Revision(const CpuInfo& info)
{
    if (!info.model || !info.stepping)
        return std::nullopt;
    // Both parts are cut to one byte so that neither spills into the other. Model 0x9E with
    // stepping 10 gives 0x9E0A, which is -25078 as a qint16: a negative revision is normal, and
    // the bits are what count.
    const auto word = quint16(((*info.model & 0xFF) << 8) | (*info.stepping & 0xFF));
    return qint16(word);
}

// Prefers the maximum frequency, given in kHz, over the speed in cpuinfo: "2899951" gives 2900.
// Where the cpufreq file is absent the text is empty, the conversion fails and the cpuinfo value
// is used.
std::optional<int> SpeedMHz(const QString& cpufreqMaxKHz, const CpuInfo& info)
{
    bool ok = false;
    const qint64 khz = cpufreqMaxKHz.trimmed().toLongLong(&ok);
    if (ok && khz > 0)
        return int(std::llround(double(khz) / 1000.0));
    if (info.mhz && *info.mhz > 0)
        return int(std::llround(*info.mhz));
    return std::nullopt;
}

int PlaybackDevices(const QString& asoundPcm)
{
    int count = 0;
    for (const QString& line : asoundPcm.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(':'));
        // Starts at 1 because the first part holds the device number. A line such as "00-00: X : X
        // : playback 1 : capture 1" counts once, and the break keeps it from counting again.
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (parts[i].trimmed().startsWith(QLatin1String("playback"))) {
                ++count;
                break;
            }
        }
    }
    return count;
}

QHash<QString, QString> ParseOsRelease(const QString& text)
{
    QHash<QString, QString> pairs;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Drops comments, lines without an equals sign and lines with an empty key.
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        QString value = line.mid(eq + 1);
        // Quotes are removed only as a matching pair. The size test keeps a lone quote character
        // from being taken as both ends.
        if (value.size() >= 2 &&
            (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front()) {
            const bool doubleQuoted = value.front() == QLatin1Char('"');
            value = value.mid(1, value.size() - 2);
            // Backslash escapes are resolved only within double quotes; text in single quotes
            // stays literal.
            if (doubleQuoted) {
                QString plain;
                for (qsizetype i = 0; i < value.size(); ++i) {
                    if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
                        ++i;
                    plain += value[i];
                }
                value = plain;
            }
        }
        // A key that appears twice keeps its last value.
        pairs.insert(line.left(eq), value);
    }
    return pairs;
}

// Leaves platformId unset on purpose of the version tests: WindowsName and WinVerCode then answer
// with an empty string, and the name set here stands in.
OsVersion OsVersionFrom(const QHash<QString, QString>& osRelease, const QString& kernelRelease)
{
    OsVersion v;
    v.name = osRelease.value(QStringLiteral("PRETTY_NAME"));
    // An empty PRETTY_NAME counts as missing. "Linux" is used only when the NAME key is absent as
    // well.
    if (v.name.isEmpty())
        v.name = osRelease.value(QStringLiteral("NAME"), QStringLiteral("Linux"));
    v.servicePack = osRelease.value(QStringLiteral("VERSION"));
    // 6.1.0-18-amd64: version 6.1, build 0-18-amd64.
    static const QRegularExpression release(QStringLiteral("^(\\d+)\\.(\\d+)(?:[.\\-+_~]?(.*))?$"));
    const auto m = release.match(kernelRelease.trimmed());
    if (m.hasMatch()) {
        v.major = m.captured(1).toInt();
        v.minor = m.captured(2).toInt();
        v.build = m.captured(3);
    } else {
        // A release that does not start with two numbers keeps version 0.0 and is shown whole as
        // the build.
        v.build = kernelRelease.trimmed();
    }
    return v;
}

std::optional<qint64> UptimeMs(const QString& procUptime)
{
    bool ok = false;
    // Only the first number is the time since start: "12345.67 54321.00" gives 12345670 ms. Empty
    // text fails the conversion and gives no value.
    const double seconds = procUptime.section(QLatin1Char(' '), 0, 0).trimmed().toDouble(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return qint64(std::llround(seconds * 1000.0));
}

QList<Mount> ParseMounts(const QString& text)
{
    // Kernel interfaces and helper mounts that are not drives to a user. tmpfs is absent from the
    // list, so it stays in and KindOf reports it as a RAM disk.
    static const QStringList pseudo{
        "proc",       "sysfs",  "devtmpfs",  "devpts",  "cgroup",          "cgroup2",
        "securityfs", "pstore", "bpf",       "debugfs", "tracefs",         "configfs",
        "fusectl",    "mqueue", "hugetlbfs", "autofs",  "binfmt_misc",     "efivarfs",
        "rpc_pipefs", "nsfs",   "selinuxfs", "nfsd",    "fuse.gvfsd-fuse", "fuse.portal"};
    QList<Mount> mounts;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 3 || pseudo.contains(f[2]))
            continue;
        // Decoding has to come after the split: a decoded space in a path would otherwise cut the
        // line in the wrong place.
        mounts.append({decodeOctal(f[0]), decodeOctal(f[1]), f[2]});
    }
    return mounts;
}

// The removable flag matters only for the listed disk file systems. An iso9660 image on a USB
// stick is still a CD-ROM drive, and a type in none of the lists is unknown.
DriveKind KindOf(const QString& fsType, bool removable)
{
    static const QStringList disk{"ext2",    "ext3",  "ext4",     "xfs",      "btrfs",
                                  "f2fs",    "jfs",   "reiserfs", "zfs",      "vfat",
                                  "msdos",   "exfat", "ntfs",     "ntfs3",    "fuseblk",
                                  "hfsplus", "hfs",   "overlay",  "bcachefs", "nilfs2"};
    static const QStringList remote{"nfs",   "nfs4", "cifs", "smb3", "smbfs",    "fuse.sshfs",
                                    "sshfs", "9p",   "afs",  "ceph", "glusterfs"};
    if (fsType == QLatin1String("iso9660") || fsType == QLatin1String("udf"))
        return CdRomDrive;
    if (fsType == QLatin1String("tmpfs") || fsType == QLatin1String("ramfs"))
        return RamDisk;
    if (remote.contains(fsType))
        return RemoteDrive;
    if (disk.contains(fsType))
        return removable ? RemovableDrive : FixedDrive;
    return UnknownDrive;
}

std::optional<quint32> SerialFromUuid(const QString& uuid)
{
    // Only the short FAT form is a 32-bit serial: "1234-ABCD" gives 0x1234ABCD, while a long UUID
    // as ext4 uses gives none. The pattern admits just hexadecimal digits, so the conversions
    // below need no check.
    static const QRegularExpression fat(QStringLiteral("^([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})$"));
    const auto m = fat.match(uuid);
    if (!m.hasMatch())
        return std::nullopt;
    return (m.captured(1).toUInt(nullptr, 16) << 16) | m.captured(2).toUInt(nullptr, 16);
}

std::optional<MemoryFacts> ParseMemInfo(const QString& text)
{
    QHash<QString, quint64> kb;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool ok = false;
        const quint64 n =
            line.mid(colon + 1).trimmed().section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
        if (ok)
            kb.insert(line.left(colon).trimmed(), n);
    }
    // MemTotal is the one required entry and its absence means no facts at all. Other missing
    // entries read as 0.
    if (!kb.contains(QStringLiteral("MemTotal")))
        return std::nullopt;
    // The file counts in units of 1024 bytes, while MemoryFacts holds bytes.
    auto bytes = [&](const char* key) { return kb.value(QLatin1String(key)) * 1024; };
    MemoryFacts m;
    m.totalPhysical = bytes("MemTotal");
    m.availablePhysical =
        kb.contains(QStringLiteral("MemAvailable")) ? bytes("MemAvailable") : bytes("MemFree");
    m.totalPageFile = bytes("SwapTotal");
    m.availablePageFile = bytes("SwapFree");
    m.totalVirtual = bytes("CommitLimit");
    const quint64 committed = bytes("Committed_AS");
    // With overcommit the committed amount can exceed the limit, and the unsigned subtraction
    // would then wrap to a huge number.
    m.availableVirtual = committed < m.totalVirtual ? m.totalVirtual - committed : 0;
    // Guards against dividing by zero and against a wrapped difference; load then stays 0. With
    // 16000 in total and 4000 available the load is 75.
    if (m.totalPhysical > 0 && m.availablePhysical <= m.totalPhysical)
        m.load = int(std::llround(100.0 * double(m.totalPhysical - m.availablePhysical) /
                                  double(m.totalPhysical)));
    return m;
}

std::optional<ProcessorTimes> ParseProcStat(const QString& text)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The exact comparison picks the line that sums up the processors and passes over "cpu0",
        // "cpu1" and so on.
        if (f.isEmpty() || f[0] != QLatin1String("cpu"))
            continue;
        // user nice system idle iowait irq softirq steal (guest time is
        // already counted in user time).
        ProcessorTimes t;
        for (qsizetype i = 1; i < f.size() && i <= 8; ++i) {
            bool ok = false;
            const quint64 n = f[i].toULongLong(&ok);
            // One unreadable number rejects the sample, because a partial total would distort any
            // ratio made from it.
            if (!ok)
                return std::nullopt;
            t.total += n;
            // Fields 4 and 5 are idle and iowait, which count as time but not as work. "cpu 10 0 5
            // 80 5" gives a total of 100 and 15 busy.
            if (i != 4 && i != 5)
                t.busy += n;
        }
        return t;
    }
    return std::nullopt;
}

} // namespace readers

namespace
{

QString readText(const QString& path)
{
    QFile file(path);
    // A missing or forbidden file gives the same empty text as an empty one; callers cannot tell
    // them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files of /proc report no size: read until the end.
    return QString::fromUtf8(file.readAll());
}

QString machineName()
{
    utsname u{};
    return uname(&u) == 0 ? QString::fromLatin1(u.machine) : QString();
}

QString kernelRelease()
{
    utsname u{};
    return uname(&u) == 0 ? QString::fromLatin1(u.release) : QString();
}

// May still return null when there is no screen at all, so callers must check.
QScreen* screenOf(QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The mount of a mount point, as /proc/self/mounts lists it last.
std::optional<readers::Mount> mountOf(const QString& root)
{
    std::optional<readers::Mount> found;
    // The loop runs to the end so that the last match wins: a later mount on the same point covers
    // the earlier one.
    for (const readers::Mount& m :
         readers::ParseMounts(readText(QStringLiteral("/proc/self/mounts"))))
        if (m.mountPoint == root)
            found = m;
    return found;
}

bool isRemovable(const QString& device)
{
    // Sources such as "tmpfs" or "server:/share" are not device files and have no entry to look
    // up.
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    // Resolves links such as those under /dev/mapper to the real device node, whose name is the
    // one /sys/class/block uses.
    const QString name = QFileInfo(device).canonicalFilePath().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return false;
    // The entry in /sys/class/block is itself a link. It must be resolved first, or going up would
    // lead to the class folder instead of the disk.
    QDir dir(QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath());
    // A partition has its disk's flag in the folder above it.
    for (int up = 0; up < 2 && !dir.path().isEmpty(); ++up) {
        // For sdb1 the first pass finds no such file and the second reads it from sdb.
        const QString flag = readText(dir.filePath(QStringLiteral("removable")));
        if (!flag.isEmpty())
            return flag.trimmed() == QLatin1String("1");
        if (!dir.cdUp())
            break;
    }
    return false;
}

} // namespace

ProcessorFacts LinuxFacts::processor()
{
    ProcessorFacts p;
    p.count = int(sysconf(_SC_NPROCESSORS_ONLN));
    p.type = readers::ProcessorType(machineName());
    const readers::CpuInfo info = readers::ParseCpuInfo(readText(QStringLiteral("/proc/cpuinfo")));
    p.level = info.family;
    p.revision = readers::Revision(info);
    // The limit of cpu0 stands for the whole machine.
    p.speedMHz = readers::SpeedMHz(
        readText(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")), info);
    return p;
}

DisplayFacts LinuxFacts::display(QWidget* window)
{
    DisplayFacts d;
    if (QScreen* screen = screenOf(window)) {
        // Qt gives the geometry in device-independent pixels; the ratio turns it into real ones,
        // so 1920 by 1080 at ratio 2 becomes 3840 by 2160. Without a screen all the fields stay 0.
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        d.width = size.width();
        d.height = size.height();
        d.bitsPerPixel = screen->depth();
        d.refreshRate = int(std::lround(screen->refreshRate()));
    }
    return d;
}

int LinuxFacts::logicalDpi()
{
    QScreen* screen = screenOf(nullptr);
    return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 0;
}

int LinuxFacts::waveOutputDevices()
{
    return readers::PlaybackDevices(readText(QStringLiteral("/proc/asound/pcm")));
}

std::optional<OsVersion> LinuxFacts::osVersion()
{
    QString text = readText(QStringLiteral("/etc/os-release"));
    // The second path is the fallback location of the same file. If neither can be read, the
    // result still has the name "Linux" and the kernel's version.
    if (text.isEmpty())
        text = readText(QStringLiteral("/usr/lib/os-release"));
    return readers::OsVersionFrom(readers::ParseOsRelease(text), kernelRelease());
}

std::optional<qint64> LinuxFacts::uptimeMs()
{
    return readers::UptimeMs(readText(QStringLiteral("/proc/uptime")));
}

std::optional<ShellLibraryVersion> LinuxFacts::shellLibraryVersion()
{
    // This source has no shell library version to offer, so the fact is always empty.
    return std::nullopt;
}

std::optional<QString> LinuxFacts::encryptionStrength()
{
    // The answer depends only on whether Qt has a usable SSL library at run time; the text itself
    // is fixed.
    if (QSslSocket::supportsSsl())
        return QStringLiteral("128-bit strong encryption");
    return std::nullopt;
}

QList<DriveEntry> LinuxFacts::drives()
{
    QList<DriveEntry> list;
    // Entries keep the order of the mount table, and a point that is mounted twice appears twice.
    for (const readers::Mount& m :
         readers::ParseMounts(readText(QStringLiteral("/proc/self/mounts"))))
        list.append({m.mountPoint, readers::KindOf(m.fsType, isRemovable(m.device))});
    return list;
}

std::optional<DiskSpace> LinuxFacts::diskSpace(const QString& root)
{
    struct statvfs s {
    };
    if (root.isEmpty() || statvfs(QFile::encodeName(root).constData(), &s) != 0)
        return std::nullopt;
    // Block counts are in units of f_frsize; the block size is used only when that field is 0.
    const quint64 unit = s.f_frsize ? s.f_frsize : s.f_bsize;
    // f_bavail leaves out blocks reserved for the superuser, so the space available to the user
    // can be smaller than the free space. Widening before the multiplication avoids overflow where
    // the counts are 32 bits wide.
    return DiskSpace{quint64(s.f_blocks) * unit, quint64(s.f_bavail) * unit,
                     quint64(s.f_bfree) * unit};
}

std::optional<VolumeFacts> LinuxFacts::volume(const QString& root)
{
    const QStorageInfo storage(root);
    // For an ordinary folder QStorageInfo answers with the volume that contains it. Comparing the
    // root path accepts mount points only.
    if (!storage.isValid() || storage.rootPath() != root)
        return std::nullopt;
    VolumeFacts v;
    v.label = storage.name();
    const auto mount = mountOf(root);
    if (mount && mount->device.startsWith(QLatin1String("/dev/"))) {
        // Both sides are compared as resolved paths, since the mount table and the by-uuid links
        // may name the same device differently.
        const QString device = QFileInfo(mount->device).canonicalFilePath();
        const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
        // The links lead to device nodes, which QDir lists only with the System filter.
        for (const QFileInfo& link : byUuid.entryInfoList(QDir::System | QDir::Files)) {
            if (link.canonicalFilePath() == device) {
                // Stays empty for a UUID that is not in the short FAT form, and the search ends
                // either way.
                v.serial = readers::SerialFromUuid(link.fileName());
                break;
            }
        }
    }
    return v;
}

std::optional<MemoryFacts> LinuxFacts::memory()
{
    return readers::ParseMemInfo(readText(QStringLiteral("/proc/meminfo")));
}

std::optional<ProcessorTimes> LinuxFacts::processorTimes()
{
    return readers::ParseProcStat(readText(QStringLiteral("/proc/stat")));
}

QString LinuxFacts::userName()
{
    // The whole name of the effective user, however long.
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no fixed limit, hence the fallback size.
    QByteArray buffer(size > 0 ? size : 16384, '\0');
    passwd entry{};
    passwd* result = nullptr;
    // An unknown user is not an error to getpwuid_r: it returns 0 and leaves result null, so both
    // must be tested.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), size_t(buffer.size()), &result) != 0 ||
        !result)
        return {};
    // pw_name points into buffer, so the name has to be copied into a QString before the function
    // returns.
    return QString::fromLocal8Bit(result->pw_name);
}

} // namespace marlute
