// The buttons of the options dialog: applying, returning to the defaults,
// the password change and the reminder alert.
#include "OptionsSupport.h"
#include "frmOptions.h"

#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "core/database/Audit.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/PasswordChange.h"
#include "core/startup/ShellHelpers.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/clsDIALOGS.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

namespace qv
{

namespace
{

// Carries out what the dialog's buttons ask for. ApplyOptions is the path from the working copy to
// the rest of the program: it copies fonts, sizes, switches and colours into the global settings,
// writes them to the settings file and then restyles the open windows from those globals. OK and
// Apply share that path, while the return to defaults goes the other way, from a deleted file
// through ReadSettings to the windows. The sound handlers share WavePath, which reaches the file
// when the options are applied. The password change runs apart from all this and reports through
// the status panel.
const QString kMainWin = QStringLiteral("MAINWIN");
const QString kTickler = QStringLiteral("Tickler");

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Colours and whole numbers are stored as signed decimal text.
QString signedText(std::uint32_t value)
{
    // The cast keeps all 32 bits and reads the top one as a sign, so 0x80000005 is written as
    // -2147483643 and not as 2147483653.
    return QString::number(std::int32_t(value));
}

// Applying stops for nothing: a step that fails is passed over.
// Clamps a size box to 50 to 100 percent; a box that holds no number
// becomes 100.
void clampPercent(QLineEdit* box)
{
    // The text is rewritten in the box itself, so the user sees the value that will be used: 30
    // becomes 50, 120 becomes 100 and 75 is left untouched.
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok) {
        box->setText(QStringLiteral("100"));
        return;
    }
    if (value > 100)
        box->setText(QStringLiteral("100"));
    else if (value < 50)
        box->setText(QStringLiteral("50"));
}

int percentOf(const QLineEdit* box)
{
    bool ok = false;
    const int value = box->text().toInt(&ok);
    // An unreadable number raises instead of returning 0, so the calling step ends before its
    // assignment and the global keeps its previous value.
    if (!ok)
        RaiseTypeMismatch();
    return value;
}

} // namespace

void frmOptions::ApplyOptions()
{
    // Must come first, because the step that writes the font sections reads FontSettings and not
    // the dialog's own copy.
    SkipOnFailure([&] { FontSettings = DialogFonts; });
    SkipOnFailure([&] {
        const QString sections[] = {QStringLiteral("FONT SETTING"), QStringLiteral("FONT SETTING2"),
                                    QStringLiteral("FONT SETTING3")};
        // The position in the array picks the section, so font 0 goes to "FONT SETTING" and font 2
        // to "FONT SETTING3". The three share one step, so a failure part way leaves the remaining
        // values unwritten.
        for (std::size_t i = 0; i < 3; ++i) {
            const FontSetting& f = FontSettings[i];
            WriteIniValue(sections[i], QStringLiteral("FontName"), f.FontName);
            WriteIniValue(sections[i], QStringLiteral("FontSize"), QString::number(f.FontSize));
            WriteIniValue(sections[i], QStringLiteral("FontBold"), f.FontBold);
            WriteIniValue(sections[i], QStringLiteral("FontItalic"), f.FontItalic);
            WriteIniValue(sections[i], QStringLiteral("FontColor"), signedText(f.FontColor));
        }
    });
    // Both boxes are clamped before percentOf reads them further down; moving these steps below
    // would let a value outside 50 to 100 reach ScreenWidth or ScreenHeight.
    SkipOnFailure([&] { clampPercent(txtWidth); });
    SkipOnFailure([&] { clampPercent(txtHeight); });
    SkipOnFailure([&] {
        // Without a main window the step ends here and ScreenTop keeps its earlier value, which is
        // still written to the file below.
        if (!MainWindow)
            Raise(errObjectRequired, QStringLiteral("Quorvane"), QStringLiteral("Object required"));
        ScreenTop = toTwips(MainWindow->frameGeometry().top());
    });
    SkipOnFailure([&] {
        if (!MainWindow)
            Raise(errObjectRequired, QStringLiteral("Quorvane"), QStringLiteral("Object required"));
        ScreenLeft = toTwips(MainWindow->frameGeometry().left());
    });
    SkipOnFailure([&] { ScreenWidth = percentOf(txtWidth); });
    SkipOnFailure([&] { ScreenHeight = percentOf(txtHeight); });
    SkipOnFailure([&] {
        WriteIniValue(kTickler, QStringLiteral("LoadOnStart"), flag(chkLoadTickler->isChecked()));
    });
    // Pairs each check box with its global and its key in the file. The first number is the index
    // into chkScreen, not the position in this table: the last two rows stand in the order 4, 3.
    const struct {
        int box;
        bool* global;
        const char* key;
    } screenOptions[] = {
        {0, &ToolbarCaption, "ToolbarCaption"}, {1, &SaveWindowPosition, "SaveWindowPosition"},
        {2, &ShowAllCombo, "ShowAllCombo"},     {4, &ToolBarVisible, "ToolBarVisible"},
        {3, &ToolTipVisible, "ToolTipVisible"},
    };
    for (const auto& option : screenOptions) {
        // One step per option, so a failure with one of them does not keep the others from being
        // stored.
        SkipOnFailure([&] {
            *option.global = chkScreen[std::size_t(option.box)]->isChecked();
            WriteIniValue(kMainWin, QLatin1String(option.key), flag(*option.global));
        });
    }
    SkipOnFailure([&] {
        // The stored type follows the radio buttons: 0 for the first, 1 for the second, 2
        // otherwise. The first counts only if the sound file exists; with a missing file 1 is
        // stored instead, while WavePath itself is still written below.
        QString alertType = QStringLiteral("2");
        if (optSound[0]->isChecked())
            alertType = FileExists(WavePath) ? QStringLiteral("0") : QStringLiteral("1");
        else if (optSound[1]->isChecked())
            alertType = QStringLiteral("1");
        WriteIniValue(kTickler, QStringLiteral("AlertType"), alertType);
    });
    SkipOnFailure([&] { WriteIniValue(kTickler, QStringLiteral("WavFile"), WavePath.trimmed()); });
    SkipOnFailure(
        [&] { WriteIniValue(kMainWin, QStringLiteral("ShowTreeview"), flag(ShowTreeview)); });
    // Swatches 0 and 1 hold the two window colours. They must reach the globals before the next
    // step, which writes the globals and not the swatches.
    SkipOnFailure([&] { MDIColor = swatchColor(0); });
    SkipOnFailure([&] { FormColor = swatchColor(1); });
    // InputColor, FocusForeColor and FocusBackColor are written back as they stand in the globals,
    // since no swatch of this dialog is copied into them here.
    SkipOnFailure([&] {
        WriteIniValue(kMainWin, QStringLiteral("FormColor"), signedText(FormColor));
        WriteIniValue(kMainWin, QStringLiteral("MDIColor"), signedText(MDIColor));
        WriteIniValue(kMainWin, QStringLiteral("InputColor"), signedText(InputColor));
        WriteIniValue(kMainWin, QStringLiteral("FocusForeColor"), signedText(FocusForeColor));
        WriteIniValue(kMainWin, QStringLiteral("FocusBackColor"), signedText(FocusBackColor));
    });
    SkipOnFailure([&] {
        WriteIniValue(kMainWin, QStringLiteral("ScreenLeft"), QString::number(ScreenLeft));
        WriteIniValue(kMainWin, QStringLiteral("ScreenTop"), QString::number(ScreenTop));
        WriteIniValue(kMainWin, QStringLiteral("ScreenHeight"), QString::number(ScreenHeight));
        WriteIniValue(kMainWin, QStringLiteral("ScreenWidth"), QString::number(ScreenWidth));
    });
    // The windows are refreshed last, when the globals above already hold the new values.
    SkipOnFailure([&] { RestyleOpenForms(true); });
    SkipOnFailure([&] { InitializeMainWindow(true); });
}

void frmOptions::cmdAction_Click(int index)
{
    ErrorScope es(QStringLiteral("frmOptions-cmdAction_Click"));
    try {
        es.at(10);
        // 0 applies and closes, 1 closes without applying, 2 applies and stays open with its own
        // button disabled. Other indexes do nothing.
        switch (index) {
        case 0:
            ApplyOptions();
            es.at(20);
            accept();
            break;
        case 1:
            es.at(30);
            reject();
            break;
        case 2:
            ApplyOptions();
            es.at(40);
            cmdAction[2]->setEnabled(false);
            break;
        default:
            break;
        }
    } catch (...) {
        es.report();
    }
}

void frmOptions::cmdDefault_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-cmdDefault_Click"));
    try {
        es.at(10);
        // The file has to go before ReadSettings runs, or the old values would be read back. The
        // windows are then restyled from what was read.
        DeleteIniFile();
        es.at(20);
        ReadSettings();
        es.at(30);
        RestyleOpenForms(false);
        es.at(40);
        InitializeMainWindow(false);
        es.at(50);
        // Closes without ApplyOptions, so the working copy still held by the dialog does not
        // overwrite the defaults just loaded.
        reject();
    } catch (...) {
        es.report();
    }
}

// Serves as the stay callback of the password change: it shows the message and puts the cursor in
// the box the user has to correct, with the dialog left open.
void frmOptions::passwordStay(const QString& message, QLineEdit* focus)
{
    statusPanel_->setText(message);
    focus->setFocus();
}

void frmOptions::cmdPassChange_Click()
{
    ErrorScope es(QStringLiteral("frmOption-cmdPassChange"));
    try {
        PasswordChangeForm form;
        // The form borrows the dialog's own boxes, and its callbacks capture this dialog, so it
        // must not outlive the call. It is a local for that reason.
        form.current = txtPassword;
        form.typedNew = txtNewPass;
        form.confirm = txtConfirm;
        form.retry = QStringLiteral("please try again.");
        form.status = [this](const QString& message) { statusPanel_->setText(message); };
        form.stay = [this](const QString& message, QLineEdit* box) { passwordStay(message, box); };
        switch (RunPasswordChange(es, form)) {
        // Neither result clears the boxes or closes the dialog here; an unknown user closes it,
        // and a successful change falls through to the clean-up below.
        case PasswordChangeEnd::Stayed:
        case PasswordChangeEnd::Cancelled:
            return;
        case PasswordChangeEnd::UnknownUser:
            reject();
            return;
        case PasswordChangeEnd::Changed:
            break;
        }
        es.at(90);
        // All three boxes are emptied after a change, so neither the old nor the new password
        // stays behind in the open dialog.
        txtPassword->clear();
        txtConfirm->clear();
        txtNewPass->clear();
        statusPanel_->setText(QStringLiteral("Password changed."));
    } catch (...) {
        es.report();
    }
}

void frmOptions::optSound_Click(int index)
{
    // The file box and its two buttons belong to the first choice alone; the other choices disable
    // them, but WavePath is kept.
    const bool withSound = index == 0;
    cmdFile->setEnabled(withSound);
    cmdWav->setEnabled(withSound);
    txtWavFile->setEnabled(withSound);
    enableApply();
}

void frmOptions::cmdFile_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-cmdFile_Click"));
    try {
        es.at(10);
        clsDIALOGS* dialogs = RequireDialogs();
        // An empty folder lets the dialog start where it was used last.
        dialogs->setStrInitialDir(QString());
        dialogs->setLngHWnd(this);
        dialogs->setBlnAllowMultipleFileSelect(false);
        dialogs->setStrFilter(QStringLiteral("Sound (*.WAV)|*.WAV"));
        es.at(20);
        const QString chosen = dialogs->strGetOpenFileName();
        es.at(30);
        // Picking a file also selects the sound option. An empty answer puts the default path in
        // place of any earlier one and leaves the option as it was.
        if (!chosen.isEmpty()) {
            WavePath = chosen;
            selectSound(0);
        } else {
            WavePath = defaultWavePath();
        }
        es.at(40);
        txtWavFile->setText(WavePath);
    } catch (...) {
        es.report();
    }
}

void frmOptions::cmdWav_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-cmdWav_Click"));
    try {
        es.at(10);
        // A blank path is replaced before the existence check, so the test button can play the
        // default sound when no file was chosen.
        if (WavePath.trimmed().isEmpty())
            WavePath = defaultWavePath();
        es.at(20);
        if (!FileExists(WavePath)) {
            MsgBox(QStringLiteral("Sound file missing.  Please select a different file."),
                   vbInformation | vbOKOnly, QStringLiteral("Missing File"));
            return;
        }
        es.at(30);
        PlaySoundFile(WavePath);
    } catch (...) {
        es.report();
    }
}

void frmOptions::cmdMore_Click()
{
    ErrorScope es(QStringLiteral("frmOptions-cmdMore_Click"));
    try {
        es.at(10);
        // Any result other than 1 ends the handler quietly. The form is loaded first and looked up
        // by name afterwards, which leaves time to change it before it appears.
        if (LoadForm(QStringLiteral("frmTicklerAdv"), false) != 1)
            return;
        es.at(20);
        QWidget* advanced = FindOpenForm(QStringLiteral("frmTicklerAdv"));
        if (!advanced)
            return;
        // Opened from here, the advanced options offer no way back here.
        if (auto* more = advanced->findChild<QWidget*>(QStringLiteral("cmdMore")))
            more->hide();
        es.at(30);
        // A dialog runs modally, so this call returns when it is closed; that is why the button is
        // hidden beforehand. Any other kind of window is just shown.
        if (auto* dialog = qobject_cast<QDialog*>(advanced))
            dialog->exec();
        else
            advanced->show();
    } catch (...) {
        es.report();
    }
}

} // namespace qv
