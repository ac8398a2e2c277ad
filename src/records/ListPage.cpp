/*
 * Puts the toolkit's list control into a record window's page and converts described columns and
 * category rows into the list's own types. ListPage passes its calls on to the inner list and
 * forwards that list's signals as its own. The free functions build columns and rows and fit the
 * widths once the list is filled.
 */
#include "ListPage.h"

#include "core/style/ListViewHelpers.h"
#include "platform/Twips.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/ctlLV.h"
#include "toolkit/inputs/SSScroll.h"

#include <algorithm>

namespace qv::records
{

void FitListPageColumns(RowListView& list)
{
    AutosizeListView(&list, false);
    const int columns = list.rows()->columnCount();
    // With a single column both steps fall on it and cancel out. The lower bound of 0 keeps a
    // narrow last column from getting a negative width.
    if (columns > 0) {
        list.setColumnWidth(0, list.columnWidth(0) + twips(300));
        list.setColumnWidth(columns - 1, std::max(0, list.columnWidth(columns - 1) - twips(300)));
    }
}

std::vector<RowListColumn> RowListColumns(const std::vector<ListColumn>& columns)
{
    std::vector<RowListColumn> out;
    out.reserve(columns.size());
    for (const ListColumn& c : columns) {
        out.push_back(ctlLV::Column(c.caption, c.alignment()));
        out.back().sortAs = c.sortAs;
        // The formatter keeps its own copy of c.text, so it may outlive `columns`.
        if (c.text)
            out.back().format = [text = c.text](const QVariant& value, const RowListRow&) {
                return text(value);
            };
    }
    return out;
}

RowListRow ListRowOf(const QString& key, CategoryRow& row, int image)
{
    RowCells::Builder cells;
    // The list text is cell 0 and the sub-items follow from cell 1, so their order must match the
    // columns.
    cells.addText(QStringView(row.listText));
    for (const QString& text : row.subItems)
        cells.addText(QStringView(text));
    return RowListRow{key, cells.take(), image};
}

ListPage::ListPage(QWidget* parent) : PageControl(parent)
{
    setObjectName(QStringLiteral("fraListview"));
    list_ = new ctlLV(this);
    connect(list_, &ctlLV::Change, this, &PageControl::Change);
    connect(list_, &ctlLV::ErrorOcurred, this, &PageControl::ErrorOcurred);
}

void ListPage::SetControls(SSScroll* scroll, ctlAMDCButton2* buttons)
{
    list_->SetControls(scroll, buttons);
}

void ListPage::Clear()
{
    list_->Clear();
}

void ListPage::Refresh()
{
    update();
    list_->Refresh();
}

void ListPage::SetFont()
{
    list_->SetFont();
}

void ListPage::SetColor()
{
    list_->SetColor();
}

RowListView* ListPage::ListViewControl() const
{
    return list_->ListViewControl();
}

void ListPage::resizeEvent(QResizeEvent* event)
{
    // No layout manages the list, so it is resized by hand to fill the page.
    PageControl::resizeEvent(event);
    list_->setGeometry(rect());
}

} // namespace qv::records
