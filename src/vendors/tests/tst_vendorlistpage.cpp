// The vendor window's list page over many vendors: it reads the rows it
// shows from the table, sorts and finds in the database, follows a save and
// a delete, and holds only a few pages of rows, on the engine under test.

#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/RecordSet.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "records/RecordPage.h"
#include "records/tests/WindowTestSupport.h"
#include "vendors/frmVendor.h"

#include <QItemSelectionModel>
#include <QModelIndexList>
#include <QScrollBar>
#include <QTest>

using namespace qv;
using namespace qv::records;

using qv::records::checks::day;
using qv::records::checks::q;

namespace
{

constexpr int kVendors = 20000;
const QString kQuoted = QStringLiteral("O'Brien & Sons");
// A vendor row's key: the vendor page's code and the vendor's number.
const QString kCode = QStringLiteral("VE");

} // namespace

class tst_vendorlistpage : public QObject, protected qv::records::checks::WindowFixture<frmVendor>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsScrollsAndHoldsFewRows();
    void sortsByValueAndKeepsTheSelection_data();
    void sortsByValueAndKeepsTheSelection();
    void typingFindsARowAndChoosingItOpensIt();
    void aSaveAndADeleteShowInTheList();
    void theTreeMakesNodesOnlyForTheVendorsReached();

private:
    RowListView* view() const { return window_->page()->ListViewControl(); }
    RowListModel* rows() const { return view()->rows(); }
    // The list page, shown from the root.
    void showList();
    // The numbers of the vendors in the database's order, at some places.
    QStringList stored(const QString& orderBy, const QList<int>& places) const;
    QStringList listed(const QList<int>& places) const;
};

void tst_vendorlistpage::initTestCase()
{
    setUpProgram(RegisterVendorWindow, {.audit = false, .statusHost = false});
    // Names in another order than the numbers; every fifth without a review
    // date, the others on four days; one name with a quote.
    const QStringList sql = {
        "delete from vendors",
        "insert into vendors (vendor_number, vendor_name) with recursive n(i) as (select 1 union "
        "all select i + 1 from n where i < " +
            QString::number(kVendors) + ") select i, 'Vendor ' || cast(100000 + (i * 7919) % " +
            QString::number(kVendors) + " as varchar(10)) from n",
        "update vendors set last_review_date = " + day(-10) + " where vendor_number % 5 = 1",
        "update vendors set last_review_date = " + day(-400) + " where vendor_number % 5 = 2",
        "update vendors set last_review_date = " + day(-30) + " where vendor_number % 5 = 3",
        "update vendors set last_review_date = " + day(-30) + " where vendor_number % 5 = 4",
        "insert into vendors (vendor_number, vendor_name) values (" +
            QString::number(kVendors + 1) + ", " + q(kQuoted) + ")",
    };
    QCOMPARE(test::FirstFailing(sql), QString());
}

void tst_vendorlistpage::cleanupTestCase()
{
    tearDownProgram();
}

void tst_vendorlistpage::init()
{
    boxes_ = std::make_unique<test::ScriptedMessages>();
}

void tst_vendorlistpage::cleanup()
{
    closeWindow();
}

void tst_vendorlistpage::showList()
{
    if (!window_)
        open();
    click(QStringLiteral("H"));
    QCOMPARE(window_->currentFrameType(), 0);
    QVERIFY(rows()->source());
    // Its first rows show at once; the rest are counted while it is idle.
    QTRY_COMPARE(rows()->size(), kVendors + 1);
}

QStringList tst_vendorlistpage::stored(const QString& orderBy, const QList<int>& places) const
{
    QStringList out;
    for (const int at : places) {
        RecordSetPtr rs = BuildRecordSet("select vendor_number from vendors order by " + orderBy +
                                             " limit 1 offset " + QString::number(at),
                                         true);
        out << (rs && !rs->eof() ? TextForm(rs->value(0)) : QString());
    }
    return out;
}

QStringList tst_vendorlistpage::listed(const QList<int>& places) const
{
    QStringList out;
    for (const int at : places) {
        const QString key = rows()->key(at);
        out << (key.startsWith(kCode) ? key.mid(kCode.size()) : QStringLiteral("no code: ") + key);
    }
    return out;
}

void tst_vendorlistpage::showsScrollsAndHoldsFewRows()
{
    showList();
    const int total = kVendors + 1;
    // The first rows at once, the rest counted in steps while idle.
    QVERIFY(rows()->size() <= total);
    QTRY_COMPARE(rows()->size(), total);
    // At first in the tree's order: by name as stored.
    const QList<int> places{0, 1, 199, 200, 10007, total - 2, total - 1};
    QCOMPARE(listed(places), stored(QStringLiteral("vendor_name, vendor_number"), places));
    QCOMPARE(rows()->text(0, 0), kQuoted);
    QCOMPARE(rows()->text(total - 1, 0), QStringLiteral("Vendor 119999"));
    QVERIFY(view()->model()->data(rows()->index(0, 0), Qt::DecorationRole).isValid());
    // To the end, and through the whole list: only a few pages are held.
    view()->scrollToBottom();
    QTest::qWait(0);
    QCOMPARE(view()->verticalScrollBar()->value(), view()->verticalScrollBar()->maximum());
    for (int at = 0; at < total; at += 997)
        QVERIFY(!rows()->text(at, 0).isEmpty());
    QVERIFY(rows()->source()->heldRows() <= SqlRowSource::kPageRows * SqlRowSource::kMostPages);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_vendorlistpage::sortsByValueAndKeepsTheSelection_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("orderBy"); // "%1": asc or desc
    QTest::newRow("date") << 3 << "last_review_date %1%2, vendor_number %1";
    QTest::newRow("name") << 0 << "lower(vendor_name) %1%2, vendor_number %1";
}

void tst_vendorlistpage::sortsByValueAndKeepsTheSelection()
{
    QFETCH(int, column);
    QFETCH(QString, orderBy);
    showList();
    const int total = kVendors + 1;
    // The chosen row stays chosen as the rows move round it.
    const QString chosen = rows()->key(15000);
    view()->setCurrentRow(15000);
    const QList<int> places{0, 1, 3999, 4000, 4001, 12345, total - 1};
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        view()->sortByColumn(column, order);
        const bool up = order == Qt::AscendingOrder;
        QCOMPARE(listed(places),
                 stored(orderBy.arg(up ? QStringLiteral("asc") : QStringLiteral("desc"),
                                    CurrentDialect().nullsPlace(up)),
                        places));
        QCOMPARE(view()->currentKey(), chosen);
        const QModelIndexList selected = view()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(rows()->key(selected.first().row()), chosen);
    }
    QVERIFY(rows()->source()->heldRows() <= SqlRowSource::kPageRows * SqlRowSource::kMostPages);
}

void tst_vendorlistpage::typingFindsARowAndChoosingItOpensIt()
{
    showList();
    view()->setFocus();
    view()->setCurrentRow(12000);
    QTest::keyClicks(view(), QStringLiteral("o'b"));
    QTRY_COMPARE(view()->currentKey(), kCode + QString::number(kVendors + 1));
    // Enter opens the vendor on its page.
    QTest::keyClick(view(), Qt::Key_Return);
    QTRY_COMPARE(window_->currentFrameType(), 1);
    QCOMPARE(window_->parentKey(), QString::number(kVendors + 1));
    QCOMPARE(line(1)->text(), kQuoted);
    QVERIFY(boxes_->boxes().isEmpty());
}

void tst_vendorlistpage::aSaveAndADeleteShowInTheList()
{
    open();
    const QString number = QStringLiteral("17");
    QVERIFY(window_->GetRecord(number));
    // Renamed to stand first among the names.
    setText(1, QStringLiteral("AAA O'Hara"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    showList();
    QCOMPARE(rows()->key(0), kCode + number);
    QCOMPARE(rows()->text(0, 0), QStringLiteral("AAA O'Hara"));
    // Deleted: gone from the list and the tree.
    QVERIFY(window_->GetRecord(number));
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    QCOMPARE(window_->currentFrameType(), 0);
    QTRY_COMPARE(rows()->size(), kVendors);
    QCOMPARE(rows()->findKey(kCode + number), -1);
    QCOMPARE(listed({0, 1}), stored(QStringLiteral("vendor_name, vendor_number"), {0, 1}));
    QVERIFY(!window_->nodes()->Item(kCode + number));
}

void tst_vendorlistpage::theTreeMakesNodesOnlyForTheVendorsReached()
{
    const auto count = [this](const QString& where) {
        return single("select count(*) from vendors where " + where).toInt();
    };
    const auto keysUnder = [](KeyedNode* root, const QList<int>& places) {
        QStringList keys;
        for (const int at : places)
            keys << KeyedTree::Key(root->child(at)).mid(2);
        return keys;
    };
    open();
    KeyedNode* root = window_->nodes()->Item(QStringLiteral("H"));
    const int total = count(QStringLiteral("1 = 1"));
    // The first vendors at once, in the list's order, the rest counted
    // while idle; a node only for each vendor reached.
    QTRY_COMPARE(root->childCount(), total);
    const QList<int> places{0, 1, 2, 199, 200, total / 2, total - 1};
    QCOMPARE(keysUnder(root, places), stored(QStringLiteral("vendor_name, vendor_number"), places));
    QCOMPARE(root->child(0)->text(0), kQuoted);
    window_->nodes()->viewport()->repaint();
    QVERIFY2(window_->nodes()->Count() < 300,
             qPrintable(QString::number(window_->nodes()->Count())));

    // A vendor far down, chosen by its number, opens with its categories.
    const QString far = stored(QStringLiteral("vendor_name, vendor_number"), {total - 3}).first();
    QVERIFY(window_->GetRecord(far));
    QCOMPARE(window_->parentKey(), far);
    KeyedNode* chosen = window_->nodes()->Item(kCode + far);
    QVERIFY(chosen);
    QCOMPARE(chosen->row(), total - 3);
    QVERIFY(chosen->childCount() > 0);
    QCOMPARE(window_->nodes()->currentItem(), chosen);

    // A new vendor saved stands at its place by name; deleted, it goes.
    const QString name = QStringLiteral("Vendor 110000 O'Neil");
    window_->cmdAdd_Click();
    setText(1, name);
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    const QString added = window_->parentKey();
    QCOMPARE(root->childCount(), total + 1);
    KeyedNode* node = window_->nodes()->Item(kCode + added);
    QVERIFY(node);
    QCOMPARE(node->row(), count("vendor_name < " + q(name)));
    QCOMPARE(node->text(0), name);
    // Renamed, it moves to its new place and stays chosen.
    const QString renamed = QStringLiteral("AAA O'Neil");
    window_->nodes()->setCurrentItem(node);
    setText(1, renamed);
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    node = window_->nodes()->Item(kCode + added);
    QCOMPARE(node->row(), count("vendor_name < " + q(renamed)));
    QCOMPARE(node->text(0), renamed);
    QCOMPARE(window_->nodes()->currentItem(), node);
    boxes_->answer(vbYes);
    window_->cmdDelete_Click();
    // The tree is filled anew from its root.
    root = window_->nodes()->Item(QStringLiteral("H"));
    QTRY_COMPARE(root->childCount(), total);
    QVERIFY(!window_->nodes()->Item(kCode + added));

    // Vendors that ended leave the tree; shown again on asking, or when one
    // of them is asked for by its number.
    QVERIFY(ExecuteSQL("update vendors set date_ended = " + day(-5) +
                       " where vendor_number % 1000 = 0"));
    const int ended = count(QStringLiteral("vendor_number % 1000 = 0"));
    window_->trvMinor_ReturnDefault();
    root = window_->nodes()->Item(QStringLiteral("H"));
    QTRY_COMPARE(root->childCount(), total - ended);
    QVERIFY(!window_->nodes()->Item(QStringLiteral("VE1000")));
    window_->trvMinor_ShowAll(true);
    root = window_->nodes()->Item(QStringLiteral("H"));
    QTRY_COMPARE(root->childCount(), total);
    // Its place once the marks, which a server may still be making, reach it.
    QTRY_COMPARE(
        window_->nodes()->Item(QStringLiteral("VE1000"))->row(),
        count("vendor_name < (select vendor_name from vendors where vendor_number = 1000)"));
    window_->trvMinor_ReturnDefault();
    // A vendor asked for while the tree still counts stands after the rows
    // counted until its place is known, then takes it, its categories, and
    // the choice of it, with it.
    QVERIFY(window_->GetRecord(QStringLiteral("2000")));
    QCOMPARE(window_->parentKey(), QStringLiteral("2000"));
    KeyedNode* asked = window_->nodes()->Item(QStringLiteral("VE2000"));
    QVERIFY(asked && asked->childCount() > 0);
    QCOMPARE(window_->nodes()->currentItem(), asked);
    QTRY_COMPARE(
        asked->row(),
        count("vendor_name < (select vendor_name from vendors where vendor_number = 2000)"));
    QCOMPARE(window_->nodes()->Item(QStringLiteral("H"))->childCount(), total);
    QCOMPARE(window_->nodes()->Item(QStringLiteral("VE2000")), asked);
    QVERIFY(asked->childCount() > 0);
    QCOMPARE(window_->nodes()->currentItem(), asked);
    // Renamed and saved while it still stands after the rows: it takes its
    // new place, with its categories, and stays chosen.
    window_->trvMinor_ReturnDefault();
    QVERIFY(window_->GetRecord(QStringLiteral("3000")));
    setText(1, QStringLiteral("AAB O'Held"));
    window_->cmdModify_click();
    QVERIFY(!window_->isChanged());
    asked = window_->nodes()->Item(QStringLiteral("VE3000"));
    QVERIFY(asked);
    QCOMPARE(asked->row(), count("vendor_name < 'AAB'"));
    QVERIFY(asked->childCount() > 0);
    QCOMPARE(window_->nodes()->currentItem(), asked);
    QTRY_COMPARE(window_->nodes()->Item(QStringLiteral("H"))->childCount(), total);
    QVERIFY2(window_->nodes()->Count() < 300,
             qPrintable(QString::number(window_->nodes()->Count())));
    QVERIFY(ExecuteSQL("update vendors set date_ended = null"));
}

QTEST_MAIN(tst_vendorlistpage)
#include "tst_vendorlistpage.moc"
