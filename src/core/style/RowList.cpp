/*
 * Holds the rows of a table list and turns numbers, dates and texts into values that can be
 * compared for sorting. The rows either sit in rows_ or come from a SqlRowSource, and nearly every
 * method that changes or finds rows first asks which. Rows held in memory are kept in the order of
 * the chosen column: sort arranges them all, sortedPlace finds where a single new one goes, and
 * both must compare alike. With a source, a changed row passes on only its key, so that the list
 * is brought up to date from there. Keys are compared bare, without the prefix and suffix that
 * callers see.
 */
#include "RowList.h"

#include "ListViewHelpers.h"
#include "SqlRowSource.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <array>
#include <numeric>

namespace qv
{

namespace
{

// What a value sorts by as a number or a date; rows without one come first
// (ascending), as an empty text does.
struct Ordinal {
    bool present = false;
    // Stays 0 when nothing is present, so two rows without a value compare equal and a stable sort
    // leaves them in their order.
    double value = 0;
};

// A value that converts as it stands is taken at once; only what fails is stripped of its signs
// and tried again. "($5.00)" loses its brackets, which set negative, then its "$", and gives -5. A
// text that is still no number after that counts as having no value.
Ordinal NumberOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return {true, d};
    // Shown as money or with separators: "$1,234.50", "($5.00)", "-$2.00".
    QString s = v.toString().trimmed();
    bool negative = false;
    if (s.size() > 1 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.startsWith(QLatin1Char('-'))) {
        // Flipped, not set: in "(-5)" the minus undoes the brackets, and the value is 5.
        negative = !negative;
        s = s.mid(1).trimmed();
    }
    s.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char('%'));
    const double t = s.trimmed().toDouble(&ok);
    return ok ? Ordinal{true, negative ? -t : t} : Ordinal{};
}

// Gives the Julian day with the time as a fraction of a day, so that dates with and without a time
// compare on one scale: 18:00 is 64800000 of 86400000 ms and adds 0.75.
Ordinal DateOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    const int type = v.metaType().id();
    if (type == QMetaType::QDate)
        return {true, double(v.toDate().toJulianDay())};
    if (type == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return {true,
                double(t.date().toJulianDay()) + t.time().msecsSinceStartOfDay() / 86400000.0};
    }
    // Stored or shown as text: the forms the program writes dates in, with
    // or without a time after the date.
    const QString s = v.toString().trimmed();
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    if (iso.isValid())
        return {true,
                double(iso.date().toJulianDay()) + iso.time().msecsSinceStartOfDay() / 86400000.0};
    // Split at the first space, as the formats below match the day alone: "3/5/2024 2:30 PM" gives
    // the day "3/5/2024" and the rest "2:30 PM".
    const qsizetype gap = s.indexOf(QLatin1Char(' '));
    const QString day = gap < 0 ? s : s.left(gap);
    const QString rest = gap < 0 ? QString() : s.mid(gap + 1).trimmed();
    for (const QString& format :
         {QStringLiteral("yyyy-MM-dd"), QStringLiteral("M/d/yyyy"), QStringLiteral("M/d/yy")}) {
        QDate d = QDate::fromString(day, format);
        if (!d.isValid())
            continue;
        // Qt reads a two-digit year as 19xx. Years 00 to 29 are moved a century on, so "3/5/24" is
        // 2024 while "3/5/30" stays 1930.
        if (format.endsWith(QLatin1String("/yy")) && d.year() < 1930)
            d = d.addYears(100);
        // A rest that is empty or fits none of the clock forms leaves the value at the start of
        // the day; the date still counts.
        double when = double(d.toJulianDay());
        for (const QString& clock : {QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP"),
                                     QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
            const QTime t = QTime::fromString(rest.toUpper(), clock);
            if (t.isValid()) {
                when += t.msecsSinceStartOfDay() / 86400000.0;
                break;
            }
        }
        return {true, when};
    }
    return {};
}

// The same from a row's block: numbers, true and false, and dates straight,
// any other value as above.
Ordinal NumberIn(const RowCells& cells, int column)
{
    if (const auto n = cells.number(std::size_t(column)))
        return {true, *n};
    // An empty cell has no number and is settled here, before a QVariant is asked for.
    const RowCells::Kind kind = cells.kind(std::size_t(column));
    if (kind == RowCells::Kind::Invalid || kind == RowCells::Kind::Null)
        return {};
    return NumberOf(cells.at(std::size_t(column)));
}

Ordinal DateIn(const RowCells& cells, int column)
{
    if (const auto d = cells.dayNumber(std::size_t(column)))
        return {true, *d};
    const RowCells::Kind kind = cells.kind(std::size_t(column));
    if (kind == RowCells::Kind::Invalid || kind == RowCells::Kind::Null)
        return {};
    return DateOf(cells.at(std::size_t(column)));
}

// Whatever is not Number is read as a date, so callers must have ruled out the text sorts first,
// as less and sort do.
Ordinal SortValue(SortAs as, const RowCells& cells, int column)
{
    return as == SortAs::Number ? NumberIn(cells, column) : DateIn(cells, column);
}

// A row's text to sort by: plain ASCII as the bytes stored, which compare
// as their UTF-16 would; any other text made once.
struct TextKey {
    // A view, not a copy: the bytes must outlive the key. In sort they belong to rows_, and the
    // keys are gone before any row is moved.
    QByteArrayView ascii;
    QString text;
    // Tells which of the two fields above is filled; the other one stays empty.
    bool isAscii = false;
};

// Any byte from 0x80 up belongs to a longer UTF-8 sequence. The cast matters where char is signed,
// as such bytes would then be negative and pass the test. Empty text counts as ASCII.
bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Where one text begins with the other, the shorter comes first: "Ann" before "Anna". Without case
// only A to Z are folded, which is enough because both sides are known to be ASCII.
int CompareAscii(QByteArrayView a, QByteArrayView b, Qt::CaseSensitivity cs)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char x = cs == Qt::CaseSensitive ? a[i] : LowerAscii(a[i]);
        const char y = cs == Qt::CaseSensitive ? b[i] : LowerAscii(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// ASCII bytes mean the same in Latin-1, so a mixed pair is compared through a Latin-1 view without
// making a QString of the ASCII side.
int CompareKeys(const TextKey& a, const TextKey& b, Qt::CaseSensitivity cs)
{
    if (a.isAscii && b.isAscii)
        return CompareAscii(a.ascii, b.ascii, cs);
    if (a.isAscii)
        return QString::compare(QLatin1StringView(a.ascii.data(), a.ascii.size()), b.text, cs);
    // The operands are swapped here, so the sign is turned back.
    if (b.isAscii)
        return -QString::compare(QLatin1StringView(b.ascii.data(), b.ascii.size()), a.text, cs);
    return a.text.compare(b.text, cs);
}

// Presence decides before the value, so a row without a value comes before even a negative number
// when ascending, and after everything when descending.
int CompareOrdinals(const Ordinal& a, const Ordinal& b)
{
    if (a.present != b.present)
        return a.present ? 1 : -1;
    if (a.value < b.value)
        return -1;
    return a.value > b.value ? 1 : 0;
}

} // namespace

RowListRow RowOfRecord(const RecordSet& rs, const QString& key)
{
    return RowListRow{key, rs.cells(), -1};
}

// Reads from the current record to the end and leaves the record set there. The rows carry no key
// of their own, so a list that needs keys has to take them from a key column.
std::vector<RowListRow> RowsOfRecords(RecordSet& rs)
{
    std::vector<RowListRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(RowListRow{QString(), rs.cells(), -1});
    return rows;
}

RowListModel::RowListModel(QObject* parent) : QAbstractTableModel(parent) {}

RowListModel::~RowListModel() = default;

// Only the number of columns and their captions decide whether the sort is kept; a new format or
// sort kind under the same captions does not drop it. The rows are not sorted again here.
void RowListModel::setColumns(std::vector<RowListColumn> columns)
{
    // A sort belongs to the columns it was chosen on: the same list filled
    // again keeps it, another list (other columns) starts unsorted.
    const bool same = std::equal(
        columns.begin(), columns.end(), columns_.begin(), columns_.end(),
        [](const RowListColumn& a, const RowListColumn& b) { return a.caption == b.caption; });
    beginResetModel();
    columns_ = std::move(columns);
    if (!same)
        sortColumn_ = -1;
    endResetModel();
}

void RowListModel::setImages(QList<QIcon> images)
{
    images_ = std::move(images);
    // Only the first column shows pictures, so only its cells are announced.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(size() - 1, 0), {Qt::DecorationRole});
}

// Puts the model back to holding its own rows. The source must be gone before the sort below,
// which would otherwise return early for an unchanged column and order.
void RowListModel::setRows(std::vector<RowListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    unplaced_.clear();
    source_.reset();
    endResetModel();
    // Done after the reset has ended, as sort announces a layout change of its own.
    if (sortColumn_ >= 0)
        sort(sortColumn_, sortOrder_);
}

// The columns and the chosen sort stay, so rows set later are sorted as before.
void RowListModel::clear()
{
    if (rows_.empty() && !source_)
        return;
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    unplaced_.clear();
    source_.reset();
    endResetModel();
}

// The binary search relies on rows_ being in the current order already. With 10, 20, 20, 30
// ascending, a new 20 goes to place 3, after its equals. An unsorted list takes it at the end.
int RowListModel::sortedPlace(const RowListRow& row) const
{
    if (sortColumn_ < 0)
        return size();
    // After every row it does not sort before, as a stable sort would put it.
    const auto at = std::upper_bound(
        rows_.begin(), rows_.end(), row, [this](const RowListRow& a, const RowListRow& b) {
            return sortOrder_ == Qt::AscendingOrder ? less(a, b) : less(b, a);
        });
    return int(at - rows_.begin());
}

int RowListModel::addRow(RowListRow row)
{
    if (source_)
        return refreshBareKey(keyOf(row));
    // Found before the insertion is announced, because Qt must be told the final position before
    // the rows change.
    const int place = sortedPlace(row);
    beginInsertRows(QModelIndex(), place, place);
    rows_.insert(rows_.begin() + place, std::move(row));
    endInsertRows();
    return place;
}

void RowListModel::addRows(std::vector<RowListRow> rows)
{
    if (rows.empty())
        return;
    // The rows handed in are not used here: the source forgets what it holds, and the reset makes
    // the views ask again.
    if (source_) {
        beginResetModel();
        unplaced_.clear();
        source_->forget();
        endResetModel();
        return;
    }
    const int first = size();
    // Qt takes the last row inclusively: 3 rows joining 5 are announced as 5 to 7.
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    endInsertRows();
    // A stable sort leaves the rows already listed in their order and puts
    // each new one after those it compares equal to.
    if (sortColumn_ >= 0)
        sort(sortColumn_, sortOrder_);
}

// Returns where the row ends up, which can differ from `position` in a sorted list. With 10, 20,
// 30, replacing the first by 25 leaves 20, 30 and puts the new row at 1. A position outside the
// list adds the row instead.
int RowListModel::replaceRow(int position, RowListRow row)
{
    if (source_)
        return refreshBareKey(keyOf(row));
    if (position < 0 || position >= size())
        return addRow(std::move(row));
    if (sortColumn_ < 0) {
        updateInPlace(position, std::move(row));
        return position;
    }
    removeRow(position);
    return addRow(std::move(row));
}

// The row keeps its position even if its sort value has changed, which is why replaceRow comes
// here only for an unsorted list.
void RowListModel::updateInPlace(int position, RowListRow row)
{
    if (position < 0 || position >= size())
        return;
    if (source_) {
        refreshBareKey(keyOf(row));
        return;
    }
    rows_[std::size_t(position)] = std::move(row);
    emit dataChanged(index(position, 0), index(position, columnCount() - 1));
}

void RowListModel::removeRow(int position)
{
    if (position < 0 || position >= size())
        return;
    // Nothing is erased from rows_ here; the key is read from the row while it can still be found
    // by position.
    if (source_) {
        refreshBareKey(keyOf(this->row(position)));
        return;
    }
    beginRemoveRows(QModelIndex(), position, position);
    rows_.erase(rows_.begin() + position);
    endRemoveRows();
}

// Takes the key as key() gives it, prefix and suffix included; one that lacks them names no row
// and gives -1.
int RowListModel::findKey(const QString& key) const
{
    const std::optional<QString> bare = bareKey(key);
    return bare ? findBareKey(*bare) : -1;
}

// Searches from the top and returns the first match if a key occurs twice, or -1 if there is none.
int RowListModel::findBareKey(const QString& key) const
{
    if (source_)
        return source_->positionOf(key);
    if (keyColumn_ < 0) {
        for (int i = 0; i < size(); ++i)
            if (rows_[std::size_t(i)].key == key)
                return i;
        return -1;
    }
    // Compared as stored, without a text made for every row: a text by its
    // bytes, a whole number as the number the key is written as.
    const auto column = std::size_t(keyColumn_);
    const QByteArray utf8 = key.toUtf8();
    bool isNumber = false;
    const qlonglong number = key.toLongLong(&isNumber);
    // The number must be written just as Qt writes it: "007" reads as 7 but is not "7", so it does
    // not match a stored 7.
    isNumber = isNumber && QString::number(number) == key;
    for (int i = 0; i < size(); ++i) {
        const RowCells& cells = rows_[std::size_t(i)].cells;
        switch (cells.kind(column)) {
        case RowCells::Kind::Text:
            if (cells.utf8(column) == QByteArrayView(utf8))
                return i;
            break;
        case RowCells::Kind::Integer:
            if (isNumber && cells.at(column).toLongLong() == number)
                return i;
            break;
        default:
            if (keyOf(rows_[std::size_t(i)]) == key)
                return i;
            break;
        }
    }
    return -1;
}

QVariant RowListModel::cell(const RowListRow& row, int column) const
{
    return column >= 0 ? row.cells.at(std::size_t(column)) : QVariant();
}

QString RowListModel::keyOf(const RowListRow& row) const
{
    if (keyColumn_ < 0)
        return row.key;
    return row.cells.text(std::size_t(keyColumn_));
}

// The length is checked first so that prefix and suffix cannot share characters. "abc" starts with
// "ab" and ends with "bc", but 3 - 2 - 2 is negative, so it holds no key. An empty key between
// them is refused too.
std::optional<QString> KeyBetween(const QString& key, const QString& prefix, const QString& suffix)
{
    const qsizetype own = key.size() - prefix.size() - suffix.size();
    if (own <= 0 || !key.startsWith(prefix) || !key.endsWith(suffix))
        return std::nullopt;
    return key.mid(prefix.size(), own);
}

// The reverse of key(), which leaves an empty key without prefix and suffix; an empty key
// therefore passes unchanged here.
std::optional<QString> RowListModel::bareKey(const QString& key) const
{
    if (key.isEmpty() || (keyPrefix_.isEmpty() && keySuffix_.isEmpty()))
        return key;
    return KeyBetween(key, keyPrefix_, keySuffix_);
}

QString RowListModel::key(int position) const
{
    const QString own = keyOf(row(position));
    return own.isEmpty() ? own : keyPrefix_ + own + keySuffix_;
}

QString RowListModel::text(int position, int column) const
{
    if (position < 0 || position >= size() || column < 0 || column >= int(columns_.size()))
        return QString();
    const RowListRow& r = row(position);
    const RowListColumn& c = columns_[std::size_t(column)];
    // A format gets the whole row besides the cell, so the text shown may depend on other columns.
    if (c.format)
        return c.format(cell(r, column), r);
    return r.cells.text(std::size_t(column));
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: Qt expects a valid parent, that is a cell, to have no rows beneath it.
    return parent.isValid() ? 0 : size();
}

int RowListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    // What a view or a screen reader asks of a row far from every mark while
    // the list is counted or marked is told once the marks reach it, not
    // read by walking there now.
    const SqlRowSource::Deferring deferring;
    // `deferring` lives until the function returns, so it covers the reads in every case below.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(columns_[std::size_t(index.column())].alignment);
    case Qt::DecorationRole: {
        if (index.column() == 0 && showsPicture(index.row()))
            return images_[imageOf(index.row())];
        return {};
    }
    case KeyRole:
        return key(index.row());
    default:
        return {};
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return columns_[std::size_t(section)].caption;
    if (role == Qt::TextAlignmentRole)
        return int(columns_[std::size_t(section)].alignment);
    return {};
}

Qt::ItemFlags RowListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= size())
        return Qt::NoItemFlags;
    // A row that could not be read names no record: it cannot be chosen.
    if (source_ && row(index.row()).cells.empty())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Must order rows exactly as sort does, or sortedPlace would search rows that are not in the order
// it assumes. It needs a chosen column: sortColumn_ is used as an index unchecked, and sortedPlace
// tests it first. Numbers and dates are compared by the stored value, not the formatted text.
bool RowListModel::less(const RowListRow& a, const RowListRow& b) const
{
    const int c = sortColumn_;
    const RowListColumn& column = columns_[std::size_t(c)];
    switch (column.sortAs) {
    case SortAs::Number:
    case SortAs::Date:
        return CompareOrdinals(SortValue(column.sortAs, a.cells, c),
                               SortValue(column.sortAs, b.cells, c)) < 0;
    case SortAs::TextNoCase:
    case SortAs::Text:
        break;
    }
    const auto shown = [&](const RowListRow& r) {
        return column.format ? column.format(cell(r, c), r) : r.cells.text(std::size_t(c));
    };
    const Qt::CaseSensitivity cs =
        column.sortAs == SortAs::TextNoCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return shown(a).compare(shown(b), cs) < 0;
}

// Sorts positions by keys made beforehand, then moves each row once. A column that does not exist
// leaves the current sort as it is.
void RowListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    // Rows read from the table in this order already: reading them again
    // would cost as much as a new order (the selected row's place is
    // counted anew) for nothing.
    if (source_ && column == sortColumn_ && order == sortOrder_)
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    if (source_) {
        // A count under way after another user's change goes on in the new
        // order: the rows it places once done are those the header shows.
        if (recounted_)
            recounted_->setOrder(column, order, columns_[std::size_t(column)].sortAs);
        relayout(source_->reordered(column, order, columns_[std::size_t(column)].sortAs), true);
        return;
    }
    // The column and order are already noted above, so rows added later to a list of one or none
    // still find their sorted place.
    if (rows_.size() < 2)
        return;
    const std::size_t count = rows_.size();
    std::vector<int> places;
    // Rows read in the order asked for (a window that reads them sorted by
    // the list's sort column) stay as they are: one pass with the comparison
    // the sort uses tells, and nothing is moved or announced.
    const auto arrange = [&](auto before) {
        bool inOrder = true;
        // In order means that no row sorts before the one above it; equal neighbours such as 20,
        // 20 pass.
        for (std::size_t i = 1; i < count && inOrder; ++i)
            inOrder = !before(int(i), int(i - 1));
        if (inOrder)
            return false;
        places.resize(count);
        // places[new] is the old position. For the values 30, 10, 20 it ends as 1, 2, 0. The rows
        // stay put meanwhile, so the keys still match them by position.
        std::iota(places.begin(), places.end(), 0);
        std::stable_sort(places.begin(), places.end(), before);
        return true;
    };
    const RowListColumn& spec = columns_[std::size_t(column)];
    const Qt::CaseSensitivity cs =
        spec.sortAs == SortAs::TextNoCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    bool moved = false;
    // Each row's sort value is made once, not at every comparison.
    if (spec.sortAs == SortAs::Number || spec.sortAs == SortAs::Date) {
        std::vector<Ordinal> keys(count);
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = SortValue(spec.sortAs, rows_[i].cells, column);
        moved = arrange([&](int a, int b) {
            const int c = CompareOrdinals(keys[std::size_t(a)], keys[std::size_t(b)]);
            // Descending turns the comparison round instead of reversing the result, so equal rows
            // keep their order both ways.
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    } else if (!spec.format) {
        // The stored texts themselves, no text made for the many rows of
        // plain ASCII.
        std::vector<TextKey> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            const RowCells& cells = rows_[i].cells;
            const QByteArrayView bytes = cells.utf8(std::size_t(column));
            // Numbers and other kinds go through text() below even if they would read as ASCII, as
            // only a text cell is compared by its stored bytes.
            if (cells.kind(std::size_t(column)) == RowCells::Kind::Text && IsAscii(bytes)) {
                keys[i].ascii = bytes;
                keys[i].isAscii = true;
            } else {
                keys[i].text = cells.text(std::size_t(column));
            }
        }
        moved = arrange([&](int a, int b) {
            const int c = CompareKeys(keys[std::size_t(a)], keys[std::size_t(b)], cs);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    } else {
        std::vector<QString> keys(count);
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = text(int(i), column);
        moved = arrange([&](int a, int b) {
            const int c = keys[std::size_t(a)].compare(keys[std::size_t(b)], cs);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    }
    if (!moved)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Fetched only after the signal above, since views may make persistent indexes in answer to
    // it, for the selection for example, and these must be moved too.
    const QModelIndexList before = persistentIndexList();
    std::vector<RowListRow> sorted;
    sorted.reserve(count);
    std::vector<int> newPlace(count);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The reverse of places, from old position to new: 1, 2, 0 becomes 2, 0, 1. The persistent
        // indexes are moved by it.
        newPlace[std::size_t(places[i])] = int(i);
        sorted.push_back(std::move(rows_[std::size_t(places[i])]));
    }
    rows_ = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << index(newPlace[std::size_t(i.row())], i.column());
    // Must come before layoutChanged, on which the views take up their indexes again; otherwise
    // the selection would stay at the old positions and mark other records.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace qv
