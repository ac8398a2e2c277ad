#pragma once

#include "PageControl.h"
#include "core/database/RecordSet.h"

#include <QPointer>
#include <QString>

namespace qv
{
class KeyedNode;
class KeyedTree;
class ctlAMDCButton2;
class ctlTree;
} // namespace qv

namespace qv::records
{

class PageToolbar;

// What a record window shows and where it stands: the page, the record
// open on it, the keys it is filed under and whether it holds unsaved
// changes. The window owns it; its writer and its tree work on it by
// reference, so that a save, a delete or a click leaves it as the window
// then finds it.
struct RecordState {
    int frameType = -1;         // the frame type shown (-1 before the first)
    QPointer<PageControl> page; // the page shown
    // Of the page shown: its key column, its table and its code.
    QString keyField;
    QString keyTable;
    QString pageCode;
    QString parentKey;    // the current parent record
    QString subParentKey; // the current sub-parent (a reporting plan)
    // The key under which the shown row was read or last written; empty for
    // a record never stored.
    QString storedKey;
    RecordSetPtr recordSet; // the page's row while it is read or written
    bool changed = false;   // the page holds edits not stored
    // While the page writes its row: whether it took the values, and how
    // many steps failed.
    bool pageAccepted = true;
    int rowErrors = 0;
    bool unloading = false; // the window is closing

    void closeRecordSet()
    {
        if (recordSet) {
            recordSet->cancelUpdate();
            recordSet->close();
        }
        recordSet.reset();
    }
};

// What the writer and the tree ask of their window: its parts, and the
// steps a window may do in its own way (its overrides).
class RecordHost
{
public:
    // The window's parts.
    virtual ctlTree* treeControl() const = 0;
    // The tree's nodes, with every parent listed in it.
    virtual KeyedTree* nodes() const = 0;
    virtual PageToolbar* pageButtons() const = 0;
    virtual ctlAMDCButton2* buttonBar() const = 0;

    // The page number of the page shown (sets key field, table and code).
    virtual int pageShown() = 0;
    // Shows a frame type's page: without asking, or asking first when the
    // shown record holds changes.
    virtual void showPage(int frameType) = 0;
    virtual void displayPage(int frameType) = 0;
    // Opens the record set on a page's row; false when it could not.
    virtual bool openRow(int pageNumber, const QString& key) = 0;
    // The page's values into the open row.
    virtual void pageIntoRow(int pageNumber) = 0;
    // Clears the page for a new record.
    virtual void clearForNew(int pageNumber) = 0;
    virtual bool showRecord(const QString& key, int frameType) = 0;
    // A node key: a page code and a record's key.
    virtual bool showCodeAndKey(const QString& key) = 0;
    // Lists a category in the tree and on the list page.
    virtual void listCategory(int pageNumber, const QString& listedKey) = 0;
    // The button bar's Save and Clear.
    virtual void saveShown() = 0;
    virtual void clearShown() = 0;
    virtual void fitPage() = 0;
    // The number of the parent record the tree shows.
    virtual QString parentShown() const = 0;
    // Carries a new parent number through its tables; true when changed.
    virtual bool changeParentNumber(const QString& oldKey, const QString& newKey) = 0;
    // After the shown parent was deleted.
    virtual void showParentList() = 0;
    // A parent another user deleted, the user told so: it leaves the
    // window's tree and the main tree once the step under way is done with
    // its nodes.
    virtual void dropGoneParent(const QString& key) = 0;

    // The record tree's parts a window makes in its own way.
    virtual void buildSkeleton(const QString& parentKey) = 0;
    virtual void ensureCategories(KeyedNode* node) = 0;
    // `chosen`: the parent's node was the tree's choice when it went just
    // before (a save takes the node away and adds it again).
    virtual void addParentNode(const QString& key, const QString& text, bool chosen) = 0;
    // A listed parent's node goes as its row went from the table (or stays
    // while the row is there); false for any other node.
    virtual bool removeParentNode(const QString& nodeKey) = 0;
    virtual void rootClicked() = 0;

protected:
    ~RecordHost() = default;
};

} // namespace qv::records
