// Saving the record a record window shows: the question, the key of a new
// row, the parent's number, the page's values, the write with its retry on a
// duplicate key, and the trees, the tool bar and the button bar afterwards.
// The outcome is the changed mark: cleared when the record was written or the
// user declined to save, still set otherwise.

#include "MainTreeLink.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordWindow.h"
#include "SaveAndClose.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "navigation/NavigationKeys.h"
#include "platform/MessageService.h"
#include "toolkit/ctlAMDCButton2.h"

namespace qv::records
{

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

QString RecordWindow::shownParentKey() const
{
    // The root of the tree is the page code, "_" and the number.
    if (nodes()->topLevelItemCount() == 0)
        return QString();
    const QString root = KeyedTree::Key(nodes()->topLevelItem(0));
    return root.size() >= 3 && root.at(2) == QLatin1Char('_') ? root.mid(3) : root;
}

bool RecordWindow::saveRecord()
{
    if (unloading_)
        return false;
    int p = FindVisibleFrameI();
    const PageSpec& spec = description_.page(p);
    if (spec.kind == PageKind::Parent)
        p = 0;
    pageAccepted_ = true;
    if (!ctl_ || ctl_->ListControl())
        return false;

    if (SavePrompt) {
        if (!AskToSave(SaveQuestion(description_.caption))) {
            changed_ = false;
            ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
            return false;
        }
    }

    if (spec.kind == PageKind::Parent && spec.drawnKey())
        return saveDrawnParent(spec);
    // A child row belongs to the current parent: without one nothing is
    // stored, and no parent is made up for it.
    if (spec.kind == PageKind::Child && parentKey_.trimmed().isEmpty() &&
        !description_.noParentText.isEmpty()) {
        MsgBox(description_.noParentText, vbInformation | vbOKOnly, description_.noParentTitle);
        return false;
    }

    // The record key: a page without a key of its own answers "-1" and is
    // keyed by the parent.
    QString recordKey = ctl_->KeyText().trimmed();
    if (recordKey == QLatin1String("-1"))
        recordKey = parentKey_;
    else if (recordKey.isEmpty())
        recordKey = QStringLiteral("-1");

    if (spec.readOnly)
        return false;
    if (spec.kind == PageKind::Child) {
        // A row filed under a sub-parent needs one that is stored for the
        // parent shown.
        if (spec.underSubParent) {
            const KeyLookup stored = subParentStored();
            if (stored == KeyLookup::Unknown)
                return false;
            if (stored == KeyLookup::Missing) {
                MsgBox(description_.missingSubParentText, vbInformation | vbOKOnly,
                       description_.missingSubParentTitle);
                // A window that says so shows the sub-parent's page, where the
                // user creates one; the row typed so far goes with its page.
                if (description_.missingSubParentShowsItsPage) {
                    if (const PageSpec* parentPage = description_.subParentPage()) {
                        showScreen(parentPage->frameType);
                        changed_ = false;
                    }
                }
                return false;
            }
        }
        if (spec.typedKey()) {
            if (!checkTypedKey(spec, recordKey))
                return false;
        } else {
            const auto n = Sql::number(recordKey);
            if (!n)
                Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
            recordKey = QString::number(qint64(n->toDouble()));
        }
    }
    if (!ShowRecords(p, recordKey))
        return false;
    if (spec.kind == PageKind::Child && !spec.typedKey() && !rs_->eof() &&
        storedKey_.trimmed().toLongLong() != recordKey.toLongLong()) {
        // A row under a number the page neither read nor stored is another
        // record: another user's, stored meanwhile under the number a failed
        // save of this new one tried. It is never written over; the new
        // record takes the next free number.
        recordKey = QStringLiteral("-1");
        if (!ShowRecords(p, recordKey))
            return false;
    }

    if (spec.kind == PageKind::Parent) {
        const QString typed = ctl_->KeyText().trimmed();
        if (description_.trimParentKey && !typed.isEmpty())
            ctl_->setKeyText(typed);
        if (typed.isEmpty()) {
            MsgBox(description_.blankKeyText, vbInformation | vbOKOnly, description_.blankKeyTitle);
            ctl_->setKeyText(parentKey_);
            closeRecordSet();
            return false;
        }
        // A record being entered anew has no number to change: its row is
        // added under the number typed.
        const QString shown =
            description_.parentList.present() ? storedKey_.trimmed() : shownParentKey();
        // The main tree keys a record by its family code and number: a number
        // that spells one of the tree's own entries is never given out.
        if (!description_.reservedKey.text.isEmpty() && typed != shown &&
            nav::IsReservedRecordNumber(typed)) {
            MsgBox(description_.reservedKey.text, vbInformation | vbOKOnly,
                   description_.reservedKey.title);
            ctl_->setKeyText(parentKey_);
            closeRecordSet();
            return false;
        }
        if (parentKey_.isEmpty() && !description_.takenKey.text.isEmpty()) {
            // A new parent under a key another one holds would take over its
            // row; a key that could not be checked is never taken as free.
            const KeyLookup held =
                LookUpKey(description_.parentColumn, keyTable_, typed, true, QString(), true);
            if (held != KeyLookup::Missing) {
                if (held == KeyLookup::Exists)
                    MsgBox(description_.takenKey.text, vbInformation | vbOKOnly,
                           description_.takenKey.title);
                ctl_->setKeyText(parentKey_);
                closeRecordSet();
                return false;
            }
        }
        if (!parentKey_.isEmpty() && shown != typed) {
            // A new number is carried through every table that holds it by
            // the number change; without it the record keeps its number.
            if (!numberChange_ || !numberChange_(*this, shown, typed)) {
                ctl_->setKeyText(parentKey_);
                closeRecordSet();
                return false;
            }
            QString renumbered = typed;
            if (!ShowRecords(p, renumbered))
                return false;
        }
        parentKey_ = ctl_->KeyText();
    } else if (spec.kind == PageKind::Child && !spec.typedKey()) {
        if (recordKey.toLongLong() < 1) {
            // No next number (the key could not be read or would overflow,
            // and was reported): nothing is written and the edits stay.
            const std::int32_t next = BuildNextKey(keyField_, keyTable_);
            if (next < 1) {
                closeRecordSet();
                return false;
            }
            recordKey = QString::number(next);
        }
        ctl_->setKeyText(recordKey);
    } else if (spec.kind == PageKind::OnePerParent) {
        // The parent's stored row keeps its key; only a new row is numbered.
        if (!rs_->eof()) {
            recordKey = GetFieldValue(*rs_, keyField_);
        } else if (Sql::number(recordKey).value_or(QStringLiteral("0")).toDouble() < 1) {
            const std::int32_t next = BuildNextKey(keyField_, keyTable_);
            if (next < 1) {
                closeRecordSet();
                return false;
            }
            recordKey = QString::number(next);
        }
        ctl_->setKeyText(recordKey);
    }

    const bool newRow = rs_->eof();
    if (newRow)
        rs_->addNew();

    rowErrors_ = 0;
    SetRS(p);
    if (!rs_)
        return false;
    if (rowErrors_ > 0) {
        // A value the row could not take was reported: nothing is stored.
        closeRecordSet();
        return false;
    }
    if (!pageAccepted_) {
        if (!ctl_->RefusalSaid())
            MsgBox(QStringLiteral("The textboxes in red are required to save the record."),
                   vbInformation | vbOKOnly, QStringLiteral("Save Cancelled"));
        closeRecordSet();
        return false;
    }

    if (!writeRow(spec, p, newRow)) {
        closeRecordSet();
        return false;
    }

    // The row is stored: the trees and the bars follow it, and saving again
    // updates it.
    const QString keyText = ctl_->KeyText();
    const QString treeText = ctl_->TreeText();
    storedKey_ = keyText;
    if (spec.setsSubParent)
        subParentKey_ = keyText;
    if (spec.kind == PageKind::Child || spec.kind == PageKind::OnePerParent) {
        QString item = recordNodeKey(spec, recordKey);
        if (spec.underSubParent && description_.subChildKeyNamesSubParent)
            item += QLatin1Char(',') + subParentKey_;
        if (spec.parentInItemKey)
            item += QLatin1Char(',') + parentKey_;
        RemoveRecordItem(item);
    }
    if (spec.kind == PageKind::Child &&
        ((spec.underSubParent && description_.subChildKeyNamesSubParent) || spec.parentInItemKey))
        AddRecordItem(recordItemKey(spec, keyText).mid(pageCode_.size()), treeText, p);
    else if (spec.kind != PageKind::PerParent)
        AddRecordItem(keyText, treeText, p);
    if (spec.kind == PageKind::Parent) {
        MainTreeAddNode(pageCode_ + keyText, pageCode_ + QStringLiteral("_new"),
                        treeText.trimmed());
        // One of many parents, new or not, has records of its own now: the
        // buttons its page button left off are offered.
        if (description_.parentList.present())
            for (const FrameTypeSpec& f : description_.frameTypes)
                if (f.frameType >= 2 && !f.onlyWhileShown)
                    tbrHeader_->setButtonEnabled(f.frameType, true);
    }
    tbrHeader_->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);

    closeRecordSet();
    changed_ = false;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    return true;
}

namespace
{

// The retry found no next number; the failure has been reported.
struct NoNextKey {
};

} // namespace

bool RecordWindow::writeRow(const PageSpec& spec, int pageNumber, bool newRow)
{
    if (!spec.duplicateQuestion.isEmpty()) {
        try {
            rs_->update();
            return true;
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
        }
        // The key was taken meanwhile: the user may write over that row.
        QString key = ctl_->KeyText();
        if (MsgBox(spec.duplicateQuestion.arg(key), vbYesNo | vbQuestion, spec.duplicateTitle) !=
            vbYes) {
            ctl_->SetControlFocus();
            closeRecordSet();
            return false;
        }
        closeRecordSet();
        if (!ShowRecords(pageNumber, key))
            return false;
        if (rs_->eof())
            rs_->addNew();
        SetRS(pageNumber);
        rs_->update();
        return true;
    }
    if (spec.typedKey() && !spec.keyTexts.duplicateText.isEmpty()) {
        // The key was checked within its parent: a refusal now means another
        // user took it meanwhile. The edits stay for another key; no other
        // key is made up for the row.
        try {
            rs_->update();
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
            rs_->cancelUpdate();
            MsgBox(spec.keyTexts.duplicateText, vbInformation | vbOKOnly,
                   spec.keyTexts.duplicateTitle);
            ctl_->SetControlFocus();
            return false;
        }
        return true;
    }
    const bool numbered = (spec.kind == PageKind::Child && !spec.typedKey()) ||
                          spec.kind == PageKind::OnePerParent || spec.drawnKey();
    if (!numbered || !newRow) {
        // A typed key that is taken is no case for a higher number, nor is a
        // stored row's failure (its number is its own): the failure is
        // reported as it is.
        rs_->update();
        return true;
    }
    // A numbered row that another user's row took meanwhile gets the next
    // free number; only the key column and the key input take it. Without a
    // next number the retry stops: it never counts up from 0.
    try {
        RetryOnDuplicateKey([&](int attempt) {
            if (attempt > 0) {
                const std::int32_t base = BuildNextKey(keyField_, keyTable_);
                if (base < 1)
                    throw NoNextKey{};
                const std::int32_t next = base + attempt;
                ctl_->setKeyText(QString::number(next));
                rs_->setValue(keyField_, next);
                if (spec.kind == PageKind::Parent)
                    rs_->setValue(description_.parentColumn, next);
            }
            rs_->update();
        });
    } catch (const NoNextKey&) {
        return false;
    }
    return true;
}

bool RecordWindow::saveDrawnParent(const PageSpec& spec)
{
    // The parent's number: kept when it has one, else the next free one. Its
    // row is read by that number, listed or not, and updated or added.
    const int p = spec.pageNumber;
    const QString typed = ctl_->KeyText().trimmed();
    QString recordKey = typed.isEmpty() ? QStringLiteral("-1") : typed;
    const auto n = Sql::number(recordKey);
    if (!n)
        Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
    if (!ShowRecords(p, recordKey))
        return false;
    if (n->toLongLong() < 1) {
        const std::int32_t next = BuildNextKey(keyField_, keyTable_);
        if (next < 1) {
            // No number could be drawn (the error was shown): nothing is written.
            closeRecordSet();
            return false;
        }
        recordKey = QString::number(next);
        ctl_->setKeyText(recordKey);
    }
    const bool newRow = rs_->eof();
    if (newRow)
        rs_->addNew();

    rowErrors_ = 0;
    SetRS(p);
    if (!rs_)
        return false;
    const auto refuse = [&] {
        closeRecordSet();
        // A new record keeps no number that was never stored.
        if (typed.isEmpty())
            ctl_->setKeyText(QString());
        changed_ = true;
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
        return false;
    };
    if (rowErrors_ > 0)
        return refuse();
    if (!pageAccepted_) {
        if (!ctl_->RefusalSaid())
            MsgBox(QStringLiteral("The textboxes in red are required to save the record."),
                   vbInformation | vbOKOnly, QStringLiteral("Save Cancelled"));
        return refuse();
    }
    try {
        if (!writeRow(spec, p, newRow))
            return refuse();
    } catch (...) {
        refuse();
        throw;
    }

    // Written: the number is the current parent's, and both trees show it
    // anew, under the active parents of the main tree.
    const QString keyText = ctl_->KeyText().trimmed();
    const QString treeText = ctl_->TreeText();
    parentKey_ = keyText;
    storedKey_ = keyText;
    RemoveRecordItem(pageCode_ + keyText);
    AddRecordItem(keyText, treeText, p);
    MainTreeRemoveNode(pageCode_ + keyText);
    MainTreeAddNode(pageCode_ + keyText, pageCode_ + QStringLiteral("_new"), treeText.trimmed());
    tbrHeader_->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);
    // A stored parent may have records of its own now.
    for (const FrameTypeSpec& f : description_.frameTypes)
        if (f.frameType >= 2 && !f.onlyWhileShown)
            tbrHeader_->setButtonEnabled(f.frameType, true);
    closeRecordSet();
    changed_ = false;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    return true;
}

} // namespace qv::records
