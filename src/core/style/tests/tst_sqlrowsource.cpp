// A list read from a table as it is shown: a long table scrolled from the
// top, the middle and the end, sorted by a text, an amount and a date both
// ways, searched by typed letters, and changed row by row, each checked
// against the rows the test stored; the list holds only a few pages of them
// at any time, and its current row stays on its row through a sort.
#include "StandardItemsList.h"
#include "TestEnvironment.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Sql.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

using namespace qv;

namespace
{

constexpr int kRows = 20000;

// One stored row, as the test made it.
struct Item {
    int key = 0;
    std::optional<QString> name;
    std::optional<double> cost;
    std::optional<QDateTime> updated;
};

Item MakeItem(int i)
{
    Item item{i, {}, {}, {}};
    if (i % 13 != 0)
        item.name = i % 17 == 0 ? QStringLiteral("O'Brien %1").arg(i % 50)
                                : QStringLiteral("Item %1").arg((i * 7919) % 5000);
    if (i % 11 != 0)
        item.cost = ((i * 37) % 1000) / 4.0;
    if (i % 9 != 0)
        item.updated = QDateTime(QDate(2020, 1, 1).addDays((i * 13) % 2000), QTime(i % 24, 0));
    return item;
}

QString Literal(const Item& item)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(item.key)
        .arg(item.name ? Sql::quote(*item.name) : QStringLiteral("null"))
        .arg(item.cost ? QString::number(*item.cost) : QStringLiteral("null"))
        .arg(item.updated ? Sql::timestamp(*item.updated) : QStringLiteral("null"));
}

// -1, 0, 1 as a before b by one column; a missing value first.
template <typename T> int Compare(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return a ? 1 : -1;
    if (!a || *a == *b)
        return 0;
    return *a < *b ? -1 : 1;
}

// The keys in the order the list shows them: by the column's value, rows
// without one first (last when descending), then by the key the same way.
std::vector<int> Expected(const std::vector<Item>& items, int column, Qt::SortOrder order)
{
    std::vector<Item> sorted = items;
    std::sort(sorted.begin(), sorted.end(), [&](const Item& a, const Item& b) {
        int c = column == 1   ? Compare(a.name, b.name)
                : column == 2 ? Compare(a.cost, b.cost)
                : column == 3 ? Compare(a.updated, b.updated)
                              : 0;
        if (c == 0)
            c = a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<int> keys;
    for (const Item& i : sorted)
        keys.push_back(i.key);
    return keys;
}

std::vector<RowListColumn> Columns()
{
    return test::StandardItemColumns();
}

std::unique_ptr<SqlRowSource> Source()
{
    return test::StandardItemsSource();
}

// The view lists the rows, its first thousand counted and the rest still to
// count once it is shown.
void ListCounting(RowListView& view)
{
    auto source = Source();
    source->setFirstCount(1000);
    source->open();
    view.rows()->setColumns(Columns());
    view.rows()->setKeyColumn(0);
    view.rows()->setSource(std::move(source));
    view.resize(400, 300);
}

// The view shows the rows, marked every 500 rows, once they are marked.
bool ShowMarked(RowListView& view)
{
    auto source = Source();
    source->setMarkRows(500);
    view.rows()->setColumns(Columns());
    view.rows()->setKeyColumn(0);
    view.rows()->setSource(std::move(source));
    view.resize(400, 300);
    view.show();
    return QTest::qWaitForWindowExposed(&view) &&
           QTest::qWaitFor([&view] { return !view.rows()->source()->marking(); });
}

// A click on a column's heading, as the user sorts.
void ClickHeader(RowListView& view, int section)
{
    QHeaderView* header = view.header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
               header->height() / 2));
}

// Calls `seen` at each key let go on the object it watches.
class KeyReleaseWatch : public QObject
{
public:
    KeyReleaseWatch(QObject* parent, std::function<void()> seen)
        : QObject(parent), seen_(std::move(seen))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            seen_();
        return false;
    }

private:
    std::function<void()> seen_;
};

} // namespace

class tst_SqlRowSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fresh_.reset(); }
    void init();
    void scrollsAndSortsAsStored_data();
    void scrollsAndSortsAsStored();
    void typedLettersFindTheNextRow_data();
    void typedLettersFindTheNextRow();
    void keysAfterTypedLettersActOnTheRowFound();
    void lettersAfterASlowFindJoinTheFirst();
    void theCurrentRowStaysThroughASort();
    void aRowFarDownTurnsWithItsOrderUnread();
    void aRowFoundNearItsPageEdgeBringsItsNeighbours_data();
    void aRowFoundNearItsPageEdgeBringsItsNeighbours();
    void placesAreCountedFromTheMarks_data() { scrollsAndSortsAsStored_data(); }
    void placesAreCountedFromTheMarks();
    void aHeaderClickReadsTheListOnce();
    void aSortFarDownPaintsItsRowsBeforeTheTop();
    void aSortFarDownShowsRowsAtOnce();
    void aLongListCountsOnOnceItsRowsAreDrawn();
    void aChangedRowJoinsMovesAndLeaves();
    void textsSortAndFindWithoutRegardToCase();
    void placesHoldWhereTheValuesMisleadTheirOrder_data();
    void placesHoldWhereTheValuesMisleadTheirOrder();
    void aSortWhileCountingCountsOn();
    void aCountNoIndexServesEndsInOneRead();
    void anOrderNoIndexKeepsIsMarkedNoFurther();
    void theEngineSaysWhichOrderItSortsItself();
    void rowsFarDownAreDrawnOnceMarked();
    void typingWhileCountingFindsWithoutCounting();
    void rowsReadAheadToTheCountedEndAreKept();
    void aRowFoundWhileMarkingIsShownAtItsPlace();
    void rowsAddedWhileMarkingAreSeenOnceMarked();
    void aRowFoundAfterAnotherUsersChangeIsTheOneShown();
    void aServerCountsAndMarksWhileTheWindowGoesOn();
    void rowsDeletedWhileCountingLeaveNoBlankRows();
    void columnsFitRowsBeyondTheFirstPageOnceShown();

private:
    int keyAt(int position) const { return view_->rows()->key(position).toInt(); }

    std::unique_ptr<test::FreshDatabase> fresh_;
    std::vector<Item> items_;
    std::unique_ptr<RowListView> view_;
};

void tst_SqlRowSource::initTestCase()
{
    fresh_ = std::make_unique<test::FreshDatabase>();
    QV_REQUIRE_DB(fresh_->db());
    Transaction tx;
    QStringList values;
    for (int i = 1; i <= kRows; ++i) {
        items_.push_back(MakeItem(i));
        values << Literal(items_.back());
        if (values.size() == 500 || i == kRows) {
            QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, "
                                              "item_name, standard_cost, last_update) values ") +
                               values.join(QStringLiteral(", "))));
            values.clear();
        }
    }
    tx.commit();
}

void tst_SqlRowSource::init()
{
    view_ = std::make_unique<RowListView>();
    view_->rows()->setColumns(Columns());
    view_->rows()->setKeyColumn(0);
    view_->rows()->setSource(Source());
    view_->resize(400, 300);
}

void tst_SqlRowSource::scrollsAndSortsAsStored_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("unsorted") << -1 << Qt::AscendingOrder;
    for (int column = 1; column <= 3; ++column)
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            QTest::addRow("%s %s", qPrintable(Columns()[std::size_t(column)].caption),
                          order == Qt::AscendingOrder ? "up" : "down")
                << column << order;
}

// Rows asked for anywhere are those at that place in the list's order, read
// a few pages at a time from wherever the last read left off; scrolling
// through every row keeps only a few pages.
void tst_SqlRowSource::scrollsAndSortsAsStored()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    RowListModel* rows = view_->rows();
    if (column >= 0)
        rows->sort(column, order);
    const std::vector<int> expected = Expected(items_, column, order);
    QCOMPARE(rows->size(), kRows);
    const auto check = [&](int from, int to) {
        for (int p = from; p < to; ++p)
            if (keyAt(p) != expected[std::size_t(p)])
                QFAIL(qPrintable(QStringLiteral("row %1: %2, not %3")
                                     .arg(p)
                                     .arg(keyAt(p))
                                     .arg(expected[std::size_t(p)])));
    };
    // The top, the end, the middle, and back near the top.
    check(0, 250);
    check(kRows - 250, kRows);
    check(kRows / 2 - 130, kRows / 2 + 130);
    check(3000, 3100);
    // Every row, downwards and upwards.
    std::size_t most = 0;
    for (int p = 0; p < kRows; ++p) {
        QCOMPARE(keyAt(p), expected[std::size_t(p)]);
        most = std::max(most, rows->source()->heldRows());
    }
    for (int p = kRows - 1; p >= 0; p -= 3) {
        QCOMPARE(keyAt(p), expected[std::size_t(p)]);
        most = std::max(most, rows->source()->heldRows());
    }
    QVERIFY2(most <= SqlRowSource::kMostPages * SqlRowSource::kPageRows,
             qPrintable(QString::number(most)));
    // A row's values come with it.
    const Item& last = items_[std::size_t(expected.back() - 1)];
    QCOMPARE(rows->text(kRows - 1, 1), last.name.value_or(QString()));
}

void tst_SqlRowSource::typedLettersFindTheNextRow_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("skip");
    QTest::newRow("from the top") << 1 << "item 12" << 0 << false;
    QTest::newRow("after the middle") << 1 << "ITEM 4" << kRows / 2 << true;
    QTest::newRow("a quote") << 1 << "o'brien 3" << 5000 << true;
    QTest::newRow("round past the end") << 1 << "o'brien 1" << kRows - 10 << true;
    QTest::newRow("a number") << 0 << "1999" << 0 << false;
    QTest::newRow("digits past the middle") << 0 << "15" << kRows / 2 << true;
    QTest::newRow("a digit thousands of keys begin with") << 0 << "1" << kRows / 2 << true;
    QTest::newRow("digits one key begins with") << 0 << "12345" << kRows / 3 << true;
    QTest::newRow("digits round past the end") << 0 << "19999" << kRows - 3 << true;
    QTest::newRow("digits past the largest key a server's column holds")
        << 0 << "2147483648" << 0 << false;
    QTest::newRow("a leading zero") << 0 << "0" << 0 << false;
    QTest::newRow("a sign") << 0 << "-1" << 0 << false;
    QTest::newRow("no row") << 1 << "item_" << 0 << false;
    QTest::newRow("a wildcard") << 1 << "item %" << 0 << false;
}

// Typing finds the first row at or after the current one, in the list's
// order, whose text begins with the letters typed; past the end it goes on
// from the top.
void tst_SqlRowSource::typedLettersFindTheNextRow()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(bool, skip);
    RowListModel* rows = view_->rows();
    int expected = -1;
    // In the order of another column, of the names both ways and of the
    // numbers the other way.
    for (const auto& [by, order] :
         {std::pair{2, Qt::AscendingOrder}, std::pair{1, Qt::AscendingOrder},
          std::pair{1, Qt::DescendingOrder}, std::pair{0, Qt::DescendingOrder}}) {
        rows->sort(by, order);
        const std::vector<int> listed = Expected(items_, by, order);
        expected = -1;
        for (int n = skip ? 1 : 0; n <= kRows && expected < 0; ++n) {
            const int p = (start + n) % kRows;
            const Item& item = items_[std::size_t(listed[std::size_t(p)] - 1)];
            const QString text =
                column == 0 ? QString::number(item.key) : item.name.value_or(QString());
            if (text.startsWith(typed, Qt::CaseInsensitive))
                expected = p;
        }
        QCOMPARE(rows->findText(column, typed, start, skip), expected);
    }
    // The view's typing does the same from its current row.
    if (expected >= 0 && column == 1) {
        view_->setCurrentIndex(rows->index(start, 1));
        view_->keyboardSearch(typed);
        // Letters that come in together are looked for once, when they are
        // all in.
        QTRY_COMPARE(view_->currentRow(), rows->findText(1, typed, start, true));
    }
}

// Keys that come in with letters typed, before those are looked up, act
// on the row the letters find, as if the look took no time: an arrow moves
// on from it, and a window that acts on a key let go sees it current.
void tst_SqlRowSource::keysAfterTypedLettersActOnTheRowFound()
{
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    // Counted and marked: a row found stands at its place, not after the
    // rows counted so far.
    QTRY_VERIFY(!view_->rows()->source()->counting() && !view_->rows()->source()->marking());
    view_->setCurrentRow(0);
    view_->setFocus();
    QStringList currentAtRelease;
    auto* releases =
        new KeyReleaseWatch(view_.get(), [&] { currentAtRelease << view_->currentKey(); });
    view_->installEventFilter(releases);
    QTest::keyClicks(view_.get(), QStringLiteral("7654"));
    QTest::keyClick(view_.get(), Qt::Key_Down);
    QTRY_COMPARE(view_->currentKey(), QStringLiteral("7655"));
    // The digits let go are told once, with their row current.
    QCOMPARE(currentAtRelease, (QStringList{"7654", "7655"}));
}

// Letters typed while the letters before them were looked up join them,
// however long the look took (a large list on a busy server): the next
// key's pause is counted from the row found, not from the key before.
void tst_SqlRowSource::lettersAfterASlowFindJoinTheFirst()
{
    view_->setCurrentRow(0);
    view_->keyboardSearch(QStringLiteral("1"));
    // The look-up runs once the key has been handled, as late as a slow
    // statement would end.
    QThread::msleep(QApplication::keyboardInputInterval() + 100);
    QCoreApplication::processEvents();
    QVERIFY(view_->currentKey().startsWith(u'1'));
    view_->keyboardSearch(QStringLiteral("2345"));
    QTRY_COMPARE(view_->currentKey(), QStringLiteral("12345"));
}

// A sort is the database's; the current and selected row stays on its row
// wherever that now stands, without the rows before it counted first.
void tst_SqlRowSource::theCurrentRowStaysThroughASort()
{
    RowListModel* rows = view_->rows();
    QVERIFY(view_->selectKey(QStringLiteral("7777")));
    QCOMPARE(view_->currentRow(), 7776);
    int held = 0;
    int lastColumn = -1;
    for (const auto& [column, order] :
         {std::pair{2, Qt::AscendingOrder}, std::pair{2, Qt::DescendingOrder},
          std::pair{3, Qt::DescendingOrder}, std::pair{1, Qt::AscendingOrder}}) {
        view_->sortByColumn(column, order);
        const std::vector<int> expected = Expected(items_, column, order);
        const int at = int(std::find(expected.begin(), expected.end(), 7777) - expected.begin());
        // The row is the same at once, and selected; its place in the new
        // order follows once the list is marked past it, until then it
        // waits after the list's own rows. The same order the other way
        // round places it at once.
        QCOMPARE(view_->currentKey(), QStringLiteral("7777"));
        QVERIFY(view_->selectionModel()->isRowSelected(view_->currentRow(), QModelIndex()));
        if (std::exchange(lastColumn, column) == column)
            QCOMPARE(view_->currentRow(), at);
        if (view_->currentRow() != at) {
            QCOMPARE(view_->currentRow(), kRows);
            QCOMPARE(rows->size(), kRows + 1);
            ++held;
        }
        QTRY_COMPARE(view_->currentRow(), at);
        QCOMPARE(rows->size(), kRows);
        QCOMPARE(view_->currentKey(), QStringLiteral("7777"));
        QVERIFY(view_->selectionModel()->isRowSelected(at, QModelIndex()));
        QCOMPARE(rows->findKey(QStringLiteral("7777")), at);
        // The rows around it, read from the row found, stand as stored.
        for (int p = std::max(0, at - 250); p < std::min(kRows, at + 250); ++p)
            QCOMPARE(keyAt(p), expected[std::size_t(p)]);
    }
    QVERIFY(held > 0);
    QCOMPARE(rows->findKey(QStringLiteral("999999")), -1);
}

namespace
{

// The statements the embedded file runs while one of these lives.
class FileStatements
{
public:
    FileStatements()
    {
        if (sqlite3* db = NativeSqliteHandle())
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &FileStatements::note, this);
    }
    ~FileStatements()
    {
        if (sqlite3* db = NativeSqliteHandle())
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
    }
    FileStatements(const FileStatements&) = delete;
    FileStatements& operator=(const FileStatements&) = delete;

    const QStringList& run() const { return run_; }

private:
    static int note(unsigned, void* self, void* statement, void*)
    {
        static_cast<FileStatements*>(self)->run_
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    }

    QStringList run_;
};

} // namespace

// A row found far down keeps its place through a header clicked again and
// again: the same order the other way round places it at once, counted from
// the other end, with no statement for the order left behind (where its
// page was never read).
void tst_SqlRowSource::aRowFarDownTurnsWithItsOrderUnread()
{
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(view_->selectKey(QStringLiteral("7777")));
    view_->scrollToTop();
    const int section = 2;
    const auto placeIn = [&](Qt::SortOrder order) {
        const std::vector<int> expected = Expected(items_, section, order);
        return int(std::find(expected.begin(), expected.end(), 7777) - expected.begin());
    };
    view_->sortByColumn(section, Qt::AscendingOrder);
    QTRY_COMPARE(view_->currentRow(), placeIn(Qt::AscendingOrder));
    // Placed by the marks, its page is read; placed from the other end, it
    // is not (nor read here before the last turn: its key, or whether it is
    // selected, is read from its page).
    int unread = 0;
    for (const Qt::SortOrder order :
         {Qt::DescendingOrder, Qt::AscendingOrder, Qt::DescendingOrder}) {
        QTRY_VERIFY(!view_->rows()->source()->marking());
        unread += view_->rows()->source()->holds(view_->currentRow()) ? 0 : 1;
        QStringList run;
        {
            const FileStatements statements;
            view_->sortByColumn(section, order);
            run = statements.run();
        }
        QCOMPARE(view_->currentRow(), placeIn(order));
        QVERIFY2(run.isEmpty(), qPrintable(run.join(QLatin1Char('\n'))));
    }
    QCOMPARE(unread, 2);
    QCOMPARE(view_->currentKey(), QStringLiteral("7777"));
    QVERIFY(view_->selectionModel()->isRowSelected(view_->currentRow(), QModelIndex()));
    // The rows round it and in sight, read in the last order, are those
    // stored there.
    const std::vector<int> expected = Expected(items_, section, Qt::DescendingOrder);
    for (const int p : {0, 1, 29, view_->currentRow() - 1, view_->currentRow() + 1})
        QCOMPARE(keyAt(p), expected[std::size_t(p)]);
}

void tst_SqlRowSource::aRowFoundNearItsPageEdgeBringsItsNeighbours_data()
{
    QTest::addColumn<int>("position");
    constexpr int page = SqlRowSource::kPageRows;
    QTest::newRow("a page's first row") << 40 * page;
    QTest::newRow("near a page's start") << 40 * page + 3;
    QTest::newRow("a page's middle") << 40 * page + page / 2;
    QTest::newRow("near a page's end") << 41 * page - 2;
    QTest::newRow("the list's first page") << 5;
    QTest::newRow("the list's last row") << kRows - 1;
}

// A row found is read with its page from the row itself, and, near the
// page's edge, with the page beside it: every row round it, on either page,
// is the one stored there.
void tst_SqlRowSource::aRowFoundNearItsPageEdgeBringsItsNeighbours()
{
    QFETCH(int, position);
    RowListModel* rows = view_->rows();
    rows->sort(2, Qt::DescendingOrder);
    const std::vector<int> expected = Expected(items_, 2, Qt::DescendingOrder);
    QVERIFY(rows->size() == kRows);
    QCOMPARE(rows->findKey(QString::number(expected[std::size_t(position)])), position);
    for (int p = std::max(0, position - 250); p < std::min(kRows, position + 250); ++p)
        QCOMPARE(keyAt(p), expected[std::size_t(p)]);
    QVERIFY(rows->source()->heldRows() <=
            SqlRowSource::kMostPages * std::size_t(SqlRowSource::kPageRows));
}

// A marked list finds where a row stands from the last mark before it: the
// same place as counted from the top, for rows on, next to and between the
// marks, with and without a sort value, in every order.
void tst_SqlRowSource::placesAreCountedFromTheMarks()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    constexpr int kEvery = 997;
    auto source = Source();
    source->setMarkRows(kEvery);
    if (column >= 0)
        source->setOrder(column, order, Columns()[std::size_t(column)].sortAs);
    QCOMPARE(source->count(), kRows);
    while (source->marking())
        source->markOn();
    QCOMPARE(source->marks(), std::size_t((kRows - 1) / kEvery));
    const std::vector<int> expected = Expected(items_, column, order);
    std::vector<int> places{0, 1, kEvery - 1, kRows - 2, kRows - 1};
    for (int mark = kEvery; mark < kRows; mark += kEvery * 3)
        places.insert(places.end(), {mark - 1, mark, mark + 1});
    for (int p = 113; p < kRows; p += 1709)
        places.push_back(p);
    for (const int p : places)
        QCOMPARE(source->positionOf(QString::number(expected[std::size_t(p)])), p);
    QCOMPARE(source->positionOf(QStringLiteral("999999")), -1);
    // The rows read from the place found are those stored there.
    const int far = kRows - kEvery / 2;
    QCOMPARE(source->positionOf(QString::number(expected[std::size_t(far)])), far);
    for (int p = far - 5; p < far + 5; ++p)
        QCOMPARE(source->row(p).cells.text(0), QString::number(expected[std::size_t(p)]));
    // So are pages read from the marks nearest them, above and below.
    const std::vector<int> pages{kEvery * 7 + 3, kEvery * 3 - 2, kEvery * 15 + 400,
                                 kEvery * 11 - 150};
    for (const int p : pages)
        QCOMPARE(source->row(p).cells.text(0), QString::number(expected[std::size_t(p)]));
    // The same order the other way takes the marks backwards: it is marked
    // at once, and every place and page is as stored.
    const Qt::SortOrder other =
        order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const SortAs as = column >= 0 ? Columns()[std::size_t(column)].sortAs : SortAs::Text;
    std::unique_ptr<SqlRowSource> back = source->reordered(column, other, as);
    QCOMPARE(back->marks(), source->marks());
    QVERIFY(!back->marking());
    const std::vector<int> backwards = Expected(items_, column, other);
    for (const int p : places)
        QCOMPARE(back->positionOf(QString::number(backwards[std::size_t(p)])), p);
    for (const int p : pages)
        QCOMPARE(back->row(p).cells.text(0), QString::number(backwards[std::size_t(p)]));
}

// Each sort of a list read from its table reads it anew and counts where
// the selected row now stands: a click on a header sorts once, the same
// header again once the other way, another header once.
void tst_SqlRowSource::aHeaderClickReadsTheListOnce()
{
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(view_->selectKey(QStringLiteral("7777")));
    QSignalSpy sorted(view_->rows(), &QAbstractItemModel::layoutChanged);
    for (const auto& [section, order] :
         {std::pair{2, Qt::AscendingOrder}, std::pair{2, Qt::DescendingOrder},
          std::pair{1, Qt::AscendingOrder}}) {
        sorted.clear();
        ClickHeader(*view_, section);
        QCOMPARE(sorted.count(), 1);
        QCOMPARE(view_->rows()->sortColumn(), section);
        QCOMPARE(view_->rows()->sortOrder(), order);
        QCOMPARE(view_->currentKey(), QStringLiteral("7777"));
    }
}

// A header click that keeps the current row far down paints the rows in
// sight first: the new order's first rows, which the rows' height is taken
// from, are read only once those are painted, and the height stays.
void tst_SqlRowSource::aSortFarDownPaintsItsRowsBeforeTheTop()
{
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(view_->selectKey(QStringLiteral("15555")));
    QTRY_VERIFY(!view_->rows()->source()->marking());
    const int height = view_->uniformRowHeight();
    const int section = 2;
    ClickHeader(*view_, section);
    QCOMPARE(view_->rows()->sortColumn(), section);
    QCOMPARE(view_->currentKey(), QStringLiteral("15555"));
    QVERIFY(!view_->rows()->source()->holds(0));
    QTRY_VERIFY(view_->rows()->source()->holds(0));
    QCOMPARE(view_->uniformRowHeight(), height);
    QCOMPARE(keyAt(0), Expected(items_, section, Qt::AscendingOrder).front());
}

// A header click far down a list whose new order is not marked yet shows
// the new first rows, not a screen of rows waiting for the marks; the
// current row keeps its record and takes its place once that is known.
void tst_SqlRowSource::aSortFarDownShowsRowsAtOnce()
{
    // Marks closer than the rows to either end, as in a long list.
    auto source = Source();
    source->setMarkRows(1000);
    view_->rows()->setSource(std::move(source));
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(view_->selectKey(QStringLiteral("15555")));
    QTRY_VERIFY(!view_->rows()->source()->marking());
    const int section = 1;
    ClickHeader(*view_, section);
    QVERIFY(view_->rows()->source()->marking());
    QCOMPARE(view_->rowAt(0), 0);
    QCOMPARE(view_->currentKey(), QStringLiteral("15555"));
    QCOMPARE(keyAt(0), Expected(items_, section, Qt::AscendingOrder).front());
    // Once marked, the current row stands at its place in the new order.
    QTRY_VERIFY(!view_->rows()->source()->marking());
    const std::vector<int> expected = Expected(items_, section, Qt::AscendingOrder);
    QTRY_COMPARE(view_->currentIndex().row(),
                 int(std::find(expected.begin(), expected.end(), 15555) - expected.begin()));
    QCOMPARE(view_->currentKey(), QStringLiteral("15555"));
}

// A long list shows its first rows before it counts on: a list no view has
// drawn yet waits a while, one drawn counts on once its rows are drawn, and
// marks its rows once they are counted.
void tst_SqlRowSource::aLongListCountsOnOnceItsRowsAreDrawn()
{
    for (const bool shown : {false, true}) {
        auto source = Source();
        source->setFirstCount(1000);
        source->setMarkRows(1000);
        source->open();
        RowListView view;
        view.rows()->setColumns(Columns());
        view.rows()->setKeyColumn(0);
        QElapsedTimer since;
        since.start();
        view.rows()->setSource(std::move(source));
        QCOMPARE(view.rows()->size(), 1000);
        if (shown) {
            view.resize(400, 300);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        } else {
            QTest::qWait(50);
            if (since.elapsed() < RowListModel::kCountUnshownMs)
                QCOMPARE(view.rows()->size(), 1000);
        }
        QTRY_COMPARE(view.rows()->size(), kRows);
        QCOMPARE(view.rows()->key(kRows - 1), QString::number(kRows));
        // Then it is marked: a step at a time, or apart on a server, where
        // marks lie closer.
        QTRY_VERIFY(!view.rows()->source()->marking());
        QVERIFY(view.rows()->source()->marks() >= std::size_t(kRows / 1000 - 1));
    }
}

// A row added, changed or deleted in the table joins, moves in or leaves the
// list at its place; the current row stays on its row.
void tst_SqlRowSource::aChangedRowJoinsMovesAndLeaves()
{
    RowListModel* rows = view_->rows();
    view_->sortByColumn(1, Qt::AscendingOrder);
    QVERIFY(view_->selectKey(QStringLiteral("500")));
    const auto current = [this] { return view_->currentKey(); };
    const auto positionIn = [&](int key) {
        const std::vector<int> expected = Expected(items_, 1, Qt::AscendingOrder);
        return int(std::find(expected.begin(), expected.end(), key) - expected.begin());
    };
    // Added.
    items_.push_back({kRows + 1, QStringLiteral("Aardvark O'Neil"), 1.0, {}});
    QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, item_name, "
                                      "standard_cost, last_update) values ") +
                       Literal(items_.back())));
    QCOMPARE(rows->refreshKey(QString::number(kRows + 1)), positionIn(kRows + 1));
    QCOMPARE(rows->size(), kRows + 1);
    QCOMPARE(current(), QStringLiteral("500"));
    QCOMPARE(view_->currentRow(), positionIn(500));
    // Changed: it moves.
    items_.back().name = QStringLiteral("Zebra");
    QVERIFY(ExecuteSQL(QStringLiteral("update standard_items set item_name = 'Zebra' "
                                      "where standard_item_no = %1")
                           .arg(kRows + 1)));
    QCOMPARE(rows->refreshKey(QString::number(kRows + 1)), positionIn(kRows + 1));
    QCOMPARE(rows->text(positionIn(kRows + 1), 1), QStringLiteral("Zebra"));
    QCOMPARE(view_->currentRow(), positionIn(500));
    // Deleted.
    items_.pop_back();
    QVERIFY(ExecuteSQL(
        QStringLiteral("delete from standard_items where standard_item_no = %1").arg(kRows + 1)));
    QCOMPARE(rows->refreshKey(QString::number(kRows + 1)), -1);
    QCOMPARE(rows->size(), kRows);
    QCOMPARE(current(), QStringLiteral("500"));
    QCOMPARE(view_->currentRow(), positionIn(500));
}

// A text column whose index keeps it without regard to case lists its rows
// in that order ("apple" beside "Apple", both before "Banana"), both ways,
// read from the marks as from the top; typed letters in any case find the
// next row that begins with them, in that order and in the keys' order, and
// none where no row does.
void tst_SqlRowSource::textsSortAndFindWithoutRegardToCase()
{
    constexpr int kOffices = 3000;
    const QStringList stems{"apple",  "Apple", "APPLE pie", "banana",  "Banana", "cherry",
                            "Cherry", "zebra", "Zulu",      "O'Brien", "o'brien"};
    std::vector<std::pair<int, std::optional<QString>>> offices;
    {
        Transaction tx;
        QStringList values;
        for (int i = 1; i <= kOffices; ++i) {
            std::optional<QString> name;
            if (i % 29 != 0)
                name = stems[(i * 7) % stems.size()] + QLatin1Char(' ') + QString::number(i % 13);
            offices.emplace_back(i, name);
            values << QStringLiteral("(%1, %2)")
                          .arg(i)
                          .arg(name ? Sql::quote(*name) : QStringLiteral("null"));
        }
        QVERIFY(ExecuteSQL(QStringLiteral("insert into offices (office, office_name) values ") +
                           values.join(QStringLiteral(", "))));
        tx.commit();
    }
    const auto cleanup = qScopeGuard([] { ExecuteSQL(QStringLiteral("delete from offices")); });
    const auto listed = [&](int column, Qt::SortOrder order) {
        auto sorted = offices;
        std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            int c = 0;
            if (column == 1 && a.second.has_value() != b.second.has_value())
                c = a.second ? 1 : -1;
            else if (column == 1 && a.second)
                c = a.second->toLower().compare(b.second->toLower());
            if (c == 0)
                c = a.first - b.first;
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        return sorted;
    };
    auto source = std::make_unique<SqlRowSource>(QStringLiteral("offices"),
                                                 QStringList{"office", "office_name"}, 0);
    source->setMarkRows(97);
    for (const auto& [column, order] :
         {std::pair{1, Qt::AscendingOrder}, std::pair{1, Qt::DescendingOrder},
          std::pair{-1, Qt::AscendingOrder}}) {
        source->setOrder(column, order, SortAs::Text);
        QCOMPARE(source->count(), kOffices);
        while (source->marking())
            source->markOn();
        const auto expected = listed(column, order);
        for (int p = 0; p < kOffices; ++p)
            QCOMPARE(source->row(p).cells.text(0), QString::number(expected[std::size_t(p)].first));
        for (const int p : {5, 1500, 2999})
            QCOMPARE(source->positionOf(QString::number(expected[std::size_t(p)].first)), p);
        for (const QString typed : {"BAN", "apple 1", "o'b", "zU", "cherry 12", "qxq", "apple pie"})
            for (const int start : {0, 1234, kOffices - 2}) {
                int found = -1;
                for (int n = 1; n <= kOffices && found < 0; ++n) {
                    const int p = (start + n) % kOffices;
                    if (expected[std::size_t(p)].second.value_or(QString()).startsWith(
                            typed, Qt::CaseInsensitive))
                        found = p;
                }
                QCOMPARE(source->findPrefix(1, typed, start, true), found);
            }
    }
}

void tst_SqlRowSource::placesHoldWhereTheValuesMisleadTheirOrder_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("up") << Qt::AscendingOrder;
    QTest::newRow("down") << Qt::DescendingOrder;
}

// A row's place is the database's even where the values read would order
// the rows otherwise: texts that differ only in case, which the database
// orders by their bytes (every capital first), where, read without regard
// to case, the even and odd rows would alternate.
void tst_SqlRowSource::placesHoldWhereTheValuesMisleadTheirOrder()
{
    QFETCH(Qt::SortOrder, order);
    const auto text = [](int key) {
        return QLatin1Char(key % 2 == 0 ? 'A' : 'a') + QString::number(key);
    };
    auto source = Source();
    source->setMarkRows(97);
    // Marked to the end, however long a mark of an order no index keeps
    // takes on a busy machine.
    source->setMarkGiveUpMs(1000000);
    source->setSortExpression(1, QStringLiteral("case when standard_item_no % 2 = 0 then 'A' "
                                                "else 'a' end || standard_item_no"));
    source->setOrder(1, order, SortAs::Text);
    QCOMPARE(source->count(), kRows);
    while (source->marking())
        source->markOn();
    QVERIFY(source->marks() > 100);
    std::vector<int> expected(kRows);
    std::iota(expected.begin(), expected.end(), 1);
    std::sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int c = text(a).compare(text(b));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    for (int p = 0; p < kRows; p += p < 300 ? 1 : 397)
        QCOMPARE(source->positionOf(QString::number(expected[std::size_t(p)])), p);
    QCOMPARE(source->positionOf(QString::number(expected.back())), kRows - 1);
}

// A header clicked while a long list is still counted sorts it at once and
// counts on in the new order from where the count was, in steps, the
// current row kept on its row.
void tst_SqlRowSource::aSortWhileCountingCountsOn()
{
    RowListView view;
    ListCounting(view);
    QVERIFY(view.rows()->source()->counting());
    view.setCurrentIndex(view.rows()->index(2, 0));
    QCOMPARE(view.currentKey(), QStringLiteral("3"));
    view.sortByColumn(2, Qt::DescendingOrder);
    QVERIFY(view.rows()->source()->counting());
    QCOMPARE(view.rows()->size(), 1000 + 1);
    QCOMPARE(view.currentKey(), QStringLiteral("3"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.rows()->size(), kRows);
    const std::vector<int> expected = Expected(items_, 2, Qt::DescendingOrder);
    for (const int p : {0, 1, kRows / 2, kRows - 1})
        QCOMPARE(view.rows()->key(p).toInt(), expected[std::size_t(p)]);
    const int at = int(std::find(expected.begin(), expected.end(), 3) - expected.begin());
    QTRY_COMPARE(view.currentRow(), at);
    QCOMPARE(view.currentKey(), QStringLiteral("3"));
}

// A list whose key no index keeps (a union of tables, as the reminders
// list reads) costs a whole read and sort for every count step, however few
// rows the step counts: once two steps have been slow, the rest is counted
// in one read, not in hundreds of steps each as long as the whole read.
void tst_SqlRowSource::aCountNoIndexServesEndsInOneRead()
{
    if (test::testingPostgres())
        QSKIP("the server counts a long list apart, in one read");
    QVERIFY(ExecuteSQL("create table unkeyed (n integer)"));
    const auto dropped = qScopeGuard([] { ExecuteSQL("drop table unkeyed"); });
    QVERIFY(ExecuteSQL("insert into unkeyed (n) with recursive r(i) as (select 1 union all "
                       "select i + 1 from r where i < 200000) select i from r"));
    SqlRowSource source(QStringLiteral("(select 'k' || n as k, n from unkeyed) as keyed"),
                        {QStringLiteral("k"), QStringLiteral("n")}, 0);
    source.setFirstCount(1000);
    source.setMarkGiveUpMs(10);
    source.open();
    int steps = 1;
    while (source.counting() && steps < 1000) {
        source.countAhead();
        source.takeCount();
        ++steps;
    }
    QCOMPARE(source.count(), 200000);
    QVERIFY2(steps <= 10, qPrintable(QString::number(steps)));
}

// An order no index keeps sorts the whole list again for every mark, each as
// long as the sort: a parent's hundred thousand amendments sorted by
// description held the window ten times over. Once a mark has taken longer
// than a step and the engine says it sorts the rows itself, the list is
// marked no further, and rows are still placed where they stand.
void tst_SqlRowSource::anOrderNoIndexKeepsIsMarkedNoFurther()
{
    if (!CurrentDialect().isSQLite())
        QSKIP("A server's list is marked apart from the window.");
    constexpr int kUnsorted = 300000;
    QVERIFY(ExecuteSQL("create table unsorted (n integer primary key, v integer)"));
    const auto dropped = qScopeGuard([] { ExecuteSQL("drop table unsorted"); });
    // Each value once, scattered: row i stands at (i * 7919) mod kUnsorted
    // in the values' order.
    const QString last = QString::number(kUnsorted - 1);
    QVERIFY(ExecuteSQL(QStringLiteral("insert into unsorted (n, v) with recursive r(i) as (select "
                                      "0 union all select i + 1 from r where i < ") +
                       last + QStringLiteral(") select i, cast(i as bigint) * 7919 % ") +
                       QString::number(kUnsorted) + QStringLiteral(" from r")));
    SqlRowSource source(QStringLiteral("unsorted"), {QStringLiteral("n"), QStringLiteral("v")}, 0);
    source.setOrder(1, Qt::AscendingOrder, SortAs::Number);
    QCOMPARE(source.count(), kUnsorted);
    int steps = 0;
    while (source.marking() && steps < 1000) {
        source.markOn();
        ++steps;
    }
    QVERIFY2(steps <= 3, qPrintable(QString::number(steps)));
    for (const int i : {0, 1, 7, 12345, 151515, kUnsorted - 1})
        QCOMPARE(source.positionOf(QString::number(i)), int(qint64(i) * 7919 % kUnsorted));
}

// Marking stops early only for an order the engine sorts itself: an order an
// index keeps is marked on however long a mark takes (a filter such as a
// level-1 user's may make each mark read many rows).
void tst_SqlRowSource::theEngineSaysWhichOrderItSortsItself()
{
    if (!CurrentDialect().isSQLite())
        QSKIP("A server's list is marked apart from the window: it is not asked.");
    QVERIFY(ExecuteSQL("create table planned (n integer primary key, v integer, w integer)"));
    const auto dropped = qScopeGuard([] { ExecuteSQL("drop table planned"); });
    QVERIFY(ExecuteSQL("create index ix_planned_v on planned (v, n)"));
    QVERIFY(ExecuteSQL("insert into planned (n, v, w) with recursive r(i) as (select 0 union all "
                       "select i + 1 from r where i < 19999) select i, i % 97, i % 89 from r"));
    QVERIFY(ExecuteSQL("analyze planned"));
    const Dialect& d = CurrentDialect();
    const QString base = QStringLiteral("select n from planned where ((w is null) or (w <> 5)) ");
    QVERIFY(!d.sortsItself(DBConnection(), base + "order by v, n limit 1", {}));
    QVERIFY(d.sortsItself(DBConnection(), base + "order by w, n limit 1", {}));
}

// A view drawn far down a list not yet marked in its order (a thumb dragged
// right after a sort) does not walk there: it draws those rows once the
// marks have come near them, as stored.
void tst_SqlRowSource::rowsFarDownAreDrawnOnceMarked()
{
    RowListView view;
    QVERIFY(ShowMarked(view));
    view.sortByColumn(1, Qt::AscendingOrder);
    const SqlRowSource* sorted = view.rows()->source();
    QVERIFY(sorted->marking());
    QCOMPARE(sorted->marks(), std::size_t(0));
    const int middle = kRows / 2 + 7;
    // A screen reader asking for a row there is not kept waiting either: the
    // row is blank until the marks reach it.
    const QModelIndex asked = view.rows()->index(middle, 1);
    QCOMPARE(view.rows()->data(asked, Qt::AccessibleTextRole).toString(), QString());
    QVERIFY(sorted->waiting());
    view.scrollTo(asked, QAbstractItemView::PositionAtTop);
    view.viewport()->repaint();
    QVERIFY(sorted->waiting());
    QTRY_VERIFY(!sorted->waiting());
    const std::vector<int> expected = Expected(items_, 1, Qt::AscendingOrder);
    for (int p = middle; p < middle + 10; ++p)
        QCOMPARE(view.rows()->key(p).toInt(), expected[std::size_t(p)]);
    const auto item = std::find_if(items_.begin(), items_.end(), [&](const Item& i) {
        return i.key == expected[std::size_t(middle)];
    });
    QVERIFY(item != items_.end());
    QCOMPARE(view.rows()->data(asked, Qt::AccessibleTextRole).toString(),
             item->name.value_or(QString()));
}

// Letters typed while a long list is still counted find their row at once,
// without counting the list: a row past the rows counted waits after them,
// current, until its place is known.
void tst_SqlRowSource::typingWhileCountingFindsWithoutCounting()
{
    RowListView view;
    ListCounting(view);
    int wanted = -1;
    for (const Item& item : items_)
        if (item.key > 1000 && item.name && item.name->startsWith(QLatin1String("O'Brien 49"))) {
            wanted = item.key;
            break;
        }
    QVERIFY(wanted > 0);
    // From the last row counted, in the names' column.
    view.setCurrentIndex(view.rows()->index(999, 1));
    view.keyboardSearch(QStringLiteral("o'brien 49"));
    QTRY_COMPARE(view.currentKey(), QString::number(wanted));
    QVERIFY(view.rows()->source()->counting());
    QCOMPARE(view.currentRow(), 1000);
    // The rows drawn at the end counted so far go on past it: those are the
    // rows not counted yet, no change of another user's, and the count
    // goes on rather than start again.
    const SqlRowSource* counting = view.rows()->source();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.rows()->size(), kRows);
    QTRY_COMPARE(view.currentRow(), wanted - 1);
    QCOMPARE(view.currentKey(), QString::number(wanted));
    QCOMPARE(view.rows()->source(), counting);
    QVERIFY(!counting->sawChange());
}

// Rows read ahead as far as the end counted so far are kept: the rows past
// it are those still to count.
void tst_SqlRowSource::rowsReadAheadToTheCountedEndAreKept()
{
    RowListView view;
    ListCounting(view);
    const RowListModel* rows = view.rows();
    QVERIFY(rows->source()->counting());
    QCOMPARE(rows->size(), 1000);
    QCOMPARE(rows->key(0), QString::number(1));
    rows->readAhead(SqlRowSource::kPageRows, 999);
    QVERIFY(rows->holds(999));
    QVERIFY(!rows->source()->sawChange());
    QCOMPARE(rows->key(999), QString::number(1000));
}

// A row found while a new order is still marked waits after the list's
// rows, in sight, until the marks tell its place; the list then shows it
// there, not the rows where it waited.
void tst_SqlRowSource::aRowFoundWhileMarkingIsShownAtItsPlace()
{
    RowListView view;
    QVERIFY(ShowMarked(view));
    view.sortByColumn(2, Qt::AscendingOrder);
    QVERIFY(view.rows()->source()->marking());
    const int wanted = kRows / 2 + 7;
    const int found = view.rows()->findTextSoon(0, QString::number(wanted), 0, true);
    QVERIFY(found >= kRows);
    view.setCurrentIndex(view.rows()->index(found, 0));
    QCOMPARE(view.currentKey(), QString::number(wanted));
    const auto inSight = [&view] {
        const QRect row = view.visualRect(view.currentIndex());
        return row.isValid() && view.viewport()->rect().contains(row);
    };
    QVERIFY(inSight());
    const std::vector<int> expected = Expected(items_, 2, Qt::AscendingOrder);
    const int place = int(std::find(expected.begin(), expected.end(), wanted) - expected.begin());
    QVERIFY(place < kRows - 100);
    QTRY_COMPARE(view.currentRow(), place);
    QCOMPARE(view.rows()->size(), kRows);
    QCOMPARE(view.currentKey(), QString::number(wanted));
    QVERIFY(inSight());
}

// A row another user adds while a long list is still marked is seen once
// the marks reach the bottom (the list is then counted again), though the
// bottom read meanwhile does not count every row from the last mark to it.
void tst_SqlRowSource::rowsAddedWhileMarkingAreSeenOnceMarked()
{
    auto source = Source();
    source->setMarkRows(997);
    source->setOrder(1, Qt::AscendingOrder, Columns()[1].sortAs);
    QCOMPARE(source->count(), kRows);
    QVERIFY(source->marking());
    const std::vector<int> expected = Expected(items_, 1, Qt::AscendingOrder);
    QCOMPARE(source->row(kRows - 1).cells.text(0), QString::number(expected.back()));
    const Item added{kRows + 1, QStringLiteral("Middle O'Hara"), 2.0, {}};
    QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, item_name, "
                                      "standard_cost, last_update) values ") +
                       Literal(added)));
    while (source->marking())
        source->markOn();
    const bool seen = source->sawChange();
    QVERIFY(ExecuteSQL(
        QStringLiteral("delete from standard_items where standard_item_no = %1").arg(kRows + 1)));
    QVERIFY(seen);
}

// Another user deletes a row past the last mark and adds one at the end,
// after the list read its last page: letters typed for the new row give the
// place counted now, and the row shown there is that row, not the one read
// there before.
void tst_SqlRowSource::aRowFoundAfterAnotherUsersChangeIsTheOneShown()
{
    auto source = Source();
    QCOMPARE(source->count(), kRows);
    while (source->marking())
        source->markOn();
    QCOMPARE(source->row(kRows - 1).cells.text(0), QString::number(kRows));
    const Item added{kRows + 1, QStringLiteral("Zz O'Neil annex"), 3.0, {}};
    QVERIFY(ExecuteSQL(
        QStringLiteral("delete from standard_items where standard_item_no = %1").arg(kRows - 5)));
    QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, item_name, "
                                      "standard_cost, last_update) values ") +
                       Literal(added)));
    const int at = source->findPrefix(1, QStringLiteral("zz o'neil"), 0, false);
    const QString shown = at >= 0 ? source->row(at).cells.text(0) : QString();
    const bool changeSeen = source->sawChange();
    const Item& gone = items_[std::size_t(kRows - 6)];
    QVERIFY(ExecuteSQL(
        QStringLiteral("delete from standard_items where standard_item_no = %1").arg(kRows + 1)));
    QVERIFY(ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, item_name, "
                                      "standard_cost, last_update) values ") +
                       Literal(gone)));
    QCOMPARE(at, kRows - 1);
    QCOMPARE(shown, QString::number(kRows + 1));
    QVERIFY(changeSeen);
}

// On a server, a long list is counted and marked apart from the window: the
// window answers while another user holds the table and the server cannot
// count it, and once it can, the list has every row and marks where they
// stand in its order (rows without a name among them).
void tst_SqlRowSource::aServerCountsAndMarksWhileTheWindowGoesOn()
{
    if (CurrentDialect().isSQLite())
        QSKIP("The embedded file is counted in steps, each as quick as the file.");
    constexpr int kEvery = 1000;
    auto source = Source();
    source->setFirstCount(kEvery);
    source->setMarkRows(kEvery);
    source->setOrder(1, Qt::AscendingOrder, Columns()[1].sortAs);
    source->open();
    const std::vector<int> expected = Expected(items_, 1, Qt::AscendingOrder);
    // The rows on screen are read before the table is held.
    QCOMPARE(source->row(0).cells.text(0), QString::number(expected[0]));
    RowListView view;
    view.rows()->setColumns(Columns());
    view.rows()->setKeyColumn(0);
    view.rows()->setSource(std::move(source));
    view.resize(400, 300);
    test::OtherUser other;
    QCOMPARE(other.run({QStringLiteral("begin"),
                        QStringLiteral("lock table standard_items in access exclusive mode")}),
             QString());
    auto release = qScopeGuard([&] { other.run({QStringLiteral("commit")}); });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QElapsedTimer since;
    since.start();
    qint64 last = 0;
    qint64 longest = 0;
    while (since.elapsed() < 600) {
        QTest::qWait(10);
        longest = std::max(longest, since.elapsed() - last);
        last = since.elapsed();
    }
    QVERIFY2(longest < 200, qPrintable(QStringLiteral("held %1 ms").arg(longest)));
    QVERIFY(view.rows()->source()->counting());
    QCOMPARE(view.rows()->size(), kEvery);
    release.dismiss();
    QCOMPARE(other.run({QStringLiteral("commit")}), QString());
    QTRY_COMPARE(view.rows()->size(), kRows);
    QTRY_VERIFY(!view.rows()->source()->marking());
    const SqlRowSource& counted = *view.rows()->source();
    QVERIFY(counted.marks() >= std::size_t((kRows - 1) / kEvery));
    QVERIFY(!counted.sawChange());
    for (const int p :
         {0, kEvery - 1, kEvery, kEvery + 1, kRows / 2 + 3, kRows - kEvery, kRows - 1})
        QCOMPARE(counted.positionOf(QString::number(expected[std::size_t(p)])), p);
}

// On a server, another user deletes most of a long list between its first
// rows and the rest of its count: the count read apart is fewer than the
// rows already listed, and the list is counted again at once, with no row
// blank and none it no longer has.
void tst_SqlRowSource::rowsDeletedWhileCountingLeaveNoBlankRows()
{
    if (CurrentDialect().isSQLite())
        QSKIP("Counted in steps by the key, the rows already counted are not counted again: "
              "the deletion is seen where their place is read.");
    constexpr int kLeft = 900;
    RowListView view;
    ListCounting(view);
    QCOMPARE(view.rows()->size(), 1000);
    auto restore = qScopeGuard([&] {
        Transaction tx;
        QStringList values;
        for (const Item& item : items_) {
            if (item.key <= kLeft)
                continue;
            values << Literal(item);
            if (values.size() == 500 || item.key == kRows) {
                ExecuteSQL(QStringLiteral("insert into standard_items (standard_item_no, "
                                          "item_name, standard_cost, last_update) values ") +
                           values.join(QStringLiteral(", ")));
                values.clear();
            }
        }
        tx.commit();
    });
    test::OtherUser other;
    QCOMPARE(
        other.run(
            {QStringLiteral("delete from standard_items where standard_item_no > %1").arg(kLeft)}),
        QString());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.rows()->size(), kLeft);
    QTRY_VERIFY(!view.rows()->source()->counting());
    for (const int p : {0, kLeft / 2, kLeft - 1})
        QCOMPARE(view.rows()->key(p), QString::number(p + 1));
}

// A list's columns fitted before it is first painted measure the rows read
// for the screen; once it is painted, the rest of the rows a column is
// measured on are read and measured, and the column grows where they need
// more: the widths end as those of a list fitted once painted.
void tst_SqlRowSource::columnsFitRowsBeyondTheFirstPageOnceShown()
{
    const int far = 3 * SqlRowSource::kPageRows + 99;
    const Item& item = items_[std::size_t(far)];
    const auto setName = [&](const QString& value) {
        return ExecuteSQL(
            QStringLiteral("update standard_items set item_name = %1 where standard_item_no = %2")
                .arg(value)
                .arg(item.key));
    };
    auto restore =
        qScopeGuard([&] { setName(item.name ? Sql::quote(*item.name) : QStringLiteral("null")); });
    const QString wide = QStringLiteral("WWWWWWWW O'Brien WWWWWWWWWWWWWWWWWWWWW");
    QVERIFY(setName(Sql::quote(wide)));
    const auto list = [] {
        auto view = std::make_unique<RowListView>();
        view->rows()->setColumns(Columns());
        view->rows()->setKeyColumn(0);
        view->rows()->setSource(Source());
        view->resize(700, 300);
        return view;
    };
    auto fittedFirst = list();
    AutosizeListView(fittedFirst.get(), false);
    QVERIFY(!fittedFirst->rows()->source()->holds(far));
    const int nameWidth = fittedFirst->fontMetrics().horizontalAdvance(wide);
    QVERIFY(fittedFirst->header()->sectionSize(1) < nameWidth);
    auto shownFirst = list();
    shownFirst->show();
    QVERIFY(QTest::qWaitForWindowExposed(shownFirst.get()));
    AutosizeListView(shownFirst.get(), false);
    QVERIFY(shownFirst->header()->sectionSize(1) >= nameWidth);
    fittedFirst->show();
    QVERIFY(QTest::qWaitForWindowExposed(fittedFirst.get()));
    QTRY_VERIFY(fittedFirst->header()->sectionSize(1) >= nameWidth);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(fittedFirst->header()->sectionSize(c), shownFirst->header()->sectionSize(c));
}

QTEST_MAIN(tst_SqlRowSource)
#include "tst_sqlrowsource.moc"
