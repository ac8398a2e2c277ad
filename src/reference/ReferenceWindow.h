#pragma once

#include "ReferenceDescription.h"
#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv
{
class LookupCombo;
class SSScroll;
class ctlAMDCButton2;
namespace records
{
class RecordPage;
}
} // namespace qv

namespace qv::reference
{

// The reference-table engine: one table in a list under an edit panel (a
// page of the page engine), the five-button bar between them, all rows read
// once into one record set. Rows are found by their key exactly, over the
// whole table; a new key is typed or numbered; changes to the table reach
// the other open windows once, when the window is left or closed. Every
// reference window is a description of this engine plus small hooks.
//
// A save that the database refuses changes nothing but the message: the
// list keeps its row, the panel its edits, and the window stays changed.
class ReferenceWindow : public QWidget, public RecordWindowCalls, public ComboListWindow
{
    Q_OBJECT

public:
    explicit ReferenceWindow(ReferenceDescription description, QWidget* parent = nullptr);
    ~ReferenceWindow() override;

    const ReferenceDescription& description() const { return description_; }
    // False when the table could not be read (the window then closes).
    bool isLoaded() const { return loaded_; }

    // The parts and the state, for hooks and tests.
    records::RecordPage* page() const { return page_; }
    QTreeWidget* ListView1() const { return ListView1_; }
    ctlAMDCButton2* ctlButton() const { return ctlButton_; }
    SSScroll* SSScroll1() const { return SSScroll1_; }
    LookupCombo* typeCombo() const { return typeCombo_; }
    RecordSet* recordSet() const { return rs_.get(); }
    bool recordChanged() const { return recordChanged_; }
    bool tableChanged() const { return tableChanged_; }
    bool newRecordMode() const { return newRecordMode_; }
    // Closing while Windows shuts down (2) or the task manager ends the
    // program (3) goes on even when a save fails.
    void setUnloadMode(int mode) { unloadMode_ = mode; }
    // The text of the panel's key input.
    QString keyText() const;

    // The reminder list shows a row by its key; a reference window has one
    // page, so the page type does not matter.
    std::optional<bool> viewRecord(const QString& key, int) override
    {
        ViewRecord(key);
        return true;
    }

public slots:
    bool RefreshComboLists(int iType) override;
    void ViewRecord(QString key);
    void RemoveRecordItem(QString key);
    void cmdAdd_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    // The list's click and released key, as the user makes them.
    void ListView1_Click();
    void ListView1_KeyUp(int key);
    // The chooser's entry at a list position (0: the blank entry).
    void ChooseType(int position);
    // Another window became active.
    void Form_Deactivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildSelector(const TypeSelector& selector);
    void Form_Load();
    bool openRows(const QString& sql);
    void fillList();
    void InitializeRecord();
    void showCurrentRow();
    void AddRecordItem();
    QString cellText(const ListColumn& column, int position) const;
    QTreeWidgetItem* listItem();
    bool save();
    void pageChanged();
    void focusInput();
    void focusList();
    QWidget* keyInput() const;
    void setKeyText(const QString& key);
    int chosenType() const;
    void broadcast();
    void layoutWindow();
    QString source(const char* routine) const;

    ReferenceDescription description_;
    SSScroll* SSScroll1_ = nullptr;
    records::RecordPage* page_ = nullptr;
    ctlAMDCButton2* ctlButton_ = nullptr;
    QTreeWidget* ListView1_ = nullptr;
    LookupCombo* typeCombo_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    RecordSetPtr rs_;
    QString shownKey_; // the key of the stored row the panel shows
    std::vector<int> columnPositions_;
    bool loaded_ = false;
    bool recordChanged_ = false;
    bool newRecordMode_ = false;
    bool tableChanged_ = false;
    bool placed_ = false;
    bool filling_ = false;
    int unloadMode_ = 0;
};

} // namespace qv::reference
