/*
 * Describes the proposal window as data and opens proposals in it, while the record-window base
 * class does the actual loading, saving and listing. One page table feeds both the window
 * description and the tree skeleton, so pages, tool bar and tree are built from the same rows.
 * Both go to the base class when the window is constructed; the pages are then registered before
 * the form loads. Later requests to show a proposal pass through GetRecord, which hands proposal
 * numbers to the base class and looks up other node keys in the tree. The renumber and delete
 * table lists are also part of the description, the second cut from the first.
 */
#include "frmProposal.h"

#include "ProposalLists.h"
#include "core/loader/WindowLoader.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "proposals/pages/ProposalPages.h"
#include "records/PageTable.h"

namespace qv
{

using records::FrameTypeSpec;
using records::KeyKind;
using records::PageKind;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// A line number typed within the proposal.
void lineNumberKey(PageSpec& p)
{
    p.keyKind = KeyKind::TypedNumber;
    p.parentInKey = true;
    // The texts are matched by position, so their order must stay. The fourth and fifth are
    // repeated as the seventh and eighth here, yet they are separate entries: the scoring page
    // below gives different wording in those places.
    p.keyTexts =
        records::InParentKeyTexts{
            QStringLiteral("Invalid Line # entered."),
            QStringLiteral("Invalid Line #"),
            QStringLiteral("Line # has been changed.  Do you wish to continue?"),
            QStringLiteral("Line # already exists.  Unable to change Line #."),
            QStringLiteral("Line Number already Exists"),
            QStringLiteral("Line #"),
            QStringLiteral("Line # already exists.  Unable to change Line #."),
            QStringLiteral("Line Number already Exists")}
            .typed();
}

// A sub-record of the proposal, listed under its category node.
PageTableRow proposalRecord(PageTableRow row, int number, int treeImage)
{
    // These three fields are set after the caller's row is copied in, so a value given for them in
    // the row itself is overwritten. Rows that need other columns or another category, such as
    // scoring with its two window columns, are written out without this helper.
    row.windowColumns = "proposal_number";
    row.category = ProposalCategory(number);
    row.treeImage = treeImage;
    return row;
}

// One row per page; frame type (screen) = row = tool bar button, frame type 0
// is the list.
std::vector<PageTableRow> proposalPages()
{
    // Position decides the frame type, counted from 1, so a row put in the middle shifts the ones
    // after it. The proposal row has no category, which leaves category numbers one behind:
    // requirements are row 8 with category 7, scoring is row 9 with category 8. The 8 in
    // alsoOfferedOn is therefore the requirements row, while the 8 given to ProposalCategory is
    // scoring's own category.
    return {
        // The proposal itself is one record: nothing to add from its button.
        {.page = ctlPR1Description,
         .table = "proposals",
         .key = "proposal_number",
         .caption = "Proposals",
         .toolTip = "Add, Modify, or Delete Proposal Information",
         .picture = "P",
         .kind = PageKind::Parent,
         .treeImage = 1,
         .addEntry = false},
        proposalRecord({.page = ctlPR2Description,
                        .table = "proposal_clauses",
                        .key = "line_number",
                        .caption = "Clauses",
                        .toolTip = "Add, Modify, or Delete Proposal Clauses Information",
                        .picture = "C",
                        .treeCaption = "Proposal Clauses",
                        .details = lineNumberKey},
                       1, 2),
        proposalRecord({.page = ctlPR3Description,
                        .table = "proposal_status",
                        .key = "status_record_no",
                        .caption = "Status",
                        .toolTip = "Add, Modify, or Delete Proposal Status Information",
                        .picture = "S",
                        .treeCaption = "Proposal Status"},
                       2, 3),
        proposalRecord({.page = ctlPR4Description,
                        .table = "proposal_notes",
                        .key = "note_number",
                        .caption = "Notes",
                        .toolTip = "Add, Modify, or Delete Proposal Notes Information",
                        .picture = "N",
                        .treeCaption = "Proposal Notes"},
                       3, 4),
        proposalRecord({.page = ctlPR5Description,
                        .table = "proposal_mailing",
                        .key = "mailing_number",
                        .caption = "Mailing",
                        .toolTip = "Add, Modify, or Delete Proposal Mailing Information",
                        .picture = "M",
                        .treeCaption = "Proposal Mailing"},
                       4, 5),
        proposalRecord({.page = ctlPR6Description,
                        .table = "ad_tracking",
                        .key = "ad_number",
                        .caption = "Ad Track",
                        .toolTip = "Add, Modify, or Delete Proposal Ad Trackings",
                        .picture = "A",
                        .treeCaption = "Proposal Ad Trackings"},
                       5, 6),
        proposalRecord({.page = ctlPR7Description,
                        .table = "proposal_coordination_approval",
                        .key = "coord_record_no",
                        .caption = "Coord/Appr",
                        .toolTip = "Add, Modify, or Delete Coordination/Approvals",
                        .picture = "O",
                        .treeCaption = "Proposal Coordination / Approvals"},
                       6, 7),
        // A requirement takes every vendor's score on it along; its scores
        // are filed under it.
        proposalRecord({.page = ctlPR8Description,
                        .table = "proposal_requirements",
                        .key = "requirement_no",
                        .caption = "Req.",
                        .toolTip = "Add, Modify, or Delete Proposal Requirements",
                        .picture = "R",
                        .treeCaption = "Proposal Requirements",
                        .deleteFirst = {QStringLiteral("proposal_scoring")},
                        .details = [](PageSpec& p) { p.setsSubParent = true; }},
                       7, 8),
        // A score is keyed by the vendor chosen on it, within its
        // requirement; it is offered while a requirement or a score shows,
        // and hangs under its requirement in the tree.
        {.page = ctlPR9Description,
         .table = "proposal_scoring",
         .key = "vendor_number",
         .caption = "Scoring",
         .toolTip = "Add, Modify, or Delete Proposal Scoring Information",
         .picture = "G",
         .windowColumns = "requirement_no, proposal_number",
         .category = ProposalCategory(8),
         .onlyWhileShown = true,
         .alsoOfferedOn = {8},
         .details =
             [](PageSpec& p) {
                 // Counterpart of setsSubParent on the requirements row: that page supplies the
                 // requirement, and this one files its records under it. The column that links
                 // them is named as subParentColumn in the window description.
                 p.underSubParent = true;
                 p.keyKind = KeyKind::TypedNumber;
                 p.parentInKey = true;
                 // Same eight positions as the line number texts, but the last two differ from the
                 // fourth and fifth, giving a duplicate vendor its own message and title.
                 p.keyTexts =
                     records::InParentKeyTexts{
                         QStringLiteral("Invalid Vendor.  Please select a Vendor."),
                         QStringLiteral("Invalid Vendor"),
                         QStringLiteral("Vendor has been changed.  Do you wish to continue?"),
                         QStringLiteral("Vendor already exists.  Unable to change Vendor."),
                         QStringLiteral("Vendor already Exists"),
                         QStringLiteral("Vendor #"),
                         QStringLiteral("Vendor already exists for this Proposal.\r\nPlease choose "
                                        "a different Vendor."),
                         QStringLiteral("Duplicate Vendor")}
                         .typed();
             }},
        // Vendor proposals are only shown here, reached through the tree,
        // the list and ParseKey alone.
        {.page = ctlPR10Description,
         .table = "vendor_proposals",
         .key = "vendor_number",
         .caption = "Vendor Proposals",
         .toolTip = "View Vendor Proposals",
         .picture = "V",
         .treeCaption = "Vendor Proposals",
         .treeImage = 9,
         .category = ProposalCategory(9),
         .toolbarButton = false,
         .details = [](PageSpec& p) { p.readOnly = true; }},
        proposalRecord({.page = ctlPR11Description,
                        .table = "proposal_line_items",
                        .key = "line_no",
                        .caption = "Line Item",
                        .toolTip = "Add, Modify, or Delete Proposal Line Items",
                        .picture = "L",
                        .treeCaption = "Proposal Line Items",
                        // The vendors' bids on the line are filed under its
                        // number.
                        .deleteFirst = {QStringLiteral("vendor_line_item_bid")},
                        .details = lineNumberKey},
                       10, 10),
    };
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. `contracts` has to stay first, because ProposalDeleteTables drops the first entry by
// position, not by name.
const QStringList& ProposalRenumberTables()
{
    // Thirteen tables: the eleven that have a page above, plus `contracts` and
    // `vendor_line_item_bid`, which have none. A new page table keyed by proposal number belongs
    // here too, or its rows would keep the old number after a change and stay behind after a
    // delete.
    static const QStringList tables = {
        QStringLiteral("contracts"),
        QStringLiteral("proposal_scoring"),
        QStringLiteral("proposal_requirements"),
        QStringLiteral("proposal_clauses"),
        QStringLiteral("proposal_notes"),
        QStringLiteral("proposal_status"),
        QStringLiteral("ad_tracking"),
        QStringLiteral("proposal_mailing"),
        QStringLiteral("proposal_coordination_approval"),
        QStringLiteral("vendor_line_item_bid"),
        QStringLiteral("vendor_proposals"),
        QStringLiteral("proposal_line_items"),
        QStringLiteral("proposals"),
    };
    return tables;
}

// Takes a copy of the renumber list from index 1 on, leaving twelve of the thirteen tables in the
// same order. Were another table placed ahead of `contracts`, a delete would skip that table and
// empty the contracts instead.
const QStringList& ProposalDeleteTables()
{
    // A contract made from the proposal keeps its number.
    static const QStringList tables = ProposalRenumberTables().mid(1);
    return tables;
}

// Builds a fresh description on each call and shares no state with earlier ones, so a caller may
// alter its copy.
WindowDescription ProposalWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmProposal");
    d.shortName = QStringLiteral("frmproposal");
    d.caption = QStringLiteral("Proposals");
    d.moduleNumber = 4;
    d.width = 8880;
    d.height = 7965;
    // ProposalTreeSkeleton reads the same rows, so a page added to the table reaches both the
    // window and the tree.
    records::AddPageTable(d, proposalPages());
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("proposals");
    d.ownedRecords = true;
    d.parentColumn = QStringLiteral("proposal_number");
    // GetRecord has this prefix as its own literal to recognise a proposal's node key; the two
    // must change together.
    d.parentCode = QStringLiteral("PR");
    d.parentList = ProposalList();
    // The settings from here to subCategoryImage describe the level between proposal and score:
    // scores are grouped by requirement number under a node of their own. Image 9 is also the one
    // used by the vendor proposals row.
    d.subParentColumn = QStringLiteral("requirement_no");
    d.subCategoryCaption = QStringLiteral("Proposal Scoring");
    d.subCategoryCode = QStringLiteral("SC");
    d.subCategoryImage = 9;
    d.blankKeyText = QStringLiteral("Proposal # must contain a value.");
    d.blankKeyTitle = QStringLiteral("Missing Value");
    d.missingSubParentText = QStringLiteral("You must create a Requirement Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Requirement Item");
    d.missingSubParentShowsItsPage = true;
    d.noParentText = QStringLiteral("Please choose or save a proposal first.");
    d.noParentTitle = QStringLiteral("Missing Proposal");
    d.trimParentKey = true;
    d.takenKey = {QStringLiteral("Proposal # already exists.  Unable to change Proposal #."),
                  QStringLiteral("Number already Exists")};
    d.keyChangeQuestion = QStringLiteral("Proposal # has been changed.  Do you wish to continue?");
    // A changed number is carried through this column in every listed table, contracts included,
    // whereas the delete below works from the shorter list.
    d.parentKeyTables = {QStringLiteral("proposal_number"), ProposalRenumberTables(),
                         QStringLiteral("Proposal"), QStringLiteral("frmproposal-cmdModify_click")};
    d.wholeDelete.question = QStringLiteral(
        "Deleting this proposal will delete all records associated to this proposal. Proceed?");
    d.wholeDelete.tables = {QStringLiteral("proposal_number"), ProposalDeleteTables(),
                            QStringLiteral("Proposal"),
                            QStringLiteral("frmProposal-cmdDelete_Click")};
    return d;
}

std::vector<TreeNodeSpec> ProposalTreeSkeleton()
{
    // The proposal's node (under the root) and its nine categories; the
    // scores hang under each requirement.
    return records::PageTableTree(proposalPages());
}

// Finds a node by its whole key and acts as if the user had clicked it. Returns false, with the
// tree untouched, when no node has that key. Failures raised while opening are not caught here but
// pass to GetRecord.
bool frmProposal::openNode(const QString& nodeKey)
{
    KeyedNode* node = nodes()->Item(nodeKey);
    if (!node)
        return false;
    // Selection comes before the click handler, which is given whatever the tree reports as
    // selected.
    trvMinor()->setSelectedItem(node);
    expandNode(node);
    trvMinor_NodeClick(trvMinor()->SelectedItem());
    return true;
}

// Tries the key in up to three ways. With appendNodeKey it is a bare number and goes to the base
// class as it is. Without it, "PR123" loses its two-letter prefix and goes on as "123". A key with
// another start is looked up as a tree node, first in the present list and then in the one that
// includes expired proposals.
bool frmProposal::GetRecord(QString key, bool appendNodeKey)
{
    // A proposal by its number, or by its node's key: the engine finds it,
    // among the expired ones too, and refuses another user's.
    const QString proposalNode = QStringLiteral("PR");
    if (appendNodeKey)
        return RecordWindow::GetRecord(key);
    // The test is case-sensitive and covers every key that begins with these letters, so no other
    // kind of node may have a key starting with them.
    if (key.startsWith(proposalNode))
        return RecordWindow::GetRecord(key.mid(proposalNode.size()));
    // Any other node of the tree (a category) belongs to a listed proposal.
    const QString& nodeKey = key;
    try {
        if (openNode(nodeKey))
            return true;
        // Expired proposals join the list, which keeps them until the side
        // panel's view buttons say otherwise.
        setShowsAll(true);
        // The refill has to follow setShowsAll and precede the second lookup, which searches the
        // tree afresh by key and so relies on no node pointer from before the refill.
        FillParentList();
        if (openNode(nodeKey))
            return true;
    } catch (...) {
        // Filling the list and opening a node report their own failures;
        // here it only means the proposal was not found, handled below.
    }
    // Reached when neither lookup succeeded or one of them threw. An empty tree has no root to
    // choose, hence the check. The root is selected without openNode's call to the click handler,
    // in keeping with leaving the shown proposal and page as they are.
    if (nodes()->topLevelItemCount() > 0) {
        KeyedNode* root = nodes()->topLevelItem(0);
        selectNode(root);
        expandNode(root);
    }
    return false;
}

frmProposal::frmProposal(QWidget* parent)
    : RecordWindow(ProposalWindowDescription(), ProposalTreeSkeleton(), parent)
{
    RegisterProposalPages();
    // Called from this constructor's body, once the base class is complete, so virtual calls made
    // during loading reach this class's overrides. The pages must be registered by then.
    Form_Load();
}

// Pages are registered here and again by each window's constructor, so RegisterProposalPages has
// to tolerate repeated calls.
void RegisterProposalWindow()
{
    RegisterProposalPages();
    // The window is created when the loader asks for it, not at registration. It gets no Qt
    // parent, so no parent object will delete it.
    RegisterForm(QStringLiteral("frmProposal"), [] { return new frmProposal; });
}

} // namespace qv
