// Record windows that list many parent records under one root (the vendors
// under "Vendors"): the root, the list of parents on the tree and on the
// list page with its view option, and finding a parent by its number, with a
// second look among the inactive ones. The tree and the list page read their
// rows from the table as they show them.

#include "ListFormats.h"
#include "ListPage.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "platform/MessageService.h"
#include "toolkit/ctlLV.h"

#include <algorithm>
#include <functional>

namespace qv::records
{

void RecordWindow::ResetTree()
{
    const ParentListSpec& list = description_.parentList;
    try {
        nodes()->Clear();
    } catch (...) {
        // Nodes left behind are replaced as the list is filled again.
    }
    try {
        KeyedNode* root =
            nodes()->Add(QString(), KeyedTree::tvwChild, list.rootKey, list.rootText, 1);
        expandNode(root);
    } catch (...) {
        // Adding fails when the root survived the clear above (its key is
        // taken): the tree keeps that one.
    }
}

void RecordWindow::ensureCategories(KeyedNode* node)
{
    if (!node || !node->pending())
        return;
    node->setPending(false);
    node->setShowsIndicator(false);
    const QString key = KeyedTree::Key(node).mid(skeleton_.front().keyPrefix.size());
    QList<KeyedNode*> categories;
    for (std::size_t i = 1; i < skeleton_.size(); ++i) {
        const TreeNodeSpec& spec = skeleton_[i];
        categories << nodes()->MakeNode(spec.keyPrefix + key, spec.text, spec.image);
    }
    nodes()->AdoptChildren(node, categories);
}

void RecordWindow::addParentNode(const QString& key, const QString& text, bool wasChosen)
{
    if (skeleton_.empty())
        return;
    KeyedTreeModel* model = nodes()->nodeModel();
    KeyedNode* root = model->Item(description_.parentList.rootKey);
    if (!root)
        return;
    const TreeNodeSpec& first = skeleton_.front();
    const QString nodeKey = first.keyPrefix + key;
    // The parent chosen stays chosen where its row moves to.
    const KeyedNode* current = nodes()->currentItem();
    const bool chosen = wasChosen || (current && current->hasKey(nodeKey));
    // The parent's row joins the list, moves in it or stays, as the table
    // now has it; a root that listed none lists the parents anew.
    if (model->IsListed(root)) {
        if (KeyedNode* own = model->Held(nodeKey); own && !model->IsListedRow(own))
            model->RemoveNode(own);
        model->RefreshListed(root, nodeKey);
    } else {
        fillParentTree();
    }
    const QString caption = text.trimmed().isEmpty() ? QStringLiteral("New Record") : text;
    KeyedNode* node = model->Item(nodeKey);
    if (node) {
        node->setText(0, caption);
    } else {
        // One the list leaves out (ended before today) stays in the tree
        // while it is worked on, after the listed ones.
        node = KeyedTreeModel::MakeNode(nodeKey, caption, first.image);
        node->setPending(skeleton_.size() > 1);
        model->AdoptChildren(root, {node});
        node = model->Item(nodeKey);
    }
    ensureCategories(node);
    if (chosen && nodes()->currentItem() != node) {
        tree_->select(node);
        nodes()->scrollToItem(node);
    }
}

bool RecordWindow::removeParentNode(const QString& nodeKey)
{
    if (skeleton_.empty() || !nodeKey.startsWith(skeleton_.front().keyPrefix))
        return false;
    for (std::size_t i = 1; i < skeleton_.size(); ++i)
        if (nodeKey.startsWith(skeleton_[i].keyPrefix))
            return false;
    KeyedTreeModel* model = nodes()->nodeModel();
    KeyedNode* root = model->Held(description_.parentList.rootKey);
    if (!model->IsListed(root))
        return false;
    // A parent kept after the listed ones goes as any node.
    if (const KeyedNode* held = model->Held(nodeKey); held && !model->IsListedRow(held))
        return false;
    model->RefreshListed(root, nodeKey);
    return true;
}

void RecordWindow::FillParentList()
{
    ErrorScope es(routine("FillNodes"));
    const auto step = [&](int line, const std::function<void()>& body) {
        es.at(line);
        try {
            body();
        } catch (...) {
            es.report();
        }
    };
    const ParentListSpec& spec = description_.parentList;
    const PageSpec& parent = description_.page(description_.defaultPage);
    SetFrameVariables(parent.pageNumber);
    RowListView* list = nullptr;
    step(10, [&] {
        if (state_.page && state_.page->ListControl())
            list = state_.page->ListViewControl();
        if (!list)
            return;
        list->rows()->clear();
        list->rows()->setKeyPrefix(QString());
        list->rows()->setKeySuffix(QString());
        list->rows()->setColumns(RowListColumns(spec.columns));
        list->rows()->setImages(img16_);
    });
    // The categories of a parent are offered once a parent is chosen.
    step(20, [&] {
        for (const FrameTypeSpec& f : description_.frameTypes)
            if (f.frameType >= 2)
                tbrHeader_->setButtonEnabled(f.frameType, false);
    });
    if (!fillParentTree() || (list && !listParents(*list))) {
        MsgBox(QStringLiteral("Error Retrieving Data from the following Table: ") +
                   state_.keyTable + QStringLiteral("\r\nUnloading Form."),
               vbCritical | vbOKOnly, QStringLiteral("Error"));
        unload();
        return;
    }
    if (list) {
        step(70, [&] { FitListPageColumns(*list); });
    }
}

std::unique_ptr<SqlRowSource> RecordWindow::parentTreeRows() const
{
    const ParentListSpec& spec = description_.parentList;
    // The number, the caption, and the value the list is ordered by when
    // that is another.
    QStringList columns{spec.listValues.back(), spec.listValues.value(spec.treeCaption)};
    int order = -1;
    if (spec.listOrder == spec.treeCaption) {
        order = 1;
    } else if (spec.listOrder >= 0) {
        columns << spec.listValues.value(spec.listOrder);
        order = 2;
    }
    auto rows = std::make_unique<SqlRowSource>(
        spec.listFrom, columns, 0, spec.listCondition ? spec.listCondition(showAll_) : QString());
    rows->setOrder(order, Qt::AscendingOrder, SortAs::Text);
    return rows;
}

bool RecordWindow::fillParentTree()
{
    ErrorScope es(routine("FillNodes"));
    std::unique_ptr<SqlRowSource> rows = parentTreeRows();
    es.at(30);
    try {
        rows->open();
    } catch (...) {
        es.report();
        return false;
    }
    KeyedNode* root = nullptr;
    es.at(45);
    try {
        root = nodes()->Item(description_.parentList.rootKey);
        if (!root || skeleton_.empty())
            return true;
        if (rows->count() == 0) {
            nodes()->RemoveChildren(root);
        } else {
            // A node is made only for a parent the program or the user
            // reaches; its categories when it is first opened. A parent
            // without categories (a project) has nothing to open.
            ListedRows listed;
            listed.source = std::move(rows);
            listed.keyPrefix = skeleton_.front().keyPrefix;
            listed.blankCaption = QStringLiteral("New Record");
            listed.image = skeleton_.front().image;
            listed.pending = listed.indicator = skeleton_.size() > 1;
            nodes()->ListChildren(root, std::move(listed));
        }
    } catch (...) {
        es.report();
    }
    es.at(60);
    try {
        if (root)
            tree_->expand(root);
    } catch (...) {
        es.report();
    }
    return true;
}

bool RecordWindow::listParents(RowListView& list)
{
    const ParentListSpec& spec = description_.parentList;
    // The record's number is the last value of each row.
    const int number = int(spec.listValues.size()) - 1;
    auto rows = std::make_unique<SqlRowSource>(spec.listFrom, spec.listValues, number,
                                               spec.listCondition ? spec.listCondition(showAll_)
                                                                  : QString());
    try {
        rows->open();
    } catch (...) {
        ErrorScope(routine("FillNodes")).report();
        return false;
    }
    RowListModel* model = list.rows();
    if (rows->count() == 0) {
        // One row says the list is empty; choosing it starts a new record.
        model->setKeyColumn(-1);
        model->setRows({{QString(), {spec.emptyText}, -1}});
        return true;
    }
    // At first in the tree's order, until the user sorts by a column.
    rows->setOrder(spec.listOrder, Qt::AscendingOrder, SortAs::Text);
    model->setKeyColumn(number);
    model->setSourceImage(img16_.value(0).isNull() ? -1 : 0);
    // Rows keyed by the parent's number; the window reads them with the
    // page's code in front, as every list page gives its keys.
    model->setKeyPrefix(state_.pageCode);
    model->setSource(std::move(rows));
    return true;
}

bool RecordWindow::selectListedParent(const QString& key)
{
    if (skeleton_.empty())
        return false;
    KeyedNode* node = nodes()->Item(skeleton_.front().keyPrefix + key);
    if (!node)
        return false;
    trvMinor_->setSelectedItem(node);
    expandNode(node);
    trvMinor_NodeClick(trvMinor_->SelectedItem());
    return true;
}

bool RecordWindow::getListedRecord(const QString& key)
{
    refusalSaid_ = false;
    // Another user's record is refused as one not listed at all, whatever
    // the list holds.
    if (mayOpen(key)) {
        try {
            if (selectListedParent(key))
                return true;
            // Not among the active ones: every parent is listed, and the one
            // asked for looked up again.
            showAll_ = true;
            FillParentList();
            if (selectListedParent(key))
                return true;
        } catch (...) {
            // Filling the list and opening a node report their own failures;
            // here it only means the parent was not found, handled below.
        }
    }
    // Not there at all: the first node is chosen; the record shown and the
    // current parent stay as they were.
    const KeyLookup found = LookUpKey(description_.parentColumn, description_.parentTable,
                                      key.trimmed(), !description_.parentNumbered);
    dropParentGone(key, found);
    // A record deleted meanwhile is not one the user has no right to see:
    // it leaves the trees, and nobody is told it is refused.
    if (found == KeyLookup::Missing)
        refusalSaid_ = true;
    if (nodes()->topLevelItemCount() > 0) {
        KeyedNode* top = nodes()->topLevelItem(0);
        nodes()->setCurrentItem(top);
        expandNode(top);
    }
    return false;
}

void RecordWindow::rootClick()
{
    ResetTree();
    showScreen(0);
    InitializeRecord(0);
    FillParentList();
    state_.changed = false;
}

void RecordWindow::trvMinor_ShowAll(bool value)
{
    // Unsaved edits are not dropped without the save question.
    if (!description_.parentList.present() || !leavePage())
        return;
    ResetTree();
    showScreen(0);
    showAll_ = value;
    FillParentList();
}

void RecordWindow::trvMinor_ReturnDefault()
{
    if (!description_.parentList.present())
        return;
    ResetTree();
    showAll_ = false;
    FillParentList();
}

void RecordWindow::showParentList()
{
    InitializeRecord(0);
    if (nodes()->topLevelItemCount() > 0) {
        KeyedNode* root = nodes()->topLevelItem(0);
        nodes()->setCurrentItem(root);
        trvMinor_NodeClick(root);
    }
    state_.changed = false;
}

} // namespace qv::records
