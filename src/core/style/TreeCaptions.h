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

} // namespace qv
