/*
 * Runs ExportCommaSeperatedFile against a new test database and checks the exact bytes in the
 * output file, the progress reported and what happens on failure. Tests insert rows with
 * ExecuteSQL, export them and read the file back raw. An export adds its block to what the file
 * already holds, so the output path lies in the folder of the database made for that test, and
 * nothing is carried over.
 */
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Export.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace qv;

namespace
{
// Keeps the last value passed to each setter. The numbers start at -1, so a 0 or more shows that
// the export did set them.
struct Progress : ExportProgress {
    void setMaximum(int m) override { maximum = m; }
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override { visible = v; }
    void setStatus(const QString& t) override { status = t; }
    int maximum = -1, value = -1;
    bool visible = false;
    QString status;
};
} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        fresh_ = std::make_unique<test::FreshDatabase>();
        out_ = fresh_->folder().file("export.txt");
    }
    void cleanup() { fresh_.reset(); }

    void emptyTableWritesNothing()
    {
        QV_REQUIRE_DB(fresh_->db());
        Progress p;
        // An empty table counts as success: the call returns true, leaves no file behind and tells
        // the user through the status text alone.
        QVERIFY(ExportCommaSeperatedFile("offices", out_, ",", nullptr, &p));
        QVERIFY(!QFile::exists(out_));
        QCOMPARE(p.status, QStringLiteral("Table [offices] currently has no records."));
        QVERIFY(p.visible);
    }

    void blocksAndValueRules()
    {
        QV_REQUIRE_DB(fresh_->db());
        // The comma in the value is the delimiter of the first export, so it is written as a
        // blank. With the blank already there, "Main, North" becomes "Main  North" with two.
        QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type, description) "
                           "values (1, 3, 'Main, North')"));
        // The description is left null and comes out as an empty field, so the line reads "2,4,"
        // with nothing after the last comma.
        QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type) values (2, 4)"));
        QVERIFY(
            ExecuteSQL("insert into accounting_periods (accounting_period, period_name, remarks) "
                       "values (7, 'caf\u00e9', 'a\r\nb')"));
        Progress p;
        QVERIFY(ExportCommaSeperatedFile("lookup_table", out_, ",", nullptr, &p));
        QCOMPARE(p.status, QStringLiteral("Exporting [lookup_table] records ... please wait"));
        // Two rows were inserted, and the bar must end at its maximum.
        QCOMPARE(p.maximum, 2);
        QCOMPARE(p.value, 2);
        const QStringList fields{"period_name", "accounting_period", "REMARKS"};
        // The number that closes a block's head line is the character code of the delimiter: 44
        // for the comma above, 9 for the tab here. The text is written in the ANSI code page, so
        // the accented letter is the single byte E9.
        QVERIFY(ExportCommaSeperatedFile("accounting_periods", out_, "\t", &fields));
        QFile f(out_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Column order is the table's; a name in other letter case is not
        // exported; the table's last column is not among them, so every line
        // ends with the delimiter; CR LF inside a value becomes a blank.
        QCOMPARE(f.readAll(), QByteArray("///lookup_table///Quorvane///44\r\n"
                                         "[F]record_no,lookup_type,description\r\n"
                                         "1,3,Main  North\r\n"
                                         "2,4,\r\n"
                                         "///accounting_periods///Quorvane///9\r\n"
                                         "[F]accounting_period\tperiod_name\t\r\n"
                                         "7\tcaf\xe9\t\r\n"));
    }

    void missingTableFails()
    {
        QV_REQUIRE_DB(fresh_->db());
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        QVERIFY(!ExportCommaSeperatedFile("no_such_table", out_, ","));
        // The box must name the routine that failed; the export itself reports the error and
        // returns false instead of letting it out.
        QVERIFY(msgs.boxes()[0].text.contains("modDatabase-ExportCommaSeperatedFile"));
        QVERIFY(!QFile::exists(out_));
    }

    // A full disk while a table is appended: the file keeps exactly the
    // blocks it held, and the one box names the file.
    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::newRow("first byte") << qint64(0);
        QTest::newRow("mid-block") << qint64(20);
    }
    void fullDiskKeepsTheFile()
    {
        QFETCH(qint64, after);
        QV_REQUIRE_DB(fresh_->db());
        QVERIFY(ExecuteSQL("insert into lookup_table (record_no, lookup_type, description) "
                           "values (1, 3, 'Main')"));
        // A good export comes first, so the file holds a block that the failed one must leave
        // untouched.
        QVERIFY(ExportCommaSeperatedFile("lookup_table", out_, ","));
        QFile f(out_);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        test::ScriptedMessages msgs;
        msgs.answer(vbOK);
        injectWriteFault(QStringLiteral("export.txt"), after);
        const bool ok = ExportCommaSeperatedFile("lookup_table", out_, ",");
        // Cleared before any check, as a failed check returns at once and would leave the fault
        // set for the next row.
        clearWriteFault();
        QVERIFY(!ok);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QCOMPARE(msgs.boxes().size(), 1);
        // The path is compared with the platform's own separators, as the message shows it that
        // way.
        QVERIFY2(
            msgs.boxes()[0].text.contains(QStringLiteral("The file \"%1\" could not be written: No "
                                                         "space left on device.")
                                              .arg(QDir::toNativeSeparators(out_))),
            qPrintable(msgs.boxes()[0].text));
    }

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
    QString out_;
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
