#include "ComboRows.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"

#include <QRegularExpression>

#include <utility>

namespace qv
{

namespace
{

// A list this short is counted whole when it opens: a row's place in it is
// found by counting the rows before it, at once.
constexpr int kShortList = 2000;
// How often a held value looks whether the list's marks have reached it.
constexpr int kPlaceLookMs = 200;

RecordSetPtr ReadRows(const QString& sql)
{
    return std::make_unique<RecordSet>(DBConnection(), CurrentDialect(), RecordSet::Mode::ReadOnly,
                                       sql);
}

// The column's name without the table before it.
QString BareColumn(const QString& column)
{
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

// Splits at the commas that stand outside brackets and quotes.
QStringList SplitTopLevel(const QString& text)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
        else if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            parts << text.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    parts << text.mid(from).trimmed();
    return parts;
}

} // namespace

std::optional<ComboTableList> TableListOf(const QString& statement)
{
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*select\s+(.+?)\s+from\s+(.+?)(?:\s+where\s+(.+?))?)"
                       R"((?:\s+order\s+by\s+([\w.]+)(?:\s+(asc|desc))?)?\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_][\w]*(\.[A-Za-z_][\w]*)?$)"));
    static const QRegularExpression oneTable(
        QStringLiteral(R"(^[A-Za-z_]\w*(?:\s+(?:left\s+(?:outer\s+)?)?join\s+[A-Za-z_]\w*\s+on\s+)"
                       R"(([\w.]+)\s*=\s*([\w.]+))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = plain.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    const QStringList columns = SplitTopLevel(m.captured(1));
    if (columns.size() != 2 || !name.match(columns[0]).hasMatch() ||
        !name.match(columns[1]).hasMatch())
        return std::nullopt;
    const QString table = m.captured(2).simplified();
    const QRegularExpressionMatch joined = oneTable.match(table);
    if (!joined.hasMatch())
        return std::nullopt;
    ComboTableList list;
    list.table = table;
    list.keyColumn = columns[0];
    list.textColumn = columns[1];
    list.condition = m.captured(3).trimmed();
    // A table joined by the key is read from the same key on as the list.
    if (joined.captured(1).compare(list.keyColumn, Qt::CaseInsensitive) == 0)
        list.joinedKey = joined.captured(2);
    else if (joined.captured(2).compare(list.keyColumn, Qt::CaseInsensitive) == 0)
        list.joinedKey = joined.captured(1);
    // The list keeps the statement's order: by its key (the numbers of a
    // record-number list) or by its text. Ordered by any other column, it
    // is read whole, as the statement gives it.
    const QString order = BareColumn(m.captured(4));
    list.descending = m.captured(5).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    list.byKey =
        !order.isEmpty() && order.compare(BareColumn(list.keyColumn), Qt::CaseInsensitive) == 0;
    if (!order.isEmpty() && !list.byKey &&
        order.compare(BareColumn(list.textColumn), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return list;
}

ComboRows::ComboRows(ComboTableList list, QObject* parent)
    : QAbstractListModel(parent), list_(std::move(list))
{
    if (const schema::Table* t = schema::findTable(list_.table))
        if (const schema::Column* c = schema::findColumn(*t, BareColumn(list_.keyColumn)))
            numericKey_ = c->type == schema::ColType::Integer ||
                          c->type == schema::ColType::Number || c->type == schema::ColType::Money;
    auto source = std::make_unique<SqlRowSource>(
        list_.table, QStringList{list_.keyColumn, list_.textColumn}, 0, list_.condition);
    source->setJoinedKey(list_.joinedKey);
    if (list_.textMadeInSql)
        source->setTextColumn(1);
    // The statement's order: the key's, or the text shown by the index the
    // list pages sort by.
    source->setOrder(list_.byKey ? 0 : 1,
                     list_.descending ? Qt::DescendingOrder : Qt::AscendingOrder, SortAs::Text);
    source->open();
    rows_ = new RowListModel(this);
    rows_->setColumns({RowListColumn{list_.keyColumn}, RowListColumn{list_.textColumn}});
    rows_->setKeyColumn(0);
    // A closed drop-down with no record in it shows no row of the list:
    // it is counted once its list is opened or a record is chosen, not
    // read to its end (a million rows joined to their dates took seconds)
    // for a list nobody opens.
    rows_->setCountsUnshown(false);
    rows_->setSource(std::move(source));

    connect(rows_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                beginInsertRows(QModelIndex(), first + 1, last + 1);
            });
    connect(rows_, &QAbstractItemModel::rowsInserted, this, [this] {
        endInsertRows();
        lookForPlace();
    });
    connect(rows_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                beginRemoveRows(QModelIndex(), first + 1, last + 1);
            });
    connect(rows_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(rows_, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &ComboRows::holdOnThroughLayout);
    connect(rows_, &QAbstractItemModel::layoutChanged, this, &ComboRows::followThroughLayout);
    connect(rows_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                emit dataChanged(index(topLeft.row() + 1), index(bottomRight.row() + 1));
            });
    placeTimer_.setInterval(kPlaceLookMs);
    connect(&placeTimer_, &QTimer::timeout, this, &ComboRows::lookForPlace);
}

ComboRows::~ComboRows() = default;

void ComboRows::setKeyShown(bool on)
{
    if (keyShown_ == on)
        return;
    keyShown_ = on;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

void ComboRows::holdOnThroughLayout()
{
    emit layoutAboutToBeChanged();
    // The list's rows may be placed again by their keys (counted again
    // after another user's change) and grow or shrink: the selected row
    // and the open list's highlight must stay on their records, not on
    // their row numbers, or the combo would show another record.
    heldOnTo_.clear();
    chosenWas_ = chosen_.own.isValid() ? chosen_.own.row() + 1 : -1;
    const int own = ownRows();
    for (const QModelIndex& i : persistentIndexList()) {
        HeldOnTo h{i, {}, -1};
        if (i.row() > 0 && i.row() <= own)
            h.own = rows_->index(i.row() - 1, 0);
        else if (i.row() > own)
            h.held = i.row() - own - 1;
        heldOnTo_.push_back(h);
    }
}

void ComboRows::followThroughLayout()
{
    QModelIndexList before;
    QModelIndexList after;
    const int own = ownRows();
    // The record the combo showed is gone: it stands on the blank row, and
    // the combo keeps the record's key (chosenGone), as for a stored value
    // no row has.
    const bool gone = chosenWas_ > 0 && !chosen_.own.isValid();
    for (const HeldOnTo& h : heldOnTo_) {
        before << h.was;
        if (h.was.row() == 0)
            after << h.was;
        else if (h.held >= 0)
            after << (h.held < int(held_.size()) ? index(own + 1 + h.held) : QModelIndex());
        else if (h.own.isValid())
            after << index(h.own.row() + 1);
        else
            after << (gone && h.was.row() == chosenWas_ ? index(0) : QModelIndex());
    }
    heldOnTo_.clear();
    chosenWas_ = -1;
    if (gone)
        emit chosenGone(std::exchange(chosen_, {}).key);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void ComboRows::hold(int row)
{
    if (row < 1 || row > ownRows()) {
        chosen_ = {};
        holdPlaces();
        return;
    }
    if (chosen_.own.isValid() && chosen_.own.row() == row - 1)
        return;
    chosen_ = {rows_->index(row - 1, 0), rows_->key(row - 1), shownText(rows_->text(row - 1, 1))};
    holdPlaces();
    countWhenIdle();
}

void ComboRows::highlight(int row)
{
    highlighted_ = row >= 1 && row <= ownRows() ? QPersistentModelIndex(rows_->index(row - 1, 0))
                                                : QPersistentModelIndex();
    holdPlaces();
}

void ComboRows::holdPlaces()
{
    QList<int> places;
    if (chosen_.own.isValid())
        places << chosen_.own.row();
    if (highlighted_.isValid() && !places.contains(highlighted_.row()))
        places << highlighted_.row();
    rows_->holdRows(places);
}

void ComboRows::listShown()
{
    rows_->setCountsUnshown(true);
    rows_->rowsShown();
}

void ComboRows::countWhenIdle()
{
    // A record held is kept on its key through another user's change, and
    // one that stands after the list is placed, by the count and its marks.
    rows_->setCountsUnshown(true);
    QTimer::singleShot(RowListModel::kCountUnshownMs, rows_, &RowListModel::rowsShown);
}

void ComboRows::afterReading()
{
    rows_->afterReading();
}

int ComboRows::ownRows() const
{
    return rows_->size();
}

int ComboRows::heldRow() const
{
    return held_.empty() ? -1 : ownRows() + 1;
}

void ComboRows::dropHeld(int row)
{
    const int at = row - ownRows() - 1;
    if (at < 0 || at >= int(held_.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    held_.erase(held_.begin() + at);
    endRemoveRows();
    if (held_.empty())
        placeTimer_.stop();
}

QString ComboRows::keyLiteral(const QString& key) const
{
    if (!numericKey_)
        return Sql::quote(key);
    // A key that no stored row can have finds none.
    return Sql::number(key).value_or(QStringLiteral("null"));
}

QString ComboRows::where(const QString& more) const
{
    if (list_.condition.isEmpty())
        return QStringLiteral(" where ") + more;
    return QStringLiteral(" where (") + list_.condition + QStringLiteral(") and ") + more;
}

QString ComboRows::shownText(const QString& text) const
{
    if (list_.recordNumbers && text.trimmed().isEmpty())
        return list_.untitled;
    return text;
}

std::optional<int> ComboRows::knownPlace(const QString& key) const
{
    // While the list is counted, a place further down would count the rows
    // before it; once counted, the marks (or a short list) bound that.
    const std::optional<int> place = rows_->source()->knownPosition(key);
    if (place && *place >= ownRows())
        return std::nullopt;
    return place;
}

int ComboRows::rowOfKey(const QString& key, int keep)
{
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (held_[i].key == key)
            return ownRows() + 1 + int(i);
    const std::optional<int> known = knownPlace(key);
    if (known)
        return *known < 0 ? -1 : *known + 1;
    // Its place would take counting every row before it: the row is read
    // alone and stands after the list until the marks reach it.
    RecordSetPtr rs =
        ReadRows(QStringLiteral("select ") + list_.textColumn + QStringLiteral(" from ") +
                 list_.table + where(list_.keyColumn + QStringLiteral(" = ") + keyLiteral(key)));
    if (rs->eof())
        return -1;
    const QString text = GetFieldValue(rs->value(0), false, false);
    // The oldest held row that is not shown makes room.
    if (held_.size() >= kMostHeld)
        for (int i = 0; i < int(held_.size()); ++i)
            if (ownRows() + 1 + i != keep) {
                dropHeld(ownRows() + 1 + i);
                break;
            }
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    held_.push_back(Held{key, shownText(text)});
    endInsertRows();
    placeTimer_.start();
    countWhenIdle();
    return row;
}

void ComboRows::lookForPlace()
{
    if (held_.empty()) {
        placeTimer_.stop();
        return;
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const std::optional<int> place = knownPlace(held_[i].key);
        if (place && *place >= 0) {
            // One at a time: the combo drops the row it placed.
            emit placeFound(ownRows() + 1 + int(i), *place + 1);
            return;
        }
    }
    const SqlRowSource* source = rows_->source();
    // A list without marks: the rows stay after the list's.
    if (!source->counting() && !source->marking())
        placeTimer_.stop();
}

QString ComboRows::keyOfText(const QString& text) const
{
    RecordSetPtr rs = ReadRows(
        QStringLiteral("select ") + list_.keyColumn + QStringLiteral(" from ") + list_.table +
        where(list_.textColumn + QStringLiteral(" = ") + Sql::quote(text)) +
        QStringLiteral(" order by ") + list_.keyColumn +
        (list_.descending ? QStringLiteral(" desc") : QString()) + QStringLiteral(" limit 1"));
    return rs->eof() ? QString() : GetFieldValue(rs->value(0), false, false);
}

int ComboRows::findPrefix(const QString& prefix, int start, bool skipStart)
{
    if (prefix.isEmpty())
        return -1;
    const SqlRowSource* source = rows_->source();
    if (source->counting() || source->marking())
        return findWhileCounting(prefix, start, skipStart);
    const int own = ownRows();
    const int from = start >= 1 && start <= own ? start - 1 : -1;
    const int found = rows_->findText(keyShown_ ? 0 : 1, prefix, from, from >= 0 && skipStart);
    return found < 0 ? -1 : found + 1;
}

int ComboRows::findWhileCounting(const QString& prefix, int start, bool skipStart)
{
    // Found by the list's own find, from the row shown (one of the rows
    // counted) or from the top, without counting where the row stands.
    const int own = ownRows();
    const int from = start >= 1 && start <= own ? start - 1 : -1;
    const std::optional<QString> key =
        rows_->source()->findKey(keyShown_ ? 0 : 1, prefix, from, from >= 0 && skipStart);
    return key ? rowOfKey(*key, start) : -1;
}

int ComboRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + ownRows() + int(held_.size());
}

QVariant ComboRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    QString text;
    QString key;
    const int row = index.row();
    if (row == 0) {
        text = list_.blankText;
        key = list_.blankKey;
    } else if (row <= ownRows()) {
        text = shownText(rows_->text(row - 1, 1));
        key = rows_->key(row - 1);
        // Another record read at the chosen one's place: the rows moved
        // under it, and it is the chosen one until they are placed again.
        if (chosen_.own.isValid() && chosen_.own.row() == row - 1 && key != chosen_.key) {
            text = chosen_.text;
            key = chosen_.key;
        }
    } else {
        const Held& held = held_[std::size_t(row - ownRows() - 1)];
        text = held.text;
        key = held.key;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return keyShown_ ? key : text;
    case Qt::AccessibleTextRole:
    case ShownRole:
        return text;
    case KeyRole:
        return key;
    default:
        return {};
    }
}

Qt::ItemFlags ComboRows::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndexList ComboRows::match(const QModelIndex& start, int role, const QVariant& value,
                                 int hits, Qt::MatchFlags flags) const
{
    const SqlRowSource* source = rows_->source();
    if (!source->counting() && source->count() <= kShortList)
        return QAbstractListModel::match(start, role, value, hits, flags);
    // The key of a long list is found where its place is known at once;
    // anything else would read every row.
    const bool byKey = role == KeyRole || (role == Qt::DisplayRole && keyShown_);
    const int kind = int(flags & Qt::MatchTypeMask);
    if (!byKey || (kind != Qt::MatchExactly && kind != Qt::MatchFixedString))
        return {};
    const QString key = value.toString();
    if (key == list_.blankKey)
        return {index(0)};
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (held_[i].key == key)
            return {index(ownRows() + 1 + int(i))};
    const std::optional<int> place = knownPlace(key);
    return !place || *place < 0 ? QModelIndexList() : QModelIndexList{index(*place + 1)};
}

} // namespace qv
