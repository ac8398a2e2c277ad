// Saving the record a record window shows: the question, the key of a new
// row, the parent's number, the page's values, the write with its retry on a
// duplicate key, and the trees, the tool bar and the button bar afterwards.
// The outcome is the changed mark: cleared when the record was written or the
// user declined to save, still set otherwise.

#include "RecordWriter.h"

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

bool RecordWriter::save()
{
    if (w_.unloading_)
        return false;
    int p = w_.FindVisibleFrameI();
    const PageSpec& spec = w_.description_.page(p);
    if (spec.kind == PageKind::Parent)
        p = 0;
    w_.pageAccepted_ = true;
    if (!w_.ctl_ || w_.ctl_->ListControl() || !userWantsToSave())
        return false;
    if (spec.kind == PageKind::Parent && spec.drawnKey())
        return saveDrawnParent(spec);
    if (!parentShownFor(spec))
        return false;
    QString recordKey = keyOfPage();
    if (spec.readOnly)
        return false;
    if (spec.kind == PageKind::Child && !checkChildKey(spec, recordKey))
        return false;
    if (!openRow(spec, p, recordKey) || !keyRow(spec, p, recordKey))
        return false;
    const bool newRow = w_.rs_->eof();
    if (newRow)
        w_.rs_->addNew();
    if (!fillRow(p))
        return false;
    if (!writeRow(spec, p, newRow)) {
        w_.closeRecordSet();
        return false;
    }
    showStored(spec, p, recordKey);
    return true;
}

// With the save question on (closing, leaving the page), No keeps nothing:
// the changes are dropped.
bool RecordWriter::userWantsToSave()
{
    if (!SavePrompt || AskToSave(SaveQuestion(w_.description_.caption)))
        return true;
    w_.changed_ = false;
    w_.ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    return false;
}

// A child row belongs to the current parent: without one nothing is stored,
// and no parent is made up for it.
bool RecordWriter::parentShownFor(const PageSpec& spec)
{
    if (spec.kind == PageKind::Child && w_.parentKey_.trimmed().isEmpty() &&
        !w_.description_.noParentText.isEmpty()) {
        MsgBox(w_.description_.noParentText, vbInformation | vbOKOnly,
               w_.description_.noParentTitle);
        return false;
    }
    return true;
}

// The record key: a page without a key of its own answers "-1" and is keyed
// by the parent; a new record's is "-1".
QString RecordWriter::keyOfPage() const
{
    const QString key = w_.ctl_->KeyText().trimmed();
    if (key == QLatin1String("-1"))
        return w_.parentKey_;
    return key.isEmpty() ? QStringLiteral("-1") : key;
}

// A child row's key: under a stored sub-parent when it is filed under one,
// then checked as typed or as a number.
bool RecordWriter::checkChildKey(const PageSpec& spec, QString& recordKey)
{
    if (spec.underSubParent) {
        const KeyLookup stored = subParentStored();
        if (stored == KeyLookup::Unknown)
            return false;
        if (stored == KeyLookup::Missing) {
            MsgBox(w_.description_.missingSubParentText, vbInformation | vbOKOnly,
                   w_.description_.missingSubParentTitle);
            // A window that says so shows the sub-parent's page, where the
            // user creates one; the row typed so far goes with its page.
            if (w_.description_.missingSubParentShowsItsPage) {
                if (const PageSpec* parentPage = w_.description_.subParentPage()) {
                    w_.showScreen(parentPage->frameType);
                    w_.changed_ = false;
                }
            }
            return false;
        }
    }
    if (spec.typedKey())
        return checkTypedKey(spec, recordKey);
    recordKey = QString::number(qint64(Sql::checkedNumber(recordKey).toDouble()));
    return true;
}

// Opens the row set on the record's row (none for a new record).
bool RecordWriter::openRow(const PageSpec& spec, int pageNumber, QString& recordKey)
{
    if (!w_.ShowRecords(pageNumber, recordKey))
        return false;
    if (spec.kind == PageKind::Child && !spec.typedKey() && !w_.rs_->eof() &&
        w_.storedKey_.trimmed().toLongLong() != recordKey.toLongLong()) {
        // A row under a number the page neither read nor stored is another
        // record: another user's, stored meanwhile under the number a failed
        // save of this new one tried. It is never written over; the new
        // record takes the next free number.
        recordKey = QStringLiteral("-1");
        if (!w_.ShowRecords(pageNumber, recordKey))
            return false;
    }
    return true;
}

// The key the row is written under: the parent's as typed (checked, and
// carried when changed), a child's next number, or the one row's of a
// parent.
bool RecordWriter::keyRow(const PageSpec& spec, int pageNumber, QString& recordKey)
{
    if (spec.kind == PageKind::Parent)
        return takeParentKey(pageNumber);
    if (spec.kind == PageKind::Child && !spec.typedKey())
        return numberRow(recordKey, recordKey.toLongLong() < 1);
    if (spec.kind == PageKind::OnePerParent) {
        // The parent's stored row keeps its key; only a new row is numbered.
        if (!w_.rs_->eof()) {
            recordKey = GetFieldValue(*w_.rs_, w_.keyField_);
            return numberRow(recordKey, false);
        }
        return numberRow(recordKey,
                         Sql::number(recordKey).value_or(QStringLiteral("0")).toDouble() < 1);
    }
    return true;
}

bool RecordWriter::takeParentKey(int pageNumber)
{
    const QString typed = w_.ctl_->KeyText().trimmed();
    if (w_.description_.trimParentKey && !typed.isEmpty())
        w_.ctl_->setKeyText(typed);
    const auto refuse = [&] {
        w_.ctl_->setKeyText(w_.parentKey_);
        w_.closeRecordSet();
        return false;
    };
    if (typed.isEmpty()) {
        MsgBox(w_.description_.blankKeyText, vbInformation | vbOKOnly,
               w_.description_.blankKeyTitle);
        return refuse();
    }
    // A record being entered anew has no number to change: its row is added
    // under the number typed.
    const QString shown =
        w_.description_.parentList.present() ? w_.storedKey_.trimmed() : w_.shownParentKey();
    // The main tree keys a record by its family code and number: a number
    // that spells one of the tree's own entries is never given out.
    if (!w_.description_.reservedKey.text.isEmpty() && typed != shown &&
        nav::IsReservedRecordNumber(typed)) {
        MsgBox(w_.description_.reservedKey.text, vbInformation | vbOKOnly,
               w_.description_.reservedKey.title);
        return refuse();
    }
    if (w_.parentKey_.isEmpty() && !w_.description_.takenKey.text.isEmpty()) {
        // A new parent under a key another one holds would take over its
        // row; a key that could not be checked is never taken as free.
        const KeyLookup held =
            LookUpKey(w_.description_.parentColumn, w_.keyTable_, typed, true, QString(), true);
        if (held != KeyLookup::Missing) {
            if (held == KeyLookup::Exists)
                MsgBox(w_.description_.takenKey.text, vbInformation | vbOKOnly,
                       w_.description_.takenKey.title);
            return refuse();
        }
    }
    if (!w_.parentKey_.isEmpty() && shown != typed) {
        // A new number is carried through every table that holds it by the
        // number change; without it the record keeps its number.
        if (!w_.numberChange_ || !w_.numberChange_(w_, shown, typed))
            return refuse();
        QString renumbered = typed;
        if (!w_.ShowRecords(pageNumber, renumbered))
            return false;
    }
    w_.parentKey_ = w_.ctl_->KeyText();
    return true;
}

// The row's key on the page, a new one drawn first when asked. No next
// number (the key could not be read or would overflow, and was reported):
// nothing is written and the edits stay.
bool RecordWriter::numberRow(QString& recordKey, bool drawNext)
{
    if (drawNext) {
        const std::int32_t next = BuildNextKey(w_.keyField_, w_.keyTable_);
        if (next < 1) {
            w_.closeRecordSet();
            return false;
        }
        recordKey = QString::number(next);
    }
    w_.ctl_->setKeyText(recordKey);
    return true;
}

// The page's values into the row; false when a value could not be taken or
// the page refused (said), and nothing is stored.
bool RecordWriter::fillRow(int pageNumber)
{
    w_.rowErrors_ = 0;
    w_.SetRS(pageNumber);
    if (!w_.rs_)
        return false;
    if (w_.rowErrors_ > 0) {
        // A value the row could not take was reported.
        w_.closeRecordSet();
        return false;
    }
    if (!w_.pageAccepted_) {
        if (!w_.ctl_->RefusalSaid())
            MsgBox(QStringLiteral("The textboxes in red are required to save the record."),
                   vbInformation | vbOKOnly, QStringLiteral("Save Cancelled"));
        w_.closeRecordSet();
        return false;
    }
    return true;
}

// The row is stored: the trees and the bars follow it, and saving again
// updates it.
void RecordWriter::showStored(const PageSpec& spec, int pageNumber, const QString& recordKey)
{
    const QString keyText = w_.ctl_->KeyText();
    const QString treeText = w_.ctl_->TreeText();
    w_.storedKey_ = keyText;
    if (spec.setsSubParent)
        w_.subParentKey_ = keyText;
    if (spec.kind == PageKind::Child || spec.kind == PageKind::OnePerParent) {
        QString item = w_.recordNodeKey(spec, recordKey);
        if (spec.underSubParent && w_.description_.subChildKeyNamesSubParent)
            item += QLatin1Char(',') + w_.subParentKey_;
        if (spec.parentInItemKey)
            item += QLatin1Char(',') + w_.parentKey_;
        w_.RemoveRecordItem(item);
    }
    if (spec.kind == PageKind::Child &&
        ((spec.underSubParent && w_.description_.subChildKeyNamesSubParent) ||
         spec.parentInItemKey))
        w_.AddRecordItem(w_.recordItemKey(spec, keyText).mid(w_.pageCode_.size()), treeText,
                         pageNumber);
    else if (spec.kind != PageKind::PerParent)
        w_.AddRecordItem(keyText, treeText, pageNumber);
    if (spec.kind == PageKind::Parent) {
        MainTreeAddNode(w_.pageCode_ + keyText, w_.pageCode_ + QStringLiteral("_new"),
                        treeText.trimmed());
        // One of many parents, new or not, has records of its own now: the
        // buttons its page button left off are offered.
        if (w_.description_.parentList.present())
            for (const FrameTypeSpec& f : w_.description_.frameTypes)
                if (f.frameType >= 2 && !f.onlyWhileShown)
                    w_.tbrHeader_->setButtonEnabled(f.frameType, true);
    }
    w_.tbrHeader_->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);

    w_.ctl_->MarkStored();
    w_.closeRecordSet();
    w_.changed_ = false;
    w_.ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
}

namespace
{

// The retry found no next number; the failure has been reported.
struct NoNextKey {
};

} // namespace

bool RecordWriter::writeRow(const PageSpec& spec, int pageNumber, bool newRow)
{
    if (!spec.duplicateQuestion.isEmpty()) {
        try {
            w_.rs_->update();
            return true;
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
        }
        // The key was taken meanwhile: the user may write over that row.
        QString key = w_.ctl_->KeyText();
        if (MsgBox(spec.duplicateQuestion.arg(key), vbYesNo | vbQuestion, spec.duplicateTitle) !=
            vbYes) {
            w_.ctl_->SetControlFocus();
            w_.closeRecordSet();
            return false;
        }
        w_.closeRecordSet();
        if (!w_.ShowRecords(pageNumber, key))
            return false;
        if (w_.rs_->eof())
            w_.rs_->addNew();
        // That row becomes the page's as a whole.
        w_.ctl_->ForgetStored();
        w_.SetRS(pageNumber);
        w_.rs_->update();
        return true;
    }
    if (spec.typedKey() && !spec.keyTexts.duplicateText.isEmpty()) {
        // The key was checked within its parent: a refusal now means another
        // user took it meanwhile. The edits stay for another key; no other
        // key is made up for the row.
        try {
            w_.rs_->update();
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
            w_.rs_->cancelUpdate();
            MsgBox(spec.keyTexts.duplicateText, vbInformation | vbOKOnly,
                   spec.keyTexts.duplicateTitle);
            w_.ctl_->SetControlFocus();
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
        w_.rs_->update();
        return true;
    }
    // A numbered row that another user's row took meanwhile gets the next
    // free number; only the key column and the key input take it. Without a
    // next number the retry stops: it never counts up from 0.
    try {
        RetryOnDuplicateKey([&](int attempt) {
            if (attempt > 0) {
                const std::int32_t base = BuildNextKey(w_.keyField_, w_.keyTable_);
                if (base < 1)
                    throw NoNextKey{};
                const std::int32_t next = base + attempt;
                w_.ctl_->setKeyText(QString::number(next));
                w_.rs_->setValue(w_.keyField_, next);
                if (spec.kind == PageKind::Parent)
                    w_.rs_->setValue(w_.description_.parentColumn, next);
            }
            w_.rs_->update();
        });
    } catch (const NoNextKey&) {
        return false;
    }
    return true;
}

bool RecordWriter::saveDrawnParent(const PageSpec& spec)
{
    // The parent's number: kept when it has one, else the next free one. Its
    // row is read by that number, listed or not, and updated or added.
    const int p = spec.pageNumber;
    const QString typed = w_.ctl_->KeyText().trimmed();
    QString recordKey = typed.isEmpty() ? QStringLiteral("-1") : typed;
    const QString n = Sql::checkedNumber(recordKey);
    if (!w_.ShowRecords(p, recordKey))
        return false;
    // No number could be drawn (the error was shown): nothing is written.
    if (n.toLongLong() < 1 && !numberRow(recordKey, true))
        return false;
    const bool newRow = w_.rs_->eof();
    if (newRow)
        w_.rs_->addNew();

    w_.rowErrors_ = 0;
    w_.SetRS(p);
    if (!w_.rs_)
        return false;
    const auto refuse = [&] {
        w_.closeRecordSet();
        // A new record keeps no number that was never stored.
        if (typed.isEmpty())
            w_.ctl_->setKeyText(QString());
        w_.changed_ = true;
        w_.ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
        return false;
    };
    if (w_.rowErrors_ > 0)
        return refuse();
    if (!w_.pageAccepted_) {
        if (!w_.ctl_->RefusalSaid())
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
    const QString keyText = w_.ctl_->KeyText().trimmed();
    const QString treeText = w_.ctl_->TreeText();
    w_.parentKey_ = keyText;
    w_.storedKey_ = keyText;
    w_.RemoveRecordItem(w_.pageCode_ + keyText);
    w_.AddRecordItem(keyText, treeText, p);
    MainTreeRemoveNode(w_.pageCode_ + keyText);
    MainTreeAddNode(w_.pageCode_ + keyText, w_.pageCode_ + QStringLiteral("_new"),
                    treeText.trimmed());
    w_.tbrHeader_->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);
    // A stored parent may have records of its own now.
    for (const FrameTypeSpec& f : w_.description_.frameTypes)
        if (f.frameType >= 2 && !f.onlyWhileShown)
            w_.tbrHeader_->setButtonEnabled(f.frameType, true);
    w_.ctl_->MarkStored();
    w_.closeRecordSet();
    w_.changed_ = false;
    w_.ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    return true;
}

} // namespace qv::records
