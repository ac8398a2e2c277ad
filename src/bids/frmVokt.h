#pragma once

#include "bids/core/BidFiles.h"
#include "bids/core/BidSteps.h"
#include "core/loader/WindowCalls.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace qv::bids
{
struct Status;
}

namespace qv
{

class LookupCombo;

// "Vokt Import/Export": the wizard through which proposals are exported for
// bidding and vendors' bid and information files are read back. Three
// tasks, each a list of steps over five frames, with Back and Next; the
// file work itself is in BidOperations.
class frmVokt : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmVokt(QWidget* parent = nullptr);

    // The controls, by their design names, for tests.
    QRadioButton* optInput(int index) const { return optInput_.at(std::size_t(index)); }
    QPushButton* cmdAction(int index) const { return cmdAction_.at(std::size_t(index)); }
    QWidget* fraStep(int index) const { return fraStep_.at(std::size_t(index)); }
    QLabel* lblText(int index) const { return lblText_.at(std::size_t(index)); }
    QLabel* lblCaption(int index) const { return lblCaption_.at(std::size_t(index)); }
    QLabel* lblGuid(int index) const { return lblGuid_.at(std::size_t(index)); }
    QLineEdit* txtInput() const { return txtInput_; }
    LookupCombo* cmbInput() const { return cmbInput_; }
    QTreeWidget* lsvGrid() const { return lsvGrid_; }
    QProgressBar* pTables() const { return pTables_; }
    const QString& filePath() const { return m_FilePath; }
    int stepIndex() const { return steps_.index(); }
    // The frame on screen (-1 before the first step).
    int visibleFrame() const;

    void optInput_Click(int index);
    void cmdAction_Click(int index);
    void ShowStep(bool forward);

public slots:
    // The wizard keeps its lists as they were filled.
    bool RefreshComboLists(int kind) override;

private:
    void txtInput_Change();
    void cmbInput_Change();
    void FillSelectionList();
    QString GetSelectedKey() const;
    void BrowseForFile();
    bool ExportFile();
    bool ImportVendorFile(bool save);
    bool ImportBidFile();
    void AddBids();
    void showStatus(const bids::Status& status);
    void placeRefreshButton(bool showNewVendor);
    void showVendorCaptions();
    void updateButtons();

    bids::BidSteps steps_;
    QString m_FilePath;
    QList<bids::Bid> bids_;

    std::array<QRadioButton*, 3> optInput_{};
    std::array<QPushButton*, 9> cmdAction_{};
    std::array<QWidget*, 5> fraStep_{};
    std::array<QLabel*, 7> lblCaption_{};
    std::array<QLabel*, 2> lblText_{};
    std::array<QLabel*, 2> lblGuid_{};
    QLineEdit* txtInput_ = nullptr;
    LookupCombo* cmbInput_ = nullptr;
    QTreeWidget* lsvGrid_ = nullptr;
    QProgressBar* pTables_ = nullptr;
};

// Makes "frmVokt" known to the window loader. Called once at start-up.
void RegisterVoktForm();

} // namespace qv
