#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv
{

// Asks for a user name and a password when the table `security` holds users.
// A successful login sets the user globals and, as the window closes, opens
// the main window; any other closing closes the connection, and with no
// window left the program ends.
class frmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The submission of "&OK" (and of Enter).
    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit* userNameBox() const { return txtUserName_; }
    QLineEdit* passwordBox() const { return txtPassword_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    int attempts() const { return attempts_; }
    bool succeeded() const { return success_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(const QString& reason, const QString& title);

    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtUserName_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool success_ = false;
    std::int16_t attempts_ = 0;
    bool closing_ = false;
};

} // namespace qv
