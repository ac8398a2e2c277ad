#pragma once

#include "AuditQueries.h"
#include "core/loader/WindowCalls.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace qv
{
class DateInput;
class RowListView;
class FreeQuery;
} // namespace qv

namespace qv::admin
{

// "Audit Information": the audit trail searched by dates, table and kind,
// and a free query that can only read.
class frmAudit : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    static constexpr int kMaxRows = 500;

    explicit frmAudit(QWidget* parent = nullptr);
    ~frmAudit() override;

    QTabBar* tabSearch() const { return tabSearch_; }
    DateInput* dateStart() const { return wwDateStart_; }
    DateInput* dateEnd() const { return wwDateEnd_; }
    QComboBox* tableList() const { return cmbTable_; }
    QComboBox* kindList() const { return cmbTranType_; }
    QPlainTextEdit* sqlText() const { return txtSQL_; }
    RowListView* auditList() const { return lstAudit_; }
    QTreeWidget* sqlList() const { return lstSQL_; }
    // Shown while a free query runs, with the button that ends it.
    QLabel* runningLabel() const { return lblRunning_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

public slots:
    bool RefreshComboLists(int kind) override;
    void cmdSearch_Click();
    void tabSearch_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadListView();
    void RunAuditQuery();
    FreeQueryResult runFreeQuery(const QString& sql);
    void showRunning(bool running);
    void closeWindow();
    void showMessageRow(QTreeWidget* list, const QString& message);
    // The audit list with one row that says why it holds no others.
    void showAuditMessage(const QString& message);
    void sizeAuditColumns();

    QTabBar* tabSearch_ = nullptr;
    QWidget* fraAudit_ = nullptr;
    QWidget* fraSQL_ = nullptr;
    DateInput* wwDateStart_ = nullptr;
    DateInput* wwDateEnd_ = nullptr;
    QComboBox* cmbTable_ = nullptr;
    QComboBox* cmbTranType_ = nullptr;
    QPlainTextEdit* txtSQL_ = nullptr;
    RowListView* lstAudit_ = nullptr;
    QTreeWidget* lstSQL_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* lblRunning_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    // The free query running now, and whether the window closes after it.
    FreeQuery* running_ = nullptr;
    bool closeWhenDone_ = false;
    bool placed_ = false;
};

} // namespace qv::admin
