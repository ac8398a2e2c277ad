#pragma once

#include <QString>

namespace qv
{
class KeyedNode;
}

namespace qv::records
{

class RecordWindow;
struct PageSpec;

// The tree work of a record window: the fixed skeleton for its parent, the
// record nodes under their categories and their keys, and what a click, an
// expansion or a collapse of a node shows. It works on its window's tree and
// state; what a window may override (the skeleton, the click, the parent
// shown) it reaches through the window.
class RecordTree
{
public:
    explicit RecordTree(RecordWindow& window) : w_(window) {}

    // Builds the tree for a parent (page number below 2), adds or renames a
    // record node, or empties a category for listing (key "tmp").
    void add(const QString& key, const QString& text, int pageNumber);
    void remove(const QString& key);
    // The tree node key of a record of a page: the page code and the key,
    // for a page whose node carries its parent also "," and the parent.
    QString nodeKeyOf(const PageSpec& page, const QString& key) const;
    // The key of a record's node with its sub-parent and parent as the page
    // names them.
    QString itemKeyOf(const PageSpec& page, const QString& key) const;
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
    void addRecordNode(const QString& key, const QString& text, int pageNumber);

    RecordWindow& w_;
};

} // namespace qv::records
