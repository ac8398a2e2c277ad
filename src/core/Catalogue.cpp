/*
 * Holds a fixed table of record families and answers lookups on it by family number. GetTableCount
 * gives the highest entry index, the caller sizes its vector to one more than that, and
 * GetModuleTables then fills the vector, turning each raw row into a TableInfo through
 * MakeTableInfo. The rows are plain C strings, and the QString values are made afresh on each
 * call. The table is built once and not changed afterwards.
 */
#include "Catalogue.h"

namespace qv
{

namespace
{

// One row of a family. The pointers refer to string literals, which live as long as the program,
// so a row can be copied without owning anything.
struct Entry {
    const char* table;
    const char* caption;
    // Unique only within its family: CO, for instance, marks both costs and vendor contacts, so a
    // code means nothing without the family number.
    const char* code;
    const char* key;
    // Not the row's position. Within a family it rises by one, but it starts at 1, 2 or 13: the
    // contracts rows carry 2 to 11 at indexes 0 to 9.
    std::int16_t order;
};

// The window and parent values are held once here and copied into the TableInfo of every row in
// the family.
struct Family {
    std::int32_t window;
    const char* parentKey;
    // Empty for clients and vendors, the same two families whose owner is false. It need not name
    // one of the family's own rows: the financial family points to contracts, which it does not
    // list.
    const char* parentTable;
    bool owner;
    std::vector<Entry> entries;
};

// The position in this list is the family number, and it follows ModuleNumber, not WindowNumber:
// clients sit at index 0 while their window is 6. Moving or inserting a family shifts the numbers,
// so the list and the enum must change together.
const std::vector<Family>& families()
{
    // A function-local static is built on the first call, so it is ready even for a caller that
    // runs during static initialization.
    static const std::vector<Family> f = {
        {WinClient,
         "client_number",
         "",
         false,
         {{"clients", "Clients", "CL", "client_number", 2},
          {"client_contacts", "Client Contacts", "CO", "contact_number", 3}}},
        {WinCBAnalysis,
         "cba_number",
         "cost_benefit_risk_analysis",
         true,
         {{"cost_benefit_risk_analysis", "CB/RA", "CB", "cba_number", 1},
          {"costs", "Costs", "CO", "cost_number", 2},
          {"benefits", "Benefits", "BE", "benefit_number", 3}}},
        {WinContracts,
         "contract_number",
         "contracts",
         true,
         {{"contracts", "Contract Information", "CO", "contract_number", 2},
          {"contract_dates", "Contract Dates", "DT", "contract_number", 3},
          {"contract_actions", "Contract Actions", "AC", "action_number", 4},
          {"contract_coordination_approval", "Contract Coordination/Approvals", "AP", "record_no",
           5},
          {"contract_flags", "Contract Flags", "FL", "flag_number", 6},
          {"contract_notes", "Contract Notes", "NO", "note_number", 7},
          {"contract_reviews", "Contract Reviews", "RV", "review_no", 8},
          {"contract_status", "Contract Status", "ST", "status_record_no", 9},
          {"contract_reporting_plan", "Contract Reporting Plan", "RP", "report_plan_no", 10},
          {"contract_reports", "Contract Reports", "RE", "report_number", 11}}},
        {WinVendor,
         "vendor_number",
         "",
         false,
         {{"vendors", "Vendors", "VE", "vendor_number", 1},
          {"vendor_contacts", "Vendor Contacts", "CO", "contact_no", 2},
          {"vendor_services", "Vendor Services", "SE", "service_record_no", 3},
          {"vendor_products", "Vendor Products", "PR", "product_record_no", 4},
          {"vendor_history", "Vendor History", "HI", "report_number", 5},
          {"vendor_qualifications", "Vendor Qualifications", "QU", "qual_record_no", 6}}},
        {WinProposal,
         "proposal_number",
         "proposals",
         true,
         {{"proposals", "Proposals", "PR", "proposal_number", 1},
          {"proposal_clauses", "Proposal Clauses", "CL", "line_number", 2},
          {"proposal_status", "Proposal Status", "ST", "status_record_no", 3},
          {"proposal_notes", "Proposal Notes", "NO", "note_number", 4},
          {"proposal_mailing", "Proposal Mailing", "MA", "mailing_number", 5},
          {"ad_tracking", "Proposal Ad Trackings", "AD", "ad_number", 6},
          {"proposal_coordination_approval", "Proposal Coordination/Approvals", "CO",
           "coord_record_no", 7},
          {"proposal_requirements", "Proposal Requirements", "RE", "requirement_no", 8},
          {"proposal_scoring", "Proposal Scoring", "SC", "vendor_number", 9}}},
        {WinProjects,
         "project_number",
         "projects",
         true,
         {{"projects", "Projects", "PJ", "project_number", 13}}},
        {WinContractFinancial,
         "contract_number",
         "contracts",
         true,
         {{"contract_financial_info", "Financial Information", "FI", "record_key", 2},
          {"payments", "Payments", "PA", "payment_number", 3},
          {"encumbrances", "Encumbrances", "EN", "encumbrance_number", 4},
          {"equipment_materials_purchase", "Equipment + Materials Purchase", "EQ", "purchase_order",
           5},
          {"funds_recoup", "Funds Recoup", "FU", "recoup_record_number", 6},
          {"contract_budget", "Financial Budgets", "BU", "line_number", 7},
          {"contract_budget_detail", "Financial Budget Details", "BD", "detail_number", 8}}},
        {WinContractContractors,
         "contract_number",
         "contracts",
         true,
         {{"contract_contacts", "Contract Contacts", "CT", "contact_no", 2},
          {"subcontractors", "Subcontractors", "SU", "vendor_number", 3},
          {"contract_deliverables", "Deliverables", "DE", "deliverable_number", 4},
          {"performance_evaluations", "Performance Evaluations", "PE", "evaluation_no", 5},
          {"protests_issues", "Protests/Issues", "PR", "issue_number", 6},
          {"contract_clients", "Contract Clients", "CL", "client_number", 7},
          {"contract_billing", "Client Billings", "BI", "record_number", 8}}},
        {WinContractLegal,
         "contract_number",
         "contracts",
         true,
         {{"amendments", "Amendments", "AM", "amendment_number", 2},
          {"contract_clauses", "Contract Clauses", "CL", "line_number", 3},
          {"compliance_req_tracking", "Compliance Requirement Tracking", "RT", "requirement_number",
           4},
          {"performance_bond", "Performance Bonds", "PE", "bond_key", 5},
          {"waivers_exemptions_exceptions", "Waiver Exemptions/Exceptions", "WA", "item_number",
           6}}},
    };
    return f;
}

} // namespace

std::int16_t GetTableCount(std::int32_t family)
{
    if (family < 0 || family >= std::int32_t(families().size()))
        return 0;
    // Relies on each family having at least one row. Clients have two rows and give 1; projects
    // have one row and give 0, the same answer as an unknown family, so 0 cannot be used to tell
    // the two apart.
    return std::int16_t(families()[family].entries.size() - 1);
}

bool GetModuleTables(std::int32_t family, std::vector<TableInfo>& tables, bool& ownerFlag)
{
    if (family < 0 || family >= std::int32_t(families().size()))
        return false;
    const Family& f = families()[family];
    // Set before the rows are copied, so a call that fails on a short list has still changed the
    // flag.
    ownerFlag = f.owner;
    for (std::size_t i = 0; i < f.entries.size(); ++i) {
        // The vector is never resized here. Slots beyond the family's last row keep their old
        // contents, so a caller that reuses a larger vector must go by GetTableCount and not by
        // the vector's size.
        if (i >= tables.size())
            return false;
        const Entry& e = f.entries[i];
        tables[i] = MakeTableInfo(e.table, e.caption, e.code, e.key, e.order, f.window, f.parentKey,
                                  f.parentTable);
    }
    return true;
}

TableInfo MakeTableInfo(const QString& table, const QString& caption, const QString& code,
                        const QString& keyField, std::int16_t order, std::int32_t windowNumber,
                        const QString& parentKey, const QString& parentTable)
{
    TableInfo t;
    t.TableName = table;
    t.Caption = caption;
    // Cuts or pads to keep the two-character rule: "ABC" becomes "AB", "A" becomes "A" and a
    // space, and an empty code becomes two spaces.
    t.PageCode = code.left(2).leftJustified(2, QLatin1Char(' '));
    t.KeyField = keyField;
    t.ParentKey = parentKey;
    t.ParentTable = parentTable;
    t.Order = order;
    t.WindowNumber = windowNumber;
    return t;
}

} // namespace qv
