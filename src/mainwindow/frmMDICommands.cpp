// The main window's menu, tool bar, status bar and timer commands.
#include "frmMDI.h"

#include "DatabaseBackup.h"
#include "LeftPane.h"
#include "MailCheck.h"
#include "MainMenus.h"
#include "MenuTable.h"
#include "PrintCommands.h"
#include "WheelScroll.h"
#include "cMDITabs.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowCalls.h"
#include "core/startup/ShellHelpers.h"
#include "ctlStatusbar.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <cmath>

namespace qv
{

namespace
{

// "mnuPrinter(1)" -> "mnuPrinter" and 1; a name without an index gives -1.
std::pair<QString, int> splitControlName(const QString& name)
{
    // The pattern is anchored at both ends and accepts only digits between the parentheses, so a
    // name such as "mnuPrinter(x)" does not match and comes back whole with -1. It is static, so
    // it is compiled once and not at each menu choice.
    static const QRegularExpression re(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return {name, -1};
    return {m.captured(1), m.captured(2).toInt()};
}

} // namespace

void frmMDI::runMenuCommand(const QString& name)
{
    // Going through trigger() rather than calling the handler keeps one path for the user's clicks
    // and for programmed commands. A name that matches no entry does nothing.
    if (QAction* action = menuEntry(name))
        action->trigger();
}

void frmMDI::openByName(const QString& name)
{
    // Nothing is caught here: each caller decides whether a failure goes to its own ErrorScope or
    // to SkipOnFailure.
    LoadForm(name, true);
}

void frmMDI::showWindow(QWidget* window)
{
    if (!window)
        return;
    // A window inside the window area is activated through its frame; the show, raise and activate
    // calls below are for windows that stand on their own.
    if (subWindowOf(window)) {
        activateChildWindow(window);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Expects the window to be loaded already, and unshown: the callers run LoadForm with false first.
// A name that is not among the open forms does nothing.
void frmMDI::showModally(const QString& name)
{
    QWidget* window = FindOpenForm(name);
    if (!window)
        return;
    // A dialog blocks here in exec() until it is closed. Any other widget is made application
    // modal and shown, and the call returns at once, so callers must not count on the window being
    // finished.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    // Modality has to be set before the window is shown; Qt does not apply a change to a window
    // that is already visible.
    window->setWindowModality(Qt::ApplicationModal);
    showWindow(window);
}

void frmMDI::onMenuTriggered(const QString& name)
{
    // "mnuPrinter(1)" gives mnuPrinter and 1. The groups of indexed entries are tested first, by
    // the bare control name; everything after them compares the full name.
    const auto [control, index] = splitControlName(name);
    if (control == QLatin1String("mnuMainForms"))
        return mnuMainForms_Click(index);
    if (control == QLatin1String("mnuPrinter"))
        return mnuPrinter_Click(index);
    if (control.startsWith(QLatin1String("mnuRpt")))
        return mnuReport_Click(control, index);
    // Built on the first call and shared afterwards. Only members without arguments that return
    // void fit this table, which is why the entries that take an index are handled above and
    // close(), which returns bool, below.
    static const QHash<QString, void (frmMDI::*)()> handlers{
        {QStringLiteral("mnuViewTree"), &frmMDI::mnuViewTree_Click},
        {QStringLiteral("mnuToolBar"), &frmMDI::mnuToolBar_Click},
        {QStringLiteral("mnuProperty"), &frmMDI::mnuProperty_Click},
        {QStringLiteral("mnuBackup"), &frmMDI::mnuBackup_Click},
        {QStringLiteral("mnuAddNote"), &frmMDI::mnuAddNote_Click},
        {QStringLiteral("mnuCreateReport"), &frmMDI::mnuCreateReport_Click},
        {QStringLiteral("mnuOptions"), &frmMDI::mnuOptions_Click},
        {QStringLiteral("mnuPassword"), &frmMDI::mnuPassword_Click},
        {QStringLiteral("mnuCloseAll"), &frmMDI::mnuCloseAll_Click},
        {QStringLiteral("mnuContents"), &frmMDI::mnuContents_Click},
        {QStringLiteral("mnuTip"), &frmMDI::mnuTip_Click},
        {QStringLiteral("mnuAbout"), &frmMDI::mnuAbout_Click},
    };
    // value() gives a null member pointer for a name not in the table, and control falls through
    // to the entries below.
    if (const auto handler = handlers.value(name))
        return (this->*handler)();
    if (name == QLatin1String("mnuExit")) {
        close();
        return;
    }
    // An entry without a handler of its own can name the window it opens in its "Opens" property.
    // Without an entry or without that property the choice does nothing.
    QAction* action = menuEntry(name);
    const QString opens = action ? action->property("Opens").toString() : QString();
    if (opens.isEmpty())
        return;
    if (name == QLatin1String("mnuImportExport")) {
        ErrorScope es(QStringLiteral("frmMDI-mnuImportExport_Click"));
        try {
            es.at(10);
            openByName(opens);
        } catch (...) {
            es.report();
        }
        return;
    }
    SkipOnFailure([&] { openByName(opens); });
}

void frmMDI::mnuMainForms_Click(int Index)
{
    // Also reached from the tool bar and from other windows, so an index without a command is
    // possible and is ignored.
    const NewRecordCommand* command = FindNewRecordCommand(Index);
    if (!command)
        return;
    SkipOnFailure([&] {
        // The new record is started only when the load answers exactly 1; the other commands here
        // accept any positive answer.
        if (LoadForm(command->window, command->show) != 1)
            return;
        QWidget* window = FindOpenForm(command->window);
        if (command->create)
            recordwindow::Create(window);
        else
            recordwindow::cmdAdd_Click(window);
    });
}

void frmMDI::mnuAddNote_Click()
{
    ErrorScope es(QStringLiteral("frmMDI-mnuAddNote_Click"));
    try {
        es.at(10);
        // The note is loaded unshown, put on a new record and only then shown, so the user does
        // not see it before the new record is ready.
        if (LoadForm(QStringLiteral("frmNote"), false) > 0) {
            es.at(20);
            QWidget* note = FindOpenForm(QStringLiteral("frmNote"));
            if (note) {
                recordwindow::cmdAdd_Click(note);
                es.at(30);
                showWindow(note);
            }
        }
    } catch (...) {
        es.report();
    }
}

void frmMDI::mnuReport_Click(const QString& menu, int index)
{
    // The scope is named after the menu chosen, for example "frmMDI-mnuRptCBRA_Click", because one
    // handler serves all the report menus. The numbers given to at() mark the step reached when
    // something throws.
    ErrorScope es(QStringLiteral("frmMDI-") + menu + QStringLiteral("_Click"));
    try {
        es.at(10);
        const ReportEntry* entry = FindReportEntry(menu, index);
        if (!entry)
            return;
        // The analysis report shows its window before the criteria are laid
        // out; the others lay them out first.
        const bool showFirst = menu == QLatin1String("mnuRptCBRA");
        es.at(20);
        if (LoadForm(entry->window, showFirst) > 0) {
            es.at(30);
            if (QWidget* window = FindOpenForm(entry->window)) {
                // Not every window has to implement the criteria interface; one that does not is
                // shown without being told the report's code.
                if (auto* criteria = dynamic_cast<ReportCriteriaCalls*>(window))
                    criteria->TypeofReport(entry->code);
                es.at(40);
                // Needed for the analysis report too, although it is shown already: here it is
                // brought to the front.
                showWindow(window);
            }
        }
    } catch (...) {
        es.report();
    }
}

void frmMDI::mnuCreateReport_Click()
{
    ErrorScope es(QStringLiteral("frmMDI-mnuCreateReport_Click"));
    try {
        es.at(10);
        openByName(QStringLiteral("frmRptSettings"));
    } catch (...) {
        es.report();
    }
}

void frmMDI::mnuViewTree_Click()
{
    // The entry's mark has flipped already; the pane follows it, and the
    // pane's own events keep ShowTreeview in step.
    QAction* mark = menuEntry(QStringLiteral("mnuViewTree"));
    // Opening and showing are separate steps so that one failing does not stop the other. Hiding
    // leaves the pane's open state alone.
    if (mark->isChecked()) {
        SkipOnFailure([&] { tabLeft_->setOpen(true); });
        SkipOnFailure([&] { tabLeft_->setVisible(true); });
        ForceTabRefresh();
    } else {
        SkipOnFailure([&] { tabLeft_->setVisible(false); });
    }
}

void frmMDI::mnuToolBar_Click()
{
    QAction* mark = menuEntry(QStringLiteral("mnuToolBar"));
    SkipOnFailure([&] { toolbar_->setVisible(mark->isChecked()); });
}

void frmMDI::mnuPrinter_Click(int Index)
{
    if (Index == 0) {
        ErrorScope es(QStringLiteral("frmMDI-mnuPrinter_Click"));
        try {
            es.at(10);
            // The window to print is fixed before the print dialog opens, and with no active child
            // the user is told so instead of being asked for a printer.
            QWidget* child = activeChildWindow();
            if (!child) {
                MsgBox(QStringLiteral("No Screen is loaded to Print."), vbInformation,
                       QStringLiteral("No Screen"));
                return;
            }
            es.at(20);
            // Without a dependable default printer the user picks one.
            QPrinter printer(QPrinter::HighResolution);
            // Cancelling the dialog ends the command with nothing printed.
            if (!Messages().printDialog(&printer, QStringLiteral("Print")))
                return;
            es.at(30);
            PrintWindowPicture(child, printer);
        } catch (...) {
            es.report();
        }
    } else if (Index == 1) {
        // The choices made here are not kept: printing uses its own printer.
        SkipOnFailure([&] {
            QPrinter printer(QPrinter::HighResolution);
            Messages().printDialog(&printer, QStringLiteral("Print Setup"));
        });
    }
}

void frmMDI::mnuProperty_Click()
{
    ShowComputerProperties();
}

void frmMDI::mnuBackup_Click()
{
    // Only the embedded database is backed up; for other engines the entry
    // is not offered.
    if (DBType != 1)
        return;
    ErrorScope es(QStringLiteral("frmMDI-mnuBackup_Click"));
    try {
        es.at(10);
        // Override cursors stack, so this one needs its own restore on the way out: the next line
        // but one does it on success, before the status text is set, and the catch block does it
        // when the backup throws.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString file = BackupEmbeddedDatabase();
        QApplication::restoreOverrideCursor();
        es.at(20);
        statusbar_->SetPanel(
            0, -1, QStringLiteral("Database backed up to ") + QDir::toNativeSeparators(file));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        LastErrorAnswer = std::int16_t(es.report());
    }
}

void frmMDI::mnuOptions_Click()
{
    SkipOnFailure([&] {
        // A minimized or maximized window does not have its normal size, so the values stored
        // earlier are kept.
        if (isMinimized() || isMaximized())
            return;
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = s->geometry();
        const QRect outer = frameGeometry();
        // The size is stored as a whole percentage of the screen, frame included: a window 1000
        // wide on a screen 1366 wide gives 73.2, stored as 73. This comes before the options
        // window is loaded, so the values are current by then.
        ScreenWidth = std::int32_t(std::nearbyint(100.0 * outer.width() / area.width()));
        ScreenHeight = std::int32_t(std::nearbyint(100.0 * outer.height() / area.height()));
    });
    SkipOnFailure([&] {
        if (LoadForm(QStringLiteral("frmOptions"), false) > 0)
            showModally(QStringLiteral("frmOptions"));
    });
}

void frmMDI::mnuPassword_Click()
{
    if (CurrentUserID == QLatin1String("Admin")) {
        MsgBox(QStringLiteral("You need to create a user before you can change the password."),
               vbInformation, QStringLiteral("No Users"));
        return;
    }
    SkipOnFailure([&] {
        if (LoadForm(QStringLiteral("frmPassword"), false) > 0)
            showModally(QStringLiteral("frmPassword"));
    });
}

void frmMDI::mnuCloseAll_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SkipOnFailure([&] {
        // Last loaded first; hidden windows too. A window that refuses to
        // close stays, and the others still go.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : OpenForms())
            windows.append(w);
        // Adds child windows that OpenForms() did not list; the contains() test keeps a window
        // from being closed twice. They are appended at the end, so the reversed loop below closes
        // them first.
        for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
            if (sub->widget() && !windows.contains(sub->widget()))
                windows.append(sub->widget());
        }
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QWidget* w = *it;
            // Closing one window can delete another still in the list; its QPointer is then null
            // and is passed over. The main window itself must stay open.
            if (!w || w == this)
                continue;
            // A child window is closed through its frame, so that the frame does not stay behind
            // empty.
            if (auto* sub = subWindowOf(w))
                sub->close();
            else
                w->close();
        }
    });
    // Outside the guarded block above, so the tabs are brought up to date even when the closing
    // broke off part way.
    ForceTabRefresh();
    SkipOnFailure([&] { tabs_->Refresh(); });
    QApplication::restoreOverrideCursor();
}

void frmMDI::mnuContents_Click()
{
    SkipOnFailure([&] { DisplayHelp(this); });
}

void frmMDI::mnuTip_Click()
{
    SkipOnFailure([&] { openByName(QStringLiteral("frmTip")); });
}

void frmMDI::mnuAbout_Click()
{
    SkipOnFailure([&] {
        if (LoadForm(QStringLiteral("frmAbout"), false) > 0)
            showModally(QStringLiteral("frmAbout"));
    });
}

void frmMDI::buildWindowList(QMenu* menu)
{
    const auto actions = menu->actions();
    // Removes the entries of the previous build, known by their property, and leaves the menu's
    // fixed entries alone. The loop runs over a copy of the action list, so removing is allowed,
    // and deleteLater() keeps an action alive while its own signal may still be running.
    for (QAction* a : actions) {
        if (a->property("WindowListEntry").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    const auto subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : subs) {
        // isHidden() is true only for a window that was hidden itself, so children still count
        // while the main window is not on screen.
        if (!sub->isHidden())
            shown.append(sub);
    }
    if (shown.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty("WindowListEntry", true);
    for (int i = 0; i < shown.size(); ++i) {
        QMdiSubWindow* sub = shown[i];
        const QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        // The ampersand makes the first digit the access key: the second window reads "&2 Title".
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setProperty("WindowListEntry", true);
        entry->setCheckable(true);
        entry->setChecked(sub == mdiArea_->currentSubWindow());
        // The window can be deleted while its entry still exists; the guarded pointer then makes
        // the entry do nothing.
        QPointer<QMdiSubWindow> target = sub;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                mdiArea_->setActiveSubWindow(target);
        });
    }
}

void frmMDI::tlbHeader_ButtonClick(int position)
{
    // Two neighbouring positions share one command: 1 and 2 give 1, 11 and 12 give 6, 13 and 14
    // give 7, and from 15 on the last branch is taken.
    const int k = (position + 1) / 2;
    if (k <= 6)
        mnuMainForms_Click(k);
    else if (k == 7)
        SkipOnFailure([&] { openByName(QStringLiteral("frmTickler")); });
    else
        SkipOnFailure([&] { openByName(QStringLiteral("frmGoTo")); });
}

void frmMDI::CheckInternalMail()
{
    // Returns before the time of the check is stored, so a run without a database does not count
    // as a check.
    if (NoDatabase)
        return;
    ErrorScope es(QStringLiteral("CheckInternalMail"));
    // Each step catches its own failure, so a failed count still leaves the status bar updated, as
    // if there were no messages.
    auto step = [&](int line, auto body) {
        es.at(line);
        try {
            body();
        } catch (...) {
            LastErrorAnswer = std::int16_t(es.report());
        }
    };
    // Unknown (the messages could not be counted) reads as none new.
    qint64 count = 0;
    // Stored before the counting, so a check that fails also waits the full interval before the
    // next one.
    step(20, [&] { lastMailCheck_ = clock_.elapsed(); });
    step(30, [&] { count = UnreadMessageCount(CurrentUserID).value_or(0); });
    step(40, [&] {
        if (count > 0) {
            statusbar_->SetPanel(2, 110, QString());
            statusbar_->SetPanel(0, -1, QString::number(count) + QStringLiteral(" New Message(s)"));
        } else {
            statusbar_->SetPanel(2, 109, QString());
            statusbar_->SetPanel(0, -1, QStringLiteral("No Messages"));
        }
    });
    step(50, [&] {
        if (statusbar_->isVisible())
            statusbar_->Refresh();
    });
}

void frmMDI::tmrEmail_Timer()
{
    // At exactly 300 seconds the check still waits for the next tick.
    if (secondsSinceMailCheck() <= kMailCheckSeconds)
        return;
    // The timer rests during the check, so no tick can start a second one if the check runs an
    // event loop. Each of the three steps is guarded by itself, so the timer starts again even
    // when the check fails.
    SkipOnFailure([&] { tmrEmail_.stop(); });
    SkipOnFailure([&] { CheckInternalMail(); });
    SkipOnFailure([&] { tmrEmail_.start(); });
}

void frmMDI::Statusbar1_PanelClick(qint16 Panel)
{
    SkipOnFailure([&] {
        // The click opens the messages only while the panel has an image, which CheckInternalMail
        // sets in both of its outcomes.
        if (Panel == 2 && statusbar_->GetPanelImage(2) >= 0)
            openByName(QStringLiteral("frmMsg"));
    });
}

void frmMDI::MouseWheel1_WheelRotate(qint16 RotationAmount, int, int, int, QWidget*)
{
    SkipOnFailure([&] {
        WheelScrollActiveChild(activeChildWindow(), QApplication::focusWidget(), RotationAmount);
    });
}

void frmMDI::HelpObj_MenuHelp(const QString&, const QString& MenuHelp, bool Enabled)
{
    // For a disabled entry a single space replaces the text, so the help of the entry before it
    // does not remain.
    SkipOnFailure([&] { statusbar_->SetPanel(0, -1, Enabled ? MenuHelp : QStringLiteral(" ")); });
}

void frmMDI::m_cSplitLeft_ResizeControl(int lWidth)
{
    // The width is a request: the dock layout still keeps to the pane's minimum and maximum sizes.
    SkipOnFailure([&] { resizeDocks({tabLeft_}, {lWidth}, Qt::Horizontal); });
}

} // namespace qv
