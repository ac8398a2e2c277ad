#include "frmProposal.h"

#include "ProposalLists.h"
#include "core/loader/WindowLoader.h"
#include "navigation/KeyedTree.h"
#include "navigation/ctlTree.h"
#include "proposals/pages/ProposalPages.h"
#include "records/PageTable.h"

#include <QTreeWidget>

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

// Frame type (screen) = page number + 1; frame type 0 is the list.
const PageTableRow kPages[] = {
    {"PR", "proposals", "proposal_number", "Proposals",
     "Add, Modify, or Delete Proposal Information",
     "proposal_number, title, description, person_notified, notification_method, contact, "
     "contact_phone_extension, remarks, special_instructions, effective_date, bid_opening_date, "
     "closing_date, planned_award_date, acceptance_date, award_notification_date, tickler_date, "
     "selection_date, expiration_date, date_approved, contact_phone, proposal_type, "
     "client_number, project_number, doc_reference, security_class, vendor_selected, owner_id, "
     "approved_by_id"},
    {"CL", "proposal_clauses", "line_number", "Clauses",
     "Add, Modify, or Delete Proposal Clauses Information",
     "clause_keyword, added_clause_detail, line_number, proposal_number"},
    {"ST", "proposal_status", "status_record_no", "Status",
     "Add, Modify, or Delete Proposal Status Information",
     "status_record_no, remarks, status_date, status, proposal_number"},
    {"NO", "proposal_notes", "note_number", "Notes",
     "Add, Modify, or Delete Proposal Notes Information",
     "note_number, note, note_date, proposal_number"},
    {"MA", "proposal_mailing", "mailing_number", "Mailing",
     "Add, Modify, or Delete Proposal Mailing Information",
     "mailing_number, how_received, remarks, date_mailed, date_received, vendor_number, "
     "met_deadline, finalist_selection, proposal_number"},
    {"AD", "ad_tracking", "ad_number", "Ad Track", "Add, Modify, or Delete Proposal Ad Trackings",
     "ad_number, remarks, date_placed, start_date, end_date, ad_cost, no_of_inquiries, "
     "no_bids_generated, placement_location, proposal_number"},
    {"CO", "proposal_coordination_approval", "coord_record_no", "Coord/Appr",
     "Add, Modify, or Delete Coordination/Approvals",
     "coord_record_no, remarks, coord_date, apprv_date, date_sent, date_received, "
     "last_followup_date, date_due_back, tickler_date, coordinator_id, coord_type, approver_id, "
     "office, proposal_number"},
    {"RE", "proposal_requirements", "requirement_no", "Req.",
     "Add, Modify, or Delete Proposal Requirements",
     "requirement_no, remarks, max_points, factor, category, req_type, criticality_level, "
     "proposal_number"},
    {"SC", "proposal_scoring", "vendor_number", "Scoring",
     "Add, Modify, or Delete Proposal Scoring Information",
     "remarks, date_scored, points_given, proposed_cost, vendor_number, scored_by_id, rating, "
     "met_format_requirements, met_qualifications, requirement_no, proposal_number"},
    {"VP", "vendor_proposals", "vendor_number", "Vendor Proposals", "View Vendor Proposals",
     "vendor_number, proposal_number, bid_date, company_information, contact_information, "
     "special_certifications_license, pas_present_relationsip, vendor_experience, "
     "management_approach, technical_approach, project_team, subcontractors, "
     "vendor_references, related_info"},
    {"LI", "proposal_line_items", "line_no", "Line Item",
     "Add, Modify, or Delete Proposal Line Items",
     "item_name, item_description, external_remarks, internal_remarks, last_update, line_no, "
     "quantity, estimated_cost, estimated_completion_period, standard_item_no, item_category, "
     "item_type, unit_of_measure, criticality_level, completion_period_measure, "
     "commodity_service_flag, tangible_non_tangible_flag, proposal_number"},
};

} // namespace

const QStringList& ProposalRenumberTables()
{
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

const QStringList& ProposalDeleteTables()
{
    // A contract made from the proposal keeps its number.
    static const QStringList tables = ProposalRenumberTables().mid(1);
    return tables;
}

WindowDescription ProposalWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmProposal");
    d.shortName = QStringLiteral("frmproposal");
    d.caption = QStringLiteral("Proposals");
    d.moduleNumber = 4;
    d.width = 8880;
    d.height = 7965;
    records::AddPageTable(d, QStringLiteral("ctlPR"), kPages);
    for (std::size_t n = 1; n < d.pages.size(); ++n) {
        d.pages[n].windowColumns = {QStringLiteral("proposal_number")};
        d.pages[n].category = ProposalCategory(int(n));
    }
    // The proposal itself is one record: nothing to add from its button.
    d.frameTypes[1].addEntry = false;
    // Scores are offered while a requirement or a score shows; vendor
    // proposals are reached through the tree, the list and ParseKey alone.
    d.frameTypes[9].onlyWhileShown = true;
    d.frameTypes[9].alsoOfferedOn = {8};
    d.frameTypes[10].toolbarButton = false;
    const records::InParentKeyTexts line{
        QStringLiteral("Invalid Line # entered."),
        QStringLiteral("Invalid Line #"),
        QStringLiteral("Line # has been changed.  Do you wish to continue?"),
        QStringLiteral("Line # already exists.  Unable to change Line #."),
        QStringLiteral("Line Number already Exists"),
        QStringLiteral("Line #"),
        QStringLiteral("Line # already exists.  Unable to change Line #."),
        QStringLiteral("Line Number already Exists")};
    for (const int n : {1, 10}) {
        d.pages[std::size_t(n)].keyKind = KeyKind::TypedNumber;
        d.pages[std::size_t(n)].keyTexts = line.typed();
        d.pages[std::size_t(n)].parentInItemKey = true;
    }
    PageSpec& requirements = d.pages[7];
    requirements.setsSubParent = true;
    // A requirement takes every vendor's score on it along.
    requirements.deleteFirst = {QStringLiteral("proposal_scoring")};
    // A score is keyed by the vendor chosen on it, within its requirement.
    PageSpec& scoring = d.pages[8];
    scoring.underSubParent = true;
    scoring.windowColumns = {QStringLiteral("requirement_no"), QStringLiteral("proposal_number")};
    scoring.keyKind = KeyKind::TypedNumber;
    scoring.parentInItemKey = true;
    scoring.keyTexts =
        records::InParentKeyTexts{
            QStringLiteral("Invalid Vendor.  Please select a Vendor."),
            QStringLiteral("Invalid Vendor"),
            QStringLiteral("Vendor has been changed.  Do you wish to continue?"),
            QStringLiteral("Vendor already exists.  Unable to change Vendor."),
            QStringLiteral("Vendor already Exists"),
            QStringLiteral("Vendor #"),
            QStringLiteral("Vendor already exists for this Proposal.\r\nPlease choose a "
                           "different Vendor."),
            QStringLiteral("Duplicate Vendor")}
            .typed();
    // Vendor proposals are only shown here.
    d.pages[9].readOnly = true;
    d.pages[9].windowColumns.clear();
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("proposals");
    d.parentColumn = QStringLiteral("proposal_number");
    d.parentCode = QStringLiteral("PR");
    d.parentList = ProposalList();
    d.subParentColumn = QStringLiteral("requirement_no");
    d.subCategoryCaption = QStringLiteral("Proposal Scoring");
    d.subCategoryCode = QStringLiteral("SC");
    d.subCategoryImage = 9;
    d.imageLetters = {QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("S"),
                      QStringLiteral("N"), QStringLiteral("M"), QStringLiteral("A"),
                      QStringLiteral("O"), QStringLiteral("R"), QStringLiteral("G"),
                      QStringLiteral("V"), QStringLiteral("L")};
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
    return {
        {QStringLiteral("PR"), QString(), QString(), 1},
        {QStringLiteral("CL_"), QStringLiteral("PR"), QStringLiteral("Proposal Clauses"), 2},
        {QStringLiteral("ST_"), QStringLiteral("PR"), QStringLiteral("Proposal Status"), 3},
        {QStringLiteral("NO_"), QStringLiteral("PR"), QStringLiteral("Proposal Notes"), 4},
        {QStringLiteral("MA_"), QStringLiteral("PR"), QStringLiteral("Proposal Mailing"), 5},
        {QStringLiteral("AD_"), QStringLiteral("PR"), QStringLiteral("Proposal Ad Trackings"), 6},
        {QStringLiteral("CO_"), QStringLiteral("PR"),
         QStringLiteral("Proposal Coordination / Approvals"), 7},
        {QStringLiteral("RE_"), QStringLiteral("PR"), QStringLiteral("Proposal Requirements"), 8},
        {QStringLiteral("VP_"), QStringLiteral("PR"), QStringLiteral("Vendor Proposals"), 9},
        {QStringLiteral("LI_"), QStringLiteral("PR"), QStringLiteral("Proposal Line Items"), 10},
    };
}

bool frmProposal::openNode(const QString& nodeKey)
{
    QTreeWidgetItem* node = nodes()->Item(nodeKey);
    if (!node)
        return false;
    trvMinor()->setSelectedItem(node);
    expandNode(node);
    trvMinor_NodeClick(trvMinor()->SelectedItem());
    return true;
}

bool frmProposal::GetRecord(QString key, bool appendNodeKey)
{
    const QString nodeKey = appendNodeKey ? QStringLiteral("PR") + key : key;
    try {
        if (openNode(nodeKey))
            return true;
        // Expired proposals join the list, which keeps them until the side
        // panel's view buttons say otherwise.
        setShowsAll(true);
        FillParentList();
        if (openNode(nodeKey))
            return true;
    } catch (...) {
        // As for a key that is not there: the first node is chosen below.
    }
    if (nodes()->topLevelItemCount() > 0) {
        QTreeWidgetItem* root = nodes()->topLevelItem(0);
        selectNode(root);
        expandNode(root);
    }
    return false;
}

frmProposal::frmProposal(QWidget* parent)
    : RecordWindow(ProposalWindowDescription(), ProposalTreeSkeleton(), parent)
{
    RegisterProposalPages();
    Form_Load();
}

void RegisterProposalWindow()
{
    RegisterProposalPages();
    RegisterForm(QStringLiteral("frmProposal"), [] { return new frmProposal; });
}

} // namespace qv
