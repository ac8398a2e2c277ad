#pragma once

#include "RowList.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qv
{

class RecordSet;
using RecordSetPtr = std::unique_ptr<RecordSet>;
class ReadApart;

// A row a list's reading starts from: its key and the value the list is
// ordered by, held as read: a page read from it needs neither to be there
// any more.
struct RowAnchor {
    QString key;
    bool valueNull = false;
    QVariant value;
};

// The rows of a list as the database holds them, read a page at a time as
// they are asked for: the count from "select count(*)", each page ordered by
// the sort column's value and then the key, and only a few pages kept. A
// page far down is read from the nearest page at hand (rows after its last
// key, in the list's order) or, where none is near, from the nearer end of
// the list, so that no read walks over more rows than lie between. Reads are
// made on the program's connection as they are asked for; a read that fails
// gives empty rows and the count it knew.
class SqlRowSource
{
public:
    using Anchor = RowAnchor;

    // The rows of `table` (a table's name, or any text a "from" takes, such
    // as "(select ...) as t" with a text key) that meet `condition` (without "where"; empty for
    // every row), each with the values of `columns` (names or expressions),
    // of which the one at `keyColumn` is the table's key.
    SqlRowSource(QString table, QStringList columns, int keyColumn, QString condition = QString());
    ~SqlRowSource();
    SqlRowSource(const SqlRowSource&) = delete;
    SqlRowSource& operator=(const SqlRowSource&) = delete;

    // The same rows in the same order, none read yet.
    std::unique_ptr<SqlRowSource> fresh() const;
    // Stops the reads made apart for the list (its count and marks) when
    // another source takes its place; what it holds goes with it
    // (ReplaceSource()).
    void stopReading();
    // The same rows in another order, none read yet: their count is kept,
    // since a new order neither adds nor takes a row, and a list still
    // counted is counted on from where it was.
    std::unique_ptr<SqlRowSource> reordered(int column, Qt::SortOrder order, SortAs as) const;
    // Made by reordered() as the same order the other way round, from a list
    // counted whole: that list's count. The row at place p there stands at
    // count - 1 - p here, found without a read.
    std::optional<int> backwardsOf() const { return backwardsOf_; }

    // Orders the rows by a column's value (numbers as numbers, dates as
    // dates, texts as the database compares them; rows without one first)
    // and then by the key; -1 by the key alone. Forgets every row read.
    void setOrder(int column, Qt::SortOrder order, SortAs as);
    // What a column sorts by in place of its value (a text the list shows
    // for it, made in SQL); empty: its value. The rows read stay as they
    // were read until the order is set again.
    void setSortExpression(int column, const QString& expression);
    // What a column shows, made in SQL (a date in the program's date form, a
    // code as its word), which typing finds rows by; empty: its value.
    void setShownText(int column, const QString& expression);
    // A column made in SQL (not one of the table's) whose values are texts:
    // letters typed in it are found, as in a column of texts, in a range of
    // the list's order when the list is sorted by it.
    void setTextColumn(int column) { textColumns_.insert(column); }
    // Makes each row as read into the row the list holds (a picture, texts
    // the database does not give); the made row keeps the key and the sort
    // column's value in their cells.
    using RowMaker = std::function<RowListRow(RowListRow&& read)>;
    void setRowMaker(RowMaker maker) { maker_ = std::move(maker); }
    int orderColumn() const { return orderColumn_; }

    // Counts the first rows (all of a short list); a failure throws (the
    // list cannot be read). A long list is then counted on in steps while
    // counting(), each step's count read by countAhead() and made the
    // list's by takeCount(), so that its first rows show at once whatever
    // its length. Any other count is taken whole.
    void open();
    bool counting() const { return counting_; }
    // How many rows open() counts (2,000 unless told): fewer for a list
    // whose rows cost much to count (each joined to another table's), so
    // that its first rows show first.
    void setFirstCount(int rows) { countRows_ = std::max(1, rows); }
    // The key of a table joined to the list's rows by the list's key, the
    // join's "on" condition ending the table's text: each step of the count
    // reads that table from the last key counted on as well, where the
    // server would otherwise read its index from the start at every step.
    void setJoinedKey(QString column) { joinedKey_ = std::move(column); }
    // How long a list waits after it is shown before it counts on: its
    // first rows are drawn first.
    static constexpr int kCountPauseMs = 25;
    // The count there is once the next step's rows are counted (read now,
    // when not read yet).
    int countAhead() const;
    void takeCount();
    // On a server, a long list still counted or marked is counted and
    // marked apart (ReadApart): its count(*), then its marks in one pass of
    // its order, on a connection of its own while the window goes on. This
    // starts that when it has not started, and answers whether it is under
    // way with nothing at hand for a step yet; `whenRead` is then called on
    // this thread once something is, or once it failed (the list is then
    // counted and marked in steps). countAhead() and markOn() take what was
    // read apart at once. False on the embedded file, read in steps.
    bool awaitingApart(const std::function<void()>& whenRead);
    // How many rows there are (counted once, until forget()); 0 when they
    // cannot be counted.
    int count() const;
    // The row at a position, read with its page when it is not at hand.
    const RowListRow& row(int position) const;
    // Rows about to be asked for one after another (a column measured on
    // its first thousand rows): the pages between `first` and `last` not at
    // hand that follow a page at hand are read in one statement, not one
    // each. Where another user's change shows, nothing is kept, and each
    // page is read (and the change seen) as it is asked for.
    void readAhead(int first, int last) const;
    // Where the key's row stands in the current order; -1 when there is none.
    // Counts the rows from the nearest mark before it (see markOn()), or,
    // with none, every row before it.
    int positionOf(const QString& key) const;
    // Once the list is counted, every kMarkRows-th row in its order is
    // marked with where it stands, a step of about kCountStepMs at a time
    // while marking(): finding where any row stands then counts at most
    // kMarkRows rows, whatever the list's length. An order no index keeps
    // (marks that each read the whole table) is not marked on.
    bool marking() const;
    void markOn();
    // Where the key's row stands, as positionOf(), once that is quick: not
    // while the list is being marked and no mark lies past the row yet
    // (none then). -1 when there is no such row.
    std::optional<int> markedPosition(const QString& key) const;
    // The same for a row found with its value (findAnchor()).
    std::optional<int> markedPosition(const Anchor& anchor) const;
    // Where the key's row stands without counting: among the rows at hand,
    // else by the marks (markedPosition()); -1 when there is no such row;
    // none where only counting the rows before it would tell. Throws
    // nothing: a read that fails answers as markedPosition() does.
    std::optional<int> knownPosition(const QString& key) const;
    // How many rows lie from one mark to the next, at most (kMarkRows
    // unless told). Marks read apart lie closer in a long list, as many as
    // kMostMarks, at least kPageRows apart: finding where a row stands then
    // counts fewer rows, and the marks cost the same one pass.
    void setMarkRows(int rows) { markRows_ = markRowsAsked_ = std::max(2, rows); }
    static constexpr int kMostMarks = 4096;
    std::size_t marks() const { return marks_.size(); }
    static constexpr int kMarkRows = 10000;
    // How long a count step may take, twice running, before the rest is
    // counted in one read (kMarkGiveUpMs unless told); and a mark, before
    // the order is taken for one no index keeps and is marked no further
    // (as it is once a mark takes longer than a step, or a fifth of this,
    // and the engine says it sorts the rows itself).
    void setMarkGiveUpMs(int ms) { markGiveUpMs_ = std::max(1, ms); }
    static constexpr int kMarkGiveUpMs = 100;
    // The position of the first row from `start` on (after it with
    // `skipStart`), then from the top, whose value in `column` begins with
    // `prefix`, without regard to case; -1.
    int findPrefix(int column, const QString& prefix, int start, bool skipStart) const;
    // That row's key and value, without where it stands: found as quickly
    // while the list is still counted (`start` among the rows counted);
    // none. Without `fromTop`, only a row from `start` on is found.
    std::optional<Anchor> findAnchor(int column, const QString& prefix, int start, bool skipStart,
                                     bool fromTop = true) const;
    std::optional<QString> findKey(int column, const QString& prefix, int start, bool skipStart,
                                   bool fromTop = true) const
    {
        const std::optional<Anchor> found = findAnchor(column, prefix, start, skipStart, fromTop);
        return found ? std::optional<QString>(found->key) : std::nullopt;
    }
    // The key's row as read alone; none when there is no such row (a failed
    // read throws).
    std::optional<RowListRow> rowOfKey(const QString& key) const;
    // The position of a key among the rows at hand; -1.
    int cachedPosition(const QString& key) const;
    // Whether the row at a position is at hand with its page: asking for it
    // reads nothing.
    bool holds(int position) const;
    // Whether the row at hand at a position is another than the key's: a
    // page read since the key's row was placed there met another user's
    // change around it.
    bool holdsOther(int position, const QString& key) const;
    // Forgets the rows read and the count: the next ask reads them again.
    void forget();

    // Whether a read met another user's change since the list was counted:
    // a page shorter than the count promised, rows past the counted end, a
    // row read from (held or marked) that is gone or has moved. The count
    // and the places are then stale: the list is counted again.
    bool sawChange() const { return changed_; }
    void noteChange() const { changed_ = true; }
    // Whether the last read failed (the server cannot be reached): the rows
    // held stay as they were read, and nothing more is read until the list
    // is read again.
    bool unavailable() const { return unavailable_; }

    // The key's row was added, changed or deleted here, by this program,
    // and nothing else changed: where it now stands (-1: gone), counted from
    // the nearest mark before it, the marks taken as they will be once it
    // has left its old place `was` (-1 when it was not listed); none when
    // that cannot be known without counting the list again (and for a list
    // no longer than a mark's rows, which is counted again whole). moveRow() then
    // moves it there: the count and the marks follow it (the places after
    // its old place one up, from its new place one down), and no row is
    // counted.
    std::optional<int> placeOfChanged(const QString& key, int was) const;
    void moveRow(int was, int now, const QString& key);

    // How many rows are held now (for the bounded cache's test).
    std::size_t heldRows() const;

    // While one is alive on the thread, rows asked of any list far from
    // every row at hand while the list is counted or marked (a view drawing
    // where a dragged thumb left it, a screen reader asking for a row there)
    // are not read: they are blank until takeReached() gives the places
    // (first and last row) that can now be read at once, to be drawn again.
    // A view draws and answers under one, so that nothing it shows waits on
    // a long read. It names no list: one may be read anew, and the old one
    // gone, before it ends.
    class Deferring
    {
    public:
        Deferring() { ++deferring(); }
        ~Deferring() { --deferring(); }
        Deferring(const Deferring&) = delete;
        Deferring& operator=(const Deferring&) = delete;
    };
    std::vector<std::pair<int, int>> takeReached();
    // Whether a view can draw the row at a position now: not while the list
    // is counted or marked and the row lies far from every row at hand.
    bool drawsAtOnce(int position) const;
    bool waiting() const { return !waiting_.empty(); }
    // How many Deferring are alive on this thread.
    static int& deferring();

    static constexpr int kPageRows = 200;
    static constexpr std::size_t kMostPages = 12;
    // A row found this near its page's edge is read with the page beside
    // it: a screenful around the row reaches into it.
    static constexpr int kNearEdgeRows = 100;

private:
    // A condition and the values bound into its "?"s, in order.
    struct Cond {
        QString text;
        QVariantList values;
    };
    using Conds = std::vector<Cond>;
    // Rows as read, each with the value the list is ordered by (as the
    // database gives it to be bound again; null for none), apart from the
    // row a row maker may make anew.
    struct Page {
        std::vector<RowListRow> rows;
        std::vector<QVariant> values;
        std::uint64_t used = 0;
    };
    // A condition for one part of the list, and whether it holds the rows
    // without a sort value (which stand together, before or after the
    // others).
    struct Part {
        Cond cond;
        bool nulls = false;
    };
    // A row marked with where it stands.
    struct Mark {
        Anchor anchor;
        int position = 0;
    };

    // Sets a column's entry in a list of SQL texts by column.
    void setColumnText(QStringList& texts, int column, const QString& expression) const;
    int readCount() const;
    // A read of the program's connection: a connection lost on the way is
    // opened again and the read made once more; a read that fails marks
    // the list unavailable and throws.
    RecordSetPtr read(const QString& sql, const QVariantList& values = {}) const;
    // The key as a value to bind ("?" in a condition, see keyParameter()).
    QVariant keyValue(const QString& key) const;
    QString keyParameter() const;
    QString sortParameter() const;
    // The type of an expression's values on the list's table, for a server
    // that binds values as text ("" where there is none to name).
    QString typeOf(const QString& expression) const;
    Cond keyIs(const QString& key) const;
    QString keyOf(const RowListRow& row) const;
    Anchor anchorOf(const Page& page, std::size_t at) const;
    QString sortExpression() const;
    // The order of the list, or its reverse.
    QString orderBy(bool reversed) const;
    // The rows after the anchor in the list's order (before it, reversed):
    // conditions for the parts of the list that follow it, in order; with
    // `itself`, the anchor's own row first among them.
    std::vector<Part> beyond(const Anchor& anchor, bool reversed, bool itself = false) const;
    // Whether the engine sorts the rows of this order itself (no index
    // keeps it), each mark then costing a sort of the rows past the last.
    bool sortedByEngine() const;
    // The row `offset` rows after the anchor (from the start without one),
    // its key and whether it has a sort value alone; none past the end.
    std::optional<Anchor> anchorBeyond(const Anchor* from, int offset) const;
    // The key's row as an anchor; none when there is no such row.
    std::optional<Anchor> anchorOfKey(const QString& key) const;
    // ", <the list's order value> as qv_sort_value" for a statement that
    // reads a row's key and value; nothing for a list in its keys' order.
    QString sortValueColumn() const;
    // Once the last mark is made: the rows after it as many as counted, or
    // the list is counted again.
    void checkRowsAfterLastMark() const;
    // The key (first) and value (at `valueAt`) of the row a read stands on.
    Anchor readAnchor(RecordSet& rs, int valueAt) const;
    // Whether the anchor's row is still there, with the value it was read
    // with.
    bool stillThere(const Anchor& anchor) const;
    // Whether a row read is the row held, with the value it was held with.
    bool sameRow(const Anchor& read, const Anchor& held) const;
    // Drops the marks, made for an order or rows no longer the list's.
    void forgetMarks();
    // The count read apart, once read; the marks read apart, made the
    // list's (true) once read.
    std::optional<int> countReadApart() const;
    // How many rows lie between marks read apart in a list of `rows`.
    static int markSpacing(int rows, int most);
    bool takeMarksReadApart();
    // Where the anchor's row stands (see positionOf()); a failed read
    // throws.
    int positionOfAnchor(const Anchor& anchor) const;
    // Still counted, or marked with no mark made yet: no row can be placed
    // by the marks.
    bool noMarksYet() const;
    // How many marks stand at or before the row.
    std::size_t marksReached(const Anchor& anchor) const;
    // The same as the values read and the keys say, without a read; none
    // where they cannot say.
    std::optional<std::size_t> guessMarksReached(const Anchor& anchor) const;
    // Whether the row stands at or after the mark; the condition that says it.
    bool reaches(const Anchor& row, const Anchor& mark) const;
    Cond atOrAfter(const Anchor& mark) const;
    // The same for several marks (by their place in marks_) in one read;
    // none for a row no longer there.
    std::vector<bool> reachesEach(const Anchor& row, const std::vector<std::size_t>& marks) const;
    // Three reads find a row among kMostMarks marks; each mark more to
    // look at makes the statement dearer for the server to plan.
    static constexpr std::size_t kMarksLookedAtOnce = 16;
    // How many rows stand between the two (neither counted), fewer than
    // `most` where that is given.
    int countBetween(const Anchor& first, const Anchor& last, int most = 0) const;
    // How many rows meet the conditions; with `most`, at most that many,
    // read in the list's order (so that the server walks the few rows there
    // are by the list's index, not every row of a joined table), or, not
    // `inListOrder`, by whichever index the engine chooses for the
    // conditions alone.
    int countWhere(const Conds& conditions, int most = 0, bool inListOrder = true) const;
    // Whether any row meets the conditions.
    bool anyWhere(const Conds& conditions) const;
    // The most rows that can stand before a row reaching `low` marks, for
    // countWhere(); 0 where not known.
    int mostBefore(std::size_t low) const;
    // The key of the first of the next kNearRows rows that meet the
    // conditions, in the list's order, that pass `match` (the find's own
    // test, as SQL); none.
    std::optional<Anchor> nearMatch(const Conds& conditions, const QString& match) const;
    // The parts of beyond(from) that hold rows of a range of the list's own
    // order (its bounds as SQL): those parts as they are where the row read
    // from lies within it; none where the range lies wholly before the row;
    // the whole range where it lies wholly after.
    std::vector<Part> rangeBeyond(const Anchor& from, const std::vector<Part>& parts,
                                  const std::pair<QString, QString>& bounds) const;
    static constexpr int kNearRows = 2000;
    // In a list in its keys' order: the first key in the list's order among
    // those in the ranges that meet the conditions; none.
    std::optional<QString> firstOfRanges(const QStringList& ranges, const Conds& conditions) const;
    // Up to `limit` rows beyond the anchor (from the start or, reversed,
    // the end without one), past `offset` rows, in the order read.
    Page readBeyond(const Anchor* anchor, bool reversed, int limit, int offset,
                    bool itself = false) const;
    QString where(const Conds& conditions, QVariantList& values) const;
    // The table a read of `conditions` takes its rows from: a joined
    // table read from the same key on as the key's own range, in its join's
    // "on", so that the server need not walk it from its start. Its values
    // come before those of where().
    QString joinedFrom(const Conds& conditions, QVariantList& values) const;
    Page select(const Conds& conditions, bool reversed, int limit, int offset) const;
    // Where a page is read from: the nearest row at hand (none: the top or,
    // reversed, the bottom), and how many rows lie between.
    struct Start {
        int offset = 0;
        bool reversed = false;
        std::optional<Anchor> from;
    };
    Start nearestStart(int number) const;
    // How far a read walks while the list is counted or marked, at most,
    // before a drawing view defers it.
    int farRows() const;
    const Page& page(int number) const;
    // Reads and holds the page of the anchor's row, which stands at
    // `position`, unless it is held.
    void holdPageAround(const Anchor& anchor, int position) const;
    void dropFarPages(int near) const;
    // Whether every mark among the rows read from place `first` on stands
    // on its row (no rows came or went before it since it was made).
    bool marksInPlace(const Page& read, int first) const;
    // Keeps the rows `from` to `to` of a read as a page of their own, the
    // pages farthest from `near` let go to make room.
    void keepPage(int number, Page& read, std::size_t from, std::size_t to, int near) const;

    QString table_;
    QStringList columns_;
    QStringList sortExpressions_;
    QStringList shownTexts_;
    std::set<int> textColumns_;
    RowMaker maker_;
    int keyColumn_ = 0;
    QString condition_;
    QString joinedKey_;
    bool numericKey_ = false;
    bool wholeKey_ = false;
    int orderColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    SortAs as_ = SortAs::Text;

    mutable std::optional<int> count_;
    std::optional<int> backwardsOf_;
    // Counting in steps: by the key, from after the last key counted, a
    // step as long as the last took about kCountStepMs. The first, before
    // any row is shown, is a few screens' worth: it costs the same for a
    // list of ten thousand rows as for one of ten million.
    struct CountStep {
        int count = 0;
        QString lastKey;
        bool done = false;
    };
    // Short enough that a step the server takes twice as long over still
    // leaves the window answering within 50 ms.
    static constexpr int kCountStepMs = 20;
    mutable bool counting_ = false;
    QString countedKey_;
    mutable int countRows_ = 2000;
    // Count steps running that took longer than markGiveUpMs_.
    mutable int slowCounts_ = 0;
    mutable std::optional<CountStep> ahead_;
    mutable std::map<int, Page> pages_;
    std::vector<Mark> marks_;
    int markRows_ = kMarkRows;
    int markRowsAsked_ = kMarkRows;
    bool marked_ = false;
    int slowMarks_ = 0;
    // Whether the engine was asked if it sorts this order itself.
    bool orderAsked_ = false;
    int markGiveUpMs_ = kMarkGiveUpMs;
    // The reads apart: the count's and the marks' place among them (-1:
    // not read), and how many rows this program had moved (moveRow) when
    // they started; marks read before a move are not the list's.
    std::unique_ptr<ReadApart> apart_;
    int apartCountAt_ = -1;
    int apartMarksAt_ = -1;
    std::uint64_t apartMoves_ = 0;
    std::uint64_t moves_ = 0;
    bool apartFailed_ = false;
    mutable std::uint64_t uses_ = 0;
    RowListRow blank_;
    Page unread_;
    mutable bool changed_ = false;
    mutable std::set<int> waiting_;
    mutable bool unavailable_ = false;
};

// `next` in the place of the source `slot` holds. The source it replaces
// stops its reads apart at once; the rows, marks and reads it holds (tens of
// thousands of values in a long list) are let go a moment later, once the
// step that replaced it has painted, or with `owner` if that goes first.
void ReplaceSource(std::unique_ptr<SqlRowSource>& slot, std::unique_ptr<SqlRowSource> next,
                   QObject* owner);

} // namespace qv
