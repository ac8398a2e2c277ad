/*
 * Drives the options dialog through its controls, found by object name, and checks what comes out:
 * the settings file, the qv globals, the log of window calls, the boxes shown and the sounds
 * played. A typical test sets globals or file entries, opens the dialog, clicks, and compares
 * after Apply or OK. Whatever the dialog is to read must be in place before openOptions, and a
 * scripted answer must be queued before the click or load that asks for it. Methods ending in
 * _data supply the rows for the test of the same name.
 */
#include "OptionsTestBase.h"

#include "platform/Colors.h"
#include "platform/ProfileFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

using optionsfakes::callLog;
using optionsfakes::FakePlainWindow;
using optionsfakes::FakeRecordWindow;

namespace
{

// Gives the rows from top to bottom, so a comparison checks their order as well as their content.
QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Creates the folder as well, since the private program folder may lack it. Four bytes are enough,
// because the sound player is replaced and the tests need the file only to exist. A failed QVERIFY
// here marks the test as failed but returns only from this helper.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
}

} // namespace

class TestOptions : public OptionsTestBase
{
    Q_OBJECT
private slots:
    // QtTest calls these four by name from the private slots; the base versions are plain methods
    // that it would not run, so each is forwarded.
    void initTestCase() { baseInitTestCase(); }
    void cleanupTestCase() { baseCleanupTestCase(); }
    void init() { baseInit(); }
    void cleanup() { baseCleanup(); }

    // The family callback collects only the offered families of the type
    // asked for, spelled exactly.
    void familyCallback_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("added");
        // Type 4 is TrueType and type 1 raster. The rows vary one thing at a time: the type asked
        // for, a face that is not offered, and the case of the letters, since "arial" must not
        // match "Arial".
        QTest::newRow("TrueType Arial asked for") << "Arial" << 4 << 4 << true;
        QTest::newRow("TrueType Arial, raster asked for") << "Arial" << 4 << 1 << false;
        QTest::newRow("raster MS Serif") << "MS Serif" << 1 << 1 << true;
        QTest::newRow("not offered") << "Arial Black" << 4 << 4 << false;
        QTest::newRow("small letters") << "arial" << 4 << 4 << false;
        QTest::newRow("Tahoma") << "Tahoma" << 4 << 4 << true;
    }

    void familyCallback()
    {
        QFETCH(QString, face);
        QFETCH(int, type);
        QFETCH(int, requested);
        QFETCH(bool, added);
        // The callback gets the wanted type from this global, not from an argument, so it has to
        // be set before the call.
        qv::RequestedFontType = std::int16_t(requested);
        QStringList list;
        // The answer is 1 for refused families too: in the Win32 manner a non-zero result lets the
        // enumeration go on, and a refusal must not end it.
        QCOMPARE(qv::EnumFontFamTypeProc({face, std::int16_t(type)}, list), 1);
        QCOMPARE(list, added ? QStringList{face} : QStringList{});
    }

    // On this system the Liberation fonts stand in for Arial and Courier New.
    void installedFamiliesOfferStandIns()
    {
        // Replaces the fixed families of baseInit with the system's own; the next baseInit puts
        // the fixed ones back.
        qv::setFontFamilySource(nullptr);
        const QList<qv::FontFamily> installed = qv::InstalledFontFamilies();
        QStringList names;
        for (const qv::FontFamily& f : installed)
            names << f.faceName;
        // Without these fonts there is nothing to stand in, so the test is skipped rather than
        // failed.
        if (!names.contains(QStringLiteral("Liberation Sans")))
            QSKIP("the Liberation fonts are not installed");
        QVERIFY(names.contains(QStringLiteral("Arial")));
        QVERIFY(names.contains(QStringLiteral("Courier New")));
        // Arial has to be listed under the TrueType request too, not just appear among the
        // installed names.
        qv::RequestedFontType = qv::TrueTypeFontType;
        QStringList list;
        qv::EnumFontFamilies(list);
        QVERIFY(list.contains(QStringLiteral("Arial")));
    }

    void fontListTrueTypeFirst()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        const auto* fonts = child<QListWidget>(dlg, "lvFonts");
        // TrueType families come first, then raster ones, so Courier follows Tahoma. Arial Black
        // and Verdana are installed in the fixed set but missing here, as they are not offered.
        QCOMPARE(listTexts(fonts),
                 (QStringList{"Arial", "Courier New", "Tahoma", "Courier", "MS Sans Serif"}));
        // The text inputs' font is shown at once.
        QCOMPARE(child<QLabel>(dlg, "lblFontName")->text(), QStringLiteral("Courier New "));
        QCOMPARE(child<QLabel>(dlg, "lblFontSize")->text(), QStringLiteral("9"));
        QCOMPARE(child<QLabel>(dlg, "lblFontStyle")->text(), QStringLiteral(" Regular"));
        QCOMPARE(fonts->currentItem()->text(), QStringLiteral("Courier New"));
        // Filling the page while loading must not count as an edit, so Apply stays off.
        QVERIFY(!child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
    }

    void noOfferedFamilyStillOpens()
    {
        // Verdana is installed but not offered, which leaves the list empty.
        qv::setFontFamilySource([] { return QList<qv::FontFamily>{{"Verdana", 4}}; });
        // Queued before the dialog opens, because the box comes up during the load itself.
        messages->answer(qv::vbOK);
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        QCOMPARE(messages->boxes().size(), 1);
        QVERIFY(messages->boxes()[0].text.contains(QLatin1String("frmOptions-PrepareFontListing")));
        QCOMPARE(child<QListWidget>(dlg, "lvFonts")->count(), 0);
        // The rest of the load ran.
        QCOMPARE(child<QLineEdit>(dlg, "txtWidth")->text(), QStringLiteral("90"));
    }

    void loadShowsTheGlobals()
    {
        // Two of the five boxes are turned off and the sizes and colours moved away from their
        // defaults, so a control that ignored its global would show up below.
        qv::ShowAllCombo = false;
        qv::ToolTipVisible = false;
        qv::ScreenWidth = 77;
        qv::ScreenHeight = 66;
        qv::MDIColor = 0x123456;
        qv::FontSettings[2].FontColor = 0x0000FF;
        qv::ProfileFile ini(qv::SettingsPath());
        // This option is read from the file when the dialog loads, so it is written there and not
        // set as a global.
        ini.write("Tickler", "LoadOnStart", "True");
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // Indexed like chkScreen: box 2 follows ShowAllCombo and box 3 ToolTipVisible, the two
        // switched off above.
        const bool expected[] = {true, true, false, false, true};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(child<QCheckBox>(dlg, QStringLiteral("chkScreen(%1)").arg(i))->isChecked(),
                     expected[i]);
        QCOMPARE(child<QLineEdit>(dlg, "txtWidth")->text(), QStringLiteral("77"));
        QCOMPARE(child<QLineEdit>(dlg, "txtHeight")->text(), QStringLiteral("66"));
        QVERIFY(child<QCheckBox>(dlg, "chkLoadTickler")->isChecked());
        // Swatch 0 shows MDIColor and swatch 1 FormColor, still at its default. Swatch 4 belongs
        // to the third font record, so font record n has swatch n + 2.
        QCOMPARE(dlg->swatchColor(0), 0x123456u);
        QCOMPARE(dlg->swatchColor(1), 0x8000000Fu);
        QCOMPARE(dlg->swatchColor(4), 0x0000FFu);
        QVERIFY(!child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
        // The caption says what checking the box stores: every record.
        QVERIFY(child<QCheckBox>(dlg, "chkScreen(2)")->text().contains(QLatin1String("closed")));
    }

    void alertTypeOnLoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        // An empty stored value means that the key is not written at all. Missing counts as 0, and
        // anything other than 0 or 1, such as "x", falls to option 2.
        QTest::newRow("missing") << "" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("other") << "x" << 2;
    }

    void alertTypeOnLoad()
    {
        QFETCH(QString, stored);
        QFETCH(int, option);
        if (!stored.isEmpty())
            qv::ProfileFile(qv::SettingsPath()).write("Tickler", "AlertType", stored);
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        QVERIFY(child<QRadioButton>(dlg, QStringLiteral("optSound(%1)").arg(option))->isChecked());
        // The file chooser and the listen button make sense only while a sound file is to be
        // played, which is option 0.
        QCOMPARE(child<QPushButton>(dlg, "cmdFile")->isEnabled(), option == 0);
        QCOMPARE(child<QPushButton>(dlg, "cmdWav")->isEnabled(), option == 0);
    }

    void wavePathOnLoad_data()
    {
        QTest::addColumn<QString>("stored");      // relative to the program folder
        QTest::addColumn<QStringList>("present"); // files that exist
        QTest::addColumn<QString>("expected");
        // With no setting the library path is taken even though the file is absent, unlike the
        // last row, where a stored path that leads nowhere ends up empty.
        QTest::newRow("empty setting, nothing there")
            << "" << QStringList{} << "Libraries/DefaultNotify.wav";
        QTest::newRow("stored file exists")
            << "own.wav" << QStringList{"own.wav", "Libraries/DefaultNotify.wav"} << "own.wav";
        // Both defaults exist here, which shows that the one in Libraries goes before the one in
        // the program folder; the next row leaves only the latter.
        QTest::newRow("stored missing, library default")
            << "gone.wav" << QStringList{"Libraries/DefaultNotify.wav", "DefaultNotify.wav"}
            << "Libraries/DefaultNotify.wav";
        QTest::newRow("stored missing, folder default")
            << "gone.wav" << QStringList{"DefaultNotify.wav"} << "DefaultNotify.wav";
        QTest::newRow("stored missing, no default") << "gone.wav" << QStringList{} << "";
    }

    void wavePathOnLoad()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        // The files have to exist before the dialog opens, because the choice among them is made
        // during the load.
        for (const QString& p : present)
            touch(qv::ProgramPath(p));
        if (!stored.isEmpty())
            qv::ProfileFile(qv::SettingsPath())
                .write("Tickler", "WavFile", qv::ProgramPath(stored));
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // An empty expectation stays empty instead of being turned into a path inside the program
        // folder.
        const QString path = expected.isEmpty() ? QString() : qv::ProgramPath(expected);
        QCOMPARE(dlg->wavePath(), path);
        QCOMPARE(child<QLineEdit>(dlg, "txtWavFile")->text(), path);
    }

    void okWritesEveryOptionInOrder()
    {
        // Guarded, because OK closes and deletes the dialog, and the test has to see that happen.
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        child<QPushButton>(dlg, "cmdAction(0)")->click();
        // The comparison covers the order of sections and keys as well as the values, and the
        // fresh folder had no file, so every line comes from this click.
        QCOMPARE(settingsLines(), lines(freshApplyLines()));
        QCOMPARE(callLog(), QStringList{"frmMDI.InitializeForm(true)"});
        // The dialog is still alive after the click; it goes only when the posted delete is
        // delivered.
        flushDeletes();
        QVERIFY(!dlg);
        // OK updates the global position along with the file, in the same units: a frame at left
        // 100 gives 1500.
        QCOMPARE(qv::ScreenLeft, mainWindow->frameGeometry().left() * 15);
    }

    void applyWritesTheEdits()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        auto* fonts = child<QListWidget>(dlg, "lvFonts");
        auto* apply = child<QPushButton>(dlg, "cmdAction(2)");
        // Selecting an item from code sends no itemClicked, so the signal a real click would send
        // is emitted by hand.
        emit fonts->itemClicked(fonts->findItems("Arial", Qt::MatchExactly).first());
        QVERIFY(apply->isEnabled());
        auto* slider = child<QSlider>(dlg, "sldSize");
        // setValue moves the slider as a drag would, and sliderReleased then reports the end of
        // the drag.
        slider->setValue(11);
        emit slider->sliderReleased();
        child<QRadioButton>(dlg, "optStyle(3)")->click();
        QCOMPARE(child<QLabel>(dlg, "lblFontStyle")->text(), QStringLiteral(" Bold Italic"));
        messages->answerColor(QColor(0x12, 0x34, 0x56));
        child<QPushButton>(dlg, "cmdColor")->click();
        // Colours are held with red in the lowest byte, so red 0x12, green 0x34 and blue 0x56
        // become 0x563412.
        QCOMPARE(dlg->swatchColor(2), 0x563412u);
        messages->answerColor(QColor(0xAB, 0xCD, 0xEF));
        child<QPushButton>(dlg, "cmdColSelect(1)")->click();
        child<QCheckBox>(dlg, "chkScreen(2)")->click();
        child<QCheckBox>(dlg, "chkLoadTickler")->click();
        child<QRadioButton>(dlg, "optSound(2)")->click();
        QVERIFY(!child<QPushButton>(dlg, "cmdFile")->isEnabled());
        // 75 and 60 lie within the accepted 50 to 100, so they are stored unchanged.
        child<QLineEdit>(dlg, "txtWidth")->setText("75");
        child<QLineEdit>(dlg, "txtHeight")->setText("60");
        apply->click();
        QVERIFY(!apply->isEnabled());

        // Starts from the untouched output and replaces just the edited lines, so a change to any
        // other line fails the comparison. Index 0 is the [FONT SETTING] heading, 18 is [Tickler]
        // and 22 is [MAINWIN]; the values follow their heading.
        QStringList expected = freshApplyLines();
        expected.replace(1, "FontName=Arial");
        expected.replace(2, "FontSize=11");
        expected.replace(3, "FontBold=True");
        expected.replace(4, "FontItalic=True");
        // The file holds colours in decimal: 0x563412 is 5649426. In the same way the form colour
        // 0xEFCDAB is stored as 15715755 further down.
        expected.replace(5, "FontColor=5649426");
        expected.replace(19, "LoadOnStart=true");
        expected.replace(20, "AlertType=2");
        expected.replace(25, "ShowAllCombo=false");
        expected.replace(29, "FormColor=15715755");
        expected.replace(36, "ScreenHeight=60");
        expected.replace(37, "ScreenWidth=75");
        QCOMPARE(settingsLines(), lines(expected));
        // Apply has to bring the globals in line with the file, since the rest of the program
        // works from them without reading it again.
        QCOMPARE(qv::FontSettings[0].FontName, QStringLiteral("Arial"));
        QCOMPARE(qv::FontSettings[0].FontSize, std::int16_t(11));
        QCOMPARE(qv::FormColor, 0xEFCDABu);
        QVERIFY(!qv::ShowAllCombo);
        QCOMPARE(qv::ScreenWidth, 75);

        // A second Apply rewrites the same lines in place.
        child<QCheckBox>(dlg, "chkScreen(0)")->click();
        // A click on a disabled button does nothing, so the changed file also proves that the
        // check box turned Apply on again.
        apply->click();
        expected.replace(23, "ToolbarCaption=false");
        QCOMPARE(settingsLines(), lines(expected));
        QVERIFY(!qv::ToolbarCaption);
    }

    void sizesAreClamped_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("storedWidth");
        QTest::addColumn<QString>("storedHeight");
        // Sizes are held between 50 and 100: 120 becomes 100 and 30 becomes 50, each field on its
        // own.
        QTest::newRow("too wide, too low") << "120"
                                           << "30"
                                           << "100"
                                           << "50";
        // An empty field becomes 100, the upper bound, and not the lower one as a reading of zero
        // would give.
        QTest::newRow("empty width") << ""
                                     << "80"
                                     << "100"
                                     << "80";
        QTest::newRow("bounds") << "50"
                                << "100"
                                << "50"
                                << "100";
        // A typed zero is a number and rises to 50, which sets it apart from the empty field.
        QTest::newRow("zero") << "0"
                              << "999"
                              << "50"
                              << "100";
    }

    void sizesAreClamped()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, storedWidth);
        QFETCH(QString, storedHeight);
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        child<QLineEdit>(dlg, "txtWidth")->setText(width);
        child<QLineEdit>(dlg, "txtHeight")->setText(height);
        // Works only because the new texts have enabled Apply; each row differs from the 90 that a
        // fresh start shows.
        child<QPushButton>(dlg, "cmdAction(2)")->click();
        // The corrected value has to appear in the field, the file and the global alike, so the
        // user sees what was stored.
        QCOMPARE(child<QLineEdit>(dlg, "txtWidth")->text(), storedWidth);
        QCOMPARE(child<QLineEdit>(dlg, "txtHeight")->text(), storedHeight);
        qv::ProfileFile ini(qv::SettingsPath());
        QCOMPARE(ini.read("MAINWIN", "ScreenWidth"), storedWidth);
        QCOMPARE(ini.read("MAINWIN", "ScreenHeight"), storedHeight);
        QCOMPARE(qv::ScreenWidth, storedWidth.toInt());
    }

    void alertTypeStored_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sound, file there") << 0 << true << "0";
        // Option 0 without its file is stored as 1, so a sound that cannot be played is not kept
        // as the choice. The other two options do not depend on the file.
        QTest::newRow("sound, file missing") << 0 << false << "1";
        QTest::newRow("no sound") << 1 << true << "1";
        QTest::newRow("nothing") << 2 << true << "2";
    }

    void alertTypeStored()
    {
        QFETCH(int, option);
        QFETCH(bool, fileThere);
        QFETCH(QString, stored);
        if (fileThere)
            touch(defaultWave());
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // On a fresh start option 0 is already checked, so this click sends clicked but no
        // toggled, and Apply has to come on all the same for the value to be written.
        child<QRadioButton>(dlg, QStringLiteral("optSound(%1)").arg(option))->click();
        child<QPushButton>(dlg, "cmdAction(2)")->click();
        QCOMPARE(qv::ProfileFile(qv::SettingsPath()).read("Tickler", "AlertType"), stored);
    }

    // An item whose font is not offered leaves the page showing the item
    // before it; a change then writes only that one property into the item.
    void unknownFontNameKeepsThePage()
    {
        // Wingdings is not among the fixed families, so the list has no row to select for this
        // item.
        qv::FontSettings[1].FontName = QStringLiteral("Wingdings");
        qv::FontSettings[1].FontSize = 10;
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        auto* choice = child<QComboBox>(dlg, "cboChoice");
        choice->setCurrentIndex(1);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so it
        // is emitted by hand.
        emit choice->activated(1);
        QCOMPARE(child<QLabel>(dlg, "lblFontName")->text(), QStringLiteral("Courier New "));
        QCOMPARE(child<QLabel>(dlg, "lblFontSize")->text(), QStringLiteral("9"));
        child<QRadioButton>(dlg, "optStyle(1)")->click();
        // The page shows size 9 from the first item while this record holds 10. Had the click
        // copied the whole page into the record, both the name and the size would have changed.
        const qv::FontSetting& item = dlg->dialogFonts()[1];
        QCOMPARE(item.FontName, QStringLiteral("Wingdings"));
        QCOMPARE(item.FontSize, std::int16_t(10));
        QVERIFY(item.FontItalic);
        QVERIFY(!item.FontBold);
    }

    void sizeOutsideTheSliderIsReported()
    {
        qv::FontSettings[2].FontSize = 14;
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // Queued after the load, because the dialog opens on the text inputs, whose size 9 fits
        // the slider; the box comes only when the third item is chosen.
        messages->answer(qv::vbOK);
        auto* choice = child<QComboBox>(dlg, "cboChoice");
        choice->setCurrentIndex(2);
        emit choice->activated(2);
        QCOMPARE(messages->boxes().size(), 1);
        QVERIFY(messages->boxes()[0].text.contains(QLatin1String("frmOptions-ShowCurrent")));
        // The size is reported but not pulled into the slider's range, so the stored 14 survives.
        QCOMPARE(dlg->dialogFonts()[2].FontSize, std::int16_t(14));
    }

    // The keyboard moves the slider without enabling Apply; OK still
    // applies the size.
    void sliderByKeyboard()
    {
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        auto* slider = child<QSlider>(dlg, "sldSize");
        // One page step is a single size, so the slider goes from 9 to 10.
        QTest::keyClick(slider, Qt::Key_PageUp);
        QCOMPARE(slider->value(), 10);
        QCOMPARE(child<QLabel>(dlg, "lblFontSize")->text(), QStringLiteral("10"));
        // A key press sends no sliderReleased, so the label follows the value while Apply stays
        // off.
        QVERIFY(!child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
        child<QPushButton>(dlg, "cmdAction(0)")->click();
        QCOMPARE(qv::ProfileFile(qv::SettingsPath()).read("FONT SETTING", "FontSize"),
                 QStringLiteral("10"));
    }

    void colourChoices()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // Cancelled: nothing changes and Apply stays off.
        messages->answerColor(std::nullopt);
        // Swatch 3 belongs to the second font record, the labels, hence the index 1 in
        // dialogFonts.
        child<QPushButton>(dlg, "cmdColSelect(3)")->click();
        QCOMPARE(dlg->dialogFonts()[1].FontColor, 0u);
        QVERIFY(!child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
        // The labels' swatch colours their font record; the fonts page shows
        // the text inputs, so its swatch keeps its colour.
        messages->answerColor(QColor(255, 0, 0));
        child<QPushButton>(dlg, "cmdColSelect(3)")->click();
        // Pure red shows the byte order: it lands in the lowest byte as 0x0000FF.
        QCOMPARE(dlg->dialogFonts()[1].FontColor, 0x0000FFu);
        QCOMPARE(dlg->swatchColor(3), 0x0000FFu);
        QCOMPARE(dlg->fontSwatchColor(), 0u);
        QVERIFY(child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
        // The text inputs' swatch is the one the fonts page shows.
        messages->answerColor(QColor(0, 255, 0));
        // Swatch 2 and the fonts page share the first record, so a colour picked in one place has
        // to appear in the other.
        child<QPushButton>(dlg, "cmdColSelect(2)")->click();
        QCOMPARE(dlg->fontSwatchColor(), 0x00FF00u);
        // The main background reaches the globals only through Apply.
        messages->answerColor(QColor(0, 0, 255));
        child<QPushButton>(dlg, "cmdColSelect(0)")->click();
        // Still the default 0x8000000C here; the picked blue, 0xFF0000 in this byte order, arrives
        // with the click below.
        QCOMPARE(qv::MDIColor, 0x8000000Cu);
        child<QPushButton>(dlg, "cmdAction(2)")->click();
        QCOMPARE(qv::MDIColor, 0xFF0000u);
        // The labels' red was picked earlier and had stayed in the dialog's own records until the
        // same Apply.
        QCOMPARE(qv::FontSettings[1].FontColor, 0x0000FFu);
    }

    void waveFileChooser()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        const QString chosen = qv::ProgramPath(QStringLiteral("sounds/Bell.WAV"));
        // The file does not exist, yet the choice is taken as it stands; the existence check
        // belongs to the load, the listen button and the storing.
        messages->answerFile(chosen);
        child<QPushButton>(dlg, "cmdFile")->click();
        QCOMPARE(dlg->wavePath(), chosen);
        QVERIFY(child<QRadioButton>(dlg, "optSound(0)")->isChecked());
        QVERIFY(child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
        QCOMPARE(child<QLineEdit>(dlg, "txtWavFile")->text(), chosen);
        QVERIFY(messages->fileRequests.last().filter.contains(QLatin1String("*.WAV")));
        // Cancelling brings back the program's own sound.
        messages->answerFile(QString());
        // The chosen path is not kept on cancel: the field goes back to the default sound, even
        // though that file is absent here too.
        child<QPushButton>(dlg, "cmdFile")->click();
        QCOMPARE(dlg->wavePath(), defaultWave());
        QCOMPARE(child<QLineEdit>(dlg, "txtWavFile")->text(), defaultWave());
    }

    void listenButton()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        messages->answer(qv::vbOK);
        // No sound file exists yet, so the first click has to end in a box and must not reach the
        // player.
        child<QPushButton>(dlg, "cmdWav")->click();
        QCOMPARE(messages->boxes().size(), 1);
        QCOMPARE(messages->boxes()[0].text,
                 QStringLiteral("Sound file missing.  Please select a different file."));
        QCOMPARE(messages->boxes()[0].title, QStringLiteral("Missing File"));
        QCOMPARE(messages->boxes()[0].style, int(qv::vbInformation | qv::vbOKOnly));
        QVERIFY(played.isEmpty());
        // The file appears while the dialog is open, so the second click succeeds only if the
        // button looks for it each time.
        touch(defaultWave());
        child<QPushButton>(dlg, "cmdWav")->click();
        QCOMPARE(played, QStringList{defaultWave()});
    }

    // Apply restyles every open window but those that keep their own look;
    // the record windows first rebuild their tool bar and tree, and the main
    // window applies its own settings last.
    void applyRestylesOpenWindows()
    {
        // The plain windows implement the same interface as the record windows, so the log shows
        // whether the record windows are told apart by something other than the interface. The
        // cleanup deletes all five through the list of open windows.
        auto* contracts = new FakeRecordWindow(QStringLiteral("frmContracts"));
        auto* about = new FakePlainWindow(QStringLiteral("frmAbout"));
        auto* lookUp = new FakePlainWindow(QStringLiteral("frmLookUp"));
        auto* vendor = new FakeRecordWindow(QStringLiteral("frmVendor"));
        auto* wizard = new FakePlainWindow(QStringLiteral("frmWiz"));
        for (QWidget* w : std::initializer_list<QWidget*>{contracts, about, lookUp, vendor, wizard})
            qv::TrackForm(w, w->objectName());
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        messages->answerColor(QColor(0, 0, 255));
        child<QPushButton>(dlg, "cmdColSelect(1)")->click();
        child<QPushButton>(dlg, "cmdAction(2)")->click();

        // The record windows come in the order they were tracked. frmLookUp is restyled but absent
        // from the log, because it is not asked to rebuild anything, and the main window comes
        // last with true.
        QCOMPARE(callLog(),
                 (QStringList{"frmContracts.BuildToolbar", "frmContracts.trvMinor.SetFont",
                              "frmContracts.trvMinor.SetColor", "frmVendor.BuildToolbar",
                              "frmVendor.trvMinor.SetFont", "frmVendor.trvMinor.SetColor",
                              "frmMDI.InitializeForm(true)"}));
        for (QLabel* styled : {contracts->label, lookUp->label, vendor->label,
                               mainWindow->findChild<QLabel*>("lblMain")}) {
            // Bold comes from the second font record, which a fresh start sets to bold Arial, and
            // the background from the form colour picked above.
            QVERIFY(styled->font().bold());
            QCOMPARE(styled->palette().color(QPalette::Window), QColor(0, 0, 255));
        }
        // These two were open and tracked like the others, so it is their own exclusion that keeps
        // their look.
        for (QLabel* kept : {about->label, wizard->label}) {
            QVERIFY(!kept->font().bold());
            QVERIFY(kept->palette().color(QPalette::Window) != QColor(0, 0, 255));
        }
        // The options dialog is an open window as well and has to leave itself out.
        QVERIFY(dlg->palette().color(QPalette::Window) != QColor(0, 0, 255));
    }

    void returnToDefaults()
    {
        qv::ProfileFile ini(qv::SettingsPath());
        ini.write("MAINWIN", "ScreenWidth", "70");
        ini.write("MAINWIN", "FormColor", "255");
        // Applying the options does not write this section, so it shows that the reset removes the
        // whole file and not just the dialog's own entries.
        ini.write("TipofDay", "LoadOnStart", "False");
        // baseInit read the settings before these entries existed, so they are read again, and the
        // check for 70 proves that the later 90 is a real reset.
        qv::ReadSettings();
        QCOMPARE(qv::ScreenWidth, 70);
        auto* contracts = new FakeRecordWindow(QStringLiteral("frmContracts"));
        auto* wizard = new FakePlainWindow(QStringLiteral("frmWiz"));
        qv::TrackForm(contracts, contracts->objectName());
        qv::TrackForm(wizard, wizard->objectName());
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        child<QPushButton>(dlg, "cmdDefault")->click();
        // The dialog closes itself after the reset, by a posted delete as with OK.
        flushDeletes();
        QVERIFY(!dlg);
        QVERIFY(!QFile::exists(qv::SettingsPath()));
        QCOMPARE(qv::ScreenWidth, 90);
        QCOMPARE(qv::FormColor, 0x8000000Fu);
        // The reset passes false where Apply passes true, and frmContracts, although a record
        // window, is not asked to rebuild its tool bar or tree.
        QCOMPARE(callLog(), QStringList{"frmMDI.InitializeForm(false)"});
        QVERIFY(contracts->label->font().bold());
        // The stored 255 is gone: the label has the default system colour, converted by the same
        // function for both sides.
        QCOMPARE(contracts->label->palette().color(QPalette::Window), qv::toQColor(0x8000000F));
        QVERIFY(!wizard->label->font().bold());
    }

    void cancelDropsEdits()
    {
        QPointer<qv::frmOptions> dlg = openOptions();
        QVERIFY(dlg);
        child<QCheckBox>(dlg, "chkScreen(0)")->click();
        child<QPushButton>(dlg, "cmdAction(1)")->click();
        flushDeletes();
        QVERIFY(!dlg);
        // The fresh folder had no settings file, so its absence shows that nothing was written.
        QVERIFY(!QFile::exists(qv::SettingsPath()));
        QVERIFY(qv::ToolbarCaption);
        // An empty log means that no window was restyled either.
        QVERIFY(callLog().isEmpty());
    }

    void sizeBoxesTakeDigitsOnly()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        auto* width = child<QLineEdit>(dlg, "txtWidth");
        width->clear();
        // Clearing the field is a change of text and may turn Apply on, so it is switched off to
        // let the check at the end judge the keys alone.
        child<QPushButton>(dlg, "cmdAction(2)")->setEnabled(false);
        // The letters, the minus sign and the space are dropped, which leaves 1 and 2.
        QTest::keyClicks(width, "a1-b2 ");
        QCOMPARE(width->text(), QStringLiteral("12"));
        // Backspace is refused like any other key that is not a digit, so the text stays at 12.
        QTest::keyClick(width, Qt::Key_Backspace);
        QCOMPARE(width->text(), QStringLiteral("12"));
        // Left puts the cursor between the digits, so Delete removes the 2; this key is let
        // through, unlike Backspace.
        QTest::keyClick(width, Qt::Key_Left);
        QTest::keyClick(width, Qt::Key_Delete);
        QCOMPARE(width->text(), QStringLiteral("1"));
        QVERIFY(child<QPushButton>(dlg, "cmdAction(2)")->isEnabled());
    }

    void passwordPageForTheBuiltInUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("enabled");
        // Only the exact spelling "Admin" locks the page; "admin" counts as an ordinary user.
        QTest::newRow("Admin") << "Admin" << false;
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("bob") << "bob" << true;
    }

    void passwordPageForTheBuiltInUser()
    {
        QFETCH(QString, user);
        QFETCH(bool, enabled);
        // Set before the dialog opens, replacing the "bob" of baseInit.
        qv::CurrentUserID = user;
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // isVisible is false for a control whose window is hidden, so the dialog has to be shown
        // before the pages can be told apart.
        dlg->show();
        dlg->selectTab(qv::frmOptions::TabPassword);
        QVERIFY(child<QWidget>(dlg, "fraOptions(3)")->isVisible());
        QVERIFY(!child<QWidget>(dlg, "fraOptions(0)")->isVisible());
        // The page itself can still be opened by the built-in user; it is the group and its
        // controls that are disabled.
        QCOMPARE(child<QGroupBox>(dlg, "fraPassword")->isEnabled(), enabled);
        QCOMPARE(child<QLineEdit>(dlg, "txtPassword")->isEnabled(), enabled);
        QCOMPARE(child<QPushButton>(dlg, "cmdPassChange")->isEnabled(), enabled);
        dlg->hide();
    }

    // The advanced reminder options open modally with their own way back
    // hidden; until they exist the button does nothing.
    void moreOptions()
    {
        qv::frmOptions* dlg = openOptions();
        QVERIFY(dlg);
        // No form is registered under that name yet, so the click must neither open a window nor
        // bring up a box.
        child<QPushButton>(dlg, "cmdMore")->click();
        QVERIFY(!qv::FindOpenForm(QStringLiteral("frmTicklerAdv")));

        QPointer<QWidget> advanced;
        // Registers a small window with a cmdMore button of its own, which the dialog is expected
        // to hide.
        qv::RegisterForm(QStringLiteral("frmTicklerAdv"), [&advanced] {
            auto* w = new QWidget;
            auto* more = new QPushButton(QStringLiteral("more"), w);
            more->setObjectName(QStringLiteral("cmdMore"));
            advanced = w;
            return w;
        });
        child<QPushButton>(dlg, "cmdMore")->click();
        QVERIFY(advanced);
        QVERIFY(advanced->isVisible());
        // isHidden is true only for a control that was itself hidden, so this does not pass merely
        // because of the state of its window.
        QVERIFY(advanced->findChild<QPushButton*>("cmdMore")->isHidden());
        // The registered function refers to a local variable, so it must not stay behind once the
        // test has returned.
        qv::RegisterForm(QStringLiteral("frmTicklerAdv"), nullptr);
    }

    // Opened from the advanced reminder options: the reminder page first,
    // and no way back to them.
    void openedOnTheReminderPage()
    {
        // QVERIFY inside the callback returns only from the callback, so this flag proves that it
        // ran to its end.
        bool checked = false;
        // ShowOptionsDialog does not return until the dialog closes, so the checks are queued
        // first and run inside its event loop.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<qv::frmOptions*>(qv::FindOpenForm("frmOptions"));
            QVERIFY(dlg);
            QVERIFY(dlg->isModal() && dlg->isVisible());
            QCOMPARE(child<QTabBar>(dlg, "TabStrip1")->currentIndex(), 4);
            QVERIFY(child<QWidget>(dlg, "fraOptions(4)")->isVisible());
            QVERIFY(!child<QPushButton>(dlg, "cmdMore")->isEnabled());
            checked = true;
            // Cancel ends the modal dialog and lets the call below return.
            child<QPushButton>(dlg, "cmdAction(1)")->click();
        });
        qv::ShowOptionsDialog(qv::frmOptions::TabTickler, false);
        QVERIFY(checked);
        // The dialog leaves the list of open windows only once its posted delete has been
        // delivered.
        flushDeletes();
        QVERIFY(!qv::FindOpenForm("frmOptions"));
    }
};

// QTEST_MAIN creates the application object that widgets need and runs the slots. The moc output
// is included after it because the class with Q_OBJECT is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
