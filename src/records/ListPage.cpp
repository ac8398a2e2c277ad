#include "ListPage.h"

#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/ctlLV.h"
#include "toolkit/inputs/SSScroll.h"

namespace qv::records
{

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

QTreeWidget* ListPage::ListViewControl() const
{
    return list_->ListViewControl();
}

void ListPage::resizeEvent(QResizeEvent* event)
{
    PageControl::resizeEvent(event);
    list_->setGeometry(rect());
}

} // namespace qv::records
