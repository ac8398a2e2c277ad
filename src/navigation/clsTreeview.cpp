#include "clsTreeview.h"

#include "KeyedTree.h"
#include "NavigationKeys.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Reconnect.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/SqlRowSource.h"
#include "platform/MessageService.h"

#include <QEvent>
#include <QKeyEvent>
#include <array>
#include <memory>
#include <utility>

namespace qv
{

namespace
{

// The caption of a record without a title.
constexpr QLatin1StringView kNewRecordCaption("New Record");

struct FixedNode {
    const char* key;
    const char* parent;
    const char* caption;
    int image;
};

const std::array<FixedNode, 25> kFixedNodes = {{
    {"CB", "", "Cost-Benefit/Risk Analysis", 2},
    {"CBadd", "CB", "Create a New CB/RA", 14},
    {"CB_new", "CB", "Active CB/RA", 2},
    {"CB_old", "CB", "Completed CB/RA", 2},
    {"PR", "", "Proposals", 3},
    {"PRadd", "PR", "Create a New Proposal", 14},
    {"PR_new", "PR", "Active Proposals", 3},
    {"PR_old", "PR", "Expired Proposals", 3},
    {"CO", "", "Contracts", 4},
    {"COadd", "CO", "Create a New Contract", 14},
    {"CO_new", "CO", "Active Contracts", 4},
    {"CO_old", "CO", "Completed Contracts", 4},
    {"PJ", "", "Projects", 13},
    {"PJadd", "PJ", "Create a New Project", 14},
    {"PJ_new", "PJ", "Active Projects", 13},
    {"PJ_old", "PJ", "Completed Projects", 13},
    {"AD", "", "Administration", 9},
    {"CL", "AD", "Clients", 11},
    {"CLadd", "CL", "Create a New Client", 14},
    {"CL_new", "CL", "Active Clients", 11},
    {"CL_old", "CL", "Inactive Clients", 11},
    {"VE", "AD", "Vendors", 10},
    {"VEadd", "VE", "Create a New Vendor", 14},
    {"VE_new", "VE", "Active Vendors", 10},
    {"VE_old", "VE", "Inactive Vendors", 10},
}};

// The four windows of a contract, as entries under its record node.
struct ContractEntry {
    const char* code;
    const char* caption;
    int image;
    const char* window;
};

const std::array<ContractEntry, 4> kContractEntries = {{
    {"CS", "Contract Management", 7, "frmContracts"},
    {"FI", "Contract Financial", 8, "frmContractFinancial"},
    {"CT", "Contract Contractors", 6, "frmContractContractors"},
    {"LE", "Contract Legal", 5, "frmContractLegal"},
}};

// The windows of the other families' records.
const char* recordWindow(const QString& code)
{
    if (code == QLatin1String("CL"))
        return "frmClient";
    if (code == QLatin1String("CB"))
        return "frmCBAnalysis";
    if (code == QLatin1String("PR"))
        return "frmProposal";
    if (code == QLatin1String("PJ"))
        return "frmProjects";
    if (code == QLatin1String("VE"))
        return "frmVendor";
    return nullptr;
}

bool isFamily(const QString& code)
{
    return nav::RecordImage(code) != 0;
}

// The create entry of a family is its code and "add"; a record whose number
// happens to hold those letters is still a record.
bool isCreateEntry(const QString& key)
{
    return key.size() == 5 && key.mid(2).compare(QLatin1String("add"), Qt::CaseInsensitive) == 0;
}

// A family's active or inactive category, not a record whose number begins
// with the same letters.
bool isCategory(const QString& key)
{
    return key.size() == 6 && isFamily(nav::FamilyCode(key)) &&
           (nav::IsActiveCategory(key) || nav::IsInactiveCategory(key));
}

} // namespace

clsTreeview::clsTreeview(QObject* parent) : QObject(parent) {}

clsTreeview::~clsTreeview()
{
    if (RegisteredMainTree() == this)
        SetMainTree(nullptr);
    SkipOnFailure([this] {
        if (tree_) {
            tree_->disconnect(this);
            tree_->viewport()->removeEventFilter(this);
            tree_->removeEventFilter(this);
        }
        tree_ = nullptr;
    });
}

KeyedTree* clsTreeview::TreeView1() const
{
    return tree_;
}

KeyedTree* clsTreeview::CreateTreeview(QWidget* parent)
{
    auto* tree = new KeyedTree(parent);
    tree->setObjectName(QStringLiteral("trvContract"));
    tree->setAccessibleName(QStringLiteral("Navigation"));
    return tree;
}

void clsTreeview::SetTreeview(KeyedTree* oTreeview)
{
    ErrorScope es(QStringLiteral("clsTreeView-SetTreeView"));
    try {
        es.at(10);
        if (!oTreeview)
            Raise(errObjectRequired, QStringLiteral("clsTreeview"),
                  QStringLiteral("Object variable or With block variable not set"));
        if (tree_) {
            tree_->disconnect(this);
            tree_->viewport()->removeEventFilter(this);
            tree_->removeEventFilter(this);
        }
        tree_ = oTreeview;
        tree_->setResolver([this](const QString& key) { resolve(key); });
        es.at(20);
        // Children stay in the order in which they were added; lines,
        // pictures and text, without expand buttons.
        tree_->setSortingEnabled(false);
        tree_->setExpandButtons(false);
        tree_->setRootIsDecorated(false);
        // A double-click opens or closes a node, the only way to close one.
        tree_->setItemsExpandable(true);
        tree_->setExpandsOnDoubleClick(true);
        es.at(30);
        connect(tree_, &KeyedTree::itemClicked, this,
                [this](KeyedNode* item, int) { TreeView1_NodeClick(item); });
        tree_->viewport()->installEventFilter(this);
        tree_->installEventFilter(this);
    } catch (...) {
        es.report();
    }
}

bool clsTreeview::eventFilter(QObject* watched, QEvent* event)
{
    // The event's kind first: a tree being destroyed still sends events on
    // its way out, and must not be asked for its parts then.
    if (event->type() == QEvent::MouseButtonRelease && tree_ && watched == tree_->viewport())
        TreeView1_Click();
    // The keyboard chooses a node as a click does; a space typed among
    // letters is one of them.
    if (event->type() == QEvent::KeyPress && tree_ && watched == tree_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter ||
             (key == Qt::Key_Space && !tree_->typing())) &&
            tree_->currentItem()) {
            TreeView1_NodeClick(tree_->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void clsTreeview::LoadTreeView()
{
    ErrorScope es(QStringLiteral("clsTreeView-LoadTreeView"));
    try {
        es.at(10);
        if (!tree_)
            Raise(errObjectRequired, QStringLiteral("clsTreeview"),
                  QStringLiteral("Object variable or With block variable not set"));
        tree_->Clear();
        es.at(20);
        for (const FixedNode& n : kFixedNodes) {
            KeyedNode* item = tree_->Add(QLatin1String(n.parent), KeyedTree::tvwChild,
                                         QLatin1String(n.key), QLatin1String(n.caption), n.image);
            KeyedTree::SetBold(item, true);
        }
    } catch (...) {
        es.report();
    }
}

void clsTreeview::TreeView1_NodeClick(KeyedNode* Node)
{
    if (NoDatabase || !Node)
        return;
    const QString key = KeyedTree::Key(Node);
    lastKey_ = key;
    const QString code = nav::FamilyCode(key);

    enum class Kind { Group, Category, Entry };
    Kind kind = Kind::Entry;
    bool active = true;
    if (key.size() == 2) {
        kind = Kind::Group;
    } else if (key.contains(nav::kNoRecordPrefix)) {
        return;
    } else if (nav::IsActiveCategory(key)) {
        kind = Kind::Category;
    } else if (nav::IsInactiveCategory(key)) {
        kind = Kind::Category;
        active = false;
    }

    if (kind != Kind::Entry) {
        if (code == QLatin1String("AD")) {
            SkipOnFailure([Node] { Node->setExpanded(true); });
        } else if (isFamily(code)) {
            // For a group the statement is not run: LoadRS only opens it.
            SkipOnFailure([&] { LoadRS(nav::CategoryStatement(code, active), key); });
        }
        return;
    }
    SkipOnFailure([&] { openEntry(key); });
}

void clsTreeview::openEntry(const QString& key)
{
    const QString code = nav::FamilyCode(key);
    if (code == QLatin1String("CO")) {
        if (isCreateEntry(key)) {
            if (LoadForm(QStringLiteral("frmNewContract"), false) == 1)
                recordwindow::Create(FindOpenForm(QStringLiteral("frmNewContract")));
        } else if (KeyedNode* node = Node(key)) {
            // A contract record only opens to show its four windows.
            node->setExpanded(true);
        }
        return;
    }
    for (const ContractEntry& e : kContractEntries) {
        if (code == QLatin1String(e.code)) {
            recordwindow::OpenRecordWindow(QLatin1String(e.window), key.mid(2));
            return;
        }
    }
    if (const char* name = recordWindow(code)) {
        const QString window = QLatin1String(name);
        if (!isCreateEntry(key)) {
            recordwindow::OpenRecordWindow(window, key.mid(2), true);
            return;
        }
        if (LoadForm(window, true) == 1)
            recordwindow::cmdAdd_Click(FindOpenForm(window));
    }
}

void clsTreeview::LoadRS(const QString& sSQL, const QString& Relation)
{
    // The statement names the category's rows; they are read from its table
    // page by page as the tree shows them, not all at once.
    Q_UNUSED(sSQL);
    if (NoDatabase)
        return;
    ErrorScope es(QStringLiteral("clsTreeview-LoadRS"));
    try {
        es.at(10);
        const QString code = nav::FamilyCode(Relation);
        const QString emptyCaption = nav::EmptyListCaption(code, nav::IsActiveCategory(lastKey_));
        const int image = nav::EmptyListImage(code);
        es.at(20);
        if (!tree_)
            Raise(errObjectRequired, QStringLiteral("clsTreeview"),
                  QStringLiteral("Object variable or With block variable not set"));
        KeyedNode* category = tree_->Item(Relation);
        if (!category)
            Raise(KeyedTree::errElementNotFound, QStringLiteral("TreeView"),
                  QStringLiteral("Element not found"));
        for (KeyedNode* p = category->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree_->scrollToItem(category);
        category->setExpanded(true);
        if (!nav::IsActiveCategory(Relation) && !nav::IsInactiveCategory(Relation))
            return;

        es.at(30);
        tree_->RemoveChildren(category);
        tree_->Add(Relation, KeyedTree::tvwChild, nav::kLoadingKey,
                   QStringLiteral("(Loading Data, Please wait....)"), image);
        es.at(40);
        std::unique_ptr<SqlRowSource> source = categorySource(Relation);
        bool read = false;
        try {
            // A connection lost since the last read is opened again first.
            ReadWithReconnect([&] { source->open(); });
            read = true;
        } catch (...) {
            es.report();
        }
        removeLoadingEntry();
        if (!read) {
            MsgBox(QStringLiteral("Error Retrieving Data from the database."),
                   vbCritical | vbOKOnly, QStringLiteral("Error"));
        } else if (source->count() == 0) {
            es.at(50);
            addEmptyEntry(Relation, emptyCaption);
        } else {
            es.at(60);
            ListedRows rows;
            rows.source = std::move(source);
            rows.keyPrefix = code;
            rows.blankCaption = kNewRecordCaption;
            rows.image = nav::RecordImage(code);
            // A contract's entries are made when it is opened.
            rows.pending = code == QLatin1String("CO");
            tree_->ListChildren(category, std::move(rows));
        }
    } catch (...) {
        es.report();
    }
}

std::unique_ptr<SqlRowSource> clsTreeview::categorySource(const QString& category) const
{
    const QString code = nav::FamilyCode(category);
    const nav::CategoryRows rows = nav::CategoryRowsOf(code, nav::IsActiveCategory(category));
    QString condition = rows.condition;
    // A record the tree shows under the family's other category (reopened
    // or closed since that was read) keeps its place there, with the caption
    // it now has.
    QStringList held;
    const KeyedNode* other = tree_->Item(nav::SiblingCategory(category));
    for (const QString& key : tree_->nodeModel()->HeldChildKeys(other))
        if (key.startsWith(code) && key != nav::kLoadingKey)
            held << Sql::quote(key.mid(code.size()));
    if (!held.isEmpty()) {
        const QString among =
            QStringLiteral(" in (") + held.join(QLatin1Char(',')) + QLatin1Char(')');
        SkipOnFailure([&] {
            RecordSet rs(DBConnection(), CurrentDialect(), RecordSet::Mode::ReadOnly,
                         QStringLiteral("select %1, %2 from %3 where %4 and %1%5")
                             .arg(rows.key, rows.caption, rows.table, condition, among));
            for (; !rs.eof(); rs.moveNext()) {
                const QString caption = GetFieldValue(rs.value(1), true, false).trimmed();
                if (KeyedNode* node = tree_->nodeModel()->Held(code + TextForm(rs.value(0))))
                    node->setText(0, caption.isEmpty() ? QString(kNewRecordCaption) : caption);
            }
        });
        condition += QStringLiteral(" and ") + rows.key + QStringLiteral(" not") + among;
    }
    return nav::CategorySource(rows, condition);
}

void clsTreeview::refreshListed(const QString& key) const
{
    const QString code = nav::FamilyCode(key);
    if (!isFamily(code))
        return;
    KeyedTreeModel* model = tree_->nodeModel();
    for (const QString& suffix : {nav::kActiveSuffix, nav::kInactiveSuffix}) {
        const QString relation = code + suffix;
        KeyedNode* category = model->Held(relation);
        if (!model->IsListed(category))
            continue;
        model->RefreshListed(category, key);
        // A category whose last record went says it has none.
        if (!model->IsListed(category) && category->childCount() == 0 && category->isExpanded())
            addEmptyEntry(relation, nav::EmptyListCaption(code, nav::IsActiveCategory(relation)));
    }
}

void clsTreeview::removeLoadingEntry() const
{
    if (tree_->Exists(nav::kLoadingKey))
        tree_->Remove(nav::kLoadingKey);
}

void clsTreeview::addEmptyEntry(const QString& category, const QString& caption) const
{
    tree_->Add(category, KeyedTree::tvwChild, nav::kNoRecordPrefix + category, caption,
               nav::EmptyListImage(nav::FamilyCode(category)));
}

bool clsTreeview::listsRecords(const QString& category) const
{
    const KeyedNode* node = tree_->Item(category);
    if (!node || node->childCount() == 0)
        return false;
    if (node->childCount() > 1)
        return true;
    const QString only = KeyedTree::Key(node->child(0));
    return !only.startsWith(nav::kNoRecordPrefix) && only != nav::kLoadingKey;
}

KeyedNode* clsTreeview::makeRecordNode(const QString& key, const QString& relation,
                                       const QString& text) const
{
    const QString code = nav::FamilyCode(relation);
    KeyedNode* node = tree_->MakeNode(key, text, nav::RecordImage(code));
    // A contract's entries are made once it is in the tree.
    if (code == QLatin1String("CO"))
        node->setPending(true);
    return node;
}

void clsTreeview::addContractEntries(KeyedNode* node) const
{
    if (!node || !node->pending())
        return;
    node->setPending(false);
    const QString number = KeyedTree::Key(node).mid(2);
    QList<KeyedNode*> entries;
    for (const ContractEntry& e : kContractEntries) {
        KeyedNode* entry =
            tree_->MakeNode(QLatin1String(e.code) + number, QLatin1String(e.caption), e.image);
        KeyedTree::SetBold(entry, true);
        entries.append(entry);
    }
    tree_->AdoptChildren(node, entries);
}

void clsTreeview::resolve(const QString& key) const
{
    // An entry of a contract whose entries are not made yet.
    if (!tree_ || key.size() <= 2)
        return;
    const QString code = key.left(2);
    for (const ContractEntry& e : kContractEntries)
        if (code == QLatin1String(e.code)) {
            addContractEntries(tree_->Item(QStringLiteral("CO") + key.mid(2)));
            return;
        }
}

KeyedNode* clsTreeview::Node(const QString& key) const
{
    KeyedNode* node = tree_ ? tree_->Item(key) : nullptr;
    if (node && nav::FamilyCode(key) == QLatin1String("CO"))
        addContractEntries(node);
    return node;
}

void clsTreeview::AddNode(const QString& Key, const QString& Relation, const QString& Text)
{
    if (!tree_)
        return;
    SkipOnFailure([&] {
        const QString text = Text.trimmed().isEmpty() ? QString(kNewRecordCaption) : Text;
        // Listed categories read the record's row again: it joins, moves or
        // leaves them as the table now has it.
        refreshListed(Key);
        if (KeyedNode* existing = tree_->Item(Key)) {
            existing->setText(0, text);
            return;
        }
        KeyedNode* parent = tree_->Item(Relation);
        if (!parent)
            return;
        // A category that lists its first record no longer says it has none.
        if (tree_->Exists(nav::kNoRecordPrefix + Relation))
            tree_->Remove(nav::kNoRecordPrefix + Relation);
        tree_->AdoptChildren(parent, {makeRecordNode(Key, Relation, text)});
        // A contract saved stands with its four entries.
        addContractEntries(tree_->Item(Key));
    });
}

void clsTreeview::RemoveNode(const QString& Key)
{
    const QString key = Key.trimmed();
    if (!tree_ || key.isEmpty())
        return;
    SkipOnFailure([&] {
        refreshListed(key);
        KeyedNode* node = tree_->nodeModel()->Held(key);
        if (!node)
            return;
        if (key.size() > 2 && key.startsWith(QLatin1String("CO"))) {
            node->setExpanded(false);
            tree_->RemoveChildren(node);
        }
        KeyedNode* category = node->parent();
        const QString relation = category ? KeyedTree::Key(category) : QString();
        tree_->Remove(key);
        // A category shown with records says it has none once its last one
        // goes, as a fresh read of it would.
        if (category && category->childCount() == 0 && category->isExpanded() &&
            isCategory(relation))
            addEmptyEntry(relation, nav::EmptyListCaption(nav::FamilyCode(relation),
                                                          nav::IsActiveCategory(relation)));
        tree_->viewport()->update();
    });
}

void clsTreeview::TreeView1_Click()
{
    SkipOnFailure([] {
        // Clears the message that stood in the first panel of the status bar.
        if (MainWindow)
            if (MdiHost* host = CurrentMdiHost())
                host->setStatusText(QStringLiteral(" "));
    });
}

} // namespace qv
