#pragma once

#include "RecordRef.h"

#include <QString>
#include <vector>

namespace qv
{
class KeyedNode;
class KeyedTree;
} // namespace qv

namespace qv::records
{

class RecordHost;
struct PageSpec;
struct RecordState;
struct WindowDescription;

// One node of the fixed part of a record tree, built for a parent record:
// its key and its parent's are a prefix and the record's number, "%1" in the
// text stands for the number.
struct TreeNodeSpec {
    QString keyPrefix;    // "CO_"
    QString parentPrefix; // empty: a top-level node
    QString text;         // "Contract #%1"
    int image = 0;
};

// The tree work of a record window: the fixed skeleton for its parent, the
// record nodes under their categories and their keys, and what a click, an
// expansion or a collapse of a node shows. It works on the state its window
// hands it; what a window may do in its own way (the skeleton, the pages,
// the parent shown) it asks of the window, its host.
class RecordTree
{
public:
    RecordTree(const WindowDescription& description, const std::vector<TreeNodeSpec>& skeleton,
               RecordState& state, RecordHost& host)
        : d_(description), skeleton_(skeleton), s_(state), h_(host)
    {
    }

    // The nodes of the window's tree.
    KeyedTree* nodes() const;

    // Builds the tree for a parent (page number below 2), adds or renames a
    // record node, or empties a category for listing (key "tmp").
    void add(const QString& key, const QString& text, int pageNumber);
    // Adds or renames the node of a record of a page.
    void addRecord(const RecordRef& record, const QString& text, int pageNumber);
    void remove(const QString& key);
    // A parent that remove() took away while chosen comes back under a new
    // number (a renumbering): it is chosen again under that one.
    void renumberRemoved(const QString& from, const QString& to);
    // A record of a page under the current parent: the page code and the
    // key, with the parent for a page whose nodes carry it.
    RecordRef recordOf(const PageSpec& page, const QString& key) const;
    // The same with the current sub-parent where the window's nodes name it.
    RecordRef itemOf(const PageSpec& page, const QString& key) const;
    // The number of the parent record the tree shows (its root's key).
    QString parentShown() const;
    // The fixed nodes of the tree for a parent record.
    void buildSkeleton(const QString& parentKey);

    // Opening, choosing and focusing nodes from code: the tree's own events
    // stay out of it.
    void expand(KeyedNode* node);
    void select(KeyedNode* node);
    void focus();

    // What the user's click, expansion or collapse of a node shows.
    void nodeClicked(KeyedNode* node);
    void expandedOrCollapsed(KeyedNode* node, const QString& source);

private:
    // Reads the row of a record node again where its category node lists
    // the rows of a table; false when it does not.
    bool refreshListed(const QString& categoryKey, const QString& nodeKey);

    const WindowDescription& d_;
    const std::vector<TreeNodeSpec>& skeleton_;
    // The parent (its number) whose node, or one under it, was chosen when
    // remove() took it away.
    QString chosenRemoved_;
    RecordState& s_;
    RecordHost& h_;
};

} // namespace qv::records
