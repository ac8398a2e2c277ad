/*
 * Builds a panel in which a tree and a search frame share one rectangle, and the tab bar decides
 * which of the two is shown. Clicks and key choices in the tree leave as the panel's signals, so
 * the owner does the actual work. setModule stores the record family and fills the table list;
 * cmdSearch_Click later reads the chosen row's key back as a table number and passes it with the
 * family to a search window, made on first use and kept for later searches. Most steps run in
 * their own failure guard, so one that fails doesn't stop those after it.
 */
#include "ctlTree.h"

#include "KeyedTree.h"
#include "ProportionalResizer.h"
#include "core/Catalogue.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/style/FormStyle.h"
#include "frmSearch.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/KeyChoice.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <vector>

namespace qv
{

namespace
{

// The hourglass for the length of one action, whatever happens in it.
struct WaitCursor {
    // The cursor is set on one widget, which must outlive this object; the destructor also covers
    // an early return, such as cmdSearch_Click's when no search text is given.
    explicit WaitCursor(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { w_->unsetCursor(); }
    QWidget* w_;
};

QFrame* makeLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ctlTree::ctlTree(QWidget* parent) : QWidget(parent)
{
    // Must come first: every later step dereferences controls that build creates.
    build();
    // Start: each step that fails is skipped.
    SkipOnFailure([this] { tsTree_->setCurrentIndex(0); });
    // Called directly because the first tab is already current once added, so setCurrentIndex(0)
    // emits no change and the search frame would stay on top of the tree.
    SkipOnFailure([this] { tabSwitched(0); });
    SkipOnFailure([this] { chkView_->setChecked(false); });
    SkipOnFailure([this] { cmbTables_->clearRows(); });
    module_ = 2;
    // Until setModule brings the family's own flag, the family counts as one with owners, and the
    // security level alone decides.
    SkipOnFailure([this] { applyOwnerRule(true); });
    showView_ = true;
    SkipOnFailure([this] { applyShowView(); });
    SkipOnFailure([this] { SetFont(); });
    SkipOnFailure([this] { SetColor(); });
}

ctlTree::~ctlTree()
{
    SkipOnFailure([this] { cmbTables_->clearRows(); });
    // Emptied here, while the panel's other controls still exist; the tree itself is a child
    // widget and is deleted later by QWidget's destructor.
    SkipOnFailure([this] { Nodes->Clear(); });
    // The panel's search window goes with it; a search running in it ends
    // first.
    SkipOnFailure([this] {
        if (search_)
            search_->Unload();
    });
    Nodes = nullptr;
}

// Null before the first search, and null again once the window has been destroyed, since search_
// is a QPointer; callers must check it.
frmSearch* ctlTree::searchWindow() const
{
    return search_;
}

// Creates and wires every control, once, from the constructor. Positions are in the units of the
// 3015 x 5745 design and go through a resizer, not straight to setGeometry.
void ctlTree::build()
{
    setObjectName(QStringLiteral("ctlTree"));
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setPointSizeF(8.25);
    panelFont.setBold(true);
    setFont(panelFont);
    setFocusPolicy(Qt::StrongFocus);
    resize(twips(3015), twips(5745));

    auto* resizer = new ProportionalResizer(this, 3015, 5745);
    // The tabs stand below the tree, as in the panel's design.
    tsTree_ = new QTabBar(this);
    tsTree_->setObjectName(QStringLiteral("tsTree"));
    tsTree_->setShape(QTabBar::RoundedSouth);
    tsTree_->addTab(QStringLiteral("&Treeview"));
    tsTree_->addTab(QStringLiteral("&Search"));
    tsTree_->setExpanding(true);
    resizer->place(tsTree_, 0, 5355, 3015, 360);
    // Connected only after the tabs are added: adding the first one emits currentChanged, and
    // tabSwitched would then use Nodes and fraSearch_ before they exist.
    connect(tsTree_, &QTabBar::currentChanged, this, &ctlTree::tabSwitched);

    Nodes = new KeyedTree(this);
    Nodes->setObjectName(QStringLiteral("trvSearch"));
    Nodes->setAccessibleName(QStringLiteral("Treeview"));
    Nodes->setRootIsDecorated(true);
    resizer->place(Nodes, 60, 45, 2895, 5295);
    connect(Nodes, &KeyedTree::itemExpanded, this, &ctlTree::Expand);
    connect(Nodes, &KeyedTree::itemCollapsed, this, &ctlTree::Collapse);
    connect(Nodes, &KeyedTree::itemClicked, this,
            [this](KeyedNode* item, int) { emit NodeClick(item); });
    // A node reached with the keys is chosen as a click chooses it, also
    // one found by letters typed ahead and looked up after their keys.
    connect(Nodes, &KeyedTree::typedRowFound, this,
            [this](KeyedNode* node) { emit NodeClick(node); });
    ChooseWithKeys(
        Nodes, [this] { return KeyedTree::Key(Nodes->currentItem()); },
        [this] {
            // The tree may have no current node, and the key path must not send a null node to the
            // receivers.
            if (KeyedNode* node = Nodes->currentItem())
                emit NodeClick(node);
        });

    fraSearch_ = new QFrame(this);
    fraSearch_->setObjectName(QStringLiteral("fraSearch"));
    fraSearch_->setFrameShape(QFrame::NoFrame);
    // The same rectangle as the tree's, so the two must never be visible together; tabSwitched
    // sees to that.
    resizer->place(fraSearch_, 60, 45, 2895, 5295);
    // Controls inside the frame are placed relative to it, in its own 2895 x 5295 design size,
    // hence a second resizer.
    auto* inner = new ProportionalResizer(fraSearch_, 2895, 5295);

    // The index names the label and is also its slot in lblItem_, which has three places, so only
    // 0 to 2 may be passed.
    auto label = [&](int index, const char* text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(QLatin1String(text), fraSearch_);
        lbl->setObjectName(QStringLiteral("lblItem(%1)").arg(index));
        inner->place(lbl, l, t, w, h);
        lblItem_[index] = lbl;
    };
    auto button = [&](const char* name, const char* text, int l, int t) {
        auto* b = new QPushButton(QLatin1String(text), fraSearch_);
        b->setObjectName(QLatin1String(name));
        // The mnemonic mark is dropped for screen readers: "&Begin Search" is announced as "Begin
        // Search".
        b->setAccessibleName(QString::fromLatin1(text).remove(QLatin1Char('&')));
        inner->place(b, l, t, 2070, 405);
        return b;
    };

    label(0, "Search for:", 105, 105, 2085, 330);
    txtInput_ = new QLineEdit(fraSearch_);
    txtInput_->setObjectName(QStringLiteral("txtInput(0)"));
    txtInput_->setAccessibleName(QStringLiteral("Search for:"));
    QFont inputFont(QStringLiteral("Arial"));
    inputFont.setPointSizeF(8.25);
    txtInput_->setFont(inputFont);
    inner->place(txtInput_, 90, 375, 2685, 300);
    lblItem_[0]->setBuddy(txtInput_);
    // Lets eventFilter see Enter in the text field before the field does; the table list gets the
    // same below.
    txtInput_->installEventFilter(this);

    label(1, "Look In Table(s):", 105, 885, 2565, 330);
    cmbTables_ = new LookupCombo(fraSearch_);
    cmbTables_->setObjectName(QStringLiteral("cmbTables"));
    cmbTables_->setCaption(QStringLiteral("Look In Table(s):"));
    cmbTables_->setEditable(false);
    inner->place(cmbTables_, 90, 1200, 2685, 300);
    lblItem_[1]->setBuddy(cmbTables_);
    cmbTables_->installEventFilter(this);

    chkOwner_ = new QCheckBox(QStringLiteral("Search by Owner"), fraSearch_);
    chkOwner_->setObjectName(QStringLiteral("chkOwner"));
    chkOwner_->setAccessibleName(QStringLiteral("Search by Owner"));
    inner->place(chkOwner_, 195, 1515, 2460, 405);

    cmdSearch_ = button("cmdSearch", "&Begin Search", 390, 2040);
    connect(cmdSearch_, &QPushButton::clicked, this, &ctlTree::cmdSearch_Click);

    line1_ = makeLine(fraSearch_, "Line1");
    inner->place(line1_, 105, 2645, 2640, 20);

    label(2, "View specified:", 105, 2880, 2580, 345);
    chkView_ = new QCheckBox(QStringLiteral("Display closed records"), fraSearch_);
    chkView_->setObjectName(QStringLiteral("chkView"));
    chkView_->setAccessibleName(chkView_->text());
    inner->place(chkView_, 195, 3135, 2670, 405);

    cmdView_ = button("cmdView", "&Display View", 390, 3690);
    connect(cmdView_, &QPushButton::clicked, this, &ctlTree::cmdView_Click);

    line2_ = makeLine(fraSearch_, "Line2");
    inner->place(line2_, 105, 4295, 2640, 20);

    cmdDefault_ = button("cmdDefault", "&Return to Default", 390, 4500);
    connect(cmdDefault_, &QPushButton::clicked, this, &ctlTree::cmdDefault_Click);
}

// Index 0 shows the tree and any other index the search frame. Also called directly where the tab
// may already be current, because the tab bar then emits nothing.
void ctlTree::tabSwitched(int index)
{
    SkipOnFailure([this, index] {
        Nodes->setVisible(index == 0);
        fraSearch_->setVisible(index != 0);
    });
}

// The panel accepts focus only to hand it on to the tree or the search text, whichever the current
// tab shows. A hidden target is passed over and the focus stays on the panel.
void ctlTree::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    SkipOnFailure([this] {
        if (tsTree_->currentIndex() == 0) {
            if (Nodes->isVisible())
                Nodes->setFocus();
        } else if (fraSearch_->isVisible() && txtInput_->isVisible()) {
            txtInput_->setFocus();
        }
    });
}

bool ctlTree::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtInput_ || watched == cmbTables_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearch_Click();
            // Swallows the key, so Enter starts the search without also reaching the field or a
            // default button of the window. Both the main and the keypad Enter key count.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QIcon> ctlTree::ImageList() const
{
    QList<QIcon> images;
    SkipOnFailure([&] { images = Nodes->imageList(); });
    return images;
}

void ctlTree::setImageList(const QList<QIcon>& images)
{
    SkipOnFailure([&] { Nodes->setImageList(images); });
}

// Answers null after a reported failure, so a caller must check the node before using it.
KeyedNode* ctlTree::Add(const QString& relative, std::int16_t relationship, const QString& key,
                        const QString& text, std::int16_t image)
{
    ErrorScope es(QStringLiteral("TreeControl-Add"));
    try {
        es.at(10);
        return Nodes->Add(relative, relationship, key, text, image);
    } catch (...) {
        es.report();
        return nullptr;
    }
}

void ctlTree::Remove(const QString& key)
{
    ErrorScope es(QStringLiteral("TreeControl-Remove"));
    try {
        es.at(10);
        Nodes->Remove(key);
    } catch (...) {
        es.report();
    }
}

void ctlTree::Remove(int index)
{
    ErrorScope es(QStringLiteral("TreeControl-Remove"));
    try {
        es.at(10);
        KeyedNodeIterator it(Nodes);
        // Steps through parents and children alike: with A, its child A1 and then B, index 2 is B.
        // The walk stops at the end if the index is too large.
        for (int i = 0; *it && i < index; ++i)
            ++it;
        // A negative index never enters the loop and would leave the iterator on the first node,
        // so it's refused explicitly. The error raised here is caught below and reported, not
        // passed to the caller.
        if (!*it || index < 0)
            Raise(errSubscript, QStringLiteral("TreeView"), QStringLiteral("Index out of bounds"));
        Nodes->nodeModel()->RemoveNode(*it);
    } catch (...) {
        es.report();
    }
}

void ctlTree::SetFont()
{
    SkipOnFailure([this] { ApplyFontSettings(FontModeAll, this); });
}

void ctlTree::SetColor()
{
    SkipOnFailure([this] { ApplyFormColor(this); });
}

void ctlTree::Refresh()
{
    // An item view paints on its viewport, so updating the panel alone would not redraw the nodes.
    SkipOnFailure([this] { Nodes->viewport()->update(); });
    SkipOnFailure([this] { update(); });
}

KeyedNode* ctlTree::SelectedItem()
{
    KeyedNode* selected = nullptr;
    SkipOnFailure([&] {
        const QList<KeyedNode*> items = Nodes->selectedItems();
        selected = items.isEmpty() ? nullptr : items.first();
        if (!selected && Nodes->topLevelItemCount() > 0) {
            selected = Nodes->topLevelItem(0);
            Nodes->setCurrentItem(selected);
        }
    });
    return selected;
}

void ctlTree::setSelectedItem(KeyedNode* node)
{
    // Unlike Add and Remove, this error isn't caught here: it reaches the caller.
    if (!node)
        Raise(errObjectRequired, QStringLiteral("TreeView"), QStringLiteral("Object required"));
    Nodes->setCurrentItem(node);
}

// Empties the list first and refills it only if GetModuleTables answers true; otherwise the list
// stays empty and the owner box stays as it was. The new family number is kept in either case,
// also after a failure.
void ctlTree::setModule(std::int32_t iType)
{
    std::vector<TableInfo> tables;
    ErrorScope es(QStringLiteral("TreeControl-SetModule"));
    try {
        es.at(10);
        cmbTables_->clearRows();
        es.at(20);
        module_ = iType;
        es.at(30);
        // One slot more than the count: a count of 4 gives slots 0 to 4. The loop below makes a
        // row for each slot the vector then holds.
        tables.resize(std::size_t(GetTableCount(iType)) + 1);
        bool owner = false;
        if (GetModuleTables(iType, tables, owner)) {
            es.at(40);
            // Row keys, not row positions, carry the table number: "-1" stands for all tables, and
            // table 0 sits in the second row under key "0". cmdSearch_Click depends on these keys
            // being numbers.
            cmbTables_->addRow(QStringLiteral("Search All Tables..."), QStringLiteral("-1"));
            for (std::size_t i = 0; i < tables.size(); ++i)
                cmbTables_->addRow(tables[i].Caption, QString::number(i));
            cmbTables_->setSelectedIndex(0);
            es.at(50);
            applyOwnerRule(owner);
        }
        tables.clear();
    } catch (...) {
        es.report();
        tables.clear();
        // A half-filled list must not remain, as it would offer only some of the family's tables.
        SkipOnFailure([this] { cmbTables_->clearRows(); });
    }
}

void ctlTree::applyOwnerRule(bool familyOwner)
{
    // Both conditions must hold: a family with owners still hides the box at level 1. The level is
    // read at this moment, so a later change shows only after the next call.
    chkOwner_->setVisible(familyOwner && SecurityLevel > 1);
}

void ctlTree::setShowView(bool show)
{
    showView_ = show;
    SkipOnFailure([this] { applyShowView(); });
}

void ctlTree::applyShowView()
{
    // The casts give the braced list a single element type, without which the loop wouldn't
    // compile. Each control has its own guard, so one failure leaves the others switched.
    for (QWidget* w : {static_cast<QWidget*>(lblItem_[2]), static_cast<QWidget*>(cmdView_),
                       static_cast<QWidget*>(line1_), static_cast<QWidget*>(line2_),
                       static_cast<QWidget*>(cmdDefault_)})
        SkipOnFailure([&] { w->setVisible(showView_); });
}

QString ctlTree::ViewCaption() const
{
    return chkView_->text();
}

void ctlTree::setViewCaption(const QString& caption)
{
    chkView_->setText(caption);
    chkView_->setAccessibleName(caption);
}

// Checks the text, reads the table, makes the window if needed and starts the search. Each step
// reports its own failure and the next still runs, so later steps can't assume that earlier ones
// succeeded.
void ctlTree::cmdSearch_Click()
{
    ErrorScope es(QStringLiteral("TreeControl-cmdSearch"));
    WaitCursor wait(this);
    auto run = [&es](int line, auto&& f) {
        try {
            es.at(line);
            f();
        } catch (...) {
            es.report();
        }
    };
    // A return inside the lambda would leave only the lambda, so the flag carries the decision out
    // to the method.
    bool missing = false;
    run(10, [&] {
        if (txtInput_->text().trimmed().isEmpty()) {
            missing = true;
            MsgBox(QStringLiteral("Please enter a Search Item."), vbInformation | vbOKOnly,
                   QStringLiteral("Missing Item"));
            if (txtInput_->isVisible())
                txtInput_->setFocus();
        }
    });
    if (missing)
        return;
    // Stays "-1", a search of all tables, if reading the chosen row fails.
    QString tableKey = QStringLiteral("-1");
    run(20, [&] { tableKey = cmbTables_->rowKey(cmbTables_->selectedIndex()); });
    run(30, [&] {
        // True on the first search and again after the window has been destroyed; otherwise the
        // existing window is reused.
        if (!search_) {
            search_ = new frmSearch;
            search_->show();
        }
    });
    run(40, [&] {
        // Still null if making the window failed in the step before; this turns that into a
        // reported error instead of a null access.
        if (!search_)
            Raise(errObjectRequired, QStringLiteral("ctlTree"), QStringLiteral("Object required"));
        bool ok = false;
        const int table = tableKey.toInt(&ok);
        if (!ok)
            RaiseTypeMismatch(QStringLiteral("ctlTree"));
        // The text goes over as typed; trimming served only the check for an empty field.
        search_->BeginSearch(txtInput_->text(), module_, std::int16_t(table),
                             chkOwner_->isChecked());
    });
}

void ctlTree::cmdView_Click()
{
    ErrorScope es(QStringLiteral("TreeControl-cmdView"));
    WaitCursor wait(this);
    try {
        es.at(10);
        // ShowAll takes its argument by reference, so it needs a named variable and not the call's
        // result.
        bool value = chkView_->isChecked();
        emit ShowAll(value);
        es.at(20);
        tsTree_->setCurrentIndex(0);
        tabSwitched(0);
    } catch (...) {
        es.report();
    }
}

void ctlTree::cmdDefault_Click()
{
    // Emitted before the box is cleared, so a receiver running during the signal still finds the
    // box's former state.
    emit ReturnDefault();
    chkView_->setChecked(false);
    tsTree_->setCurrentIndex(0);
    tabSwitched(0);
}

} // namespace qv
