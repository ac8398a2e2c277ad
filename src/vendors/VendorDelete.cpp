// Deleting what the vendor window shows: a vendor with every row of its five
// kinds of sub-record, in one transaction, or one sub-record by its number.

#include "frmVendor.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "navigation/KeyedTree.h"
#include "platform/MessageService.h"
#include "records/MainTreeLink.h"
#include "records/PageControl.h"

namespace qv
{

// Returns true only after the commit. A false return means the error has already gone to
// HandleError, so the caller just puts the focus back and adds no message of its own.
bool frmVendor::deleteVendor(const QString& number)
{
    // The sub-records first, the vendor last; a failure undoes them all and
    // is reported once.
    static const char* const tables[] = {"vendor_contacts", "vendor_products",
                                         "vendor_services", "vendor_qualifications",
                                         "vendor_history",  "vendors"};
    try {
        const auto n = Sql::number(number);
        // A key that yields no number is raised here, before the transaction opens, so no delete
        // has run by then.
        if (!n)
            Raise(errTypeMismatch, QStringLiteral("Quorvane"), QStringLiteral("Type mismatch"));
        // Declared inside the try block, so on an exception tx goes out of scope before the
        // handler reports the error.
        Transaction tx;
        for (const char* table : tables)
            Execute(QStringLiteral("delete from %1 where vendor_number = %2")
                        .arg(QLatin1String(table), *n),
                    true);
        tx.commit();
        return true;
    } catch (...) {
        const Error e = currentError();
        QString source = QStringLiteral("frmVendor-cmdDelete_Click");
        HandleError(e.number(), e.source(), e.description(), source, 0);
        return false;
    }
}

void frmVendor::cmdDelete_Click()
{
    ErrorScope es(QStringLiteral("frmVendor-cmdDelete_Click"));
    try {
        es.at(10);
        const int p = FindVisibleFrameI();
        // Frame 0 is the vendor itself; the sub-record pages have the numbers 1 to 5 and go
        // through the other branch.
        if (p == 0) {
            es.at(20);
            if (MsgBox(QStringLiteral("Deleting this vendor will delete all records associated "
                                      "to this vendor. Proceed?"),
                       vbYesNo, QStringLiteral("Delete All Records")) == vbYes) {
                const QString v = parentKey().trimmed();
                // An empty key skips the deletes and both tree removals, but the list is still
                // shown again below.
                if (!v.isEmpty()) {
                    if (!deleteVendor(v)) {
                        focusTree();
                        return;
                    }
                    // Both trees lose the node only after the commit, so a failed delete leaves
                    // the vendor in view. The node key is the code and the number together: vendor
                    // 42 is VE42.
                    RemoveRecordItem(QStringLiteral("VE") + v);
                    records::MainTreeRemoveNode(QStringLiteral("VE") + v);
                }
                es.at(30);
                showParentList();
            }
        } else {
            es.at(40);
            const records::PageSpec& spec = description().page(p);
            // The row the page was read or stored as, whatever its key input
            // holds after a failed save.
            const QString key = storedKey().trimmed();
            if (MsgBox(QStringLiteral("Do you wish to delete the current record?"), vbYesNo,
                       QStringLiteral("Delete Record")) == vbYes) {
                es.at(50);
                if (!key.isEmpty()) {
                    const auto n = Sql::number(key);
                    if (!n)
                        Raise(errTypeMismatch, QStringLiteral("Quorvane"),
                              QStringLiteral("Type mismatch"));
                    // Table and key field come from the page's spec, so one statement serves every
                    // sub-record page. On false, the page and its tree node stay as they are.
                    if (!ExecuteSQL(QStringLiteral("delete from ") + spec.keyTable +
                                        QStringLiteral(" where ") + spec.keyField +
                                        QStringLiteral(" = ") + *n,
                                    true)) {
                        focusTree();
                        return;
                    }
                    RemoveRecordItem(spec.code + key);
                }
                // Runs for an empty key too, so a record that was never stored is simply cleared.
                // The changed mark is reset afterwards, so nothing the clearing does to it
                // remains.
                InitializeRecord(p);
                setChanged(false);
            }
        }
        // Reached after a No as well as after a delete; the two failure returns above skip it.
        es.at(60);
        focusTree();
        if (nodes()->topLevelItemCount() > 0)
            expandNode(nodes()->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

} // namespace qv
