// A record window's own tree: its fixed skeleton for the parent record, the
// record nodes under their categories, and what a click, an expansion or a
// collapse of a node shows.

#include "RecordTree.h"
#include "ChildDelete.h"
#include "MainTreeLink.h"
#include "PageControl.h"

#include "RecordState.h"
#include "WindowDescription.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "navigation/frmSearch.h"

#include <QSignalBlocker>
#include <utility>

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

KeyedTree* RecordTree::nodes() const
{
    return h_.nodes();
}

void RecordTree::expand(KeyedNode* node)
{
    if (!node)
        return;
    h_.ensureCategories(node);
    // Opening a node from code is no request of the user's: the tree's own
    // Expand handling stays out of it.
    const QSignalBlocker blocker(nodes());
    node->setExpanded(true);
    nodes()->scrollToItem(node);
}

void RecordTree::select(KeyedNode* node)
{
    if (!node)
        return;
    // Its parents open to show it: no request of the user's either.
    const QSignalBlocker blocker(nodes());
    nodes()->setCurrentItem(node);
}

void RecordTree::focus()
{
    if (h_.treeControl()->isVisible())
        h_.treeControl()->setFocus(Qt::OtherFocusReason);
}

QString RecordTree::parentShown() const
{
    // The root of the tree is the page code, "_" and the number.
    if (nodes()->topLevelItemCount() == 0)
        return QString();
    const QString root = KeyedTree::Key(nodes()->topLevelItem(0));
    return root.size() >= 3 && root.at(2) == QLatin1Char('_') ? root.mid(3) : root;
}

RecordRef RecordTree::recordOf(const PageSpec& page, const QString& key) const
{
    RecordRef ref{page.code, key, std::nullopt, std::nullopt};
    if (page.parentInKey)
        ref.parent = s_.parentKey;
    return ref;
}

RecordRef RecordTree::itemOf(const PageSpec& spec, const QString& key) const
{
    return RecordItemRef(d_, spec, {s_.parentKey, s_.subParentKey, key});
}

void RecordTree::add(const QString& key, const QString& text, int pageNumber)
{
    if (pageNumber < 1 || d_.page(pageNumber).kind == PageKind::Parent) {
        if (d_.parentList.present())
            h_.addParentNode(key, text, std::exchange(chosenRemoved_, {}) == key);
        else
            h_.buildSkeleton(key);
    } else
        addRecord(recordOf(d_.page(pageNumber), key), text, pageNumber);
}

void RecordTree::buildSkeleton(const QString& parentKey)
{
    ErrorScope es(d_.shortRoutine("AddRecordItem"));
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
            KeyedNode* node = nodes()->Add(relative, KeyedTree::tvwChild,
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

void RecordTree::addRecord(const RecordRef& record, const QString& shownText, int pageNumber)
{
    const QString text = shownText.trimmed().isEmpty() ? QStringLiteral("New Record") : shownText;
    ErrorScope es(d_.shortRoutine("AddRecordItem"));
    const PageSpec& spec = d_.page(pageNumber);
    const QString& key = record.key;
    const QString nodeKey = NodeKey(record);
    const QString parentKey =
        s_.pageCode + QLatin1Char('_') + (spec.underSubParent ? s_.subParentKey : s_.parentKey);
    const bool placeholder = key == QLatin1String("tmp");
    // A listed parent not opened yet has its categories made first.
    if (d_.parentList.present() && !skeleton_.empty() && !nodes()->Item(parentKey))
        h_.ensureCategories(nodes()->Item(skeleton_.front().keyPrefix + s_.parentKey));
    // A category read as it is shown lists the row as its table now holds
    // it, in its place; a node made for it already takes the new caption.
    if (!placeholder && refreshListed(parentKey, nodeKey)) {
        if (KeyedNode* node = nodes()->nodeModel()->Held(nodeKey))
            node->setText(0, text);
        return;
    }
    if (placeholder) {
        KeyedNode* parent = nodes()->Item(parentKey);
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
                if (KeyedNode* existing = nodes()->Item(nodeKey))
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
                             d_.subCategoryCode + QLatin1Char('_') + key, d_.subCategoryCaption,
                             d_.subCategoryImage);
            }))
            return;
    }
    step(30, [&] {
        if (KeyedNode* parent = nodes()->Item(parentKey))
            expand(parent);
    });
}

void RecordTree::nodeClicked(KeyedNode* node)
{
    ErrorScope es(d_.routine("trvMinor_NodeClick"));
    try {
        if (!node)
            return;
        const QString key = KeyedTree::Key(node);
        es.at(10);
        if (s_.changed) {
            SavePrompt = true;
            h_.saveShown();
            SavePrompt = false;
            // A save that failed keeps the record and its edits on screen.
            if (s_.changed)
                return;
            // Saving the parent record builds its tree anew: the node
            // clicked is found again by its key.
            node = nodes()->Item(key);
            if (!node)
                return;
            select(node);
        }
        es.at(20);
        if (d_.parentList.present() && key == d_.parentList.rootKey) {
            h_.rootClicked();
            h_.fitPage();
            return;
        }
        // A parent without a page of its own: its root shows none.
        if (!d_.parentHasPage && nodes()->indexOfTopLevelItem(node) == 0) {
            h_.showPage(-1);
            return;
        }
        if (const PageSpec* category = d_.pageOfCategoryKey(key)) {
            h_.showPage(0);
            h_.clearShown();
            QString listed;
            if (category->underSubParent) {
                const KeyedNode* plan = node->parent();
                const KeyedNode* plans = plan ? plan->parent() : nullptr;
                s_.parentKey = KeyedTree::Key(plans).mid(3);
                s_.subParentKey = key.mid(3);
                listed = s_.subParentKey;
            } else {
                s_.parentKey = key.mid(3);
            }
            h_.listCategory(category->pageNumber, listed);
            h_.fitPage();
            return;
        }
        es.at(30);
        const int f = d_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = d_.frameType(f);
        if (f < 1 || !frame)
            return; // the empty-list marker and foreign keys show nothing
        const PageSpec& spec = d_.page(frame->pageNumber);
        const QString rest = key.mid(2);
        es.at(40);
        if (spec.kind == PageKind::Parent) {
            // A listed parent's node is its code and number, whatever the
            // number begins with; a single parent's root is "CO_" and it.
            s_.parentKey = isUnderscoreKey(key) && !d_.parentList.present() ? key.mid(3) : rest;
            if (frame->frameVisible > 0) {
                const FrameTypeSpec* shown = d_.frameType(s_.frameType);
                if (!shown || shown->classId != frame->classId)
                    h_.showRecord(s_.parentKey, d_.frameOfCode(spec.code));
                h_.displayPage(f);
            } else {
                h_.showRecord(s_.parentKey, f);
            }
            expand(node);
        } else if (spec.underSubParent) {
            const KeyedNode* reports = node->parent();
            const KeyedNode* plan = reports ? reports->parent() : nullptr;
            const KeyedNode* plans = plan ? plan->parent() : nullptr;
            if (isUnderscoreKey(KeyedTree::Key(reports)))
                s_.subParentKey = KeyedTree::Key(reports).mid(3);
            if (isUnderscoreKey(KeyedTree::Key(plans)))
                s_.parentKey = KeyedTree::Key(plans).mid(3);
            h_.showRecord(rest, f);
        } else {
            if (spec.kind == PageKind::Child && isUnderscoreKey(KeyedTree::Key(node->parent())))
                s_.parentKey = KeyedTree::Key(node->parent()).mid(3);
            h_.showRecord(rest, f);
            if (spec.setsSubParent)
                expand(node);
        }
        focus();
        h_.fitPage();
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
        h_.ensureCategories(node);
        const QString key = KeyedTree::Key(node);
        // Category nodes and the root are only opened and closed; what they
        // hold is shown by a click.
        if (d_.pageOfCategoryKey(key) || isUnderscoreKey(key))
            return;
        const int f = d_.frameOfCode(key.left(2));
        const FrameTypeSpec* frame = d_.frameType(f);
        if (frame && frame->frameVisible > 0) {
            h_.displayPage(f);
            return;
        }
        if (h_.showCodeAndKey(key)) {
            // Saving the record left may have built the tree anew: the node
            // is found again by its key.
            select(nodes()->Item(key));
            focus();
        }
    } catch (...) {
        es.report();
    }
}

bool RecordTree::refreshListed(const QString& categoryKey, const QString& nodeKey)
{
    KeyedTreeModel* model = nodes()->nodeModel();
    KeyedNode* category = model->Held(categoryKey);
    if (!model->IsListed(category) || nodeKey.size() <= 2)
        return false;
    model->RefreshListed(category, nodeKey);
    return true;
}

void RecordTree::remove(const QString& key)
{
    // A parent's node chosen, or one under it, when it goes: chosen again
    // when it is added back (a save), wherever its row then stands.
    chosenRemoved_.clear();
    if (d_.parentList.present() && !skeleton_.empty() &&
        key.startsWith(skeleton_.front().keyPrefix))
        for (const KeyedNode* n = nodes()->currentItem(); n && chosenRemoved_.isEmpty();
             n = n->parent())
            if (n->hasKey(key))
                chosenRemoved_ = key.mid(skeleton_.front().keyPrefix.size());
    try {
        // A parent listed under the root, or a row of a category read as
        // it is shown, leaves its list when it has left its table (a row
        // saved under another key moves there).
        const bool listed = (d_.parentList.present() && h_.removeParentNode(key)) ||
                            refreshListed(key.left(2) + QLatin1Char('_') + s_.parentKey, key);
        if (!listed)
            nodes()->Remove(key);
    } catch (...) {
        // A node that is not there needs no removing.
    }
    try {
        h_.treeControl()->Refresh();
    } catch (...) {
        // Repaint only.
    }
}

void RecordTree::renumberRemoved(const QString& from, const QString& to)
{
    if (!chosenRemoved_.isEmpty() && chosenRemoved_ == from)
        chosenRemoved_ = to;
}

} // namespace qv::records
