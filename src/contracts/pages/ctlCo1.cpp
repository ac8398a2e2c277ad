// The contract page: one row of `contracts` on two frames, " Contract " and
// " Contract Extras", which the window switches between without leaving the
// page. Every change on either frame is a change of the contract ("CO").
// Labels are numbered by their input: text boxes 0-24, telephone 26, combos
// 25 on.

#include "ContractPages.h"
#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

// These are positions in d.frames, so they must follow the order in which ctlCo1Description lists
// the frames: 0 is " Contract ", 1 is " Contract Extras".
constexpr int kContract = 0;
constexpr int kExtras = 1;

// Appends the rows of the first frame to d. Tops are set by hand, so a new or taller row means
// moving the rows below it and checking the frame height: the last memo starts at 10815 and is 585
// high, ending at 11400 inside a frame of 11475.
void contractFrame(PageDescription& d)
{
    PageDefaults at;
    at.labelArray = QStringLiteral("lblContract");
    at.memo = {4605, 585};
    PageRows rows(d, at);
    // Returns the row itself, so a caller can go on chaining, as "Reason For Contract: " does with
    // wrapFrom. It sets no maxLength, so the memos on this frame carry no limit from here.
    const auto memo = [&](const char* input, const char* column, const char* caption, int top,
                          int label) {
        return rows.add(input, column, caption, top).multiLine().label(label);
    };
    // The security class has a hidden input with no caption and no label number, so label 4 goes
    // unused in the text box sequence.
    rows.add("txtInput(4)", "security_class", "", -105)
        .hidden()
        .left(4050)
        .size(780, 315)
        .maxLength(15);
    rows.add("txtInput(0)", "contract_number", "Contract #", 225)
        .width(2355)
        .maxLength(15)
        .untagged()
        .label(0);
    rows.add("txtInput(1)", "title", "Contract Title:", 600).maxLength(60).label(1);
    // Combo labels are the combo's index plus 25: cmbLookup(0) takes 25 here and cmbLookup(8)
    // takes 33. The extras frame carries on with 34 for cmbLookup(9), so the two frames share one
    // numbering.
    rows.add("cmbLookup(0)", "project_number", "Project #", 990).table(ComboProjects).label(25);
    rows.add("txtInput(2)", "job_number", "Job #", 1350)
        .width(1650)
        .maxLength(15)
        .untagged()
        .label(2);
    // Has the same top, 1350, as the job number; its own left of 4740 puts it further right on
    // that line.
    rows.add("txtInput(3)", "work_order_number", "Work Order #", 1350)
        .left(4740)
        .width(1650)
        .maxLength(15)
        .untagged()
        .label(3);
    rows.add("cmbLookup(1)", "proposal_number", "Proposal #", 1725).table(ComboProposals).label(26);
    rows.add("cmbLookup(2)", "vendor_number", "Vendor:", 2070).table(ComboVendors).label(27);
    memo("txtInput(5)", "contract_description", "Description:", 2415, 5);
    rows.add("cmbLookup(3)", "demographic_area", "Demographic Area:", 3045)
        .table(ComboDemographicAreas)
        .label(28);
    // The list number is given twice, here and in the ComboFill for combo 4 in ctlCo1Description.
    // Both say 43 and have to be changed together; the same goes for the other lookup, table and
    // copied combos of this page.
    rows.add("cmbLookup(4)", "contract_type", "Contract Type:", 3390).lookup(43).label(29);
    memo("txtInput(6)", "reason_contracted", "Reason For Contract: ", 3840, 6).wrapFrom(45, 450);
    memo("txtInput(7)", "provisions", "Provisions:", 4500, 7);
    memo("txtInput(8)", "obligations", "Obligations:", 5160, 8);
    rows.add("txtInput(9)", "file_location", "File Location:", 5835).maxLength(25).label(9);
    rows.add("txtInput(10)", "supercedes_contract_no", "Supercedes Contract #", 6225)
        .left(2490)
        .width(2295)
        .maxLength(15)
        .untagged()
        .label(10);
    rows.add("txtInput(11)", "contract_manager", "Contract Manager:", 6630).maxLength(30).label(11);
    rows.add("wwInput(0)", "contract_mgr_phone", "Manager Phone #", 6990).size(1710, 300).label(26);
    rows.add("txtInput(12)", "contract_mgr_phone_ext", "Extension:", 6990)
        .left(4755)
        .width(1290)
        .maxLength(5)
        .untagged()
        .label(12);
    memo("txtInput(13)", "remarks", "Remarks:", 7350, 13);
    rows.add("cmbLookup(5)", "criticality_level", "Criticality Level:", 8016).lookup(15).label(30);
    rows.add("cmbLookup(6)", "doc_reference", "Doc. Reference:", 8382)
        .table(ComboDocReferences)
        .label(31);
    rows.add("cmbLookup(7)", "risk_factor", "Risk Factor:", 8748).lookup(6).label(32);
    rows.add("cmbLookup(8)", "priority", "Priority:", 9114).lookup(5).label(33);
    memo("txtInput(14)", "special_instructions", "Spec. Instructions:", 9480, 14);
    memo("txtInput(15)", "objectives", "Objectives:", 10146, 15);
    memo("txtInput(16)", "limitations", "Limitations:", 10815, 16);
}

// Appends the second frame's rows to the same description. Input indexes carry on from the
// contract frame, with text boxes from 17 and combos from 9, because both frames belong to one
// page and one row of the table.
void extrasFrame(PageDescription& d)
{
    PageDefaults at;
    at.left = 1815;
    // Without this the rows would not be assigned to the extras frame, since the add calls
    // themselves name no frame.
    at.frame = kExtras;
    at.labelArray = QStringLiteral("lblContract");
    // Memos are taller here than on the contract frame, and the tops allow for it: "Work Arounds:"
    // runs from 2220 to 3180, and the next memo starts at 3273.
    at.memo = {4605, 960};
    PageRows rows(d, at);
    const auto memo = [&](const char* input, const char* column, const char* caption, int top,
                          int label) {
        return rows.add(input, column, caption, top).multiLine().label(label);
    };
    rows.add("txtInput(17)", "sub_contract_of", "Sub-Contract of:", 300)
        .width(2565)
        .maxLength(15)
        .untagged()
        .label(17);
    rows.add("cmbLookup(9)", "owner_id", "Owner:", 690).table(ComboUsers).label(34);
    rows.add("cmbLookup(10)", "rating", "Rating:", 1065).lookup(9).label(35);
    // Names combo 9, the owner list, as its source, so that combo has to be filled before this
    // one. Renumbering the owner combo means changing this index and the CopyOf entry in
    // comboFills.
    rows.add("cmbLookup(11)", "rated_by_id", "Rated By:", 1440).copyOf(9).label(36);
    // Names its label itself instead of taking a number in the lblContract array, so it leaves no
    // gap in that sequence.
    rows.add("wwDate(0)", "date_rated", "Date Rated:", 1830)
        .size(1680, 300)
        .labelName(QStringLiteral("lblVContact"));
    memo("txtInput(18)", "limfac_work_arounds", "Work Arounds:", 2220, 18);
    memo("txtInput(19)", "commitments", "Commitments:", 3273, 19);
    memo("txtInput(20)", "certifications", "Certifications:", 4316, 20);
    memo("txtInput(21)", "licenses", "Licenses:", 5359, 21);
    memo("txtInput(22)", "patents_copyrights", "Patents / Copyrights:", 6402, 22).wrapFrom(45, 450);
    memo("txtInput(23)", "authorizations", "Authorizations:", 7445, 23);
    memo("txtInput(24)", "flowdown_provisions", "Flowdown Provisions:", 8490, 24).wrapFrom(45, 450);
}

} // namespace

// Builds the description directly, because ContractSubPage yields a single frame with
// KeyRule::Input, while this page needs two frames and a trimmed key.
PageDescription ctlCo1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCo1");
    d.pageCode = QStringLiteral("CO");
    d.frameNumber = 1;
    d.width = 6645;
    d.height = 11550;
    d.labelPrefix = QStringLiteral("lblContract");
    // The order fixes the frame indexes used by kContract and kExtras. Each frame also names an
    // input of its own: the title, text box 1, on the first, and the work arounds, text box 18, on
    // the second.
    d.frames = {
        FrameSpec{QStringLiteral("fraContract"),
                  QStringLiteral(" Contract "),
                  QRect(30, 15, 6555, 11475),
                  {InputKind::Text, 1}},
        FrameSpec{QStringLiteral("fraContract1"),
                  QStringLiteral(" Contract Extras"),
                  QRect(30, 0, 6555, 9600),
                  {InputKind::Text, 18}},
    };
    contractFrame(d);
    extrasFrame(d);

    // The look-up lists first, then the table lists; "Rated By:" copies the
    // owner list just filled.
    d.comboFills = {
        ComboFill{4, ComboSource::Lookup, 43},
        ComboFill{5, ComboSource::Lookup, 15},
        ComboFill{7, ComboSource::Lookup, 6},
        ComboFill{8, ComboSource::Lookup, 5},
        ComboFill{10, ComboSource::Lookup, 9},
        ComboFill{0, ComboSource::Table, ComboProjects},
        ComboFill{1, ComboSource::Table, ComboProposals},
        ComboFill{2, ComboSource::Table, ComboVendors},
        ComboFill{3, ComboSource::Table, ComboDemographicAreas},
        ComboFill{6, ComboSource::Table, ComboDocReferences},
        ComboFill{9, ComboSource::Table, ComboUsers},
        ComboFill{11, ComboSource::CopyOf, 9},
    };
    // The 3735 falls between the contract type row at 3390 and the reason memo at 3840, so moving
    // either row means checking this line too.
    d.lines = {{QStringLiteral("Line1"), kContract, 105, 6300, 3735, QStringLiteral("1")}};

    // The key is what the user types as the contract number, text box 0, with surrounding blanks
    // removed; the sub-record pages read theirs untrimmed.
    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, 0};
    // The record tree captions the contract by its title, text box 1, not by the number that keys
    // it.
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

} // namespace qv
