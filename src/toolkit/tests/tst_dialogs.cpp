/*
 * Drives clsDIALOGS without a screen dialog ever being answered by hand: a test queues answers in
 * ScriptedMessages, calls a dialog method, then compares the return value, the recorded request
 * and the object's remembered state. An answer has to be queued before the call that uses it,
 * because the call does not return until its dialog is answered. Before each test, init() points
 * the settings path at an empty temporary folder, so nothing remembered by one test reaches the
 * next. Several tests let one object go out of scope and create another, because the settings file
 * is what carries folders, files and filters between them.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/startup/Startup.h"
#include "platform/ProfileFile.h"
#include "toolkit/clsDIALOGS.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using qv::clsDIALOGS;
using qv::test::ScriptedMessages;

namespace
{
// A separate character, because a NUL inside a plain string literal would end the text when it is
// converted to QString.
const QChar kNul(0);
// Builds the list form clsDIALOGS uses for filters and multiple file names: a NUL after each part
// and one more to close the list. {"a.txt", "b.txt"} becomes a.txt NUL b.txt NUL NUL, and an empty
// list is a single NUL.
QString nulText(const QStringList& parts)
{
    QString t;
    for (const QString& p : parts)
        t += p + kNul;
    return t + kNul;
}
} // namespace

class tst_dialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshSystemStartsInTheProgramFolder();
    void filterForms_data();
    void filterForms();
    void cancelledOpen();
    void singleOpen();
    void multipleOpen();
    void multipleOpenOfOneFile();
    void moreThan256FilesIsTrapped();
    void saveRemembersItsFolder();
    void filterIndexFollowsTheChosenFile();
    void colourDialog();
    void fontDialog();
    void printAndPageSetup();
    void persistenceOff();
    void selectedPathsOutOfRange();
    void programInstance();

private:
    // Holds the settings file, so it has to outlive the clsDIALOGS objects of a test. They are
    // locals of the test function and are gone before cleanup() runs.
    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<qv::test::ProgramFolderFixture> folder_;
    // Cleaned so that a trailing or doubled separator in the fixture's path cannot make a
    // comparison fail.
    QString programFolder() const { return QDir::cleanPath(folder_->path()); }
};

void tst_dialogs::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    // Must be set before a test asks for settingsPath() or creates a clsDIALOGS, since the
    // settings file is looked for under this folder.
    qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
    folder_ = std::make_unique<qv::test::ProgramFolderFixture>();
}

void tst_dialogs::cleanup()
{
    // Released in the reverse order of creation. The environment variable keeps naming the removed
    // folder until the next init() replaces it.
    folder_.reset();
    config_.reset();
}

void tst_dialogs::freshSystemStartsInTheProgramFolder()
{
    QCOMPARE(clsDIALOGS::settingsPath(), config_->filePath("quorvane.ini"));
    ScriptedMessages messages;
    {
        // The inner block ends this object's life before the file is read further down, so the
        // settings must have reached the disk by then.
        clsDIALOGS dialogs;
        QCOMPARE(dialogs.strInitialDir(), programFolder());
        QCOMPARE(dialogs.strLastOpenFolder(), programFolder());
        QCOMPARE(dialogs.strLastSaveFolder(), programFolder());
        QCOMPARE(dialogs.lngLastOpenFilter(), 1);
        QCOMPARE(dialogs.lngLastSaveFilter(), 1);
        QCOMPARE(dialogs.strDialogError(), QStringLiteral("N/A"));
        // All three colour bytes are equal here, so this default says nothing about byte order;
        // colourDialog() checks that with unequal bytes.
        QCOMPARE(dialogs.lngColor(), 0x00C0C0C0u);
        QCOMPARE(dialogs.lngFontType(), 0x400);
        QCOMPARE(dialogs.intLeftMargin(), 500);
        QCOMPARE(dialogs.intMinMarginTop(), 250);
        QCOMPARE(dialogs.lngPaperWidth(), 8500);
        QCOMPARE(dialogs.storedFilter(), nulText({"All Files (*.*)", "*.*", "Dat Files (*.DAT)",
                                                  "*.DAT", "Text Files (*.TXT)", "*.TXT"}));
        // An empty initial folder lets the dialog start in the last open folder, which on a fresh
        // system is the program folder.
        dialogs.setStrInitialDir("");
        // An empty answer stands for Cancel. The request is still recorded, which is what the next
        // checks look at.
        messages.answerFile("");
        dialogs.strGetOpenFileName();
        QCOMPARE(messages.fileRequests.size(), 1);
        QCOMPARE(messages.fileRequests[0].folder, programFolder());
        QCOMPARE(messages.fileRequests[0].title, QStringLiteral("Select File(s) To Open"));
        // The stored filter is rewritten for Qt: "*.*" becomes "*", which also matches names
        // without a dot, and "*.DAT" gains "*.dat" for file systems where case counts.
        QVERIFY(
            messages.fileRequests[0].filter.startsWith("All Files (*);;Dat Files (*.DAT *.dat)"));
    }
    // Released: the file holds the seven keys of section "DIALOGS".
    const qv::ProfileFile file(clsDIALOGS::settingsPath());
    QVERIFY(file.exists());
    for (const char* key : {"InitialDir", "LastOpenDir", "LastOpenFilter", "LastOpenFile",
                            "LastSaveDir", "LastSaveFilter", "LastSaveFile"}) {
        // The flag is checked instead of the value, so a key that is present with an empty value
        // still counts as written.
        bool found = false;
        file.read("DIALOGS", key, &found);
        QVERIFY2(found, key);
    }
    QCOMPARE(file.read("DIALOGS", "LastOpenFilter"), QStringLiteral("1"));
    QCOMPARE(file.read("DIALOGS", "LastOpenDir"), programFolder());
}

void tst_dialogs::filterForms_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    // A filter given with pipes is stored in NUL-separated form, including the closing NUL that
    // the given text does not have.
    QTest::newRow("pipes") << "Text Files (*.TXT)|*.TXT"
                           << nulText({"Text Files (*.TXT)", "*.TXT"});
    QTest::newRow("two pairs") << "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*"
                               << nulText(
                                      {"Text Files (*.TXT)", "*.TXT", "All Files (*.*)", "*.*"});
    // Text already in the stored form must come through unchanged, without a second closing NUL.
    QTest::newRow("already NUL-separated")
        << nulText({"Wave (*.wav)", "*.wav"}) << nulText({"Wave (*.wav)", "*.wav"});
}

void tst_dialogs::filterForms()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    clsDIALOGS dialogs;
    // Persistence is off so that these rows leave no settings behind; only the conversion done by
    // setStrFilter() matters here.
    dialogs.setBlnUsePersistence(false);
    dialogs.setStrFilter(given);
    QCOMPARE(dialogs.storedFilter(), stored);
}

void tst_dialogs::cancelledOpen()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setStrInitialDir("/srv/data");
    messages.answerFile("");
    QCOMPARE(dialogs.strGetOpenFileName(), QString());
    QCOMPARE(messages.fileRequests[0].folder, QStringLiteral("/srv/data"));
    // Cancel is reported as code 0, yet the error text does change, from the initial "N/A" to the
    // one below. A caller cannot tell a cancel from the code alone.
    QCOMPARE(dialogs.lngDialogError(), 0);
    QCOMPARE(dialogs.strDialogError(), QStringLiteral("General Codes Failure"));
    // The folder set by the caller serves one dialog only: after the cancel the initial folder is
    // the last open folder again, not /srv/data.
    QCOMPARE(dialogs.strInitialDir(), dialogs.strLastOpenFolder());
    QVERIFY(messages.boxes().isEmpty());
}

void tst_dialogs::singleOpen()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setStrInitialDir("");
    messages.answerFile("/data/a.txt");
    QCOMPARE(dialogs.strGetOpenFileName(), QStringLiteral("/data/a.txt"));
    // The remembered folder keeps its trailing slash, while the remembered file in single
    // selection is the full path.
    QCOMPARE(dialogs.strLastOpenFolder(), QStringLiteral("/data/"));
    QCOMPARE(dialogs.strLastOpenFile(), QStringLiteral("/data/a.txt"));
    // The count belongs to multiple selection and stays 0 here although one file was chosen.
    QCOMPARE(dialogs.lngNumFilesSelected(), 0);
    QCOMPARE(dialogs.strInitialDir(), QStringLiteral("/data/"));
    // The next open dialog that the caller lets start in the last folder
    // starts there.
    dialogs.setStrInitialDir("");
    messages.answerFile("");
    dialogs.strGetOpenFileName();
    QCOMPARE(messages.fileRequests[1].folder, QStringLiteral("/data/"));
}

void tst_dialogs::multipleOpen()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setBlnAllowMultipleFileSelect(true);
    // A scripted answer of several files is one string with a line break between the paths.
    messages.answerFile("/data/a.txt\n/data/b.txt");
    // The returned list holds bare names; the folder is found in strLastOpenFolder(), and
    // fstrReturnSingleFileName() gives the two joined.
    QCOMPARE(dialogs.strGetOpenFileName(), nulText({"a.txt", "b.txt"}));
    QCOMPARE(dialogs.lngNumFilesSelected(), 2);
    QCOMPARE(dialogs.strLastOpenFolder(), QStringLiteral("/data/"));
    QCOMPARE(dialogs.strLastOpenFile(), nulText({"a.txt", "b.txt"}));
    QCOMPARE(dialogs.fstrReturnSingleFileName(0), QStringLiteral("/data/a.txt"));
    QCOMPARE(dialogs.fstrReturnSingleFileName(1), QStringLiteral("/data/b.txt"));
    // Index 2 is inside the array of paths but was not filled, so it yields an empty string. An
    // index outside the array throws, as selectedPathsOutOfRange() shows.
    QCOMPARE(dialogs.fstrReturnSingleFileName(2), QString());
}

void tst_dialogs::multipleOpenOfOneFile()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setBlnAllowMultipleFileSelect(true);
    messages.answerFile("/old/x.txt\n/old/y.txt\n/old/z.txt");
    dialogs.strGetOpenFileName();
    messages.answerFile("/data/a.txt");
    // One file chosen in multiple selection comes back as a plain full path, not as a
    // NUL-separated list, but the remembered file is the bare name. A caller that walks the paths
    // must stop at lngNumFilesSelected(), because older entries can lie beyond it.
    QCOMPARE(dialogs.strGetOpenFileName(), QStringLiteral("/data/a.txt"));
    QCOMPARE(dialogs.lngNumFilesSelected(), 1);
    QCOMPARE(dialogs.strLastOpenFile(), QStringLiteral("a.txt"));
    QCOMPARE(dialogs.strLastOpenFolder(), QStringLiteral("/data/"));
    // The paths of the earlier selection stay behind.
    QCOMPARE(dialogs.fstrReturnSingleFileName(2), QStringLiteral("/old/z.txt"));
}

void tst_dialogs::moreThan256FilesIsTrapped()
{
    QStringList paths;
    // 300 names, f000.TXT to f299.TXT, against an array of 256 paths: indexes 0 to 255 fit and
    // index 256 raises error 9.
    for (int i = 0; i < 300; ++i)
        paths << QStringLiteral("/many/f%1.TXT").arg(i, 3, 10, QLatin1Char('0'));
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setBlnAllowMultipleFileSelect(true);
    dialogs.setStrInitialDir("/elsewhere");
    dialogs.setStrFilter("Dat Files (*.DAT)|*.DAT|Text Files (*.TXT)|*.TXT");
    // The second answer is for the error box, which comes up inside the same call after the file
    // dialog has closed.
    messages.answerFile(paths.join('\n')).answer(qv::vbIgnore);
    const QString names = dialogs.strGetOpenFileName();
    QVERIFY(names.startsWith("f000.TXT"));
    QCOMPARE(messages.boxes().size(), 1);
    QCOMPARE(messages.boxes()[0].title, QStringLiteral("GET_OPEN_FILE_NAME_ERROR"));
    QVERIFY(messages.boxes()[0].text.startsWith("Error #: 9\r\nSubscript out of range"));
    QCOMPARE(messages.boxes()[0].buttons(), int(qv::vbAbortRetryIgnore));
    // The last slot was filled before the error struck, so the paths stored up to then survive it.
    QCOMPARE(dialogs.fstrReturnSingleFileName(255), QStringLiteral("/many/f255.TXT"));
    // Ignore goes on after the filling: the filter and the folder are set.
    QCOMPARE(dialogs.lngLastOpenFilter(), 2);
    QCOMPARE(dialogs.strInitialDir(), QStringLiteral("/many/"));

    // Abort ends the method there; without messages it ends at once.
    dialogs.setStrInitialDir("/elsewhere");
    messages.answerFile(paths.join('\n')).answer(qv::vbAbort);
    dialogs.strGetOpenFileName();
    QCOMPARE(dialogs.strInitialDir(), QStringLiteral("/elsewhere"));
    // With messages off no box appears, so no button is queued. The box count stays at 2 and the
    // method ends as it does after Abort.
    dialogs.setBlnShowErrorMessages(false);
    messages.answerFile(paths.join('\n'));
    dialogs.strGetOpenFileName();
    QCOMPARE(messages.boxes().size(), 2);
    QCOMPARE(dialogs.strInitialDir(), QStringLiteral("/elsewhere"));
}

void tst_dialogs::saveRemembersItsFolder()
{
    ScriptedMessages messages;
    {
        clsDIALOGS dialogs;
        dialogs.setStrInitialDir("");
        messages.answerFile("/exports/list.txt");
        QCOMPARE(dialogs.strGetSaveFileName(), QStringLiteral("/exports/list.txt"));
        QCOMPARE(messages.fileRequests[0].title, QStringLiteral("Save File"));
        QVERIFY(messages.fileRequests[0].save);
        QCOMPARE(dialogs.strLastSaveFolder(), QStringLiteral("/exports/"));
        QCOMPARE(dialogs.strLastSaveFile(), QStringLiteral("/exports/list.txt"));
        // list.txt fits both "*.*" and "*.TXT" of the default filter; the index is that of the
        // first pair that fits.
        QCOMPARE(dialogs.lngLastSaveFilter(), 1);
        QCOMPARE(dialogs.strInitialDir(), QStringLiteral("/exports/"));
    }
    // The next run starts where this one left off.
    clsDIALOGS next;
    QCOMPARE(next.strLastSaveFolder(), QStringLiteral("/exports/"));
    QCOMPARE(next.strLastSaveFile(), QStringLiteral("/exports/list.txt"));
    QCOMPARE(next.strInitialDir(), QStringLiteral("/exports/"));
}

void tst_dialogs::filterIndexFollowsTheChosenFile()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    // The order of the pairs matters: "*.*" stands last because the first match wins. report.TXT
    // gives 2 whatever its case, and README, which has no dot, falls through to 3.
    dialogs.setStrFilter("Export Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    messages.answerFile("/out/report.TXT");
    dialogs.strGetSaveFileName();
    QCOMPARE(dialogs.lngLastSaveFilter(), 2);
    messages.answerFile("/out/report.txt");
    dialogs.strGetSaveFileName();
    QCOMPARE(dialogs.lngLastSaveFilter(), 2);
    messages.answerFile("/out/README");
    dialogs.strGetSaveFileName();
    QCOMPARE(dialogs.lngLastSaveFilter(), 3);
}

void tst_dialogs::colourDialog()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    messages.answerColor(std::nullopt);
    // Cancel gives -1, which no colour made of three bytes can equal, and the colour passed in is
    // not taken over into lngColor().
    QCOMPARE(dialogs.lngChooseColor(0x000000FF), -1);
    QCOMPARE(dialogs.lngColor(), 0x00C0C0C0u);
    messages.answerColor(QColor(0x10, 0x20, 0x30));
    // Red sits in the lowest byte: red 0x10, green 0x20 and blue 0x30 give 0x00302010.
    QCOMPARE(dialogs.lngChooseColor(0), 0x00302010);
    QCOMPARE(dialogs.lngColor(), 0x00302010u);
}

void tst_dialogs::fontDialog()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    QFont f("Liberation Serif");
    f.setPointSizeF(10.5);
    messages.answerFont(f);
    QVERIFY(dialogs.blnChooseFont());
    // Halves go to the even number: 10.5 becomes 10 here and 11.5 becomes 12 below.
    QCOMPARE(dialogs.lngFontSize(), 10);
    QCOMPARE(dialogs.strFontFaceName(), QStringLiteral("Liberation Serif"));
    QCOMPARE(dialogs.strFontStyle(), QString());
    QCOMPARE(dialogs.lngFontType(), 0x400);

    f.setPointSizeF(11.5);
    f.setBold(true);
    f.setItalic(true);
    messages.answerFont(f);
    QVERIFY(dialogs.blnChooseFont());
    QCOMPARE(dialogs.lngFontSize(), 12);
    // The style text names only the italic part of a bold italic font; bold has to be asked for
    // with blnIsFontBold().
    QCOMPARE(dialogs.strFontStyle(), QStringLiteral("Italic"));
    QVERIFY(dialogs.blnIsFontBold());
    QVERIFY(dialogs.blnIsFontItalic());

    messages.answerFont(std::nullopt);
    QVERIFY(!dialogs.blnChooseFont());
    QCOMPARE(dialogs.lngFontSize(), 12);
}

void tst_dialogs::printAndPageSetup()
{
    ScriptedMessages messages;
    clsDIALOGS dialogs;
    dialogs.setBlnUsePersistence(false);
    // Answers are used up in the order they are queued: first a cancel, then an accept.
    messages.answerPrint(false).answerPrint(true);
    QVERIFY(!dialogs.blnPrintDialog());
    QCOMPARE(dialogs.strDialogError(), QStringLiteral("General Codes Failure"));
    QVERIFY(dialogs.blnPrintDialog());

    // The page-setup dialog starts from the object's margins and paper, and
    // what the user leaves there comes back.
    dialogs.setIntLeftMargin(750);
    dialogs.setIntTopMargin(1000);
    messages.answerPrint(true);
    QVERIFY(dialogs.blnPageSetup());
    QCOMPARE(dialogs.intLeftMargin(), 750);
    QCOMPARE(dialogs.intTopMargin(), 1000);
    // A margin that was not set keeps its default through the dialog.
    QCOMPARE(dialogs.intRightMargin(), 500);
    QCOMPARE(dialogs.lngPaperWidth(), 8500);
    QCOMPARE(dialogs.lngPaperHeight(), 11000);
    messages.answerPrint(false);
    QVERIFY(!dialogs.blnPageSetup());
}

void tst_dialogs::persistenceOff()
{
    ScriptedMessages messages;
    {
        clsDIALOGS first;
        messages.answerFile("/kept/a.txt");
        first.strGetOpenFileName();
    }
    {
        clsDIALOGS second;
        // The object may already hold the remembered folders at this point; what the switch must
        // prevent is /lost/ being written when the object goes.
        second.setBlnUsePersistence(false);
        messages.answerFile("/lost/b.txt");
        second.strGetOpenFileName();
    }
    clsDIALOGS third;
    QCOMPARE(third.strLastOpenFolder(), QStringLiteral("/kept/"));
}

void tst_dialogs::selectedPathsOutOfRange()
{
    clsDIALOGS dialogs;
    dialogs.setBlnUsePersistence(false);
    // Valid indexes run from 0 to 255, so these two calls try the first value on either side of
    // that range.
    QVERIFY_THROWS_EXCEPTION(qv::Error, dialogs.fstrReturnSingleFileName(256));
    QVERIFY_THROWS_EXCEPTION(qv::Error, dialogs.fstrReturnSingleFileName(-1));
}

void tst_dialogs::programInstance()
{
    QVERIFY(!qv::DialogsObject());
    qv::clsDIALOGS* d = qv::CreateDialogs();
    // The shared pointer is held as a plain QObject, hence the cast. A second CreateDialogs()
    // hands out the existing object instead of replacing it.
    QCOMPARE(qv::Dialogs, static_cast<QObject*>(d));
    QCOMPARE(qv::CreateDialogs(), d);
    qv::ReleaseDialogs();
    QVERIFY(!qv::Dialogs);
    // The settings folder was empty when the test began, so the file can only come from this
    // instance.
    QVERIFY(QFile::exists(clsDIALOGS::settingsPath()));
}

QTEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
