// The input controls' values written into a real row and read back, on the
// engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/MemoInput.h"
#include "toolkit/inputs/PhoneInput.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTest>

using namespace qv;

// The tests share one database, and Qt Test runs them in the order they are declared. Each works
// on a vendor number of its own (1, 2 and 3), so a row left by one test does not disturb the next.
class tst_inputs_db : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void valuesRoundTrip();
    void dateWithTimeIsSavedWithoutIt();
    void emptyInputsStoreNull();

private:
    RecordSetPtr vendor(int number);
    // Declared ahead of db_, which is built from it; members are destroyed in reverse order, so
    // the database goes first either way.
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
};

void tst_inputs_db::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
    QV_REQUIRE_DB(*db_);
}

void tst_inputs_db::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

// The record set also comes back when no row matches: valuesRoundTrip opens it for vendor 1 before
// that row exists and then calls addNew. Callers that need an existing row check eof() first.
RecordSetPtr tst_inputs_db::vendor(int number)
{
    return BuildRecordSet(QStringLiteral("select * from vendors where vendor_number = ") +
                              QString::number(number),
                          false, false, true, QStringLiteral("vendors"));
}

void tst_inputs_db::valuesRoundTrip()
{
    QLineEdit name;
    MemoInput remarks;
    DateInput started;
    PhoneInput phone;
    LookupCombo status;
    // Label and stored number are split by the tab. Index 1, selected below, is therefore Pending,
    // with 7 behind it.
    for (const char* row : {" \t-1", "Pending\t7", "Active\t8"})
        status.addRow(QString::fromLatin1(row));

    // The apostrophe, the line break in the remarks and the leap day are values that careless
    // quoting or date parsing would spoil.
    name.setText("O'Brien Supply");
    remarks.setText("First line\nsecond line");
    started.setText("02/29/2024");
    phone.setText("(555) 123-4567");
    status.setSelectedIndex(1);

    RecordSetPtr rs = vendor(1);
    QVERIFY(rs);
    rs->addNew();
    rs->setValue("vendor_number", 1);
    rs->setValue("vendor_name", name.text());
    rs->setValue("remarks", remarks.text());
    rs->setValue("date_started", started.fieldValue());
    rs->setValue("vendor_phone", phone.fieldValue());
    rs->setValue("status", status.fieldValue());
    rs->update();

    // There is no where clause, so this relies on vendor 1 being the only row. A test that inserts
    // vendors must not be declared before this one.
    QCOMPARE(GetSingleValue("select vendor_phone from vendors"), QStringLiteral("5551234567"));

    RecordSetPtr back = vendor(1);
    QVERIFY(back && !back->eof());
    QLineEdit name2;
    DateInput started2;
    PhoneInput phone2;
    LookupCombo status2;
    // The second combo needs the same rows before setFieldValue, or the stored number would have
    // no label to show.
    for (const char* row : {" \t-1", "Pending\t7", "Active\t8"})
        status2.addRow(QString::fromLatin1(row));
    name2.setText(GetFieldValue(*back, "vendor_name", false));
    QVERIFY(started2.setFieldValue(back->value("date_started")));
    phone2.setFieldValue(back->value("vendor_phone"));
    status2.setFieldValue(back->value("status"));
    QCOMPARE(name2.text(), QStringLiteral("O'Brien Supply"));
    QCOMPARE(GetFieldValue(*back, "remarks", false), QStringLiteral("First line\nsecond line"));
    QCOMPARE(started2.text(), QStringLiteral("02/29/2024"));
    // The display form is built from the stored digits, so the parentheses typed above do not
    // return.
    QCOMPARE(phone2.text(), QStringLiteral("555-123-4567"));
    QCOMPARE(status2.text(), QStringLiteral("Pending"));
}

void tst_inputs_db::dateWithTimeIsSavedWithoutIt()
{
    // Plain SQL puts a time of day into the column, which the date control itself would not write.
    Execute("insert into vendors (vendor_number, vendor_name, date_ended) values (2, 'Timed', "
            "'2024-05-06 13:45:00')");
    RecordSetPtr rs = vendor(2);
    QVERIFY(rs && !rs->eof());
    DateInput ended;
    QVERIFY(ended.setFieldValue(rs->value("date_ended")));
    QCOMPARE(ended.text(), QStringLiteral("05/06/2024"));
    // Nothing is edited in between: loading the value and saving it is enough to turn 13:45 into
    // midnight.
    rs->setValue("date_ended", ended.fieldValue());
    rs->update();
    RecordSetPtr back = vendor(2);
    const QDateTime stored = back->value("date_ended").toDateTime();
    QCOMPARE(stored.date(), QDate(2024, 5, 6));
    QCOMPARE(stored.time(), QTime(0, 0));
}

void tst_inputs_db::emptyInputsStoreNull()
{
    // The three columns start out filled, so a null found at the end must come from the update.
    Execute("insert into vendors (vendor_number, vendor_name, date_started, vendor_phone, status) "
            "values (3, 'Full', '2024-01-02 00:00:00', '5550001111', 7)");
    DateInput started;
    PhoneInput phone;
    LookupCombo status;
    status.addRow(" \t-1");
    // Text that is present but no valid date has to give null, just like the blank phone below.
    started.setText("13/45/2024"); // no date
    phone.setText("  ");
    RecordSetPtr rs = vendor(3);
    QVERIFY(rs && !rs->eof());
    rs->setValue("date_started", started.fieldValue());
    rs->setValue("vendor_phone", phone.fieldValue());
    rs->setValue("status", status.fieldValue());
    rs->update();
    // The count is 1 only if all three columns are null; a single one left filled makes it 0.
    QCOMPARE(GetSingleValue("select count(*) from vendors where vendor_number = 3 and "
                            "date_started is null and vendor_phone is null and status is null"),
             QStringLiteral("1"));
}

QTEST_MAIN(tst_inputs_db)
#include "tst_inputs_db.moc"
