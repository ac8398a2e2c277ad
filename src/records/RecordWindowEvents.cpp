// The events a record window answers: its page's, its tool bar's and its
// button bar's, clearing, and closing.

#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordWindow.h"
#include "RecordWriter.h"
#include "SaveAndClose.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace qv::records
{

void RecordWindow::ctl_ObjectEvent(const QString& eventName, const QVariantMap& parameters)
{
    ErrorScope es(routine("ctl_ObjectEvent"));
    try {
        if (!state_.page)
            return;
        if (eventName == QLatin1String("Change")) {
            const QString sType = parameters.value(QStringLiteral("sType")).toString();
            es.at(10);
            if (state_.page->ListControl()) {
                if (!sType.isEmpty())
                    ParseKey(sType);
                else
                    cmdAdd_Click();
                return;
            }
            es.at(20);
            // A page that is only shown has nothing to save.
            if (const PageSpec* shown = description_.findPage(FindVisibleFrameI());
                shown && shown->readOnly)
                return;
            state_.changed = true;
            const int button = description_.frameOfCode(sType);
            if (button >= 1)
                tbrHeader_->setEntryEnabled(button, PageToolbar::SaveCurrent, true);
            ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
        } else if (eventName == QLatin1String("ErrorOcurred")) {
            es.at(30);
            // A page that fails to write a column makes its save a refused one.
            ++state_.rowErrors;
            QString src = parameters.value(QStringLiteral("ErrorSrc")).toString();
            HandleError(parameters.value(QStringLiteral("ErrorNumber")).toInt(),
                        parameters.value(QStringLiteral("ErrorSource")).toString(),
                        parameters.value(QStringLiteral("ErrorDesc")).toString(), src, 0);
        } else if (eventName == QLatin1String("SetDefault")) {
            es.at(40);
            ctlButton_->setDefault(parameters.value(QStringLiteral("EnableDefault")).toBool());
        }
    } catch (...) {
        es.report();
    }
}

void RecordWindow::tbrHeader_ButtonClick(int index)
{
    try {
        // Leaving a changed record through a page button asks first.
        if (!leavePage())
            return;
        if (SSScroll1_->HPosition() > 0)
            SSScroll1_->setHPosition(0);
        if (SSScroll1_->VPosition() > 0)
            SSScroll1_->setVPosition(0);
        const FrameTypeSpec* spec = description_.frameType(index);
        if (!spec)
            return;
        const PageSpec& page = description_.page(spec->pageNumber);
        // The pages of the parent's own rows show them at once; the others
        // open empty, ready for a new record. So does the parent's page of a
        // window of many parents: its button starts another parent.
        const bool newParent =
            page.kind == PageKind::Parent && (page.drawnKey() || description_.parentList.present());
        const bool parentRow = page.kind != PageKind::Child && !page.drawnKey() && !newParent;
        if (parentRow) {
            const int primary = page.kind == PageKind::Parent && spec->frameVisible > 0
                                    ? description_.frameOfCode(page.code)
                                    : index;
            ViewRecord(state_.parentKey, primary);
        }
        showScreen(index);
        Form_Resize();
        if (!state_.page)
            return;
        if (!parentRow) {
            state_.changed = false;
            cmdClear_Click();
        }
        // A new parent, just cleared, has no records of its own yet; the
        // buttons of its records stay offered on their own pages.
        if (newParent && state_.page->KeyText().trimmed().isEmpty())
            for (const FrameTypeSpec& f : description_.frameTypes)
                if (f.frameType >= 2)
                    tbrHeader_->setButtonEnabled(f.frameType, false);
        // An empty sub-parent page has nothing to file records under.
        if (page.setsSubParent && state_.page->KeyText().trimmed().isEmpty())
            for (const FrameTypeSpec& f : description_.frameTypes)
                if (f.onlyWhileShown)
                    tbrHeader_->setButtonEnabled(f.frameType, false);
        state_.page->SetControlFocus();
    } catch (...) {
        // Reading, clearing and saving the record report their own failures;
        // what is left here (scrolling, button states, focus) is set again by
        // the next click.
    }
}

void RecordWindow::tbrHeader_ButtonMenuClick(int index, int entry)
{
    ErrorScope es(routine("tbrHeader_ButtonMenuClick"));
    try {
        es.at(10);
        const FrameTypeSpec* before = description_.frameType(state_.frameType);
        const FrameTypeSpec* wanted = description_.frameType(index);
        const bool samePage = state_.page && before && wanted && before->classId == wanted->classId;
        DisplayScreen(index);
        if (state_.frameType != index)
            return; // the record shown stayed: its save failed
        // The page just opened for the entry is empty: there is nothing on it
        // to save.
        if (!samePage && entry == PageToolbar::SaveCurrent)
            return;
        Form_Resize();
        es.at(20);
        switch (entry) {
        case PageToolbar::AddNew:
            cmdAdd_Click();
            break;
        case PageToolbar::SaveCurrent:
            cmdModify_click();
            break;
        case PageToolbar::DeleteCurrent:
            cmdDelete_Click();
            break;
        case PageToolbar::ClearScreen:
            cmdClear_Click();
            break;
        default:
            break;
        }
    } catch (...) {
        es.report();
    }
}

void RecordWindow::cmdClear_Click()
{
    ErrorScope es(routine("cmdClear_Click"));
    try {
        es.at(10);
        if (state_.changed && MsgBox(QStringLiteral("Are you sure you want to clear the form?"),
                                     vbYesNo, QStringLiteral("Clear Form")) != vbYes)
            return;
        es.at(20);
        InitializeRecord(FindVisibleFrameI());
        state_.changed = false;
    } catch (...) {
        es.report();
    }
}

void RecordWindow::cmdModify_click()
{
    ErrorScope es(shortRoutine("cmdModify_click"));
    try {
        saveRecord();
    } catch (...) {
        // The record stays changed; the row set is left for the next read.
        es.report();
    }
}

bool RecordWindow::saveRecord()
{
    return writer_->save();
}

void RecordWindow::cmdDelete_Click()
{
    if (delete_)
        delete_(*this);
    else
        writer_->deleteShown();
}

bool RecordWindow::RefreshComboLists(int kind)
{
    try {
        if (state_.page)
            state_.page->RefreshComboLists(kind);
    } catch (...) {
        // A list that cannot be read again keeps the entries it had.
    }
    return true;
}

void RecordWindow::unload()
{
    if (state_.unloading)
        return;
    state_.unloading = true;
    ctlButton_CloseClick();
}

void RecordWindow::ctlButton_CloseClick()
{
    // Closed as the user closes it (the save question first), once the
    // running call has returned.
    CloseWhenIdle(this);
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    if (!state_.unloading &&
        !MayClose([this] { return state_.changed; }, [this] { cmdModify_click(); }, unloadMode_)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
    QWidget::closeEvent(event);
}

void RecordWindow::Form_Unload()
{
    try {
        closeRecordSet();
        removePage();
    } catch (...) {
        // The window is going: what fails to close goes with it, and a
        // changed record was offered for saving before.
    }
    state_.unloading = true;
    RefreshTabs();
}

} // namespace qv::records
