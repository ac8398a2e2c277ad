/*
 * Builds a known program state before an options test and takes it down afterwards. baseInit works
 * in a fixed order: folder, globals and settings first, then the dialogs, the scripted boxes and
 * the main window. baseCleanup closes the windows before it releases those objects, and judges the
 * scripted boxes last. In between, openOptions and child reach the dialog and its controls, and
 * freshApplyLines gives the text to compare with settingsLines.
 */
#pragma once

#include "OptionsFakes.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "core/startup/Startup.h"
#include "mainwindow/options/FontFamilies.h"
#include "mainwindow/options/OptionsForms.h"
#include "mainwindow/options/frmOptions.h"
#include "platform/ProgramFolder.h"
#include "toolkit/clsDIALOGS.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <memory>

// What every options test needs: a private program folder without a
// settings file, the settings of a fresh start, scripted boxes, a fixed set
// of installed font families, the common dialogs object, a main window that
// records its calls and a sound player that plays nothing.
class OptionsTestBase : public QObject
{
    Q_OBJECT
protected:
    // Five of these seven reach the dialog's list; Arial Black and Verdana are installed but not
    // offered, so they prove the filter.
    static QList<qv::FontFamily> standardFamilies()
    {
        return {{"Arial", qv::TrueTypeFontType},       {"Arial Black", qv::TrueTypeFontType},
                {"Courier", qv::RasterFontType},       {"Courier New", qv::TrueTypeFontType},
                {"MS Sans Serif", qv::RasterFontType}, {"Tahoma", qv::TrueTypeFontType},
                {"Verdana", qv::TrueTypeFontType}};
    }

    void baseInitTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qv::RegisterOptionsForms();
        qv::setSoundPlayer([this](const QString& path) { played << path; });
    }

    void baseCleanupTestCase()
    {
        // The player captures this object, so it has to be dropped before the object goes.
        qv::setSoundPlayer(nullptr);
        qv::setFontFamilySource(nullptr);
    }

    void baseInit()
    {
        // The private folder has to exist before ReadSettings, so that the read finds no settings
        // file.
        folder = std::make_unique<qv::test::ProgramFolderFixture>();
        qv::ResetGlobals();
        qv::ReadSettings();
        qv::CurrentUserID = QStringLiteral("bob");
        qv::SecurityLevel = 5;
        qv::setFontFamilySource([] { return standardFamilies(); });
        qv::CreateDialogs();
        messages = std::make_unique<qv::test::ScriptedMessages>();
        optionsfakes::callLog().clear();
        played.clear();
        mainWindow = new optionsfakes::FakeMainWindow;
        mainWindow->setGeometry(100, 60, 400, 300);
        qv::MainWindow = mainWindow;
        qv::TrackForm(mainWindow, QStringLiteral("frmMDI"));
    }

    void baseCleanup()
    {
        closeAllForms();
        qv::MainWindow = nullptr;
        qv::ReleaseDialogs();
        // Both results are read while the object lives but checked last: QVERIFY2 returns on
        // failure and would skip the rest of the teardown.
        const int unanswered = messages->unanswered();
        const bool allUsed = messages->allAnswersUsed();
        messages.reset();
        folder.reset();
        QVERIFY2(unanswered == 0, "a box came that the test did not expect");
        QVERIFY2(allUsed, "a scripted answer was left over");
    }

    // Deletes every open window; one may own another (the main window owns
    // the options dialog), so each is looked at through a guard.
    static void closeAllForms()
    {
        QList<QPointer<QWidget>> forms;
        for (QWidget* w : qv::OpenForms())
            forms << w;
        // A window that went with its owner has a null guard by now, and deleting null does
        // nothing.
        for (const QPointer<QWidget>& w : forms)
            delete w.data();
    }

    // Returns null when LoadForm does not answer 1 or no frmOptions window is found, so callers
    // check the result first.
    qv::frmOptions* openOptions()
    {
        if (qv::LoadForm(QStringLiteral("frmOptions"), false) != 1)
            return nullptr;
        return qobject_cast<qv::frmOptions*>(qv::FindOpenForm(QStringLiteral("frmOptions")));
    }

    // Ends the whole test program when the control is missing; QVERIFY would not compile here, as
    // its bare return does not fit a method with a result.
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }

    // deleteLater only posts an event, so a test outside an event loop delivers it by hand before
    // it can see the dialog gone.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString settingsText()
    {
        // Opened without text mode, so CR LF stays as written for settingsLines to split on.
        QFile f(qv::SettingsPath());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        return QString::fromLatin1(f.readAll());
    }

    // The whole settings file, one entry a line; the file's last line ends
    // with CR LF too, which leaves an empty last entry.
    static QStringList settingsLines() { return settingsText().split(QStringLiteral("\r\n")); }
    static QStringList lines(QStringList list) { return list << QString(); }

    QString defaultWave() const
    {
        return qv::ProgramPath(QStringLiteral("Libraries/DefaultNotify.wav"));
    }

    // The settings file that applying a fresh start's options writes, before
    // any edit.
    QStringList freshApplyLines() const
    {
        // Positions are stored as pixels times 15: a frame at left 100 gives ScreenLeft=1500.
        const QRect frame = mainWindow->frameGeometry();
        // Tests replace entries by index, so a line added here shifts theirs. AlertType is 1
        // because the sound file is absent, and the negative colours are signed readings:
        // 0x8000000F becomes -2147483633.
        return {
            "[FONT SETTING]",
            "FontName=Courier New",
            "FontSize=9",
            "FontBold=False",
            "FontItalic=False",
            "FontColor=0",
            "[FONT SETTING2]",
            "FontName=Arial",
            "FontSize=9",
            "FontBold=True",
            "FontItalic=False",
            "FontColor=0",
            "[FONT SETTING3]",
            "FontName=Arial",
            "FontSize=8",
            "FontBold=False",
            "FontItalic=False",
            "FontColor=0",
            "[Tickler]",
            "LoadOnStart=false",
            "AlertType=1",
            "WavFile=" + defaultWave(),
            "[MAINWIN]",
            "ToolbarCaption=true",
            "SaveWindowPosition=true",
            "ShowAllCombo=true",
            "ToolBarVisible=true",
            "ToolTipVisible=true",
            "ShowTreeview=true",
            "FormColor=-2147483633",
            "MDIColor=-2147483636",
            "InputColor=16777215",
            "FocusForeColor=16777215",
            "FocusBackColor=16711680",
            QStringLiteral("ScreenLeft=%1").arg(frame.left() * 15),
            QStringLiteral("ScreenTop=%1").arg(frame.top() * 15),
            "ScreenHeight=90",
            "ScreenWidth=90",
        };
    }

    std::unique_ptr<qv::test::ProgramFolderFixture> folder;
    std::unique_ptr<qv::test::ScriptedMessages> messages;
    // Turns null by itself when closeAllForms deletes the window.
    QPointer<optionsfakes::FakeMainWindow> mainWindow;
    QStringList played;
};
