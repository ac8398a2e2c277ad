#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/FloodBar.h"
#include "core/startup/ShellHelpers.h"
#include "core/startup/Startup.h"
#include "core/startup/frmAbout.h"
#include "core/startup/frmSplash.h"
#include "core/startup/frmTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <memory>

using qv::test::ScriptedMessages;

namespace
{

// QVERIFY returns from the function it stands in, so a failed open ends this helper and marks the
// test failed, but the calling test carries on. The file is closed, and so flushed, when f goes
// out of scope; callers can read it as soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Lets callers name files in subfolders such as Add-Ons/ without making the folders first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Renders the widget off screen, so the colour comes from its own painting and not from whatever
// covers it on the desktop.
QColor pixel(QWidget* w, int x, int y)
{
    return w->grab().toImage().pixelColor(x, y);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared. init() and cleanup() surround each test, and each row of a table-driven one.
class TestStartupWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests. init() does not set the version again, so a test that changes it
    // has to put 1.0.0 back; the about box test expects 1.00.00.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0")); }

    // The recorders are emptied and installed before each row, so index 0 in opened_ or played_
    // belongs to the row now running. The URL recorder returns true to report that the address was
    // accepted.
    void init()
    {
        qv::ResetGlobals();
        qv::ReadSettings();
        folder_ = std::make_unique<qv::test::ProgramFolderFixture>();
        opened_.clear();
        played_.clear();
        qv::setUrlOpener([this](const QUrl& url) {
            opened_ << url;
            return true;
        });
        qv::setSoundPlayer([this](const QString& path) { played_ << path; });
    }

    // Qt Test runs this even after a failed check, so windows left open by a test that stopped
    // early do not reach the next one.
    void cleanup()
    {
        for (QWidget* w : qv::OpenForms())
            delete w;
        // Objects released with deleteLater() wait for an event loop, and none runs between tests.
        // Naming the DeferredDelete type delivers those events now, while the program folder still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::setUrlOpener(nullptr);
        qv::setSoundPlayer(nullptr);
        folder_.reset();
    }

    // Splash window

    void splashLayoutAndCommandLine()
    {
        // The constructor itself parses the command line, so the flags can be checked before the
        // window is shown. Only -nodb is given, hence NoSubclass has to stay off.
        qv::frmSplash splash(QStringLiteral("/x -nodb"));
        QVERIFY(qv::NoDatabase);
        QVERIFY(!qv::NoSubclass);
        QCOMPARE(splash.size(), QSize(380, 167));
        QCOMPARE(splash.messageLabel()->text(), QStringLiteral(" "));
        // With 253 of 380 pixels, integer division gives 126 and 190, so the centring check below
        // holds only for a bar at x = 64.
        QCOMPARE(splash.bar()->size(), QSize(253, 19));
        // Centred on the window.
        QCOMPARE(splash.bar()->x() + splash.bar()->width() / 2, splash.width() / 2);
    }

    // The first step comes from showing the window: no Flood call is made here, yet the text and a
    // progress of 5 are already in place.
    void splashShowsTheLoadingStepWhenShown()
    {
        qv::frmSplash splash{QString()};
        splash.show();
        QCOMPARE(splash.bar()->text(), QStringLiteral("Loading Quorvane ... please wait"));
        QCOMPARE(splash.bar()->progress(), 5.0);
    }

    // Full scale is 40, not 100, so 20 fills half the bar. The 253 pixel bar gives w / 2 = 126,
    // and the samples at 124 and 128 fall on either side of the edge.
    void floodBarFillsFromTheLeft()
    {
        qv::frmSplash splash{QString()};
        splash.show();
        qv::FloodBar* bar = splash.bar();
        splash.FloodDisplay(QStringLiteral("Connecting to database..."));
        splash.FloodUpdateText(20, QString());
        const int w = bar->width();
        // Row 1 is right under the top edge, away from the middle of the bar, so the samples read
        // the plain fill and not the letters of the bar text.
        QCOMPARE(pixel(bar, 1, 1), QColor(Qt::black));
        QCOMPARE(pixel(bar, w / 2 - 2, 1), QColor(Qt::black));
        QCOMPARE(pixel(bar, w / 2 + 2, 1), QColor(Qt::white));
        QCOMPARE(pixel(bar, w - 2, 1), QColor(Qt::white));
        splash.FloodUpdateText(40, QString());
        QCOMPARE(pixel(bar, w - 2, 1), QColor(Qt::black));
        // Above 40 the bar stays, but the message shows.
        splash.FloodUpdateText(41, QStringLiteral("Hello"));
        // 41 is past full scale, so progress keeps the 40 set before it, while the message given
        // in the same call still reaches the label.
        QCOMPARE(bar->progress(), 40.0);
        QCOMPARE(splash.messageLabel()->text(), QStringLiteral("Hello"));
        QCOMPARE(splash.messageLabel()->x() + splash.messageLabel()->width() / 2,
                 splash.width() / 2);
        // An empty message leaves the line as it was.
        splash.FloodUpdateText(20, QString());
        QCOMPARE(splash.messageLabel()->text(), QStringLiteral("Hello"));
    }

    // 200 letters in 253 pixels would leave less than 1.3 pixels for each, so the text cannot fit.
    // Its left edge must go negative and not be held at 0.
    void longBarTextStartsLeftOfTheBar()
    {
        qv::frmSplash splash{QString()};
        splash.show();
        splash.FloodDisplay(QString(200, QLatin1Char('W')));
        splash.FloodUpdateText(10, QString());
        QVERIFY(splash.bar()->textLeft() < 0);
    }

    // The first part stays as it is, the later ones are padded to two digits, and a missing third
    // part counts as 00: 1.2.3 gives 1.02.03 and 2.10 gives 2.10.00.
    void versionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0.0") << "1.0.0"
                               << "1.00.00";
        QTest::newRow("1.2.3") << "1.2.3"
                               << "1.02.03";
        QTest::newRow("2.10") << "2.10"
                              << "2.10.00";
    }

    void versionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QCoreApplication::setApplicationVersion(version);
        QCOMPARE(qv::VersionText(), text);
        // The version belongs to the application object and outlives this row, so it is put back
        // for the tests that follow.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    }

    // Tip of the day

    void tipFileLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        // CR LF counts as one break, and a line end at the close of the file adds no empty tip:
        // two ended lines give two tips.
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("CR alone") << QByteArray("one\rtwo") << QStringList{"one", "two"};
        // A blank line in the middle is a tip of its own. Dropping it would shift the number of
        // each tip after it.
        QTest::newRow("empty line kept")
            << QByteArray("one\r\n\r\nthree\r\n") << QStringList{"one", "", "three"};
        // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, and
        // neither byte is valid UTF-8 here, so this row tells the three decodings apart.
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xe9 \x80\r\n") << QStringList{QStringLiteral("caf\u00e9 \u20ac")};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }

    void tipFileLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        // The file has to be there before the window is made, as the constructor reads the tips
        // and shows the first one.
        writeFile(qv::frmTip::TipFilePath(), bytes);
        qv::frmTip tip;
        QCOMPARE(tip.tips(), tips);
        if (tips.isEmpty()) {
            QVERIFY(tip.tipLabel()->text().isEmpty());
        } else {
            // Which tip comes up is not fixed, so only its range is checked. currentTip() counts
            // from 1 and the list from 0, hence the - 1 in the lookup below.
            QVERIFY(tip.currentTip() >= 1 && tip.currentTip() <= tips.size());
            QCOMPARE(tip.tipLabel()->text(), tips.at(tip.currentTip() - 1));
        }
    }

    // With a single tip, the draw has to be able to return the tip already on show; a draw that
    // left out the current one would have nothing to pick.
    void oneTipAlwaysComesAgain()
    {
        writeFile(qv::frmTip::TipFilePath(), "only\r\n");
        qv::frmTip tip;
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(tip.nextButton(), Qt::LeftButton);
            QCOMPARE(tip.tipLabel()->text(), QStringLiteral("only"));
        }
    }

    // Catches a draw that can never reach the first or the last tip. The loop ends as soon as all
    // three were seen; if the draws are even, the chance of missing one in 200 is about 3 *
    // (2/3)^200, which is next to nothing.
    void everyTipCanBeDrawn()
    {
        writeFile(qv::frmTip::TipFilePath(), "a\r\nb\r\nc\r\n");
        qv::frmTip tip;
        QSet<QString> seen;
        for (int i = 0; i < 200 && seen.size() < 3; ++i) {
            tip.DoNextTip();
            seen << tip.tipLabel()->text();
        }
        QCOMPARE(seen, (QSet<QString>{"a", "b", "c"}));
    }

    // No tip file is written here, and a missing file differs from an empty one: it shows this
    // message, while the empty file above leaves the label blank. Asking for the next tip must
    // keep the message.
    void missingTipFile()
    {
        qv::frmTip tip;
        QCOMPARE(
            tip.tipLabel()->text(),
            QStringLiteral("Tip File is missing.  Unable to display tips for the application."));
        tip.DoNextTip();
        QCOMPARE(
            tip.tipLabel()->text(),
            QStringLiteral("Tip File is missing.  Unable to display tips for the application."));
    }

    // A missing entry counts as ticked. A stored value ticks the box only if it is the word true,
    // in any letter case, so 1 and yes leave it clear.
    void tipsAtStartupSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("yes") << "yes" << false;
    }

    void tipsAtStartupSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        // The null string of the "absent" row means that nothing is written, which is how that row
        // reaches the default.
        if (!stored.isEmpty())
            qv::WriteIniValue("TipofDay", "LoadOnStart", stored);
        // Made with new, since a window that deletes itself on closing must not be a local
        // variable. The box is then flipped, so the entry read back cannot be the starting value:
        // stored "false" must end up as "true".
        auto* tip = new qv::frmTip;
        QCOMPARE(tip->startupBox()->isChecked(), ticked);
        // Closing writes the box back, whichever way the window closes.
        tip->startupBox()->setChecked(!ticked);
        tip->show();
        tip->close();
        // Delivers a pending deletion before the entry is read. After this line tip may be gone
        // and must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(qv::ReadIniValue("TipofDay", "LoadOnStart", QString()),
                 ticked ? QStringLiteral("false") : QStringLiteral("true"));
    }

    // About box

    void aboutOpensOnTheFirstTab()
    {
        qv::frmAbout about;
        // isVisible() is true only if all parents are shown too, so the page checks below need the
        // window on screen.
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quorvane"));
        QCOMPARE(about.aboutLabel(0)->text(), QStringLiteral("1.00.00"));
        QCOMPARE(about.aboutLabel(1)->text(), qv::frmAbout::BuildDate());
        QVERIFY(about.page(0)->isVisible());
        QVERIFY(!about.page(1)->isVisible());
        // The pages sit below the row of tabs.
        QVERIFY(about.page(0)->y() >= about.tabs()->y() + about.tabs()->height());
        // Changing the tab index is enough to swap the pages; no click is needed.
        about.tabs()->setCurrentIndex(1);
        QVERIFY(!about.page(0)->isVisible());
        QVERIFY(about.page(1)->isVisible());
        for (int i = 0; i < 4; ++i)
            QVERIFY(about.linkButton(i)->isVisible());
        QCOMPARE(about.linkButton(2)->text(), qv::frmAbout::MailAddress());
        // The outside library credited is the one the program is built on.
        auto* credit = about.page(1)->findChild<QLabel*>("lblBlurp(4)");
        QCOMPARE(credit->text(), QStringLiteral("Program built with the Qt toolkit:"));
        QCOMPARE(QUrl(about.linkButton(3)->text()).host(), QStringLiteral("www.qt.io"));
        // findChild compares the whole object name, so the index in parentheses is part of it.
        auto* thanks = about.page(1)->findChild<QLabel*>("lblBlurp(3)");
        QVERIFY(thanks->text().startsWith(
            "We would like to thank you for using Quorvane.  We hope you find it is easy to use"));
        QVERIFY(thanks->text().endsWith("Please send comments or suggestions to:"));
    }

    // The mail button shows a bare address and gets mailto: put in front, while the web button's
    // text is itself the URL. The clicks go mail first, then web, which fixes the order in
    // opened_.
    void aboutLinksOpenMailAndWeb()
    {
        qv::frmAbout about;
        about.Init(2, 0);
        about.show();
        QTest::mouseClick(about.linkButton(2), Qt::LeftButton);
        QTest::mouseClick(about.linkButton(0), Qt::LeftButton);
        QCOMPARE(opened_.size(), 2);
        QCOMPARE(opened_[0].toString(), QStringLiteral("mailto:") + qv::frmAbout::MailAddress());
        QCOMPARE(opened_[1].toString(), about.linkButton(0)->text());
        // The clicked link is marked through its style sheet, where the colour appears in its
        // #rrggbb form.
        QVERIFY(about.linkButton(0)->styleSheet().contains(QColor(Qt::red).name()));
    }

    // A second argument above 0 turns the box into a notice without tabs or buttons, and its page
    // moves up to where the tabs were. The value is in seconds: 3 gives an interval of 3000 ms.
    void aboutAsATimedNotice()
    {
        qv::frmAbout about;
        about.Init(1, 3);
        // isHidden() is used because the window is not shown yet; isVisible() would be false for
        // every child and prove nothing.
        QVERIFY(about.tabs()->isHidden());
        QVERIFY(about.actionButton(0)->isHidden());
        QVERIFY(about.actionButton(1)->isHidden());
        QCOMPARE(about.page(0)->y(), about.tabs()->y());
        QCOMPARE(about.timer()->interval(), 3000);
        // The countdown starts with show(), not with Init(), so time spent before the box appears
        // is not taken from it.
        QVERIFY(!about.timer()->isActive());
        about.show();
        QVERIFY(about.timer()->isActive());

        qv::frmAbout plain;
        plain.Init(1, 0);
        plain.show();
        QVERIFY(!plain.timer()->isActive());
        QVERIFY(plain.actionButton(0)->isVisible());
    }

    // The information counts as unavailable both when no command is stored and when the stored
    // program cannot be started. "true" is the Unix command that ends at once with success.
    void systemInformation_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("not set up") << QString() << true;
        QTest::newRow("missing program") << "/nonexistent/sysinfo --all" << true;
        QTest::newRow("set up") << "true" << false;
    }

    void systemInformation()
    {
        QFETCH(QString, command);
        QFETCH(bool, unavailable);
        if (!command.isEmpty())
            qv::WriteIniValue("About", "SystemInfoCommand", command);
        ScriptedMessages msgs;
        // An answer is queued only for the rows that expect a box. The size check further down
        // also guards boxes()[0], as QCOMPARE leaves the test when it fails.
        if (unavailable)
            msgs.answer(qv::vbOK);
        qv::frmAbout about;
        about.StartSysInfo();
        QCOMPARE(msgs.boxes().size(), unavailable ? 1 : 0);
        if (unavailable) {
            QCOMPARE(msgs.boxes()[0].text,
                     QStringLiteral("System Information Is Unavailable At This Time"));
            QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Quorvane"));
            QCOMPARE(msgs.boxes()[0].icon(), int(qv::vbInformation));
        }
    }

    // Shell, sound and help helpers

    void fileExists()
    {
        writeFile(folder_->file("empty.txt"), QByteArray());
        QVERIFY(qv::FileExists(folder_->file("empty.txt")));
        QVERIFY(!qv::FileExists(folder_->file("missing/empty.txt")));
        QVERIFY(!qv::FileExists(folder_->path()));
        QVERIFY(!qv::FileExists(QString()));
    }

    void numbersOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("telephone") << "555-123-4567"
                                   << "5551234567";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("parentheses") << "(555) 123-4567"
                                     << "5551234567";
        QTest::newRow("zip") << "12345-6789"
                             << "123456789";
        // Text of this length is refused as a whole and gives an empty result, not a shortened run
        // of digits.
        QTest::newRow("too long") << QString(32768, QLatin1Char('1')) << "";
    }

    void numbersOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(qv::NumbersOnly(text), digits);
    }

    void shellOpensOnlyDocumentsAndLinks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("mail") << "mailto:o'brien@example.com"
                              << "mailto:o'brien@example.com";
        QTest::newRow("http") << "http://www.example.com/a"
                              << "http://www.example.com/a";
        QTest::newRow("https") << "https://example.com"
                               << "https://example.com";
        QTest::newRow("bare web address") << "www.example.com"
                                          << "http://www.example.com";
        QTest::newRow("document") << "{dir}doc.pdf"
                                  << "file:{dir}doc.pdf";
        QTest::newRow("document as file URL") << "file:{dir}doc.pdf"
                                              << "file:{dir}doc.pdf";
        QTest::newRow("missing document") << "{dir}missing.pdf"
                                          << "";
        QTest::newRow("folder") << "{dir}"
                                << "";
        QTest::newRow("script") << "{dir}run.sh"
                                << "";
        QTest::newRow("desktop entry") << "{dir}x.desktop"
                                       << "";
        QTest::newRow("executable") << "{dir}tool"
                                    << "";
        QTest::newRow("other scheme") << "ftp://example.com/x"
                                      << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("empty mail") << "mailto:"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void shellOpensOnlyDocumentsAndLinks()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        writeFile(folder_->file("doc.pdf"), "%PDF");
        writeFile(folder_->file("run.sh"), "echo");
        writeFile(folder_->file("x.desktop"), "[Desktop Entry]");
        writeFile(folder_->file("tool"), "x");
        // Marks the file as a program by its permissions, since its name has no extension to tell
        // by.
        QFile(folder_->file("tool")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        // "{dir}" stands for the test's folder.
        const QString base = folder_->path();
        file.replace(QLatin1String("file:{dir}"), QUrl::fromLocalFile(base).toString() + "/");
        file.replace(QLatin1String("{dir}"), base + "/");
        // Only the "folder" row ends in a slash here. Cutting it passes the folder by its plain
        // name, as a file would be.
        if (file.endsWith(QLatin1Char('/')))
            file.chop(1);
        expected.replace(QLatin1String("file:{dir}"), QUrl::fromLocalFile(base).toString() + "/");
        const bool handed = qv::ShellExecuteFile("open", file, 0, 0, 1);
        QCOMPARE(handed, !expected.isEmpty());
        // A refusal has to show twice: in the result and in an opener that was never called. In
        // the other branch value(0) gives an empty URL if nothing was recorded, so the comparison
        // fails without an index out of range.
        if (expected.isEmpty())
            QVERIFY(opened_.isEmpty());
        else
            QCOMPARE(opened_.value(0).toString(), expected);
    }

    // Neither an empty path nor a missing file may reach the player; an existing file reaches it
    // once, with its path unchanged.
    void soundPlaysOnlyExistingFiles()
    {
        writeFile(folder_->file("ding.wav"), "RIFF");
        qv::PlaySoundFile(QString());
        qv::PlaySoundFile(folder_->file("missing.wav"));
        QVERIFY(played_.isEmpty());
        qv::PlaySoundFile(folder_->file("ding.wav"));
        QCOMPARE(played_, QStringList{folder_->file("ding.wav")});
    }

    // The audio stack is loaded with the first sound, not with the program.
    void soundLibraryLoadsWithTheFirstSound()
    {
#ifdef QV_SOUND_LIBRARY
        // Linux lists each file mapped into the process in /proc/self/maps, so a loaded shared
        // library can be found there by name.
        auto mapped = [](const char* name) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
        };
        // Holds only as long as no earlier test has played a real sound in this process. The
        // recorder that init() installs sees to that.
        QVERIFY(!mapped("libQt6Multimedia"));
        writeFile(folder_->file("ding.wav"), "RIFF");
        // Takes out the recorder so that the real player, and with it the library, is used.
        qv::setSoundPlayer(nullptr);
        // The check for the file comes before the library is loaded, so a missing sound must not
        // bring it in.
        qv::PlaySoundFile(folder_->file("missing.wav"));
        QVERIFY(!mapped("libqvsound"));
        qv::PlaySoundFile(folder_->file("ding.wav"));
        QVERIFY(mapped("libqvsound"));
        QVERIFY(mapped("libQt6Multimedia"));
#else
        QSKIP("built without Qt Multimedia");
#endif
    }

    void helpFileLookUp_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened"); // empty: the "not available" box
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("program folder") << QStringList{"Quorvane.CHM"} << "Quorvane.CHM";
        QTest::newRow("Add-Ons only")
            << QStringList{"Add-Ons/Quorvane.CHM"} << "Add-Ons/Quorvane.CHM";
        // The program folder wins over Add-Ons. The Add-Ons file is written first here, so the
        // order of creation does not explain the result.
        QTest::newRow("both") << QStringList{"Add-Ons/Quorvane.CHM", "Quorvane.CHM"}
                              << "Quorvane.CHM";
        // On a file system that tells letter case apart, the name must be matched without regard
        // to case, and the file opened under the name it has on disk.
        QTest::newRow("other letter case") << QStringList{"quorvane.chm"} << "quorvane.chm";
        // An organisation's own help file comes before the program's page.
        QTest::newRow("help file and page")
            << QStringList{"Libraries/QuorvaneHelp.html", "Add-Ons/Quorvane.CHM"}
            << "Add-Ons/Quorvane.CHM";
    }

    void helpFileLookUp()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        for (const QString& f : files)
            writeFile(folder_->file(f), "ITSF");
        ScriptedMessages msgs;
        // Only the row without files raises a box, so only that one needs an answer.
        if (opened.isEmpty())
            msgs.answer(qv::vbOK);
        qv::DisplayHelp(nullptr);
        if (opened.isEmpty()) {
            QCOMPARE(msgs.boxes().size(), 1);
            QCOMPARE(msgs.boxes()[0].text, QStringLiteral("Program Help is not available."));
            QCOMPARE(msgs.boxes()[0].style, int(qv::vbOKOnly));
            QCOMPARE(msgs.boxes()[0].title, QStringLiteral("Quorvane"));
            QVERIFY(opened_.isEmpty());
        } else {
            QCOMPARE(opened_.size(), 1);
            QCOMPARE(opened_[0].toLocalFile(), QFileInfo(folder_->file(opened)).absoluteFilePath());
        }
    }

    // The program's own help page, as the build ships it, opens in a help
    // window of the program: no help viewer or browser is needed for it.
    void programHelpPageOpensInItsOwnWindow()
    {
        // QV_HELP_PAGE must be defined by the build as a string literal, since QStringLiteral
        // takes nothing else.
        QFile shipped(QStringLiteral(QV_HELP_PAGE));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        writeFile(folder_->file("Libraries/QuorvaneHelp.html"), shipped.readAll());
        ScriptedMessages msgs;
        qv::DisplayHelp(nullptr);
        QVERIFY(msgs.boxes().isEmpty());
        QVERIFY(opened_.isEmpty());
        // QPointer turns null when the window is destroyed, so the !window checks below prove
        // deletion and not mere hiding.
        QPointer<QWidget> window;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
                window = w;
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvane Help"));
        auto* page = window->findChild<QTextBrowser*>();
        QVERIFY(page);
        QVERIFY(page->toPlainText().contains(QStringLiteral("First steps")));
        // Asking again brings the same window back.
        qv::DisplayHelp(nullptr);
        int shown = 0;
        // Each match adds 1, as the bool turns into an int. A second window made by the repeated
        // call would give 2.
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += w->objectName() == QLatin1String("frmHelp") && w->isVisible();
        QCOMPARE(shown, 1);
        // Its Close button closes it, and so does Esc.
        auto* close = window->findChild<QPushButton*>(QStringLiteral("cmdHelpClose"));
        QVERIFY(close);
        // text() returns a copy, so taking out the & that marks the shortcut key leaves the button
        // itself unchanged.
        QCOMPARE(close->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        // Closing only posts the deletion. Without this line the window would still exist at the
        // next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        qv::DisplayHelp(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
                window = w;
        QVERIFY(window);
        window->activateWindow();
        // The window has to be active before the key is sent, since Qt matches shortcuts against
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The key goes to the page's text view, where a reader's focus would be, so Esc must work
        // from there too.
        QTest::keyClick(window->findChild<QTextBrowser*>(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // The windows open by name.

    void startupWindowsOpenByName()
    {
        // Names can be looked up only after registration, so this comes before the first LoadForm
        // call.
        qv::RegisterStartupForms();
        qv::SecurityLevel = 1;
        for (const char* name : {"frmTip", "frmAbout", "frmPassword"}) {
            QCOMPARE(int(qv::LoadForm(name, false)), 1);
            QVERIFY(qv::FindOpenForm(name));
        }
        // The cast proves that the name leads to the real class and not just to some window listed
        // under that name. The windows opened here are deleted in cleanup().
        QVERIFY(qobject_cast<qv::frmTip*>(qv::FindOpenForm("frmTip")));
        // The start-up's own windows are not made by name.
        QCOMPARE(int(qv::LoadForm("frmLogin", false)), 0);
        QCOMPARE(int(qv::LoadForm("frmSplash", false)), 0);
    }

private:
    // Owned by the test object and replaced for each test, so files written by one test are not
    // found by the next.
    std::unique_ptr<qv::test::ProgramFolderFixture> folder_;
    // Filled by the opener from init(), in call order. The lambda holds this, which is why
    // cleanup() takes it out again.
    QList<QUrl> opened_;
    QStringList played_;
};

// Creates the application object that widgets need and runs the slots. The moc file has to be
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestStartupWindows)
#include "tst_startupwindows.moc"
