#pragma once

#include "core/loader/WindowCalls.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv
{

class LookupCombo;

// "Go to...": the user picks a category, then the item, and presses Go; the
// dialog checks that the record still exists, opens its family's window on
// it and closes itself. It is opened by name through the loader, and closes
// after every Go, on Cancel and on Escape, so it always starts afresh.
class frmGoTo : public QDialog, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmGoTo(QWidget* parent = nullptr);

    QLabel* lblCaption() const { return lblCaption_; }
    LookupCombo* cmbType(int index) const { return cmbType_[index]; }
    QCheckBox* chkOwner() const { return chkOwner_; }
    QPushButton* cmdAction(int index) const { return cmdAction_[index]; }

public slots:
    // Part of every window the combo-list broadcast reaches; the dialog's
    // lists are read afresh at every change anyway.
    bool RefreshComboLists(int iType) override;

    void chkOwner_Click();
    void cmdAction_Click(int index);

private:
    void Form_Load();
    void UpdateSection();
    void BeginSearch();

    QString lastCategory_;
    QLabel* lblCaption_ = nullptr;
    std::array<LookupCombo*, 2> cmbType_{};
    QCheckBox* chkOwner_ = nullptr;
    std::array<QPushButton*, 2> cmdAction_{};
};

} // namespace qv
