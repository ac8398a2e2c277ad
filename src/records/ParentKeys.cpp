// What a record window does with its parent's key when the description says
// how: a changed key carried through every table that holds it, and deletes,
// of the parent with everything under it or of one record, each in one
// transaction. A failure keeps nothing and leaves the page and both trees as
// they were.

#include "MainTreeLink.h"
#include "PageControl.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Keys.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "platform/MessageService.h"

#include <QTreeWidget>

namespace qv::records
{

bool RecordWindow::changeParentKey(const QString& oldKey, const QString& newKey)
{
    if (MsgBox(description_.keyChangeQuestion, vbYesNo) != vbYes)
        return false;
    if (ChangeKeyAcross(description_.parentKeyTables, description_.takenKey, oldKey, newKey,
                        StatusBarReport()) != KeyChange::Changed)
        return false;
    // The record is written under the new key by the save, which adds its
    // nodes again.
    const QString code = description_.parentCode;
    MainTreeRemoveNode(code + oldKey);
    RemoveRecordItem(code + oldKey);
    storedKey_ = newKey;
    return true;
}

namespace
{

QString checked(const QString& text)
{
    const auto n = Sql::number(text.trimmed());
    if (!n)
        Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
    return *n;
}

} // namespace

QString RecordWindow::recordItemKey(const PageSpec& spec, const QString& key) const
{
    QString item = spec.code + key;
    if (spec.underSubParent && description_.subChildKeyNamesSubParent)
        item += QLatin1Char(',') + subParentKey_;
    if (spec.parentInItemKey)
        item += QLatin1Char(',') + parentKey_;
    return item;
}

QString RecordWindow::rowsOfParent(const PageSpec& spec) const
{
    QString condition =
        description_.parentColumn + QStringLiteral(" = ") +
        (description_.parentNumbered ? checked(parentKey_) : Sql::quote(parentKey_));
    if (spec.underSubParent)
        condition += QStringLiteral(" and ") + description_.subParentColumn +
                     QStringLiteral(" = ") + checked(subParentKey_);
    return condition;
}

QString RecordWindow::deleteRoutine() const
{
    const QString& source = description_.wholeDelete.tables.source;
    return source.isEmpty() ? routine("cmdDelete_Click") : source;
}

bool RecordWindow::deleteShownChild(const PageSpec& spec, const QString& key)
{
    const QString ofKey = spec.keyField + QStringLiteral(" = ") + checked(key);
    QStringList statements;
    if (spec.deletedByOwnKey) {
        for (const QString& table : spec.deleteFirst)
            statements << QStringLiteral("delete from ") + table + QStringLiteral(" where ") +
                              ofKey;
        statements << QStringLiteral("delete from ") + spec.keyTable + QStringLiteral(" where ") +
                          ofKey;
        return RunInOneTransaction(statements, deleteRoutine());
    }
    const QString ofParent = QStringLiteral(" where ") + rowsOfParent(spec);
    for (const QString& table : spec.deleteFirst)
        statements << QStringLiteral("delete from ") + table + QStringLiteral(" where ") +
                          description_.parentColumn + QStringLiteral(" = ") +
                          (description_.parentNumbered ? checked(parentKey_)
                                                       : Sql::quote(parentKey_)) +
                          QStringLiteral(" and ") + ofKey;
    statements << QStringLiteral("delete from ") + spec.keyTable + ofParent +
                      QStringLiteral(" and ") + ofKey;
    return RunInOneTransaction(statements, deleteRoutine());
}

void RecordWindow::deleteShown()
{
    ErrorScope es(deleteRoutine());
    try {
        es.at(10);
        // The list page holds no record of its own: nothing is deleted there.
        if (!ctl_ || ctl_->ListControl())
            return;
        const int p = FindVisibleFrameI();
        const PageSpec& spec = description_.page(p);
        // The row the page was read or stored as, whatever its key input
        // holds after a failed save.
        const QString key = storedKey_.trimmed();
        if (spec.kind == PageKind::Parent) {
            es.at(20);
            const WholeDelete& whole = description_.wholeDelete;
            if (MsgBox(whole.question, vbYesNo, whole.title) != vbYes) {
                focusTree();
                return;
            }
            if (!key.isEmpty()) {
                // A window that names no record in its texts shows no progress.
                const StatusReport status =
                    whole.tables.noun.isEmpty() ? StatusReport() : StatusBarReport();
                if (!DeleteAcross(whole.tables, key, status)) {
                    focusTree();
                    return;
                }
                RemoveRecordItem(description_.parentCode + key);
                MainTreeRemoveNode(description_.parentCode + key);
            }
            es.at(30);
            showParentList();
        } else {
            es.at(40);
            if (MsgBox(QStringLiteral("Do you wish to delete the current record?"), vbYesNo,
                       QStringLiteral("Delete Record")) != vbYes) {
                focusTree();
                return;
            }
            if (!key.isEmpty()) {
                if (!deleteShownChild(spec, key)) {
                    focusTree();
                    return;
                }
                RemoveRecordItem(recordItemKey(spec, key));
            }
            InitializeRecord(p);
            changed_ = false;
        }
        es.at(50);
        focusTree();
        if (nodes()->topLevelItemCount() > 0)
            expandNode(nodes()->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

} // namespace qv::records
