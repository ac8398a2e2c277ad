// The delete of one record below the parent, as every record window runs
// it: the statements in their order and the tree node it leaves.

#include "core/ErrorHandler.h"
#include "records/ChildDelete.h"

#include <QTest>

using namespace qv;
using namespace qv::records;

// QTest carries column values in a QVariant, so addColumn and QFETCH need these three types
// declared, and declared outside any namespace. Each row of plans_data gives a window, a page and
// a record to PlanChildDelete, and the plan is compared as plain text with the statements and node
// key expected.
Q_DECLARE_METATYPE(qv::records::WindowDescription)
Q_DECLARE_METATYPE(qv::records::PageSpec)
Q_DECLARE_METATYPE(qv::records::ChildRecord)

namespace
{

// An empty subParentColumn describes a window without sub-parents. With numbered set, the parent's
// key has to be a number; otherwise it goes into the SQL as quoted text.
WindowDescription window(const char* parentColumn, bool numbered, const char* subParentColumn = "")
{
    WindowDescription d;
    d.parentColumn = QString::fromLatin1(parentColumn);
    d.parentNumbered = numbered;
    d.subParentColumn = QString::fromLatin1(subParentColumn);
    return d;
}

// Key kind, key shape and the flags keep their defaults here, and each row sets only those it is
// about. With the default kind the key stands in the SQL as a bare number.
PageSpec page(const char* code, const char* table, const char* keyField,
              PageKind kind = PageKind::Child)
{
    PageSpec p;
    p.code = QString::fromLatin1(code);
    p.keyTable = QString::fromLatin1(table);
    p.keyField = QString::fromLatin1(keyField);
    p.kind = kind;
    return p;
}

} // namespace

class tst_childdelete : public QObject
{
    Q_OBJECT

private slots:
    void plans_data();
    void plans();
    void aKeyThatIsNoNumberDeletesNothing_data();
    void aKeyThatIsNoNumberDeletesNothing();
};

void tst_childdelete::plans_data()
{
    QTest::addColumn<WindowDescription>("described");
    QTest::addColumn<PageSpec>("spec");
    QTest::addColumn<ChildRecord>("record");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("node");

    // The quote in C'1 is doubled inside the literal, giving 'C''1', while the number 3 stays
    // bare. The node key is the page code followed by the record's key, PA3.
    const WindowDescription contract = window("contract_number", false);
    QTest::newRow("a row of the parent, the parent quoted")
        << contract << page("PA", "payments", "payment_number") << ChildRecord{"C'1", "", "3"}
        << QStringList{"delete from payments where contract_number = 'C''1' and payment_number = 3"}
        << "PA3";

    PageSpec purchase = page("EQ", "equipment_materials_purchase", "purchase_order");
    // A text key is quoted in the statement, but the node keeps it as typed: PO'9 becomes 'PO''9'
    // in the SQL and EQPO'9,C-1 in the tree.
    purchase.keyKind = KeyKind::TypedText;
    purchase.parentInKey = true;
    QTest::newRow("a typed text key, its node carrying the parent")
        << contract << purchase << ChildRecord{"C-1", "", "PO'9"}
        << QStringList{"delete from equipment_materials_purchase where contract_number = 'C-1' "
                       "and purchase_order = 'PO''9'"}
        << "EQPO'9,C-1";

    // The record's key 5 appears in the node only. The where clause stops at the parent, so this
    // kind suits only tables whose rows under a parent all go together.
    PageSpec info = page("FI", "contract_financial_info", "record_key", PageKind::OnePerParent);
    QTest::newRow("one row per parent: every row of the parent")
        << contract << info << ChildRecord{"C-1", "", "5"}
        << QStringList{"delete from contract_financial_info where contract_number = 'C-1'"}
        << "FI5";

    const WindowDescription withClients = window("contract_number", false, "client_number");
    PageSpec clients = page("CL", "contract_clients", "client_number");
    clients.keyKind = KeyKind::TypedNumber;
    clients.parentInKey = true;
    // The client is itself the sub-parent, so the record holds 5 both as sub-parent and as key,
    // yet the condition and the node name it once. Its billing rows must go first, or they would
    // be left under a client already deleted.
    clients.setsSubParent = true;
    clients.deleteFirst = {"contract_billing"};
    QTest::newRow("a sub-parent: the rows filed under it first")
        << withClients << clients << ChildRecord{"C-1", "5", "5"}
        << QStringList{"delete from contract_billing where contract_number = 'C-1' and "
                       "client_number = 5",
                       "delete from contract_clients where contract_number = 'C-1' and "
                       "client_number = 5"}
        << "CL5,C-1";

    PageSpec billing = page("BI", "contract_billing", "record_number");
    billing.underSubParent = true;
    QTest::newRow("a row under the current sub-parent")
        << withClients << billing << ChildRecord{"C-1", "5", "7"}
        << QStringList{"delete from contract_billing where contract_number = 'C-1' and "
                       "client_number = 5 and record_number = 7"}
        << "BI7,5";
    // An empty sub-parent drops out of both the condition and the node key: BI7 here, against
    // BI7,5 above.
    QTest::newRow("under a sub-parent while none is current")
        << withClients << billing << ChildRecord{"C-1", "", "7"}
        << QStringList{"delete from contract_billing where contract_number = 'C-1' and "
                       "record_number = 7"}
        << "BI7";

    const WindowDescription proposal = window("proposal_number", false, "requirement_no");
    PageSpec scoring = page("SC", "proposal_scoring", "vendor_number");
    scoring.underSubParent = true;
    // With both flags set the order is key, sub-parent, parent, hence SC7,3,P1.
    scoring.parentInKey = true;
    QTest::newRow("a node carrying the sub-parent, then the parent")
        << proposal << scoring << ChildRecord{"P1", "3", "7"}
        << QStringList{"delete from proposal_scoring where proposal_number = 'P1' and "
                       "requirement_no = 3 and vendor_number = 7"}
        << "SC7,3,P1";

    WindowDescription analysis = window("CBA_number", true, "cost_number");
    analysis.subChildKeyNamesSubParent = false;
    PageSpec costs = page("CO", "costs", "cost_number");
    // Such a key is unique across parents, so parent 3 is named neither in the statements nor in
    // the node.
    costs.keyShape = KeyShape::DrawnOverAll;
    costs.setsSubParent = true;
    costs.deleteFirst = {"benefits"};
    QTest::newRow("numbered over every parent: by its own key alone")
        << analysis << costs << ChildRecord{"3", "5", "5"}
        << QStringList{"delete from benefits where cost_number = 5",
                       "delete from costs where cost_number = 5"}
        << "CO5";
    PageSpec benefits = page("BE", "benefits", "benefit_number");
    benefits.keyShape = KeyShape::DrawnOverAll;
    benefits.underSubParent = true;
    QTest::newRow("under a sub-parent that its node does not name")
        << analysis << benefits << ChildRecord{"3", "5", "6"}
        << QStringList{"delete from benefits where benefit_number = 6"} << "BE6";
}

void tst_childdelete::plans()
{
    QFETCH(WindowDescription, described);
    QFETCH(PageSpec, spec);
    QFETCH(ChildRecord, record);
    QFETCH(QStringList, statements);
    QFETCH(QString, node);
    const ChildDeletePlan plan = PlanChildDelete(described, spec, record);
    QCOMPARE(plan.statements, statements);
    QCOMPARE(plan.node, node);
}

// Each row spoils one value and leaves the others valid, so the error can come from that value
// alone. Put bare into the SQL, "1 or 1=1" would make the condition true for every row.
void tst_childdelete::aKeyThatIsNoNumberDeletesNothing_data()
{
    QTest::addColumn<bool>("parentNumbered");
    QTest::addColumn<ChildRecord>("record");
    QTest::newRow("the key") << false << ChildRecord{"C-1", "", "1 or 1=1"};
    QTest::newRow("a numbered parent") << true << ChildRecord{"3 or 1=1", "", "4"};
    QTest::newRow("the sub-parent") << false << ChildRecord{"C-1", "5; drop table x", "4"};
}

void tst_childdelete::aKeyThatIsNoNumberDeletesNothing()
{
    QFETCH(bool, parentNumbered);
    QFETCH(ChildRecord, record);
    PageSpec billing = page("BI", "contract_billing", "record_number");
    billing.underSubParent = true;
    try {
        const ChildDeletePlan plan = PlanChildDelete(
            window("contract_number", parentNumbered, "client_number"), billing, record);
        // Reached only when no error was thrown; the message then shows the statements that were
        // built.
        QFAIL(qPrintable(plan.statements.join('|')));
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(errTypeMismatch));
    }
}

// No application object exists here, so these tests must not come to need one or an event loop.
QTEST_APPLESS_MAIN(tst_childdelete)
#include "tst_childdelete.moc"
