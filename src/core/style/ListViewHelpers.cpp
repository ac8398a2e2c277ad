#include "ListViewHelpers.h"

#include "core/ErrorHandler.h"
#include "platform/Colors.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace qv
{

namespace
{

constexpr char kSortKey[] = "SortKey";
constexpr char kSortOrder[] = "SortOrder";
// The list control's own error for a column that does not exist.
constexpr std::int32_t kIndexOutOfBounds = 35600;

// The column headings of either kind of list.
QHeaderView* Columns(QTreeView* list)
{
    return list->header();
}

QHeaderView* Columns(QTableView* list)
{
    return list->horizontalHeader();
}

template <class View> void SortList(View* list, int column)
{
    if (!list)
        Raise(errObjectRequired, QStringLiteral("SortListView"), QStringLiteral("Object required"));
    const int key = column - 1;
    // A list that was never sorted stands on its first column, ascending.
    const int currentKey = list->property(kSortKey).toInt();
    int order = list->property(kSortOrder).toInt();
    order = currentKey == key ? (order == 0 ? 1 : 0) : 0;
    list->setProperty(kSortKey, key);
    list->setProperty(kSortOrder, order);
    const Qt::SortOrder qtOrder = order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    // With sorting on, the header shows the order and new rows keep it.
    Columns(list)->setSortIndicatorShown(true);
    Columns(list)->setSortIndicator(key, qtOrder);
    list->setSortingEnabled(true);
    list->sortByColumn(key, qtOrder);
}

template <class View> void Autosize(View* list, bool hideFirstColumn)
{
    ErrorScope es(QStringLiteral("AutosizeListView"));
    try {
        es.at(10);
        if (!list)
            Raise(errObjectRequired, QStringLiteral("AutosizeListView"),
                  QStringLiteral("Object required"));
        QHeaderView* header = Columns(list);
        const int count = header->count();
        int first = 0;
        es.at(20);
        if (hideFirstColumn) {
            if (count < 1)
                Raise(kIndexOutOfBounds, QStringLiteral("AutosizeListView"),
                      QStringLiteral("Index out of bounds"));
            first = count > 1 ? 1 : 0;
            if (count > 1) {
                header->setMinimumSectionSize(0);
                header->resizeSection(0, 0);
            }
        }
        es.at(30);
        // Each column fits the wider of its entries and its header text; the
        // last one also takes whatever width of the list is left.
        for (int i = first; i < count; ++i)
            list->resizeColumnToContents(i);
        if (count > 0) {
            int used = 0;
            for (int i = 0; i < count - 1; ++i)
                used += header->sectionSize(i);
            const int rest = list->viewport()->width() - used;
            if (rest > header->sectionSize(count - 1))
                header->resizeSection(count - 1, rest);
        }
    } catch (...) {
        es.report();
    }
}

void Bands(QAbstractItemView* list, QWidget* pictureBox, std::uint32_t firstColor,
           std::uint32_t secondColor)
{
    if (!list)
        return;
    if (pictureBox)
        pictureBox->hide();
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, toQColor(firstColor));
    pal.setColor(QPalette::AlternateBase, toQColor(secondColor));
    list->setPalette(pal);
    list->setAlternatingRowColors(true);
    list->viewport()->update();
}

} // namespace

void SortListView(QTreeView* list, int column)
{
    SortList(list, column);
}

void SortListView(QTableView* list, int column)
{
    SortList(list, column);
}

void AutosizeListView(QTreeView* list, bool hideFirstColumn)
{
    Autosize(list, hideFirstColumn);
}

void AutosizeListView(QTableView* list, bool hideFirstColumn)
{
    Autosize(list, hideFirstColumn);
}

void SetListViewBands(QTreeView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor)
{
    Bands(list, pictureBox, firstColor, secondColor);
}

void SetListViewBands(QTableView* list, QWidget* pictureBox, std::uint32_t firstColor,
                      std::uint32_t secondColor)
{
    Bands(list, pictureBox, firstColor, secondColor);
}

} // namespace qv
