#include "SearchResultList.h"

#include <QHeaderView>

namespace qv
{

SearchResultList::SearchResultList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The key index follows the rows however they leave the list.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parentIndex, int first, int last) {
                if (!parentIndex.isValid())
                    forgetRows(first, last);
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        keys_.clear();
        for (QTreeWidgetItem* item : pending_)
            delete item;
        pending_.clear();
    });
}

SearchResultList::~SearchResultList()
{
    // The view's own teardown must not reach the index of a list that is gone.
    model()->disconnect(this);
    for (QTreeWidgetItem* item : pending_)
        delete item;
}

void SearchResultList::forgetRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        keys_.remove(lineKey(topLevelItem(row)));
}

bool SearchResultList::addLine(const QString& key, const QString& text, int icon,
                               const QString& caption, const QString* parentKey)
{
    if (keys_.contains(key))
        return false;
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setData(0, IconRole, icon);
    if (icon >= 1 && icon <= icons_.size())
        item->setIcon(0, icons_.at(icon - 1));
    item->setText(1, caption);
    if (parentKey)
        item->setText(2, *parentKey);
    keys_.insert(key);
    pending_.push_back(item);
    return true;
}

void SearchResultList::flushLines()
{
    if (pending_.empty())
        return;
    QList<QTreeWidgetItem*> items(pending_.begin(), pending_.end());
    pending_.clear();
    addTopLevelItems(items);
}

QString SearchResultList::lineKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem* SearchResultList::findLine(const QString& key) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (lineKey(topLevelItem(i)) == key)
            return topLevelItem(i);
    for (QTreeWidgetItem* item : pending_)
        if (lineKey(item) == key)
            return item;
    return nullptr;
}

} // namespace qv
