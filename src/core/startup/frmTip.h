#pragma once

#include "core/loader/WindowCalls.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv
{

// Shows one tip drawn at random from Libraries\TIPOFDAY.TXT and remembers
// whether tips are shown at start-up ("TipofDay", "LoadOnStart").
class frmTip : public QDialog, public ComboListWindow
{
    Q_OBJECT
public:
    explicit frmTip(QWidget* parent = nullptr);
    ~frmTip() override;

    // Reads the tips of a file, one a line; false when there is no file.
    bool LoadTips(const QString& file);
    void DoNextTip();
    void DisplayCurrentTip();

    const QStringList& tips() const { return tips_; }
    int currentTip() const { return current_; }
    QLabel* tipLabel() const { return lblTipText_; }
    QCheckBox* startupBox() const { return chkLoadTipsAtStartup_; }
    QPushButton* nextButton() const { return cmdNextTip_; }

    // The tip file of the program folder.
    static QString TipFilePath();

public slots:
    // The window has no lists; it answers the broadcast like every window.
    bool RefreshComboLists(int kind) override;

private:
    void saveSetting();

    QLabel* lblTipText_ = nullptr;
    QCheckBox* chkLoadTipsAtStartup_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdNextTip_ = nullptr;
    QStringList tips_;
    int current_ = 0; // 1-based; 0 before the first draw
    bool saved_ = false;
};

} // namespace qv
