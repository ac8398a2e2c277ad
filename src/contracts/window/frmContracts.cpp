#include "frmContracts.h"

#include "ContractCategories.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "contracts/pages/ContractPages.h"
#include "core/loader/WindowLoader.h"

namespace qv
{

using records::FrameTypeSpec;
using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

std::vector<FrameTypeSpec> contractFrameTypes()
{
    const QString page = QStringLiteral("fraContract");
    auto frame = [&](int type, int pageNumber, const char* code, const char* caption,
                     const char* tip) {
        FrameTypeSpec f;
        f.frameType = type;
        f.classId = QStringLiteral("Quorvane.ctlCo%1").arg(pageNumber);
        f.controlName = page;
        f.pageNumber = pageNumber;
        f.code = QString::fromLatin1(code);
        f.caption = QString::fromLatin1(caption);
        f.toolTip = QString::fromLatin1(tip);
        return f;
    };
    FrameTypeSpec list;
    list.frameType = 0;
    list.classId = QStringLiteral("Quorvane.ctlLV");
    list.controlName = QStringLiteral("fraListview");
    std::vector<FrameTypeSpec> f = {
        list,
        frame(1, 1, "CO", "Contracts", "Modify, or Delete Contract Information"),
        frame(2, 1, "EX", "Extras", "Modify, or Delete Contract Information"),
        frame(3, 2, "DT", "Dates", "Modify, or Delete Contract Date Information"),
        frame(4, 3, "AC", "Actions", "Add, Modify, or Delete Contract Actions Information"),
        frame(5, 4, "AP", "Coord/Appr", "Add, Modify, or Delete Coordination/Approval Information"),
        frame(6, 5, "FL", "Flags", "Add, Modify, or Delete Contract Flag Information"),
        frame(7, 6, "NO", "Notes", "Add, Modify, or Delete Contract Notes"),
        frame(8, 7, "RV", "Reviews", "Add, Modify, or Delete Contract Reviews"),
        frame(9, 8, "ST", "Status", "Add, Modify, or Delete Contract Status Information"),
        frame(10, 9, "RP", "Report Plan",
              "Add, Modify, or Delete contract Reporting Plan Information"),
        frame(11, 10, "RE", "Reports", "Add, Modify, or Delete Contract Report Information"),
    };
    // Contract and extras are two frames of one page.
    f[1].frameVisible = 0;
    f[2].frameVisible = 1;
    // The contract, its extras and its dates are one record each: nothing
    // to add from their buttons.
    f[1].addEntry = f[2].addEntry = f[3].addEntry = false;
    // Reports are filed under a reporting plan: their button is offered only
    // while their page shows.
    f[11].onlyWhileShown = true;
    return f;
}

PageSpec page(int number, const char* code, const char* keyTable, const char* keyField,
              const char* keyCaption, PageKind kind, int frameType, const char* cols)
{
    PageSpec p;
    p.pageNumber = number;
    p.code = QString::fromLatin1(code);
    p.keyTable = QString::fromLatin1(keyTable);
    p.table = p.keyTable.toLower();
    p.keyField = QString::fromLatin1(keyField);
    p.keyCaption = QString::fromLatin1(keyCaption);
    p.kind = kind;
    p.frameType = frameType;
    p.columns = ColumnList(cols);
    if (kind != PageKind::Parent)
        p.windowColumns = {QStringLiteral("contract_number")};
    return p;
}

std::vector<PageSpec> contractPages()
{
    std::vector<PageSpec> pages = {
        page(1, "CO", "Contracts", "contract_number", "Contract Number", PageKind::Parent, 1,
             "contract_number, title, job_number, work_order_number, security_class, "
             "contract_description, reason_contracted, provisions, obligations, file_location, "
             "supercedes_contract_no, contract_manager, contract_mgr_phone_ext, remarks, "
             "special_instructions, objectives, limitations, sub_contract_of, "
             "limfac_work_arounds, commitments, certifications, licenses, patents_copyrights, "
             "authorizations, flowdown_provisions, date_rated, contract_mgr_phone, "
             "project_number, proposal_number, vendor_number, demographic_area, contract_type, "
             "criticality_level, doc_reference, risk_factor, priority, owner_id, rating, "
             "rated_by_id"),
        page(2, "DT", "contract_dates", "contract_number", "Contract Number", PageKind::PerParent,
             3,
             "award_date, contract_expiration_date, planned_start_date, planned_completion_date, "
             "required_completion_date, actual_start_date, actual_completion_date, "
             "agreement_date, effective_date, date_signed, termination_date, renewal_date, "
             "contract_tickler_date, performance_start_date, performance_stop_date, "
             "contract_number"),
        page(3, "AC", "contract_actions", "action_number", "Action Number", PageKind::Child, 4,
             "action_number, action, initiated_by, contact, contact_phone_extension, "
             "completed_by, remarks, objectives, special_instructions, effective_date, due_date, "
             "planned_start_date, planned_completion_date, actual_start_date, "
             "actual_completion_date, tickler_date, status_date, last_followup_date, "
             "date_verified, contact_phone, contract_line_number, status, criticality_level, "
             "priority, doc_reference, verified_by_id, rating, contract_number"),
        page(4, "AP", "contract_coordination_approval", "record_no", "Coordination Record Number",
             PageKind::Child, 5,
             "record_no, description, remarks, date_sent, last_follow_up_date, tickler_date, "
             "date_received, date_due_back, coord_date, apprv_date, coord_type, coordinator_id, "
             "approver_id, office, contract_number"),
        page(5, "FL", "contract_flags", "flag_number", "Flag Number", PageKind::Child, 6,
             "flag_number, flag_description, contact, contact_phone_extension, remarks, "
             "special_instructions, exceptions, due_date, tickler_date, date_completed, "
             "status_date, last_followup_date, contact_phone, contract_line_number, status, "
             "criticality_level, priority, doc_reference, contract_number"),
        page(6, "NO", "contract_notes", "note_number", "Note Number", PageKind::Child, 7,
             "note_number, subject, note, note_date, author_id, contract_number"),
        page(7, "RV", "contract_reviews", "review_no", "Review Number", PageKind::Child, 8,
             "review_no, findings, remarks, review_date, next_review_due, tickler_date, "
             "status_date, review_type, review_by_id, status, doc_reference, rating, "
             "contract_number"),
        page(8, "ST", "contract_status", "status_record_no", "Status Number", PageKind::Child, 9,
             "status_record_no, remarks, status_date, status, contract_number"),
        page(9, "RP", "contract_reporting_plan", "report_plan_no", "Reporting Plan Number",
             PageKind::Child, 10,
             "report_plan_no, description, outside_report_to, method, remarks, "
             "first_report_due, report_type, report_to_id, criticality, priority, "
             "doc_reference, frequency, contract_number"),
        page(10, "RE", "contract_reports", "report_number", "Report Number", PageKind::Child, 11,
             "report_number, remarks, report_date, next_due, status_date, date_approved, "
             "tickler_date, status, approved_by_id, contract_number, report_plan_no"),
    };
    // Two pages read their row by its number first.
    pages[3].keyShape = KeyShape::KeyFirst; // coordination and approvals
    pages[5].keyShape = KeyShape::KeyFirst; // notes
    pages[8].setsSubParent = true;          // a reporting plan: its reports are filed under it
    pages[9].underSubParent = true;         // reports
    pages[9].windowColumns << QStringLiteral("report_plan_no");
    for (PageSpec& p : pages)
        p.category = ContractCategory(p.pageNumber);
    return pages;
}

} // namespace

WindowDescription ContractWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmContracts");
    d.shortName = QStringLiteral("frmContract");
    d.caption = QStringLiteral("Contract Management");
    d.moduleNumber = 2;
    d.width = 8880;
    d.height = 7965;
    d.frameTypes = contractFrameTypes();
    d.pages = contractPages();
    d.defaultPage = 1;
    d.parentTable = QStringLiteral("contracts");
    d.parentColumn = QStringLiteral("contract_number");
    d.parentCode = QStringLiteral("CO");
    d.subParentColumn = QStringLiteral("report_plan_no");
    d.subCategoryCaption = QStringLiteral("Contract Reports");
    d.subCategoryCode = QStringLiteral("RE");
    d.subCategoryImage = 11;
    d.imageLetters = {QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("D"),
                      QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("F"),
                      QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("S"),
                      QStringLiteral("L"), QStringLiteral("E")};
    d.missingParentText = QStringLiteral("Invalid Contract Number.  Unloading Form.");
    d.missingParentTitle = QStringLiteral("Missing Contract Number");
    d.parentNotFoundText = QStringLiteral("Contract #%1 not found.  Unloading Form.");
    d.parentNotFoundTitle = QStringLiteral("Contract Not Found");
    d.blankKeyText = QStringLiteral("Contract # must contain a value.");
    d.blankKeyTitle = QStringLiteral("Missing Value");
    d.missingSubParentText = QStringLiteral("You must create a Reporting Plan first.");
    d.missingSubParentTitle = QStringLiteral("Missing Reporting Plan");
    return d;
}

std::vector<TreeNodeSpec> ContractTreeSkeleton()
{
    return {
        {QStringLiteral("CO_"), QString(), QStringLiteral("Contract #%1"), 1},
        {QStringLiteral("CO"), QStringLiteral("CO_"), QStringLiteral("Contract Information"), 2},
        {QStringLiteral("EX"), QStringLiteral("CO"), QStringLiteral("Contract Extras"), 2},
        {QStringLiteral("DT"), QStringLiteral("CO"), QStringLiteral("Contract Dates"), 3},
        {QStringLiteral("AC_"), QStringLiteral("CO_"), QStringLiteral("Contract Actions"), 4},
        {QStringLiteral("AP_"), QStringLiteral("CO_"),
         QStringLiteral("Contract Coordination / Approvals"), 5},
        {QStringLiteral("FL_"), QStringLiteral("CO_"), QStringLiteral("Contract Flags"), 6},
        {QStringLiteral("NO_"), QStringLiteral("CO_"), QStringLiteral("Contract Notes"), 7},
        {QStringLiteral("RV_"), QStringLiteral("CO_"), QStringLiteral("Contract Reviews"), 8},
        {QStringLiteral("ST_"), QStringLiteral("CO_"), QStringLiteral("Contract Status"), 9},
        {QStringLiteral("RP_"), QStringLiteral("CO_"), QStringLiteral("Contract Reporting Plan"),
         10},
    };
}

namespace
{

records::RecordWindow::NumberChangeHook& numberChangeHook()
{
    static records::RecordWindow::NumberChangeHook hook;
    return hook;
}

records::RecordWindow::DeleteHook& deleteHook()
{
    static records::RecordWindow::DeleteHook hook;
    return hook;
}

} // namespace

void frmContracts::SetOperations(NumberChangeHook numberChange, DeleteHook deleteRecord)
{
    numberChangeHook() = std::move(numberChange);
    deleteHook() = std::move(deleteRecord);
}

frmContracts::frmContracts(QWidget* parent)
    : RecordWindow(ContractWindowDescription(), ContractTreeSkeleton(), parent)
{
    RegisterContractPages();
    setNumberChangeHook(numberChangeHook());
    setDeleteHook(deleteHook());
    Form_Load();
}

void RegisterContractWindow()
{
    RegisterContractPages();
    RegisterForm(QStringLiteral("frmContracts"), [] { return new frmContracts; });
}

} // namespace qv
