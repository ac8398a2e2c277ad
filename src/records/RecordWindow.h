#pragma once

#include "PageControl.h"
#include "RecordState.h"
#include "RecordTree.h"
#include "WindowDescription.h"
#include "core/database/Keys.h"
#include "core/database/RecordSet.h"
#include "core/loader/WindowCalls.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

class QSplitter;
class QVBoxLayout;

namespace qv
{
class KeyedNode;
class KeyedTree;
class SSScroll;
class SqlRowSource;
class ctlAMDCButton2;
class ctlTree;
} // namespace qv

namespace qv::records
{

class PageToolbar;
class RecordWriter;

// The record-window engine: the layout (page tool bar, record tree, one page
// in a scroll container, the button bar), the public operations through which
// other windows ask for records, the record tree and its category lists, the
// save with its question and its duplicate-key retry, all driven by the
// window's description. A window adds its skeleton tree and overrides what it
// does differently.
//
// A window is never deleted while its own code runs: unload() closes it once
// the current call has returned.
class RecordWindow : public QWidget,
                     public RecordWindowCalls,
                     public ComboListWindow,
                     public RestyledRecordWindow,
                     private RecordHost
{
    Q_OBJECT

public:
    // What lives in other subsystems, wired in by whoever owns them: changing
    // the number of the window's record (true when the number was changed),
    // and deleting the shown record.
    using NumberChangeHook =
        std::function<bool(RecordWindow& window, const QString& oldKey, const QString& newKey)>;
    using DeleteHook = std::function<void(RecordWindow& window)>;

    RecordWindow(WindowDescription description, std::vector<TreeNodeSpec> skeleton,
                 QWidget* parent = nullptr);
    ~RecordWindow() override;

    const WindowDescription& description() const { return description_; }
    void setNumberChangeHook(NumberChangeHook hook) { numberChange_ = std::move(hook); }
    void setDeleteHook(DeleteHook hook) { delete_ = std::move(hook); }

    // The window's state, for its hooks and its tests.
    int currentFrameType() const { return state_.frameType; }
    PageControl* page() const { return state_.page.data(); }
    const QString& parentKey() const { return state_.parentKey; }
    void setParentKey(const QString& key) { state_.parentKey = key; }
    const QString& subParentKey() const { return state_.subParentKey; }
    void setSubParentKey(const QString& key) { state_.subParentKey = key; }
    bool isChanged() const { return state_.changed; }
    // The key under which the shown row was read or last written; empty for
    // a record never stored. Deleting acts on it, whatever the key input
    // holds after a failed save.
    const QString& storedKey() const { return state_.storedKey; }
    void setChanged(bool on) { state_.changed = on; }
    const QString& keyField() const { return state_.keyField; }
    const QString& keyTable() const { return state_.keyTable; }
    const QString& pageCode() const { return state_.pageCode; }
    bool isUnloading() const { return state_.unloading; }
    // Closing while Windows shuts down (2) or the task manager ends the
    // program (3) goes on even when a save fails.
    void setUnloadMode(int mode) { unloadMode_ = mode; }

    ctlTree* trvMinor() const { return trvMinor_; }
    // The tree's nodes.
    KeyedTree* nodes() const override;
    PageToolbar* tbrHeader() const { return tbrHeader_; }
    ctlAMDCButton2* ctlButton() const { return ctlButton_; }
    SSScroll* SSScroll1() const { return SSScroll1_; }
    QSplitter* SSSplitter1() const { return SSSplitter1_; }
    const QList<QIcon>& img16() const { return img16_; }

    // The page number of the page shown (the default page with none); sets
    // key field, key table and page code.
    int FindVisibleFrameI();
    void SetFrameVariables(int pageNumber);
    // Clears the page for a new record; page 0 also forgets the parent.
    void InitializeRecord(int pageNumber);
    // Opens the window's record set on a page's row; false when it could not
    // (the user was told and the window unloads). A row of a sub-parent named
    // by its node key ("12,7", which ViewRecord reads) is read under the
    // current sub-parent only.
    bool ShowRecords(int pageNumber, const QString& key, bool underNamedSubParent = false);
    RecordSet* recordSet() const { return state_.recordSet.get(); }
    void closeRecordSet();
    // Builds the tree for a parent (page number below 2), adds or renames a
    // record node, or empties a category for listing (key "tmp").
    void AddRecordItem(const QString& key, const QString& text, int pageNumber);
    // Lists a category in the tree and on the list page.
    virtual void FillNodes(int pageNumber, const QString& parentKey);
    // Windows that list many parents under one root: the root alone, and
    // the parents (all of them, or only the active ones) under it.
    void ResetTree();
    void FillParentList();
    bool showsAll() const { return showAll_; }
    // Whether the next fill of the parent list takes every parent.
    void setShowsAll(bool on) { showAll_ = on; }
    // Closes the window once the running call has returned.
    void unload();
    // Whether the logged-in user may open that parent record: at security
    // level 1 only their own and ownerless ones of a window whose records
    // have owners. A record that is not there is not refused here (its
    // caller says so in its own way); a look-up that fails refuses.
    bool mayOpen(const QString& parentKey) const;
    // The tree node key of a record of a page under the current parent (see
    // RecordRef).
    QString recordNodeKey(const PageSpec& page, const QString& key) const;

    // What other windows ask of a record window, answered by the slots below.
    std::optional<bool> getRecord(const QString& key, bool appendNodeKey) override;
    std::optional<bool> viewRecord(const QString& key, int frameType) override;
    std::optional<bool> parseKey(const QString& codeAndKey) override;
    bool addNew() override;
    bool refusalSaid() const override { return refusalSaid_; }

public slots:
    // A window whose pages or tree differ from this pattern overrides them.
    virtual bool GetRecord(QString key);
    virtual bool ViewRecord(QString key, int frameType);
    virtual void cmdAdd_Click();
    void RemoveRecordItem(QString key);
    virtual bool ParseKey(QString key);
    bool RefreshComboLists(int kind) override;
    virtual void DisplayScreen(int frameType);
    void BuildToolbar() override;
    // The side-panel tree takes the user's fonts and colour again.
    void RestyleTree() override;
    virtual void cmdModify_click();
    // Not overridden: a window's delete is its description's, or its hook's
    // (the contract window's, which runs the contract operations).
    void cmdDelete_Click();
    virtual void cmdClear_Click();

    // Handlers of the window's parts, public so that tests can play the user.
    virtual void trvMinor_NodeClick(KeyedNode* node);
    void trvMinor_Expand(KeyedNode* node);
    void trvMinor_Collapse(KeyedNode* node);
    virtual void tbrHeader_ButtonClick(int index);
    void tbrHeader_ButtonMenuClick(int index, int entry);
    void ctlButton_CloseClick();
    void ctl_ObjectEvent(const QString& eventName, const QVariantMap& parameters);
    void Form_Resize();
    // The side panel's "&Display View" and "&Return to Default".
    void trvMinor_ShowAll(bool value);
    void trvMinor_ReturnDefault();

protected:
    // The window's load; a subclass calls it last in its constructor.
    void Form_Load();
    // Before the shown record is left: with unsaved changes the save question
    // is asked; false when the record stays (the save failed).
    bool leavePage();
    // The number of the parent record the tree shows (its root's key).
    virtual QString shownParentKey() const;
    // Shows a frame type's page without asking about the one shown.
    void showScreen(int frameType);
    // The row into the page and the page into the row, with the window's
    // keys and bars.
    virtual void SetForm(int pageNumber);
    virtual void SetRS(int pageNumber);
    // The save (the writer's); false when nothing was written.
    virtual bool saveRecord();
    // Builds the fixed nodes of the tree for a parent record.
    void buildSkeleton(const QString& parentKey) override;
    // The tool bar's enabled states for the page and the record shown.
    void applyToolbarStates();
    void expandNode(KeyedNode* node);
    // After the shown parent was deleted: a new record, and the list of
    // parents filled anew from the root.
    void showParentList() override;
    void dropGoneParent(const QString& key) override;
    // Makes a node the current one without raising the tree's events.
    void selectNode(KeyedNode* node);
    void focusTree();
    QString routine(const char* name) const;
    QString shortRoutine(const char* name) const;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    bool LoadFrame(const QString& classId, const QString& controlName);
    void removePage();
    void Form_Activate();
    void Form_Unload();
    // Many parents under one root.
    bool getListedRecord(const QString& key);
    // A parent record asked for that the table no longer has (another user
    // deleted it: the look-up `found` it Missing) leaves the main window's
    // tree, as a save that finds it gone takes it out.
    void dropParentGone(const QString& key, KeyLookup found) const;
    bool selectListedParent(const QString& key);
    // The parents under the root, read as the tree shows them, and the root
    // opened; false when they could not be counted (the failure was
    // reported).
    bool fillParentTree();
    // The tree's rows of parents: number and caption, in the list's order.
    std::unique_ptr<SqlRowSource> parentTreeRows() const;
    // The list page's rows, read from the table as they are shown; false
    // when they could not be counted (the failure was reported).
    bool listParents(RowListView& list);
    // A category's rows: every one read at once into the tree and the list,
    // or, for a category read as it is shown, listed by the tree's category
    // node and the list page (false when they could not be counted; the
    // failure was reported).
    void fillAllNodes(const PageSpec& spec, RowListView* list);
    bool fillListedNodes(const PageSpec& spec, const QString& parentLiteral,
                         const QString& subParentLiteral, RowListView* list);
    void addParentNode(const QString& key, const QString& text, bool chosen) override;
    bool removeParentNode(const QString& nodeKey) override;
    // A listed parent's categories, made when it is first opened.
    void ensureCategories(KeyedNode* node) override;
    void rootClick();

    // What the writer and the tree ask of the window.
    ctlTree* treeControl() const override { return trvMinor_; }
    PageToolbar* pageButtons() const override { return tbrHeader_; }
    ctlAMDCButton2* buttonBar() const override { return ctlButton_; }
    int pageShown() override { return FindVisibleFrameI(); }
    void showPage(int frameType) override { showScreen(frameType); }
    void displayPage(int frameType) override { DisplayScreen(frameType); }
    bool openRow(int pageNumber, const QString& key) override
    {
        return ShowRecords(pageNumber, key);
    }
    void pageIntoRow(int pageNumber) override { SetRS(pageNumber); }
    void clearForNew(int pageNumber) override { InitializeRecord(pageNumber); }
    bool showRecord(const QString& key, int frameType) override
    {
        return ViewRecord(key, frameType);
    }
    bool showCodeAndKey(const QString& key) override { return ParseKey(key); }
    void listCategory(int pageNumber, const QString& listedKey) override
    {
        FillNodes(pageNumber, listedKey);
    }
    void saveShown() override { cmdModify_click(); }
    void clearShown() override { cmdClear_Click(); }
    void fitPage() override { Form_Resize(); }
    QString parentShown() const override { return shownParentKey(); }
    bool changeParentNumber(const QString& oldKey, const QString& newKey) override;
    void rootClicked() override { rootClick(); }

    WindowDescription description_;
    std::vector<TreeNodeSpec> skeleton_;
    NumberChangeHook numberChange_;
    DeleteHook delete_;

    PageToolbar* tbrHeader_ = nullptr;
    QSplitter* SSSplitter1_ = nullptr;
    ctlTree* trvMinor_ = nullptr;
    QWidget* pageArea_ = nullptr;
    bool refitQueued_ = false; // a second fit after a resize is on its way
    QVBoxLayout* pageLayout_ = nullptr;
    SSScroll* SSScroll1_ = nullptr;
    QWidget* canvas_ = nullptr;
    ctlAMDCButton2* ctlButton_ = nullptr;
    QList<QIcon> img16_;

    RecordState state_;
    // The last GetRecord that answered False said why itself.
    bool refusalSaid_ = false;
    bool showAll_ = false;
    bool activated_ = false;
    bool placed_ = false;
    int unloadMode_ = 0;
    std::unique_ptr<RecordTree> tree_;
    std::unique_ptr<RecordWriter> writer_;
};

} // namespace qv::records
