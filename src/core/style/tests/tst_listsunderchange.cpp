// A long list read from its table while another user changes the rows it
// reads from: pages read from a row that is gone show the rows after it,
// the chosen row follows its record, the count catches up, a save moves its
// row without counting the list again, a lost server costs one box and the
// list goes on where it was, and a list sorted by a text made in SQL takes
// the text's new order.
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/database/Reconnect.h"
#include "core/database/Sql.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <optional>

using namespace qv;

namespace
{

constexpr int kRows = 30000;
constexpr int kEvery = 1000;

struct Item {
    int key = 0;
    std::optional<QString> name;
};

QString NameOf(int i)
{
    return i % 17 == 0 ? QStringLiteral("O'Brien %1").arg(i % 50)
                       : QStringLiteral("Item %1").arg((i * 7919) % 5000, 4, 10, QLatin1Char('0'));
}

QString Literal(const Item& item)
{
    return QStringLiteral("(%1, %2)")
        .arg(item.key)
        .arg(item.name ? Sql::quote(*item.name) : QStringLiteral("null"));
}

// The keys in the list's order: by name (rows without one first), then by
// key.
std::vector<int> Expected(const std::vector<Item>& items)
{
    std::vector<Item> sorted = items;
    std::sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
        if (a.name.has_value() != b.name.has_value())
            return !a.name.has_value();
        if (a.name && *a.name != *b.name)
            return *a.name < *b.name;
        return a.key < b.key;
    });
    std::vector<int> keys;
    for (const Item& i : sorted)
        keys.push_back(i.key);
    return keys;
}

QString Insert(const std::vector<Item>& items)
{
    QStringList values;
    for (const Item& i : items)
        values << Literal(i);
    return QStringLiteral("insert into standard_items (standard_item_no, item_name) values ") +
           values.join(QStringLiteral(", "));
}

QString DeleteKeys(const std::vector<int>& keys)
{
    QStringList list;
    for (const int k : keys)
        list << QString::number(k);
    return QStringLiteral("delete from standard_items where standard_item_no in (%1)")
        .arg(list.join(QStringLiteral(", ")));
}

} // namespace

class tst_ListsUnderChange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aPageReadFromAGoneRowShowsItsRows_data();
    void aPageReadFromAGoneRowShowsItsRows();
    void theChosenRowFollowsItsRecord_data();
    void theChosenRowFollowsItsRecord();
    void theChosenKeyStaysWhileTheListIsCountedAgain_data();
    void theChosenKeyStaysWhileTheListIsCountedAgain();
    void whatActsOnTheChosenRowReachesItsRecord_data();
    void whatActsOnTheChosenRowReachesItsRecord();
    void keysGoOnFromTheRowAboveBeforeTheListIsMarked_data();
    void keysGoOnFromTheRowAboveBeforeTheListIsMarked();
    void theCountCatchesUp();
    void aSortWhileTheListIsCountedAgainKeepsItsOrder();
    void rowsMeasuredTogetherAreReadTogether_data();
    void rowsMeasuredTogetherAreReadTogether();
    void aSaveMovesItsRowFromTheNearestMark();
    void aListSortedByAMadeTextTakesItsNewOrder();
    void aLostServerCostsOneBoxAndTheListGoesOn();

private:
    int keyAt(int position) const { return view_->rows()->key(position).toInt(); }
    SqlRowSource* source() const { return view_->rows()->source(); }
    // The list shown anew, counted and marked every `every` rows.
    void showList(int every);
    // The list as another user's change leaves it, once counted again.
    bool settled();
    void removeItems(const std::vector<int>& keys);

    std::unique_ptr<test::FreshDatabase> fresh_;
    std::unique_ptr<test::OtherUser> other_;
    std::vector<Item> items_;
    std::vector<int> expected_;
    std::unique_ptr<RowListView> view_;
};

void tst_ListsUnderChange::init()
{
    fresh_ = std::make_unique<test::FreshDatabase>();
    QV_REQUIRE_DB(fresh_->db());
    items_.clear();
    for (int i = 1; i <= kRows; ++i)
        items_.push_back({i, i % 13 == 0 ? std::nullopt : std::optional<QString>(NameOf(i))});
    {
        Transaction tx;
        for (std::size_t from = 0; from < items_.size(); from += 1000)
            QVERIFY(ExecuteSQL(Insert(std::vector<Item>(
                items_.begin() + std::ptrdiff_t(from),
                items_.begin() + std::ptrdiff_t(std::min(items_.size(), from + 1000))))));
        tx.commit();
    }
    expected_ = Expected(items_);
    other_ = std::make_unique<test::OtherUser>();
    showList(kEvery);
}

void tst_ListsUnderChange::showList(int every)
{
    view_ = std::make_unique<RowListView>();
    RowListModel* rows = view_->rows();
    std::vector<RowListColumn> columns(2);
    columns[0].caption = QStringLiteral("No.");
    columns[1].caption = QStringLiteral("Name");
    rows->setColumns(std::move(columns));
    rows->setKeyColumn(0);
    rows->sort(1, Qt::AscendingOrder);
    auto made = std::make_unique<SqlRowSource>(QStringLiteral("standard_items"),
                                               QStringList{"standard_item_no", "item_name"}, 0);
    made->setMarkRows(every);
    made->setMarkGiveUpMs(test::kSlowestMarkMs);
    rows->setSource(std::move(made));
    view_->resize(400, 300);
    view_->show();
    rows->countAll();
    while (source()->marking())
        source()->markOn();
    QCOMPARE(rows->size(), kRows);
}

void tst_ListsUnderChange::cleanup()
{
    view_.reset();
    other_.reset();
    fresh_.reset();
}

bool tst_ListsUnderChange::settled()
{
    QSignalSpy placed(view_->rows(), &RowListModel::heldRowsPlacedAgain);
    view_->rows()->afterReading();
    return placed.count() > 0 || placed.wait(20000);
}

void tst_ListsUnderChange::removeItems(const std::vector<int>& keys)
{
    std::erase_if(items_, [&](const Item& i) {
        return std::find(keys.begin(), keys.end(), i.key) != keys.end();
    });
}

void tst_ListsUnderChange::aPageReadFromAGoneRowShowsItsRows_data()
{
    QTest::addColumn<int>("held");   // a row whose page is read first; -1: none
    QTest::addColumn<int>("gone");   // where the row another user deletes stands
    QTest::addColumn<int>("first");  // the page then read
    QTest::addColumn<bool>("moved"); // renamed to the list's end, not deleted
    // A page read from the mark before it, the last row of the page before
    // it, the first row of the page after it.
    QTest::newRow("a mark") << -1 << 15 * kEvery << 15200 << false;
    QTest::newRow("last row of a held page") << 15300 << 15399 << 15400 << false;
    QTest::newRow("first row of a held page") << 15300 << 15200 << 15000 << false;
    // Still there under its key, but no longer at its place.
    QTest::newRow("a mark's row moved") << -1 << 15 * kEvery << 15200 << true;
    QTest::newRow("last row of a held page moved") << 15300 << 15399 << 15400 << true;
    QTest::newRow("first row of a held page moved") << 15300 << 15200 << 15000 << true;
}

void tst_ListsUnderChange::aPageReadFromAGoneRowShowsItsRows()
{
    QFETCH(int, held);
    QFETCH(int, gone);
    QFETCH(int, first);
    QFETCH(bool, moved);
    if (held >= 0)
        QCOMPARE(keyAt(held), expected_[std::size_t(held)]);
    const int goneKey = expected_[std::size_t(gone)];
    const QString movedName = QStringLiteral("zzz moved");
    QCOMPARE(other_->run({moved ? QStringLiteral("update standard_items set item_name = '%1' "
                                                 "where standard_item_no = %2")
                                      .arg(movedName)
                                      .arg(goneKey)
                                : DeleteKeys({goneKey})}),
             QString());
    // Read from the row that is gone: every row is there, each the one
    // that stood at its place as the list was counted.
    for (int p = first; p < first + SqlRowSource::kPageRows; ++p) {
        QVERIFY2(!view_->rows()->key(p).isEmpty(), qPrintable(QString::number(p)));
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
    }
    QVERIFY(source()->sawChange());
    // Counted again: the row has left (or gone to the end) and the rest
    // moved up.
    QVERIFY(settled());
    if (moved)
        std::find_if(items_.begin(), items_.end(), [&](const Item& i) {
            return i.key == goneKey;
        })->name = movedName;
    else
        removeItems({goneKey});
    expected_ = Expected(items_);
    const int count = moved ? kRows : kRows - 1;
    QCOMPARE(view_->rows()->size(), count);
    for (const int p : {0, gone - 1, gone, first + 17, count - 2, count - 1})
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
}

void tst_ListsUnderChange::theChosenRowFollowsItsRecord_data()
{
    QTest::addColumn<bool>("chosenGone");
    // Marks as close as a page: the page around the chosen row is read
    // again from the mark after it, across the gap its record left.
    QTest::addColumn<int>("every");
    QTest::newRow("others come and go above it") << false << kEvery;
    QTest::newRow("it is deleted") << true << kEvery;
    QTest::newRow("it is deleted, marks a page apart") << true << SqlRowSource::kPageRows;
}

void tst_ListsUnderChange::theChosenRowFollowsItsRecord()
{
    QFETCH(bool, chosenGone);
    QFETCH(int, every);
    if (every != kEvery)
        showList(every);
    RowListModel* rows = view_->rows();
    const int chosen = 22345;
    const QString key = QString::number(expected_[std::size_t(chosen)]);
    const QString above = QString::number(expected_[std::size_t(chosen - 1)]);
    const QString below = QString::number(expected_[std::size_t(chosen + 1)]);
    QVERIFY(view_->selectKey(key));
    QCOMPARE(view_->currentRow(), chosen);
    // Another user deletes 50 rows and adds 10 above it.
    std::vector<int> deleted(expected_.begin() + 1000, expected_.begin() + 1050);
    if (chosenGone)
        deleted.push_back(key.toInt());
    std::vector<Item> added;
    for (int i = 0; i < 10; ++i)
        added.push_back({kRows + 1 + i, QStringLiteral("Added O'Neil %1").arg(i)});
    QCOMPARE(other_->run({DeleteKeys(deleted), Insert(added)}), QString());
    removeItems(deleted);
    items_.insert(items_.end(), added.begin(), added.end());
    // Its page is let go and read again, from the marks as they were
    // counted: another record now stands at its place.
    for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
        QVERIFY(!rows->key(p).isEmpty());
    QVERIFY(!rows->key(chosen).isEmpty());
    QVERIFY(settled());
    expected_ = Expected(items_);
    QCOMPARE(rows->size(), int(expected_.size()));
    const auto placeOf = [&](const QString& k) {
        return int(std::find(expected_.begin(), expected_.end(), k.toInt()) - expected_.begin());
    };
    if (chosenGone) {
        QCOMPARE(view_->currentRow(), -1);
        QVERIFY(!view_->selectionModel()->hasSelection());
        // A key goes on from where it stood, not from the list's top: Up
        // chooses the row that stood above it, Down then the one below it.
        QTest::keyClick(view_.get(), Qt::Key_Up);
        QCOMPARE(view_->currentKey(), above);
        QCOMPARE(view_->currentRow(), placeOf(above));
        QTest::keyClick(view_.get(), Qt::Key_Down);
        QCOMPARE(view_->currentKey(), below);
        return;
    }
    const int now =
        int(std::find(expected_.begin(), expected_.end(), key.toInt()) - expected_.begin());
    QCOMPARE(view_->currentRow(), now);
    QCOMPARE(view_->currentKey(), key);
    QVERIFY(view_->selectionModel()->isRowSelected(now, QModelIndex()));
}

void tst_ListsUnderChange::theChosenKeyStaysWhileTheListIsCountedAgain_data()
{
    QTest::addColumn<int>("added"); // rows another user adds at the top
    QTest::newRow("three rows above it deleted") << 0;
    QTest::newRow("three above it deleted, five added") << 5;
}

// The user scrolls away from the chosen row after another user deleted the
// rows just above it, then a window asks which record is chosen (a key let go
// in the list opens it, Save and Delete act on it). Its page is read again
// from the mark before it, across the gap, before the list is counted again:
// the answer must still be the chosen record, not the one now read at its
// place.
void tst_ListsUnderChange::theChosenKeyStaysWhileTheListIsCountedAgain()
{
    QFETCH(int, added);
    RowListModel* rows = view_->rows();
    const int chosen = 22345;
    const QString key = QString::number(expected_[std::size_t(chosen)]);
    QVERIFY(view_->selectKey(key));
    QCOMPARE(view_->currentRow(), chosen);
    const std::vector<int> deleted(expected_.begin() + chosen - 3, expected_.begin() + chosen);
    std::vector<Item> top;
    for (int i = 0; i < added; ++i)
        top.push_back({kRows + 1 + i, QStringLiteral("Added O'Neil %1").arg(i)});
    QStringList change{DeleteKeys(deleted)};
    if (!top.empty())
        change << Insert(top);
    QCOMPARE(other_->run(change), QString());
    // Scrolled away: the chosen row's page is let go.
    for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
        QVERIFY(!rows->key(p).isEmpty());
    QCOMPARE(view_->currentKey(), key);
    QVERIFY(settled());
    QCOMPARE(view_->currentKey(), key);
}

void tst_ListsUnderChange::whatActsOnTheChosenRowReachesItsRecord_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("a key let go") << QStringLiteral("key");
    QTest::newRow("saved") << QStringLiteral("save");
    QTest::newRow("deleted") << QStringLiteral("delete");
    QTest::newRow("sorted by a header") << QStringLiteral("sort");
}

// Another user deletes the three rows just above the chosen row and adds five
// just before it in the list's order; the user scrolls away (its page let go)
// and then acts on the chosen row before the list is counted again. The
// action reaches the chosen record, the list shows no blank row, and what
// the action changed shows at once.
void tst_ListsUnderChange::whatActsOnTheChosenRowReachesItsRecord()
{
    QFETCH(QString, action);
    RowListModel* rows = view_->rows();
    const auto nameOf = [&](int key) {
        return std::find_if(items_.begin(), items_.end(),
                            [key](const Item& i) { return i.key == key; })
            ->name;
    };
    // The first row of its name far down: rows named as the one above it,
    // with higher keys, come just before it.
    int chosen = 22345;
    while (nameOf(expected_[std::size_t(chosen)]) == nameOf(expected_[std::size_t(chosen - 4)]) ||
           nameOf(expected_[std::size_t(chosen)]) == nameOf(expected_[std::size_t(chosen - 1)]))
        ++chosen;
    const int chosenKey = expected_[std::size_t(chosen)];
    const QString key = QString::number(chosenKey);
    QVERIFY(view_->selectKey(key));
    QCOMPARE(view_->currentRow(), chosen);
    const std::vector<int> deleted(expected_.begin() + chosen - 3, expected_.begin() + chosen);
    std::vector<Item> added;
    for (int i = 0; i < 5; ++i)
        added.push_back({kRows + 1 + i, nameOf(expected_[std::size_t(chosen - 4)])});
    QCOMPARE(other_->run({DeleteKeys(deleted), Insert(added)}), QString());
    removeItems(deleted);
    items_.insert(items_.end(), added.begin(), added.end());
    // Scrolled to the top: the chosen row's page is let go; then scrolled
    // back, its rows drawn.
    for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
        QVERIFY(!rows->key(p).isEmpty());
    view_->scrollTo(rows->index(chosen, 0));
    for (int p = chosen - 20; p <= chosen + 20; ++p)
        QVERIFY2(!rows->key(p).isEmpty(), qPrintable(QString::number(p)));
    QCOMPARE(view_->currentKey(), key);
    if (action == QLatin1String("key")) {
        QTest::keyClick(view_.get(), Qt::Key_Shift);
        QCOMPARE(view_->currentKey(), key);
    } else if (action == QLatin1String("save")) {
        // Saved under a name that keeps its place.
        const QString saved = *nameOf(chosenKey) + QStringLiteral(" O'Brien");
        QVERIFY(ExecuteSQL(QStringLiteral("update standard_items set item_name = %1 where "
                                          "standard_item_no = %2")
                               .arg(Sql::quote(saved))
                               .arg(chosenKey)));
        for (Item& i : items_)
            if (i.key == chosenKey)
                i.name = saved;
        rows->refreshKey(key);
        QCOMPARE(view_->currentKey(), key);
        QCOMPARE(rows->text(view_->currentRow(), 1), saved);
    } else if (action == QLatin1String("delete")) {
        QVERIFY(ExecuteSQL(DeleteKeys({chosenKey})));
        removeItems({chosenKey});
        rows->removeRow(view_->currentRow());
        // Gone from the list: no row in sight shows it any longer.
        for (int p = chosen - 20; p <= chosen + 20; ++p) {
            QVERIFY2(!rows->key(p).isEmpty(), qPrintable(QString::number(p)));
            QVERIFY2(rows->key(p) != key, qPrintable(QString::number(p)));
        }
        QVERIFY(view_->currentKey() != key);
    } else {
        view_->sortByColumn(0, Qt::AscendingOrder);
        QTRY_COMPARE_WITH_TIMEOUT(view_->currentKey(), key, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(
            view_->currentRow(),
            int(std::count_if(items_.begin(), items_.end(),
                              [&](const Item& i) { return i.key < chosenKey; })),
            20000);
        return;
    }
    // Counted again, whether the action read the list anew or not.
    if (source()->sawChange() || source()->counting() || source()->marking())
        settled();
    rows->countAll();
    expected_ = Expected(items_);
    QCOMPARE(rows->size(), int(expected_.size()));
    for (int p = chosen - 20; p <= chosen + 20; ++p)
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
    if (action != QLatin1String("delete")) {
        QCOMPARE(view_->currentKey(), key);
        QCOMPARE(view_->currentRow(),
                 int(std::find(expected_.begin(), expected_.end(), chosenKey) - expected_.begin()));
    }
}

// The chosen row's record deleted by another user, who also deleted and
// added rows above it; the window asks for the record and the row leaves the
// list. Whether the list sees the others' changes first (it is read again at
// once) or only after the row has left, a key goes on from below the row that
// stood above it, which the rows in sight place before the list is marked.
void tst_ListsUnderChange::keysGoOnFromTheRowAboveBeforeTheListIsMarked_data()
{
    QTest::addColumn<bool>("seenFirst");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("gone"); // the first of the 50 rows deleted above it
    QTest::addColumn<int>("every");
    QTest::addColumn<bool>("counted"); // the list counted again before the key
    QTest::newRow("the others' changes seen first") << true << 12345 << 1000 << kEvery << false;
    QTest::newRow("seen first, marks a page apart")
        << true << 12345 << 1000 << SqlRowSource::kPageRows << false;
    QTest::newRow("seen after the row left, in the first page")
        << false << 150 << 20 << kEvery << false;
    QTest::newRow("seen after the row left, far down") << false << 12345 << 1000 << kEvery << false;
    QTest::newRow("seen after the row left, counted again")
        << false << 12345 << 1000 << kEvery << true;
}

void tst_ListsUnderChange::keysGoOnFromTheRowAboveBeforeTheListIsMarked()
{
    QFETCH(bool, seenFirst);
    QFETCH(int, chosen);
    QFETCH(int, gone);
    QFETCH(int, every);
    QFETCH(bool, counted);
    if (every != kEvery)
        showList(every);
    RowListModel* rows = view_->rows();
    const QString key = QString::number(expected_[std::size_t(chosen)]);
    const QString above = QString::number(expected_[std::size_t(chosen - 1)]);
    const QString below = QString::number(expected_[std::size_t(chosen + 1)]);
    QVERIFY(view_->selectKey(key));
    std::vector<int> deleted(expected_.begin() + gone, expected_.begin() + gone + 50);
    deleted.push_back(key.toInt());
    std::vector<Item> added;
    for (int i = 0; i < 10; ++i)
        added.push_back({kRows + 1 + i, QStringLiteral("Added O'Neil %1").arg(i)});
    QCOMPARE(other_->run({DeleteKeys(deleted), Insert(added)}), QString());
    // The list reads on and sees the change, as scrolling through it would.
    const auto readOn = [&] {
        for (int p = 0; p < 14 * SqlRowSource::kPageRows; p += SqlRowSource::kPageRows)
            QVERIFY(!rows->key(p).isEmpty());
    };
    if (seenFirst)
        readOn();
    QCOMPARE(rows->refreshKey(key), -1);
    QCOMPARE(view_->currentRow(), -1);
    if (!seenFirst)
        readOn();
    // The rows in sight where the row stood, as the list's paint reads them.
    for (int p = std::max(0, chosen - 100); p <= chosen + 100; ++p)
        QVERIFY(!rows->key(p).isEmpty());
    QVERIFY(source()->marking() || !seenFirst);
    if (counted)
        QVERIFY(settled());
    QTest::keyClick(view_.get(), Qt::Key_Up);
    QCOMPARE(view_->currentKey(), above);
    QTest::keyClick(view_.get(), Qt::Key_Down);
    QCOMPARE(view_->currentKey(), below);
}

void tst_ListsUnderChange::theCountCatchesUp()
{
    RowListModel* rows = view_->rows();
    // Another user deletes 100 rows in the middle and adds 20 after the
    // last.
    const std::vector<int> deleted(expected_.begin() + 5000, expected_.begin() + 5100);
    std::vector<Item> added;
    for (int i = 0; i < 20; ++i)
        added.push_back({kRows + 100 + i, QStringLiteral("Zz last %1").arg(i, 2, 10, QChar('0'))});
    QCOMPARE(other_->run({DeleteKeys(deleted), Insert(added)}), QString());
    removeItems(deleted);
    items_.insert(items_.end(), added.begin(), added.end());
    expected_ = Expected(items_);
    // The end, as counted: the last rows read are the true last ones, and
    // the list counts again.
    view_->setCurrentRow(rows->size() - 1);
    QCOMPARE(keyAt(rows->size() - 1), expected_.back());
    QVERIFY(settled());
    QCOMPARE(rows->size(), int(expected_.size()));
    for (const int p : {0, 4999, 5000, 20000, int(expected_.size()) - 1})
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
    // The row chosen at the end is still chosen, on its record.
    QCOMPARE(view_->currentKey(), QString::number(expected_.back()));
    QCOMPARE(view_->currentRow(), int(expected_.size()) - 1);
}

// A header clicked while the list is being counted again after another
// user's change: the list ends in the order the header shows, not in the
// order it was counted again in.
void tst_ListsUnderChange::aSortWhileTheListIsCountedAgainKeepsItsOrder()
{
    RowListModel* rows = view_->rows();
    const std::vector<int> deleted(expected_.end() - 10, expected_.end());
    QCOMPARE(other_->run({DeleteKeys(deleted)}), QString());
    removeItems(deleted);
    // The end as counted: the read finds the rows gone, and the list starts
    // counting itself again in its order by name.
    view_->setCurrentRow(rows->size() - 1);
    QCOMPARE(keyAt(rows->size() - 1), expected_[expected_.size() - 11]);
    rows->afterReading();
    // Then the header of the numbers, highest first.
    view_->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(rows->sortColumn(), 0);
    int highest = 0;
    for (const Item& i : items_)
        highest = std::max(highest, i.key);
    // However long the count takes, the rows stay in the order asked for.
    for (int waited = 0; waited < 5000; waited += 50) {
        QTest::qWait(50);
        QCOMPARE(keyAt(0), highest);
    }
    QCOMPARE(rows->size(), int(items_.size()));
}

void tst_ListsUnderChange::rowsMeasuredTogetherAreReadTogether_data()
{
    QTest::addColumn<int>("change"); // 0: none, 1: a row among them deleted, 2: one added
    QTest::newRow("as counted") << 0;
    QTest::newRow("a row among them deleted") << 1;
    QTest::newRow("a row added among them") << 2;
}

// Five pages asked for together (a column measured on a thousand rows) are
// read at once from the page before them, as the rows now stand: another
// user's row deleted or added among them shows in them as it would in the
// pages read one by one, and the next mark tells the list to count again.
void tst_ListsUnderChange::rowsMeasuredTogetherAreReadTogether()
{
    QFETCH(int, change);
    RowListModel* rows = view_->rows();
    const int from = 10 * kEvery;
    const int count = 5 * SqlRowSource::kPageRows;
    QCOMPARE(keyAt(from - 1), expected_[std::size_t(from - 1)]);
    QCOMPARE(source()->cachedPosition(QString::number(expected_[std::size_t(from + count - 1)])),
             -1);
    if (change == 1) {
        const int gone = expected_[std::size_t(from + count / 2)];
        QCOMPARE(other_->run({DeleteKeys({gone})}), QString());
        removeItems({gone});
    } else if (change == 2) {
        const int beside = expected_[std::size_t(from + count / 2)];
        const Item added{kRows + 1, items_[std::size_t(beside - 1)].name};
        QCOMPARE(other_->run({Insert({added})}), QString());
        items_.push_back(added);
    }
    expected_ = Expected(items_);
    rows->readAhead(from, from + count - 1);
    // Read in one go: the last of them is at hand without another read.
    QCOMPARE(source()->cachedPosition(QString::number(expected_[std::size_t(from + count - 1)])),
             from + count - 1);
    for (int p = from; p < from + count; ++p)
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
    QCOMPARE(source()->sawChange(), false);
    if (change == 0)
        return;
    QVERIFY(!rows->key(from + kEvery).isEmpty());
    QVERIFY(source()->sawChange());
    QVERIFY(settled());
    QCOMPARE(rows->size(), int(expected_.size()));
    for (const int p : {from - 1, from + count / 2, from + kEvery, int(expected_.size()) - 1})
        QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
}

// A row this program saves or deletes moves from its place to its new one:
// the marks and the count follow it, and only the rows from the nearest
// mark are counted.
void tst_ListsUnderChange::aSaveMovesItsRowFromTheNearestMark()
{
    RowListModel* rows = view_->rows();
    const std::size_t marks = source()->marks();
    // The row saved is the one chosen, as in a window.
    const int moving = expected_[300];
    const QString key = QString::number(moving);
    QVERIFY(view_->selectKey(key));
    const auto placeOf = [&](int k) {
        return int(std::find(expected_.begin(), expected_.end(), k) - expected_.begin());
    };
    const auto check = [&](const QString& current) {
        QCOMPARE(rows->size(), int(expected_.size()));
        QCOMPARE(source()->marks(), marks);
        QVERIFY(!source()->marking());
        if (!current.isEmpty()) {
            QCOMPARE(view_->currentKey(), current);
            QCOMPARE(view_->currentRow(), placeOf(current.toInt()));
        }
        // The marks moved with the rows: places counted from them are
        // right on either side.
        for (const int p : {0, 999, 1000, 12000, 12346, 20001, int(expected_.size()) - 1})
            QCOMPARE(source()->positionOf(QString::number(expected_[std::size_t(p)])), p);
        for (const int p : {500, 12345, 29000})
            QCOMPARE(keyAt(p), expected_[std::size_t(p)]);
    };
    // A row renamed from near the top to far down.
    QVERIFY(ExecuteSQL(QStringLiteral("update standard_items set item_name = 'Item 4321 O''Hara' "
                                      "where standard_item_no = %1")
                           .arg(moving)));
    for (Item& i : items_)
        if (i.key == moving)
            i.name = QStringLiteral("Item 4321 O'Hara");
    expected_ = Expected(items_);
    QCOMPARE(rows->refreshKey(QString::number(moving)), placeOf(moving));
    check(key);
    // A new row, and a row deleted.
    const Item added{kRows + 7, QStringLiteral("Item 0002 new")};
    QVERIFY(ExecuteSQL(Insert({added})));
    items_.push_back(added);
    expected_ = Expected(items_);
    QCOMPARE(rows->refreshKey(QString::number(added.key)), placeOf(added.key));
    check(key);
    // The row deleted is the one chosen, as in a window: it leaves.
    const int deleted = expected_[25000];
    QVERIFY(view_->selectKey(QString::number(deleted)));
    QVERIFY(ExecuteSQL(DeleteKeys({deleted})));
    removeItems({deleted});
    expected_ = Expected(items_);
    QCOMPARE(rows->refreshKey(QString::number(deleted)), -1);
    check(QString());
    // Nothing is chosen in its place (a window shows no record for the row
    // below it); the next key chooses the row now standing where it stood.
    QCOMPARE(view_->currentRow(), -1);
    QVERIFY(!view_->selectionModel()->hasSelection());
    QTest::keyClick(view_.get(), Qt::Key_Down);
    QCOMPARE(view_->currentRow(), 25000);
    QCOMPARE(view_->currentKey(), QString::number(expected_[25000]));
    QVERIFY(view_->selectionModel()->isRowSelected(25000, QModelIndex()));
}

// A column sorted by a text made in SQL (a looked-up item's name): the
// text changed, the list is read again in its new order.
void tst_ListsUnderChange::aListSortedByAMadeTextTakesItsNewOrder()
{
    RowListModel* rows = view_->rows();
    source()->setSortExpression(
        1, QStringLiteral("case when item_name like 'O%' then 'A' else item_name end"));
    rows->sortAgain();
    rows->countAll();
    QVERIFY(rows->text(0, 1).isEmpty());
    const int firstNamed =
        int(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.name; }));
    QVERIFY2(rows->text(firstNamed, 1).startsWith(QStringLiteral("O'Brien")),
             qPrintable(rows->text(firstNamed, 1)));
    source()->setSortExpression(
        1, QStringLiteral("case when item_name like 'O%' then 'Z' else item_name end"));
    rows->sortAgain();
    rows->countAll();
    QVERIFY(rows->text(firstNamed, 1).startsWith(QStringLiteral("Item")));
    QVERIFY(rows->text(rows->size() - 1, 1).startsWith(QStringLiteral("O'Brien")));
}

void tst_ListsUnderChange::aLostServerCostsOneBoxAndTheListGoesOn()
{
    if (!test::testingPostgres())
        QSKIP("the embedded file is never lost this way");
    RowListModel* rows = view_->rows();
    test::ScriptedMessages boxes;
    const QString chosen = QString::number(expected_[20000]);
    QVERIFY(view_->selectKey(chosen));
    const int shown = keyAt(100);
    // The server goes away: the program's session ends, and the reopen
    // meets a port where nothing listens.
    RecordSetPtr pid = BuildRecordSet(QStringLiteral("select pg_backend_pid()"), true);
    QVERIFY(pid && !pid->eof());
    const QString connectString = DBConnection().databaseName();
    QString away = connectString;
    away.replace(
        QRegularExpression(QStringLiteral("PORT=\\d+"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("PORT=1"));
    QVERIFY(away != connectString);
    DBConnection().setDatabaseName(away);
    QCOMPARE(other_->run(
                 {QStringLiteral("select pg_terminate_backend(%1)").arg(pid->value(0).toString())}),
             QString());
    QThread::msleep(300);
    boxes.answer(vbOK);
    QVERIFY(rows->key(10000).isEmpty());
    QVERIFY(rows->unavailable());
    QCOMPARE(boxes.boxes().size(), 1);
    // What was read stays; a row that could not be read cannot be chosen.
    QCOMPARE(keyAt(100), shown);
    QCOMPARE(rows->flags(rows->index(10000, 0)), Qt::NoItemFlags);
    // Each later step tries again, without a further word while the server
    // stays away.
    for (int step = 0; step < 3; ++step) {
        QTest::qWait(5);
        rows->readAgainIfUnavailable();
        QVERIFY(rows->unavailable());
    }
    QCOMPARE(boxes.boxes().size(), 1);
    // Back: the next step reads the list again, in its order, with its
    // row chosen.
    DBConnection().setDatabaseName(connectString);
    QTest::qWait(5);
    rows->readAgainIfUnavailable();
    QVERIFY(!rows->unavailable());
    QCOMPARE(rows->size(), kRows);
    QCOMPARE(view_->currentKey(), chosen);
    QCOMPARE(view_->currentRow(), 20000);
    QCOMPARE(keyAt(10000), expected_[10000]);
    QCOMPARE(boxes.boxes().size(), 1);
}

QTEST_MAIN(tst_ListsUnderChange)
#include "tst_listsunderchange.moc"
