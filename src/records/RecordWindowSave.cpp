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

    // The record key: a page without a key of its own answers "-1" and is
    // keyed by the parent.
    QString recordKey = ctl_->KeyText().trimmed();
    if (recordKey == QLatin1String("-1"))
        recordKey = parentKey_;
    else if (recordKey.isEmpty())
        recordKey = QStringLiteral("-1");

    if (spec.kind == PageKind::Child) {
        if (spec.underSubParent && subParentKey_.trimmed().isEmpty()) {
            // Nothing to file it under: the record, its page and its edits
            // stay for the user to create the plan first.
            MsgBox(description_.missingSubParentText, vbInformation | vbOKOnly,
                   description_.missingSubParentTitle);
            return false;
        }
        const auto n = Sql::number(recordKey);
        if (!n)
            Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
        recordKey = QString::number(qint64(n->toDouble()));
    }
    if (!ShowRecords(p, recordKey))
        return false;

    if (spec.kind == PageKind::Parent) {
        const QString typed = ctl_->KeyText().trimmed();
        if (typed.isEmpty()) {
            MsgBox(description_.blankKeyText, vbInformation | vbOKOnly, description_.blankKeyTitle);
            ctl_->setKeyText(parentKey_);
            closeRecordSet();
            return false;
        }
        // A record being entered anew has no number to change: its row is
        // added under the number typed.
        const QString shown = shownParentKey();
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
    } else if (spec.kind == PageKind::Child) {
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
    }

    const bool newRow = rs_->eof();
    if (newRow)
        rs_->addNew();

    SetRS(p);
    if (!rs_)
        return false;
    if (!pageAccepted_) {
        MsgBox(QStringLiteral("The textboxes in red are required to save the record."),
               vbInformation | vbOKOnly, QStringLiteral("Save Cancelled"));
        closeRecordSet();
        return false;
    }

    if (!writeRow(spec, newRow)) {
        closeRecordSet();
        return false;
    }

    // The row is stored: the trees and the bars follow it.
    const QString keyText = ctl_->KeyText();
    const QString treeText = ctl_->TreeText();
    storedKey_ = keyText;
    if (spec.setsSubParent)
        subParentKey_ = keyText;
    if (spec.kind == PageKind::Child) {
        QString item = pageCode_ + recordKey;
        if (spec.underSubParent)
            item += QLatin1Char(',') + subParentKey_;
        RemoveRecordItem(item);
    }
    if (spec.kind == PageKind::Child && spec.underSubParent)
        AddRecordItem(keyText + QLatin1Char(',') + subParentKey_, treeText, p);
    else if (spec.kind != PageKind::PerParent)
        AddRecordItem(keyText, treeText, p);
    if (spec.kind == PageKind::Parent)
        MainTreeAddNode(pageCode_ + keyText, pageCode_ + QStringLiteral("_new"),
                        treeText.trimmed());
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

bool RecordWindow::writeRow(const PageSpec& spec, bool newRow)
{
    if (spec.kind != PageKind::Child || !newRow) {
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
            }
            rs_->update();
        });
    } catch (const NoNextKey&) {
        return false;
    }
    return true;
}

} // namespace qv::records
