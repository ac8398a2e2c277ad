// Record windows that list many parent records under one root (the vendors
// under "Vendors"): the root, the list of parents on the tree and on the
// list page with its view option, and finding a parent by its number, with a
// second look among the inactive ones. The tree is filled on the program's
// thread; the list page reads its rows from the table as it shows them.

#include "ListFormats.h"
#include "ListPage.h"
#include "PageControl.h"
#include "PageToolbar.h"
#include "RecordWindow.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/search/SearchCursor.h"
#include "core/style/ListViewHelpers.h"
#include "core/style/RowList.h"
#include "core/style/SqlRowSource.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/ctlLV.h"

#include <algorithm>
#include <functional>
#include <utility>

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

KeyedNode* RecordWindow::makeParentNode(const QString& key, const QString& text) const
{
    // The parent's node, not yet in the tree. Its categories (the skeleton
    // after its first node) are made when it is first opened: a long list
    // of parents is then quick to fill.
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    const TreeNodeSpec& first = skeleton_.front();
    // The key in its two parts: no joined copy for each of a long list.
    KeyedNode* node = KeyedTreeModel::MakeNode(
        first.keyPrefix, key, blank ? QStringView(u"New Record") : QStringView(text), first.image);
    // A parent without categories (a project) has nothing to open.
    if (skeleton_.size() > 1) {
        node->setPending(true);
        node->setShowsIndicator(true);
    }
    return node;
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

void RecordWindow::addParentNode(const QString& key, const QString& text)
{
    // Under the root, with its categories; a parent already listed only
    // takes the text.
    if (skeleton_.empty())
        return;
    KeyedNode* root = nodes()->Item(description_.parentList.rootKey);
    if (!root)
        return;
    nodes()->AdoptChildren(root, {makeParentNode(key, text)});
    ensureCategories(nodes()->Item(skeleton_.front().keyPrefix + key));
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
        step(70, [&] {
            AutosizeListView(list, false);
            const int columns = list->rows()->columnCount();
            if (columns > 0) {
                list->setColumnWidth(0, list->columnWidth(0) + twips(300));
                list->setColumnWidth(columns - 1,
                                     std::max(0, list->columnWidth(columns - 1) - twips(300)));
            }
        });
    }
}

bool RecordWindow::fillParentTree()
{
    ErrorScope es(routine("FillNodes"));
    const QString sql = description_.parentList.treeStatement(showAll_);
    // The embedded engine is read through its own interface, so that a long
    // list fills at the speed of its query; any other engine, and a
    // statement the engine refuses (which the database layer then reports),
    // go through a read-only record set.
    std::unique_ptr<SearchCursor> fast;
    RecordSetPtr rs;
    es.at(30);
    try {
        fast = SearchCursor::openEmbedded(sql);
        if (!fast)
            rs = BuildRecordSet(sql, true, false, true);
    } catch (...) {
        es.report();
    }
    if (!fast && !rs)
        return false;
    // The number and the caption go straight into the node, through texts
    // that keep their room from row to row.
    std::vector<KeyedNode*> made;
    QString number, caption;
    const auto add = [&] {
        try {
            if (!skeleton_.empty())
                made.push_back(makeParentNode(number, caption));
        } catch (...) {
            es.report();
        }
    };
    es.at(40);
    if (fast) {
        while (fast->next()) {
            fast->textFormInto(0, number);
            fast->textFormInto(1, caption);
            add();
        }
    } else {
        for (; !rs->eof(); rs->moveNext()) {
            number = TextForm(rs->value(0));
            caption = CellText(*rs, 1);
            add();
        }
    }
    adoptParents(std::move(made));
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
    model->setSource(std::move(rows));
    if (auto* page = qobject_cast<ListPage*>(state_.page.data()))
        page->list()->setKeyPrefix(state_.pageCode);
    return true;
}

void RecordWindow::adoptParents(std::vector<KeyedNode*> made)
{
    ErrorScope es(routine("FillNodes"));
    const QString& rootKey = description_.parentList.rootKey;
    KeyedTree* tree = trvMinor_->Nodes;
    KeyedNode* root = nullptr;
    es.at(45);
    try {
        root = tree->Item(rootKey);
        if (!root) {
            for (KeyedNode* node : std::exchange(made, {}))
                KeyedTreeModel::DeleteNode(node);
            return;
        }
        // Under an empty root the parents' numbers are new keys; a root that
        // lists some already (the active ones, before every parent is
        // listed) keeps those nodes.
        if (root->childCount() == 0)
            tree->AdoptNewChildList(root, std::exchange(made, {}));
        else
            tree->AdoptChildList(root, std::exchange(made, {}));
    } catch (...) {
        es.report();
    }
    es.at(60);
    try {
        // The root found above: a search by key now would index the
        // parents' keys before the list is shown.
        if (root)
            tree_->expand(root);
    } catch (...) {
        es.report();
    }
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
