// Saving the record a record window shows: the question, the key of a new
// row, the parent's number, the page's values, the write with its retry on a
// duplicate key, and the trees, the tool bar and the button bar afterwards.
// The outcome is the changed mark: cleared when the record was written or the
// user declined to save, still set otherwise.

#include "RecordWriter.h"

#include "core/database/Reconnect.h"

#include "MainTreeLink.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordState.h"
#include "RecordTree.h"
#include "SaveAndClose.h"
#include "WindowDescription.h"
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

namespace
{

// A new row's parent or sub-parent was found gone as the row was written;
// nothing was written.
struct FiledUnderGone {
    GoneParent gone;
};

} // namespace

bool RecordWriter::save()
{
    if (s_.unloading)
        return false;
    int p = h_.pageShown();
    const PageSpec& spec = d_.page(p);
    if (spec.kind == PageKind::Parent)
        p = 0;
    s_.pageAccepted = true;
    if (!s_.page || s_.page->ListControl() || !userWantsToSave())
        return false;
    // A save while the server is away is told so each time, also where the
    // reads before it would be told no more.
    RequireConnection();
    if (spec.kind == PageKind::Parent && spec.drawnKey())
        return saveDrawnParent(spec);
    if (!parentShownFor(spec))
        return false;
    const QString keyShown = s_.page->KeyText();
    QString recordKey = keyOfPage();
    if (spec.readOnly)
        return false;
    if (spec.kind == PageKind::Child && !checkChildKey(spec, recordKey))
        return false;
    if (!openRow(spec, p, recordKey) || !keyRow(spec, p, recordKey))
        return false;
    const bool newRow = s_.recordSet->eof();
    if (newRow && deletedMeanwhile(spec))
        return false;
    if (newRow)
        s_.recordSet->addNew();
    if (!fillRow(p))
        return false;
    try {
        if (!writeRow(spec, p, newRow)) {
            s_.closeRecordSet();
            return false;
        }
    } catch (const FiledUnderGone& parent) {
        tellParentGone(parent.gone, keyShown);
        return false;
    }
    showStored(spec, p, recordKey);
    return true;
}

// With the save question on (closing, leaving the page), No keeps nothing:
// the changes are dropped.
bool RecordWriter::userWantsToSave()
{
    if (!SavePrompt || AskToSave(SaveQuestion(d_.caption)))
        return true;
    s_.changed = false;
    h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, false);
    return false;
}

// A child row belongs to the current parent: without one nothing is stored,
// and no parent is made up for it.
bool RecordWriter::parentShownFor(const PageSpec& spec)
{
    if (spec.kind == PageKind::Child && s_.parentKey.trimmed().isEmpty() &&
        !d_.noParentText.isEmpty()) {
        MsgBox(d_.noParentText, vbInformation | vbOKOnly, d_.noParentTitle);
        return false;
    }
    return true;
}

// The record key: a page without a key of its own answers "-1" and is keyed
// by the parent; a new record's is "-1".
QString RecordWriter::keyOfPage() const
{
    const QString key = s_.page->KeyText().trimmed();
    if (key == QLatin1String("-1"))
        return s_.parentKey;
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
        if (stored == KeyLookup::Missing && subParentDeleted()) {
            // The row stays on its page, to be kept elsewhere.
            tellParentGone(GoneParent::SubParent, s_.page->KeyText());
            return false;
        }
        if (stored == KeyLookup::Missing) {
            MsgBox(d_.missingSubParentText, vbInformation | vbOKOnly, d_.missingSubParentTitle);
            // A window that says so shows the sub-parent's page, where the
            // user creates one; the row typed so far goes with its page.
            if (d_.missingSubParentShowsItsPage) {
                if (const PageSpec* parentPage = d_.subParentPage()) {
                    h_.showPage(parentPage->frameType);
                    s_.changed = false;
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
    if (!h_.openRow(pageNumber, recordKey))
        return false;
    if (spec.kind == PageKind::Child && !spec.typedKey() && !s_.recordSet->eof() &&
        s_.storedKey.trimmed().toLongLong() != recordKey.toLongLong()) {
        // A row under a number the page neither read nor stored is another
        // record: another user's, stored meanwhile under the number a failed
        // save of this new one tried. It is never written over; the new
        // record takes the next free number.
        recordKey = QStringLiteral("-1");
        if (!h_.openRow(pageNumber, recordKey))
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
        if (!s_.recordSet->eof()) {
            recordKey = GetFieldValue(*s_.recordSet, s_.keyField);
            return numberRow(recordKey, false);
        }
        return numberRow(recordKey,
                         Sql::number(recordKey).value_or(QStringLiteral("0")).toDouble() < 1);
    }
    return true;
}

bool RecordWriter::takeParentKey(int pageNumber)
{
    const QString typed = s_.page->KeyText().trimmed();
    if (d_.trimParentKey && !typed.isEmpty())
        s_.page->setKeyText(typed);
    const auto refuse = [&] {
        s_.page->setKeyText(s_.parentKey);
        s_.closeRecordSet();
        return false;
    };
    if (typed.isEmpty()) {
        MsgBox(d_.blankKeyText, vbInformation | vbOKOnly, d_.blankKeyTitle);
        return refuse();
    }
    // A record being entered anew has no number to change: its row is added
    // under the number typed.
    const QString shown = d_.parentList.present() ? s_.storedKey.trimmed() : h_.parentShown();
    // The main tree keys a record by its family code and number: a number
    // that spells one of the tree's own entries is never given out.
    if (!d_.reservedKey.text.isEmpty() && typed != shown && nav::IsReservedRecordNumber(typed)) {
        MsgBox(d_.reservedKey.text, vbInformation | vbOKOnly, d_.reservedKey.title);
        return refuse();
    }
    if (s_.parentKey.isEmpty() && !d_.takenKey.text.isEmpty()) {
        // A new parent under a key another one holds would take over its
        // row; a key that could not be checked is never taken as free.
        const KeyLookup held =
            LookUpKey(d_.parentColumn, s_.keyTable, typed, true, QString(), true);
        if (held != KeyLookup::Missing) {
            if (held == KeyLookup::Exists)
                MsgBox(d_.takenKey.text, vbInformation | vbOKOnly, d_.takenKey.title);
            return refuse();
        }
    }
    if (!s_.parentKey.isEmpty() && shown != typed) {
        // A record another user deleted is not renumbered: there is nothing
        // left to carry, and the save stops with the edits kept.
        const KeyLookup stored =
            LookUpKey(d_.parentColumn, s_.keyTable, shown, true, QString(), true);
        if (stored != KeyLookup::Exists) {
            s_.closeRecordSet();
            if (stored == KeyLookup::Missing)
                tellDeleted(d_.page(pageNumber), shown);
            return false;
        }
        // A new number is carried through every table that holds it by the
        // number change; without it the record keeps its number.
        if (!h_.changeParentNumber(shown, typed))
            return refuse();
        QString renumbered = typed;
        if (!h_.openRow(pageNumber, renumbered))
            return false;
    }
    s_.parentKey = s_.page->KeyText();
    return true;
}

// The row's key on the page, a new one drawn first when asked. No next
// number (the key could not be read or would overflow, and was reported):
// nothing is written and the edits stay.
bool RecordWriter::numberRow(QString& recordKey, bool drawNext)
{
    if (drawNext) {
        const std::int32_t next = nextNumber();
        if (next < 1) {
            s_.closeRecordSet();
            return false;
        }
        recordKey = QString::number(next);
    }
    s_.page->setKeyText(recordKey);
    return true;
}

std::int32_t RecordWriter::nextNumber() const
{
    if (d_.parentNumbered && s_.keyTable.compare(d_.parentTable, Qt::CaseInsensitive) == 0)
        return BuildNextNumberKept(s_.keyField, s_.keyTable);
    return BuildNextKey(s_.keyField, s_.keyTable);
}

// The page's values into the row; false when a value could not be taken or
// the page refused (said), and nothing is stored.
bool RecordWriter::fillRow(int pageNumber)
{
    s_.rowErrors = 0;
    h_.pageIntoRow(pageNumber);
    if (!s_.recordSet)
        return false;
    if (s_.rowErrors > 0) {
        // A value the row could not take was reported.
        s_.closeRecordSet();
        return false;
    }
    if (!s_.pageAccepted) {
        if (!s_.page->RefusalSaid())
            MsgBox(QStringLiteral("The textboxes in red are required to save the record."),
                   vbInformation | vbOKOnly, QStringLiteral("Save Cancelled"));
        s_.closeRecordSet();
        return false;
    }
    return true;
}

// A stored record (one read or written here, not one started with Add)
// whose row is gone: another user deleted it. It is not added again from the
// page: nothing is stored, the edits stay on the page and it stays changed.
bool RecordWriter::deletedMeanwhile(const PageSpec& spec)
{
    if (s_.storedKey.isEmpty())
        return false;
    s_.closeRecordSet();
    const QString key = s_.storedKey.trimmed();
    tellDeleted(spec, key == QLatin1String("-1") ? s_.parentKey : key);
    // The record leaves the lists that show it: a record of its own under
    // the parent its category's, a parent the main window's tree. The page
    // keeps what was typed.
    if (spec.kind == PageKind::Child && key != QLatin1String("-1"))
        tree_.remove(NodeKey(tree_.itemOf(spec, key)));
    else if (spec.kind == PageKind::Parent && !d_.parentCode.isEmpty())
        MainTreeRemoveNode(d_.parentCode + key);
    return true;
}

void RecordWriter::tellDeleted(const PageSpec& spec, const QString& key)
{
    // A row kept per parent (the dates) is named by its category, not by
    // the parent's key caption that it shares.
    QString caption = spec.category.caption;
    if (caption.isEmpty())
        if (const FrameTypeSpec* f = d_.frameType(spec.frameType))
            caption = f->caption;
    if (caption.isEmpty())
        caption = d_.caption;
    const bool ownKey = spec.kind == PageKind::Parent || spec.kind == PageKind::Child;
    TellDeletedMeanwhile(ownKey ? spec.keyCaption : QString(), caption, key);
    s_.changed = true;
    h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, true);
    s_.page->SetControlFocus();
}

bool RecordWriter::subParentDeleted() const
{
    const QString key = s_.subParentKey.trimmed();
    const PageSpec* parentPage = d_.subParentPage();
    if (!parentPage || !Sql::number(key))
        return false;
    return LookUpKey(parentPage->keyField, parentPage->keyTable, key, false) == KeyLookup::Missing;
}

void RecordWriter::tellParentGone(GoneParent gone, const QString& keyShown)
{
    s_.closeRecordSet();
    // A number drawn for the row was never stored: the key shown before the
    // save is put back.
    if (s_.page->KeyText() != keyShown)
        s_.page->setKeyText(keyShown);
    TellParentGone(d_, gone, {s_.parentKey, s_.subParentKey}, true);
    if (gone == GoneParent::Parent)
        h_.dropGoneParent(s_.parentKey);
    s_.changed = true;
    h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, true);
    s_.page->SetControlFocus();
}

void RecordWriter::storeRow(const PageSpec& spec)
{
    if (spec.kind == PageKind::Parent || !s_.recordSet->isNewRow()) {
        s_.recordSet->update();
        return;
    }
    // The look-up and the insert are one transaction: on the embedded file
    // no other writer comes between them, and on a server the parent rows
    // found are held until the row is in, so that a delete of them waits
    // and then takes the new row with the rest.
    Transaction transaction;
    if (const GoneParent gone = HoldParents(d_, spec, {s_.parentKey, s_.subParentKey});
        gone != GoneParent::None)
        throw FiledUnderGone{gone};
    s_.recordSet->update();
    transaction.commit();
}

// The row is stored: the trees and the bars follow it, and saving again
// updates it.
void RecordWriter::showStored(const PageSpec& spec, int pageNumber, const QString& recordKey)
{
    const QString keyText = s_.page->KeyText();
    const QString treeText = s_.page->TreeText();
    s_.storedKey = keyText;
    if (spec.setsSubParent)
        s_.subParentKey = keyText;
    if (spec.kind == PageKind::Child || spec.kind == PageKind::OnePerParent)
        tree_.remove(NodeKey(tree_.itemOf(spec, recordKey)));
    if (spec.kind == PageKind::Child || spec.kind == PageKind::OnePerParent)
        tree_.addRecord(tree_.itemOf(spec, keyText), treeText, pageNumber);
    else if (spec.kind != PageKind::PerParent)
        tree_.add(keyText, treeText, pageNumber);
    if (spec.kind == PageKind::Parent) {
        MainTreeAddNode(s_.pageCode + keyText, s_.pageCode + QStringLiteral("_new"),
                        treeText.trimmed());
        // One of many parents, new or not, has records of its own now: the
        // buttons its page button left off are offered.
        if (d_.parentList.present())
            for (const FrameTypeSpec& f : d_.frameTypes)
                if (f.frameType >= 2 && !f.onlyWhileShown)
                    h_.pageButtons()->setButtonEnabled(f.frameType, true);
    }
    h_.pageButtons()->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);

    s_.page->MarkStored();
    if (s_.recordSet)
        s_.page->RowStored(*s_.recordSet);
    s_.closeRecordSet();
    s_.changed = false;
    h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, false);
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
            storeRow(spec);
            return true;
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
        }
        // The key was taken meanwhile: the user may write over that row.
        QString key = s_.page->KeyText();
        if (MsgBox(spec.duplicateQuestion.arg(key), vbYesNo | vbQuestion, spec.duplicateTitle) !=
            vbYes) {
            s_.page->SetControlFocus();
            s_.closeRecordSet();
            return false;
        }
        s_.closeRecordSet();
        if (!h_.openRow(pageNumber, key))
            return false;
        if (s_.recordSet->eof())
            s_.recordSet->addNew();
        // That row becomes the page's as a whole.
        s_.page->ForgetStored();
        h_.pageIntoRow(pageNumber);
        storeRow(spec);
        return true;
    }
    if (spec.typedKey() && !spec.keyTexts.duplicateText.isEmpty()) {
        // The key was checked within its parent: a refusal now means another
        // user took it meanwhile. The edits stay for another key; no other
        // key is made up for the row.
        try {
            storeRow(spec);
        } catch (const Error& e) {
            if (!IsDuplicateKeyError(e))
                throw;
            s_.recordSet->cancelUpdate();
            MsgBox(spec.keyTexts.duplicateText, vbInformation | vbOKOnly,
                   spec.keyTexts.duplicateTitle);
            s_.page->SetControlFocus();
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
        storeRow(spec);
        return true;
    }
    // A numbered row that another user's row took meanwhile gets the next
    // free number; only the key column and the key input take it. Without a
    // next number the retry stops: it never counts up from 0.
    try {
        RetryOnDuplicateKey([&](int attempt) {
            if (attempt > 0) {
                const std::int32_t base = nextNumber();
                if (base < 1)
                    throw NoNextKey{};
                const std::int32_t next = base + attempt;
                s_.page->setKeyText(QString::number(next));
                s_.recordSet->setValue(s_.keyField, next);
                if (spec.kind == PageKind::Parent)
                    s_.recordSet->setValue(d_.parentColumn, next);
            }
            storeRow(spec);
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
    const QString typed = s_.page->KeyText().trimmed();
    QString recordKey = typed.isEmpty() ? QStringLiteral("-1") : typed;
    const QString n = Sql::checkedNumber(recordKey);
    if (!h_.openRow(p, recordKey))
        return false;
    // No number could be drawn (the error was shown): nothing is written.
    if (n.toLongLong() < 1 && !numberRow(recordKey, true))
        return false;
    const bool newRow = s_.recordSet->eof();
    if (newRow && deletedMeanwhile(spec))
        return false;
    if (newRow)
        s_.recordSet->addNew();

    s_.rowErrors = 0;
    h_.pageIntoRow(p);
    if (!s_.recordSet)
        return false;
    const auto refuse = [&] {
        s_.closeRecordSet();
        // A new record keeps no number that was never stored.
        if (typed.isEmpty())
            s_.page->setKeyText(QString());
        s_.changed = true;
        h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, true);
        return false;
    };
    if (s_.rowErrors > 0)
        return refuse();
    if (!s_.pageAccepted) {
        if (!s_.page->RefusalSaid())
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
    const QString keyText = s_.page->KeyText().trimmed();
    const QString treeText = s_.page->TreeText();
    s_.parentKey = keyText;
    s_.storedKey = keyText;
    tree_.remove(s_.pageCode + keyText);
    tree_.add(keyText, treeText, p);
    MainTreeRemoveNode(s_.pageCode + keyText);
    MainTreeAddNode(s_.pageCode + keyText, s_.pageCode + QStringLiteral("_new"),
                    treeText.trimmed());
    h_.pageButtons()->setEntryEnabled(spec.frameType, PageToolbar::SaveCurrent, false);
    // A stored parent may have records of its own now.
    for (const FrameTypeSpec& f : d_.frameTypes)
        if (f.frameType >= 2 && !f.onlyWhileShown)
            h_.pageButtons()->setButtonEnabled(f.frameType, true);
    s_.page->MarkStored();
    if (s_.recordSet)
        s_.page->RowStored(*s_.recordSet);
    s_.closeRecordSet();
    s_.changed = false;
    h_.buttonBar()->SetEnabled(ctlAMDCButton2::Save, false);
    return true;
}

} // namespace qv::records
