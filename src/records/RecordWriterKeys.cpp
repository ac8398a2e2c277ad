// The keys a record window writes: sub-record keys that the user types (a
// purchase order, a budget line number), refused when taken within the
// parent, confirmed and renamed in one transaction when changed, with the
// rows filed under them; and the parent's key carried through every table
// that holds it when the description says how.

#include "RecordWriter.h"

#include "ChildDelete.h"
#include "KeyCarry.h"
#include "MainTreeLink.h"
#include "PageControl.h"
#include "RecordState.h"
#include "RecordTree.h"
#include "WindowDescription.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace qv::records
{

namespace
{

void showStatus(const QString& text)
{
    if (MdiHost* host = CurrentMdiHost())
        host->setStatusText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

QString RecordWriter::rowsOfParent(const PageSpec& spec) const
{
    QString condition = ParentCondition(d_, s_.parentKey);
    if (spec.underSubParent)
        condition += QStringLiteral(" and ") + SubParentCondition(d_, s_.subParentKey);
    return condition;
}

KeyLookup RecordWriter::subParentStored() const
{
    const PageSpec* parentPage = d_.subParentPage();
    if (!parentPage || s_.subParentKey.trimmed().isEmpty() ||
        !Sql::number(s_.subParentKey.trimmed()))
        return KeyLookup::Missing;
    return LookUpKey(parentPage->keyField, parentPage->keyTable, s_.subParentKey.trimmed(), false,
                     d_.parentColumn + QStringLiteral(" = ") + Sql::quote(s_.parentKey), true);
}

bool RecordWriter::checkTypedKey(const PageSpec& page, QString& key)
{
    const TypedKeyTexts& texts = page.keyTexts;
    const QString shown = s_.storedKey;
    const QString typed = s_.page->KeyText();
    const QString trimmed = typed.trimmed();
    // Put back what the row was read under; a record never stored keeps
    // nothing that the page made up.
    const auto restore = [&] {
        if (shown == QLatin1String("-1"))
            s_.page->setKeyText(QString());
        else if (!shown.isEmpty())
            s_.page->setKeyText(shown);
    };
    if (!texts.missingText.isEmpty() && (trimmed.isEmpty() || trimmed == QLatin1String("-1"))) {
        MsgBox(texts.missingText, vbInformation | vbOKOnly, texts.missingTitle);
        s_.page->SetControlFocus();
        return false;
    }
    const bool quoted = page.keyKind == KeyKind::TypedText;
    QString value = quoted ? typed : trimmed;
    if (!quoted) {
        const auto n = Sql::number(trimmed);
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
        key = quoted ? shown : value;
        return true;
    }
    if (!shown.isEmpty() && MsgBox(texts.changedText, vbYesNo) != vbYes) {
        s_.page->setKeyText(shown);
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
        s_.page->setKeyText(shown);
        return false;
    }
    key = value;
    if (shown.isEmpty())
        return true;
    if (!renameTypedKey(page, shown, key)) {
        s_.page->setKeyText(shown);
        return false;
    }
    return true;
}

bool RecordWriter::renameTypedKey(const PageSpec& page, const QString& from, const QString& to)
{
    ErrorScope es(d_.shortRoutine("cmdModify_click"));
    const TypedKeyTexts& texts = page.keyTexts;
    {
        WaitCursor wait;
        showStatus(texts.updatingText.arg(from, to));
        bool gone = false;
        try {
            Transaction transaction;
            es.at(10);
            const int moved = ExecuteCounted(
                QStringLiteral("update ") + page.keyTable + QStringLiteral(" set ") +
                    page.keyField + QStringLiteral(" = ") + KeyLiteral(page, to) +
                    QStringLiteral(" where ") + page.keyField + QStringLiteral(" = ") +
                    KeyLiteral(page, from) + QStringLiteral(" and ") + rowsOfParent(page),
                true);
            // No row under the old number: another user deleted the record
            // meanwhile. The transaction ends unwritten: nothing is
            // renumbered, nor are rows filed under the old number.
            gone = moved == 0;
            // The rows filed under the record move with it, in the parent's
            // rows: those of a sub-parent, and those a delete takes along (a
            // line item's bids).
            const auto carry = [&](const QString& table, const QString& column) {
                Execute(QStringLiteral("update ") + table + QStringLiteral(" set ") + column +
                            QStringLiteral(" = ") + KeyLiteral(page, to) +
                            QStringLiteral(" where ") + column + QStringLiteral(" = ") +
                            KeyLiteral(page, from) + QStringLiteral(" and ") +
                            ParentCondition(d_, s_.parentKey),
                        true);
            };
            const PageSpec* child = page.setsSubParent ? d_.subChildPage() : nullptr;
            if (!gone) {
                es.at(20);
                if (child)
                    carry(child->keyTable, d_.subParentColumn);
                es.at(25);
                for (const QString& table : page.deleteFirst)
                    if (!child || table.compare(child->keyTable, Qt::CaseInsensitive) != 0)
                        carry(table, page.keyField);
            }
            es.at(30);
            if (!gone)
                transaction.commit();
        } catch (...) {
            // Nothing changed: the record keeps its key, no success is told.
            showStatus(QString());
            es.report();
            return false;
        }
        if (gone) {
            showStatus(QString());
            tellDeleted(page, from);
            return false;
        }
        tree_.remove(NodeKey(tree_.itemOf(page, from)));
    }
    showStatus(texts.updatedText.arg(from, to));
    s_.storedKey = to;
    if (page.setsSubParent)
        s_.subParentKey = to;
    return true;
}

bool RecordWriter::changeParentKey(const QString& oldKey, const QString& newKey)
{
    if (MsgBox(d_.keyChangeQuestion, vbYesNo) != vbYes)
        return false;
    if (ChangeKeyAcross(d_.parentKeyTables, d_.takenKey, oldKey, newKey, StatusBarReport()) !=
        KeyChange::Changed)
        return false;
    // The record is written under the new key by the save, which adds its
    // nodes again.
    const QString code = d_.parentCode;
    MainTreeRemoveNode(code + oldKey);
    tree_.remove(code + oldKey);
    tree_.renumberRemoved(oldKey, newKey);
    s_.storedKey = newKey;
    return true;
}

} // namespace qv::records
