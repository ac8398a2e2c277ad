// A record window's own tree: its fixed skeleton for the parent record, the
// record nodes under their categories, and what a click, an expansion or a
// collapse of a node shows.

#include "ChildDelete.h"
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

void RecordWindow::expandNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    ensureCategories(node);
    // Opening a node from code is no request of the user's: the tree's own
    // Expand handling stays out of it.
    const QSignalBlocker blocker(nodes());
    node->setExpanded(true);
    nodes()->scrollToItem(node);
}

void RecordWindow::selectNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Its parents open to show it: no request of the user's either.
    const QSignalBlocker blocker(nodes());
    nodes()->setCurrentItem(node);
}

void RecordWindow::focusTree()
{
    if (trvMinor_->isVisible())
        trvMinor_->setFocus(Qt::OtherFocusReason);
}

QString RecordWindow::shownParentKey() const
{
    // The root of the tree is the page code, "_" and the number.
    if (nodes()->topLevelItemCount() == 0)
        return QString();
    const QString root = KeyedTree::Key(nodes()->topLevelItem(0));
    return root.size() >= 3 && root.at(2) == QLatin1Char('_') ? root.mid(3) : root;
}

QString RecordWindow::recordNodeKey(const PageSpec& page, const QString& key) const
{
    QString node = page.code + key;
    if (page.nodeKeyHasParent)
        node += QLatin1Char(',') + parentKey_;
    return node;
}

QString RecordWindow::recordItemKey(const PageSpec& spec, const QString& key) const
{
    return RecordItemKey(description_, spec, {parentKey_, subParentKey_, key});
}

void RecordWindow::AddRecordItem(const QString& key, const QString& text, int pageNumber)
{
    const QString caption = text.trimmed().isEmpty() ? QStringLiteral("New Record") : text;
    if (pageNumber < 1 || description_.page(pageNumber).kind == PageKind::Parent) {
        if (description_.parentList.present())
            addParentNode(key, text);
        else
            buildSkeleton(key);
    } else
        addRecordNode(key, caption, pageNumber);
}

void RecordWindow::buildSkeleton(const QString& parentKey)
{
    ErrorScope es(shortRoutine("AddRecordItem"));
    try {
        es.at(10);
        nodes()->Clear();
    } catch (...) {
        es.report();
    }
    bool first = true;
    for (const TreeNodeSpec& spec : skeleton_) {
        es.at(20);
        try {
            QString text = spec.text;
            text.replace(QLatin1String("%1"), parentKey);
            const QString relative =
                spec.parentPrefix.isEmpty() ? QString() : spec.parentPrefix + parentKey;
            QTreeWidgetItem* node = nodes()->Add(relative, KeyedTree::tvwChild,
                                                 spec.keyPrefix + parentKey, text, spec.image);
            if (first)
                expandNode(node);
        } catch (const Error& e) {
            if (e.number() != KeyedTree::errElementNotFound)
                es.report();
        } catch (...) {
            es.report();
        }
        first = false;
    }
}

void RecordWindow::addRecordNode(const QString& key, const QString& text, int pageNumber)
{
    ErrorScope es(shortRoutine("AddRecordItem"));
    const PageSpec& spec = description_.page(pageNumber);
    const QString nodeKey = recordNodeKey(spec, key);
    const QString parentKey =
        pageCode_ + QLatin1Char('_') + (spec.underSubParent ? subParentKey_ : parentKey_);
    const bool placeholder = key == QLatin1String("tmp");
    // A listed parent not opened yet has its categories made first.
    if (description_.parentList.present() && !skeleton_.empty() && !nodes()->Item(parentKey))
        ensureCategories(nodes()->Item(skeleton_.front().keyPrefix + parentKey_));
    if (placeholder) {
        QTreeWidgetItem* parent = nodes()->Item(parentKey);
        if (!parent)
            return;
        nodes()->RemoveChildren(parent);
    }
    // Each step goes on after a missing node; a key already in the tree only
    // takes the new caption.
    const auto step = [&](int line, const std::function<void()>& body) -> bool {
        es.at(line);
        try {
            body();
        } catch (const Error& e) {
            if (e.number() == KeyedTree::errKeyNotUnique) {
                if (QTreeWidgetItem* existing = nodes()->Item(nodeKey))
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
    if (!step(10,
              [&] { nodes()->Add(parentKey, KeyedTree::tvwChild, nodeKey, text, pageNumber + 1); }))
        return;
    if (spec.setsSubParent && !placeholder) {
        if (!step(20, [&] {
                nodes()->Add(nodeKey, KeyedTree::tvwChild,
                             description_.subCategoryCode + QLatin1Char('_') + key,
                             description_.subCategoryCaption, description_.subCategoryImage);
            }))
            return;
    }
    step(30, [&] {
        if (QTreeWidgetItem* parent = nodes()->Item(parentKey))
            expandNode(parent);
    });
}

void RecordWindow::trvMinor_NodeClick(QTreeWidgetItem* node)
{
    ErrorScope es(routine("trvMinor_NodeClick"));
    try {
        if (!node)
            return;
        const QString key = KeyedTree::Key(node);
        es.at(10);
        if (changed_) {
            SavePrompt = true;
            cmdModify_click();
            SavePrompt = false;
            // A save that failed keeps the record and its edits on screen.
            if (changed_)
                return;
            // Saving the parent record builds its tree anew: the node
            // clicked is found again by its key.
            node = nodes()->Item(key);
            if (!node)
                return;
            selectNode(node);
        }
        es.at(20);
        if (description_.parentList.present() && key == description_.parentList.rootKey) {
            rootClick();
            Form_Resize();
            return;
        }
        // A parent without a page of its own: its root shows none.
        if (!description_.parentHasPage && nodes()->indexOfTopLevelItem(node) == 0) {
            showScreen(-1);
            return;
        }
        if (const PageSpec* category = description_.pageOfCategoryKey(key)) {
            showScreen(0);
            cmdClear_Click();
            QString listed;
            if (category->underSubParent) {
                const QTreeWidgetItem* plan = node->parent();
                const QTreeWidgetItem* plans = plan ? plan->parent() : nullptr;
                parentKey_ = KeyedTree::Key(plans).mid(3);
                subParentKey_ = key.mid(3);
                listed = subParentKey_;
            } else {
                parentKey_ = key.mid(3);
            }
            FillNodes(category->pageNumber, listed);
            Form_Resize();
            return;
        }
        es.at(30);
        const int f = description_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = description_.frameType(f);
        if (f < 1 || !frame)
            return; // the empty-list marker and foreign keys show nothing
        const PageSpec& spec = description_.page(frame->pageNumber);
        const QString rest = key.mid(2);
        es.at(40);
        if (spec.kind == PageKind::Parent) {
            // A listed parent's node is its code and number, whatever the
            // number begins with; a single parent's root is "CO_" and it.
            parentKey_ =
                isUnderscoreKey(key) && !description_.parentList.present() ? key.mid(3) : rest;
            if (frame->frameVisible > 0) {
                const FrameTypeSpec* shown = description_.frameType(frameType_);
                if (!shown || shown->classId != frame->classId)
                    ViewRecord(parentKey_, description_.frameOfCode(spec.code));
                DisplayScreen(f);
            } else {
                ViewRecord(parentKey_, f);
            }
            expandNode(node);
        } else if (spec.underSubParent) {
            const QTreeWidgetItem* reports = node->parent();
            const QTreeWidgetItem* plan = reports ? reports->parent() : nullptr;
            const QTreeWidgetItem* plans = plan ? plan->parent() : nullptr;
            if (isUnderscoreKey(KeyedTree::Key(reports)))
                subParentKey_ = KeyedTree::Key(reports).mid(3);
            if (isUnderscoreKey(KeyedTree::Key(plans)))
                parentKey_ = KeyedTree::Key(plans).mid(3);
            ViewRecord(rest, f);
        } else {
            if (spec.kind == PageKind::Child && isUnderscoreKey(KeyedTree::Key(node->parent())))
                parentKey_ = KeyedTree::Key(node->parent()).mid(3);
            ViewRecord(rest, f);
            if (spec.setsSubParent)
                expandNode(node);
        }
        focusTree();
        Form_Resize();
    } catch (...) {
        es.report();
    }
}

void RecordWindow::nodeExpandedOrCollapsed(QTreeWidgetItem* node, const QString& source)
{
    ErrorScope es(source);
    try {
        if (!node)
            return;
        ensureCategories(node);
        const QString key = KeyedTree::Key(node);
        // Category nodes and the root are only opened and closed; what they
        // hold is shown by a click.
        if (description_.pageOfCategoryKey(key) || isUnderscoreKey(key))
            return;
        const int f = description_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = description_.frameType(f);
        if (frame && frame->frameVisible > 0) {
            DisplayScreen(f);
            return;
        }
        if (ParseKey(key)) {
            // Saving the record left may have built the tree anew: the node
            // is found again by its key.
            selectNode(nodes()->Item(key));
            focusTree();
        }
    } catch (...) {
        es.report();
    }
}

void RecordWindow::trvMinor_Expand(QTreeWidgetItem* node)
{
    nodeExpandedOrCollapsed(node, routine("trvMinor_Expand"));
}

void RecordWindow::trvMinor_Collapse(QTreeWidgetItem* node)
{
    nodeExpandedOrCollapsed(node, routine("trvMinor_Collapse"));
}

} // namespace qv::records
