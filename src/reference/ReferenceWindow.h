#pragma once

#include "ReferenceDescription.h"
#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace qv
{
class LookupCombo;
class RowListView;
struct RowListRow;
class SSScroll;
class SqlRowSource;
class RowListModel;
class ctlAMDCButton2;
namespace records
{
class RecordPage;
}
} // namespace qv

namespace qv::reference
{

// The reference-table engine: one table in a list under an edit panel (a
// page of the page engine), the five-button bar between them. The list reads
// only the columns it shows and the key, once; the panel reads its one row
// when the row is chosen, and a save or delete puts that one row back into
// the list. Rows are found by their key exactly, over the whole table; a new
// key is typed or numbered; changes to the table reach the other open
// windows once, when the window is left or closed. Every reference window is
// a description of this engine plus small hooks.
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
    // The list; it reads its rows from the table as they are shown.
    RowListView* ListView1() const { return ListView1_; }
    ctlAMDCButton2* ctlButton() const { return ctlButton_; }
    SSScroll* SSScroll1() const { return SSScroll1_; }
    LookupCombo* typeCombo() const { return typeCombo_; }
    // The shown row, as read when it was chosen or saved; nullptr when the
    // panel shows no stored row.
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
    void splitSelect();
    QString listStatement(const QString& condition) const;
    // Counts the rows that meet the condition (without "where"; empty for
    // all) and shows them, read as they come into sight.
    bool openRows(const QString& condition);
    void showRows(std::unique_ptr<SqlRowSource> rows);
    // A column that shows a combo's text for its value sorts by that text.
    void sortByComboTexts(SqlRowSource& rows) const;
    void sizeColumns();
    RowListModel* listRows();
    QString rowCondition(const QString& key) const;
    RecordSetPtr openRow(const QString& key) const;
    // Whether the highlighted row, `key`'s, lists other values than the
    // record read for the panel.
    bool listedRowDiffers(const QString& key) const;
    void InitializeRecord();
    void showCurrentRow();
    void AddRecordItem(const QString& key);
    QString cellText(const ListColumn& column, const QVariant& value, const RowListRow& row) const;
    bool save();
    void pageChanged();
    void focusInput();
    void focusList();
    // The key of the list's current row while it is selected.
    std::optional<QString> selectedKey() const;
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
    RowListView* ListView1_ = nullptr;
    LookupCombo* typeCombo_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    RecordSetPtr rs_;  // the shown row (every column the panel binds)
    QString shownKey_; // the key of the stored row the panel shows
    // The window's statement in parts: the columns the panel binds, the
    // table part ("from ...") and the order of the rows.
    QString rowColumns_, fromPart_, orderPart_;
    QStringList listColumns_; // the key and the columns the list shows
    QString typeCondition_;   // the chosen list type's rows; empty for all
    std::vector<int> extras_; // a column's second value (its place in the row); -1
    bool loaded_ = false;
    bool recordChanged_ = false;
    bool newRecordMode_ = false;
    bool tableChanged_ = false;
    bool placed_ = false;
    bool filling_ = false;
    int unloadMode_ = 0;
};

} // namespace qv::reference
