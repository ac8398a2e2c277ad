// The compact rows of long lists: every kind of value reads back as it went
// in, a row read from the engine under test shows exactly what its values
// show, and a long list read from it sorts, finds and selects every row.

#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/RowCells.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"

#include <QDate>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QTest>

#include <limits>
#include <thread>

using namespace qv;

namespace
{

// A row read back from the audit trail: its number, its time and its table
// name, as a list reads them.
const QString kRead =
    QStringLiteral("select audit_record_no, date_time, table_name from audit_trail");

void addAuditRow(int number, const QDateTime& when, const QVariant& name)
{
    QVERIFY(ExecuteSQL(
        QStringLiteral("insert into audit_trail (audit_record_no, date_time, table_name) "
                       "values (%1, %2, %3)")
            .arg(number)
            .arg(when.isValid() ? Sql::timestamp(when) : QStringLiteral("null"))
            .arg(name.isNull() ? QStringLiteral("null") : Sql::quote(name.toString()))));
}

} // namespace

class tst_RowCells : public QObject
{
    Q_OBJECT

private slots:
    void init() { fresh_ = std::make_unique<test::FreshDatabase>(); }
    void cleanup() { fresh_.reset(); }

    void everyKindOfValueReadsBackAsItWentIn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("null") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("quotes") << QVariant(QStringLiteral("O'Brien said \"hi\""));
        QTest::newRow("non-ASCII") << QVariant(QStringLiteral("Zoë – 東京 😀 ñ"));
        QTest::newRow("ASCII then not") << QVariant(QStringLiteral("abc\u00e9"));
        QTest::newRow("line break") << QVariant(QStringLiteral("one\r\ntwo\ttab"));
        QTest::newRow("small number") << QVariant(qlonglong(-7));
        QTest::newRow("16-bit") << QVariant(qlonglong(30000));
        QTest::newRow("32-bit") << QVariant(qlonglong(-2000000000));
        QTest::newRow("64-bit") << QVariant(std::numeric_limits<qlonglong>::min());
        QTest::newRow("real") << QVariant(1234.5);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("invalid date") << QVariant(QDate());
        QTest::newRow("local time") << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
        QTest::newRow("UTC time") << QVariant(QDateTime(QDate(2024, 3, 9), QTime(0, 0), Qt::UTC));
        QTest::newRow("offset time")
            << QVariant(QDateTime(QDate(2024, 3, 9), QTime(8, 30), Qt::OffsetFromUTC, -18000));
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("texts") << QVariant(
            QStringList{QString(), QStringLiteral("x,y"), QStringLiteral("ü")});
        QTest::newRow("no texts") << QVariant(QStringList{});
    }
    void everyKindOfValueReadsBackAsItWentIn()
    {
        QFETCH(QVariant, value);
        // Between other values, so that a wrong end shows in a neighbour.
        RowCells cells{QStringLiteral("before"), value, qlonglong(42)};
        QCOMPARE(cells.size(), std::size_t(3));
        const QVariant back = cells.at(1);
        QCOMPARE(back.isValid(), value.isValid());
        QCOMPARE(back.isNull(), value.isNull());
        if (!value.isNull()) {
            QCOMPARE(back, value);
            QCOMPARE(cells.text(1), TextForm(value));
        } else {
            QVERIFY(cells.text(1).isEmpty());
        }
        QCOMPARE(cells.at(0), QVariant(QStringLiteral("before")));
        QCOMPARE(cells.at(2), QVariant(qlonglong(42)));
        QVERIFY(!cells.at(3).isValid());

        // Copies and moves keep it; the moved-from row is empty and usable.
        RowCells copy = cells;
        QCOMPARE(copy.at(1), back);
        RowCells moved = std::move(copy);
        QCOMPARE(moved.at(1), back);
        QCOMPARE(copy.size(), std::size_t(0)); // NOLINT: moved from on purpose
        QVERIFY(copy.text(0).isEmpty());
        copy = moved;
        moved = RowCells();
        QCOMPARE(copy.at(1), back);
        QVERIFY(moved.empty());

        // A change elsewhere keeps it.
        copy.set(5, QStringLiteral("later"));
        QCOMPARE(copy.size(), std::size_t(6));
        QCOMPARE(copy.at(1), back);
        QVERIFY(!copy.at(4).isValid());
        QCOMPARE(copy.text(5), QStringLiteral("later"));
        copy.resize(2);
        QCOMPARE(copy.at(1), back);
        QCOMPARE(copy.size(), std::size_t(2));
    }

    void aRowOfMoreThan64KbKeepsEveryValue()
    {
        const QString big(70000, QLatin1Char('x'));
        RowCells cells{big, QStringLiteral("tail"), 3.25};
        QCOMPARE(cells.text(0), big);
        QCOMPARE(cells.text(1), QStringLiteral("tail"));
        QCOMPARE(cells.at(2), QVariant(3.25));
    }

    // A row's block belongs to the row alone: rows made in a thread that has
    // ended, kept in a list that is cleared, or copied out of it, read back
    // and free themselves in any order.
    void rowsOutliveTheThreadAndTheListThatMadeThem()
    {
        std::vector<RowListRow> rows;
        std::thread maker([&rows] {
            for (int i = 0; i < 20000; ++i)
                rows.push_back(
                    RowListRow{QString(), RowCells{QString::number(i), qlonglong(i) * 3}, -1});
        });
        maker.join();
        RowListModel model;
        model.setColumns({{QStringLiteral("A")}, {QStringLiteral("B")}});
        model.setRows(std::move(rows));
        const RowListRow kept = model.row(12345);
        for (int i = 0; i < 10000; ++i)
            model.removeRow(model.size() - 1);
        QCOMPARE(model.size(), 10000);
        QCOMPARE(model.text(9999, 1), QString::number(9999 * 3));
        model.clear();
        QCOMPARE(kept.cells.text(0), QStringLiteral("12345"));
        QCOMPARE(kept.cells.at(1), QVariant(qlonglong(12345) * 3));
    }

    // A row read from the engine under test holds what the record set's
    // values hold, and shows the same text, byte for byte.
    void aRowReadFromTheDatabaseShowsItsValuesExactly_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("quotes") << QVariant(QStringLiteral("O'Brien's \"best\""))
                                << QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7));
        QTest::newRow("non-ASCII") << QVariant(QStringLiteral("Zoë – 東京 😀"))
                                   << QDateTime(QDate(2023, 12, 31), QTime(0, 0));
        QTest::newRow("empty") << QVariant(QStringLiteral(""))
                               << QDateTime(QDate(2000, 1, 1), QTime(23, 59, 59));
        QTest::newRow("blanks around")
            << QVariant(QStringLiteral("  two  ")) << QDateTime(QDate(1999, 7, 4), QTime(9, 0));
        QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << QDateTime();
    }
    void aRowReadFromTheDatabaseShowsItsValuesExactly()
    {
        QV_REQUIRE_DB(fresh_->db());
        QFETCH(QVariant, name);
        QFETCH(QDateTime, when);
        addAuditRow(7, when, name);
        RecordSetPtr rs = BuildRecordSet(kRead, true);
        QVERIFY(rs && !rs->eof());
        // The row first, straight from the engine where it can be; then the
        // same row's values as the record set gives them.
        RowListModel model;
        model.setColumns(
            {{QStringLiteral("No")}, {QStringLiteral("When")}, {QStringLiteral("Name")}});
        std::vector<RowListRow> rows;
        rows.push_back(RowOfRecord(*rs, QStringLiteral("k")));
        const RowCells& cells = rows.back().cells;
        QCOMPARE(cells.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) {
            const QVariant v = rs->value(i);
            QCOMPARE(cells.at(std::size_t(i)).isNull(), v.isNull());
            if (!v.isNull())
                QCOMPARE(cells.at(std::size_t(i)), v);
            QCOMPARE(cells.text(std::size_t(i)), v.isNull() ? QString() : TextForm(v));
        }
        model.setRows(std::move(rows));
        QCOMPARE(model.text(0, 0), QStringLiteral("7"));
        QCOMPARE(model.text(0, 2), name.isNull() ? QString() : name.toString());
        QCOMPARE(model.text(0, 1), when.isValid() ? TextForm(when) : QString());
        QCOMPARE(model.key(0), QStringLiteral("k"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), model.text(0, 2));
    }

    // Many rows read from the engine under test: every one listed, sorted
    // by number, by date and by text, found by its key and selected by
    // "select all".
    void aLongListReadFromTheDatabaseSortsFindsAndSelectsEveryRow()
    {
        QV_REQUIRE_DB(fresh_->db());
        const int count = 3000;
        {
            Transaction tx;
            for (int i = 0; i < count; ++i) {
                // Numbers and times in an order of their own; names that
                // sort otherwise as text than as numbers.
                const int n = (i * 7919) % count + 1;
                addAuditRow(n, QDateTime(QDate(2020, 1, 1).addDays(count - n), QTime(n % 24, 0)),
                            i % 10 == 0 ? QVariant(QStringLiteral("Ärger %1").arg(n))
                                        : QVariant(QStringLiteral("name %1").arg(n)));
            }
            tx.commit();
        }
        RecordSetPtr rs = BuildRecordSet(kRead, true);
        QVERIFY(rs);
        RowListView view;
        RowListModel& model = *view.rows();
        RowListColumn number{QStringLiteral("No"), Qt::AlignRight, SortAs::Number};
        RowListColumn when{QStringLiteral("When"), Qt::AlignLeft, SortAs::Date};
        RowListColumn name{QStringLiteral("Name"), Qt::AlignLeft, SortAs::TextNoCase};
        model.setColumns({number, when, name});
        model.setKeyColumn(0);
        model.setRows(RowsOfRecords(*rs));
        QCOMPARE(model.size(), count);

        model.sort(0, Qt::AscendingOrder);
        for (int i = 0; i < count; ++i)
            QCOMPARE(model.text(i, 0), QString::number(i + 1));
        // Later numbers have earlier days.
        model.sort(1, Qt::AscendingOrder);
        QCOMPARE(model.text(0, 0), QString::number(count));
        QCOMPARE(model.text(count - 1, 0), QStringLiteral("1"));
        // By text without regard to case: "name 10" before "name 2", and
        // the non-ASCII names after every "name".
        model.sort(2, Qt::AscendingOrder);
        QStringList shown;
        for (int i = 0; i < count; ++i)
            shown << model.text(i, 2);
        QStringList expected = shown;
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(shown, expected);
        QVERIFY(shown.front().startsWith(QStringLiteral("name ")));
        QVERIFY(shown.back().startsWith(QStringLiteral("Ärger ")));

        const int at = model.findKey(QStringLiteral("1234"));
        QVERIFY(at >= 0);
        QCOMPARE(model.text(at, 0), QStringLiteral("1234"));
        QCOMPARE(model.findKey(QStringLiteral("01234")), -1);
        QCOMPARE(model.findKey(QStringLiteral("99999")), -1);
        QVERIFY(view.selectKey(QStringLiteral("17")));
        QCOMPARE(view.currentKey(), QStringLiteral("17"));

        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.selectAll();
        QCOMPARE(view.selectionModel()->selectedRows().size(), count);
    }

    // Typing in a list finds the row whose text starts so.
    void typingFindsARowByItsText()
    {
        RowListView view;
        view.rows()->setColumns({{QStringLiteral("Name")}});
        std::vector<RowListRow> rows;
        for (const QString& name : {QStringLiteral("alpha"), QStringLiteral("Bravo"),
                                    QStringLiteral("charlie"), QStringLiteral("Ünique")})
            rows.push_back(RowListRow{name, RowCells{name}, -1});
        view.rows()->setRows(std::move(rows));
        view.keyboardSearch(QStringLiteral("ch"));
        QCOMPARE(view.currentKey(), QStringLiteral("charlie"));
        view.keyboardSearch(QString()); // ends the search
        view.keyboardSearch(QStringLiteral("ü"));
        QCOMPARE(view.currentKey(), QStringLiteral("Ünique"));
    }

private:
    std::unique_ptr<test::FreshDatabase> fresh_;
};

QTEST_MAIN(tst_RowCells)
#include "tst_rowcells.moc"
