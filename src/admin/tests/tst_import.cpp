// The delimited import: the line reader alone, then whole files written by
// the export and by hand, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "admin/ExportTables.h"
#include "admin/ImportFile.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Export.h"
#include "core/database/Reconnect.h"
#include "core/database/Sql.h"
#include "core/startup/Passwords.h"
#include "core/startup/SecurityStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTest>

using namespace qv;
using namespace qv::admin;

// Checks the delimited import at three depths: ReadImportLine() on single lines, ImportFile() on
// whole files with its outcome examined, and ImportDelimited() for the boxes a user would see.
// init() supplies a new database and a path in file_; a test fills that file through the export or
// the write() helper, imports it with the tables ExportTables() allows for a level, and queries
// what was stored. Refused files must leave no rows behind, so many tests put good rows ahead of
// the bad line and then expect a count of zero.
class tst_import : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        file_ = fresh_->folder().file("import.tab");
    }
    void cleanup() { fresh_.reset(); }

    // The cases use the comma as the current delimiter. Where a line is no header, the 0 in the
    // delimiter column is a filler that the test does not compare.
    void readsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<QStringList>("values");
        using K = ImportLine::Kind;
        QTest::newRow("blank") << "  \t " << int(K::Blank) << "" << 0 << QStringList{};
        // The table name is trimmed of its blanks, and the last part is read as a character code,
        // here 9 for the tab. A word such as "tab" in its place makes the header a bad one.
        QTest::newRow("header") << "/// offices ///Quorvane///9" << int(K::Header) << "offices" << 9
                                << QStringList{};
        QTest::newRow("header, three parts")
            << "///offices///Quorvane" << int(K::BadHeader) << "" << 0 << QStringList{};
        QTest::newRow("header, no code")
            << "///offices///Quorvane///tab" << int(K::BadHeader) << "" << 0 << QStringList{};
        QTest::newRow("fields") << "[F]a,b,c" << int(K::Fields) << "" << 0
                                << QStringList{"a", "b", "c"};
        // A delimiter at the end of the field names adds no empty name: "[F]a,b," gives two names.
        // In a row the same ending does count, so " x ,,O'Brien," below gives four values, the
        // last one empty.
        QTest::newRow("fields of a chosen few")
            << "[F]a,b," << int(K::Fields) << "" << 0 << QStringList{"a", "b"};
        QTest::newRow("row keeps blanks and empties")
            << " x ,,O'Brien," << int(K::Row) << "" << 0 << QStringList{" x ", "", "O'Brien", ""};
    }
    void readsLines()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(int, delimiter);
        QFETCH(QStringList, values);
        const ImportLine l = ReadImportLine(line, QLatin1Char(','));
        QCOMPARE(int(l.kind), kind);
        QCOMPARE(l.table, table);
        if (kind == int(ImportLine::Kind::Header))
            QCOMPARE(int(l.delimiter.unicode()), delimiter);
        QCOMPARE(l.values, values);
    }

    // Fills one file by several exports, each adding its block to the end, and imports the lot
    // into the tables that still hold the originals. The file carries two offices, two payments
    // and the same two offices with two columns only: the 6 rows expected.
    void whatTheExportWroteImportsBack()
    {
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into offices (office, office_name, remarks) values "
                           "(40000, 'O''Brien''s office', null), (5, 'North', 'two, three')"));
        QVERIFY(ExecuteSQL("insert into payments (payment_number, payment_for, payment_date, "
                           "payment_amount, contract_number) values "
                           "(3, 'Rent', '2024-02-29 13:45:00', 1234.5, 'C''1'), "
                           "(4, '', null, null, 'C-2')"));
        QVERIFY(ExecuteSQL("insert into security (user_id, last_name, security_level) values "
                           "('o''hara', 'O''Hara', 3)"));
        const QStringList some{"office", "office_name"};
        QVERIFY(ExportCommaSeperatedFile("offices", file_, ","));
        QVERIFY(ExportCommaSeperatedFile("payments", file_, "\t"));
        QVERIFY(ExportCommaSeperatedFile("offices", file_, ",", &some));
        // With its row deleted, security has nothing to export. A block for it would otherwise
        // raise the number of rows added.
        QVERIFY(ExecuteSQL("delete from security"));
        QVERIFY(ExportCommaSeperatedFile("security", file_, "\t")); // no rows: nothing written

        const ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY2(out.ok, qPrintable(out.failure));
        QCOMPARE(out.rowsAdded, 6);
        QCOMPARE(out.valuesLeftOut, 0);
        // Whole-number keys go on from the highest stored one, past 32767.
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("6"));
        // The stored keys were 5 and 40000. The four imported offices get 40001 to 40004, whatever
        // numbers the file holds, so nothing new lies between 5 and 40000.
        QCOMPARE(GetSingleValue("select min(office) from offices where office > 5"),
                 QStringLiteral("40000"));
        QCOMPARE(GetSingleValue("select max(office) from offices"), QStringLiteral("40004"));
        // The original, the copy from the full export and the copy from the two-column export.
        QCOMPARE(GetSingleValue("select count(*) from offices where office_name = "
                                "'O''Brien''s office'"),
                 QStringLiteral("3"));
        // The comma inside the text would have split the row, so the export wrote a blank for it;
        // with the blank already there the copy holds two. The original still has its comma and
        // does not match.
        QCOMPARE(GetSingleValue("select count(*) from offices where remarks = 'two  three'"),
                 QStringLiteral("1"));
        // An empty text stays text; columns the file leaves out are Null.
        QCOMPARE(GetSingleValue("select count(*) from offices where remarks is null"),
                 QStringLiteral("3"));
        // The Null remark of office 40000 was written as nothing between delimiters and read back
        // as an empty text, not as Null. That is the one row here.
        QCOMPARE(GetSingleValue("select count(*) from offices where remarks = ''"),
                 QStringLiteral("1"));
        QCOMPARE(GetSingleValue("select count(*) from payments"), QStringLiteral("4"));
        // The stored payments are 3 and 4, so a number above 4 picks the imported copies, which
        // were numbered 5 and 6.
        RecordSetPtr rs = OpenStatic("select payment_date, payment_amount, contract_number "
                                     "from payments where payment_for = 'Rent' and "
                                     "payment_number > 4");
        QVERIFY(!rs->eof());
        QCOMPARE(rs->value(0).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
        QCOMPARE(rs->value(1).toDouble(), 1234.5);
        QCOMPARE(rs->value(2).toString(), QStringLiteral("C'1"));
        rs = OpenStatic("select payment_for, payment_date, payment_amount from payments "
                        "where contract_number = 'C-2' and payment_number > 4");
        QVERIFY(!rs->eof());
        QCOMPARE(rs->value(0).toString(), QString(""));
        QVERIFY(!rs->value(0).isNull()); // empty text stays text
        // An empty value in a date or number column comes back as Null, unlike the empty text in
        // payment_for.
        QVERIFY(rs->value(1).isNull());
        QVERIFY(rs->value(2).isNull());
    }

    // A text the export writes comes back from the import as one row with
    // its letters (line breaks and delimiters made blanks), or the export
    // refuses it and says where: it never reports success over a changed
    // value or a row split in two.
    void exportedTextComesBackWholeOrIsRefused_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("imported"); // empty: the export refuses
        // A carriage return and line feed together become one blank, not two. The next two cases
        // show that either one alone becomes a blank as well.
        QTest::newRow("line break as the program keeps it")
            << QStringLiteral("Line1\r\nLine2") << QStringLiteral("Line1 Line2");
        QTest::newRow("line feed alone, as other programs keep it")
            << QStringLiteral("Lone\nLF") << QStringLiteral("Lone LF");
        QTest::newRow("carriage return alone")
            << QStringLiteral("Lone\rCR") << QStringLiteral("Lone CR");
        // Each comma becomes a blank next to the blank that already followed it, hence the double
        // blanks in the expected text. The accented letters are within windows-1252 and stay as
        // they are.
        QTest::newRow("letters of the code page") << QStringLiteral("O'Brien, Dún Laoghaire, Zoë")
                                                  << QStringLiteral("O'Brien  Dún Laoghaire  Zoë");
        // The code page has no place for the Chinese characters or for some of the Polish letters.
        // The empty second value marks the case as one the export must refuse.
        QTest::newRow("letters beyond the code page") << QStringLiteral("Łódź – 北京") << QString();
    }
    void exportedTextComesBackWholeOrIsRefused()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QString, stored);
        QFETCH(QString, imported);
        QVERIFY(ExecuteSQL("insert into offices (office, office_name) values (1, " +
                           Sql::quote(stored) + ")"));
        test::ScriptedMessages boxes;
        // Used up when the export refuses the text; in the other cases the answer stays in the
        // queue.
        boxes.answer(vbOK);
        const bool exported = ExportCommaSeperatedFile("offices", file_, ",");
        if (imported.isEmpty()) {
            QVERIFY(!exported);
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(
                         "Column office_name in row 1 of table [offices] holds characters"),
                     qPrintable(boxes.texts().first()));
            // Either no file at all or an empty one will do, as long as no part of the refused
            // table is left in it.
            QVERIFY(!QFileInfo::exists(file_) || QFileInfo(file_).size() == 0);
            return;
        }
        QVERIFY(exported);
        const ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY2(out.ok, qPrintable(out.failure));
        QCOMPARE(out.rowsAdded, 1);
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("2"));
        // The original is still stored as office 1, so the imported copy is given number 2.
        QCOMPARE(GetSingleValue("select office_name from offices where office = 2"), imported);
    }

    // The user accounts are exported for backup and import like any table:
    // a password stored as a hash must still let its holder log in after the
    // round trip, whichever delimiter the export was made with. A hash writes
    // its parameters with commas, which a comma-separated file holds as
    // blanks, as it holds any text's.
    void aPasswordStillLogsInAfterExportAndImport_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("tab delimited") << QStringLiteral("\t");
        QTest::newRow("comma separated") << QStringLiteral(",");
    }
    void aPasswordStillLogsInAfterExportAndImport()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QString, delimiter);
        // Hashing at the least cost keeps the two runs short; the check of the password reads the
        // cost from the hash in either case.
        SetPasswordHashCost(PasswordHashCost::Least);
        const QString hash = HashPassword(QStringLiteral("Secret1"));
        QVERIFY(ExecuteSQL("insert into security (user_id, last_name, password, security_level) "
                           "values ('o''brien', 'O''Brien', " +
                           Sql::quote(hash) + ", 5)"));
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        if (!ExportCommaSeperatedFile("security", file_, delimiter))
            return; // refused in words: nothing was claimed
        // Without this the stored account would still be there, and the login below could succeed
        // without the file having been read.
        QVERIFY(ExecuteSQL("delete from security"));
        const ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY2(out.ok, qPrintable(out.failure));
        const std::optional<SecurityRow> row = FindSecurityRow(QStringLiteral("o'brien"));
        QVERIFY(row.has_value());
        // Letter for letter equality holds just for the tab. In the comma-separated file the
        // commas of the hash have become blanks, and MatchPassword() still has to recognise the
        // text as a hash and accept the password.
        if (delimiter == QLatin1String("\t"))
            QCOMPARE(row->password.toString(), hash);
        QVERIFY(MatchPassword(row->password.toString(), QStringLiteral("Secret1")) ==
                PasswordMatch::Hash);
    }

    // The key of security is a text, so it is taken from the file as it stands, where the
    // whole-number key of offices would be replaced by the next free number.
    void aTextFirstColumnKeepsTheFilesValue()
    {
        QV_REQUIRE_DB(fresh_->db());
        write("///security///Quorvane///44\r\n[F]user_id,last_name,security_level\r\n"
              "o'hara,O'Hara,3\r\n");
        ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY2(out.ok, qPrintable(out.failure));
        QCOMPARE(GetSingleValue("select last_name from security where user_id = 'o''hara'"),
                 QStringLiteral("O'Hara"));
        // Below level 5 the user accounts are neither listed nor imported.
        QVERIFY(!ExportTables(3).contains("security"));
        QVERIFY(ExecuteSQL("delete from security"));
        // The same file is refused at its first line, the header, because security is not in the
        // list passed in. The list is what limits the import; ImportFile() is given no level.
        out = ImportFile(file_, ExportTables(3));
        QVERIFY(!out.ok);
        QCOMPARE(out.failure.left(7), QStringLiteral("Line 1:"));
        QCOMPARE(GetSingleValue("select count(*) from security"), QStringLiteral("0"));
    }

    // At level 1 the rows filed under contracts, every owner's, are neither
    // offered nor imported: a payment for another owner's contract is
    // refused and nothing is stored. Above level 1 it is taken.
    void aLevelOneUserAddsNoRowsToContracts_data()
    {
        // vendors is on the list at both levels, so the test tells a rule about contract rows
        // apart from an empty list.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("taken");
        QTest::newRow("level 1") << 1 << false;
        QTest::newRow("level 2") << 2 << true;
    }
    void aLevelOneUserAddsNoRowsToContracts()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(int, level);
        QFETCH(bool, taken);
        QCOMPARE(ExportTables(level).contains("payments"), taken);
        QCOMPARE(ExportTables(level).contains("vendors"), true);
        write("///payments///Quorvane///44\r\n[F]payment_number,contract_number,payment_amount"
              "\r\n1,O'Brien-7,999.99\r\n");
        // The payment is well formed and names a contract number that is not in the database. At
        // level 2 it is stored all the same, so the refusal at level 1 comes from the table list.
        const ImportOutcome out = ImportFile(file_, ExportTables(level));
        QCOMPARE(out.ok, taken);
        QCOMPARE(GetSingleValue("select count(*) from payments"),
                 taken ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Every way the file's content can be refused: told in one plain box
    // (the line, what is wrong, nothing imported), never in the error
    // handler's, and nothing stored.
    void aBadFileIsRefusedInWords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("failure");
        const QString good = "///offices///Quorvane///44\r\n[F]office,office_name\r\n1,First\r\n";
        QTest::newRow("another table") << good + "///contracts///Quorvane///44\r\n"
                                       << "Line 4: the table \"contracts\" is not one";
        QTest::newRow("unknown column")
            << good + "///vendors///Quorvane///44\r\n[F]vendor_number,colour\r\n"
            << "Line 5: the table \"vendors\" has no column \"colour\"";
        // An empty name between two delimiters is refused as an unknown column; just the one after
        // the last delimiter is dropped.
        QTest::newRow("empty column name")
            << good + "///vendors///Quorvane///44\r\n[F]vendor_number,,x\r\n"
            << "Line 5: the table \"vendors\" has no column \"\"";
        // The two names differ in case alone, and they count as the same column.
        QTest::newRow("column named twice")
            << good + "///vendors///Quorvane///44\r\n[F]vendor_number,vendor_name,VENDOR_NAME\r\n"
            << "Line 5: the column \"VENDOR_NAME\" is named twice";
        QTest::newRow("row before its field names")
            << good + "///vendors///Quorvane///44\r\n1,Acme\r\n"
            << "Line 5: a row comes before its table's field names";
        QTest::newRow("field names before any header")
            << "\r\n[F]office,office_name\r\n" + good
            << "Line 2: field names come before their table's header";
        QTest::newRow("row before any header")
            << "1,First\r\n" + good << "Line 1: a row comes before its table's field names";
        QTest::newRow("malformed header") << good + "///vendors///Quorvane\r\n"
                                          << "Line 4: this is no table header";
        QTest::newRow("row the database refuses")
            << good + "///security///Quorvane///44\r\n[F]user_id,last_name\r\nann,A\r\nANN,B\r\n"
            << "Line 7: the database refused the row";
        // SQLite would keep these; both engines refuse them in the same words.
        QTest::newRow("text longer than its column")
            << good + "///offices///Quorvane///44\r\n[F]office,office_name\r\n2," +
                   QString(51, 'x') + "\r\n"
            << "Line 6: the database refused the row: the value of \"office_name\" is longer "
               "than its 50 characters.";
        // Five digits would fit the column; the blank after them makes six characters. Values are
        // therefore not trimmed before they are measured.
        QTest::newRow("blanks count")
            << good + "///offices///Quorvane///44\r\n[F]office,office_phone_ext\r\n2,12345 \r\n"
            << "Line 6: the database refused the row: the value of \"office_phone_ext\" is "
               "longer than its 5 characters.";
        QTest::newRow("key text longer than its column")
            << good + "///security///Quorvane///44\r\n[F]user_id,last_name\r\n" + QString(16, 'u') +
                   ",A\r\n"
            << "Line 6: the database refused the row: the value of \"user_id\" is longer than "
               "its 15 characters.";
    }
    void aBadFileIsRefusedInWords()
    {
        QFETCH(QString, file);
        QFETCH(QString, failure);
        QV_REQUIRE_DB(fresh_->db());
        write(file);
        // The outcome is examined first, then the same file goes through ImportDelimited(), whose
        // box must repeat the same failure. This works because the first attempt stores nothing
        // that could change the second.
        const ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY(!out.ok);
        // Marks a failure that lies in the file's content. It is told in the box titled "Error in
        // File", while a fault of the database goes to the error handler.
        QVERIFY(out.refused);
        QVERIFY2(out.failure.startsWith(failure), qPrintable(out.failure));

        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QVERIFY(!ImportDelimited(file_, ExportTables(5)));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Error in File"));
        QCOMPARE(boxes.texts().value(0), out.failure + " Nothing was imported.");
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
        QCOMPARE(GetSingleValue("select count(*) from security"), QStringLiteral("0"));
        QCOMPARE(GetSingleValue("select count(*) from vendors"), QStringLiteral("0"));
    }

    // A fault of the database, not of the file, still reaches the error
    // handler: the table the file names is missing from the database.
    void aDatabaseFaultReachesTheErrorHandler()
    {
        QV_REQUIRE_DB(fresh_->db());
        write("///offices///Quorvane///44\r\n[F]office,office_name\r\n1,First\r\n");
        QVERIFY(ExecuteSQL("drop table offices"));
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QVERIFY(!ImportDelimited(file_, ExportTables(5)));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.texts().value(0).startsWith("ErrNo: "), qPrintable(boxes.texts().value(0)));
        QVERIFY(boxes.texts().value(0).contains("Line 2: "));
        QVERIFY(boxes.texts().value(0).contains("frmDataIO_ImportDelimited"));
    }

    // The session ended by the server in the middle of an import (as a
    // restart or an administrator ends it): the user gets the one box that
    // every other change meeting the loss gets, and nothing is imported.
    void aLostConnectionIsToldAsEverywhere()
    {
        if (!test::testingPostgres())
            QSKIP("the embedded file is never lost this way");
        QV_REQUIRE_DB(fresh_->db());
        // The server ends the session on the third row it is given.
        QSqlQuery sql(DBConnection());
        // A sequence is not rolled back with its transaction, so the count stays at 3 after the
        // session ends and later inserts do not set the trigger off again. Ending a session is
        // only a signal to it; the sleep holds the row until the signal takes effect.
        for (const char* statement :
             {"create sequence qv_lose_once_count",
              "create function qv_lose_once() returns trigger language plpgsql as $$ "
              "begin if nextval('qv_lose_once_count') = 3 then "
              "perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); "
              "end if; return new; end $$",
              "create trigger qv_lose_once before insert on offices "
              "for each row execute function qv_lose_once()"})
            QVERIFY2(sql.exec(QLatin1String(statement)), qPrintable(sql.lastError().text()));
        // Four rows, so the loss falls on the third, with two rows already given to the server and
        // one still to come.
        write("///offices///Quorvane///44\r\n[F]office,office_name\r\n1,A\r\n2,B\r\n3,C\r\n"
              "4,D\r\n");
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QVERIFY(!ImportDelimited(file_, ExportTables(5)));
        QCOMPARE(boxes.boxes().size(), 1);
        const auto lost = boxes.boxes().value(0);
        QCOMPARE(lost.title, QStringLiteral("Database Connection"));
        QVERIFY2(lost.text.startsWith("The connection to the database server was lost and has "
                                      "been opened again"),
                 qPrintable(lost.text));
        // The query needs a working connection, so it also shows that the database was opened
        // again. The first two rows went with the transaction that was never committed.
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
        QVERIFY(!InTransaction());

        // A change of any other window meeting the loss: the same box.
        QCoreApplication::processEvents();
        boxes.answer(vbOK);
        // Set in the handler, so the test fails both when nothing is thrown and when the error
        // carries another number.
        bool told = false;
        try {
            // Opened inside the try block so that it is unwound before the handler runs. The loss
            // thus meets a change in progress, as it did during the import.
            Transaction tx;
            Execute("select pg_terminate_backend(pg_backend_pid()), pg_sleep(5)");
        } catch (const Error& e) {
            told = e.number() == errConnectionLost;
        }
        QVERIFY(told);
        QCOMPARE(boxes.boxes().size(), 2);
        QCOMPARE(boxes.boxes().value(1).title, lost.title);
        QCOMPARE(boxes.boxes().value(1).text, lost.text);
        QCoreApplication::processEvents();
    }

    // A text of its column's length is kept whole; a value of many megabytes,
    // read over several chunks of the file, is refused at its line, quickly
    // and with nothing kept.
    void textLengthsFollowTheSchema()
    {
        QV_REQUIRE_DB(fresh_->db());
        // The last letter takes two bytes in UTF-8, so the text has 50 characters but 51 bytes
        // there. It must fit a column of 50, which shows that characters are counted.
        const QString fifty = QString(49, 'n') + QChar(0xE9); // é: one character
        QString text = "///offices///Quorvane///9\r\n[F]office\toffice_name\toffice_phone_ext\r\n"
                       "1\t" +
                       fifty + "\t12345\r\n";
        write(text);
        ImportOutcome out = ImportFile(file_, ExportTables(5));
        QVERIFY2(out.ok, qPrintable(out.failure));
        QCOMPARE(GetSingleValue("select office_name from offices"), fifty);

        // Clears the row of the first import, so the count of 0 at the end speaks for the second
        // import alone.
        QVERIFY(ExecuteSQL("delete from offices"));
        text += "2\tSecond\t1\r\n3\t" + QString(20 << 20, 'x') + "\t1\r\n4\tFourth\t1\r\n";
        write(text);
        QElapsedTimer clock;
        clock.start();
        out = ImportFile(file_, ExportTables(5));
        QVERIFY(!out.ok);
        QCOMPARE(out.failure, QStringLiteral("Line 5: the database refused the row: the value of "
                                             "\"office_name\" is longer than its 50 characters."));
        // A generous limit of 20 seconds: it catches a reader whose time grows out of proportion
        // to the length of the line, not small differences between machines.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
    }

    // The markers of a header are looked for anywhere in a line, whatever
    // the delimiter; anything short of one is a value like any other, and
    // texts beyond ASCII are stored as the file spells them.
    void rowsReadAsTheirDelimiterSplitsThem_data()
    {
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("failure");
        // Two slashes are one short of the marker, "[F " is not closed, and "[f]" in small letters
        // does not count as a field marker, so the line stays a row of three values.
        QTest::newRow("slashes and brackets short of a marker") << 44 << "1,a/b//c,[x] [F [f]] F]"
                                                                << "a/b//c"
                                                                << "[x] [F [f]] F]"
                                                                << "";
        QTest::newRow("texts beyond ASCII")
            << 9 << QStringLiteral("1\t\u20acuro caf\u00e9\t\u201cq\u201d \u00ff")
            << QStringLiteral("\u20acuro caf\u00e9") << QStringLiteral("\u201cq\u201d \u00ff")
            << "";
        QTest::newRow("a slash as the delimiter") << 47 << "1/a/b"
                                                  << "a"
                                                  << "b"
                                                  << "";
        // Two slashes are two delimiters with an empty value between them. With a third, as in
        // "1///b" further down, the line is taken for a header and refused.
        QTest::newRow("a slash delimiter around an empty value") << 47 << "1//b"
                                                                 << ""
                                                                 << "b"
                                                                 << "";
        QTest::newRow("empty values at the end") << 44 << "1,,"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("a header marker at the end of a row") << 44 << "1,a,b///"
                                                             << ""
                                                             << ""
                                                             << "Line 3: this is no table header";
        QTest::newRow("a header marker of slashes that are the delimiter")
            << 47 << "1///b"
            << ""
            << ""
            << "Line 3: this is no table header";
        // The marker turns the whole line into field names although it stands in the middle, so
        // the complaint is about the first of them, "1", and not about a row.
        QTest::newRow("a field marker inside a row")
            << 44 << "1,a[F]b"
            << ""
            << ""
            << "Line 3: the table \"offices\" has no column \"1\"";
    }
    void rowsReadAsTheirDelimiterSplitsThem()
    {
        QFETCH(int, delimiter);
        QFETCH(QString, row);
        QFETCH(QString, name);
        QFETCH(QString, remarks);
        QFETCH(QString, failure);
        QV_REQUIRE_DB(fresh_->db());
        // The case gives the delimiter as a number, which goes into the header as digits and
        // between the field names as the character itself.
        const QChar d(delimiter);
        QFile f(file_);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Export files are written in the Windows code page.
        QStringEncoder cp1252("windows-1252");
        f.write(cp1252.encode(QStringLiteral("///offices///Quorvane///%1\r\n"
                                             "[F]office%2office_name%2remarks\r\n")
                                  .arg(delimiter)
                                  .arg(d) +
                              row + QStringLiteral("\r\n")));
        // A character the code page lacks would have been replaced without a word; this makes sure
        // that the file holds the text the case asks for.
        QVERIFY(!cp1252.hasError());
        f.close();
        const ImportOutcome out = ImportFile(file_, ExportTables(5));
        if (!failure.isEmpty()) {
            QVERIFY(!out.ok);
            QVERIFY2(out.failure.startsWith(failure), qPrintable(out.failure));
            QCOMPARE(GetSingleValue("select count(*) from offices"), QStringLiteral("0"));
            return;
        }
        QVERIFY2(out.ok, qPrintable(out.failure));
        QCOMPARE(out.rowsAdded, 1);
        RecordSetPtr rs = OpenStatic("select office_name, remarks from offices");
        QVERIFY(!rs->eof());
        QCOMPARE(rs->value(0).toString(), name);
        QCOMPARE(rs->value(1).toString(), remarks);
        // An empty text stays text.
        QVERIFY(!rs->value(0).isNull());
        QVERIFY(!rs->value(1).isNull());
    }

    // A value that does not fit its column's type costs that value, not the row: "soon" is no date
    // and "much" no number, so the row is stored with two Nulls and the import still succeeds.
    void valuesOfTheWrongKindAreLeftOutAndCounted()
    {
        QV_REQUIRE_DB(fresh_->db());
        write("///payments///Quorvane///9\r\n"
              "[F]payment_number\tpayment_for\tpayment_date\tpayment_amount\r\n"
              "9\tok\t3/1/2024\t12\r\n"
              "\r\n"
              "9\tbad\tsoon\tmuch\r\n");
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QVERIFY(ImportDelimited(file_, ExportTables(5)));
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("Values Left Out"));
        QVERIFY2(boxes.texts().value(0).startsWith("2 value(s)") &&
                     boxes.texts().value(0).endsWith("the first on line 5."),
                 qPrintable(boxes.texts().value(0)));
        QCOMPARE(GetSingleValue("select count(*) from payments where payment_date is null and "
                                "payment_amount is null and payment_for = 'bad'"),
                 QStringLiteral("1"));
    }

    // Needs no table of the database: the missing file is told in a box of its own and
    // ImportDelimited() returns false.
    void aMissingFileIsSaidSo()
    {
        test::ScriptedMessages boxes;
        boxes.answer(vbOK);
        QVERIFY(!ImportDelimited(fresh_->folder().file("none.tab"), ExportTables(5)));
        QCOMPARE(boxes.texts(), QStringList{"File not found.  Please select a valid file."});
        QCOMPARE(boxes.boxes().value(0).title, QStringLiteral("File Not Found"));
    }

private:
    // Replaces whatever file_ held. Texts must stay within Latin-1, as other characters would be
    // lost in the encoding. The file is closed, and so flushed, when the function returns, before
    // the import opens it.
    void write(const QString& text)
    {
        QFile f(file_);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }

    std::unique_ptr<test::FreshDatabase> fresh_;
    // Set anew by init() to a path in the folder of the current database. No file exists there
    // until the test writes or exports one.
    QString file_;
};

// Provides main() and runs the private slots as tests, each paired with the _data slot of the same
// name where there is one.
QTEST_MAIN(tst_import)
#include "tst_import.moc"
