// What an editable record set writes back to a stored row: only the columns
// given a value other than the one read. Another user's connection changes a
// column while the row is held; the holder gives that column back as it was
// read, in whatever form a page hands it over, and changes another. Both
// changes stay. Runs on the engine under test.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace qv;

namespace
{

const QString kRow = QStringLiteral("contract_number = 'O''Neil-5' and purchase_order = 'PO-1'");

// The stored row: every column a page writes, of each kind.
const QString kInsert = QStringLiteral(
    "insert into equipment_materials_purchase (contract_number, purchase_order, description, "
    "make, model, date_ordered, due_date, quantity, cost_each, purchase_type, status, "
    "remarks) values ('O''Neil-5', 'PO-1', 'Before', ' Acme ', null, '2004-03-05 00:00:00', "
    "'2004-04-01 00:00:00', 2.5, 12.5, 7, 3, 'one' || %1(13) || %1(10) || 'two')");

QString insertStatement()
{
    return kInsert.arg(test::testingPostgres() ? QStringLiteral("chr") : QStringLiteral("char"));
}

RecordSetPtr openRow()
{
    return BuildRecordSet("select * from equipment_materials_purchase where " + kRow, false, false,
                          true, "equipment_materials_purchase");
}

int countWhere(const QString& condition)
{
    return GetSingleValue("select count(*) from equipment_materials_purchase where " + kRow +
                          " and " + condition)
        .toInt();
}

} // namespace

class tst_recordsetwrites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aColumnGivenBackAsReadKeepsAnotherUsersChange_data();
    void aColumnGivenBackAsReadKeepsAnotherUsersChange();
    void aRowGivenBackWholeWritesNothing();
    void aChangedColumnIsWrittenAndReadBack();

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

void tst_recordsetwrites::init()
{
    fresh_ = std::make_unique<test::FreshDatabase>();
    QV_REQUIRE_DB(fresh_->db());
    QCOMPARE(test::FirstFailing({"delete from equipment_materials_purchase", insertStatement()}),
             QString());
}

void tst_recordsetwrites::cleanup()
{
    fresh_.reset();
}

void tst_recordsetwrites::aColumnGivenBackAsReadKeepsAnotherUsersChange_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("given");     // the value as read, as a page gives it
    QTest::addColumn<QString>("theirs");     // the other user's value, as SQL
    QTest::addColumn<QString>("theirsKept"); // the condition it meets once kept

    QTest::newRow("text without its blanks")
        << "make" << QVariant(QStringLiteral("Acme")) << "'O''Brien'"
        << "make = 'O''Brien'";
    QTest::newRow("text as typed") << "make" << QVariant(QStringLiteral(" Acme ")) << "null"
                                   << "make is null";
    QTest::newRow("none as an empty text") << "model" << QVariant(QStringLiteral("")) << "'X9'"
                                           << "model = 'X9'";
    QTest::newRow("none as one blank") << "model" << QVariant(QStringLiteral(" ")) << "'X9'"
                                       << "model = 'X9'";
    QTest::newRow("none as null") << "model" << QVariant() << "'X9'"
                                  << "model = 'X9'";
    QTest::newRow("date as a date")
        << "date_ordered" << QVariant(QDate(2004, 3, 5)) << "'2005-01-02 00:00:00'"
        << "date_ordered = '2005-01-02 00:00:00'";
    QTest::newRow("date as a date and time")
        << "date_ordered" << QVariant(QDateTime(QDate(2004, 3, 5), QTime(0, 0)))
        << "'2005-01-02 00:00:00'"
        << "date_ordered = '2005-01-02 00:00:00'";
    QTest::newRow("date as the screen shows it")
        << "due_date" << QVariant(QStringLiteral("04/01/2004")) << "null"
        << "due_date is null";
    QTest::newRow("date as stored text")
        << "due_date" << QVariant(QStringLiteral("2004-04-01 00:00:00")) << "'2006-06-06 00:00:00'"
        << "due_date = '2006-06-06 00:00:00'";
    QTest::newRow("number as text") << "quantity" << QVariant(QStringLiteral("2.50")) << "4"
                                    << "quantity = 4";
    QTest::newRow("number as a number") << "quantity" << QVariant(2.5) << "4"
                                        << "quantity = 4";
    QTest::newRow("money as text") << "cost_each" << QVariant(QStringLiteral("12.5000")) << "20"
                                   << "cost_each = 20";
    QTest::newRow("money as a number") << "cost_each" << QVariant(12.5) << "null"
                                       << "cost_each is null";
    QTest::newRow("look-up key as text") << "purchase_type" << QVariant(QStringLiteral("7")) << "8"
                                         << "purchase_type = 8";
    QTest::newRow("look-up key as a decimal") << "status" << QVariant(3.0) << "4"
                                              << "status = 4";
    QTest::newRow("key as read") << "purchase_order" << QVariant(QStringLiteral("PO-1")) << "'PO-1'"
                                 << "purchase_order = 'PO-1'";
    QTest::newRow("memo with its line breaks")
        << "remarks" << QVariant(QStringLiteral("one\r\ntwo")) << "'three'"
        << "remarks = 'three'";
}

void tst_recordsetwrites::aColumnGivenBackAsReadKeepsAnotherUsersChange()
{
    QFETCH(QString, column);
    QFETCH(QVariant, given);
    QFETCH(QString, theirs);
    QFETCH(QString, theirsKept);
    RecordSetPtr rs = openRow();
    QVERIFY(rs && !rs->eof());
    test::OtherUser other;
    QCOMPARE(other.run({"update equipment_materials_purchase set " + column + " = " + theirs +
                        " where " + kRow}),
             QString());
    rs->setValue(column, given);
    rs->setValue("description", QStringLiteral("Mine, O'Hara's"));
    rs->update();
    QCOMPARE(countWhere(theirsKept), 1);
    QCOMPARE(countWhere("description = " + Sql::quote("Mine, O'Hara's")), 1);
}

void tst_recordsetwrites::aRowGivenBackWholeWritesNothing()
{
    // Every column given back as a page gives it, as text, while the other
    // user changes them all: the save changes nothing and ends the edit.
    RecordSetPtr rs = openRow();
    QVERIFY(rs && !rs->eof());
    test::OtherUser other;
    QCOMPARE(other.run({"update equipment_materials_purchase set description = 'Theirs', make = "
                        "'Theirs', model = 'Theirs', date_ordered = '2005-01-02 00:00:00', "
                        "quantity = 4, cost_each = 20, purchase_type = 8, remarks = 'Theirs' "
                        "where " +
                        kRow}),
             QString());
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const QVariant read = rs->value(i);
        rs->setValue(i, read.typeId() == QMetaType::QDateTime
                            ? QVariant(read.toDateTime().toString("MM/dd/yyyy"))
                            : QVariant(read.toString()));
    }
    rs->update();
    QVERIFY(!rs->editing());
    QCOMPARE(countWhere("description = 'Theirs' and make = 'Theirs' and model = 'Theirs' and "
                        "date_ordered = '2005-01-02 00:00:00' and quantity = 4 and cost_each = "
                        "20 and purchase_type = 8 and remarks = 'Theirs'"),
             1);
}

void tst_recordsetwrites::aChangedColumnIsWrittenAndReadBack()
{
    // A column changed and changed back is left alone; one changed (blanks
    // typed around a text too) is written, over the other user's value where
    // both changed it (the later save wins there), and the set holds what it
    // wrote.
    RecordSetPtr rs = openRow();
    QVERIFY(rs && !rs->eof());
    test::OtherUser other;
    QCOMPARE(other.run({"update equipment_materials_purchase set make = 'Theirs', quantity = 4 "
                        "where " +
                        kRow}),
             QString());
    rs->setValue("make", QStringLiteral("Mine"));
    rs->setValue("make", QStringLiteral(" Acme "));
    rs->setValue("quantity", QStringLiteral("3"));
    rs->setValue("due_date", QDate(2004, 4, 2));
    rs->setValue("description", QStringLiteral(" Before "));
    rs->update();
    QCOMPARE(countWhere("make = 'Theirs' and quantity = 3 and due_date = '2004-04-02 00:00:00' "
                        "and description = ' Before '"),
             1);
    QCOMPARE(rs->value("make").toString(), QStringLiteral(" Acme "));
    QCOMPARE(rs->value("quantity").toString(), QStringLiteral("3"));
}

QTEST_MAIN(tst_recordsetwrites)
#include "tst_recordsetwrites.moc"
