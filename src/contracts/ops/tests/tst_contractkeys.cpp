/*
 * Checks how tree keys are split into kind, code and numbers, and which delete statements a page
 * of the contract window produces. The tests are table driven: each _data slot fills the rows that
 * the slot of the same name then fetches column by column. The hard rows are contract numbers that
 * look like the trees' own words, such as "_5", "add" or "tmp". No database is opened, because the
 * statements are compared as text.
 */
#include "contracts/ops/ContractKeys.h"
#include "contracts/ops/ContractStatements.h"

#include <QTest>

using namespace qv::contractkeys;

// Needed so that the two enums can be stored in a QVariant, which is how test columns carry their
// values to QFETCH.
Q_DECLARE_METATYPE(qv::contractkeys::MainNode)
Q_DECLARE_METATYPE(qv::contractkeys::RecordNode)

class TestContractKeys : public QObject
{
    Q_OBJECT

private slots:
    // A main tree key is a two-letter code followed by a suffix or a number. The rows fix which
    // suffixes count as tree words, and that they count only when they make up the whole rest of
    // the key.
    void mainTree_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<MainNode>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::newRow("group") << "CO" << MainNode::Group << "CO"
                               << "";
        QTest::newRow("administration") << "AD" << MainNode::Group << "AD"
                                        << "";
        QTest::newRow("create entry") << "COadd" << MainNode::CreateEntry << "CO"
                                      << "";
        QTest::newRow("active") << "PR_new" << MainNode::ActiveCategory << "PR"
                                << "";
        QTest::newRow("inactive") << "VE_old" << MainNode::InactiveCategory << "VE"
                                  << "";
        QTest::newRow("record") << "COA-17" << MainNode::Record << "CO"
                                << "A-17";
        // Numbers that hold the tree's own words stay records.
        QTest::newRow("number holds add") << "COadd1" << MainNode::Record << "CO"
                                          << "add1";
        // The tree's own word is matched by exact case here: "COadd" is the create entry, "COADD"
        // is a contract numbered ADD. The check of typed numbers further down is stricter and
        // refuses both spellings.
        QTest::newRow("number ADD") << "COADD" << MainNode::Record << "CO"
                                    << "ADD";
        QTest::newRow("number starts _new") << "CO_new2" << MainNode::Record << "CO"
                                            << "_new2";
        QTest::newRow("number _5") << "CO_5" << MainNode::Record << "CO"
                                   << "_5";
        // The empty-list marker counts only at the start of a key, so a number that merely ends
        // with it stays a record.
        QTest::newRow("number holds __norecord") << "COx__norecord" << MainNode::Record << "CO"
                                                 << "x__norecord";
        // The same suffix means different things by code: "PR_new" is a category, while under CS
        // it is an entry whose number field carries the suffix itself.
        QTest::newRow("window entry") << "CS_new" << MainNode::WindowEntry << "CS"
                                      << "_new";
        QTest::newRow("loading") << "tmp" << MainNode::Loading << ""
                                 << "";
        // What follows the marker must itself be a category key. "CO_old" is one and gives the
        // code CO, while "COx" in the next row is not and gives no kind at all.
        QTest::newRow("empty list") << "__norecordCO_old" << MainNode::EmptyList << "CO"
                                    << "";
        QTest::newRow("empty list of no category") << "__norecordCOx" << MainNode::None << ""
                                                   << "";
        QTest::newRow("unknown code") << "ZZ1" << MainNode::None << ""
                                      << "";
        QTest::newRow("empty") << "" << MainNode::None << ""
                               << "";
    }
    void mainTree()
    {
        QFETCH(QString, key);
        QFETCH(MainNode, kind);
        QFETCH(QString, code);
        QFETCH(QString, number);
        const MainKey k = ClassifyMainKey(key);
        QCOMPARE(k.kind, kind);
        QCOMPARE(k.code, code);
        QCOMPARE(k.number, number);
    }

    // The contract number is an input of this test because a record tree key cannot be read
    // without it: "CO_5" is the information node of contract "_5" but would be the root of
    // contract "5".
    void recordTree_data()
    {
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("key");
        QTest::addColumn<RecordNode>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("plan");
        QTest::newRow("root") << "A-1"
                              << "CO_A-1" << RecordNode::Root << 1 << ""
                              << "";
        QTest::newRow("information") << "A-1"
                                     << "COA-1" << RecordNode::ContractInformation << 1 << ""
                                     << "";
        QTest::newRow("extras") << "A-1"
                                << "EXA-1" << RecordNode::ContractExtras << 1 << ""
                                << "";
        QTest::newRow("dates") << "A-1"
                               << "DTA-1" << RecordNode::ContractDates << 2 << ""
                               << "";
        // The contract "_5": its information node "CO_5" is no root.
        QTest::newRow("underscore root") << "_5"
                                         << "CO__5" << RecordNode::Root << 1 << ""
                                         << "";
        QTest::newRow("underscore information")
            << "_5"
            << "CO_5" << RecordNode::ContractInformation << 1 << ""
            << "";
        QTest::newRow("underscore extras") << "_5"
                                           << "EX_5" << RecordNode::ContractExtras << 1 << ""
                                           << "";
        // After the code comes a separating underscore and then the contract, so "AC__5" is the
        // action category of "_5" on page 3.
        QTest::newRow("underscore category") << "_5"
                                             << "AC__5" << RecordNode::Category << 3 << ""
                                             << "";
        // A match with the open contract wins over the loading marker: "COtmp" is a real node for
        // the contract "tmp", whereas "NOtmp" below is a placeholder.
        QTest::newRow("contract tmp") << "tmp"
                                      << "COtmp" << RecordNode::ContractInformation << 1 << ""
                                      << "";
        QTest::newRow("category") << "A-1"
                                  << "FL_A-1" << RecordNode::Category << 5 << ""
                                  << "";
        // Nodes of a contract other than the open one are not recognised, and the page number is
        // then -1.
        QTest::newRow("category of another contract") << "A-1"
                                                      << "FL_B-2" << RecordNode::None << -1 << ""
                                                      << "";
        QTest::newRow("other contract's node") << "A-1"
                                               << "COB-2" << RecordNode::None << -1 << ""
                                               << "";
        QTest::newRow("action") << "A-1"
                                << "AC12" << RecordNode::Record << 3 << "12"
                                << "";
        QTest::newRow("plan") << "A-1"
                              << "RP7" << RecordNode::Record << 9 << "7"
                              << "";
        // Under RE the underscore is followed by a plan number and not by the contract, so 7 lands
        // in the plan field and the record field stays empty.
        QTest::newRow("reports of a plan") << "A-1"
                                           << "RE_7" << RecordNode::ReportsCategory << 10 << ""
                                           << "7";
        // In the tree a report carries both of its numbers, report first: "RE12,7" is report 12 of
        // plan 7. In the list form of the next row the plan is absent and comes back empty.
        QTest::newRow("report in the tree") << "A-1"
                                            << "RE12,7" << RecordNode::Report << 10 << "12"
                                            << "7";
        QTest::newRow("report in the list") << "A-1"
                                            << "RE12" << RecordNode::Report << 10 << "12"
                                            << "";
        QTest::newRow("loading") << "A-1"
                                 << "NOtmp" << RecordNode::Loading << 6 << ""
                                 << "";
        // The whole rest of the key must be numeric; leading digits are not enough.
        QTest::newRow("record not a number") << "A-1"
                                             << "AC1x" << RecordNode::None << -1 << ""
                                             << "";
        QTest::newRow("empty-list marker") << "A-1"
                                           << "__norecord" << RecordNode::None << -1 << ""
                                           << "";
    }
    void recordTree()
    {
        QFETCH(QString, contract);
        QFETCH(QString, key);
        QFETCH(RecordNode, kind);
        QFETCH(int, page);
        QFETCH(QString, record);
        QFETCH(QString, plan);
        const RecordKey k = ClassifyRecordKey(key, contract);
        QCOMPARE(k.kind, kind);
        QCOMPARE(k.pageNumber, page);
        QCOMPARE(k.recordKey, record);
        QCOMPARE(k.planNumber, plan);
        // The contract number is compared for these three kinds only; for the others this test
        // makes no demand on that field.
        if (kind == RecordNode::Root || kind == RecordNode::Category ||
            kind == RecordNode::ContractInformation)
            QCOMPARE(k.contractNumber, contract);
    }

    void rootKey()
    {
        // Only the first underscore after CO is the separator, so the second one belongs to the
        // number. A root key with nothing behind the separator and a key without one both give an
        // empty string.
        QCOMPARE(ContractOfRootKey(QStringLiteral("CO__5")), QStringLiteral("_5"));
        QCOMPARE(ContractOfRootKey(QStringLiteral("CO_")), QString());
        QCOMPARE(ContractOfRootKey(QStringLiteral("COA-1")), QString());
    }

    // These are the numbers that would collide with the main tree's own entries: contract "add"
    // would get the key "COadd". Letter case is ignored, and a number that only contains such a
    // word is allowed.
    void reservedNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("add") << "add" << true;
        QTest::newRow("Add") << "Add" << true;
        QTest::newRow("_new") << "_new" << true;
        QTest::newRow("_OLD") << "_OLD" << true;
        QTest::newRow("holds add") << "Roadd-1" << false;
        QTest::newRow("underscore") << "A_1" << false;
        QTest::newRow("starts _new") << "_new1" << false;
        QTest::newRow("plain") << "A-17" << false;
    }
    void reservedNumbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, reserved);
        QCOMPARE(IsReservedContractNumber(number), reserved);
    }

    // The expected texts use the contract O'B, so each one also shows the quote doubled inside the
    // literal. The valid column separates an empty list, which is a proper answer, from a refused
    // key.
    void recordStatements_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("valid");
        QTest::newRow("list page") << 0 << ""
                                   << "" << QStringList() << true;
        // The key is not a number and the row is still valid, because a page without a record of
        // its own returns before any key is checked.
        QTest::newRow("contract page") << 1 << "A'1"
                                       << "" << QStringList() << true;
        // A contract has one dates row, so the contract number alone selects it and the key "-1"
        // does not appear in the statement.
        QTest::newRow("dates") << 2 << "-1"
                               << ""
                               << QStringList{"delete from contract_dates where contract_number = "
                                              "'O''B'"}
                               << true;
        QTest::newRow("flag") << 5 << "3"
                              << ""
                              << QStringList{"delete from contract_flags where contract_number = "
                                             "'O''B' and flag_number = 3"}
                              << true;
        // The reports of plan 7 go before the plan itself, so none is left pointing at a deleted
        // plan. The plan number comes from the page's own key; the plan column is empty in this
        // row.
        QTest::newRow("plan") << 9 << "7"
                              << ""
                              << QStringList{"delete from contract_reports where contract_number "
                                             "= 'O''B' and report_plan_no = 7",
                                             "delete from contract_reporting_plan where "
                                             "contract_number = 'O''B' and report_plan_no = 7"}
                              << true;
        QTest::newRow("report") << 10 << "12"
                                << "7"
                                << QStringList{"delete from contract_reports where contract_number "
                                               "= 'O''B' and report_plan_no = 7 and "
                                               "report_number = 12"}
                                << true;
        // Record numbers stand unquoted in the statement, so text that is not a whole number must
        // yield no statement at all.
        QTest::newRow("key not a number") << 3 << "1; drop table contracts"
                                          << "" << QStringList() << false;
        QTest::newRow("plan not a number") << 10 << "12"
                                           << "7 or 1=1" << QStringList() << false;
    }
    void recordStatements()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(QString, plan);
        QFETCH(QStringList, statements);
        QFETCH(bool, valid);
        const auto out =
            qv::contractops::RecordDeleteStatements(page, QStringLiteral("O'B"), key, plan);
        QCOMPARE(out.has_value(), valid);
        // The optional is read only when a value is due; a refused key has no list to compare.
        if (valid)
            QCOMPARE(*out, statements);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here for its slots to link.
QTEST_MAIN(TestContractKeys)
#include "tst_contractkeys.moc"
