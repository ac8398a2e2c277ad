/*
 * Lets the user pick a record family and then one of its records, and opens that record's window.
 * The table kCategories drives each step: its keys identify the rows of the first list, and the
 * matching entry names the list to fill, the database column to check and the window to open. A
 * change in the first list runs UpdateSection, which refills the second; BeginSearch then reads
 * both row keys and looks the record up again before opening it. lastCategory_ holds the key the
 * second list was last filled for, and clearing it forces a refill.
 */
#include "frmGoTo.h"

#include "NavigationKeys.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Keys.h"
#include "core/loader/WindowCalls.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <array>

namespace qv
{

namespace
{

// One family's row. `key` is the row key in the first list, `kind` selects what FillCombo loads,
// and `quoted` is handed to the key lookup and also decides whether the not-found message shows
// the record number. `family` is put before a record's key to form its node key.
struct Category {
    const char* text;
    int key;
    int kind;
    const char* table;
    const char* keyColumn;
    bool quoted;
    const char* name;
    const char* window;
    const char* family; // the navigation tree's code (its owner condition, its nodes' keys)
};

// Keys are not positions: the Project entry is fifth but has key 5, so entries are found by key.
// The size must match the entries, since a missing one would be zero-filled, with key 0 and null
// texts.
const std::array<Category, 7> kCategories = {{
    {"Begin by choosing a Category...", -1, -1, "", "", false, "", "", ""},
    {"Client Category", 0, ComboClients, "clients", "client_number", false, "Client", "frmClient",
     "CL"},
    {"Contract Category", 2, ComboContracts, "contracts", "contract_number", true, "Contract #",
     "frmContracts", "CO"},
    {"Cost-Benefit/Risk Analysis Category", 1, ComboAnalyses, "cost_benefit_risk_analysis",
     "cba_number", false, "CB/RA", "frmCBAnalysis", "CB"},
    {"Project Category", 5, ComboProjects, "projects", "project_number", true, "Project #",
     "frmProjects", "PJ"},
    {"Proposal Category", 4, ComboProposals, "proposals", "proposal_number", true, "Proposal #",
     "frmProposal", "PR"},
    {"Vendor Category", 3, ComboVendors, "vendors", "vendor_number", false, "Vendor", "frmVendor",
     "VE"},
}};

// Key 5 answers the Project entry, while -1 answers null although the placeholder has that key,
// because negative keys are refused. The pointer leads into the constant table and stays valid.
const Category* categoryOf(int key)
{
    for (const Category& c : kCategories)
        if (c.key == key && key >= 0)
            return &c;
    return nullptr;
}

} // namespace

frmGoTo::frmGoTo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGoTo"));
    setWindowTitle(QStringLiteral("Go to..."));
    setProperty("MDIChild", false);
    // Closing deletes the dialog, so it must be created with new, and a caller's plain pointer
    // dangles after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setFixedSize(twips(5235), twips(2085));

    lblCaption_ = new QLabel(QStringLiteral("Quickly go to a specified item."), this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption(2)"));
    lblCaption_->move(twips(210), twips(75));
    lblCaption_->adjustSize();

    for (int i = 0; i < 2; ++i) {
        auto* combo = new LookupCombo(this);
        combo->setObjectName(QStringLiteral("cmbType(%1)").arg(i));
        combo->setCaption(i == 0 ? QStringLiteral("Category") : QStringLiteral("Item"));
        combo->setEditable(false);
        combo->setGeometry(twips(150), twips(i == 0 ? 375 : 840), twips(4965), twips(300));
        cmbType_[i] = combo;
    }
    lblCaption_->setBuddy(cmbType_[0]);

    chkOwner_ = new QCheckBox(QStringLiteral("View Inactive Items"), this);
    chkOwner_->setObjectName(QStringLiteral("chkOwner"));
    chkOwner_->setAccessibleName(chkOwner_->text());
    chkOwner_->setGeometry(twips(150), twips(1260), twips(2970), twips(330));
    chkOwner_->setChecked(false);

    const char* captions[] = {"&Go", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QLatin1String(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdAction(%1)").arg(i));
        b->setAccessibleName(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')));
        b->setGeometry(twips(i == 0 ? 3045 : 4143), twips(1650), twips(972), twips(348));
        // The button's position is its meaning in cmdAction_Click: 0 goes to the item, 1 cancels.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    // Enter triggers Go; Cancel gives up auto-default so that it doesn't become the default button
    // when it gets the focus.
    cmdAction_[0]->setDefault(true);
    cmdAction_[0]->setAutoDefault(true);
    cmdAction_[1]->setAutoDefault(false);
    setTabOrder(cmbType_[0], cmbType_[1]);
    setTabOrder(cmbType_[1], chkOwner_);
    setTabOrder(chkOwner_, cmdAction_[0]);
    setTabOrder(cmdAction_[0], cmdAction_[1]);

    connect(cmbType_[0], &LookupCombo::changed, this, &frmGoTo::UpdateSection);
    connect(chkOwner_, &QCheckBox::clicked, this, &frmGoTo::chkOwner_Click);

    Form_Load();
    // In the centre of its owner.
    if (QWidget* owner = parentWidget() ? parentWidget() : MainWindow)
        move(owner->geometry().center() - rect().center());
}

void frmGoTo::Form_Load()
{
    ErrorScope es(QStringLiteral("frmGoTo-Form_Load"));
    try {
        es.at(10);
        // The change signal is already connected, so filling and selecting here would run
        // UpdateSection in the middle of loading. The block lasts until the end of the try block.
        const QSignalBlocker block(cmbType_[0]);
        cmbType_[0]->clearRows();
        for (const Category& c : kCategories)
            cmbType_[0]->addRow(QLatin1String(c.text), QString::number(c.key));
        es.at(20);
        cmbType_[0]->setSelectedIndex(0);
        // The placeholder's text sorts before all the category names, so it keeps row 0.
        // BeginSearch relies on that when it tests for an index below 1.
        cmbType_[0]->setSorted(true);
        es.at(30);
        cmbType_[1]->setEnabled(false);
        lastCategory_.clear();
        es.at(40);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
        // The caption is sized to its text in the font it now has.
        lblCaption_->adjustSize();
    } catch (...) {
        es.report();
    }
}

// Nothing is reloaded here; the item list is read anew when the category or the inactive box
// changes.
bool frmGoTo::RefreshComboLists(int)
{
    return true;
}

void frmGoTo::chkOwner_Click()
{
    // The category is unchanged, so without this UpdateSection would return early and keep the
    // list made for the old setting.
    lastCategory_.clear();
    UpdateSection();
}

void frmGoTo::cmdAction_Click(int index)
{
    if (index == 0)
        BeginSearch();
    else
        close();
}

// Refills the item list for the chosen category. Key "2", for example, finds the Contract entry
// and loads its ComboContracts list; the placeholder's "-1" leaves the list empty and disabled.
void frmGoTo::UpdateSection()
{
    ErrorScope es(QStringLiteral("frmGoTo-UpdateSection"));
    try {
        es.at(10);
        const QString key = cmbType_[0]->rowKey(cmbType_[0]->selectedIndex());
        // Choosing the same category again keeps the list and the item already picked in it.
        if (key == lastCategory_)
            return;
        es.at(20);
        lastCategory_ = key;
        cmbType_[1]->clearRows();
        // Disabled until the new list is complete, so a failure on the way leaves no list open to
        // choose from.
        cmbType_[1]->setEnabled(false);
        const bool showAll = chkOwner_->isChecked();
        es.at(30);
        bool numeric = false;
        const int value = key.toInt(&numeric);
        if (!numeric)
            return;
        if (const Category* c = categoryOf(value)) {
            es.at(40);
            // At security level 1 the lists hold what the navigation tree
            // lists: the user's own and ownerless records.
            FillCombo(cmbType_[1], QString(), c->kind, showAll,
                      nav::OwnerCondition(QLatin1String(c->family)));
            // A pick from the list only, also for the record-number lists.
            cmbType_[1]->setEditable(false);
            cmbType_[1]->setEnabled(true);
        } else if (value != -1) {
            // For a number without an entry, go back to the placeholder. Its own key, -1, is
            // excluded by the test above, so this can't repeat itself.
            cmbType_[0]->setSelectedIndex(0);
        }
    } catch (...) {
        es.report();
    }
}

// Checks both choices, hides the dialog, looks the record up and opens its window or says that
// it's gone. The returns before hide() leave the dialog open for another try; after it, the dialog
// closes in either outcome.
void frmGoTo::BeginSearch()
{
    ErrorScope es(QStringLiteral("frmGoTo-BeginSearch"));
    try {
        es.at(10);
        const QString categoryKey = cmbType_[0]->rowKey(cmbType_[0]->selectedIndex());
        // Covers the placeholder in row 0, no selection at all, and a category whose list came
        // back empty.
        if (cmbType_[0]->selectedIndex() < 1 || cmbType_[1]->rowCount() == 0) {
            MsgBox(QStringLiteral("Please choose a Category."), vbInformation | vbOKOnly,
                   QStringLiteral("Missing Category"));
            if (cmbType_[0]->isVisible())
                cmbType_[0]->setFocus();
            return;
        }
        es.at(20);
        bool numeric = false;
        const int category = categoryKey.toInt(&numeric);
        if (!numeric)
            return;
        es.at(30);
        // The chosen row's own key: two records may show the same name.
        const QString item = cmbType_[1]->rowKey(cmbType_[1]->selectedIndex());
        // The list can hold a row that stands for no value; it has a key of its own, so testing
        // for an empty key isn't enough.
        if (item.isEmpty() || item == QLatin1String(LookupCombo::kNoValueKey)) {
            MsgBox(QStringLiteral("Please choose an item to go to."), vbInformation | vbOKOnly,
                   QStringLiteral("Missing Item"));
            if (cmbType_[1]->isVisible())
                cmbType_[1]->setFocus();
            return;
        }
        es.at(40);
        hide();
        const Category* c = categoryOf(category);
        if (!c)
            Raise(errSubscript, QStringLiteral("frmGoTo"),
                  QStringLiteral("Subscript out of range"));
        es.at(50);
        // The list may be out of date by now, so the database is asked again. Only a plain Missing
        // removes the tree node, whose key is the family code plus the item: contract "A12" is
        // "COA12". An answer that is neither Exists nor Missing shows the message but leaves the
        // tree alone.
        const KeyLookup found =
            LookUpKey(QLatin1String(c->keyColumn), QLatin1String(c->table), item, c->quoted);
        if (found == KeyLookup::Exists) {
            es.at(60);
            // A record listed before it changed hands is refused by its
            // window, and the refusal said; no window stays open for it.
            recordwindow::OpenRecordWindow(QLatin1String(c->window), item, true);
        } else {
            es.at(70);
            // Listed before another user deleted it: it leaves the
            // navigation tree too, as it does when its window finds it gone.
            if (found == KeyLookup::Missing)
                if (MainTreeNodes* tree = RegisteredMainTree())
                    tree->RemoveNode(QLatin1String(c->family) + item);
            // With a quoted key the number is part of the text, as in "Contract #A12 could not be
            // found."; otherwise only the kind is named, as in "Client could not be found."
            const QString name = QLatin1String(c->name);
            MsgBox(c->quoted ? name + item + QStringLiteral(" could not be found.")
                             : name + QStringLiteral(" could not be found."),
                   vbInformation | vbOKOnly, QStringLiteral("Item Not Found"));
        }
        es.at(80);
        close();
    } catch (...) {
        // After the dialog has hidden itself it stays loaded, hidden.
        es.report();
    }
}

} // namespace qv
