#pragma once

#include "core/database/RowCells.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv
{

class RecordSet;
class SqlRowSource;
struct RowAnchor;

// A row's own key. Most long lists key their rows by one of their values and
// leave it empty; an empty key then takes the room of one pointer in each of
// a million rows, not that of a whole text.
class RowKey
{
public:
    RowKey() = default;
    RowKey(const QString& key) : key_(key.isNull() ? nullptr : new QString(key)) {}
    RowKey(const RowKey& other) : RowKey(other.text()) {}
    RowKey(RowKey&&) noexcept = default;
    RowKey& operator=(const RowKey& other)
    {
        if (this != &other)
            key_.reset(other.key_ ? new QString(*other.key_) : nullptr);
        return *this;
    }
    RowKey& operator=(RowKey&&) noexcept = default;
    RowKey& operator=(const QString& key)
    {
        key_.reset(key.isNull() ? nullptr : new QString(key));
        return *this;
    }

    QString text() const { return key_ ? *key_ : QString(); }
    operator QString() const { return text(); }
    bool isEmpty() const { return !key_ || key_->isEmpty(); }

    friend bool operator==(const RowKey& a, const QString& b)
    {
        return a.key_ ? *a.key_ == b : b.isEmpty();
    }
    friend bool operator!=(const RowKey& a, const QString& b) { return !(a == b); }

private:
    std::unique_ptr<QString> key_;
};

// One row of a long list: its key, the values it was read with (in one
// compact block, see RowCells) and the picture it shows. Texts are made from
// the values only when a cell is drawn, so a list of a million rows holds
// little more than the values themselves. `cells` may hold more values than
// the list has columns: a column's text can be made of several values (a
// telephone and its extension).
struct RowListRow {
    RowKey key;
    RowCells cells;
    int image = -1; // index into the list's pictures; -1 for none
};

// The current row of a record set as a list row: every value as read (from
// the embedded engine straight into the row's block), and `key` (empty where
// the list keys rows by one of their values).
RowListRow RowOfRecord(const RecordSet& rs, const QString& key = QString());
// Every row of a record set from the current one on, as list rows keyed by
// one of their values.
std::vector<RowListRow> RowsOfRecords(RecordSet& rs);

// The key within a key given with the code before it and what may follow it
// ("ST" + "12" + ",6"): empty where the key is not of that form or holds
// nothing between them.
std::optional<QString> KeyBetween(const QString& key, const QString& prefix, const QString& suffix);

// How a column's rows compare when the list is sorted by it.
enum class SortAs {
    Text,       // the shown text, case counting
    TextNoCase, // the shown text without regard to case
    Number,     // the value as a number; rows without one first
    Date,       // the value as a date; rows without one first
};

struct RowListColumn {
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    SortAs sortAs = SortAs::Text;
    // The text shown for a row's value in this column; without it the value
    // as text. The row is at hand for texts made of several of its values.
    std::function<QString(const QVariant& value, const RowListRow& row)> format;
};

// The rows of a report-style list, compact, in the order shown. Sorting
// keeps the order of rows that compare equal; a row added to a sorted list
// goes to its place, as the list control's rows did.
class RowListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The row's key, on every cell.
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit RowListModel(QObject* parent = nullptr);
    ~RowListModel() override;

    void setColumns(std::vector<RowListColumn> columns);
    const std::vector<RowListColumn>& columns() const { return columns_; }
    void setImages(QList<QIcon> images);
    // Rows whose key is the text of one of their values keep no key of their
    // own: a long list then holds one text less per row. -1: rows carry
    // their key.
    void setKeyColumn(int cell) { keyColumn_ = cell; }
    // Rows whose own key is a record's number alone are known to the window
    // by that number after a code: every key given out (key(), the key
    // role) carries it in front, and every key taken in (findKey(),
    // refreshKey()) is looked for only with it. An empty key stays empty.
    void setKeyPrefix(const QString& prefix) { keyPrefix_ = prefix; }
    const QString& keyPrefix() const { return keyPrefix_; }
    // The same after the number: what else the window names the row by (",6",
    // the requirement a score is given on).
    void setKeySuffix(const QString& suffix) { keySuffix_ = suffix; }
    // The picture of every row read from a table that has none of its own
    // (by its index in the list's pictures); -1 for none.
    void setSourceImage(int image) { sourceImage_ = image; }

    // Every row at once, in the order given, or sorted when the list is.
    void setRows(std::vector<RowListRow> rows);
    // The rows of a table, read as they are shown (see SqlRowSource), in
    // place of rows held; sorted by the list's sort column when it has one.
    // The rows' key is the source's key column. Sorting and finding are
    // then the database's.
    void setSource(std::unique_ptr<SqlRowSource> source);
    // A long list read from a table is counted in steps once the program is
    // idle, its rows growing as they are counted, then marked in steps (see
    // SqlRowSource::markOn()); countAll() counts the rest at once, and puts
    // the rows a sort held back in their places (before a position further
    // down can be asked for).
    void countAll();
    // Its view has drawn rows: a long list counts on from now, its first
    // rows shown before any step. A list no view draws counts on after
    // kCountUnshownMs.
    void rowsShown();
    static constexpr int kCountUnshownMs = 250;
    // Off: a list no view draws waits for rowsShown() to count on, however
    // long it waits (a drop-down whose list is not open: a count of it
    // would only tell the size of a list nobody looks at). On by default.
    void setCountsUnshown(bool on) { countsUnshown_ = on; }
    const SqlRowSource* source() const { return source_.get(); }
    // Where the key's row stands, when that is known without counting far
    // (a row among those read, a list of a table once marked, or a list it
    // holds); none otherwise.
    std::optional<int> quickPlaceOf(const QString& key) const;
    SqlRowSource* source() { return source_.get(); }
    // A list read from a table after the key's row was added, changed or
    // deleted there: the row joins, moves or leaves, the others stay
    // selected. Answers where the row now stands; -1.
    int refreshKey(const QString& key);
    // The rows the view holds on to (its current and selected rows): each
    // is followed by its record's key, not its place. When the rows are read
    // again and another record stands at such a place, the list is counted
    // again and each held row goes back to its record (or, gone, is let go).
    void holdRows(const QList<int>& positions);
    // After rows were read (a paint): a read that met another user's change
    // starts counting the list again, in steps, in its order; the rows are
    // placed anew once it is counted and marked.
    void afterReading();
    // Whether the rows could not be read (the server cannot be reached);
    // the rows held stay as they were.
    bool unavailable() const;
    // The user's next step with the list: one that could not be read is
    // read again, in its order, its held rows kept on their records. Does
    // nothing while the server stays away.
    void readAgainIfUnavailable();
    // A list read from a table sorted again by what its sort column sorts
    // by (a looked-up text that changed), the held rows kept on their
    // records.
    void sortAgain();
    void clear();
    // Adds one row (at its sorted place when the list is sorted) and answers
    // where it went.
    int addRow(RowListRow row);
    // Adds many rows at once, after the others or, in a sorted list, each at
    // its place.
    void addRows(std::vector<RowListRow> rows);
    // Replaces a row's values; a sorted list moves it to its new place.
    // Answers where it now stands.
    int replaceRow(int position, RowListRow row);
    // Replaces a row's values where it stands, also in a sorted list (a
    // change the user should see without the row jumping away).
    void updateInPlace(int position, RowListRow row);
    void removeRow(int position);
    // The first row with this key; -1.
    int findKey(const QString& key) const;
    // The first row from `start` on (after it with `skipStart`), then from
    // the top, whose text in the column begins with `prefix` without regard
    // to case; -1.
    int findText(int column, const QString& prefix, int start, bool skipStart) const;
    // The same, found as quickly while a long list is still counted or
    // marked: a row whose place is not known yet is held after the list's
    // own rows until the marks reach it.
    int findTextSoon(int column, const QString& prefix, int start, bool skipStart);
    // Letters typed wait for their find: a step of counting or marking
    // due first lets it go ahead.
    void letFindFirst() { findFirst_ = true; }

    int size() const;
    const RowListRow& row(int position) const;
    // The rows from `first` to `last` are about to be asked for one after
    // another: those of a table are read in as few statements as may be.
    void readAhead(int first, int last) const;
    // Whether the row at a position is at hand: asking for it reads nothing.
    bool holds(int position) const;
    // Whether a view can draw the row at a position now (see
    // SqlRowSource::Deferring).
    bool drawsAtOnce(int position) const;
    QString key(int position) const;
    // The text a cell shows.
    QString text(int position, int column) const;
    // Whether the row's first cell shows a picture.
    bool showsPicture(int position) const
    {
        const int image = imageOf(position);
        return image >= 0 && image < images_.size();
    }
    // The picture index of a row; -1 for none.
    int imageOf(int position) const
    {
        const int own = row(position).image;
        return own < 0 && source_ ? sourceImage_ : own;
    }

    // The column the rows are kept sorted by; -1 while unsorted.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The list was counted again after another user's change and each held
    // row is back on its record.
    void heldRowsPlacedAgain();

private:
    QVariant cell(const RowListRow& row, int column) const;
    // A row's key as the rows hold it, without the prefix.
    QString keyOf(const RowListRow& row) const;
    // The keys of the rows the view holds, as they were held (not as the
    // place reads now); `fromView` says of each whether the view held it
    // (else its key was read at its place).
    QStringList heldKeys(const QModelIndexList& indexes,
                         std::vector<bool>* fromView = nullptr) const;
    // Counts the list again in steps beside the rows shown (see
    // afterReading()), and takes it when done.
    void recount();
    void recountOn();
    // A key given in, without the prefix; none when it lacks the prefix.
    std::optional<QString> bareKey(const QString& key) const;
    int findBareKey(const QString& key) const;
    int refreshBareKey(const QString& key);
    bool less(const RowListRow& a, const RowListRow& b) const;
    int sortedPlace(const RowListRow& row) const;
    // Counts one more step of the source's rows, or marks one (see
    // SqlRowSource::markOn()), and asks for the next one later.
    void countOn();
    // Asks for the next step, once the list has been shown, while there is
    // one.
    void readOn();
    // Takes the source's count ahead as the list's rows.
    void takeCountAhead();
    // The source's rows change from those of `source_` to those of `next`
    // without a change in their count: every persistent index follows its
    // row's key. With `placeLater` (a sort), a row whose new place would
    // take counting is held after the list's own rows until the list is
    // marked past it (placeReached()), so that the new first rows show at
    // once whatever the list's length.
    void relayout(std::unique_ptr<SqlRowSource> next, bool placeLater = false);
    // Takes the held rows' places that the marks have reached; all of them,
    // once all are known or the list is marked.
    void placeReached();
    // Takes every held row's place now.
    void placeAll();
    // Where the found row stands, or, while the list is still counted or
    // marked and its place is not known yet, held after the list's own rows
    // until it is; -1 when there is no such row.
    int placeFound(const RowAnchor& found);
    // Tells the view of the rows it drew blank, far from the rows at hand
    // while the list was counted or marked, that can now be read at once.
    void drawReached();

    std::vector<RowListColumn> columns_;
    std::vector<RowListRow> rows_;
    std::unique_ptr<SqlRowSource> source_;
    QList<QIcon> images_;
    int keyColumn_ = -1;
    QString keyPrefix_;
    QString keySuffix_;
    int sourceImage_ = -1;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // Rows the view held on to when a sort left their new place unknown,
    // shown after the list's own rows until it is.
    struct Unplaced {
        RowListRow row;
        std::optional<int> place;
    };
    std::vector<Unplaced> unplaced_;
    // More rows than this held through a sort are placed at once.
    static constexpr int kMostUnplaced = 32;
    // Whether the list has been shown (its counting and marking in steps
    // may begin), and whether a step is asked for.
    bool shown_ = false;
    bool stepAsked_ = false;
    bool countsUnshown_ = true;
    bool findFirst_ = false;
    // A row the view holds, with its record as it was read when the view
    // took it.
    struct Held {
        QPersistentModelIndex index;
        QString key;
        RowListRow row;
    };
    std::vector<Held> held_;
    // The list counted again after another user's change, not yet shown.
    std::unique_ptr<SqlRowSource> recounted_;
};

} // namespace qv

// The view of these rows; most lists include this header for both.
#include "RowListView.h"
