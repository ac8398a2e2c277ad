#pragma once

#include "PageControl.h"
#include "WindowDescription.h"
#include "core/style/RowList.h"

#include <vector>

namespace qv
{
class ctlLV;
}

namespace qv::records
{

// The columns of a category's or parent list's rows on the list page: each
// aligned as described, sorted by its text without regard to case.
std::vector<RowListColumn> RowListColumns(const std::vector<ListColumn>& columns);
// A list page row from a category's row: its list text and sub-items (taken
// from `row`), its key and its picture.
RowListRow ListRowOf(const QString& key, CategoryRow& row, int image);
// Sizes a filled list page's columns to their contents, the first a little
// wider and the last as much narrower.
void FitListPageColumns(RowListView& list);

// The toolkit's list page ("Quorvane.ctlLV") as a page of a record window:
// the list fills the page, its Change reaches the window as the page's
// Change, and the members a list has no use for do nothing.
class ListPage : public PageControl
{
    Q_OBJECT

public:
    explicit ListPage(QWidget* parent = nullptr);

    ctlLV* list() const { return list_; }

    void SetControls(SSScroll* scroll, ctlAMDCButton2* buttons) override;
    void Clear() override;
    void Refresh() override;
    void SetFont() override;
    void SetColor() override;
    bool ListControl() const override { return true; }
    int FrameNumber() const override { return 0; }
    RowListView* ListViewControl() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ctlLV* list_ = nullptr;
};

} // namespace qv::records
