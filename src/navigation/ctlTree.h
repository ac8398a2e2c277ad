#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace qv
{

class KeyedNode;
class KeyedTree;
class LookupCombo;
class frmSearch;

// The side panel of every record window (placed as `trvMinor`): the tab
// "&Treeview" shows the window's own record tree, which the window fills
// through `Nodes`; the tab "&Search" searches the window's record family in
// the panel's own search window, and its view part asks the window to show
// closed records or to return to its default list. The panel never reads
// the database itself.
class ctlTree : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int SetModule READ module WRITE setModule)
    Q_PROPERTY(bool ShowView READ ShowView WRITE setShowView)
    Q_PROPERTY(QString ViewCaption READ ViewCaption WRITE setViewCaption)

public:
    explicit ctlTree(QWidget* parent = nullptr);
    ~ctlTree() override;

    // The window's record tree; the window adds, finds, selects and removes
    // its nodes through it.
    KeyedTree* Nodes = nullptr;

    QList<QIcon> ImageList() const;
    void setImageList(const QList<QIcon>& images);

    // Adds a node; a failure is reported ("TreeControl-Add").
    KeyedNode* Add(const QString& relative, std::int16_t relationship, const QString& key,
                   const QString& text, std::int16_t image = 0);
    // Removes a node by key; a failure is reported ("TreeControl-Remove").
    void Remove(const QString& key);
    // Removes a node by its position among all nodes (0-based, tree order).
    void Remove(int index);

    void SetFont();
    void SetColor();
    void Refresh();

    // The selected node; with none selected the first node is selected and
    // answered; nothing for an empty tree.
    KeyedNode* SelectedItem();
    void setSelectedItem(KeyedNode* node);

    std::int32_t module() const { return module_; }
    // Refills the table list from the family's catalogue.
    void setModule(std::int32_t iType);
    bool ShowView() const { return showView_; }
    void setShowView(bool show);
    QString ViewCaption() const;
    void setViewCaption(const QString& caption);

    // The panel's own search window, once the first search has made it.
    frmSearch* searchWindow() const;

    // The controls, by the names windows and tests know them by.
    QTabBar* tsTree() const { return tsTree_; }
    KeyedTree* trvSearch() const { return Nodes; }
    QFrame* fraSearch() const { return fraSearch_; }
    QLineEdit* txtInput() const { return txtInput_; }
    LookupCombo* cmbTables() const { return cmbTables_; }
    QCheckBox* chkOwner() const { return chkOwner_; }
    QCheckBox* chkView() const { return chkView_; }
    QPushButton* cmdSearch() const { return cmdSearch_; }
    QPushButton* cmdView() const { return cmdView_; }
    QPushButton* cmdDefault() const { return cmdDefault_; }
    QLabel* lblItem(int index) const { return lblItem_[index]; }
    QFrame* Line(int number) const { return number == 1 ? line1_ : line2_; }

signals:
    void ShowAll(bool& Value);
    void ReturnDefault();
    void Expand(KeyedNode* Node);
    void Collapse(KeyedNode* Node);
    void NodeClick(KeyedNode* Node);
    // Part of the panel's interface; the panel reports its own failures
    // through the error handler and never raises it.
    void ErrorOccurred(int ErrorNumber, const QString& ErrorDesc, const QString& ErrorSource);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void tabSwitched(int index);
    void applyOwnerRule(bool familyOwner);
    void applyShowView();
    void cmdSearch_Click();
    void cmdView_Click();
    void cmdDefault_Click();

    std::int32_t module_ = 2;
    bool showView_ = true;
    QPointer<frmSearch> search_;

    QTabBar* tsTree_ = nullptr;
    QFrame* fraSearch_ = nullptr;
    QLabel* lblItem_[3] = {};
    QLineEdit* txtInput_ = nullptr;
    LookupCombo* cmbTables_ = nullptr;
    QCheckBox* chkOwner_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QFrame* line1_ = nullptr;
    QCheckBox* chkView_ = nullptr;
    QPushButton* cmdView_ = nullptr;
    QFrame* line2_ = nullptr;
    QPushButton* cmdDefault_ = nullptr;
};

} // namespace qv
