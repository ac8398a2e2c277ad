#pragma once

#include "machineinfo/MarluteExport.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace marlute
{

// The computer's facts as the class asks for them. A fact the machine cannot
// give is left empty (std::nullopt): the window then says "Not available"
// rather than show a made-up value.

struct ProcessorFacts {
    int count = 0;
    std::optional<int> type;        // the processor type number (586, 8664)
    std::optional<int> level;       // the processor family
    std::optional<qint16> revision; // model in the high byte, stepping in the low
    std::optional<int> speedMHz;    // 0: known to be unreadable
};

struct DisplayFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;
};

// The operating system's version. `platformId` is the family number of the
// Windows versions the version tests know; a system outside them has none,
// so every test answers False. `name`, when not empty, is the system's own
// name and takes the place of the one made from the family.
struct OsVersion {
    std::optional<int> platformId;
    int major = 0;
    int minor = 0;
    QString build;
    QString servicePack;
    QString name;
};

struct ShellLibraryVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int platformId = 0;
};

// The drive kinds, numbered as the drive-type table numbers them.
enum DriveKind {
    UnknownDrive = 0,
    NoRootDirectory = 1,
    RemovableDrive = 2,
    FixedDrive = 3,
    RemoteDrive = 4,
    CdRomDrive = 5,
    RamDisk = 6,
};

struct DriveEntry {
    QString root; // the mount point as the system names it
    int kind = UnknownDrive;
};

struct DiskSpace {
    quint64 total = 0;
    quint64 availableToUser = 0;
    quint64 free = 0;
};

struct VolumeFacts {
    QString label;
    std::optional<quint32> serial;
};

struct MemoryFacts {
    int load = 0; // percent in use
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalPageFile = 0;
    quint64 availablePageFile = 0;
    quint64 totalVirtual = 0;
    quint64 availableVirtual = 0;
};

// Busy and total time of all processors since start-up, in any one unit.
struct ProcessorTimes {
    quint64 busy = 0;
    quint64 total = 0;
};

// A failure of a fact that the gathering run reports (number and text).
struct MARLUTE_EXPORT Failure {
    int number = 0;
    QString description;
};

class MARLUTE_EXPORT FactsSource
{
public:
    virtual ~FactsSource() = default;

    virtual ProcessorFacts processor() = 0;
    // The screen `window` is on (the primary one without a window).
    virtual DisplayFacts display(QWidget* window) = 0;
    virtual int logicalDpi() = 0;
    virtual int waveOutputDevices() = 0;
    // std::nullopt when the version cannot be read at all.
    virtual std::optional<OsVersion> osVersion() = 0;
    // Milliseconds since the system started.
    virtual std::optional<qint64> uptimeMs() = 0;
    virtual std::optional<ShellLibraryVersion> shellLibraryVersion() = 0;
    virtual std::optional<QString> encryptionStrength() = 0;
    virtual QList<DriveEntry> drives() = 0;
    virtual std::optional<DiskSpace> diskSpace(const QString& root) = 0;
    virtual std::optional<VolumeFacts> volume(const QString& root) = 0;
    virtual std::optional<MemoryFacts> memory() = 0;
    virtual std::optional<ProcessorTimes> processorTimes() = 0;
    virtual QString userName() = 0;
};

} // namespace marlute
