// A record window's own tree: its fixed skeleton for the parent record, the
// record nodes under their categories, and what a click, an expansion or a
// collapse of a node shows.

#include "RecordTree.h"
#include "ChildDelete.h"
#include "MainTreeLink.h"
#include "PageControl.h"

#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"

#include <QSignalBlocker>

namespace qv::records
{

namespace
{

// The root and the category nodes carry "_" as the third character of their
// key: the page code, "_" and the parent's number. A record's own number may
// hold "_" anywhere else.
bool isUnderscoreKey(const QString& key)
{
    return key.size() >= 3 && key.at(2) == QLatin1Char('_');
}

} // namespace

void RecordTree::expand(KeyedNode* node)
{
    if (!node)
        return;
    w_.ensureCategories(node);
    // Opening a node from code is no request of the user's: the tree's own
    // Expand handling stays out of it.
    const QSignalBlocker blocker(w_.nodes());
    node->setExpanded(true);
    w_.nodes()->scrollToItem(node);
}

void RecordTree::select(KeyedNode* node)
{
    if (!node)
        return;
    // Its parents open to show it: no request of the user's either.
    const QSignalBlocker blocker(w_.nodes());
    w_.nodes()->setCurrentItem(node);
}

void RecordTree::focus()
{
    if (w_.trvMinor_->isVisible())
        w_.trvMinor_->setFocus(Qt::OtherFocusReason);
}

QString RecordTree::parentShown() const
{
    // The root of the tree is the page code, "_" and the number.
    if (w_.nodes()->topLevelItemCount() == 0)
        return QString();
    const QString root = KeyedTree::Key(w_.nodes()->topLevelItem(0));
    return root.size() >= 3 && root.at(2) == QLatin1Char('_') ? root.mid(3) : root;
}

QString RecordTree::nodeKeyOf(const PageSpec& page, const QString& key) const
{
    QString node = page.code + key;
    if (page.nodeKeyHasParent)
        node += QLatin1Char(',') + w_.parentKey_;
    return node;
}

QString RecordTree::itemKeyOf(const PageSpec& spec, const QString& key) const
{
    return RecordItemKey(w_.description_, spec, {w_.parentKey_, w_.subParentKey_, key});
}

void RecordTree::add(const QString& key, const QString& text, int pageNumber)
{
    const QString caption = text.trimmed().isEmpty() ? QStringLiteral("New Record") : text;
    if (pageNumber < 1 || w_.description_.page(pageNumber).kind == PageKind::Parent) {
        if (w_.description_.parentList.present())
            w_.addParentNode(key, text);
        else
            w_.buildSkeleton(key);
    } else
        addRecordNode(key, caption, pageNumber);
}

void RecordTree::buildSkeleton(const QString& parentKey)
{
    ErrorScope es(w_.shortRoutine("AddRecordItem"));
    try {
        es.at(10);
        w_.nodes()->Clear();
    } catch (...) {
        es.report();
    }
    bool first = true;
    for (const TreeNodeSpec& spec : w_.skeleton_) {
        es.at(20);
        try {
            QString text = spec.text;
            text.replace(QLatin1String("%1"), parentKey);
            const QString relative =
                spec.parentPrefix.isEmpty() ? QString() : spec.parentPrefix + parentKey;
            KeyedNode* node = w_.nodes()->Add(relative, KeyedTree::tvwChild,
                                              spec.keyPrefix + parentKey, text, spec.image);
            if (first)
                expand(node);
        } catch (const Error& e) {
            if (e.number() != KeyedTree::errElementNotFound)
                es.report();
        } catch (...) {
            es.report();
        }
        first = false;
    }
}

void RecordTree::addRecordNode(const QString& key, const QString& text, int pageNumber)
{
    ErrorScope es(w_.shortRoutine("AddRecordItem"));
    const PageSpec& spec = w_.description_.page(pageNumber);
    const QString nodeKey = nodeKeyOf(spec, key);
    const QString parentKey =
        w_.pageCode_ + QLatin1Char('_') + (spec.underSubParent ? w_.subParentKey_ : w_.parentKey_);
    const bool placeholder = key == QLatin1String("tmp");
    // A listed parent not opened yet has its categories made first.
    if (w_.description_.parentList.present() && !w_.skeleton_.empty() &&
        !w_.nodes()->Item(parentKey))
        w_.ensureCategories(w_.nodes()->Item(w_.skeleton_.front().keyPrefix + w_.parentKey_));
    if (placeholder) {
        KeyedNode* parent = w_.nodes()->Item(parentKey);
        if (!parent)
            return;
        w_.nodes()->RemoveChildren(parent);
    }
    // Each step goes on after a missing node; a key already in the tree only
    // takes the new caption.
    const auto step = [&](int line, const std::function<void()>& body) -> bool {
        es.at(line);
        try {
            body();
        } catch (const Error& e) {
            if (e.number() == KeyedTree::errKeyNotUnique) {
                if (KeyedNode* existing = w_.nodes()->Item(nodeKey))
                    existing->setText(0, text);
                return false;
            }
            if (e.number() != KeyedTree::errElementNotFound)
                es.report();
        } catch (...) {
            es.report();
        }
        return true;
    };
    if (!step(10, [&] {
            w_.nodes()->Add(parentKey, KeyedTree::tvwChild, nodeKey, text, pageNumber + 1);
        }))
        return;
    if (spec.setsSubParent && !placeholder) {
        if (!step(20, [&] {
                w_.nodes()->Add(nodeKey, KeyedTree::tvwChild,
                                w_.description_.subCategoryCode + QLatin1Char('_') + key,
                                w_.description_.subCategoryCaption,
                                w_.description_.subCategoryImage);
            }))
            return;
    }
    step(30, [&] {
        if (KeyedNode* parent = w_.nodes()->Item(parentKey))
            expand(parent);
    });
}

void RecordTree::nodeClicked(KeyedNode* node)
{
    ErrorScope es(w_.routine("trvMinor_NodeClick"));
    try {
        if (!node)
            return;
        const QString key = KeyedTree::Key(node);
        es.at(10);
        if (w_.changed_) {
            SavePrompt = true;
            w_.cmdModify_click();
            SavePrompt = false;
            // A save that failed keeps the record and its edits on screen.
            if (w_.changed_)
                return;
            // Saving the parent record builds its tree anew: the node
            // clicked is found again by its key.
            node = w_.nodes()->Item(key);
            if (!node)
                return;
            select(node);
        }
        es.at(20);
        if (w_.description_.parentList.present() && key == w_.description_.parentList.rootKey) {
            w_.rootClick();
            w_.Form_Resize();
            return;
        }
        // A parent without a page of its own: its root shows none.
        if (!w_.description_.parentHasPage && w_.nodes()->indexOfTopLevelItem(node) == 0) {
            w_.showScreen(-1);
            return;
        }
        if (const PageSpec* category = w_.description_.pageOfCategoryKey(key)) {
            w_.showScreen(0);
            w_.cmdClear_Click();
            QString listed;
            if (category->underSubParent) {
                const KeyedNode* plan = node->parent();
                const KeyedNode* plans = plan ? plan->parent() : nullptr;
                w_.parentKey_ = KeyedTree::Key(plans).mid(3);
                w_.subParentKey_ = key.mid(3);
                listed = w_.subParentKey_;
            } else {
                w_.parentKey_ = key.mid(3);
            }
            w_.FillNodes(category->pageNumber, listed);
            w_.Form_Resize();
            return;
        }
        es.at(30);
        const int f = w_.description_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = w_.description_.frameType(f);
        if (f < 1 || !frame)
            return; // the empty-list marker and foreign keys show nothing
        const PageSpec& spec = w_.description_.page(frame->pageNumber);
        const QString rest = key.mid(2);
        es.at(40);
        if (spec.kind == PageKind::Parent) {
            // A listed parent's node is its code and number, whatever the
            // number begins with; a single parent's root is "CO_" and it.
            w_.parentKey_ =
                isUnderscoreKey(key) && !w_.description_.parentList.present() ? key.mid(3) : rest;
            if (frame->frameVisible > 0) {
                const FrameTypeSpec* shown = w_.description_.frameType(w_.frameType_);
                if (!shown || shown->classId != frame->classId)
                    w_.ViewRecord(w_.parentKey_, w_.description_.frameOfCode(spec.code));
                w_.DisplayScreen(f);
            } else {
                w_.ViewRecord(w_.parentKey_, f);
            }
            expand(node);
        } else if (spec.underSubParent) {
            const KeyedNode* reports = node->parent();
            const KeyedNode* plan = reports ? reports->parent() : nullptr;
            const KeyedNode* plans = plan ? plan->parent() : nullptr;
            if (isUnderscoreKey(KeyedTree::Key(reports)))
                w_.subParentKey_ = KeyedTree::Key(reports).mid(3);
            if (isUnderscoreKey(KeyedTree::Key(plans)))
                w_.parentKey_ = KeyedTree::Key(plans).mid(3);
            w_.ViewRecord(rest, f);
        } else {
            if (spec.kind == PageKind::Child && isUnderscoreKey(KeyedTree::Key(node->parent())))
                w_.parentKey_ = KeyedTree::Key(node->parent()).mid(3);
            w_.ViewRecord(rest, f);
            if (spec.setsSubParent)
                expand(node);
        }
        focus();
        w_.Form_Resize();
    } catch (...) {
        es.report();
    }
}

void RecordTree::expandedOrCollapsed(KeyedNode* node, const QString& source)
{
    ErrorScope es(source);
    try {
        if (!node)
            return;
        w_.ensureCategories(node);
        const QString key = KeyedTree::Key(node);
        // Category nodes and the root are only opened and closed; what they
        // hold is shown by a click.
        if (w_.description_.pageOfCategoryKey(key) || isUnderscoreKey(key))
            return;
        const int f = w_.description_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = w_.description_.frameType(f);
        if (frame && frame->frameVisible > 0) {
            w_.DisplayScreen(f);
            return;
        }
        if (w_.ParseKey(key)) {
            // Saving the record left may have built the tree anew: the node
            // is found again by its key.
            select(w_.nodes()->Item(key));
            focus();
        }
    } catch (...) {
        es.report();
    }
}

void RecordTree::remove(const QString& key)
{
    try {
        w_.nodes()->Remove(key);
    } catch (...) {
        // A node that is not there needs no removing.
    }
    try {
        w_.trvMinor_->Refresh();
    } catch (...) {
        // Repaint only.
    }
}

// The window's face onto its tree.

void RecordWindow::AddRecordItem(const QString& key, const QString& text, int pageNumber)
{
    tree_->add(key, text, pageNumber);
}

void RecordWindow::RemoveRecordItem(QString key)
{
    tree_->remove(key);
}

QString RecordWindow::recordNodeKey(const PageSpec& page, const QString& key) const
{
    return tree_->nodeKeyOf(page, key);
}

QString RecordWindow::recordItemKey(const PageSpec& spec, const QString& key) const
{
    return tree_->itemKeyOf(spec, key);
}

void RecordWindow::trvMinor_NodeClick(KeyedNode* node)
{
    tree_->nodeClicked(node);
}

void RecordWindow::trvMinor_Expand(KeyedNode* node)
{
    tree_->expandedOrCollapsed(node, routine("trvMinor_Expand"));
}

void RecordWindow::trvMinor_Collapse(KeyedNode* node)
{
    tree_->expandedOrCollapsed(node, routine("trvMinor_Collapse"));
}

QString RecordWindow::shownParentKey() const
{
    return tree_->parentShown();
}

void RecordWindow::buildSkeleton(const QString& parentKey)
{
    tree_->buildSkeleton(parentKey);
}

void RecordWindow::expandNode(KeyedNode* node)
{
    tree_->expand(node);
}

void RecordWindow::selectNode(KeyedNode* node)
{
    tree_->select(node);
}

void RecordWindow::focusTree()
{
    tree_->focus();
}

} // namespace qv::records
