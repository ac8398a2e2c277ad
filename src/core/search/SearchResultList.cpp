/*
 * Keeps the keys of shown and queued lines together in one set, which addLine asks before it
 * queues a line. Queued lines reach the rows in flushLines, and rows that are removed take their
 * keys out of the set through a signal.
 */
#include "SearchResultList.h"

namespace qv
{

SearchResultList::SearchResultList(QWidget* parent) : RowListView(parent)
{
    rows()->setColumns(
        {{QStringLiteral("Item")}, {QStringLiteral("Table")}, {QStringLiteral("Key")}});
    // The key index follows the rows however they leave the list.
    connect(rows(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parentIndex, int first, int last) {
                if (parentIndex.isValid())
                    return;
                // The signal comes before the rows go, so lineKey can still read their keys here.
                for (int row = first; row <= last; ++row)
                    keys_.remove(lineKey(row));
            });
}

void SearchResultList::setImageList(const QList<QIcon>& icons)
{
    icons_ = icons;
    rows()->setImages(icons);
}

bool SearchResultList::addLine(const QString& key, const QString& text, int icon,
                               const QString& caption, const QString* parentKey)
{
    if (keys_.contains(key))
        return false;
    keys_.insert(key);
    // Icon numbers start at 1 and image positions at 0, so icon 1 becomes 0.
    pending_.push_back(
        {key, {text, caption, parentKey ? QVariant(*parentKey) : QVariant()}, icon - 1});
    return true;
}

void SearchResultList::flushLines()
{
    if (pending_.empty())
        return;
    rows()->addRows(std::move(pending_));
    pending_.clear();
}

void SearchResultList::clear()
{
    pending_.clear();
    rows()->clear();
    // Queued lines have no row whose removal could drop their keys, so the set is emptied here.
    keys_.clear();
}

int SearchResultList::chosenLine() const
{
    const int row = currentRow();
    return row >= 0 && selectionModel()->isRowSelected(row, QModelIndex()) ? row : -1;
}

} // namespace qv
