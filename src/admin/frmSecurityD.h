#pragma once

#include "UserTree.h"
#include "core/loader/WindowCalls.h"

#include <QWidget>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv
{
class SSScroll;
class ctlAMDCButton2;
namespace records
{
class RecordPage;
}
} // namespace qv

namespace qv::admin
{

// "Security": the user accounts. A tree of users by supervisor on the left,
// the user panel (a page of the page engine) on the right with the button
// bar below it. Only a level-5 user opens it (the window loader's rights).
class frmSecurityD : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmSecurityD(QWidget* parent = nullptr);
    ~frmSecurityD() override;

    // False when the user table could not be read (the window then closes).
    bool loaded() const { return loaded_; }

    QTreeWidget* tree() const { return trvMinor_; }
    records::RecordPage* panel() const { return page_; }
    ctlAMDCButton2* buttons() const { return ctlButton_; }
    bool changed() const { return changed_; }
    bool newUser() const { return newUser_; }
    const QString& shownKey() const { return shownKey_; }
    QTreeWidgetItem* node(const QString& key) const;

public slots:
    void ViewRecord(const QString& key);
    void cmdAdd_Click();
    bool RefreshComboLists(int kind) override;

    // The button bar's and the tree's events.
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void trvMinor_NodeClick(QTreeWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void fillLevelList();
    void RefreshTreeview();
    void BuildSupervisor();
    void SetForm();
    void InitializeRecord();
    bool save(); // false when a check or the database refused it
    void layoutPanel();
    void setStatus(int panel, const QString& text);
    void refuse(const QString& text, const QString& title, int focusInput, bool list = false);

    QSplitter* SSSplitter1_ = nullptr;
    QTreeWidget* trvMinor_ = nullptr;
    SSScroll* SSScroll1_ = nullptr;
    records::RecordPage* page_ = nullptr;
    ctlAMDCButton2* ctlButton_ = nullptr;
    std::vector<UserTreeNode> treeNodes_;
    QString shownKey_;
    bool changed_ = false;
    bool newUser_ = false;
    bool passwordTouched_ = false;
    bool loaded_ = false;
    bool filling_ = false;
    bool placed_ = false;
};

} // namespace qv::admin
