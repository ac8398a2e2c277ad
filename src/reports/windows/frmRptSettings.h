#pragma once

#include "core/loader/WindowCalls.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace qv::reports
{

// "Create Report": the list of the reports; Build or a double-click opens
// the chosen report's criteria window.
class frmRptSettings : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    frmRptSettings();

    bool RefreshComboLists(int kind) override;
    void cmdAction_Click(int index);
    void lsvReports_DblClick();
    QTreeWidget* reports() const { return lsvReports_; }
    QPushButton* button(int index) const { return cmdAction_[index]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void BuildReportList();

    QTreeWidget* lsvReports_ = nullptr;
    std::array<QPushButton*, 2> cmdAction_{};
};

// Opens the criteria window of a report code, laid out for it (a code of
// the report table; any other does nothing).
void OpenReportWindow(int code);

} // namespace qv::reports
