// The deletes a record window's description gives: of the parent with
// everything under it, or of the record shown with the rows filed under it,
// each in one transaction. A failure keeps nothing and leaves the page and
// both trees as they were.

#include "RecordWriter.h"

#include "ChildDelete.h"
#include "KeyCarry.h"
#include "MainTreeLink.h"
#include "PageControl.h"
#include "RecordState.h"
#include "RecordTree.h"
#include "WindowDescription.h"
#include "core/ErrorHandler.h"
#include "navigation/KeyedTree.h"
#include "platform/MessageService.h"

namespace qv::records
{

QString RecordWriter::deleteRoutine() const
{
    const QString& source = d_.wholeDelete.tables.source;
    return source.isEmpty() ? d_.routine("cmdDelete_Click") : source;
}

bool RecordWriter::deleteShownChild(const PageSpec& spec, const QString& key)
{
    const ChildDeletePlan plan = PlanChildDelete(d_, spec, {s_.parentKey, s_.subParentKey, key});
    if (!RunInOneTransaction(plan.statements, deleteRoutine(), {}, plan.held))
        return false;
    tree_.remove(plan.node);
    // The rows filed under it went with it: nothing more is filed there.
    if (spec.setsSubParent && s_.subParentKey == key)
        s_.subParentKey.clear();
    return true;
}

void RecordWriter::deleteShown()
{
    ErrorScope es(deleteRoutine());
    try {
        es.at(10);
        const ChildDelete& child = d_.childDelete;
        // The list page holds no record of its own: nothing is deleted there.
        if (!s_.page || s_.page->ListControl()) {
            if (!child.askedOnList)
                return;
            if (MsgBox(child.question, vbYesNo, child.title) == vbYes)
                s_.changed = false;
        } else {
            const int p = h_.pageShown();
            const PageSpec& spec = d_.page(p);
            // The row the page was read or stored as, whatever its key input
            // holds after a failed save.
            const QString key =
                spec.keyKind == KeyKind::TypedText ? s_.storedKey : s_.storedKey.trimmed();
            if (spec.kind == PageKind::Parent) {
                es.at(20);
                const WholeDelete& whole = d_.wholeDelete;
                // A window without the question deletes no parent.
                if (whole.question.isEmpty())
                    return;
                if (MsgBox(whole.question, vbYesNo, whole.title) != vbYes) {
                    tree_.focus();
                    return;
                }
                if (!key.isEmpty()) {
                    // A window that names no record in its texts shows no
                    // progress.
                    const StatusReport status =
                        whole.tables.noun.isEmpty() ? StatusReport() : StatusBarReport();
                    if (!DeleteAcross(whole.tables, key, status)) {
                        tree_.focus();
                        return;
                    }
                    tree_.remove(d_.parentCode + key);
                    MainTreeRemoveNode(d_.parentCode + key);
                }
                es.at(30);
                h_.showParentList();
            } else {
                es.at(40);
                if (MsgBox(child.question, vbYesNo, child.title) != vbYes) {
                    tree_.focus();
                    return;
                }
                if (!key.isEmpty() && !deleteShownChild(spec, key)) {
                    tree_.focus();
                    return;
                }
                h_.clearForNew(p);
                s_.changed = false;
            }
        }
        es.at(50);
        tree_.focus();
        if (tree_.nodes()->topLevelItemCount() > 0)
            tree_.expand(tree_.nodes()->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

} // namespace qv::records
