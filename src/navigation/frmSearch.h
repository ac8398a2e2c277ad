#pragma once

#include "SearchSections.h"
#include "core/Catalogue.h"
#include "core/loader/WindowCalls.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;

namespace qv
{

class DateInput;
class LookupCombo;
class SearchResultList;

// "Search Results": finds records anywhere in the database by a text that
// may stand in any column. The area search looks in every table of the
// record families whose boxes are ticked; the section search looks in one
// family, all of its tables or one, with an optional condition on one field
// and an optional owner condition. Hits are listed with the table and the
// head record's key; a double-click or Enter opens the record's window.
//
// The Tools menu opens one instance through the loader; each record
// window's side panel keeps one of its own and starts its searches with
// BeginSearch. A running search lets events run, so the window stays usable
// and "Stop" can end it; closing the window during a search stops it and the
// window goes once the search has returned.
class frmSearch : public QWidget, public ComboListWindow
{
    Q_OBJECT

public:
    explicit frmSearch(QWidget* parent = nullptr);
    ~frmSearch() override;

    // Fills the section tab and starts a section search.
    void BeginSearch(const QString& SearchValue, std::int32_t CategoryType, std::int16_t TableType,
                     bool OwnerOnly);
    // Closes the window (after the running search, if one runs).
    void Unload();

    bool searchRunning() const { return SearchRunning; }

    // The controls, by their names.
    QTabBar* tsSearch() const { return tsSearch_; }
    QCheckBox* chkAll() const { return chkAll_; }
    QCheckBox* chkCategory(int index) const { return chkCategory_[index]; }
    QCheckBox* chkOwner(int index) const { return chkOwner_[index]; }
    LookupCombo* cmbType(int index) const { return cmbType_[index]; }
    DateInput* wwDate(int index) const { return wwDate_[index]; }
    QLineEdit* txtSearch() const { return txtSearch_; }
    QPushButton* cmdSearch() const { return cmdSearch_; }
    QPushButton* cmdStop() const { return cmdStop_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    SearchResultList* lsvSearch() const { return lsvSearch_; }
    QProgressBar* pbSearch() const { return pbSearch_; }
    QLabel* lblCaption(int index) const { return lblCaption_[index]; }
    QFrame* fraArea() const { return fraArea_; }
    QFrame* fraSection() const { return fraSection_; }

public slots:
    // Part of every window that the combo-list broadcast reaches; nothing
    // here depends on those lists.
    bool RefreshComboLists(int iType) override;

    void cmdSearch_Click();
    void cmdStop_Click();
    void tsSearch_Click(int index);
    void chkAll_Click();
    void chkCategory_Click();
    void chkOwner_Click(int index);
    void cmbType_Validate(int index);
    void lsvSearch_DblClick();
    void lsvSearch_KeyUp(int key);
    void lsvSearch_ColumnClick(int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingSearch {
        QString value;
        std::int32_t category;
        std::int16_t table;
        bool owner;
    };

    void build();
    void Form_Load();
    void UpdateSection();
    void UpdateSearchItem();
    void AddSearchField(std::int32_t lookupType, const QString& column, const QString& caption,
                        const QString& table, int index);
    void StopSearch();
    void OpenSearchResult(const QString& key, const QString& keyColumn);
    std::int32_t areaSearch(const QString& text);
    std::int32_t sectionSearch(const QString& text);
    QString sectionCondition() const;
    void setStatus(const QString& text);

    bool SearchRunning = false;
    std::vector<TableInfo> SearchTables;
    std::vector<SearchField> SearchFields;
    QString LastSection;
    std::int16_t CheckGuard = 0;
    bool sectionOwnerFlag_ = false;

    int searchDepth_ = 0;
    bool closeRequested_ = false;
    std::optional<PendingSearch> pending_;
    bool searchIsDefault_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    QTabBar* tsSearch_ = nullptr;
    QFrame* fraArea_ = nullptr;
    QFrame* fraSection_ = nullptr;
    QCheckBox* chkAll_ = nullptr;
    std::array<QCheckBox*, 9> chkCategory_{};
    std::array<QCheckBox*, 3> chkOwner_{};
    std::array<LookupCombo*, 4> cmbType_{};
    std::array<DateInput*, 2> wwDate_{};
    std::array<QLabel*, 8> lblCaption_{};
    QLineEdit* txtSearch_ = nullptr;
    QPushButton* cmdSearch_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    SearchResultList* lsvSearch_ = nullptr;
    QProgressBar* pbSearch_ = nullptr;
};

} // namespace qv
