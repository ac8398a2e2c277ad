#pragma once

#include "core/loader/WindowCalls.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace qv
{

class KeyedNode;
class KeyedTree;
class SqlRowSource;

// Drives the main navigation tree in the left pane of the main window: the
// fixed groups of the six record families, each with its create entry and
// its active and inactive categories; a category is read from the database
// every time it is clicked, a record opens its window, and a contract holds
// the entries of its four windows. Record windows keep the tree current with
// AddNode after a save and RemoveNode after a delete (through MainTreeNodes,
// the tree being handed in when the main window is wired).
//
// The main window owns the one instance (frmMDI::cTree): it makes the tree
// control with CreateTreeview, gives it its tool-bar icons
// (KeyedTree::setImageList), calls SetTreeview and LoadTreeView, and places
// the control in its left pane.
class clsTreeview : public QObject, public MainTreeNodes
{
    Q_OBJECT

public:
    explicit clsTreeview(QObject* parent = nullptr);
    ~clsTreeview() override;

    // A tree control named "trvContract", for SetTreeview.
    static KeyedTree* CreateTreeview(QWidget* parent = nullptr);

    // Binds the tree control and handles its clicks.
    void SetTreeview(KeyedTree* oTreeview);
    KeyedTree* TreeView1() const;

    // Removes every node and adds the 25 fixed nodes.
    void LoadTreeView();
    // Expands the node `Relation`; for a category, fills it from `sSQL`.
    Q_INVOKABLE void LoadRS(const QString& sSQL, const QString& Relation);
    // Adds a record node under `Relation`; an existing key only takes the
    // new caption.
    void AddNode(const QString& Key, const QString& Relation, const QString& Text) override;
    // Removes a node and its children; an unknown key is ignored.
    void RemoveNode(const QString& Key) override;
    std::int16_t GetTreeViewWidth() const { return 3200; }

    // The handlers of the tree's clicks.
    void TreeView1_NodeClick(KeyedNode* Node);
    void TreeView1_Click();

    const QString& lastClickedKey() const { return lastKey_; }

    // A node by key, a contract's record node with its four entries in
    // place (a category fills its contracts without them; they are made when
    // the contract is opened or one of them is asked for).
    KeyedNode* Node(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeLoadingEntry() const;
    // The "No ..." entry of a category that lists nothing.
    void addEmptyEntry(const QString& category, const QString& caption) const;
    // Whether the category lists records (not only its "No ..." entry).
    bool listsRecords(const QString& category) const;
    KeyedNode* makeRecordNode(const QString& key, const QString& relation,
                              const QString& text) const;
    void openEntry(const QString& key);
    void addContractEntries(KeyedNode* node) const;
    void resolve(const QString& key) const;
    // The rows a category lists, as they are read when shown.
    std::unique_ptr<SqlRowSource> categorySource(const QString& category) const;
    // The family's listed categories read a record's row again.
    void refreshListed(const QString& key) const;

    QPointer<KeyedTree> tree_;
    QString lastKey_;
};

} // namespace qv
