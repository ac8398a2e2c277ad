// The contract page: one row of `contracts` on two frames, " Contract " and
// " Contract Extras", which the window switches between without leaving the
// page. Every change on either frame is a change of the contract ("CO").

#include "ContractPages.h"
#include "core/forms/ComboLists.h"

namespace qv
{

using records::ComboFill;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::InputSpec;
using records::PageDescription;

namespace
{

constexpr int kContract = 0;
constexpr int kExtras = 1;

InputSpec text(int index, const char* column, const char* caption, int frame, QRect place,
               int maxLength, const char* tag, int tab, bool multiLine = false)
{
    InputSpec s;
    s.kind = InputKind::Text;
    s.index = index;
    s.column = QString::fromLatin1(column);
    s.caption = QString::fromLatin1(caption);
    s.frame = frame;
    s.geometry = place;
    s.maxLength = maxLength;
    s.tag = QString::fromLatin1(tag);
    s.tabIndex = tab;
    s.multiLine = multiLine;
    s.labelName = QStringLiteral("lblContract(%1)").arg(index);
    return s;
}

InputSpec memo(int index, const char* column, const char* caption, int frame, QRect place, int tab)
{
    return text(index, column, caption, frame, place, 255, "1", tab, true);
}

InputSpec combo(int index, const char* column, const char* caption, int frame, QRect place, int tab,
                ComboSource source, int arg)
{
    InputSpec s;
    s.kind = InputKind::Combo;
    s.index = index;
    s.column = QString::fromLatin1(column);
    s.caption = QString::fromLatin1(caption);
    s.frame = frame;
    s.geometry = place;
    s.tag = QStringLiteral("1");
    s.tabIndex = tab;
    s.source = source;
    s.sourceArg = arg;
    s.labelName = QStringLiteral("lblContract(%1)").arg(index + 25);
    return s;
}

// Labels that wrap stand in a fixed box before their input.
void wrapLabel(InputSpec& s)
{
    s.labelGeometry = QRect(45, s.geometry.y(), s.geometry.x() - 120, 450);
    s.labelWraps = true;
}

} // namespace

PageDescription ctlCo1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCo1");
    d.pageCode = QStringLiteral("CO");
    d.frameNumber = 1;
    d.width = 6645;
    d.height = 11550;
    d.labelPrefix = QStringLiteral("lblContract");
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

    // Positions 0 to 24: the text boxes.
    d.inputs = {
        text(0, "contract_number", "Contract #", kContract, {1785, 225, 2355, 315}, 15, "", 3),
        text(1, "title", "Contract Title:", kContract, {1785, 600, 4605, 315}, 60, "1", 5),
        text(2, "job_number", "Job #", kContract, {1785, 1350, 1650, 315}, 15, "", 9),
        text(3, "work_order_number", "Work Order #", kContract, {4740, 1350, 1650, 315}, 15, "",
             11),
        text(4, "security_class", "", kContract, {4050, -105, 780, 315}, 15, "", 1),
        memo(5, "contract_description", "Description:", kContract, {1785, 2415, 4605, 585}, 17),
        memo(6, "reason_contracted", "Reason For Contract: ", kContract, {1785, 3840, 4605, 585},
             23),
        memo(7, "provisions", "Provisions:", kContract, {1785, 4500, 4605, 585}, 25),
        memo(8, "obligations", "Obligations:", kContract, {1785, 5160, 4605, 585}, 27),
        text(9, "file_location", "File Location:", kContract, {1785, 5835, 4605, 315}, 25, "1", 29),
        text(10, "supercedes_contract_no", "Supercedes Contract #", kContract,
             {2490, 6225, 2295, 315}, 15, "", 31),
        text(11, "contract_manager", "Contract Manager:", kContract, {1785, 6630, 4605, 315}, 30,
             "1", 33),
        text(12, "contract_mgr_phone_ext", "Extension:", kContract, {4755, 6990, 1290, 315}, 5, "",
             37),
        memo(13, "remarks", "Remarks:", kContract, {1785, 7350, 4605, 585}, 39),
        memo(14, "special_instructions", "Spec. Instructions:", kContract, {1785, 9480, 4605, 585},
             49),
        memo(15, "objectives", "Objectives:", kContract, {1785, 10146, 4605, 585}, 51),
        memo(16, "limitations", "Limitations:", kContract, {1785, 10815, 4605, 585}, 53),
        text(17, "sub_contract_of", "Sub-Contract of:", kExtras, {1815, 300, 2565, 315}, 15, "",
             56),
        memo(18, "limfac_work_arounds", "Work Arounds:", kExtras, {1815, 2220, 4605, 960}, 66),
        memo(19, "commitments", "Commitments:", kExtras, {1815, 3273, 4605, 960}, 68),
        memo(20, "certifications", "Certifications:", kExtras, {1815, 4316, 4605, 960}, 70),
        memo(21, "licenses", "Licenses:", kExtras, {1815, 5359, 4605, 960}, 72),
        memo(22, "patents_copyrights", "Patents / Copyrights:", kExtras, {1815, 6402, 4605, 960},
             74),
        memo(23, "authorizations", "Authorizations:", kExtras, {1815, 7445, 4605, 960}, 76),
        memo(24, "flowdown_provisions", "Flowdown Provisions:", kExtras, {1815, 8490, 4605, 960},
             78),
    };
    d.inputs[4].hidden = true; // carried with the row, never shown
    wrapLabel(d.inputs[6]);
    wrapLabel(d.inputs[22]);
    wrapLabel(d.inputs[24]);

    // Position 25: the date; 26: the manager's telephone.
    InputSpec rated;
    rated.kind = InputKind::Date;
    rated.index = 0;
    rated.column = QStringLiteral("date_rated");
    rated.caption = QStringLiteral("Date Rated:");
    rated.frame = kExtras;
    rated.geometry = QRect(1815, 1830, 1680, 300);
    rated.tabIndex = 64;
    rated.labelName = QStringLiteral("lblVContact");
    d.inputs.push_back(rated);

    InputSpec phone;
    phone.kind = InputKind::Phone;
    phone.index = 0;
    phone.column = QStringLiteral("contract_mgr_phone");
    phone.caption = QStringLiteral("Manager Phone #");
    phone.frame = kContract;
    phone.geometry = QRect(1785, 6990, 1710, 300);
    phone.tabIndex = 35;
    phone.labelName = QStringLiteral("lblContract(26)");
    d.inputs.push_back(phone);

    // Positions 27 to 38: the lists.
    const QRect w(0, 0, 4605, 285);
    auto at = [&w](int left, int top) { return QRect(left, top, w.width(), w.height()); };
    d.inputs.push_back(combo(0, "project_number", "Project #", kContract, at(1785, 990), 7,
                             ComboSource::Table, ComboProjects));
    d.inputs.push_back(combo(1, "proposal_number", "Proposal #", kContract, at(1785, 1725), 13,
                             ComboSource::Table, ComboProposals));
    d.inputs.push_back(combo(2, "vendor_number", "Vendor:", kContract, at(1785, 2070), 15,
                             ComboSource::Table, ComboVendors));
    d.inputs.push_back(combo(3, "demographic_area", "Demographic Area:", kContract, at(1785, 3045),
                             19, ComboSource::Table, ComboDemographicAreas));
    d.inputs.push_back(combo(4, "contract_type", "Contract Type:", kContract, at(1785, 3390), 21,
                             ComboSource::Lookup, 43));
    d.inputs.push_back(combo(5, "criticality_level", "Criticality Level:", kContract,
                             at(1785, 8016), 41, ComboSource::Lookup, 15));
    d.inputs.push_back(combo(6, "doc_reference", "Doc. Reference:", kContract, at(1785, 8382), 43,
                             ComboSource::Table, ComboDocReferences));
    d.inputs.push_back(combo(7, "risk_factor", "Risk Factor:", kContract, at(1785, 8748), 45,
                             ComboSource::Lookup, 6));
    d.inputs.push_back(
        combo(8, "priority", "Priority:", kContract, at(1785, 9114), 47, ComboSource::Lookup, 5));
    d.inputs.push_back(
        combo(9, "owner_id", "Owner:", kExtras, at(1815, 690), 58, ComboSource::Table, ComboUsers));
    d.inputs.push_back(
        combo(10, "rating", "Rating:", kExtras, at(1815, 1065), 60, ComboSource::Lookup, 9));
    d.inputs.push_back(
        combo(11, "rated_by_id", "Rated By:", kExtras, at(1815, 1440), 62, ComboSource::CopyOf, 9));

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
    d.lines = {{QStringLiteral("Line1"), kContract, 105, 6300, 3735, QStringLiteral("1")}};

    d.keyRule = records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, 0};
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

} // namespace qv
