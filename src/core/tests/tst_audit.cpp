/*
 * Checks how AuditEntryFor turns the text of an SQL statement into an audit entry: a one-letter
 * kind and the name of the table it works on. entryFromStatement_data supplies rows of statement,
 * kind and table, and Qt Test runs entryFromStatement once per row. The function is given nothing
 * but the text, so no database is opened. Table names are compared to the last character, so a
 * blank at the end of an expected name is part of the result.
 */
#include "core/database/Audit.h"

#include <QTest>

using namespace qv;

class TestAudit : public QObject
{
    Q_OBJECT
private slots:
    // The blank after a name is kept when WHERE, SET or an insert's spaced column list follows,
    // and dropped before ORDER BY, a join or a comma, or where the text ends. So "security where"
    // gives "security " but "contracts ORDER BY" gives "contracts". The expected texts must not be
    // trimmed when rows are edited.
    void entryFromStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("select where") << "select * from security where user_id = 'x'"
                                      << "S"
                                      << "security ";
        QTest::newRow("select to end") << "select count(*) from messages"
                                       << "S"
                                       << "messages";
        QTest::newRow("select then blank") << "SELECT a FROM contracts ORDER BY a"
                                           << "S"
                                           << "contracts";
        QTest::newRow("delete to end") << "delete from contracts"
                                       << "D"
                                       << "contracts";
        QTest::newRow("delete where") << "Delete From payments Where x = 1"
                                      << "D"
                                      << "payments ";
        QTest::newRow("insert") << "insert into vendors (a, b) values (1, 2)"
                                << "I"
                                << "vendors ";
        QTest::newRow("update") << "update contracts set a = 1"
                                << "U"
                                << "contracts ";
        QTest::newRow("update with sub-select")
            << "update contracts set a = (select max(b) from offices)"
            << "U"
            << "contracts ";
        // None of the four verbs opens this statement, yet an entry is still expected, of kind U
        // with a fixed name. UPDATE stands here only inside a longer word, so a plain text search
        // would take what follows it for a table.
        QTest::newRow("no keyword, no from") << "SET OPTION PUBLIC.ANSI_UPDATE_CONSTRAINTS  = 'OFF'"
                                             << "U"
                                             << "Unknown Table";
        // The doubled quote is one quote inside the value, so the value runs on to the last quote.
        QTest::newRow("quote in value") << "select * from clients where name = 'O''Brien'"
                                        << "S"
                                        << "clients ";

        // Statements the program audits, as its windows and stores build them:
        // the table is the one named after the statement's own FROM, INTO or
        // UPDATE, whatever its columns, values and sub-selects hold.
        // A record window's read of its page: a column is named purchase_from.
        QTest::newRow("page with a column ending in from")
            << "select purchase_order, description, make, model, purchase_from, contact, "
               "contact_phone_extension, remarks, contract_number from "
               "equipment_materials_purchase where contract_number = 'C''1' and "
               "purchase_order = 'PO 1'"
            << "S"
            << "equipment_materials_purchase ";
        QTest::newRow("columns holding from, then order by")
            << "select correspondence_number, item_name, received_from, rec_from_phone_ext, "
               "owner_id from correspondence_tracking order by correspondence_number"
            << "S"
            << "correspondence_tracking";
        QTest::newRow("reminder list over two tables")
            << "select purchase_order, equipment_materials_purchase.contract_number, "
               "description, purchase_from, tickler_date from equipment_materials_purchase, "
               "contracts where equipment_materials_purchase.contract_number = "
               "contracts.contract_number and tickler_date is not null order by tickler_date"
            << "S"
            << "equipment_materials_purchase";
        QTest::newRow("category list with a join")
            << "select ad_number, lookup_table.description, date_placed from ad_tracking left "
               "outer join lookup_table on ad_tracking.placement_location = "
               "lookup_table.record_no where proposal_number = 'P''1,A'"
            << "S"
            << "ad_tracking";
        // The first FROM belongs to the sub-select in the column list and leads to vendors. The
        // one wanted comes after the closing bracket, so the first match in the text is the wrong
        // one.
        QTest::newRow("category list with a sub-select column")
            << "select mailing_number, (select vendors.vendor_name from vendors where "
               "vendors.vendor_number = proposal_mailing.vendor_number) as VendorSelected, "
               "date_mailed from proposal_mailing where proposal_number = 'P1'"
            << "S"
            << "proposal_mailing ";
        QTest::newRow("print with a sub-select naming its own table")
            << "SELECT message_time, (select first_name || ' ' || last_name from security "
               "where messages.message_from_id = user_id) as MessageFrom, message_subject, "
               "message_text FROM messages WHERE message_to_id = 'ann' ORDER BY "
               "messages.message_time"
            << "S"
            << "messages ";
        QTest::newRow("from in a quoted value before the table")
            << "select 'taken from stock' as note, remarks from proposal_notes where note = "
               "'from where?'"
            << "S"
            << "proposal_notes ";
        // Here the word from is itself a column name, in double quotes, and the table's name holds
        // a blank. The name must not end at that blank, and its quotes stay part of the result.
        QTest::newRow("quoted names")
            << "select \"from\", [where] from \"Order Lines\" where \"from\" = 1"
            << "S"
            << "\"Order Lines\" ";
        QTest::newRow("quoted column ending in from")
            << "select max(\"purchase_from\") from equipment_materials_purchase"
            << "S"
            << "equipment_materials_purchase";
        // The outer FROM names no table of its own, only a bracketed select, so the entry takes
        // the table read inside it. This is the opposite of a sub-select in the column list, which
        // is passed over.
        QTest::newRow("table of a sub-select in the from")
            << "select count(*) from (select vendor_number from proposal_scoring where "
               "proposal_number = 'P1') as s"
            << "S"
            << "proposal_scoring ";
        QTest::newRow("key carried through a table")
            << "update proposal_scoring set proposal_number = 'B' where proposal_number = 'A'"
            << "U"
            << "proposal_scoring ";
        QTest::newRow("update of a column holding from")
            << "update messages set read_message = 'Y' where message_to_id = 'ann' and "
               "message_from_id = 'from'"
            << "U"
            << "messages ";
        QTest::newRow("delete under a sub-parent")
            << "delete from proposal_scoring where proposal_number = 'P''1' and "
               "requirement_no = 3 and vendor_number = 7"
            << "D"
            << "proposal_scoring ";
        QTest::newRow("delete of a message")
            << "delete from messages where message_to_id = 'ann' and message_from_id = 'bob'"
            << "D"
            << "messages ";
        QTest::newRow("insert with from in its values")
            << "insert into vendors (vendor_number, vendor_name) values (7, 'Parts from Ohio')"
            << "I"
            << "vendors ";
        // The select that feeds the insert has a FROM too, but the table written to is the one
        // recorded. No blank is expected, since the bracket follows the name directly.
        QTest::newRow("insert of a select")
            << "insert into proposal_notes(note_number, note) select 1, remarks from proposals"
            << "I"
            << "proposal_notes";
        QTest::newRow("line breaks") << "SELECT a\nFROM contracts\nORDER BY a"
                                     << "S"
                                     << "contracts";
    }
    void entryFromStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, kind);
        QFETCH(QString, table);
        const AuditEntry e = AuditEntryFor(sql);
        // A failed QCOMPARE leaves the function, so the table is looked at only once the kind is
        // right.
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.table, table);
    }
};

QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
