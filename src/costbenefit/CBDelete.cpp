// Deleting what the analysis window shows: an analysis with its costs and
// their benefits, or a cost with its benefits, each in one transaction, or
// one benefit.

#include "frmCBAnalysis.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "platform/MessageService.h"
#include "records/MainTreeLink.h"
#include "records/PageControl.h"

namespace qv
{

// Runs the statements in the order given and commits only after the last one. The error is
// reported here and not thrown on, so the caller sees just false and its own catch does not report
// it again.
bool frmCBAnalysis::deleteRows(const QStringList& statements)
{
    // A failure undoes every statement and is reported once.
    try {
        Transaction tx;
        for (const QString& sql : statements)
            Execute(sql, true);
        tx.commit();
        return true;
    } catch (...) {
        const Error e = currentError();
        QString source = QStringLiteral("frmCB/RA-cmdDelete_Click");
        HandleError(e.number(), e.source(), e.description(), source, 0);
        return false;
    }
}

void frmCBAnalysis::cmdDelete_Click()
{
    ErrorScope es(QStringLiteral("frmCB/RA-cmdDelete_Click"));
    try {
        es.at(10);
        const int p = FindVisibleFrameI();
        // Page 0 is the analysis itself and page 1 a cost; a page after those deletes its own row
        // alone.
        if (p == 0) {
            es.at(20);
            if (MsgBox(QStringLiteral("Deleting this CB/RA will delete all records associated to "
                                      "this CB/RA. Proceed?"),
                       vbYesNo, QStringLiteral("Delete All Records")) != vbYes)
                return;
            const QString a = parentKey().trimmed();
            // Without a key there is nothing to delete in the tables or the trees, and the window
            // goes straight to the list.
            if (!a.isEmpty()) {
                // The key becomes part of the SQL text, so it must first pass as a number;
                // otherwise the type mismatch ends in the catch below.
                const auto n = Sql::number(a);
                if (!n)
                    Raise(errTypeMismatch, QStringLiteral("Quorvane"),
                          QStringLiteral("Type mismatch"));
                // Rows that depend on others go first: benefits, then costs, then the analysis.
                if (!deleteRows({QStringLiteral("delete from benefits where CBA_number = ") + *n,
                                 QStringLiteral("delete from costs where CBA_number = ") + *n,
                                 QStringLiteral("delete from cost_benefit_risk_analysis where "
                                                "CBA_number = ") +
                                     *n})) {
                    focusTree();
                    return;
                }
                // The trees change only after the commit, so a failed delete leaves their nodes in
                // place. Analysis 12 has the node key CB12 in both this window's tree and the main
                // one.
                RemoveRecordItem(QStringLiteral("CB") + a);
                records::MainTreeRemoveNode(QStringLiteral("CB") + a);
            }
            es.at(30);
            showParentList();
        } else {
            es.at(40);
            const records::PageSpec& spec = description().page(p);
            // The row the page was read or stored as, whatever its key input
            // holds after a failed save.
            const QString key = storedKey().trimmed();
            // An item that was never stored has no row to delete, so the user is not asked.
            if (key.isEmpty())
                return;
            if (MsgBox(QStringLiteral("Do you wish to delete the current record?"), vbYesNo,
                       QStringLiteral("Delete Record")) != vbYes)
                return;
            es.at(50);
            const auto n = Sql::number(key);
            if (!n)
                Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
            QStringList statements;
            // A cost takes its benefits with it.
            if (p == 1)
                statements << QStringLiteral("delete from benefits where cost_number = ") + *n;
            // Table and key column come from the page's description. For cost 7 the list holds two
            // statements, first the benefits with cost_number = 7 and then the cost itself.
            statements << QStringLiteral("delete from ") + spec.keyTable +
                              QStringLiteral(" where ") + spec.keyField + QStringLiteral(" = ") +
                              *n;
            if (!deleteRows(statements)) {
                focusTree();
                return;
            }
            RemoveRecordItem(spec.code + key);
            InitializeRecord(p);
            // Comes after InitializeRecord(), so that emptying the inputs cannot leave the page
            // marked as edited.
            setChanged(false);
        }
        es.at(60);
        focusTree();
        // The tree can be empty after the delete, and then there is no first item to expand.
        if (nodes()->topLevelItemCount() > 0)
            expandNode(nodes()->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

} // namespace qv
