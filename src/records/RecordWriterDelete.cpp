// The deletes a record window's description gives: of the parent with
// everything under it, or of the record shown with the rows filed under it,
// each in one transaction. A failure keeps nothing and leaves the page and
// both trees as they were.

#include "RecordWriter.h"

#include "ChildDelete.h"
#include "KeyCarry.h"
#include "MainTreeLink.h"
#include "PageControl.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "navigation/KeyedTree.h"
#include "platform/MessageService.h"

namespace qv::records
{

QString RecordWriter::deleteRoutine() const
{
    const QString& source = w_.description_.wholeDelete.tables.source;
    return source.isEmpty() ? w_.routine("cmdDelete_Click") : source;
}

bool RecordWriter::deleteShownChild(const PageSpec& spec, const QString& key)
{
    const ChildDeletePlan plan =
        PlanChildDelete(w_.description_, spec, {w_.parentKey_, w_.subParentKey_, key});
    if (!RunInOneTransaction(plan.statements, deleteRoutine()))
        return false;
    w_.RemoveRecordItem(plan.node);
    // The rows filed under it went with it: nothing more is filed there.
    if (spec.setsSubParent && w_.subParentKey_ == key)
        w_.subParentKey_.clear();
    return true;
}

void RecordWriter::deleteShown()
{
    ErrorScope es(deleteRoutine());
    try {
        es.at(10);
        const ChildDelete& child = w_.description_.childDelete;
        // The list page holds no record of its own: nothing is deleted there.
        if (!w_.ctl_ || w_.ctl_->ListControl()) {
            if (!child.askedOnList)
                return;
            if (MsgBox(child.question, vbYesNo, child.title) == vbYes)
                w_.changed_ = false;
        } else {
            const int p = w_.FindVisibleFrameI();
            const PageSpec& spec = w_.description_.page(p);
            // The row the page was read or stored as, whatever its key input
            // holds after a failed save.
            const QString key =
                spec.keyKind == KeyKind::TypedText ? w_.storedKey_ : w_.storedKey_.trimmed();
            if (spec.kind == PageKind::Parent) {
                es.at(20);
                const WholeDelete& whole = w_.description_.wholeDelete;
                // A window without the question deletes no parent.
                if (whole.question.isEmpty())
                    return;
                if (MsgBox(whole.question, vbYesNo, whole.title) != vbYes) {
                    w_.focusTree();
                    return;
                }
                if (!key.isEmpty()) {
                    // A window that names no record in its texts shows no
                    // progress.
                    const StatusReport status =
                        whole.tables.noun.isEmpty() ? StatusReport() : StatusBarReport();
                    if (!DeleteAcross(whole.tables, key, status)) {
                        w_.focusTree();
                        return;
                    }
                    w_.RemoveRecordItem(w_.description_.parentCode + key);
                    MainTreeRemoveNode(w_.description_.parentCode + key);
                }
                es.at(30);
                w_.showParentList();
            } else {
                es.at(40);
                if (MsgBox(child.question, vbYesNo, child.title) != vbYes) {
                    w_.focusTree();
                    return;
                }
                if (!key.isEmpty() && !deleteShownChild(spec, key)) {
                    w_.focusTree();
                    return;
                }
                w_.InitializeRecord(p);
                w_.changed_ = false;
            }
        }
        es.at(50);
        w_.focusTree();
        if (w_.nodes()->topLevelItemCount() > 0)
            w_.expandNode(w_.nodes()->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

} // namespace qv::records
