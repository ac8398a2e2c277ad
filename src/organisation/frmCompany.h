#pragma once

#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QWidget>

class QPushButton;

namespace qv::records
{
class RecordPage;
struct PageDescription;
} // namespace qv::records

namespace qv::organisation
{

// "Company": the one row of `company` that heads the reports, in a small
// tool window of its own. Its inputs are a page of the page engine; Modify
// asks before every save, creates the row at the first save and updates it
// afterwards; closing with changes follows the shared closing rule.
class frmCompany : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmCompany(QWidget* parent = nullptr);
    ~frmCompany() override;

    records::RecordPage* page() const { return page_; }
    QPushButton* cmdModify() const { return cmdModify_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    bool isChanged() const { return changed_; }
    void setUnloadMode(int mode) { unloadMode_ = mode; }

public slots:
    bool RefreshComboLists(int iType) override;
    void cmdModify_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void changedByUser();

    records::RecordPage* page_ = nullptr;
    QPushButton* cmdModify_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    RecordSetPtr rs_;
    QString shownName_; // the stored company_name of the row shown
    bool hasRow_ = false;
    bool changed_ = false;
    bool filling_ = false;
    bool loaded_ = false;
    int unloadMode_ = 0;
};

// The company window's inputs.
records::PageDescription CompanyPage();

} // namespace qv::organisation
