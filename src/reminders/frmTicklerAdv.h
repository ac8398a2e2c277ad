#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qv
{
class DateInput;
}

namespace qv::reminders
{

// "Advanced Tickler Options": how the reminder list filters and sorts, kept
// in the settings section "Tickler". Opened modally by the list's
// "Advanced" button (which passes itself to Init and reloads after a save)
// and by the options dialog (without Init).
class frmTicklerAdv : public QDialog
{
    Q_OBJECT

public:
    explicit frmTicklerAdv(QWidget* parent = nullptr);

    // The window marked "SAVED" (its dynamic property "Tag") after a save.
    void Init(QWidget* caller);

    QRadioButton* optSort(int i) const { return optSort_[std::size_t(i)]; }
    QRadioButton* optDate(int i) const { return optDate_[std::size_t(i)]; }
    QSpinBox* wwInput(int i) const { return wwInput_[std::size_t(i)]; }
    DateInput* mskBeforeDate() const { return mskBeforeDate_; }
    DateInput* mskAfterDate() const { return mskAfterDate_; }
    QCheckBox* chkOwner() const { return chkOwner_; }
    QCheckBox* chkSave() const { return chkSave_; }
    QPushButton* cmdMore() const { return cmdMore_; }
    QPushButton* cmdAction(int i) const { return cmdAction_[std::size_t(i)]; }
    bool changed() const { return changed_; }

public slots:
    void DefaultSettings();
    void LoadSettings();
    void SaveSettings();
    void cmdAction_Click(int index);
    void cmdMore_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optDate_Click(int index);
    void wwInput_Change(int index);
    void setMoreHover(bool over);

    std::array<QRadioButton*, 2> optSort_{};
    std::array<QRadioButton*, 3> optDate_{};
    std::array<QSpinBox*, 2> wwInput_{};
    DateInput* mskBeforeDate_ = nullptr;
    DateInput* mskAfterDate_ = nullptr;
    QCheckBox* chkOwner_ = nullptr;
    QCheckBox* chkSave_ = nullptr;
    QPushButton* cmdMore_ = nullptr;
    std::array<QPushButton*, 3> cmdAction_{};
    QPointer<QWidget> caller_;
    bool changed_ = false;
    bool closing_ = false;
};

} // namespace qv::reminders
