#pragma once

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "mainwindow/frmMDI.h"
#include "platform/ProfileFile.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

namespace qv::test
{

// The program's state as a start leaves it for the built-in administrator,
// with a private program folder and scripted message boxes.
inline void ResetProgramState()
{
    ResetGlobals();
    DefaultFontSettings();
    CurrentUserID = QStringLiteral("tester");
    SecurityLevel = 5;
    NoDatabase = true;
    DBType = 1;
    ScreenWidth = 60;
    ScreenHeight = 60;
    ScreenLeft = 1500;
    ScreenTop = 750;
    ToolBarVisible = true;
    ToolTipVisible = true;
    ShowTreeview = true;
    SaveWindowPosition = true;
    FormColor = 0x8000000F;
    MDIColor = 0x8000000C;
    QApplication::setQuitOnLastWindowClosed(false);
}

// Opens the main window and waits until it is on screen.
// No wizard and no tip at the main window's first activation unless a test
// asks for them.
inline void QuietFirstActivation()
{
    ProfileFile(SettingsPath()).write("MAINWIN", "LoadWizard", "FALSE");
    ProfileFile(SettingsPath()).write("TipofDay", "LoadOnStart", "FALSE");
}

// Closes the main window a test opened and every window opened by name.
inline void CloseTestWindows(QPointer<frmMDI>& window)
{
    if (window)
        delete window.data();
    for (QWidget* w : OpenForms())
        delete w;
}

inline QPointer<frmMDI> OpenMainWindow()
{
    QPointer<frmMDI> window = new frmMDI;
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.data()))
        qWarning("the main window was not shown");
    return window;
}

// A window that other windows open by name, counting the calls the main
// window makes on it.
class CountingForm : public QWidget, public RecordWindowCalls, public ReportCriteriaCalls
{
    Q_OBJECT

public:
    explicit CountingForm(bool mdiChild = true)
    {
        setProperty("MDIChild", mdiChild);
        resize(300, 200);
    }
    int adds = 0;
    int creates = 0;
    int notes = 0;
    int reportCode = -1;

    // The note window's Add counts as a note, the record windows' as an add.
    bool addNew() override
    {
        ++(objectName() == QLatin1String("frmNote") ? notes : adds);
        return true;
    }
    bool create() override
    {
        ++creates;
        return true;
    }
    void TypeofReport(int code) override { reportCode = code; }
};

} // namespace qv::test
