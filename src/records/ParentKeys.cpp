// What a record window does with its parent's key when the description says
// how: a changed key carried through every table that holds it, and deletes,
// of the parent with everything under it or of one record, each in one
// transaction. A failure keeps nothing and leaves the page and both trees as
// they were.

#include "ChildDelete.h"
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

QString RecordWindow::recordItemKey(const PageSpec& spec, const QString& key) const
{
    return RecordItemKey(description_, spec, {parentKey_, subParentKey_, key});
}

QString RecordWindow::rowsOfParent(const PageSpec& spec) const
{
    QString condition = ParentCondition(description_, parentKey_);
    if (spec.underSubParent)
        condition += QStringLiteral(" and ") + SubParentCondition(description_, subParentKey_);
    return condition;
}

QString RecordWindow::deleteRoutine() const
{
    const QString& source = description_.wholeDelete.tables.source;
    return source.isEmpty() ? routine("cmdDelete_Click") : source;
}

bool RecordWindow::deleteShownChild(const PageSpec& spec, const QString& key)
{
    const ChildDeletePlan plan =
        PlanChildDelete(description_, spec, {parentKey_, subParentKey_, key});
    if (!RunInOneTransaction(plan.statements, deleteRoutine()))
        return false;
    RemoveRecordItem(plan.node);
    // The rows filed under it went with it: nothing more is filed there.
    if (spec.setsSubParent && subParentKey_ == key)
        subParentKey_.clear();
    return true;
}

void RecordWindow::deleteShown()
{
    ErrorScope es(deleteRoutine());
    try {
        es.at(10);
        const ChildDelete& child = description_.childDelete;
        // The list page holds no record of its own: nothing is deleted there.
        if (!ctl_ || ctl_->ListControl()) {
            if (!child.askedOnList)
                return;
            if (MsgBox(child.question, vbYesNo, child.title) == vbYes)
                changed_ = false;
        } else {
            const int p = FindVisibleFrameI();
            const PageSpec& spec = description_.page(p);
            // The row the page was read or stored as, whatever its key input
            // holds after a failed save.
            const QString key =
                spec.keyKind == KeyKind::TypedText ? storedKey_ : storedKey_.trimmed();
            if (spec.kind == PageKind::Parent) {
                es.at(20);
                const WholeDelete& whole = description_.wholeDelete;
                // A window without the question deletes no parent.
                if (whole.question.isEmpty())
                    return;
                if (MsgBox(whole.question, vbYesNo, whole.title) != vbYes) {
                    focusTree();
                    return;
                }
                if (!key.isEmpty()) {
                    // A window that names no record in its texts shows no
                    // progress.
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
                if (MsgBox(child.question, vbYesNo, child.title) != vbYes) {
                    focusTree();
                    return;
                }
                if (!key.isEmpty() && !deleteShownChild(spec, key)) {
                    focusTree();
                    return;
                }
                InitializeRecord(p);
                changed_ = false;
            }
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
