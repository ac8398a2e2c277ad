#pragma once

class QTreeView;

namespace qv
{

// The rule every tree of nodes (the navigation tree, a record window's tree)
// keeps: a caption is drawn whole, never cut short with "...". The one column
// is as wide as its widest caption, and where that is wider than the pane
// the tree scrolls sideways, as the platform's own tree views do; a pane
// wider than the captions shows them as before. Call it once the view has
// its model (a QTreeWidget has one from the start); it keeps holding as
// nodes are added, opened or renamed.
void KeepTreeCaptionsWhole(QTreeView* tree);

// The outer width at which a tree shows the captions of its open nodes whole
// without scrolling sideways (its frame and a vertical scroll bar included):
// what a pane that can choose its width gives it.
int TreeCaptionsWidth(const QTreeView* tree);

} // namespace qv
