/*
 * Declares the import and export wizard window, a widget that is also a ComboListWindow, so lists
 * can be refreshed through that interface. The controls are raw pointers held in fixed arrays and
 * single members, reached from outside through the accessors. Button and list clicks enter through
 * the public slots, while page changes, validation and list loading stay private. Page, choice and
 * busy-state helpers work on the few integers and flags at the end.
 */
#pragma once

#include "core/loader/WindowCalls.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qv::admin
{

// "Import/Export Data": a wizard that writes tables to a delimited file and
// adds the rows of such a file back. Import: page 1, page 3. Export: page 1,
// page 2 (tables and fields), page 4.
class frmDataIO : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmDataIO(QWidget* parent = nullptr);
    ~frmDataIO() override;

    int currentPage() const { return currentPage_; }
    // The numbered accessors do no range check, so n must fit the array: 0 to 2 for wizardOption
    // and action, 0 to 3 for formatOption, 0 to 7 for guide, 0 or 1 for allBox and fileInput.
    QRadioButton* wizardOption(int n) const { return optWizard_[n]; }
    QRadioButton* formatOption(int n) const { return optFormat_[n]; }
    QPushButton* action(int n) const { return cmdAction_[n]; }
    QListWidget* tableList() const { return lstTable_; }
    QListWidget* fieldList() const { return lstField_; }
    QCheckBox* allBox(int n) const { return chkAll_[n]; }
    QLineEdit* fileInput(int n) const { return txtInput_[n]; }
    QPushButton* importButton() const { return cmdImport_; }
    QPushButton* exportButton() const { return cmdExport_; }
    QLabel* guide(int n) const { return lblGuid_[n]; }

public slots:
    bool RefreshComboLists(int kind) override;
    void cmdAction_Click(int index);
    void cmdFind_Click(int index);
    void cmdExport_Click();
    void cmdImport_Click();
    // A click in the table list: the field list of that table.
    void lstTable_Click();

private:
    void buildPages();
    bool ValidateWizardPage(int page);
    void MoveWizardPage(bool forward);
    void LoadTableList();
    void LoadFieldList();
    void chkAll_Click(int index);
    void ConfirmFullExport();
    void EnableFieldList(bool on);
    void setPage(int page);
    QString extension() const;
    void defaultFile(int input, const QString& name);
    void setBusy(bool busy);

    // The empty braces set each slot to null, so an accessor asked for a slot that has not been
    // assigned returns null instead of an indeterminate pointer.
    std::array<QWidget*, 5> fraBack_{};
    std::array<QRadioButton*, 3> optWizard_{};
    std::array<QRadioButton*, 4> optFormat_{};
    std::array<QPushButton*, 3> cmdAction_{};
    std::array<QLabel*, 8> lblGuid_{};
    std::array<QCheckBox*, 2> chkAll_{};
    std::array<QLineEdit*, 2> txtInput_{};
    std::array<QPushButton*, 2> cmdFind_{};
    QGroupBox* fraFormat_ = nullptr;
    QListWidget* lstTable_ = nullptr;
    QListWidget* lstField_ = nullptr;
    QPushButton* cmdImport_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QProgressBar* pIRecord_ = nullptr;
    QProgressBar* pTables_ = nullptr;
    QProgressBar* pRecords_ = nullptr;
    int currentPage_ = 1;
    int pagePosition_ = 1;
    int wizardChoice_ = 0;
    int formatChoice_ = 0;
    bool allTables_ = false;
    bool suppressCheck_ = false;
};

} // namespace qv::admin
