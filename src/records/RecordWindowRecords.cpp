// A record window's records: opening the parent record, reading a page's
// row, showing it, starting a new record and handing the page's values back.

#include "MainTreeLink.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "ParentStored.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Reconnect.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"
#include "platform/MessageService.h"
#include "toolkit/ctlAMDCButton2.h"

namespace qv::records
{

bool RecordWindow::leavePage()
{
    if (!state_.changed)
        return true;
    SavePrompt = true;
    cmdModify_click();
    SavePrompt = false;
    return !state_.changed;
}

int RecordWindow::FindVisibleFrameI()
{
    ErrorScope es(routine("FindVisibleFrameI"));
    try {
        if (!state_.page) {
            SetFrameVariables(description_.defaultPage);
            return description_.defaultPage;
        }
        const int n = state_.page->FrameNumber();
        SetFrameVariables(n);
        return n;
    } catch (...) {
        es.report();
        return description_.defaultPage;
    }
}

void RecordWindow::SetFrameVariables(int pageNumber)
{
    const PageSpec& spec = description_.page(pageNumber);
    state_.keyField = spec.keyField;
    state_.pageCode = spec.code;
    state_.keyTable = spec.keyTable;
}

void RecordWindow::closeRecordSet()
{
    state_.closeRecordSet();
}

std::optional<bool> RecordWindow::getRecord(const QString& key, bool)
{
    return GetRecord(key);
}

std::optional<bool> RecordWindow::viewRecord(const QString& key, int frameType)
{
    return ViewRecord(key, frameType);
}

std::optional<bool> RecordWindow::parseKey(const QString& codeAndKey)
{
    return ParseKey(codeAndKey);
}

bool RecordWindow::addNew()
{
    cmdAdd_Click();
    return true;
}

bool RecordWindow::mayOpen(const QString& parentKey) const
{
    const QString own = Sql::ownRecordsOnly();
    if (!description_.ownedRecords || own.isEmpty())
        return true;
    // One look-up for a record of another owner: a record of the user's own,
    // an ownerless one and one that is not there all answer Missing.
    return LookUpKey(description_.parentColumn, description_.parentTable, parentKey,
                     !description_.parentNumbered,
                     QStringLiteral("not ") + own) == KeyLookup::Missing;
}

void RecordWindow::dropGoneParent(const QString& key)
{
    const QString parent = key.trimmed();
    if (description_.parentCode.isEmpty() || parent.isEmpty())
        return;
    // After the click or save that found it gone is done with its node.
    QMetaObject::invokeMethod(
        this,
        [this, parent] {
            tree_->remove(description_.parentCode + parent);
            dropParentGone(parent, KeyLookup::Missing);
        },
        Qt::QueuedConnection);
}

void RecordWindow::dropParentGone(const QString& key, KeyLookup found) const
{
    const QString trimmed = key.trimmed();
    if (found == KeyLookup::Missing && !description_.parentCode.isEmpty() && !trimmed.isEmpty())
        MainTreeRemoveNode(description_.parentCode + trimmed);
}

bool RecordWindow::GetRecord(QString key)
{
    if (description_.parentList.present())
        return getListedRecord(key);
    ErrorScope es(routine("GetRecord"));
    try {
        es.at(10);
        const bool blank = key.trimmed().isEmpty();
        refusalSaid_ = false;
        // One look-up: whether the record is there, and whether it is known
        // to be gone (the tree drops it then) or only could not be looked up.
        const KeyLookup found =
            blank ? KeyLookup::Missing
                  : LookUpKey(description_.parentColumn, description_.parentTable, key, true);
        if (found != KeyLookup::Exists) {
            // Whatever follows is said here: the caller adds nothing.
            refusalSaid_ = true;
            // A server that cannot be reached (reported in words) leaves the
            // record unknown, not missing.
            if (!blank && ConnectionLost())
                return false;
            // The window unloads: the record it shows is left first, with
            // the save question when it holds changes.
            leavePage();
            es.at(20);
            if (blank)
                MsgBox(description_.missingParentText, vbCritical | vbOKOnly,
                       description_.missingParentTitle);
            else
                MsgBox(description_.parentNotFoundText.arg(key), vbCritical | vbOKOnly,
                       description_.parentNotFoundTitle);
            dropParentGone(key, found);
            unload();
            return false;
        }
        // Another user's record is refused as the windows with a list refuse
        // it, and the caller says it is not the user's to see: the record
        // shown stays, and a window that shows none closes without a word.
        if (!mayOpen(key)) {
            if (state_.parentKey.trimmed().isEmpty())
                unload();
            return false;
        }
        // Opening another record asks about the changes of the one shown.
        es.at(30);
        if (!leavePage())
            return false;
        es.at(40);
        InitializeRecord(0);
        AddRecordItem(key, QString(), 0);
        state_.parentKey = key;
        es.at(50);
        const FrameTypeSpec* first = description_.frameType(1);
        // Without a page of its own the parent is its root node.
        const QString nodeKey = !description_.parentHasPage && !skeleton_.empty()
                                    ? skeleton_.front().keyPrefix + key
                                    : (first ? first->code : description_.parentCode) + key;
        KeyedNode* node = nodes()->Item(nodeKey);
        if (!node)
            Raise(KeyedTree::errElementNotFound, QStringLiteral("TreeView"),
                  QStringLiteral("Element not found"));
        trvMinor_->setSelectedItem(node);
        expandNode(node);
        es.at(60);
        trvMinor_NodeClick(trvMinor_->SelectedItem());
        return true;
    } catch (...) {
        // Silently: the tree's first node is chosen instead.
        if (nodes()->topLevelItemCount() > 0) {
            KeyedNode* top = nodes()->topLevelItem(0);
            nodes()->setCurrentItem(top);
            expandNode(top);
        }
        return false;
    }
}

bool RecordWindow::ShowRecords(int pageNumber, const QString& key, bool underNamedSubParent)
{
    ErrorScope es(routine("ShowRecords"));
    try {
        es.at(10);
        const PageSpec& spec = description_.page(pageNumber);
        es.at(20);
        QString sql = description_.selectText(spec) + QStringLiteral(" where ");
        const QString parent = description_.parentColumn + QStringLiteral(" = ");
        const auto parentValue = [&] {
            return description_.parentNumbered ? Sql::checkedNumber(state_.parentKey)
                                               : Sql::quote(state_.parentKey);
        };
        if (spec.kind == PageKind::OnePerParent) {
            // One row per parent: read by the parent alone, whatever the key.
            sql += parent + parentValue();
        } else if (spec.kind == PageKind::Parent && spec.drawnKey()) {
            sql += parent + Sql::checkedNumber(key);
        } else if (spec.kind == PageKind::Child && spec.namedByOwnKey()) {
            sql += spec.keyField + QStringLiteral(" = ") + Sql::checkedNumber(key);
        } else if (spec.kind != PageKind::Child) {
            sql += parent + Sql::quote(key);
        } else {
            const QString keyCondition =
                spec.keyField + QStringLiteral(" = ") +
                (spec.keyKind == KeyKind::TypedText ? Sql::quote(key) : Sql::checkedNumber(key));
            if (spec.keyShape == KeyShape::KeyFirst)
                sql += keyCondition + QStringLiteral(" and ") + parent + parentValue();
            else
                sql += parent + parentValue() + QStringLiteral(" and ") + keyCondition;
            // A key typed or chosen within its sub-parent (a vendor scored
            // on one requirement) is unique only there: while a sub-parent
            // is current its row is read under it, never another's.
            const bool withinSubParent = spec.underSubParent && spec.typedKey();
            if ((underNamedSubParent || withinSubParent) &&
                !state_.subParentKey.trimmed().isEmpty())
                sql += QStringLiteral(" and ") + description_.subParentColumn +
                       QStringLiteral(" = ") + Sql::checkedNumber(state_.subParentKey);
        }
        es.at(30);
        closeRecordSet();
        // The row is written back to the table the page reads.
        state_.recordSet = BuildRecordSet(sql, false, true, true, description_.readTable(spec));
        es.at(40);
        FindVisibleFrameI();
        if (!state_.recordSet) {
            // A server that cannot be reached has been reported in words: the
            // window stays, with whatever was typed on it, to be saved once
            // the server is back.
            if (ConnectionLost())
                return false;
            es.at(50);
            MsgBox(QStringLiteral("Error Retrieving Data from the following Table: ") +
                       state_.keyTable + QStringLiteral("\r\nUnloading Form."),
                   vbCritical | vbOKOnly, QStringLiteral("Error"));
            unload();
            return false;
        }
        return true;
    } catch (...) {
        es.report();
        closeRecordSet();
        return false;
    }
}

bool RecordWindow::ViewRecord(QString key, int frameType)
{
    ErrorScope es(routine("ViewRecord"));
    try {
        es.at(10);
        if (state_.unloading || !leavePage())
            return false;
        // Another user's record asked for by its key (a list's row, a page
        // code and key) is not shown: the page and record shown stay.
        const FrameTypeSpec* wanted = description_.frameType(frameType);
        const PageSpec* target = wanted ? description_.findPage(wanted->pageNumber) : nullptr;
        if (target && target->kind == PageKind::Parent && !mayOpen(key))
            return false;
        showScreen(frameType);
        if (description_.frameType(frameType) && !state_.page)
            return false; // the page could not be made; the user was told
        es.at(20);
        const int p = FindVisibleFrameI();
        if (!key.trimmed().isEmpty()) {
            es.at(30);
            const PageSpec& spec = description_.page(p);
            // The key is a node key without its code: a key that names its
            // sub-parent ("12,7") is read under it and makes it current; a
            // bare number that the table numbers over the parent finds its
            // row under whichever sub-parent holds it. A parent named after
            // them is not read: the row is the current parent's.
            const RecordRef record =
                ReadNodeKey(spec.code + key, spec.nodeKeyShape(), state_.parentKey);
            if (record.subParent)
                state_.subParentKey = *record.subParent;
            if (!ShowRecords(p, record.key, record.subParent.has_value()))
                return false;
            es.at(40);
            if (state_.recordSet->eof()) {
                closeRecordSet();
                // No row of the parent shown, or none under a parent (or
                // sub-parent) that another user deleted: the page says so
                // and offers no new record there.
                const FiledUnder keys{state_.parentKey, state_.subParentKey};
                const bool parentShown = !state_.parentKey.trimmed().isEmpty() &&
                                         record.key.trimmed() == state_.parentKey.trimmed();
                const GoneParent gone = spec.kind != PageKind::Parent
                                            ? MissingParent(description_, spec, keys)
                                        : parentShown ? GoneParent::Parent
                                                      : GoneParent::None;
                if (gone != GoneParent::None) {
                    InitializeRecord(p);
                    ctlButton_->SetEnabled(ctlAMDCButton2::Add, false);
                    TellParentGone(description_, gone, keys, false);
                    // The parent told gone leaves both trees, as a delete
                    // here takes it out: no node of it stays chosen with
                    // categories that offer records under it.
                    if (gone == GoneParent::Parent)
                        dropGoneParent(keys.parentKey);
                } else {
                    if (spec.kind == PageKind::PerParent)
                        ctlButton_->SetEnabled(ctlAMDCButton2::Add, false);
                    cmdAdd_Click();
                }
            } else {
                es.at(50);
                if (spec.underSubParent)
                    state_.subParentKey =
                        GetFieldValue(*state_.recordSet, description_.subParentColumn, true);
                SetForm(p);
                closeRecordSet();
            }
            if (state_.page)
                state_.page->Refresh();
        }
        es.at(60);
        if (state_.page && isVisible())
            state_.page->SetControlFocus();
        state_.changed = false;
        return true;
    } catch (...) {
        es.report();
        return false;
    }
}

void RecordWindow::SetForm(int pageNumber)
{
    ErrorScope es(routine("SetForm"));
    try {
        es.at(10);
        if (state_.page && state_.recordSet)
            state_.page->SetForm(*state_.recordSet);
        state_.changed = false;
        state_.storedKey = state_.page ? state_.page->KeyText() : QString();
        es.at(20);
        const PageSpec& spec = description_.page(pageNumber);
        if (spec.setsSubParent && state_.page)
            state_.subParentKey = state_.page->KeyText();
        // A parent shown by its drawn number becomes the current parent, and
        // so does one of many listed parents, however it was asked for.
        if (spec.kind == PageKind::Parent &&
            (spec.drawnKey() || description_.parentList.present()) && state_.page)
            state_.parentKey = state_.page->KeyText();
        es.at(30);
        // Delete and clear are offered on the buttons of the page shown.
        for (const FrameTypeSpec& f : description_.frameTypes) {
            if (f.frameType < 1)
                continue;
            const bool own = f.pageNumber == pageNumber;
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::SaveCurrent, false);
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::DeleteCurrent, own);
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::ClearScreen, own);
        }
        es.at(40);
        // One of many listed parents is followed by another when its button
        // offers "&Add New" (a project; not a proposal). Nothing is added on
        // a page that is only shown.
        const FrameTypeSpec* own = description_.frameType(spec.frameType);
        const bool anotherParent = description_.parentList.present() &&
                                   spec.kind == PageKind::Parent && own && own->addEntry;
        ctlButton_->SetEnabled(ctlAMDCButton2::Add,
                               !spec.readOnly && (spec.kind == PageKind::Child ||
                                                  spec.kind == PageKind::OnePerParent ||
                                                  spec.drawnKey() || anotherParent));
        ctlButton_->SetEnabled(ctlAMDCButton2::Delete, true);
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    } catch (...) {
        es.report();
    }
}

void RecordWindow::InitializeRecord(int pageNumber)
{
    ErrorScope es(routine("InitializeRecord"));
    try {
        es.at(10);
        if (state_.page)
            state_.page->Clear();
        state_.changed = false;
        es.at(20);
        for (const FrameTypeSpec& f : description_.frameTypes) {
            if (f.frameType < 1)
                continue;
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::SaveCurrent, false);
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::DeleteCurrent, false);
            tbrHeader_->setEntryEnabled(f.frameType, PageToolbar::ClearScreen, false);
        }
        es.at(30);
        state_.storedKey.clear();
        // A new parent record, or a new or cleared sub-parent, leaves no
        // current sub-parent.
        if (pageNumber == 0)
            state_.parentKey.clear();
        if (pageNumber == 0 || description_.page(pageNumber).setsSubParent)
            state_.subParentKey.clear();
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
        ctlButton_->SetEnabled(ctlAMDCButton2::Delete, false);
    } catch (...) {
        es.report();
    }
}

void RecordWindow::SetRS(int pageNumber)
{
    ErrorScope es(shortRoutine("SetRS"));
    if (!state_.page || !state_.recordSet)
        return;
    const PageSpec& spec = description_.page(pageNumber);
    const auto step = [&](int line, const std::function<void()>& body) {
        es.at(line);
        try {
            body();
        } catch (...) {
            ++state_.rowErrors;
            es.report();
        }
    };
    step(10, [&] { state_.pageAccepted = state_.page->SetRS(*state_.recordSet); });
    if (spec.kind == PageKind::Parent && spec.drawnKey()) {
        // The drawn number becomes the current parent's only once the row
        // is written.
        step(20, [&] {
            state_.recordSet->setValue(description_.parentColumn, state_.page->KeyText().trimmed());
        });
        return;
    }
    step(20, [&] { state_.recordSet->setValue(description_.parentColumn, state_.parentKey); });
    if (spec.kind == PageKind::Parent) {
        // A new or renumbered record carries the number typed on its page.
        step(30, [&] {
            state_.parentKey = state_.page->KeyText();
            state_.recordSet->setValue(description_.parentColumn, state_.parentKey);
        });
    }
    if (spec.underSubParent) {
        step(40, [&] {
            const auto n = Sql::number(state_.subParentKey.trimmed());
            state_.recordSet->setValue(description_.subParentColumn,
                                       n ? QVariant(n->toLongLong()) : QVariant());
        });
    }
}

void RecordWindow::cmdAdd_Click()
{
    ErrorScope es(shortRoutine("cmdAdd_click"));
    try {
        es.at(10);
        if (state_.page && state_.page->ListControl()) {
            // The list shows a category: a new record of that category.
            const QString key = KeyedTree::Key(trvMinor_->SelectedItem());
            int f = 1;
            if (key.size() >= 2) {
                f = description_.frameOfCode(key.left(2));
                if (f < 1)
                    return;
            }
            showScreen(f);
            if (!state_.page)
                return; // the page could not be made; the user was told
        }
        es.at(20);
        int p = FindVisibleFrameI();
        if (description_.page(p).kind == PageKind::Parent)
            p = 0;
        es.at(30);
        if (state_.changed) {
            cmdModify_click();
            if (state_.changed)
                return;
        }
        // A parent's one row is never started twice: when it is stored, the
        // new record is that row.
        const PageSpec& spec = description_.page(p);
        if (spec.kind == PageKind::OnePerParent &&
            IsKeyExist(description_.parentColumn, spec.keyTable, state_.parentKey, true)) {
            ViewRecord(state_.parentKey, spec.frameType);
            return;
        }
        es.at(40);
        InitializeRecord(p);
        if (state_.page)
            state_.page->SetControlFocus();
        Form_Resize();
    } catch (...) {
        es.report();
    }
}

bool RecordWindow::ParseKey(QString key)
{
    ErrorScope es(routine("ParseKey"));
    bool answer = true;
    try {
        es.at(10);
        const int f = description_.frameOfCode(key.left(2));
        if (f >= 1)
            ViewRecord(key.mid(2), f);
        else
            answer = false;
    } catch (...) {
        es.report();
    }
    Form_Resize();
    return answer;
}

} // namespace qv::records
