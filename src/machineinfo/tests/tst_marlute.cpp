/*
 * Checks the gathering class and its window against a fake source of facts: the label texts, the
 * read-only properties and the bar widths. A typical test writes figures into the fake, runs a
 * full gathering without showing the window, then reads labels by index and compares them with the
 * strings the object stored. The fake stays reachable after the object has taken it over, so a
 * test can change a fact and gather again or call a single step. Message texts go to a recording
 * hook that is set anew before each test function or data row. The last test differs: it loads the
 * built library, creates the object by name and reads the real machine through the meta-object.
 */
#include "machineinfo/FactTexts.h"
#include "machineinfo/Marlute.h"
#include "machineinfo/clsGather.h"
#include "machineinfo/frmCollect.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace marlute;

namespace
{

// Facts as a test sets them.
struct FakeFacts : FactsSource {
    // In order: processor count, type, level, revision, speed in MHz. The revision packs two
    // bytes: 2049 is 8 * 256 + 1, shown as model 8, stepping 1.
    ProcessorFacts cpu{2, 586, 6, qint16(2049), 0};
    // When set, processor() throws this instead of returning, which is how a test makes a
    // gathering step fail.
    std::optional<Failure> cpuFailure;
    // Width and height in pixels, bits per pixel, refresh rate in hertz.
    DisplayFacts screen{1024, 768, 32, 75};
    int dpi = 96;
    // A count of devices; the object reports wave support for anything above 0.
    int waves = 1;
    // Platform, major, minor, build, service pack, and the system's own name if it has one. An
    // empty optional stands for a version that could not be read, which gives other texts than a
    // version without a platform.
    std::optional<OsVersion> os = OsVersion{2, 5, 0, "2195", "Service Pack 4", {}};
    // 36 hours in milliseconds, 129,600,000. startupMoment subtracts the same 36 hours, in
    // seconds, so the two must change together.
    std::optional<qint64> uptime = 36LL * 3600 * 1000;
    // Major, minor and build, then the platform the library was built for.
    std::optional<ShellLibraryVersion> shell = ShellLibraryVersion{6, 0, 2800, 2};
    std::optional<QString> strength = QStringLiteral("128-bit strong encryption");
    QList<DriveEntry> driveList;
    // Total, available and free bytes by root. The key must equal the root in driveList exactly; a
    // root without an entry acts as a drive that is not ready.
    QHash<QString, DiskSpace> space;
    QHash<QString, VolumeFacts> volumes;
    // Load in percent, then three pairs of total and available bytes: physical memory, page file,
    // virtual memory.
    std::optional<MemoryFacts> mem = MemoryFacts{57, 1073741824, 536870912, 0, 0, 2048, 1024};
    // Running totals of busy time and all time, consumed from the front by processorTimes().
    QList<ProcessorTimes> times;
    // Lets a test prove that one refresh makes exactly one reading.
    int memoryReads = 0;

    ProcessorFacts processor() override
    {
        // Thrown from inside the gathering step, so the object's own handling of a Failure is what
        // gets exercised.
        if (cpuFailure)
            throw *cpuFailure;
        return cpu;
    }
    DisplayFacts display(QWidget*) override { return screen; }
    int logicalDpi() override { return dpi; }
    int waveOutputDevices() override { return waves; }
    std::optional<OsVersion> osVersion() override { return os; }
    std::optional<qint64> uptimeMs() override { return uptime; }
    std::optional<ShellLibraryVersion> shellLibraryVersion() override { return shell; }
    std::optional<QString> encryptionStrength() override { return strength; }
    QList<DriveEntry> drives() override { return driveList; }
    std::optional<DiskSpace> diskSpace(const QString& root) override
    {
        // Asked for explicitly because QHash::value() would return a default entry for an unknown
        // root, which could not be told from a drive that was read.
        if (!space.contains(root))
            return std::nullopt;
        return space.value(root);
    }
    std::optional<VolumeFacts> volume(const QString& root) override
    {
        if (!volumes.contains(root))
            return std::nullopt;
        return volumes.value(root);
    }
    std::optional<MemoryFacts> memory() override
    {
        // Counted before the result is looked at, so a reading that yields nothing counts too.
        ++memoryReads;
        return mem;
    }
    std::optional<ProcessorTimes> processorTimes() override
    {
        // An empty list stands for a system that gives no processor figures, a case apart from a
        // reading that shows no progress.
        if (times.isEmpty())
            return std::nullopt;
        // The last entry is never removed, so later calls repeat it and look like readings between
        // which no time passed. With a single entry, each call returns the same totals.
        return times.size() == 1 ? times.first() : times.takeFirst();
    }
    // A fixed name, so that propertiesBeforeGathering can compare it on any machine.
    QString userName() override { return QStringLiteral("Administrator"); }
};

struct Box {
    QString text;
    QString title;
};
// Global because the hook is a plain function with no object to keep results in. init() empties
// it, so a count seen in a test belongs to that test.
QList<Box> boxes;

// Takes the place of a message box: a failing run leaves an entry here and goes on without waiting
// for a user.
void recordBox(const QString& text, const QString& title)
{
    boxes.append({text, title});
}

// A class over a fake whose facts the test may still change.
struct Gather {
    // Must stay declared before object: members are initialised in the order of declaration, and
    // object is built from this pointer.
    FakeFacts* facts = new FakeFacts;
    // The unique_ptr hands the fake over, so facts is only a borrowed pointer. Don't delete it,
    // and don't use it once object is gone.
    clsGather object{std::unique_ptr<FactsSource>(facts)};

    // Null until the first gathering has run, as propertiesBeforeGathering checks. info() and
    // cpu() go through it unchecked, so they may be called only after gather().
    frmCollect* window() const { return object.frmCollection(); }
    // The index must belong to an existing label: lblInfo() returns null for an unknown one, and
    // the text is read from it directly.
    QString info(int i) const { return window()->lblInfo(i)->text(); }
    QString cpu(int i) const { return window()->lblCPU(i)->text(); }
    // The false keeps the window from being shown modally. The labels are filled all the same, so
    // tests read them without running an event loop.
    void gather() { object.GatherAllInformation(false); }
};

} // namespace

using StringMap = QMap<int, QString>;
// Test data columns are kept as QVariant, so the types used in addColumn and QFETCH must be known
// to the meta-type system. The macro specialises a Qt template and has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(marlute::ProcessorFacts)
Q_DECLARE_METATYPE(marlute::DisplayFacts)
Q_DECLARE_METATYPE(marlute::MemoryFacts)

class TestMarlute : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before each test function, and again before each row of a
    // data-driven one.
    void init();
    void membersInTheirOrder();
    void propertiesBeforeGathering();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test runs once per row. Renaming one of the two breaks the pair.
    void processor_data();
    void processor();
    void screenFontAndWave_data();
    void screenFontAndWave();
    void windowsVersion_data();
    void windowsVersion();
    void startupMoment();
    void browserGroup_data();
    void browserGroup();
    void driveTypeTexts_data();
    void driveTypeTexts();
    void driveListShowsFirstHardDrive();
    void driveListWithoutHardDrive();
    void driveSpace_data();
    void driveSpace();
    void driveVolume_data();
    void driveVolume();
    void doubleClickShowsThatDrive();
    void memory_data();
    void memory();
    void processorLoad();
    void windowAfterLoading();
    void labelFonts();
    void refreshInterval_data();
    void refreshInterval();
    void typingAppliesAtEachKeystroke();
    void timerTickRefreshesMemory();
    void modalWindowIsReused();
    void failureEndsTheRunWithABox();
    void createdByNameFromTheLoadedLibrary();
};

void TestMarlute::init()
{
    // The expected texts hold digit groups such as "4,000 bytes" and the date "3/4/26 5:05:09 PM",
    // which depend on the locale. Fixing it keeps them independent of the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    boxes.clear();
    // Set again each time because the last test takes the hook away.
    SetMessageHook(recordBox);
}

// Pins the names and the order of what the class offers through its meta-object. Moving, renaming
// or adding an invokable method or a property makes this fail, even when the C++ callers still
// compile.
void TestMarlute::membersInTheirOrder()
{
    const QMetaObject& meta = clsGather::staticMetaObject;
    QStringList methods;
    // Starting at the offset leaves out what QObject contributes. The type filter below it drops
    // signals and slots, so only invokable methods are compared. A default argument would list a
    // method twice, since moc records the shorter form as well.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Method)
            methods << QString::fromLatin1(meta.method(i).name());
    QCOMPARE(methods, (QStringList{"ShowSystemSettings", "CollectProcessor", "GatherAllInformation",
                                   "IsScreenFontSmall", "DetermineScreen", "DetermineWave",
                                   "IsWin95", "IsWin98", "IsWinME", "IsWinNT4", "IsWin2000",
                                   "GetWinVer", "GatherInternetExplorer", "GetDiskSpaceFree",
                                   "GetDiskSpaceUsed", "GetCPULoad"}));
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        // Properties are results to be read; a caller must not be able to set one.
        QVERIFY(!meta.property(i).isWritable());
        properties << QString::fromLatin1(meta.property(i).name());
    }
    QCOMPARE(properties,
             (QStringList{"GatherDriveVolumeName", "GatherDriveSerialNo", "GatherWindowsVersion",
                          "GatherDriveSpace", "GatherDriveSpaceFree", "GatherDriveUsed",
                          "GatherFontSize", "GatherFontDPI", "GatherScreenColors",
                          "GatherScreenResolution", "IsWaveSupported", "GatherIE_Version",
                          "GatherTotalRAM", "CurrentAvailRAM", "CurrentMEMLoad",
                          "GatherTotalVirtualMemory", "FullWinVersion", "UserName", "DLLVersion"}));
}

// Reads the properties of an object that has gathered nothing. They must be empty except for three
// that have an answer from the start, and reading them must not create the window.
void TestMarlute::propertiesBeforeGathering()
{
    Gather g;
    const QMetaObject& meta = clsGather::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta.property(i).name());
        const QVariant value = meta.property(i).read(&g.object);
        // The user name, the library version and the wave flag are the exceptions. The flag is a
        // bool, so its text would be "false" rather than empty.
        if (name == QLatin1String("UserName"))
            QCOMPARE(value.toString(), QStringLiteral("Administrator"));
        else if (name == QLatin1String("DLLVersion"))
            QCOMPARE(value.toString(), QStringLiteral("1.04.00"));
        else if (name == QLatin1String("IsWaveSupported"))
            QCOMPARE(value.toBool(), false);
        else
            QVERIFY2(value.toString().isEmpty(), qPrintable(name));
    }
    QVERIFY(!g.window());
    // The load can be read without a window, and changes none.
    g.facts->times = {{30, 100}};
    // With no earlier reading, the totals themselves are used: 30 busy out of 100 is 30 percent.
    QCOMPARE(g.object.GetCPULoad(), 30);
    QVERIFY(!g.window());
    // The second and third parts are padded to at least two digits: 3 becomes "03", while 10 stays
    // as it is.
    QCOMPARE(texts::VersionText(2, 10, 3), QStringLiteral("2.10.03"));
}

// The labels column follows lblCPU 0 to 4: count, type, level, revision, speed.
void TestMarlute::processor_data()
{
    QTest::addColumn<ProcessorFacts>("facts");
    QTest::addColumn<QStringList>("labels");
    // A speed of 0 is not shown as "0 MHz" but gives the fixed text of the last label. A speed
    // that is absent gives "Not available" instead, as the last row shows.
    QTest::newRow("windows 98 machine")
        << ProcessorFacts{1, 586, 6, qint16(2049), 0}
        << QStringList{"1", "586 Pentium", "6 Intel Pentium Pro or Pentium II",
                       "2049 Model 8, Stepping 1", "MHz - WinNT/2000 Only"};
    // A type and a level without a known name are shown as bare numbers, with no trailing space.
    // 0x0201 is 513, so model 2, stepping 1.
    QTest::newRow("x86-64 machine")
        << ProcessorFacts{8, 8664, 15, qint16(0x0201), 2096}
        << QStringList{"8", "8664", "15", "513 Model 2, Stepping 1", "2096 MHz"};
    // 0x8F08 is 36616, which as a signed 16-bit value is 36616 - 65536 = -28920. The number is
    // shown signed, but the model must come from the high byte as unsigned: 0x8F is 143, and the
    // low byte gives stepping 8.
    QTest::newRow("negative revision")
        << ProcessorFacts{4, 486, 4, qint16(quint16(0x8F08)), 3600}
        << QStringList{"4", "486 486", "4 Intel 80486", "-28920 Model 143, Stepping 8", "3600 MHz"};
    // The lower edges: a revision of 0 is still a revision, and 1 is the smallest whole speed
    // shown as a figure.
    QTest::newRow("other types and levels")
        << ProcessorFacts{1, 21064, 3, qint16(0), 1}
        << QStringList{"1", "21064 Alpha", "3 Intel 80386", "0 Model 0, Stepping 0", "1 MHz"};
    // Empty optionals, not zeros: the four facts after the count are missing, and each label says
    // so.
    QTest::newRow("off x86, no speed")
        << ProcessorFacts{2, {}, {}, {}, {}}
        << QStringList{"2", "Not available", "Not available", "Not available", "Not available"};
}

void TestMarlute::processor()
{
    QFETCH(ProcessorFacts, facts);
    QFETCH(QStringList, labels);
    Gather g;
    g.facts->cpu = facts;
    g.gather();
    QStringList shown;
    // Collected into one list so that a mismatch is reported with the index of the label that
    // differs.
    for (int i = 0; i < 5; ++i)
        shown << g.cpu(i);
    QCOMPARE(shown, labels);
}

void TestMarlute::screenFontAndWave_data()
{
    QTest::addColumn<DisplayFacts>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("waves");
    QTest::addColumn<QStringList>("labels"); // lblInfo 0 to 5
    // What the object keeps is shorter than what the labels show: the colour name without the bit
    // count, the DPI without its unit.
    QTest::addColumn<QStringList>("stored"); // resolution, colours, DPI, font size
    QTest::addColumn<bool>("small");
    // 96 DPI is the value called small. A refresh rate of 0 means the hardware's default, and no
    // wave device turns both the text and the flag to the negative.
    QTest::newRow("16-bit, hardware refresh, no wave device")
        << DisplayFacts{800, 600, 16, 0} << 96 << 0
        << QStringList{"800 pixels",
                       "600 pixels",
                       "16 bits per pixel  (High Color)",
                       "0 hz  (Hardware default)",
                       "96dpi -Small Fonts",
                       "System does NOT support Wave Device."}
        << QStringList{"800x600", "(High Color)", "96", "Small Fonts"} << true;
    // 120 DPI is the value called large; 75 hertz counts as chosen by the user.
    QTest::newRow("true colour, 75 hz, large fonts")
        << DisplayFacts{1024, 768, 32, 75} << 120 << 2
        << QStringList{"1024 pixels",
                       "768 pixels",
                       "32 bits per pixel  (True Color)",
                       "75 hz  (User-selected)",
                       "120dpi -Large Fonts",
                       "System supports Wave Device."}
        << QStringList{"1024x768", "(True Color)", "120", "Large Fonts"} << false;
    // 15 bits have no colour name, so the label ends in its two separating spaces and the stored
    // name is empty. A rate of 1 counts as the default just like 0, and 144 DPI, being neither 96
    // nor 120, is custom.
    QTest::newRow("15 bits, refresh 1, custom fonts")
        << DisplayFacts{640, 480, 15, 1} << 144 << 1
        << QStringList{"640 pixels",           "480 pixels",
                       "15 bits per pixel  ",  "1 hz  (Hardware default)",
                       "144dpi -Custom Fonts", "System supports Wave Device."}
        << QStringList{"640x480", "", "144", "Custom Fonts"} << false;
    // Only 0 and 1 mean the default rate, so -1 is reported as user-selected with its sign kept.
    QTest::newRow("256 colours, negative refresh")
        << DisplayFacts{320, 200, 8, -1} << 96 << 1
        << QStringList{"320 pixels",
                       "200 pixels",
                       "8 bits per pixel  (256 Color)",
                       "-1 hz  (User-selected)",
                       "96dpi -Small Fonts",
                       "System supports Wave Device."}
        << QStringList{"320x200", "(256 Color)", "96", "Small Fonts"} << true;
    // Four bits per pixel give the 16-colour name. The size of 1 by 1 shows that the unit stays
    // plural.
    QTest::newRow("16 colours, 24 bits")
        << DisplayFacts{1, 1, 4, 60} << 96 << 1
        << QStringList{"1 pixels",
                       "1 pixels",
                       "4 bits per pixel  (16 Color)",
                       "60 hz  (User-selected)",
                       "96dpi -Small Fonts",
                       "System supports Wave Device."}
        << QStringList{"1x1", "(16 Color)", "96", "Small Fonts"} << true;
}

void TestMarlute::screenFontAndWave()
{
    QFETCH(DisplayFacts, screen);
    QFETCH(int, dpi);
    QFETCH(int, waves);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, stored);
    QFETCH(bool, small);
    Gather g;
    g.facts->screen = screen;
    g.facts->dpi = dpi;
    g.facts->waves = waves;
    g.gather();
    QStringList shown;
    for (int i = 0; i <= 5; ++i)
        shown << g.info(i);
    QCOMPARE(shown, labels);
    QCOMPARE((QStringList{g.object.GatherScreenResolution(), g.object.GatherScreenColors(),
                          g.object.GatherFontDPI(), g.object.GatherFontSize()}),
             stored);
    // True in the 96 DPI rows only; large and custom fonts both answer false.
    QCOMPARE(g.object.IsScreenFontSmall(), small);
    QCOMPARE(g.object.IsWaveSupported(), waves > 0);
}

void TestMarlute::windowsVersion_data()
{
    // An empty platform is a system outside the numbered ones, such as the Linux row, and not a
    // failed reading.
    QTest::addColumn<std::optional<int>>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("servicePack");
    QTest::addColumn<QString>("name");       // the system's own name, if any
    QTest::addColumn<QStringList>("labels"); // 6 to 10, 12
    QTest::addColumn<QString>("tests");      // 95 98 ME NT4 2000 as 0/1
    // Streams the values in the order of the addColumn calls above. Qt Test checks each value
    // against the type of its column, so a new column needs its place here too.
    auto row = [](const char* tag, std::optional<int> platform, int major, int minor,
                  const char* sp, const char* name, QStringList labels, const char* tests) {
        QTest::newRow(tag) << platform << major << minor << QString(sp) << QString(name) << labels
                           << QString(tests);
    };
    row("windows 95", 1, 4, 0, "", "", {"Windows 95", "4.0", "1234", "", "1", "95"}, "10000");
    // The service pack arrives as " A " and must be shown trimmed, in label 9 as well as in the
    // full version text.
    row("windows 98", 1, 4, 10, " A ", "", {"Windows 98", "4.10", "1234", "A", "1", "98"}, "01000");
    // Version 4.90 answers yes to both the 98 and the ME question, and its short name is still
    // "98". A caller that needs to tell them apart has to ask for ME.
    row("windows me", 1, 4, 90, "", "", {"Windows ME", "4.90", "1234", "", "1", "98"}, "01100");
    row("nt 4", 2, 4, 0, "Service Pack 6", "",
        {"Windows NT", "4.0", "1234", "Service Pack 6", "2", "NT4"}, "00010");
    row("windows 2000", 2, 5, 0, "", "", {"Windows NT", "5.0", "1234", "", "2", "NT5 (2000)"},
        "00001");
    // 5.1 is treated like 5.0: same short name, and the Windows 2000 question is answered with
    // yes.
    row("nt 5.1", 2, 5, 1, "", "", {"Windows NT", "5.1", "1234", "", "2", "NT5 (2000)"}, "00001");
    // From major version 6 on there is no short name, and all five questions are answered with no.
    row("nt 6 and above", 2, 6, 0, "", "", {"Windows NT", "6.0", "1234", "", "2", ""}, "00000");
    // Of the two version 3 rows for this platform, 3.51 has a short name and 3.2 has none. Neither
    // counts as NT 4.
    row("nt 3.51", 2, 3, 51, "", "", {"Windows NT", "3.51", "1234", "", "2", "NT3.51"}, "00000");
    row("nt 3.2", 2, 3, 2, "", "", {"Windows NT", "3.2", "1234", "", "2", ""}, "00000");
    row("win32s", 0, 3, 11, "", "", {"Win32s", "3.11", "1234", "", "0", "32s"}, "00000");
    // The system's own name replaces the one otherwise derived from the platform number. Label 10
    // reads "Not available", and 4.19 must not pass for Windows 95, 98 or NT 4 although its major
    // version is 4.
    row("linux", {}, 4, 19, "12 (bookworm)", "Debian GNU/Linux 12 (bookworm)",
        {"Debian GNU/Linux 12 (bookworm)", "4.19", "1234", "12 (bookworm)", "Not available", ""},
        "00000");
}

void TestMarlute::windowsVersion()
{
    QFETCH(std::optional<int>, platform);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, servicePack);
    QFETCH(QString, name);
    QFETCH(QStringList, labels);
    QFETCH(QString, tests);
    Gather g;
    g.facts->os = OsVersion{platform, major, minor, QStringLiteral("1234"), servicePack, name};
    g.gather();
    QCOMPARE((QStringList{g.info(6), g.info(7), g.info(8), g.info(9), g.info(10), g.info(12)}),
             labels);
    // The brackets stay even without a service pack: the first row gives "Windows 95 4.0 build
    // 1234 ()".
    const QString full = labels[0] + " " + labels[1] + " build 1234 (" + labels[3] + ")";
    QCOMPARE(g.info(11), full);
    QCOMPARE(g.object.FullWinVersion(), full);
    QCOMPARE(g.object.GatherWindowsVersion(), labels[0]);
    QCOMPARE(g.object.GetWinVer(), labels[5]);
    // Each bool becomes the digit 0 or 1, joined in the order of the tests column, so one
    // comparison covers the five answers.
    const QString answers =
        QString::number(g.object.IsWin95()) + QString::number(g.object.IsWin98()) +
        QString::number(g.object.IsWinME()) + QString::number(g.object.IsWinNT4()) +
        QString::number(g.object.IsWin2000());
    QCOMPARE(answers, tests);
}

void TestMarlute::startupMoment()
{
    Gather g;
    // The gathering reads the clock somewhere between the two moments, and the text has whole
    // seconds. Accepting the result for either moment keeps the test from failing when a second
    // ends in between.
    const QDateTime before = QDateTime::currentDateTime();
    g.gather();
    const QDateTime after = QDateTime::currentDateTime();
    // 36 hours of up time: a day and a half before now.
    const QString shown = g.info(25);
    QVERIFY2(shown == texts::GeneralDate(before.addSecs(-36 * 3600)) ||
                 shown == texts::GeneralDate(after.addSecs(-36 * 3600)),
             qPrintable(shown));
    // Month, day and hour have no leading zero, the year has two digits and the clock has twelve
    // hours: 17:05:09 becomes 5:05:09 PM.
    QCOMPARE(texts::GeneralDate(QDateTime(QDate(2026, 3, 4), QTime(17, 5, 9))),
             QStringLiteral("3/4/26 5:05:09 PM"));

    // An unreadable version leaves empty texts and platform 0.
    g.facts->os.reset();
    g.facts->uptime.reset();
    g.gather();
    // The full text is still put together from empty parts, which leaves two spaces on either side
    // of "build". Platform "0" here differs from "Not available", which is for a version that was
    // read but has no platform.
    QCOMPARE((QStringList{g.info(6), g.info(7), g.info(8), g.info(9), g.info(10), g.info(11)}),
             (QStringList{"", "", "", "", "0", "  build  ()"}));
    QCOMPARE(g.info(25), QStringLiteral("Not available"));
    // The first gathering had stored "Windows NT", so an empty string also shows that a failed
    // reading clears the old result.
    QCOMPARE(g.object.GatherWindowsVersion(), QString());
    QVERIFY(!g.object.IsWin98());
}

void TestMarlute::browserGroup_data()
{
    // One optional drives two cases: a value becomes the platform in the shell library's version,
    // and an empty one removes that version altogether.
    QTest::addColumn<std::optional<int>>("platform"); // none: no shell library
    QTest::addColumn<QStringList>("labels");          // 19, 13 to 17
    QTest::addColumn<QString>("stored");
    QTest::newRow("6.0.2800 for NT")
        << std::optional<int>(2) << QStringList{"Internet Explorer 6.0.2800", "6", "0", "2800", "2",
                                                "DLL built for Windows NT"}
        << "Internet Explorer 6.0.2800";
    QTest::newRow("for 95") << std::optional<int>(1)
                            << QStringList{"Internet Explorer 6.0.2800", "6", "0", "2800", "1",
                                           "DLL built for Windows 95"}
                            << "Internet Explorer 6.0.2800";
    // Platforms other than 1 and 2 keep their number in label 16 but have no description in label
    // 17.
    QTest::newRow("other platform")
        << std::optional<int>(3)
        << QStringList{"Internet Explorer 6.0.2800", "6", "0", "2800", "3", ""}
        << "Internet Explorer 6.0.2800";
    // The labels say "Not available", yet the stored version is empty, so a caller of the property
    // tests for an empty string and not for that text.
    QTest::newRow("no shell library")
        << std::optional<int>() << QStringList{"Not available", "Not available", "Not available",
                                               "Not available", "Not available", ""}
        << "";
}

void TestMarlute::browserGroup()
{
    QFETCH(std::optional<int>, platform);
    QFETCH(QStringList, labels);
    QFETCH(QString, stored);
    Gather g;
    if (platform)
        g.facts->shell = ShellLibraryVersion{6, 0, 2800, *platform};
    else
        g.facts->shell.reset();
    g.gather();
    QCOMPARE((QStringList{g.info(19), g.info(13), g.info(14), g.info(15), g.info(16), g.info(17)}),
             labels);
    QCOMPARE(g.object.GatherIE_Version(), stored);
    QCOMPARE(g.info(18), QStringLiteral("128-bit strong encryption"));
    g.facts->strength.reset();
    // Runs this one step alone. It must refresh the label in the existing window without a full
    // gathering, and replace the strength shown before.
    g.object.GatherInternetExplorer();
    QCOMPARE(g.info(18), QStringLiteral("Not available"));
}

void TestMarlute::driveTypeTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0 << "/proc"
                             << "The drive type cannot be determined";
    QTest::newRow("no root") << 1 << "/x"
                             << "The root directory does not exist";
    QTest::newRow("floppy a") << 2 << "a:\\"
                              << "Floppy drive";
    QTest::newRow("floppy b") << 2 << "b:\\"
                              << "Floppy drive";
    QTest::newRow("upper-case A") << 2 << "A:\\"
                                  << "Removable drive";
    QTest::newRow("removable mount") << 2 << "/media/stick"
                                     << "Removable drive";
    QTest::newRow("fixed") << 3 << "/"
                           << "Hard drive; can not be removed";
    QTest::newRow("remote") << 4 << "/mnt/nfs"
                            << "Remote (network) drive";
    QTest::newRow("cd") << 5 << "/media/cdrom"
                        << "CD-ROM drive";
    QTest::newRow("ram") << 6 << "/run"
                         << "RAM disk";
    // A kind above the known range gives an empty text rather than a failure.
    QTest::newRow("outside the table") << 7 << "/z"
                                       << "";
}

void TestMarlute::driveTypeTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, root);
    // QTEST fetches the expected value from the named column itself, which is why "text" is not
    // fetched above.
    QTEST(texts::DriveTypeText(kind, root), "text");
}

void TestMarlute::driveListShowsFirstHardDrive()
{
    Gather g;
    // Every entry contains "/": the entry kept with the root decides, and
    // the first fixed drive in list order wins over a larger one after it.
    g.facts->driveList = {{"/run", RamDisk},
                          {"/media/usb stick", RemovableDrive},
                          {"/", FixedDrive},
                          {"/home", FixedDrive}};
    // Available and free differ on purpose, 1000 and 1500 of 4000, so that the checks below can
    // tell which figure feeds which label.
    g.facts->space = {{"/", {4000, 1000, 1500}}, {"/home", {900000, 450000, 450000}}};
    g.facts->volumes = {{"/", {"ROOT", 0x9C3A00F1}}};
    // Thirty more entries, for 34 in all, so the list is checked well past the first few drives.
    for (int i = 0; i < 30; ++i)
        g.facts->driveList.append({QStringLiteral("/mnt/disk%1").arg(i), RemoteDrive});
    g.gather();
    QListWidget* list = g.window()->lstDrive();
    QCOMPARE(list->count(), 34);
    QCOMPARE(list->item(0)->text(), QStringLiteral("/run  RAM disk"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("/media/usb stick  Removable drive"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("/  Hard drive; can not be removed"));
    QCOMPARE(list->item(33)->text(), QStringLiteral("/mnt/disk29  Remote (network) drive"));
    QCOMPARE(list->currentRow(), 2);
    // Free space is the third figure, 1,500, but used space is the total less the available one:
    // 4000 - 1000 = 3,000. The two therefore need not add up to the total. The serial is two
    // hexadecimal halves joined by a dash.
    QCOMPARE((QStringList{g.info(20), g.info(21), g.info(22), g.info(24), g.info(23)}),
             (QStringList{"4,000 bytes", "1,500 bytes", "3,000 bytes", "ROOT", "9C3A-00F1"}));
    QCOMPARE((QStringList{g.object.GatherDriveSpace(), g.object.GatherDriveSpaceFree(),
                          g.object.GatherDriveUsed(), g.object.GatherDriveVolumeName(),
                          g.object.GatherDriveSerialNo()}),
             (QStringList{"4,000 bytes", "1,500 bytes", "3,000 bytes", "ROOT", "9C3A-00F1"}));
    QCOMPARE(g.object.GetDiskSpaceFree("/home"), 450000);
    QCOMPARE(g.object.GetDiskSpaceUsed("/home"), 450000);

    // The next gathering builds the list afresh.
    g.facts->driveList.resize(4);
    // The list pointer taken above is used again, so the window must survive a second gathering.
    // Without clearing, the count would be 34 + 4 = 38.
    g.gather();
    QCOMPARE(list->count(), 4);
}

void TestMarlute::driveListWithoutHardDrive()
{
    Gather g;
    g.facts->driveList = {{"/run", RamDisk}, {"/mnt/nfs", RemoteDrive}};
    g.gather();
    QCOMPARE(g.window()->lstDrive()->count(), 2);
    // With no fixed drive nothing is selected, and the other kinds are not taken as a substitute.
    QCOMPARE(g.window()->lstDrive()->currentRow(), -1);
    // "000" is the designed text of the labels: the drive step writes nothing when there is no
    // drive to show, and the stored strings stay empty.
    QCOMPARE((QStringList{g.info(20), g.info(21), g.info(22), g.info(23), g.info(24)}),
             (QStringList{"000", "000", "000", "000", "000"}));
    QCOMPARE(g.object.GatherDriveSpace(), QString());
    QCOMPARE(g.object.GatherDriveVolumeName(), QString());
    // The run went on to the version facts.
    QCOMPARE(g.info(6), QStringLiteral("Windows NT"));
}

void TestMarlute::driveSpace_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("available");
    QTest::addColumn<quint64>("free");
    QTest::addColumn<QStringList>("labels");
    // Widths in twips out of a full bar of 1770. The free bar gets its share of the total and the
    // used bar gets what remains.
    QTest::addColumn<double>("freeWidth");
    QTest::addColumn<double>("usedWidth");
    QTest::newRow("half free") << true << quint64(2000000) << quint64(1000000) << quint64(1000000)
                               << QStringList{"2,000,000 bytes", "1,000,000 bytes",
                                              "1,000,000 bytes"}
                               << 885.0 << 885.0;
    QTest::newRow("full drive") << true << quint64(1024) << quint64(0) << quint64(0)
                                << QStringList{"1,024 bytes", "0 bytes", "1,024 bytes"} << 0.0
                                << 1770.0;
    // Free is 600 of 1000, so its bar is 1770 * 0.6 = 1062 and the used bar is 1770 - 1062 = 708.
    // The used label is total less available, 1000 - 200 = 800, so bar and label rest on different
    // figures.
    QTest::newRow("quota: free and used exceed total")
        << true << quint64(1000) << quint64(200) << quint64(600)
        << QStringList{"1,000 bytes", "600 bytes", "800 bytes"} << 1062.0 << 708.0;
    // A total of 0 must not be divided by: the free bar is then empty and the used bar full.
    QTest::newRow("not ready") << false << quint64(0) << quint64(0) << quint64(0)
                               << QStringList{"0 bytes", "0 bytes", "0 bytes"} << 0.0 << 1770.0;
    // A currency figure counts ten-thousandths in a signed 64-bit integer, which ends at
    // 922,337,203,685,477.5807. This total is one byte past the last whole number that fits, so it
    // is shown as 0 and the bars act as for an empty total. The 5 free bytes fit and are kept.
    QTest::newRow("beyond a currency figure")
        << true << quint64(922337203685478ULL) << quint64(922337203685478ULL) << quint64(5)
        << QStringList{"0 bytes", "5 bytes", "0 bytes"} << 0.0 << 1770.0;
    QTest::newRow("largest currency figure")
        << true << quint64(922337203685477ULL) << quint64(0) << quint64(0)
        << QStringList{"922,337,203,685,477 bytes", "0 bytes", "922,337,203,685,477 bytes"} << 0.0
        << 1770.0;
}

void TestMarlute::driveSpace()
{
    QFETCH(bool, readable);
    QFETCH(quint64, total);
    QFETCH(quint64, available);
    QFETCH(quint64, free);
    QFETCH(QStringList, labels);
    QFETCH(double, freeWidth);
    QFETCH(double, usedWidth);
    Gather g;
    g.facts->driveList = {{"/data", FixedDrive}};
    // Leaving the entry out makes diskSpace() return nothing, which is the "not ready" row.
    if (readable)
        g.facts->space.insert("/data", {total, available, free});
    g.gather();
    QCOMPARE((QStringList{g.info(20), g.info(21), g.info(22)}), labels);
    QCOMPARE(g.object.GatherDriveSpaceFree(), labels[1]);
    // Bar 0 is the full width behind the other two and must not change with the figures.
    QCOMPARE(g.window()->shDisk(0)->twipsWidth(), 1770.0f);
    // QCOMPARE needs the same type on both sides, and the shape keeps single precision. It
    // compares floats with a small tolerance.
    QCOMPARE(g.window()->shDisk(1)->twipsWidth(), float(freeWidth));
    QCOMPARE(g.window()->shDisk(2)->twipsWidth(), float(usedWidth));
}

void TestMarlute::driveVolume_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("label");
    // An int because that is the optional type declared for test data; the test turns it back into
    // the unsigned serial.
    QTest::addColumn<std::optional<int>>("serial");
    QTest::addColumn<QStringList>("shown");  // labels 24, 23
    QTest::addColumn<QStringList>("stored"); // name, serial
    QTest::newRow("labelled") << true << "DATA" << std::optional<int>(0x0012ABCD)
                              << QStringList{"DATA", "0012-ABCD"}
                              << QStringList{"DATA", "0012-ABCD"};
    // 0xFFFF0001 does not fit a signed int and travels as -65535. The cast back to quint32
    // restores the same bits, and the text must show no sign.
    QTest::newRow("high serial") << true << "My Stick" << std::optional<int>(int(0xFFFF0001u))
                                 << QStringList{"My Stick", "FFFF-0001"}
                                 << QStringList{"My Stick", "FFFF-0001"};
    // A label of blanks counts as none, and the substitute text is stored as well as shown. A
    // missing serial is treated differently: the label says so, but the stored string is empty.
    QTest::newRow("unlabelled, no serial")
        << true << "  " << std::optional<int>() << QStringList{"(no label)", "Not available"}
        << QStringList{"(no label)", ""};
    // An unreadable volume gives fourteen blanks for the name, both shown and stored, and an empty
    // serial. It is thus distinct from a volume that was read and has no label.
    QTest::newRow("unreadable") << false << "" << std::optional<int>()
                                << QStringList{QString(14, ' '), ""}
                                << QStringList{QString(14, ' '), ""};
}

void TestMarlute::driveVolume()
{
    QFETCH(bool, readable);
    QFETCH(QString, label);
    QFETCH(std::optional<int>, serial);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);
    Gather g;
    g.facts->driveList = {{"/data", FixedDrive}};
    if (readable) {
        VolumeFacts v{label, {}};
        if (serial)
            v.serial = quint32(*serial);
        g.facts->volumes.insert("/data", v);
    }
    g.gather();
    QCOMPARE((QStringList{g.info(24), g.info(23)}), shown);
    QCOMPARE((QStringList{g.object.GatherDriveVolumeName(), g.object.GatherDriveSerialNo()}),
             stored);
}

void TestMarlute::doubleClickShowsThatDrive()
{
    Gather g;
    g.facts->driveList = {{"/", FixedDrive}, {"/home", FixedDrive}, {"/media/usb", RemovableDrive}};
    g.facts->space = {{"/", {100, 50, 50}}, {"/home", {1000, 250, 250}}};
    g.facts->volumes = {{"/home", {"HOME", {}}}};
    g.gather();
    frmCollect* w = g.window();
    // Created after the gathering, so its count covers the double-click alone.
    QSignalSpy spy(w, &frmCollect::RefreshDriveStats);
    w->show();
    // Tab 2 holds the drive list. It has to be the current page of a shown window for the entry's
    // rectangle to be a place that can be clicked.
    w->SSTab1()->setCurrentIndex(2);
    QListWidget* list = w->lstDrive();
    const QPoint entry = list->visualItemRect(list->item(1)).center();
    // The view acts on a double-click only for the entry that was pressed before, so a plain click
    // comes first. Both go to the viewport, whose coordinates visualItemRect() uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    QCOMPARE(spy.count(), 1);
    // The second argument is the root kept with the entry, not its visible text, which also
    // carries the drive type.
    QCOMPARE(spy[0][1].toString(), QStringLiteral("/home"));
    QCOMPARE((QStringList{g.info(20), g.info(21), g.info(22), g.info(24)}),
             (QStringList{"1,000 bytes", "250 bytes", "750 bytes", "HOME"}));
    QCOMPARE(g.object.GatherDriveSpace(), QStringLiteral("1,000 bytes"));
    // 250 of 1000 bytes free is a quarter of the bar: 1770 / 4 = 442.5.
    QCOMPARE(w->shDisk(1)->twipsWidth(), 442.5f);
    w->close();
}

void TestMarlute::memory_data()
{
    QTest::addColumn<MemoryFacts>("facts");
    QTest::addColumn<StringMap>("labels");
    // The fourth value, GatherTotalVirtualMemory, is the page file total of label 30 and not the
    // virtual total of label 28. In the first row it is therefore " Kb" while label 28 shows "4
    // Kb".
    QTest::addColumn<QStringList>("stored"); // total RAM, available RAM, load, page file
    // Bytes are divided by 1024: 1073741824 gives 1,048,576. A figure of 0 is shown without a
    // digit, as " Kb". With a total of 0 no percentage is worked out, and label 34 keeps its
    // designed "000".
    QTest::newRow("half available, no page file")
        << MemoryFacts{57, 1073741824, 536870912, 0, 0, 4096, 1024}
        << StringMap{{32, "1,048,576 Kb"}, {31, "524,288 Kb"}, {33, "50.00%"}, {30, " Kb"},
                     {29, " Kb"},          {34, "000"},        {28, "4 Kb"},   {27, "1 Kb"},
                     {35, "25.00%"},       {26, "57%"}}
        << QStringList{"1,048,576 Kb", "524,288 Kb", "57%", " Kb"};
    // Halves round up: 1536 / 1024 = 1.5 is shown as 2, while 511 bytes are just under a half and
    // leave no digit. The percentage uses the bytes, not the rounded figures: 1536 of 3072 is
    // 50.00%. Nothing available out of 511 is "0.00%", because that total is not 0.
    QTest::newRow("two gigabytes, page file in use")
        << MemoryFacts{0, 2147483648ULL, 2147483648ULL, 3072, 1536, 511, 0}
        << StringMap{{32, "2,097,152 Kb"}, {31, "2,097,152 Kb"},
                     {33, "100.00%"},      {30, "3 Kb"},
                     {29, "2 Kb"},         {34, "50.00%"},
                     {28, " Kb"},          {27, " Kb"},
                     {35, "0.00%"},        {26, "0%"}}
        << QStringList{"2,097,152 Kb", "2,097,152 Kb", "0%", "3 Kb"};
    // 64 GB needs more than 32 bits: 68719476736 / 1024 = 67,108,864. 512 bytes are exactly a half
    // and become 1, 511 become nothing, and 511 / 512 is 99.80%. Labels 28 and 27 are left out of
    // this row and so are not checked.
    QTest::newRow("beyond 32 bits")
        << MemoryFacts{100, 68719476736ULL, 1, 512, 511, 0, 0}
        << StringMap{{32, "67,108,864 Kb"}, {31, " Kb"},    {33, "0.00%"}, {30, "1 Kb"},
                     {29, " Kb"},           {34, "99.80%"}, {35, "000"},   {26, "100%"}}
        << QStringList{"67,108,864 Kb", " Kb", "100%", "1 Kb"};
}

void TestMarlute::memory()
{
    QFETCH(MemoryFacts, facts);
    // The alias is needed because the comma in QMap<int, QString> would split the macro's
    // arguments.
    QFETCH(StringMap, labels);
    QFETCH(QStringList, stored);
    Gather g;
    g.facts->mem = facts;
    g.gather();
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        QVERIFY2(g.info(it.key()) == it.value(),
                 qPrintable(QStringLiteral("label %1: %2").arg(it.key()).arg(g.info(it.key()))));
    QCOMPARE((QStringList{g.object.GatherTotalRAM(), g.object.CurrentAvailRAM(),
                          g.object.CurrentMEMLoad(), g.object.GatherTotalVirtualMemory()}),
             stored);
}

void TestMarlute::processorLoad()
{
    Gather g;
    // Since start-up at the first reading, then since the previous one.
    g.facts->times = {{25, 100}, {125, 200}, {125, 300}, {125, 300}};
    g.gather();
    frmCollect* w = g.window();
    QCOMPARE(g.info(36), QStringLiteral("25%"));
    // The full gauge is 1500 twips wide, and 25% of it is 375.
    QCOMPARE(w->shMem(1)->twipsWidth(), 375.0f);
    QCOMPARE(g.object.GetCPULoad(), 100);
    QCOMPARE(w->shMem(1)->twipsWidth(), 1500.0f);
    QCOMPARE(g.object.GetCPULoad(), 0);
    QCOMPARE(w->shMem(1)->twipsWidth(), 0.0f);
    // No time passed: no load.
    QCOMPARE(g.object.GetCPULoad(), 0);
    // Without figures the load is 0 and the gauge stays.
    w->shMem(1)->setTwipsWidth(700);
    g.facts->times.clear();
    QCOMPARE(g.object.GetCPULoad(), 0);
    QCOMPARE(w->shMem(1)->twipsWidth(), 700.0f);
}

void TestMarlute::windowAfterLoading()
{
    Gather g;
    g.gather();
    frmCollect* w = g.window();
    QCOMPARE(w->windowTitle(), QStringLiteral("Computer Information - v1.04.00"));
    QCOMPARE(w->SSTab1()->count(), 4);
    QStringList tabs;
    for (int i = 0; i < 4; ++i)
        tabs << w->SSTab1()->tabText(i);
    // The ampersands mark the keyboard shortcuts and the blanks belong to the texts, so both must
    // match.
    QCOMPARE(tabs, (QStringList{" &Processor ", " &OS Version ", " &Disk Drives ", " &Memory "}));
    QCOMPARE(w->SSTab1()->currentIndex(), 0);
    // The numbers 0 to 60, so an entry's index equals its number of seconds. refreshInterval
    // relies on this when it picks index 5.
    QCOMPARE(w->cboTimer()->count(), 61);
    QCOMPARE(w->cboTimer()->itemText(60), QStringLiteral("60"));
    QCOMPARE(w->cboTimer()->currentText(), QStringLiteral("0"));
    QVERIFY(!w->Timer1()->isActive());
    QCOMPARE(w->lblHeader(44)->text(), QStringLiteral("CPU Usage:"));
    // The header indexes have a gap at 30, and the accessor returns null there. Code that walks
    // the indexes has to allow for that.
    QVERIFY(!w->lblHeader(30));
    QCOMPARE(w->cboTimer()->accessibleName(), QStringLiteral("Timer Update?"));
    QCOMPARE(w->lblHeader(11)->text(),
             QStringLiteral("Drive Letter  -  Drive Type (double-click for detailed information)"));
}

void TestMarlute::labelFonts()
{
    // Built without a gatherer and without Load(): the labels exist as soon as the window is
    // constructed.
    frmCollect w;
    // Defaults first, then the changes to record 1: SetFontDefaults() writes both records and
    // would undo changes made before it. The labels are touched only by ChangeFontSettings().
    w.SetFontDefaults();
    w.labelFont(1).color = Qt::darkRed;
    w.labelFont(1).italic = true;
    w.ChangeFontSettings();
    // Finds the labels by object name. The names contain real brackets, hence the escapes, and the
    // anchors keep longer names from matching.
    const auto headers = w.findChildren<QLabel*>(QRegularExpression("^lblHeader\\(\\d+\\)$"));
    const auto values = w.findChildren<QLabel*>(QRegularExpression("^lbl(Info|CPU)\\(\\d+\\)$"));
    QCOMPARE(headers.size(), 44);
    // 37 information labels, 0 to 36, and the five processor labels share the value font.
    QCOMPARE(values.size(), 37 + 5);
    // Record 1 was made italic and red, so these checks show that record 0 and the headers were
    // left alone.
    for (QLabel* label : headers) {
        QCOMPARE(label->font().pointSize(), 8);
        QVERIFY(!label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    for (QLabel* label : values) {
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        QVERIFY(label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
    }
}

void TestMarlute::refreshInterval_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("ticking");
    QTest::newRow("sixty") << "60" << 60000 << true;
    QTest::newRow("half a second") << "0.5" << 500 << true;
    // The text is in seconds and the interval in milliseconds, so fractions count: 2.5 becomes
    // 2500.
    QTest::newRow("two and a half") << "2.5" << 2500 << true;
    QTest::newRow("zero stops") << "0" << 0 << false;
    // 0.0004 seconds are 0.4 milliseconds, which round to 0. The timer must then stop, because a
    // running QTimer with interval 0 would fire on every pass of the event loop.
    QTest::newRow("rounds to zero: stops") << "0.0004" << 0 << false;
    // In this row and the three after it the text is outside 0 to 60 or not a number. Such text is
    // ignored, and the 5000 set by the test stays in force with the timer running.
    QTest::newRow("above sixty kept") << "61" << 5000 << true;
    QTest::newRow("negative kept") << "-1" << 5000 << true;
    QTest::newRow("letters kept") << "abc" << 5000 << true;
    QTest::newRow("empty kept") << "" << 5000 << true;
}

void TestMarlute::refreshInterval()
{
    QFETCH(QString, text);
    QFETCH(int, interval);
    QFETCH(bool, ticking);
    Gather g;
    g.gather();
    QComboBox* combo = g.window()->cboTimer();
    // Starts the timer with a known interval, so an ignored text can be told from one that was
    // applied.
    combo->setCurrentIndex(5);
    QCOMPARE(g.window()->Timer1()->interval(), 5000);
    combo->setEditText(text);
    QCOMPARE(g.window()->Timer1()->interval(), interval);
    QCOMPARE(g.window()->Timer1()->isActive(), ticking);
}

void TestMarlute::typingAppliesAtEachKeystroke()
{
    Gather g;
    g.gather();
    frmCollect* w = g.window();
    w->show();
    QComboBox* combo = w->cboTimer();
    // Selecting the "0" lets the first key replace it. Otherwise the text would begin with "0".
    combo->lineEdit()->selectAll();
    QList<int> intervals;
    for (char key : {'6', '0', '0'}) {
        QTest::keyClick(combo->lineEdit(), key);
        intervals << w->Timer1()->interval();
    }
    // After one key the text is "6", then "60", then "600". The last is above 60 and ignored, so
    // the interval stays at 60000. Intermediate texts take effect at once, without Enter.
    QCOMPARE(intervals, (QList<int>{6000, 60000, 60000}));
    // Choosing from the list: 0 stops the timer again.
    combo->setCurrentIndex(0);
    QVERIFY(!w->Timer1()->isActive());
    w->close();
}

void TestMarlute::timerTickRefreshesMemory()
{
    Gather g;
    g.gather();
    frmCollect* w = g.window();
    // The gathering has read the memory already, so the count starts from here.
    const int reads = g.facts->memoryReads;
    QSignalSpy spy(w, &frmCollect::RefreshMemory);
    g.facts->mem->load = 12;
    // A hundredth of a second gives a 10 millisecond timer, short enough not to slow the test.
    w->cboTimer()->setEditText(QStringLiteral("0.01"));
    // Runs the event loop while waiting; without it the timer could not fire.
    QTRY_VERIFY(spy.count() >= 1);
    // Stops the timer before counting, so no further tick can come between the two figures
    // compared next.
    w->cboTimer()->setEditText(QStringLiteral("0"));
    QCOMPARE(g.facts->memoryReads, reads + spy.count());
    QCOMPARE(g.info(26), QStringLiteral("12%"));
    QCOMPARE(g.object.CurrentMEMLoad(), QStringLiteral("12%"));

    // A refresh delivers no waiting event inside itself, so none nests in it.
    bool delivered = false;
    // Waits in the event queue. It can run during the refresh only if the refresh itself processes
    // events.
    QTimer::singleShot(0, [&] { delivered = true; });
    g.facts->mem->load = 13;
    // Calls the connected handler directly, so the new text must be there when the emit returns.
    emit w->RefreshMemory(w);
    QCOMPARE(g.info(26), QStringLiteral("13%"));
    QVERIFY(!delivered);
    QTRY_VERIFY(delivered);
}

void TestMarlute::modalWindowIsReused()
{
    Gather g;
    QPointer<frmCollect> shown;
    bool wasModal = false;
    QString comboAtOpening;
    int tabAtOpening = -1;
    // Looks at the window once the modal showing runs, changes what the user
    // may change, and closes it.
    auto closeWhenShown = [&] {
        // Queued before the modal call and run by the event loop that call starts. The captured
        // locals live until the test ends, so the references hold.
        QTimer::singleShot(0, [&] {
            shown = g.window();
            wasModal = QApplication::activeModalWidget() == g.window();
            comboAtOpening = g.window()->cboTimer()->currentText();
            tabAtOpening = g.window()->SSTab1()->currentIndex();
            // Leaves the timer running and another tab open, so the checks after closing and after
            // loading again have something to detect.
            g.window()->cboTimer()->setEditText(QStringLiteral("5"));
            g.window()->SSTab1()->setCurrentIndex(3);
            // Ends the modal loop. Without it the call to GatherAllInformation(true) would not
            // return.
            g.window()->close();
        });
    };
    closeWhenShown();
    g.object.GatherAllInformation(true);
    QVERIFY(wasModal);
    // A QPointer turns null when its object is destroyed, so this shows that closing only hides
    // the window.
    QVERIFY(shown);
    QVERIFY(!g.window()->isVisible());
    // Typing "5" had started the timer. It must stop with the window, or it would go on refreshing
    // a hidden one.
    QVERIFY(!g.window()->Timer1()->isActive());
    QCOMPARE(g.object.GatherWindowsVersion(), QStringLiteral("Windows NT"));

    // The same window object, loaded afresh, filled and shown again.
    frmCollect* before = shown;
    // Cleared so that the checks below can pass only if the second showing really ran the lambda.
    shown = nullptr;
    wasModal = false;
    closeWhenShown();
    g.facts->os->minor = 1;
    g.object.GatherAllInformation(true);
    QCOMPARE(shown.data(), before);
    QVERIFY(wasModal);
    // The window was closed with "5" and tab 3, so "0" here and the first tab below prove that
    // loading resets them before the window is shown.
    QCOMPARE(comboAtOpening, QStringLiteral("0"));
    QCOMPARE(tabAtOpening, 0);
    QCOMPARE(g.info(7), QStringLiteral("5.1"));
    QVERIFY(boxes.isEmpty());
}

void TestMarlute::failureEndsTheRunWithABox()
{
    Gather g;
    // Thrown by the processor step. Its number and text must come back in the box together with
    // the name of the step.
    g.facts->cpuFailure = Failure{6, QStringLiteral("Overflow")};
    g.gather();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Error: 6, Desc:Overflow, in CollectProcessor"));
    QCOMPARE(boxes[0].title, QStringLiteral("Marlute"));
    // Nothing after the failing step was gathered; the window is there.
    QVERIFY(g.window());
    // The label still has its designed text, and the version below is empty: the failure ended the
    // whole run and not just its own step.
    QCOMPARE(g.info(0), QStringLiteral("000"));
    QCOMPARE(g.object.GatherWindowsVersion(), QString());
}

void TestMarlute::createdByNameFromTheLoadedLibrary()
{
    // This test works with the library it loads itself, so the recording hook is removed first.
    SetMessageHook(nullptr);
    // The library is expected beside the test program. The directory is known only once the
    // application object exists, which QTEST_MAIN sees to.
    QLibrary lib(QCoreApplication::applicationDirPath() + QStringLiteral("/libmarlute.so"));
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    using Create = QObject* (*)(const char*);
    // Looked up by its plain name, so the function must be exported with C linkage. The pointer
    // type above has to match its real signature, as the cast checks nothing.
    auto create = reinterpret_cast<Create>(lib.resolve("MarluteCreateObject"));
    QVERIFY(create);
    // An unknown name gives null, and so does a null name, which must not be read as a string.
    QVERIFY(!create("Marlute.Other"));
    QVERIFY(!create(nullptr));
    // The name is accepted in lower case. The caller owns the object that comes back, hence the
    // unique_ptr.
    std::unique_ptr<QObject> gather(create("marlute.clsgather"));
    QVERIFY(gather);
    // This machine's facts, through the meta-object only.
    QVERIFY(QMetaObject::invokeMethod(gather.get(), "GatherAllInformation", Q_ARG(bool, false)));
    QCOMPARE(gather->property("DLLVersion").toString(), QStringLiteral("1.04.00"));
    QVERIFY(!gather->property("GatherWindowsVersion").toString().isEmpty());
    QVERIFY(gather->property("GatherTotalRAM").toString().endsWith(QLatin1String(" Kb")));
    // No browser version is expected on the machine that loads this library, and the property is
    // then empty.
    QCOMPARE(gather->property("GatherIE_Version").toString(), QString());
    // Starts as true, so a call that never wrote its result would be caught by the check below.
    bool win98 = true;
    QVERIFY(QMetaObject::invokeMethod(gather.get(), "IsWin98", Q_RETURN_ARG(bool, win98)));
    QVERIFY(!win98);
    QCOMPARE(gather->property("GatherDriveSpace").toString().endsWith(QLatin1String(" bytes")),
             true);
}

// Creates the application object that the windows need and runs the slots in the order of their
// declaration. The moc output is included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestMarlute)
#include "tst_marlute.moc"
