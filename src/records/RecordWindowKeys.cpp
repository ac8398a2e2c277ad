// Keys of sub-records that the user types (a purchase order, a budget line
// number): refused when taken within the parent, confirmed and renamed in one
// transaction when changed, with the rows filed under them.

#include "ChildDelete.h"
#include "KeyCarry.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "platform/MessageService.h"
#include "toolkit/ctlAMDCButton2.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace qv::records
{

namespace
{

// Runs the event loop once so that the text is painted before the blocking database work goes on.
// User input and socket events stay queued, so no click can re-enter the window halfway through a
// rename.
void showStatus(const QString& text)
{
    if (MdiHost* host = CurrentMdiHost())
        host->setStatusText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

// With nodeKeyHasParent set, key 12 under parent 7 gives the page code followed by "12,7"; without
// it, the code followed by "12".
QString RecordWindow::recordNodeKey(const PageSpec& page, const QString& key) const
{
    QString node = page.code + key;
    if (page.nodeKeyHasParent)
        node += QLatin1Char(',') + parentKey_;
    return node;
}

QString RecordWindow::keyLiteral(const PageSpec& page, const QString& key) const
{
    return KeyLiteral(page, key);
}

// Looks the current sub-parent up within the current parent only: the same number under another
// parent does not count.
KeyLookup RecordWindow::subParentStored() const
{
    const PageSpec* parentPage = description_.subParentPage();
    // The key goes into the look-up unquoted, so a blank or non-numeric one is answered as Missing
    // without a query.
    if (!parentPage || subParentKey_.trimmed().isEmpty() || !Sql::number(subParentKey_.trimmed()))
        return KeyLookup::Missing;
    return LookUpKey(parentPage->keyField, parentPage->keyTable, subParentKey_.trimmed(), false,
                     description_.parentColumn + QStringLiteral(" = ") + Sql::quote(parentKey_),
                     true);
}

// True means that key holds the value to store, with any rename already committed. After false the
// caller must not use key: a failed rename leaves the refused value in it.
bool RecordWindow::checkTypedKey(const PageSpec& page, QString& key)
{
    const TypedKeyTexts& texts = page.keyTexts;
    const QString shown = storedKey_;
    const QString typed = ctl_->KeyText();
    const QString trimmed = typed.trimmed();
    // Put back what the row was read under; a record never stored keeps
    // nothing that the page made up.
    const auto restore = [&] {
        if (shown == QLatin1String("-1"))
            ctl_->setKeyText(QString());
        else if (!shown.isEmpty())
            ctl_->setKeyText(shown);
    };
    if (!texts.missingText.isEmpty() && (trimmed.isEmpty() || trimmed == QLatin1String("-1"))) {
        MsgBox(texts.missingText, vbInformation | vbOKOnly, texts.missingTitle);
        ctl_->SetControlFocus();
        return false;
    }
    // A text key keeps its spaces as typed, while a number is trimmed and rewritten in plain
    // digits.
    const bool quoted = page.keyKind == KeyKind::TypedText;
    QString value = quoted ? typed : trimmed;
    if (!quoted) {
        const auto n = Sql::number(trimmed);
        // The cast drops the fraction, so 0.5 becomes 0 and is refused like text that is no
        // number.
        const qint64 whole = n ? qint64(n->toDouble()) : 0;
        if (whole <= 0) {
            MsgBox(texts.invalidText, vbInformation | vbOKOnly, texts.invalidTitle);
            restore();
            return false;
        }
        value = QString::number(whole);
    }
    // The key the row was read under, unchanged: nothing to look up.
    if (!shown.isEmpty() && (shown == typed || shown == trimmed || shown.trimmed() == value)) {
        // A text key that differs only by outer spaces counts as unchanged, and the stored
        // spelling is handed back so that it still matches the row.
        key = quoted ? shown : value;
        return true;
    }
    // A stored key that differs means a rename. It is confirmed before the look-up, so a No costs
    // no query.
    if (!shown.isEmpty() && MsgBox(texts.changedText, vbYesNo) != vbYes) {
        ctl_->setKeyText(shown);
        return false;
    }
    const KeyLookup taken =
        LookUpKey(page.keyField, page.keyTable, value, quoted, rowsOfParent(page), true);
    // A key that could not be looked up is not taken as free (the failure
    // was reported).
    if (taken == KeyLookup::Unknown) {
        restore();
        return false;
    }
    if (taken == KeyLookup::Exists) {
        MsgBox(texts.takenText, vbInformation | vbOKOnly, texts.takenTitle);
        // For a new record shown is empty, so a taken key is cleared from the page.
        ctl_->setKeyText(shown);
        return false;
    }
    key = value;
    // A new record has no stored row to rename.
    if (shown.isEmpty())
        return true;
    if (!renameTypedKey(page, shown, key)) {
        ctl_->setKeyText(shown);
        return false;
    }
    return true;
}

// Changes the database first and the window's own keys only after the commit, so a failure leaves
// both on the old key.
bool RecordWindow::renameTypedKey(const PageSpec& page, const QString& from, const QString& to)
{
    ErrorScope es(shortRoutine("cmdModify_click"));
    const TypedKeyTexts& texts = page.keyTexts;
    {
        WaitCursor wait;
        showStatus(texts.updatingText.arg(from, to));
        try {
            Transaction transaction;
            es.at(10);
            // The parent condition keeps rows with the same key under other parents out of the
            // update.
            Execute(QStringLiteral("update ") + page.keyTable + QStringLiteral(" set ") +
                        page.keyField + QStringLiteral(" = ") + keyLiteral(page, to) +
                        QStringLiteral(" where ") + page.keyField + QStringLiteral(" = ") +
                        keyLiteral(page, from) + QStringLiteral(" and ") + rowsOfParent(page),
                    true);
            // The rows filed under a sub-parent move with it.
            const PageSpec* child = page.setsSubParent ? description_.subChildPage() : nullptr;
            // When order 12 becomes 15, the child rows holding 12 in the sub-parent column get 15
            // too; otherwise they would point to an order that is gone. Both literals follow the
            // renamed page's key kind, not the child's.
            if (child) {
                es.at(20);
                const QString parent = ParentCondition(description_, parentKey_);
                Execute(QStringLiteral("update ") + child->keyTable + QStringLiteral(" set ") +
                            description_.subParentColumn + QStringLiteral(" = ") +
                            keyLiteral(page, to) + QStringLiteral(" where ") +
                            description_.subParentColumn + QStringLiteral(" = ") +
                            keyLiteral(page, from) + QStringLiteral(" and ") + parent,
                        true);
            }
            es.at(30);
            // Reached only when the updates before it raised no error, so the row and its children
            // change together.
            transaction.commit();
        } catch (...) {
            // Nothing changed: the record keeps its key, no success is told.
            es.report();
            return false;
        }
        // The tree item still carries the old key; it is removed only now because a failed rename
        // must keep it.
        RemoveRecordItem(recordItemKey(page, from));
    }
    showStatus(texts.updatedText.arg(from, to));
    // The next check compares against this key; left at the old one, it would ask about the same
    // change again.
    storedKey_ = to;
    if (page.setsSubParent)
        subParentKey_ = to;
    return true;
}

} // namespace qv::records
