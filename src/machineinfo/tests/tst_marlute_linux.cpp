/*
 * Checks the machineinfo readers by feeding them fixed samples of Linux system text and comparing
 * the parsed facts with values worked out by hand. Most tests call one free function, while some
 * chain two, such as a parsed os-release or cpuinfo passed on to the function that derives the
 * final answer. Missing or unusable input is mostly expected to give an empty optional instead of
 * a zero. The last test differs: it runs LinuxFacts on the live system, so it can only assert
 * loose bounds.
 */
#include "machineinfo/LinuxFacts.h"

#include <QTest>

using namespace marlute;
using namespace marlute::readers;

// Lets std::optional<int> be a test data column, which QTest stores through the meta-type system.
// It has to stand at global scope, before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(std::optional<int>)

class TestMarluteLinux : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each private slot as a test, except that a slot ending in _data fills the table
    // for the slot of the same name without the suffix. Renaming one of a pair means renaming
    // both.
    void processorType_data();
    void processorType();
    void cpuInfo();
    void speed_data();
    void speed();
    void playbackDevices();
    void osVersion_data();
    void osVersion();
    void uptime();
    void mounts();
    void kinds_data();
    void kinds();
    void serialFromUuid_data();
    void serialFromUuid();
    void memInfo();
    void procStat();
    void thisMachine();
};

void TestMarluteLinux::processorType_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<std::optional<int>>("type");
    QTest::newRow("x86_64") << "x86_64" << std::optional<int>(8664);
    // The result is not just the digits of the name: i686 gives 586, while i386 gives 386.
    QTest::newRow("i686") << "i686" << std::optional<int>(586);
    QTest::newRow("i386") << "i386" << std::optional<int>(386);
    QTest::newRow("arm") << "aarch64" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
}

void TestMarluteLinux::processorType()
{
    QFETCH(QString, machine);
    QFETCH(std::optional<int>, type);
    QCOMPARE(ProcessorType(machine), type);
}

void TestMarluteLinux::cpuInfo()
{
    // Two processors: the first one's block counts.
    const QString text = "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 26\n"
                         "model\t\t: 2\nmodel name\t: AMD EPYC\nstepping\t: 1\n"
                         "cpu MHz\t\t: 2096.035\n\nprocessor\t: 1\ncpu family\t: 25\n"
                         "model\t\t: 9\nstepping\t: 7\n";
    const CpuInfo info = ParseCpuInfo(text);
    QCOMPARE(info.family, std::optional<int>(26));
    QCOMPARE(info.model, std::optional<int>(2));
    QCOMPARE(info.stepping, std::optional<int>(1));
    QCOMPARE(info.mhz, std::optional<double>(2096.035));
    // The revision holds the model in the high byte and the stepping in the low one: 2 * 256 + 1 =
    // 513. The family takes no part in the value.
    QCOMPARE(Revision(info), std::optional<qint16>(2 * 256 + 1));

    // A model above 127 makes a negative 16-bit revision, as the class reads it.
    const CpuInfo high = ParseCpuInfo("cpu family\t: 6\nmodel\t\t: 143\nstepping\t: 8\n");
    // 143 * 256 + 8 = 36616 does not fit in a qint16, so the same bits read as signed give 36616 -
    // 65536 = -28920.
    QCOMPARE(Revision(high), std::optional<qint16>(qint16(quint16(143 * 256 + 8))));

    // Off x86 there is neither family nor model.
    const CpuInfo arm =
        ParseCpuInfo("processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\n");
    QVERIFY(!arm.family);
    QVERIFY(!Revision(arm));
}

void TestMarluteLinux::speed_data()
{
    QTest::addColumn<QString>("cpufreq");
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<std::optional<int>>("mhz");
    // The cpufreq text is in kHz, so 3600000 becomes 3600 MHz, and the 1200.5 from cpuinfo is
    // ignored.
    QTest::newRow("cpufreq wins") << "3600000\n"
                                  << "cpu MHz\t: 1200.5\n"
                                  << std::optional<int>(3600);
    // The fraction is rounded, not cut off: 2096.535 becomes 2097.
    QTest::newRow("cpu MHz without cpufreq") << ""
                                             << "cpu MHz\t: 2096.535\n"
                                             << std::optional<int>(2097);
    QTest::newRow("neither") << ""
                             << "processor\t: 0\n"
                             << std::optional<int>();
}

void TestMarluteLinux::speed()
{
    QFETCH(QString, cpufreq);
    QFETCH(QString, cpuinfo);
    QFETCH(std::optional<int>, mhz);
    QCOMPARE(SpeedMHz(cpufreq, ParseCpuInfo(cpuinfo)), mhz);
}

void TestMarluteLinux::playbackDevices()
{
    const QString pcm = "00-00: ALC892 Analog : ALC892 Analog : playback 1 : capture 1\n"
                        "00-01: ALC892 Digital : ALC892 Digital : playback 1\n"
                        "00-02: ALC892 Alt Analog : ALC892 Alt Analog : capture 1\n"
                        "01-03: HDMI 0 : HDMI 0 : playback 1\n";
    // Four lines but three devices, because 00-02 offers capture only. A line with both playback
    // and capture counts once.
    QCOMPARE(PlaybackDevices(pcm), 3);
    QCOMPARE(PlaybackDevices(QString()), 0);
}

void TestMarluteLinux::osVersion_data()
{
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("servicePack");
    const QString debian =
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
        "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\n# a comment\nID=debian\n";
    // The kernel release is split at its first two dots: 6, 1, and the whole remainder
    // "0-18-amd64" as the build, without the trailing newline. The service pack comes from
    // VERSION, not VERSION_ID.
    QTest::newRow("debian") << debian << "6.1.0-18-amd64\n"
                            << "Debian GNU/Linux 12 (bookworm)" << 6 << 1 << "0-18-amd64"
                            << "12 (bookworm)";
    // With no third part in the release, the build is empty and major and minor still parse.
    QTest::newRow("plain release") << debian << "5.15"
                                   << "Debian GNU/Linux 12 (bookworm)" << 5 << 15 << ""
                                   << "12 (bookworm)";
    // NAME stands in when PRETTY_NAME is absent. VERSION_ID alone does not fill the service pack,
    // so that stays empty.
    QTest::newRow("single quotes, no pretty name") << "NAME='Alpine Linux'\nVERSION_ID=3.19.1\n"
                                                   << "6.6.14-0-lts"
                                                   << "Alpine Linux" << 6 << 6 << "14-0-lts"
                                                   << "";
    // After the C++ escapes, the parser sees a backslash before each inner quote. Those quotes
    // must not end the value, and the backslashes must go.
    QTest::newRow("escaped quote") << "PRETTY_NAME=\"The \\\"Best\\\" OS\"\n"
                                   << "4.19.0"
                                   << "The \"Best\" OS" << 4 << 19 << "0"
                                   << "";
}

void TestMarluteLinux::osVersion()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, kernel);
    const OsVersion v = OsVersionFrom(ParseOsRelease(osRelease), kernel);
    QTEST(v.name, "name");
    QTEST(v.major, "major");
    QTEST(v.minor, "minor");
    QTEST(v.build, "build");
    QTEST(v.servicePack, "servicePack");
    // Not one of the Windows families, so no version test answers True.
    QVERIFY(!v.platformId);
}

void TestMarluteLinux::uptime()
{
    // Only the first number counts, in seconds: 12345.67 s is 12345670 ms.
    QCOMPARE(UptimeMs("12345.67 45678.90\n"), std::optional<qint64>(12345670));
    QCOMPARE(UptimeMs(""), std::optional<qint64>());
}

void TestMarluteLinux::mounts()
{
    const QString text = "proc /proc proc rw,nosuid 0 0\n"
                         "sysfs /sys sysfs rw 0 0\n"
                         "/dev/sda2 / ext4 rw,relatime 0 0\n"
                         "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                         "tmpfs /run tmpfs rw,size=100k 0 0\n"
                         "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"
                         "server:/export /mnt/nfs nfs4 rw 0 0\n"
                         "/dev/sr0 /media/cdrom iso9660 ro 0 0\n";
    const QList<Mount> mounts = ParseMounts(text);
    QStringList points;
    for (const Mount& m : mounts)
        points << m.mountPoint;
    // Three of the eight lines, proc, sysfs and cgroup2, are dropped, while tmpfs stays. File
    // order is kept, and \040 is decoded to a space. A mismatch here ends the test, so the indexes
    // below are reached only with all five entries present.
    QCOMPARE(points, (QStringList{"/", "/run", "/media/my stick", "/mnt/nfs", "/media/cdrom"}));
    QCOMPARE(mounts[0].device, QStringLiteral("/dev/sda2"));
    QCOMPARE(mounts[2].fsType, QStringLiteral("vfat"));
}

void TestMarluteLinux::kinds_data()
{
    QTest::addColumn<QString>("fsType");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<int>("kind");
    QTest::newRow("ext4") << "ext4" << false << int(FixedDrive);
    QTest::newRow("overlay root") << "overlay" << false << int(FixedDrive);
    QTest::newRow("usb stick") << "vfat" << true << int(RemovableDrive);
    QTest::newRow("nfs") << "nfs4" << false << int(RemoteDrive);
    QTest::newRow("cifs") << "cifs" << false << int(RemoteDrive);
    QTest::newRow("sshfs") << "fuse.sshfs" << false << int(RemoteDrive);
    // The file system type outranks the removable flag for discs: iso9660 with true is still a
    // CdRomDrive, and so is udf with false.
    QTest::newRow("cd") << "iso9660" << true << int(CdRomDrive);
    QTest::newRow("dvd") << "udf" << false << int(CdRomDrive);
    QTest::newRow("tmpfs") << "tmpfs" << false << int(RamDisk);
    QTest::newRow("ramfs") << "ramfs" << false << int(RamDisk);
    QTest::newRow("squashfs") << "squashfs" << false << int(UnknownDrive);
}

void TestMarluteLinux::kinds()
{
    QFETCH(QString, fsType);
    QFETCH(bool, removable);
    QFETCH(int, kind);
    QCOMPARE(int(KindOf(fsType, removable)), kind);
}

void TestMarluteLinux::serialFromUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<std::optional<int>>("serial");
    // 0x9C3A00F1 is above the int maximum, so the column holds it as a negative number; the test
    // casts it back to quint32 before comparing.
    QTest::newRow("fat") << "9C3A-00F1" << std::optional<int>(int(0x9C3A00F1u));
    QTest::newRow("lower case") << "0012-abcd" << std::optional<int>(0x0012ABCD);
    // Only the short form of four hex digits, a dash and four more yields a serial here. The long
    // UUID and the 16 digits without a dash yield none.
    QTest::newRow("ext4") << "1b4e28ba-2fa1-11d2-883f-0016d3cca427" << std::optional<int>();
    QTest::newRow("ntfs") << "5A3C1D2E3C1D07F1" << std::optional<int>();
}

void TestMarluteLinux::serialFromUuid()
{
    QFETCH(QString, uuid);
    QFETCH(std::optional<int>, serial);
    const auto read = SerialFromUuid(uuid);
    // Presence is compared first, so that a missing result fails here and is not dereferenced
    // below.
    QCOMPARE(read.has_value(), serial.has_value());
    if (serial)
        QCOMPARE(*read, quint32(*serial));
}

void TestMarluteLinux::memInfo()
{
    const QString text = "MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
                         "MemAvailable:    4000000 kB\nSwapTotal:       2000000 kB\n"
                         "SwapFree:        1500000 kB\nCommitLimit:    10000000 kB\n"
                         "Committed_AS:    7500000 kB\n";
    const auto m = ParseMemInfo(text);
    QVERIFY(m);
    QCOMPARE(m->totalPhysical, 16000000ULL * 1024);
    // Available memory is taken from MemAvailable, not MemFree, and kB are turned into bytes by
    // 1024.
    QCOMPARE(m->availablePhysical, 4000000ULL * 1024);
    QCOMPARE(m->totalPageFile, 2000000ULL * 1024);
    QCOMPARE(m->availablePageFile, 1500000ULL * 1024);
    QCOMPARE(m->totalVirtual, 10000000ULL * 1024);
    // CommitLimit less Committed_AS: 10000000 - 7500000 = 2500000 kB.
    QCOMPARE(m->availableVirtual, 2500000ULL * 1024);
    // Percentage of physical memory in use: (16000000 - 4000000) / 16000000 = 75.
    QCOMPARE(m->load, 75);

    // More committed than the limit leaves nothing, not a wrapped number.
    const auto over = ParseMemInfo("MemTotal: 100 kB\nMemAvailable: 100 kB\nCommitLimit: 10 kB\n"
                                   "Committed_AS: 20 kB\n");
    QCOMPARE(over->availableVirtual, 0ULL);
    QCOMPARE(over->load, 0);
    QVERIFY(!ParseMemInfo(QString()));
}

void TestMarluteLinux::procStat()
{
    const auto t =
        ParseProcStat("cpu  100 5 50 800 40 3 2 0 10 0\ncpu0 50 2 25 400 20 1 1 0 5 0\n");
    QVERIFY(t);
    // The first eight fields of the "cpu" line add up to 1000. The ninth, 10, is guest time, which
    // the kernel already counts in user time, so adding it would count it twice.
    QCOMPARE(t->total, 1000ULL);
    // Busy is the total without idle and iowait: 1000 - 800 - 40 = 160.
    QCOMPARE(t->busy, 160ULL);
    QVERIFY(!ParseProcStat("intr 1 2 3\n"));
}

void TestMarluteLinux::thisMachine()
{
    LinuxFacts facts;
    const ProcessorFacts p = facts.processor();
    QVERIFY(p.count >= 1);
    const auto v = facts.osVersion();
    QVERIFY(v && !v->name.isEmpty());
    // A missing uptime becomes 0 and so fails the same check.
    QVERIFY(facts.uptimeMs().value_or(0) > 0);
    const auto m = facts.memory();
    QVERIFY(m && m->totalPhysical > 0);
    QVERIFY(facts.processorTimes());
    // Linux has no such version to report, so an empty result is the expected answer.
    QVERIFY(!facts.shellLibraryVersion());
    // The root is listed, and its space can be read.
    bool root = false;
    for (const DriveEntry& d : facts.drives())
        root = root || d.root == QLatin1String("/");
    QVERIFY(root);
    const auto space = facts.diskSpace(QStringLiteral("/"));
    QVERIFY(space && space->total > 0 && space->free <= space->total);
    // A path that is no mount point must give no value, not a size of zero.
    QVERIFY(!facts.diskSpace(QStringLiteral("/no/such/mount")));
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestMarluteLinux)
#include "tst_marlute_linux.moc"
