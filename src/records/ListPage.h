#pragma once

#include "PageControl.h"

namespace qv
{
class ctlLV;
}

namespace qv::records
{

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
    QTreeWidget* ListViewControl() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ctlLV* list_ = nullptr;
};

} // namespace qv::records
