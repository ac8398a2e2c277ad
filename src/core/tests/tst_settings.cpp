/*
 * Checks how the program reads and writes its ini files: window, colour and font settings, single
 * keys, command line switches and the database settings. Most tests put raw bytes or single keys
 * into a file, call a reader such as ReadSettings() or AreaRecord(), and then compare the globals
 * and getters it filled, so the file has to be written before the reader runs. init() gives each
 * test, and each row of a data table, its own program folder and reset globals. Two longer tests
 * cover writes that fail on a full disk and the time a start needs on a very large file.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/FreeQuery.h"
#include "platform/ProfileFile.h"
#include "platform/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace qv;

// Qt Test calls the private slots by name: a slot ending in _data fills the table, and the slot
// without that ending then runs once per row.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolderFixture>();
        ResetGlobals();
    }
    // Releases the folder before the next init(), where make_unique would otherwise build the new
    // fixture while the old one still exists.
    void cleanup() { folder_.reset(); }

    // Nothing is written before the read, so every value compared here is a built-in default.
    void defaultsWithoutFile()
    {
        ReadSettings();
        QCOMPARE(ScreenWidth, 90);
        QCOMPARE(ScreenHeight, 90);
        QCOMPARE(ScreenLeft, 0);
        QCOMPARE(ScreenTop, 0);
        QVERIFY(ToolTipVisible && ToolBarVisible && ToolbarCaption && ShowTreeview &&
                SaveWindowPosition && ShowAllCombo);
        QCOMPARE(FormColor, 0x8000000Fu);
        QCOMPARE(MDIColor, 0x8000000Cu);
        QCOMPARE(InputColor, 0x00FFFFFFu);
        QCOMPARE(FocusForeColor, 0x00FFFFFFu);
        QCOMPARE(FocusBackColor, 0x00FF0000u);
        QCOMPARE(FontSettings[0].FontName, QStringLiteral("Courier New"));
        QCOMPARE(FontSettings[1].FontName, QStringLiteral("Arial"));
        QVERIFY(FontSettings[1].FontBold);
        QCOMPARE(FontSettings[2].FontSize, std::int16_t(8));
        QCOMPARE(FontSettings[2].Name, QStringLiteral("LISTVIEW"));
    }

    // Each row gives the file's bytes with the expected ScreenWidth and ToolBarVisible. A row sets
    // just one of the two keys, so the other column holds that key's default, 90 or true.
    void valuesConvertOrLeaveGlobal_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("lower-case key, false")
            << QByteArray("[mainwin]\r\ntoolbarvisible=False\r\n") << 90 << false;
        QTest::newRow("false") << QByteArray("[MAINWIN]\r\nToolBarVisible=false\r\n") << 90
                               << false;
        // A text that is present but does not convert is not replaced by the default: the flag
        // ends false, while a missing key gives true.
        QTest::newRow("yes does not convert")
            << QByteArray("[MAINWIN]\r\nToolBarVisible=yes\r\n") << 90 << false;
        QTest::newRow("number flag")
            << QByteArray("[MAINWIN]\r\nToolBarVisible=-1\r\n") << 90 << true;
        // An empty value counts as a missing key and gives 90, unlike the text "abc" in the next
        // row, which leaves the width at 0.
        QTest::newRow("empty width reads default")
            << QByteArray("[MAINWIN]\r\nScreenWidth=\r\n") << 90 << true;
        QTest::newRow("abc width stays 0")
            << QByteArray("[MAINWIN]\r\nScreenWidth=abc\r\n") << 0 << true;
        // The &H prefix marks a hexadecimal number: &H50 is 5 * 16 = 80.
        QTest::newRow("hex width") << QByteArray("[MAINWIN]\r\nScreenWidth=&H50\r\n") << 80 << true;
    }
    void valuesConvertOrLeaveGlobal()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, width);
        QFETCH(bool, toolbar);
        writeSettings(file);
        ReadSettings();
        QCOMPARE(ScreenWidth, width);
        QCOMPARE(ToolBarVisible, toolbar);
    }

    // One blank name in the second section discards the fonts of all three: the first falls from
    // Tahoma 12 back to Courier New 9, and the third from Tahoma to Arial.
    void blankFontNameResetsAllFonts()
    {
        writeSettings("[FONT SETTING]\r\nFontName=Tahoma\r\nFontSize=12\r\n"
                      "[FONT SETTING2]\r\nFontName=\r\n"
                      "[FONT SETTING3]\r\nFontName=Tahoma\r\nFontSize=10\r\n");
        ReadSettings();
        QCOMPARE(FontSettings[0].FontName, QStringLiteral("Courier New"));
        QCOMPARE(FontSettings[0].FontSize, std::int16_t(9));
        QCOMPARE(FontSettings[2].FontName, QStringLiteral("Arial"));
    }

    // All three names are filled here, so no reset to the defaults takes place. The first font
    // keeps its name but has size 0, not the default 9, because its section gives no size.
    void fontWithoutSizeKeepsSize()
    {
        writeSettings("[FONT SETTING]\r\nFontName=Tahoma\r\n[FONT SETTING2]\r\nFontName=Arial\r\n"
                      "[FONT SETTING3]\r\nFontName=Arial\r\nFontColor=&HFF\r\n");
        ReadSettings();
        QCOMPARE(FontSettings[0].FontName, QStringLiteral("Tahoma"));
        QCOMPARE(FontSettings[0].FontSize, std::int16_t(0));
        // Colours accept the &H form too: &HFF is 255.
        QCOMPARE(FontSettings[2].FontColor, 255u);
    }

    void readIniValueRules()
    {
        // A default made only of blanks comes back empty, while " d " keeps the blanks around its
        // letter.
        QCOMPARE(ReadIniValue("S", "missing", "   "), QString());
        QCOMPARE(ReadIniValue("S", "missing", " d "), QStringLiteral(" d "));
        // A bool is stored as the word True and a number as decimal digits; the reads below also
        // show that section and key match in any letter case.
        WriteIniValue("S", "flag", true);
        WriteIniValue("S", "n", 42);
        QCOMPARE(ReadIniValue("s", "FLAG", ""), QStringLiteral("True"));
        QCOMPARE(ReadIniValue("S", "n", ""), QStringLiteral("42"));
        // A round trip keeps at most 254 characters: 300 go in, 254 come back.
        WriteIniValue("S", "long", QString(300, QLatin1Char('x')));
        QCOMPARE(ReadIniValue("S", "long", "").size(), 254);
        DeleteIniFile();
        QVERIFY(!QFile::exists(SettingsPath()));
        // The default 7 and not the 42 written above: no value outlives the deleted file.
        QCOMPARE(ReadIniValue("S", "n", "7"), QStringLiteral("7"));
    }

    void commandLineSwitches_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("nodb");
        QTest::addColumn<bool>("nosubclass");
        QTest::newRow("lower") << "-nodb" << true << false;
        QTest::newRow("mixed with other") << "/x -NoDb" << true << false;
        // The switch is looked for as a piece of text in any letter case, so -NODBX contains it,
        // while the blank in "-NO DB" breaks it.
        QTest::newRow("inside a word") << "-NODBX" << true << false;
        QTest::newRow("split") << "-NO DB" << false << false;
        QTest::newRow("both") << "-subclass -nodb" << true << true;
    }
    void commandLineSwitches()
    {
        QFETCH(QString, line);
        QFETCH(bool, nodb);
        QFETCH(bool, nosubclass);
        CommandLine(line);
        QCOMPARE(NoDatabase, nodb);
        QCOMPARE(NoSubclass, nosubclass);
    }

    // The first AreaRecord() finds neither key and gives the built-in values; the second has to
    // read the file again to see the keys written in between.
    void databaseConfiguration()
    {
        AreaRecord();
        QCOMPARE(DBType, 1);
        QCOMPARE(ConnectString, QStringLiteral("DSN=Quorvane;uid=dba;pwd=kvb;"));
        ProfileFile f(DatabaseSettingsPath());
        f.write("DATABASE", "DBType", "2");
        f.write("DATABASE", "ConnectString", "DSN=Other;");
        AreaRecord();
        QCOMPARE(DBType, 2);
        QCOMPARE(ConnectString, QStringLiteral("DSN=Other;"));
    }

    // The database type and the login timeout as DATABASE.INI gives them; an
    // empty text stands for a key that is not written.
    void databaseTypeAndLoginTimeout_data()
    {
        QTest::addColumn<QString>("dbType");
        QTest::addColumn<QString>("loginTimeout");
        // A missing or unusable type gives 1, and a missing or unusable timeout gives 15. Only a
        // bad type is also recorded as a problem.
        QTest::addColumn<int>("expectedType");
        QTest::addColumn<int>("expectedTimeout");
        QTest::addColumn<bool>("problem");
        QTest::newRow("neither key") << ""
                                     << "" << 1 << 15 << false;
        QTest::newRow("a server, waiting 30 s") << "2"
                                                << "30" << 2 << 30 << false;
        // Zero is a valid login timeout and is kept, not replaced by 15.
        QTest::newRow("hexadecimal type, no wait limit") << "&H2"
                                                         << "0" << 2 << 0 << false;
        QTest::newRow("a type that is not a number") << "SQLite"
                                                     << "" << 1 << 15 << true;
        QTest::newRow("a timeout that is not a number") << "2"
                                                        << "soon" << 2 << 15 << false;
        QTest::newRow("a negative timeout") << "2"
                                            << "-5" << 2 << 15 << false;
    }

    void databaseTypeAndLoginTimeout()
    {
        QFETCH(QString, dbType);
        QFETCH(QString, loginTimeout);
        QFETCH(int, expectedType);
        QFETCH(int, expectedTimeout);
        QFETCH(bool, problem);
        // 99 matches no row, so a row expecting 15 passes only if AreaRecord() really sets the
        // timeout.
        SetLoginTimeout(99); // left from an earlier read
        ProfileFile f(DatabaseSettingsPath());
        if (!dbType.isEmpty())
            f.write("DATABASE", "DBType", dbType);
        if (!loginTimeout.isEmpty())
            f.write("DATABASE", "LoginTimeout", loginTimeout);
        AreaRecord();
        QCOMPARE(DBType, expectedType);
        QCOMPARE(LoginTimeout(), expectedTimeout);
        QCOMPARE(!DatabaseSettingsProblem().isEmpty(), problem);
        if (problem) {
            // Names the setting, its file and the text found there.
            QVERIFY(DatabaseSettingsProblem().contains("DBType"));
            QVERIFY(DatabaseSettingsProblem().contains("DATABASE.INI"));
            QVERIFY(DatabaseSettingsProblem().contains('"' + dbType + '"'));
        }
    }

    // The time limit of a typed query as DATABASE.INI gives it; an empty
    // text stands for a key that is not written.
    void queryTimeout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::newRow("no key") << "" << 60;
        QTest::newRow("five minutes") << "300" << 300;
        // Unlike the login timeout, zero is refused here and gives the default of 60 seconds.
        QTest::newRow("no limit is no choice") << "0" << 60;
        QTest::newRow("negative") << "-5" << 60;
        QTest::newRow("not a number") << "soon" << 60;
    }
    void queryTimeout()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        // 7 is expected by no row, so a value that AreaRecord() failed to set would show.
        SetQueryTimeout(7); // left from an earlier read
        ProfileFile f(DatabaseSettingsPath());
        if (!text.isEmpty())
            f.write("DATABASE", "QueryTimeout", text);
        AreaRecord();
        QCOMPARE(QueryTimeout(), seconds);
    }

    // Saving the settings at Exit on a full disk: CONTRACT.INI keeps every
    // byte, and the many keys that fail give the user one box naming it.
    void fullDiskKeepsTheSettingsFile()
    {
        const QByteArray before = "[MAINWIN]\r\nScreenWidth=80\r\nToolBarVisible=False\r\n";
        writeSettings(before);
        test::ScriptedMessages boxes;
        // One answer is queued although four writes fail below, because only the first failure may
        // open a box.
        boxes.answer(vbOK);
        injectWriteFault(QStringLiteral("CONTRACT.INI"), 10);
        WriteIniValue("MAINWIN", "ScreenWidth", 70);
        WriteIniValue("MAINWIN", "ToolBarVisible", true);
        // An invalid QVariant carries no value; such writes must leave the file alone as well
        // while the fault lasts.
        WriteIniValue("MAINWIN", "ScreenLeft", QVariant());
        WriteIniValue("MAINWIN", "ToolBarVisible", QVariant());
        clearWriteFault();
        // Compares the raw bytes, since a read by key would not show a shortened or rearranged
        // file.
        QCOMPARE(raw(), before);
        QCOMPARE(
            boxes.texts(),
            QStringList{QStringLiteral("The file \"%1\" could not be written: No space left on "
                                       "device. The file was left as it was.")
                            .arg(QDir::toNativeSeparators(SettingsPath()))});
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("DISK ERROR:"));
        // Still 80: the 70 that could not be written must not live on in memory.
        QCOMPARE(ReadIniValue("MAINWIN", "ScreenWidth", "90"), QStringLiteral("80"));
        // Once the disk has room again, writes go through, and a later
        // failure is told again.
        WriteIniValue("MAINWIN", "ScreenWidth", 70);
        QCOMPARE(ReadIniValue("MAINWIN", "ScreenWidth", "90"), QStringLiteral("70"));
        // The successful write above ended the silence after the first box, so this failure opens
        // a second one and needs its own answer.
        boxes.answer(vbOK);
        injectWriteFault(QStringLiteral("CONTRACT.INI"));
        WriteIniValue("MAINWIN", "ScreenWidth", 60);
        clearWriteFault();
        QCOMPARE(boxes.boxes().size(), 2);
        QVERIFY(boxes.allAnswersUsed());
        // The same value that has just failed is written again and must now reach the file.
        WriteIniValue("MAINWIN", "ScreenWidth", 60);
        QCOMPARE(ReadIniValue("MAINWIN", "ScreenWidth", "90"), QStringLiteral("60"));
    }

    // The start reads every setting from one parse of the file.
    void startReadsAHugeFileQuickly()
    {
        QByteArray content = "[MAINWIN]\r\nScreenWidth=75\r\nJunk=";
        // 50 << 20 is 52,428,800 bytes. The junk lies between the keys, so ToolBarVisible and the
        // font section can only be found by getting past it.
        content += QByteArray(50 << 20, 'y');
        content += "\r\nToolBarVisible=False\r\n[FONT SETTING3]\r\nFontName=Arial\r\n";
        writeSettings(content);
        content.clear();
        {
            // setFileTime() needs an open file, and ReadWrite opens it without cutting its
            // content. The block closes the file again before the timed reads.
            QFile f(SettingsPath());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
        // One read parses the file; the start's forty-odd reads must not
        // cost a parse each (the bound allows for a loaded machine).
        QElapsedTimer t;
        t.start();
        QCOMPARE(ReadIniValue("MAINWIN", "ScreenWidth", "90"), QStringLiteral("75"));
        // restart() returns the time so far and begins again, so parse covers the single read and
        // start covers ReadSettings() alone.
        const qint64 parse = t.restart();
        ReadSettings();
        const qint64 start = t.elapsed();
        // The limit is three parses but at least 2000 ms. If one parse takes 400 ms, the limit is
        // 2000 ms, while forty parses would need 16,000 ms and fail.
        QVERIFY2(
            start < std::max<qint64>(3 * parse, 2000),
            qPrintable(QStringLiteral("one read %1 ms, the start %2 ms").arg(parse).arg(start)));
        QCOMPARE(ScreenWidth, 75);
        QVERIFY(!ToolBarVisible);
        QCOMPARE(ReadIniValue("Font Setting3", "FontName", ""), QStringLiteral("Arial"));
    }

private:
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    QByteArray raw()
    {
        QFile f(SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Replaces the whole file, as WriteOnly truncates it; the bytes are on disk when f is
    // destroyed at the end. A failing QVERIFY leaves only this helper, so the calling test is
    // marked as failed but runs on.
    void writeSettings(const QByteArray& content)
    {
        QFile f(SettingsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    std::unique_ptr<test::ProgramFolderFixture> folder_;
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
