#pragma once

#include "machineinfo/Facts.h"
#include "machineinfo/MarluteExport.h"

#include <QHash>
#include <QList>
#include <QString>

namespace marlute
{

// The facts of the Linux machine the program runs on, from /proc, /sys,
// /etc/os-release, uname, statvfs and the password database.
class MARLUTE_EXPORT LinuxFacts : public FactsSource
{
public:
    ProcessorFacts processor() override;
    DisplayFacts display(QWidget* window) override;
    int logicalDpi() override;
    int waveOutputDevices() override;
    std::optional<OsVersion> osVersion() override;
    std::optional<qint64> uptimeMs() override;
    std::optional<ShellLibraryVersion> shellLibraryVersion() override;
    std::optional<QString> encryptionStrength() override;
    QList<DriveEntry> drives() override;
    std::optional<DiskSpace> diskSpace(const QString& root) override;
    std::optional<VolumeFacts> volume(const QString& root) override;
    std::optional<MemoryFacts> memory() override;
    std::optional<ProcessorTimes> processorTimes() override;
    QString userName() override;
};

// The readers behind LinuxFacts. Each takes the text of the file it reads,
// so that small samples can stand in for the machine's own files.
namespace readers
{

// The processor type number of a machine name from uname (x86_64 8664,
// i686 586...); std::nullopt for the others.
MARLUTE_EXPORT std::optional<int> ProcessorType(const QString& machine);

// Family, model and stepping of the first processor of /proc/cpuinfo, with
// its "cpu MHz"; a field the file does not have stays empty.
struct CpuInfo {
    std::optional<int> family;
    std::optional<int> model;
    std::optional<int> stepping;
    std::optional<double> mhz;
};
MARLUTE_EXPORT CpuInfo ParseCpuInfo(const QString& text);

// model x 256 + stepping as a signed 16-bit number.
MARLUTE_EXPORT std::optional<qint16> Revision(const CpuInfo& info);

// The speed in MHz: cpufreq's cpuinfo_max_freq (kHz) when there is one, else
// the "cpu MHz" of /proc/cpuinfo.
MARLUTE_EXPORT std::optional<int> SpeedMHz(const QString& cpufreqMaxKHz, const CpuInfo& info);

// The playback devices of /proc/asound/pcm.
MARLUTE_EXPORT int PlaybackDevices(const QString& asoundPcm);

// The KEY=value pairs of /etc/os-release, quotes and escapes taken off.
MARLUTE_EXPORT QHash<QString, QString> ParseOsRelease(const QString& text);

// The version from the os-release pairs and the kernel release (uname -r):
// name PRETTY_NAME, version major.minor of the release, build the rest of
// it, service pack VERSION.
MARLUTE_EXPORT OsVersion OsVersionFrom(const QHash<QString, QString>& osRelease,
                                       const QString& kernelRelease);

// Seconds since start-up of /proc/uptime, in milliseconds.
MARLUTE_EXPORT std::optional<qint64> UptimeMs(const QString& procUptime);

// One mount of /proc/self/mounts.
struct Mount {
    QString device;
    QString mountPoint;
    QString fsType;
};
// The mounts in the file's order, octal escapes (\040) decoded, pseudo
// filesystems (proc, sysfs, cgroup...) left out.
MARLUTE_EXPORT QList<Mount> ParseMounts(const QString& text);

// The kind of a mount from its filesystem type and whether its block device
// is removable.
MARLUTE_EXPORT DriveKind KindOf(const QString& fsType, bool removable);

// The 32-bit volume serial that a FAT or exFAT UUID ("9C3A-00F1") spells out.
MARLUTE_EXPORT std::optional<quint32> SerialFromUuid(const QString& uuid);

// The 64-bit figures of /proc/meminfo: physical memory, swap as the page
// file, the commit limit and what is left of it as virtual memory; the load
// is the part of physical memory in use.
MARLUTE_EXPORT std::optional<MemoryFacts> ParseMemInfo(const QString& text);

// The all-processor line of /proc/stat: busy is everything but idle and
// waiting for input/output.
MARLUTE_EXPORT std::optional<ProcessorTimes> ParseProcStat(const QString& text);

} // namespace readers

} // namespace marlute
