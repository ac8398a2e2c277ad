// The reference window's rows: showing one, starting a new one, the save
// with its key rules, the delete and the clear.

#include "ReferenceWindow.h"
#include "core/database/Reconnect.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/style/RowList.h"
#include "platform/MessageService.h"
#include "records/RecordPage.h"
#include "records/SaveAndClose.h"
#include "toolkit/ctlAMDCButton2.h"

#include <algorithm>

namespace qv::reference
{

using records::InputKind;

QWidget* ReferenceWindow::keyInput() const
{
    return page_->input(InputKind::Text, 0);
}

QString ReferenceWindow::keyText() const
{
    return page_->inputText({InputKind::Text, 0});
}

void ReferenceWindow::setKeyText(const QString& key)
{
    page_->setInputText({InputKind::Text, 0}, key);
}

void ReferenceWindow::focusInput()
{
    QWidget* w = page_->input(description_.focusInput);
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void ReferenceWindow::pageChanged()
{
    if (filling_)
        return;
    recordChanged_ = true;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
}

void ReferenceWindow::InitializeRecord()
{
    ErrorScope es(source("InitializeRecord"));
    try {
        es.at(10);
        filling_ = true;
        page_->Clear();
        filling_ = false;
        shownKey_.clear();
        rs_.reset();
        es.at(20);
        if (description_.keyKind == KeyKind::DrawnAtAdd &&
            (description_.selector.empty() || chosenType() >= 0)) {
            const std::int32_t next = BuildNextKey(description_.keyColumn, description_.table);
            setKeyText(next > 0 ? QString::number(next) : QString());
        }
        es.at(30);
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
        ctlButton_->SetEnabled(ctlAMDCButton2::Delete, false);
        if (description_.focusOnClear)
            focusInput();
    } catch (...) {
        filling_ = false;
        es.report();
    }
}

void ReferenceWindow::showCurrentRow()
{
    filling_ = true;
    page_->SetForm(*rs_);
    filling_ = false;
    shownKey_ = TextForm(rs_->value(0));
    newRecordMode_ = false;
    recordChanged_ = false;
    ctlButton_->SetEnabled(ctlAMDCButton2::Delete, true);
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    focusInput();
}

void ReferenceWindow::ViewRecord(QString key)
{
    ErrorScope es(source("ViewRecord"));
    try {
        es.at(10);
        if (listRows()->size() == 0) {
            cmdAdd_Click();
            return;
        }
        if (description_.askBeforeShowing && recordChanged_ && key != shownKey_) {
            // The edits go in, or are dropped, only as the user says; a save
            // that fails keeps them and the row shown.
            SavePrompt = true;
            save();
            SavePrompt = false;
            if (recordChanged_)
                return;
        }
        es.at(15);
        // The panel reads its one row as it is chosen.
        if (RecordSetPtr row = openRow(key); !row->eof()) {
            rs_ = std::move(row);
            es.at(20);
            showCurrentRow();
            // Changed by another user since the list was read: the list's
            // row takes what the panel shows (and its place, if that moved).
            if (listedRowDiffers(key))
                AddRecordItem(key);
        } else {
            // Another user deleted it since the list was read: the row
            // leaves the list (leaving nothing highlighted), and the panel no
            // longer shows the record it showed before, which Save and Delete
            // would reach instead of the one the user chose.
            es.at(25);
            RemoveRecordItem(key);
            InitializeRecord();
        }
        // Edits not saved are dropped without a question.
        recordChanged_ = false;
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    } catch (...) {
        filling_ = false;
        es.report();
    }
}

bool ReferenceWindow::listedRowDiffers(const QString& key) const
{
    const int at = ListView1_->currentRow();
    const RowListModel* rows = ListView1_->rows();
    if (!rs_ || rs_->eof() || at < 0 || rows->key(at) != key)
        return false;
    const RowListRow& listed = rows->row(at);
    for (qsizetype i = 0; i < listColumns_.size() && std::size_t(i) < listed.cells.size(); ++i) {
        const int field = rs_->fieldIndex(listColumns_[i].section(QLatin1Char('.'), -1));
        if (field >= 0 && TextForm(listed.cells.at(std::size_t(i))) != TextForm(rs_->value(field)))
            return true;
    }
    return false;
}

void ReferenceWindow::cmdAdd_Click()
{
    ErrorScope es(source("cmdAdd_Click"));
    try {
        es.at(10);
        if (description_.keyKind == KeyKind::Typed)
            newRecordMode_ = true;
        if (recordChanged_)
            save(); // no question: the edits go in first
        es.at(20);
        if (!recordChanged_) {
            InitializeRecord();
            recordChanged_ = false;
            ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
        }
        focusInput();
    } catch (...) {
        es.report();
    }
}

void ReferenceWindow::cmdModify_Click()
{
    ErrorScope es(source("cmdModify_Click"));
    try {
        save();
    } catch (...) {
        es.report();
    }
}

// The save. It ends with the row written (the mark cleared) or with
// nothing written and everything as it was: the list row, the panel's edits,
// the mark and the Save button.
bool ReferenceWindow::save()
{
    if (!loaded_)
        return false;
    if (!description_.selector.empty() && chosenType() < 0)
        return false; // no list chosen: nothing to save into
    if (SavePrompt && !records::AskToSave(records::SaveQuestion(description_.caption))) {
        recordChanged_ = false;
        return false;
    }
    ErrorScope es(source("cmdModify_Click"));
    // A save while the server is away is told so each time, also where the
    // reads before it would be told no more.
    try {
        RequireConnection();
    } catch (...) {
        es.report();
        return false;
    }

    // The key.
    es.at(10);
    QString key = keyText();
    bool drawn = false;
    if (description_.keyKind == KeyKind::Typed) {
        if (key.isEmpty()) {
            InvalidKeyWarning(keyInput());
            return false;
        }
    } else if (key.trimmed().isEmpty()) {
        // A number that could not be read (0) is never stored: the reading
        // was reported, and the save stops.
        const std::int32_t next = BuildNextKey(description_.keyColumn, description_.table);
        if (next <= 0)
            return false;
        key = QString::number(next);
        drawn = true;
    }

    // The row: found by its key over the whole table, exactly, as stored now.
    es.at(20);
    RecordSetPtr row;
    try {
        row = openRow(key);
    } catch (...) {
        es.report();
        return false;
    }
    const bool found = !row->eof();
    if (!found && !newRecordMode_ && !shownKey_.isEmpty() &&
        key.compare(shownKey_, Qt::CaseInsensitive) == 0) {
        // The stored row shown is gone: another user deleted it. It is not
        // added again from the panel; the edits stay, still to be saved.
        records::TellDeletedMeanwhile(description_.duplicateWording, description_.caption, key);
        // The list learns it too, so that no row stands for a record that
        // is gone, and no other row is highlighted in its place; the panel
        // keeps what was typed.
        RemoveRecordItem(key);
        ListView1_->setCurrentRow(-1);
        recordChanged_ = true;
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
        return false;
    }
    if (found && description_.keyKind == KeyKind::Typed &&
        (newRecordMode_ ||
         (!shownKey_.isEmpty() && key.compare(shownKey_, Qt::CaseInsensitive) != 0))) {
        // A new row, or a shown row given another stored row's key, would
        // overwrite that row: only when the user says so.
        const int answer =
            MsgBox(description_.duplicateWording + key +
                       QStringLiteral(" already exists.\r\nDo you wish to overwrite it?"),
                   vbQuestion | vbYesNo, QStringLiteral("Duplicate Item"));
        if (answer != vbYes) {
            if (QWidget* k = keyInput(); k && k->isVisible())
                k->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // That row takes the panel as a whole, not only what was edited.
        page_->ForgetStored();
    }

    es.at(30);
    const QString before = keyText();
    // The stored key of the row written over (it may differ in letter case).
    const QString storedKey = found ? TextForm(row->value(0)) : QString();
    if (drawn) {
        filling_ = true;
        setKeyText(key);
        filling_ = false;
    }
    if (description_.beforeWrite) {
        filling_ = true;
        description_.beforeWrite(*this);
        filling_ = false;
    }
    if (!description_.selector.empty()) {
        filling_ = true;
        page_->setInputText(description_.selector.front().input, QString::number(chosenType()));
        filling_ = false;
    }
    try {
        for (int attempt = 1;; ++attempt) {
            try {
                if (!found)
                    row->addNew();
                if (!page_->SetRS(*row)) {
                    row->cancelUpdate();
                    if (drawn)
                        setKeyText(before);
                    return false;
                }
                es.at(40);
                row->update();
                break;
            } catch (const Error& e) {
                if (found || !description_.retakeTakenNumber ||
                    description_.keyKind == KeyKind::Typed || !IsDuplicateKeyError(e) ||
                    attempt >= kMaxKeyAttempts)
                    throw;
                // Another user saved under this number meanwhile: the next
                // free one.
                row->cancelUpdate();
                const std::int32_t next = BuildNextKey(description_.keyColumn, description_.table);
                if (next <= 0)
                    throw;
                key = QString::number(std::max<qint64>(next, key.toLongLong() + 1));
                drawn = true;
                filling_ = true;
                setKeyText(key);
                filling_ = false;
            }
        }
    } catch (...) {
        // Refused: nothing else changes, and a new row gives its number back.
        SkipOnFailure([&row] { row->cancelUpdate(); });
        if (!found && description_.keyKind != KeyKind::Typed) {
            // The number may be another user's by now: the next save draws
            // a new one.
            filling_ = true;
            setKeyText(drawn ? before : QString());
            filling_ = false;
        }
        recordChanged_ = true;
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
        es.report();
        return false;
    }

    es.at(50);
    page_->MarkStored();
    tableChanged_ = true;
    // Each changed row is read again once: a key changed leaves its old row
    // and joins with the new one.
    if (found && storedKey != key)
        RemoveRecordItem(storedKey);
    AddRecordItem(key);
    shownKey_ = key;
    recordChanged_ = false;
    newRecordMode_ = false;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    es.at(60);
    // The shown row read again, with other users' changes; the list is not
    // rebuilt.
    rs_.reset();
    rs_ = openRow(key);
    return true;
}

void ReferenceWindow::cmdDelete_Click()
{
    ErrorScope es(source("cmdDelete_Click"));
    try {
        es.at(10);
        if (MsgBox(QStringLiteral("Do you wish to delete the current record?"), vbYesNo,
                   QStringLiteral("Delete Record")) != vbYes)
            return;
        es.at(20);
        if (listRows()->size() > 0) {
            QString key = keyText();
            if (key.isEmpty() && description_.deleteTakesListLine && ListView1_->currentRow() >= 0)
                key = ListView1_->currentKey();
            if (!key.isEmpty()) {
                es.at(30);
                if (RecordSetPtr row = openRow(key); !row->eof()) {
                    row->deleteCurrent();
                    tableChanged_ = true;
                }
                RemoveRecordItem(key);
            }
        }
        es.at(40);
        InitializeRecord();
        recordChanged_ = false;
    } catch (...) {
        es.report();
    }
}

void ReferenceWindow::cmdClear_Click()
{
    ErrorScope es(source("cmdClear_Click"));
    try {
        es.at(10);
        if (recordChanged_ && MsgBox(QStringLiteral("Are you sure you want to clear the form?"),
                                     vbYesNo, QStringLiteral("Clear Form")) != vbYes)
            return;
        es.at(20);
        InitializeRecord();
        recordChanged_ = false;
    } catch (...) {
        es.report();
    }
}

} // namespace qv::reference
