/*
 * Moves facts from the source into the labels, bars and list of the window, and keeps text copies
 * of some of them for the properties. A full run starts in GatherAllInformation, which makes or
 * reloads the window, lets CollectProcessor fill it and shows it modally last. A reading wrapped
 * in quietly leaves a default when it throws; the processor reading has no such guard and ends the
 * run. The window is held by a guarded pointer and tested before use, so members can also be
 * called without one. While it is open, its signals come back here to refresh the drive and memory
 * figures.
 */
#include "clsGather.h"

#include "FactTexts.h"
#include "Marlute.h"
#include "frmCollect.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <cmath>
#include <exception>

namespace marlute
{

using namespace texts;

namespace
{

// The largest whole number of bytes a currency figure holds.
constexpr quint64 kCurrencyMax = 922337203685477ULL;

// A figure above the limit becomes 0 instead of being cut to the maximum, so an oversized disk
// reads the same as one that could not be read. The limit lies far below the largest qint64, so
// the cast cannot overflow.
qint64 currency(quint64 bytes)
{
    return bytes > kCurrencyMax ? 0 : qint64(bytes);
}

// A fact routine skips a failing step and goes on with the next.
template <typename Step> void quietly(Step&& step)
{
    // A throw skips the rest of this one step, while the caller's next step still runs. Callers
    // therefore set a default before they enter.
    try {
        step();
    } catch (...) {
        // The fact keeps the value it had.
    }
}

void setText(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

} // namespace

// Takes sole ownership of the source. No window exists until the first GatherAllInformation.
clsGather::clsGather(std::unique_ptr<FactsSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source))
{
    setObjectName(QStringLiteral("clsGather"));
}

// The window is created without a parent being passed, so it has to be deleted here. If it has
// gone already, the guarded pointer is null and the delete does nothing.
clsGather::~clsGather()
{
    delete frmCollection_.data();
}

frmCollect* clsGather::frmCollection() const
{
    return frmCollection_;
}

void clsGather::CreateCollectionWindow()
{
    auto* window = new frmCollect;
    // With this object as context, Qt drops the connection when either end is destroyed, so the
    // lambda cannot run on a deleted object.
    connect(window, &frmCollect::RefreshDriveStats, this,
            [this](frmCollect* fCollect, const QString& sDrive) {
                frmCollection_RefreshDriveStats(fCollect, sDrive);
            });
    connect(window, &frmCollect::RefreshMemory, this,
            [this](frmCollect* fCollect) { frmCollection_RefreshMemory(fCollect); });
    // Stored before Load, so a window whose loading throws is still deleted with this object.
    frmCollection_ = window;
    window->Load();
}

void clsGather::GatherAllInformation(bool bShowScreen)
{
    // A closed window is kept and loaded again, which puts the placeholders back before new facts
    // go in. One that is still loaded keeps its old texts until they are overwritten. If the
    // window cannot be made, gathering goes on without it and fills just the kept texts.
    quietly([&] {
        if (!frmCollection_)
            CreateCollectionWindow();
        else if (!frmCollection_->isLoaded())
            frmCollection_->Load();
    });
    quietly([&] { CollectProcessor(); });
    // The modal window runs its own event loop, so drive and memory refreshes arrive while this
    // call is still waiting.
    if (bShowScreen && frmCollection_)
        quietly([&] { frmCollection_->exec(); });
}

void clsGather::CollectProcessor()
{
    // The handlers stand outside all the steps, so a failure drops those that follow it. An
    // exception of another kind than the two caught here passes to the caller; under
    // GatherAllInformation it is swallowed without a message.
    try {
        ShowProcessor();
        DetermineScreen();
        DetermineWave();
        // The list has to be filled before a row can be selected below. An empty root means that
        // no drive counted as a hard drive, and the space and volume rows then keep their
        // placeholders.
        const QString root = GatherDriveList();
        if (!root.isEmpty() && frmCollection_) {
            // The entry kept with that root, not the first whose text
            // contains it: every mount point contains "/".
            QListWidget* list = frmCollection_->lstDrive();
            for (int row = 0; row < list->count(); ++row) {
                if (frmCollection_->driveRoot(row) == root) {
                    // Selecting a row from code raises no double-click, so the space and volume
                    // are asked for directly.
                    list->setCurrentRow(row);
                    ShowDriveSpace(root, frmCollection_);
                    ShowDriveVolume(root, frmCollection_);
                    break;
                }
            }
        }
        ShowWindowsVersion();
        GatherInternetExplorer();
        ShowMemoryStatus(frmCollection_);
        ShowSystemSettings();
        IsScreenFontSmall();
    } catch (const Failure& f) {
        ShowMessage(QStringLiteral("Error: %1, Desc:%2, in CollectProcessor")
                        .arg(f.number)
                        .arg(f.description));
    } catch (const std::exception& e) {
        ShowMessage(QStringLiteral("Error: 5, Desc:%1, in CollectProcessor")
                        .arg(QString::fromLocal8Bit(e.what())));
    }
}

void clsGather::ShowSystemSettings()
{
    // The window's drawing surface is looked at and let go; nothing changes.
    if (frmCollection_)
        (void)frmCollection_->effectiveWinId();
}

void clsGather::ShowProcessor()
{
    // No trap of its own: a failure here ends the gathering run.
    const ProcessorFacts p = source_->processor();
    frmCollect* w = frmCollection_;
    if (!w)
        return;
    setText(w->lblCPU(0), QString::number(p.count));
    setText(w->lblCPU(1),
            p.type ? QString::number(*p.type) + ProcessorTypeName(*p.type) : NotAvailable());
    setText(w->lblCPU(2),
            p.level ? QString::number(*p.level) + ProcessorLevelName(*p.level) : NotAvailable());
    if (p.revision) {
        // Read again as 16 unsigned bits, so that the high byte comes out without a sign. Model
        // 158 with stepping 10 is 158 x 256 + 10 = 40458, held as -25078; the row shows -25078
        // first, then 158 from the high byte and 10 from the low one.
        const auto word = quint16(*p.revision);
        setText(w->lblCPU(3), QStringLiteral("%1 Model %2, Stepping %3")
                                  .arg(*p.revision)
                                  .arg(word >> 8)
                                  .arg(word & 0xFF));
    } else {
        setText(w->lblCPU(3), NotAvailable());
    }
    // A speed that is absent and a speed of 0 are different answers and get different texts.
    if (!p.speedMHz)
        setText(w->lblCPU(4), NotAvailable());
    else if (*p.speedMHz == 0)
        setText(w->lblCPU(4), QStringLiteral("MHz - WinNT/2000 Only"));
    else
        setText(w->lblCPU(4), QString::number(*p.speedMHz) + QStringLiteral(" MHz"));
}

// All of it is one guarded step: if the source throws, neither the labels nor the kept texts
// change. The kept texts are set without a window too, 1920 by 1080 as "1920x1080".
void clsGather::DetermineScreen()
{
    quietly([&] {
        const DisplayFacts d = source_->display(frmCollection_);
        const QString colors = ColorDepthText(d.bitsPerPixel);
        if (frmCollect* w = frmCollection_) {
            setText(w->lblInfo(0), QString::number(d.width) + QStringLiteral(" pixels"));
            setText(w->lblInfo(1), QString::number(d.height) + QStringLiteral(" pixels"));
            setText(w->lblInfo(2),
                    QString::number(d.bitsPerPixel) + QStringLiteral(" bits per pixel  ") + colors);
            setText(w->lblInfo(3), QString::number(d.refreshRate) + QStringLiteral(" hz  ") +
                                       RefreshText(d.refreshRate));
        }
        screenColors_ = colors;
        screenResolution_ = QStringLiteral("%1x%2").arg(d.width).arg(d.height);
    });
}

// A failed reading leaves 0 dpi, which is shown and kept as "0" and answers false.
// CollectProcessor calls this for the label and the kept texts and drops the answer.
bool clsGather::IsScreenFontSmall()
{
    int dpi = 0;
    quietly([&] { dpi = source_->logicalDpi(); });
    const QString setting = FontSettingText(dpi);
    fontDPI_ = QString::number(dpi);
    fontSize_ = setting;
    if (frmCollection_)
        setText(frmCollection_->lblInfo(4),
                QString::number(dpi) + QStringLiteral("dpi -") + setting);
    return dpi == 96;
}

void clsGather::DetermineWave()
{
    // Starting from 0 makes a failed reading count as no device.
    int devices = 0;
    quietly([&] { devices = source_->waveOutputDevices(); });
    waveSupported_ = devices >= 1;
    if (frmCollection_)
        setText(frmCollection_->lblInfo(5),
                waveSupported_ ? QStringLiteral("System supports Wave Device.")
                               : QStringLiteral("System does NOT support Wave Device."));
}

// The version tests, each on a fresh reading; a system outside the Windows
// families answers False to every one.
bool clsGather::IsWin95()
{
    const auto v = source_->osVersion();
    // An optional without a value compares unequal to a number, so a missing platform number fails
    // the test without being dereferenced.
    return v && v->platformId == 1 && v->major == 4 && v->minor == 0;
}

bool clsGather::IsWin98()
{
    const auto v = source_->osVersion();
    // With major 4 any platform number will do, as long as there is one and the minor is above 0;
    // a higher major also needs platform 1. Version 4.90 on platform 1 therefore answers true both
    // here and in IsWinME.
    return v && v->platformId &&
           ((v->major == 4 && v->minor > 0) || (v->major > 4 && *v->platformId == 1));
}

bool clsGather::IsWinME()
{
    const auto v = source_->osVersion();
    return v && v->platformId == 1 && v->major == 4 && v->minor == 90;
}

bool clsGather::IsWinNT4()
{
    const auto v = source_->osVersion();
    return v && v->platformId == 2 && v->major == 4;
}

bool clsGather::IsWin2000()
{
    const auto v = source_->osVersion();
    return v && v->platformId == 2 && v->major == 5;
}

QString clsGather::GetWinVer()
{
    // No version gives an empty text, but a throw from the source reaches the caller, which is why
    // ShowWindowsVersion wraps its call.
    const auto v = source_->osVersion();
    return v ? WinVerCode(*v) : QString();
}

void clsGather::ShowWindowsVersion()
{
    // The platform starts as "0", so a failed reading shows 0, while a version without a platform
    // number shows the "not available" text.
    QString name, version, build, servicePack, platform = QStringLiteral("0");
    quietly([&] {
        if (const auto v = source_->osVersion()) {
            // The source's own name comes first; one is worked out from the version numbers when
            // that is empty.
            name = v->name.isEmpty() ? WindowsName(*v) : v->name;
            version = QStringLiteral("%1.%2").arg(v->major).arg(v->minor);
            build = v->build;
            servicePack = v->servicePack;
            platform = v->platformId ? QString::number(*v->platformId) : NotAvailable();
        }
    });
    windowsVersion_ = name;
    const QString full = FullDescription(name, version, build, servicePack);
    if (frmCollect* w = frmCollection_) {
        setText(w->lblInfo(6), name);
        setText(w->lblInfo(7), version);
        setText(w->lblInfo(8), build);
        setText(w->lblInfo(9), servicePack.trimmed());
        setText(w->lblInfo(10), platform);
        setText(w->lblInfo(11), full);
        // The last two rows have a guard each, so a failure in one leaves its own label alone and
        // does not cost the other.
        quietly([&] { setText(w->lblInfo(12), GetWinVer()); });
        quietly([&] {
            const auto uptime = source_->uptimeMs();
            setText(w->lblInfo(25),
                    uptime ? StartupText(QDateTime::currentDateTime(), *uptime) : NotAvailable());
        });
    }
    fullWinVersion_ = full;
}

void clsGather::GatherInternetExplorer()
{
    // Stays empty both when the source has no answer and when it throws, so the window shows the
    // two alike.
    std::optional<ShellLibraryVersion> shell;
    quietly([&] { shell = source_->shellLibraryVersion(); });
    if (frmCollect* w = frmCollection_) {
        if (shell) {
            setText(w->lblInfo(19), InternetExplorerText(*shell));
            setText(w->lblInfo(13), QString::number(shell->major));
            setText(w->lblInfo(14), QString::number(shell->minor));
            setText(w->lblInfo(15), QString::number(shell->build));
            setText(w->lblInfo(16), QString::number(shell->platformId));
            setText(w->lblInfo(17), DllPlatformText(shell->platformId));
        } else {
            for (int i : {19, 13, 14, 15, 16})
                setText(w->lblInfo(i), NotAvailable());
            // One "Not available" on the platform row.
            setText(w->lblInfo(17), QString());
        }
        quietly([&] {
            const auto strength = source_->encryptionStrength();
            setText(w->lblInfo(18), strength ? *strength : NotAvailable());
        });
    }
    // Without a reading, the version text of an earlier call stays.
    if (shell)
        ieVersion_ = InternetExplorerText(*shell);
}

// Refills the list and returns the root of the first drive whose type text contains "hard drive",
// or an empty text. The choice rests on the wording of DriveTypeText, so a change there changes
// which drive CollectProcessor selects. A failed reading leaves the list empty, not with its old
// rows.
QString clsGather::GatherDriveList()
{
    QList<DriveEntry> drives;
    quietly([&] { drives = source_->drives(); });
    if (frmCollection_)
        frmCollection_->lstDrive()->clear();
    QString firstHardDrive;
    for (const DriveEntry& d : drives) {
        const QString type = DriveTypeText(d.kind, d.root);
        if (firstHardDrive.isEmpty() &&
            type.contains(QLatin1String("hard drive"), Qt::CaseInsensitive))
            firstHardDrive = d.root;
        if (frmCollection_)
            frmCollection_->addDrive(d.root + QStringLiteral("  ") + type, d.root);
    }
    return firstHardDrive;
}

qint64 clsGather::GetDiskSpaceTotal(const QString& sDrive)
{
    std::optional<DiskSpace> s;
    quietly([&] { s = source_->diskSpace(sDrive); });
    return s ? currency(s->total) : 0;
}

// This is the free space of the whole disk, while GetDiskSpaceUsed works from what the user may
// still take. With total 1000, free 300 and 250 available to the user, free is 300 and used is
// 750, so the two need not add up to the total.
qint64 clsGather::GetDiskSpaceFree(const QString& sDrive)
{
    std::optional<DiskSpace> s;
    quietly([&] { s = source_->diskSpace(sDrive); });
    return s ? currency(s->free) : 0;
}

qint64 clsGather::GetDiskSpaceUsed(const QString& sDrive)
{
    std::optional<DiskSpace> s;
    quietly([&] { s = source_->diskSpace(sDrive); });
    // Keeps the subtraction below from going under zero, which as unsigned bytes would turn into a
    // huge number.
    if (!s || s->availableToUser > s->total)
        return 0;
    // Total less what this user may still use, so quotas count as used.
    return currency(s->total) == 0 ? 0 : currency(s->total - s->availableToUser);
}

void clsGather::ShowDriveSpace(const QString& sDrive, frmCollect* fCollect)
{
    const qint64 total = GetDiskSpaceTotal(sDrive);
    const qint64 free = GetDiskSpaceFree(sDrive);
    if (fCollect) {
        setText(fCollect->lblInfo(20), BytesText(total));
        setText(fCollect->lblInfo(21), BytesText(free));
        setText(fCollect->lblInfo(22), BytesText(GetDiskSpaceUsed(sDrive)));
        // The test avoids a division by zero. With a total of 0 the ratio is 0, so bar 1 vanishes
        // and bar 2 takes the full width.
        const double ratio = total == 0 ? 0.0 : double(free) / double(total);
        // Bar 0 is the scale that the other two divide between them. At 1770 twips and a quarter
        // of the disk free, bar 1 gets 442.5 and bar 2 the remaining 1327.5.
        const float full = fCollect->shDisk(0)->twipsWidth();
        fCollect->shDisk(1)->setTwipsWidth(float(full * ratio));
        fCollect->shDisk(2)->setTwipsWidth(full - fCollect->shDisk(1)->twipsWidth());
    }
    // The kept texts come from fresh readings and are set without a window too.
    driveSpace_ = BytesText(GetDiskSpaceTotal(sDrive));
    driveSpaceFree_ = BytesText(GetDiskSpaceFree(sDrive));
    driveUsed_ = BytesText(GetDiskSpaceUsed(sDrive));
}

void clsGather::ShowDriveVolume(const QString& sDrive, frmCollect* fCollect)
{
    std::optional<VolumeFacts> v;
    quietly([&] { v = source_->volume(sDrive); });
    // These are the values for a volume that could not be read: a label of 14 blanks and no
    // serial. A volume that was read but has no serial shows the "not available" text in the
    // window, while the kept serial stays empty.
    QString label = QString(14, QLatin1Char(' '));
    QString serial;
    QString serialShown;
    if (v) {
        label = v->label.trimmed().isEmpty() ? QStringLiteral("(no label)") : v->label;
        if (v->serial)
            serial = SerialText(*v->serial);
        serialShown = v->serial ? serial : NotAvailable();
    }
    if (fCollect) {
        setText(fCollect->lblInfo(24), label);
        setText(fCollect->lblInfo(23), serialShown);
    }
    driveVolumeName_ = label;
    driveSerialNo_ = serial;
}

// Answers a double-click in the drive list. The kept drive texts move to that drive as well, so
// the properties then describe the drive last shown, not the first hard drive.
void clsGather::frmCollection_RefreshDriveStats(frmCollect* fCollect, const QString& sDrive)
{
    ShowDriveSpace(sDrive, fCollect);
    ShowDriveVolume(sDrive, fCollect);
}

void clsGather::frmCollection_RefreshMemory(frmCollect* fCollect)
{
    ShowMemoryStatus(fCollect);
}

// Runs in the gathering run and again on each timer tick. When the memory cannot be read, the
// window says so on labels 26 to 35, but the kept texts stay as they were.
void clsGather::ShowMemoryStatus(frmCollect* fCollect)
{
    std::optional<MemoryFacts> m;
    quietly([&] { m = source_->memory(); });
    if (m) {
        const QString load = QString::number(m->load) + QLatin1Char('%');
        if (fCollect) {
            // Each figure and percentage under its own caption.
            setText(fCollect->lblInfo(32), KbText(m->totalPhysical));
            setText(fCollect->lblInfo(31), KbText(m->availablePhysical));
            setText(fCollect->lblInfo(30), KbText(m->totalPageFile));
            setText(fCollect->lblInfo(29), KbText(m->availablePageFile));
            setText(fCollect->lblInfo(28), KbText(m->totalVirtual));
            setText(fCollect->lblInfo(27), KbText(m->availableVirtual));
            setText(fCollect->lblInfo(26), load);
        }
        totalRAM_ = KbText(m->totalPhysical);
        availRAM_ = KbText(m->availablePhysical);
        memLoad_ = load;
        totalVirtualMemory_ = KbText(m->totalPageFile);
        if (fCollect) {
            // A percentage of nothing is left as it was.
            auto percent = [&](int index, quint64 part, quint64 whole) {
                if (whole != 0)
                    setText(fCollect->lblInfo(index), PercentText(double(part) / double(whole)));
            };
            // PercentText is given a fraction: 4 GB available of 16 GB goes in as 0.25.
            percent(33, m->availablePhysical, m->totalPhysical);
            percent(34, m->availablePageFile, m->totalPageFile);
            percent(35, m->availableVirtual, m->totalVirtual);
        }
    } else if (fCollect) {
        for (int i = 26; i <= 35; ++i)
            setText(fCollect->lblInfo(i), NotAvailable());
    }
    // Taken even when the memory reading failed. Each call moves the starting point of the next,
    // so the timer's figure covers the time since the tick before.
    const int cpu = GetCPULoad();
    if (fCollect)
        setText(fCollect->lblInfo(36), QString::number(cpu) + QLatin1Char('%'));
    // Waiting window events are not delivered here: a refresh never runs
    // inside another.
}

int clsGather::GetCPULoad()
{
    std::optional<ProcessorTimes> now;
    quietly([&] { now = source_->processorTimes(); });
    // A failed reading leaves the earlier one in place, so the next successful call measures from
    // there.
    if (!now)
        return 0;
    // The counters run from start-up, so the load comes from the difference of two readings, and
    // zeros stand in for the missing first one. From busy 200 of 1000 to busy 260 of 1200 is 60 of
    // 200, or 30 percent. A host's own call shares this starting point with the timer.
    const ProcessorTimes before = lastTimes_.value_or(ProcessorTimes{});
    lastTimes_ = now;
    int load = 0;
    // Equal totals would divide by zero, and counters that ran backwards would give a meaningless
    // share; both leave the load at 0. The new reading is already stored, so the next call
    // recovers.
    if (now->total > before.total && now->busy >= before.busy)
        load = int(std::lround(100.0 * double(now->busy - before.busy) /
                               double(now->total - before.total)));
    // Busy time may have grown by more than the total, which would push the gauge past its frame.
    load = std::clamp(load, 0, 100);
    // Bar 0 gives the full width: 30 percent of 1500 twips is 450.
    if (frmCollection_)
        frmCollection_->shMem(1)->setTwipsWidth(
            float(load * 0.01 * frmCollection_->shMem(0)->twipsWidth()));
    return load;
}

// Asked of the source at each call and not kept; a throw reaches the caller.
QString clsGather::UserName() const
{
    return source_->userName();
}

QString clsGather::DLLVersion() const
{
    return VersionText(VersionMajor, VersionMinor, VersionRevision);
}

} // namespace marlute
