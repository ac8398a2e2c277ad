#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv
{

// "Change Password": the logged-in user gives the current password and a new
// one twice; the new one is stored as a salted hash.
class frmPassword : public QDialog
{
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    void cmdOk_Click();

    QLineEdit* currentBox() const { return txtPassword_; }
    QLineEdit* newBox() const { return txtNewPass_; }
    QLineEdit* confirmBox() const { return txtConfirm_; }
    // The first panel of the window's status bar, which carries its messages.
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addRow(const QString& caption, const QString& name, int top);
    void stay(const QString& message, QLineEdit* focus);

    QLineEdit* txtPassword_ = nullptr;
    QLineEdit* txtNewPass_ = nullptr;
    QLineEdit* txtConfirm_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QLabel* panel1_ = nullptr;
};

} // namespace qv
