// A drop-down list of a long table: filled, shown and searched as the rows
// are shown, at 200,000 rows as at 1,000.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/ComboListView.h"
#include "toolkit/inputs/ComboRows.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>

using namespace qv;

namespace
{

constexpr int kLong = 200000;
constexpr int kShort = 1000;
const QString kLast = QStringLiteral("Zeta O'Brien Supplies");

// The vendors: names in another order than their numbers, one named last
// of all (number count + 1) and one closed (count + 2), which an open
// vendor's list leaves out.
void fillVendors(int count)
{
    const QString n = QString::number(count);
    const QStringList sql = {
        "delete from vendors",
        "insert into vendors (vendor_number, vendor_name) with recursive n(i) as (select 1 union "
        "all select i + 1 from n where i < " +
            n + ") select i, 'Vendor ' || cast(100000 + (i * 7919) % " + n +
            " as varchar(10)) from n",
        "insert into vendors (vendor_number, vendor_name) values (" + QString::number(count + 1) +
            ", " + Sql::quote(kLast) + ")",
        "insert into vendors (vendor_number, vendor_name, date_ended) values (" +
            QString::number(count + 2) + ", 'Closed Vendor', " +
            Sql::date(QDate::currentDate().addDays(-3)) + ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
    // As the server's own upkeep does soon after such a load: its plans
    // then know the table's size.
    if (test::testingPostgres())
        QCOMPARE(test::FirstFailing({"analyze vendors"}), QString());
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

std::size_t heldRows(const LookupCombo& combo)
{
    const ComboRows* rows = combo.tableRows();
    return rows ? rows->rows()->source()->heldRows() : 0;
}

constexpr std::size_t kMostHeld = SqlRowSource::kPageRows * SqlRowSource::kMostPages;

// How long the page's part takes: the list filled and the stored vendor
// shown. The least of a few tries.
qint64 fillMs(int storedKey)
{
    qint64 least = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        LookupCombo combo;
        QElapsedTimer took;
        took.start();
        if (!FillCombo(&combo, QString(), ComboVendors, false))
            return -1;
        combo.setFieldValue(QVariant(storedKey));
        least = std::min(least, took.elapsed());
        if (combo.text() != kLast)
            return -1;
    }
    return least;
}

// The vendor half way down the names, stored in a combo of the long list:
// its place is known only once the list is counted and marked, so it waits
// after the list's rows. Its number; empty when it is not so.
const QString kMiddle = QStringLiteral("Vendor 200000");
QString StoreMiddleVendor(LookupCombo& combo)
{
    const QString middle = GetSingleValue("select vendor_number from vendors where vendor_name = " +
                                          Sql::quote(kMiddle));
    combo.resize(240, combo.sizeHint().height());
    if (middle.isEmpty() || !FillCombo(&combo, QString(), ComboVendors, false))
        return {};
    combo.setFieldValue(QVariant(middle.toInt()));
    const ComboRows* rows = combo.tableRows();
    return rows && rows->heldRow() >= 0 ? middle : QString();
}

// Shows the combo and opens its list; the list, or none.
QAbstractItemView* OpenList(LookupCombo& combo)
{
    combo.show();
    if (!QTest::qWaitForWindowExposed(&combo))
        return nullptr;
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    return QTest::qWaitFor([view] { return view->isVisible(); }) ? view : nullptr;
}

// Letters typed by the test are one text however busy the machine running
// it (a whole suite at once) keeps each from the next, until the guard goes.
auto TypedAsOneText()
{
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(1500);
    return qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
}

// Enter in the open list closes it on the row highlighted.
bool PickHighlighted(QAbstractItemView* view)
{
    QTest::keyClick(view, Qt::Key_Return);
    return QTest::qWaitFor([view] { return !view->isVisible(); });
}

} // namespace

class tst_combotable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fillTimeIsFlat();
    void storedValueShownByKey();
    void typedLettersFindInTheDatabase();
    void popupDrawsTheRowsInSight();
    void storedValueTakesItsPlace();
    void openListFollowsTheStoredValueToItsPlace();
    void storedValueStaysThroughAnotherUsersChange();
    void theChosenVendorStaysWhenRowsAboveItGo_data();
    void theChosenVendorStaysWhenRowsAboveItGo();
    void theHighlightedVendorStaysWhenRowsAroundItChange_data();
    void theHighlightedVendorStaysWhenRowsAroundItChange();
    void copyReadsTheSameTable();
    void listKeepsItsStatementsOrder();
    void aScreenReaderPicksARowAsAClickDoes();
    void rowsAddedAtTheEndKeepAReadersRows();
    void usersAreReadAsShown();
    void theChosenUserStaysAndAReaderPicksAUser();

private:
    void ensureLong();
    std::unique_ptr<test::ProgramFolderFixture> folder_;
    std::unique_ptr<test::TestDatabase> db_;
    std::unique_ptr<test::ScriptedMessages> messages_;
    bool long_ = false;
};

void tst_combotable::initTestCase()
{
    folder_ = std::make_unique<test::ProgramFolderFixture>();
    db_ = std::make_unique<test::TestDatabase>(*folder_);
}

void tst_combotable::cleanupTestCase()
{
    db_.reset();
    folder_.reset();
}

void tst_combotable::init()
{
    QV_REQUIRE_DB(*db_);
    messages_ = std::make_unique<test::ScriptedMessages>();
}

void tst_combotable::cleanup()
{
    if (messages_)
        QCOMPARE(messages_->unanswered(), 0);
    messages_.reset();
}

void tst_combotable::ensureLong()
{
    if (long_ && GetSingleValue("select count(*) from vendors") == QString::number(kLong + 2))
        return;
    fillVendors(kLong);
    long_ = true;
}

void tst_combotable::fillTimeIsFlat()
{
    fillVendors(kShort);
    long_ = false;
    const qint64 shortMs = fillMs(kShort + 1);
    QVERIFY(shortMs >= 0);
    ensureLong();
    const double before = residentMb();
    const qint64 longMs = fillMs(kLong + 1);
    QVERIFY(longMs >= 0);
    qInfo("fill and show the last vendor: %d rows %lld ms, %d rows %lld ms", kShort, shortMs, kLong,
          longMs);
    // Reading the whole list took seconds here; one screenful takes what it
    // takes at a thousand rows.
    QVERIFY2(longMs <= 3 * shortMs + 60, qPrintable(QString::number(longMs)));
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    combo.setFieldValue(QVariant(kLong + 1));
    QVERIFY(heldRows(combo) <= kMostHeld);
    // Nothing close to the table's rows is held.
    QVERIFY2(residentMb() - before < 25, qPrintable(QString::number(residentMb() - before)));
}

void tst_combotable::storedValueShownByKey()
{
    ensureLong();
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    QCOMPARE(combo.rowText(0), QStringLiteral(" "));
    QCOMPARE(combo.rowKey(0), QStringLiteral("-1"));
    // The first rows are the table's in the order of their names.
    const QString first = GetSingleValue(
        "select vendor_number from vendors where date_ended is null order by vendor_name limit 1");
    QCOMPARE(combo.rowKey(1), first);
    QCOMPARE(combo.rowText(1), QStringLiteral("Vendor 100000"));

    // The last vendor of all, before anything below the first rows is read.
    combo.setFieldValue(QVariant(kLong + 1));
    QCOMPARE(combo.text(), kLast);
    QCOMPARE(combo.fieldValue(), QVariant(QString::number(kLong + 1)));
    QCOMPARE(GetComboValue(&combo), QString::number(kLong + 1));
    QCOMPARE(combo.currentText(), kLast);
    // One far down by its name's order, given as the refill gives it.
    const QString named =
        GetSingleValue("select vendor_number from vendors where vendor_name = 'Vendor 190000'");
    QVERIFY(SetComboValue(&combo, named));
    QCOMPARE(combo.text(), QStringLiteral("Vendor 190000"));
    QCOMPARE(GetComboValue(&combo), named);
    QCOMPARE(combo.keyOfText(QStringLiteral("Vendor 190000")), named);
    // A closed vendor is kept, not shown, as in the list held whole.
    combo.setFieldValue(QVariant(kLong + 2));
    QCOMPARE(combo.selectedIndex(), 0);
    QCOMPARE(combo.fieldValue(), QVariant(QString::number(kLong + 2)));
    combo.clearValue();
    QCOMPARE(combo.fieldValue(), QVariant());
    QVERIFY(heldRows(combo) <= kMostHeld);
}

void tst_combotable::typedLettersFindInTheDatabase()
{
    ensureLong();
    LookupCombo combo;
    combo.setCaption(QStringLiteral("Vendor:"));
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy changed(&combo, &LookupCombo::changed);
    const auto restore = TypedAsOneText();
    QElapsedTimer took;
    took.start();
    // While the list is still counted: the row is found by its name alone,
    // without counting the rows before it.
    QVERIFY(combo.tableRows()->rows()->source()->counting());
    QTest::keyClicks(&combo, QStringLiteral("zet"));
    QCOMPARE(combo.text(), kLast);
    QCOMPARE(GetComboValue(&combo), QString::number(kLong + 1));
    QVERIFY(changed.count() >= 1);
    QVERIFY(combo.rowCount() < kLong);
    // Typed again from there: the next row in the list's order that begins
    // with the letters, from the top past the last.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&combo, QStringLiteral("Vendor 1000"));
    QCOMPARE(combo.text(), QStringLiteral("Vendor 100000"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&combo, QStringLiteral("Vendor 2999"));
    QCOMPARE(combo.text(), QStringLiteral("Vendor 299900"));
    qInfo("typed letters found in %lld ms", took.elapsed());
    QVERIFY(heldRows(combo) <= kMostHeld);
}

void tst_combotable::popupDrawsTheRowsInSight()
{
    ensureLong();
    LookupCombo combo;
    combo.resize(240, combo.sizeHint().height());
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    combo.setFieldValue(QVariant(kLong + 1));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QElapsedTimer took;
    took.start();
    combo.showPopup();
    QAbstractItemView* view = combo.view();
    QTRY_VERIFY(view->isVisible());
    const qint64 openMs = took.elapsed();
    qInfo("drop-down opened in %lld ms", openMs);
    QVERIFY2(openMs < 1000, qPrintable(QString::number(openMs)));
    // The stored vendor is the current row, in sight.
    QCOMPARE(view->currentIndex().data(ComboRows::KeyRole).toString(), QString::number(kLong + 1));
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));

    // Home shows the first rows, each drawn with its text.
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->currentIndex().row(), 0);
    const QModelIndex second = view->model()->index(1, 0);
    QCOMPARE(second.data().toString(), QStringLiteral("Vendor 100000"));
    const QImage image = view->viewport()->grab().toImage();
    const QRect band = view->visualRect(second);
    QVERIFY(!band.isEmpty() && band.bottom() < image.height());
    const QRgb background = image.pixel(image.width() - 2, band.center().y());
    int inked = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = 0; x < std::min(image.width(), 120); ++x)
            if (qGray(image.pixel(x, y)) + 60 < qGray(background))
                ++inked;
    QVERIFY2(inked > 20, qPrintable(QString::number(inked)));

    // Letters typed in the open list find their row; Enter picks it.
    QTest::keyClicks(view, QStringLiteral("zet"));
    QCOMPARE(view->currentIndex().data(ComboRows::ShownRole).toString(), kLast);
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo.selectedIndex(), 2);
    QCOMPARE(combo.text(), combo.rowText(2));
    QVERIFY(combo.text().startsWith(QStringLiteral("Vendor 1000")));
    QVERIFY(heldRows(combo) <= kMostHeld);
}

void tst_combotable::storedValueTakesItsPlace()
{
    ensureLong();
    LookupCombo combo;
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    combo.setFieldValue(QVariant(kLong + 1));
    ComboRows* rows = combo.tableRows();
    QVERIFY(rows);
    QCOMPARE(combo.selectedIndex(), rows->heldRow());
    QSignalSpy changed(&combo, &LookupCombo::changed);
    // Counted and marked while idle, the list places the stored vendor last
    // of its rows, which is no edit.
    QTRY_VERIFY_WITH_TIMEOUT(rows->heldRow() < 0, 60000);
    QCOMPARE(combo.rowCount(), kLong + 2);
    QCOMPARE(combo.selectedIndex(), kLong + 1);
    QCOMPARE(combo.text(), kLast);
    QCOMPARE(changed.count(), 0);
    QVERIFY(heldRows(combo) <= kMostHeld);
}

void tst_combotable::openListFollowsTheStoredValueToItsPlace()
{
    ensureLong();
    LookupCombo combo;
    const QString middle = StoreMiddleVendor(combo);
    QVERIFY(!middle.isEmpty());
    ComboRows* rows = combo.tableRows();
    QAbstractItemView* view = OpenList(combo);
    QVERIFY(view);
    QCOMPARE(view->currentIndex().data(ComboRows::KeyRole).toString(), middle);

    // Placed while the list is open, the stored vendor stays the highlighted
    // row, in sight where it now stands; Enter keeps it.
    QTRY_VERIFY_WITH_TIMEOUT(rows->heldRow() < 0, 60000);
    QVERIFY(view->isVisible());
    QCOMPARE(view->currentIndex().data(ComboRows::KeyRole).toString(), middle);
    QCOMPARE(view->currentIndex().row(), combo.selectedIndex());
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    QSignalSpy changed(&combo, &LookupCombo::changed);
    QVERIFY(PickHighlighted(view));
    QCOMPARE(combo.text(), kMiddle);
    QCOMPARE(changed.count(), 0);
}

// Another user deletes vendors listed above the stored one while the list
// is counted, and the list sees it: it is counted again, and the stored
// vendor is still the one selected, in the open list too, at its place.
void tst_combotable::storedValueStaysThroughAnotherUsersChange()
{
    ensureLong();
    LookupCombo combo;
    QVERIFY(!StoreMiddleVendor(combo).isEmpty());
    ComboRows* rows = combo.tableRows();
    const SqlRowSource* counting = rows->rows()->source();
    QVERIFY(counting->counting());
    long_ = false;
    QCOMPARE(test::FirstFailing({"delete from vendors where vendor_name < 'Vendor 100010'"}),
             QString());
    // As a read of rows the change moved would tell it.
    counting->noteChange();
    QSignalSpy changed(&combo, &LookupCombo::changed);
    QAbstractItemView* view = OpenList(combo);
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(rows->rows()->source() != counting, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(rows->heldRow() < 0, 60000);
    QCOMPARE(combo.rowCount(), kLong + 2 - 10);
    QCOMPARE(combo.text(), kMiddle);
    QCOMPARE(combo.selectedIndex(), 100001 - 10);
    QCOMPARE(view->currentIndex().row(), combo.selectedIndex());
    QVERIFY(PickHighlighted(view));
    QCOMPARE(combo.text(), kMiddle);
    QCOMPARE(changed.count(), 0);
}

void tst_combotable::theChosenVendorStaysWhenRowsAboveItGo_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("chosenGone");
    QTest::newRow("vendors above it go") << 4 << 0 << false;
    QTest::newRow("vendors come above it") << 0 << 3 << false;
    QTest::newRow("some go, others come") << 4 << 2 << false;
    QTest::newRow("it goes with them") << 4 << 0 << true;
}

// Once the list is counted, another user deletes or adds vendors listed just
// above the one the combo shows. Its rows let go for rows far down and read
// again (the open list scrolled away and back) have another vendor at its
// place: the combo still shows and stores the vendor chosen, never that
// neighbour, and the list, counted again, has it at its new place; deleted
// too, the record keeps its number, as a stored value no row has.
void tst_combotable::theChosenVendorStaysWhenRowsAboveItGo()
{
    QFETCH(int, deleted);
    QFETCH(int, added);
    QFETCH(bool, chosenGone);
    constexpr int kVendors = 5000;
    fillVendors(kVendors);
    long_ = false;
    const QString chosen = QStringLiteral("Vendor 100500");
    const QString key = GetSingleValue("select vendor_number from vendors where vendor_name = " +
                                       Sql::quote(chosen));
    LookupCombo combo;
    combo.resize(240, combo.sizeHint().height());
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    combo.setFieldValue(QVariant(key.toInt()));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    ComboRows* rows = combo.tableRows();
    const SqlRowSource* counted = rows->rows()->source();
    QTRY_VERIFY_WITH_TIMEOUT(rows->heldRow() < 0 && !counted->counting() && !counted->marking(),
                             60000);
    const int place = 501;
    QCOMPARE(combo.selectedIndex(), place);
    QCOMPARE(combo.text(), chosen);

    // Vendors from "Vendor 100490" on deleted; vendors added just after
    // "Vendor 100495", named as "Vendor 100495 O'Brien 1" sorts.
    QStringList sql;
    QString gone = QStringLiteral("vendor_name between 'Vendor 100490' and 'Vendor %1'")
                       .arg(100490 + deleted - 1);
    if (chosenGone)
        gone += QStringLiteral(" or vendor_name = ") + Sql::quote(chosen);
    if (deleted > 0)
        sql << "delete from vendors where " + gone;
    for (int i = 1; i <= added; ++i)
        sql << QStringLiteral("insert into vendors (vendor_number, vendor_name) values (%1, %2)")
                   .arg(9000 + i)
                   .arg(Sql::quote(QStringLiteral("Vendor 100495 O'Brien %1").arg(i)));
    test::OtherUser other;
    QCOMPARE(other.run(sql), QString());
    const int shift = added - deleted;
    QSignalSpy changed(&combo, &LookupCombo::changed);
    for (int row = 2001; row < 2001 + 14 * SqlRowSource::kPageRows; row += SqlRowSource::kPageRows)
        QVERIFY(!combo.rowText(row).isEmpty());
    QCOMPARE(combo.rowText(place), chosen);
    QCOMPARE(combo.text(), chosen);
    QCOMPARE(combo.fieldValue(), QVariant(key));

    combo.repaint();
    QTRY_VERIFY_WITH_TIMEOUT(rows->rows()->source() != counted, 60000);
    QCOMPARE(combo.rowCount(), kVendors + 2 + shift - (chosenGone ? 1 : 0));
    QCOMPARE(combo.fieldValue(), QVariant(key));
    QCOMPARE(changed.count(), 0);
    if (chosenGone) {
        QCOMPARE(combo.selectedIndex(), 0);
        QCOMPARE(combo.keptKey(), key);
        return;
    }
    QCOMPARE(combo.selectedIndex(), place + shift);
    QCOMPARE(combo.text(), chosen);
    QCOMPARE(combo.rowText(place), QStringLiteral("Vendor %1").arg(100500 - shift));
}

// The open list's highlighted vendor far down (reached by typed letters),
// another user deletes the three vendors just above it and adds five just
// before it; the user scrolls the open list away and back and presses Enter.
// The highlight is still on the vendor the user reached, and Enter chooses
// that vendor, not the one now read at its place.
void tst_combotable::theHighlightedVendorStaysWhenRowsAroundItChange_data()
{
    // The vendor's place in the list of names (vendor names run from
    // "Vendor 100000" in steps of one).
    QTest::addColumn<int>("at");
    QTest::newRow("far past a mark") << 22346;
    // Past a mark on either engine, whose rows are read on from it.
    QTest::newRow("just past a mark") << 22209;
}

void tst_combotable::theHighlightedVendorStaysWhenRowsAroundItChange()
{
    QFETCH(int, at);
    constexpr int kVendors = 30000;
    fillVendors(kVendors);
    long_ = false;
    const QString highlighted = QStringLiteral("Vendor %1").arg(100000 + at);
    const QString key = GetSingleValue("select vendor_number from vendors where vendor_name = " +
                                       Sql::quote(highlighted));
    LookupCombo combo;
    combo.resize(240, combo.sizeHint().height());
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    ComboRows* rows = combo.tableRows();
    QVERIFY(rows);
    QAbstractItemView* view = OpenList(combo);
    QVERIFY(view);
    const SqlRowSource* counted = rows->rows()->source();
    QTRY_VERIFY_WITH_TIMEOUT(!counted->counting() && !counted->marking(), 60000);
    {
        const auto restore = TypedAsOneText();
        QTest::keyClicks(view, highlighted);
    }
    const int place = 1 + at;
    QTRY_COMPARE_WITH_TIMEOUT(view->currentIndex().row(), place, 20000);
    QCOMPARE(view->currentIndex().data().toString(), highlighted);

    QStringList sql{QStringLiteral("delete from vendors where vendor_name in ('Vendor %1', "
                                   "'Vendor %2', 'Vendor %3')")
                        .arg(100000 + at - 3)
                        .arg(100000 + at - 2)
                        .arg(100000 + at - 1)};
    for (int i = 1; i <= 5; ++i)
        sql << QStringLiteral("insert into vendors (vendor_number, vendor_name) values (%1, %2)")
                   .arg(90000 + i)
                   .arg(Sql::quote(
                       QStringLiteral("Vendor %1 O'Brien %2").arg(100000 + at - 1).arg(i)));
    test::OtherUser other;
    QCOMPARE(other.run(sql), QString());
    // The open list scrolled to the top (its rows far down let go), and back.
    view->scrollToTop();
    for (int row = 1; row < 1 + 14 * SqlRowSource::kPageRows; row += SqlRowSource::kPageRows)
        QVERIFY(!combo.rowText(row).isEmpty());
    view->scrollTo(view->currentIndex());
    for (int row = place - 20; row <= place + 20; ++row)
        QVERIFY(!combo.rowText(row).isEmpty());
    QCOMPARE(view->currentIndex().data().toString(), highlighted);
    QVERIFY(PickHighlighted(view));
    QCOMPARE(combo.text(), highlighted);
    QCOMPARE(GetComboValue(&combo), key);
}

void tst_combotable::copyReadsTheSameTable()
{
    ensureLong();
    LookupCombo source;
    QVERIFY(FillCombo(&source, QString(), ComboVendors, false));
    LookupCombo copy;
    QVERIFY(FillComboFromCombo(&copy, &source));
    QVERIFY(copy.tableRows());
    QCOMPARE(copy.rowText(1), source.rowText(1));
    QVERIFY(SetComboValue(&copy, QString::number(kLong + 1)));
    QCOMPARE(copy.text(), kLast);
    // A list given rows of its own holds them again.
    copy.clearRows();
    copy.addRow(QStringLiteral("Alpha"), QStringLiteral("1"));
    QVERIFY(!copy.tableRows());
    QCOMPARE(copy.rowCount(), 1);
}

void tst_combotable::listKeepsItsStatementsOrder()
{
    // More contracts than a page, their titles and vendors in the other
    // order than their numbers; every other one with its dates, of which
    // C-0260 is complete.
    const QString number = QStringLiteral("'C-' || substr('000' || i, length('000' || i) - 3, 4)");
    QCOMPARE(test::FirstFailing(
                 {"delete from contract_dates", "delete from contracts",
                  "insert into contracts (contract_number, title, vendor_number) with recursive "
                  "n(i) as (select 1 union all select i + 1 from n where i < 300) select " +
                      number + ", 'Contract ' || (1000 - i), 301 - i from n",
                  "insert into contract_dates (contract_number) with recursive n(i) as (select 2 "
                  "union all select i + 2 from n where i < 300) select " +
                      number + " from n",
                  "update contract_dates set actual_completion_date = " +
                      Sql::date(QDate::currentDate().addDays(-3)) +
                      " where contract_number = 'C-0260'"}),
             QString());
    const auto cleanup = qScopeGuard([] {
        test::FirstFailing({"delete from contract_dates", "delete from contracts"});
    });

    // A record-number list in its numbers' order, as its statement has it.
    LookupCombo numbers;
    numbers.setCaption(QStringLiteral("Contract #"));
    QVERIFY(FillCombo(&numbers, QString(), ComboContracts, false));
    QVERIFY(numbers.tableRows());
    QCOMPARE(numbers.rowKey(1), QStringLiteral("C-0001"));
    QCOMPARE(numbers.rowText(1), QStringLiteral("Contract 999"));
    QCOMPARE(numbers.rowKey(2), QStringLiteral("C-0002"));
    // Past the first page, read from a key on: the complete one left out.
    QCOMPARE(numbers.rowKey(250), QStringLiteral("C-0250"));
    QCOMPARE(numbers.rowKey(259), QStringLiteral("C-0259"));
    QCOMPARE(numbers.rowKey(260), QStringLiteral("C-0261"));
    QCOMPARE(numbers.rowCount(), 300);
    // Picked from the list only, as the go-to dialog has it: a typed number
    // finds its row.
    numbers.setEditable(false);
    numbers.show();
    QVERIFY(QTest::qWaitForWindowExposed(&numbers));
    const auto restore = TypedAsOneText();
    QTest::keyClicks(&numbers, QStringLiteral("c-0123"));
    QCOMPARE(numbers.rowKey(numbers.selectedIndex()), QStringLiteral("C-0123"));

    // A statement's own order downwards.
    LookupCombo down;
    QVERIFY(FillCombo(&down,
                      QStringLiteral("select contract_number, title from contracts order by "
                                     "contract_number desc"),
                      ComboSql, true));
    QVERIFY(down.tableRows());
    QCOMPARE(down.rowKey(1), QStringLiteral("C-0300"));
    QCOMPARE(down.rowKey(300), QStringLiteral("C-0001"));
    // Ordered by a column it does not show, the list is read as the
    // statement gives it.
    LookupCombo other;
    QVERIFY(FillCombo(&other,
                      QStringLiteral("select contract_number, title from contracts order by "
                                     "vendor_number"),
                      ComboSql, true));
    QVERIFY(!other.tableRows());
    QCOMPARE(other.rowKey(1), QStringLiteral("C-0300"));
    QCOMPARE(other.rowKey(300), QStringLiteral("C-0001"));
}

// A screen reader's press on a row of the open list picks that row, as a
// click does: the list closes on it.
void tst_combotable::aScreenReaderPicksARowAsAClickDoes()
{
    ensureLong();
    LookupCombo combo;
    combo.resize(240, combo.sizeHint().height());
    QVERIFY(FillCombo(&combo, QString(), ComboVendors, false));
    QAbstractItemView* view = OpenList(combo);
    QVERIFY(view);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list && list->childCount() > 3);
    QAccessibleInterface* row = list->child(3);
    QVERIFY(row && row->actionInterface());
    QCOMPARE(row->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    const QString name = row->text(QAccessible::Name);
    QVERIFY(!name.isEmpty());
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo.selectedIndex(), 3);
    QCOMPARE(combo.text().trimmed(), name);
}
// Rows added at the list's end (a long list counted on while it is open)
// leave the rows a screen reader holds as they were; rows added above one
// move it, and it is made again.
void tst_combotable::rowsAddedAtTheEndKeepAReadersRows()
{
    QStandardItemModel model;
    for (int i = 0; i < 5; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Vendor %1").arg(i)));
    ComboListView view;
    view.setModel(&model);
    view.resize(200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(list);
    QAccessibleInterface* row = list->child(1);
    QVERIFY(row);
    const QAccessible::Id held = QAccessible::uniqueId(row);
    for (int i = 5; i < 8; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("Vendor %1").arg(i)));
    QCOMPARE(QAccessible::accessibleInterface(held), row);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Vendor 1"));
    QCOMPARE(list->childCount(), 8);
    model.insertRow(0, new QStandardItem(QStringLiteral("Aardvark")));
    QCOMPARE(QAccessible::accessibleInterface(held), nullptr);
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Vendor 0"));
}

// A users drop-down (Owner, Approved By...) lists the users by the names it
// shows, made of two columns: read as shown, however many users there are.
void tst_combotable::usersAreReadAsShown()
{
    constexpr int kUsers = 20000;
    const QString n = QString::number(kUsers);
    QCOMPARE(test::FirstFailing(
                 {"delete from security",
                  "insert into security (user_id, first_name, last_name) with recursive n(i) as "
                  "(select 1 union all select i + 1 from n where i < " +
                      n +
                      ") select 'u' || cast(i as varchar(10)), case when i % 10 = 0 then null "
                      "else 'F' || cast(i % 7 as varchar(10)) end, case when i % 10 = 1 then null "
                      "when i % 10 = 2 then '  ' else 'Name ' || cast(100000 + (i * 7919) % " +
                      n + " as varchar(10)) end from n",
                  "insert into security (user_id, first_name, last_name) values ('obrien', "
                  "' Ann', 'Zu O''Brien')",
                  "insert into security (user_id) values ('nameless')"}),
             QString());
    if (test::testingPostgres())
        QCOMPARE(test::FirstFailing({"analyze security"}), QString());
    const auto emptied = qScopeGuard([] { ExecuteSQL("delete from security"); });

    LookupCombo combo;
    combo.setCaption(QStringLiteral("Owner:"));
    QVERIFY(FillCombo(&combo, QString(), ComboUsers, true));
    QVERIFY(combo.tableRows());
    // A first name alone comes first ("F0"), then the last names.
    QCOMPARE(combo.rowText(1), QStringLiteral("F0"));
    // Users far down the names, shown by their keys before anything near
    // them is read.
    combo.setFieldValue(QVariant(QStringLiteral("obrien")));
    QCOMPARE(combo.text(), QStringLiteral("Zu O'Brien, Ann"));
    QCOMPARE(GetComboValue(&combo), QStringLiteral("obrien"));
    combo.setFieldValue(QVariant(QStringLiteral("u5")));
    QCOMPARE(combo.text(), QStringLiteral("Name %1, F5").arg(100000 + (5 * 7919) % kUsers));
    // A user without a name is not listed; the stored id is kept.
    combo.setFieldValue(QVariant(QStringLiteral("nameless")));
    QCOMPARE(combo.selectedIndex(), 0);
    QCOMPARE(combo.fieldValue(), QVariant(QStringLiteral("nameless")));

    // Letters typed find the name in the database.
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    const auto restore = TypedAsOneText();
    QTest::keyClicks(&combo, QStringLiteral("zu o'b"));
    QCOMPARE(combo.text(), QStringLiteral("Zu O'Brien, Ann"));
    QCOMPARE(GetComboValue(&combo), QStringLiteral("obrien"));
    QVERIFY(heldRows(combo) <= kMostHeld);
}

// Another user deletes and adds users named just above the one a users
// drop-down shows: no row reads blank, the combo still shows and stores
// the user chosen, at the new place once the list is counted again; and a
// screen reader's press on a row of the open list picks that user, as a
// click does.
void tst_combotable::theChosenUserStaysAndAReaderPicksAUser()
{
    QCOMPARE(test::FirstFailing(
                 {"delete from security",
                  "insert into security (user_id, first_name, last_name) with recursive n(i) as "
                  "(select 1 union all select i + 1 from n where i < 6000) select 'u' || cast(i "
                  "as varchar(10)), 'Ann', 'Lee ' || cast(10000 + i as varchar(10)) from n"}),
             QString());
    const auto emptied = qScopeGuard([] { ExecuteSQL("delete from security"); });
    LookupCombo combo;
    combo.resize(240, combo.sizeHint().height());
    QVERIFY(FillCombo(&combo, QString(), ComboUsers, true));
    combo.setFieldValue(QVariant(QStringLiteral("u500")));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    ComboRows* rows = combo.tableRows();
    QVERIFY(rows);
    const SqlRowSource* counted = rows->rows()->source();
    QTRY_VERIFY_WITH_TIMEOUT(rows->heldRow() < 0 && !counted->counting() && !counted->marking(),
                             60000);
    QCOMPARE(combo.selectedIndex(), 500);
    QCOMPARE(combo.text(), QStringLiteral("Lee 10500, Ann"));

    test::OtherUser other;
    QCOMPARE(other.run({"delete from security where user_id in ('u496', 'u497', 'u498')",
                        "insert into security (user_id, first_name, last_name) values ('obrien', "
                        "'Ann', 'Lee 10499 O''B')"}),
             QString());
    QSignalSpy changed(&combo, &LookupCombo::changed);
    // Its rows let go for rows far down and read again.
    for (int row = 2001; row < 2001 + 14 * SqlRowSource::kPageRows; row += SqlRowSource::kPageRows)
        QVERIFY(!combo.rowText(row).isEmpty());
    for (int row = 490; row <= 510; ++row)
        QVERIFY(!combo.rowText(row).isEmpty());
    QCOMPARE(combo.text(), QStringLiteral("Lee 10500, Ann"));
    QCOMPARE(GetComboValue(&combo), QStringLiteral("u500"));
    combo.repaint();
    QTRY_VERIFY_WITH_TIMEOUT(rows->rows()->source() != counted, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(combo.rowCount(), 6000 + 1 - 3 + 1, 60000);
    QCOMPARE(combo.selectedIndex(), 500 - 2);
    QCOMPARE(combo.text(), QStringLiteral("Lee 10500, Ann"));
    QCOMPARE(changed.count(), 0);

    QAbstractItemView* view = OpenList(combo);
    QVERIFY(view);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list && list->childCount() > 3);
    QAccessibleInterface* row = list->child(2);
    QVERIFY(row && row->actionInterface());
    const QString name = row->text(QAccessible::Name);
    QVERIFY(name.startsWith(QStringLiteral("Lee ")));
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo.text().trimmed(), name);
    QCOMPARE(GetComboValue(&combo), combo.rowKey(combo.selectedIndex()));
}

QTEST_MAIN(tst_combotable)
#include "tst_combotable.moc"
