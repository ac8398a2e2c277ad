#pragma once

#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace qv
{

class ProportionalResizer;
class RowListView;

// "Add New Contract": makes a contract from a typed number alone, or from a
// proposal chosen in a list, and opens it in frmContracts. Loaded unshown by
// name; its opener then calls Create, which asks which road to take. The
// direct road never shows the dialog; the proposal road shows it modeless
// until a contract is made or the user closes it. Its list of proposals reads
// only the rows in sight, and sorts and finds them in the database.
class frmNewContract : public QWidget, public RecordWindowCalls
{
    Q_OBJECT

public:
    explicit frmNewContract(QWidget* parent = nullptr);
    ~frmNewContract() override;

    RowListView* ListView1() const { return listView_; }
    QCheckBox* chkShow() const { return chkShow_; }
    QPushButton* cmdAdd() const { return cmdAdd_; }
    QPushButton* cmdClose() const { return cmdClose_; }

    // The text a placeholder row shows in its first column.
    static const QString kNoRecords;

    // Asked by the tree, the menus and the wizard: Create, and the Add button.
    bool create() override
    {
        Create();
        return true;
    }
    bool addNew() override
    {
        cmdAdd_Click();
        return true;
    }

public slots:
    // Fills the list afresh with the proposals the user may copy.
    void LoadListView();
    // The whole run: the question, then one of the two roads.
    void Create();

    void chkShow_Click();
    void cmdAdd_Click();
    void cmdClose_Click();
    void ListView1_Click();
    void ListView1_DblClick();
    void ListView1_KeyUp(int keyCode);
    // `column` is one-based.
    void ListView1_ColumnClick(int column);
    void ListView1_LostFocus();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    // A free, trimmed number with the dialog's record set open on it for the
    // new row; empty when the user gives up or the check fails.
    QString CreateContract();
    void ViewRecord(const QString& proposalNumber);
    // The proposal number of the current row, by its key, when it is a
    // selected proposal row (not the placeholder).
    bool chosenProposal(QString& number) const;
    void setAddState();
    void openContract(const QString& number);
    void unload();

    RowListView* listView_ = nullptr;
    QCheckBox* chkShow_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    ProportionalResizer* resizer_ = nullptr;
    RecordSetPtr rs_;
    bool placeholder_ = false;
    bool centred_ = false;
    bool unloaded_ = false;
};

// Makes "frmNewContract" known to the window loader. Called once at start-up.
void RegisterNewContractForm();

} // namespace qv
