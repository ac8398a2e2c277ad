// The fifteen kinds of contract sub-record that the contract record prints
// under the contract's own fields, each a table that one function expands
// into a layout (RecordBlock.cpp).

#include "RecordBlock.h"

namespace qv::reports
{

namespace
{

// Date format for the rows below, month first: 5 March 2024 reads 03/05/2024. It is given as the
// third value of a pair.
const char* const kDate = "mm/dd/yyyy";
// Amounts with a dollar sign, grouped thousands and two decimals: 1234.5 reads $1,234.50 and zero
// reads $0.00.
const char* const kMoney = "$#,##0.00";
// Whole numbers with grouped thousands: 1500 reads 1,500. The last place is a 0 rather than a #,
// so zero still shows as 0.
const char* const kCount = "#,##0";
// Ten digits with the first three in brackets: 5550100123 reads (555) 010-0123. Extensions are
// separate fields and are not part of the pattern.
const char* const kPhone = "(000) 000-0000";

// Builds the table of sub-record kinds. An entry gives the layout's name, the control's name, the
// caption and field of the heading, the statement, a column name and the rows to print. The
// heading field may be an alias: subcontractors are headed by VendorTitle, while the column after
// the statement is the stored vendor_number. Each statement stops right after "contract_number =
// ", because the number is known only when the contract record asks for the rows; text added
// behind that point would break it. A field used in the rows has to be selected under the same
// name or alias.
QList<RecordMember> members()
{
    // The order here is the order on paper, since ContractRecordLayout stacks the kinds as it
    // walks the list. The control name must stay unique, because that is how a statement is found
    // again. Stored codes are looked up in subselects, so an unknown code leaves a null and keeps
    // the row. The {user} marks are not SQL and have to be replaced before a statement runs. The
    // number given to BoxAround matches the rows of dates that follow it: 5 for amendments, 3 for
    // bonds, 4 for actions. A row added to or taken from such a box changes that number.
    return {
        {"arContractRecord_1",
         "subAmendments",
         "Amendments - Number:",
         "amendment_number",
         "SELECT amendment_number, description, reason_for_amendment, amendment_date, (select "
         "fund_name from fund_code where amendments.fund_code = fund_code.fund_code) as FundCode, "
         "effective_date, remarks, amendment_amount, (select Lookup_Table.Description from "
         "Lookup_Table where amendments.status = Lookup_Table.record_no) as StatusLevel, (select "
         "Lookup_Table.Description from Lookup_Table where amendments.transaction_type = "
         "Lookup_Table.record_no) as TranType, account_number, (SELECT clients.organization_name "
         "FROM clients Where amendments.client_number = clients.client_number) as Organization, "
         "contact, budget_detail_line_no, (select period_name from accounting_periods where "
         "amendments.accounting_period = accounting_periods.accounting_period) as AccountPeriod, "
         "tickler_date, revised_award_amount, revised_cont_expire_date, (select "
         "Lookup_Table.Description from Lookup_Table where amendments.commodity_code = "
         "Lookup_Table.record_no) as CommodityCode, contact_phone, revised_plan_start_date, "
         "revised_plan_compl_date, contact_phone_extension, perf_period_extended_to, "
         "date_sent_to_contractor, date_cont_signed, contract_line_number, date_approved, (select "
         "Lookup_Table.Description from Lookup_Table where amendments.criticality_level = "
         "Lookup_Table.record_no) as CriticalLevel, (select Lookup_Table.Description from "
         "Lookup_Table where amendments.priority = Lookup_Table.record_no) as Prior, (select "
         "{user} from security where amendments.approved_by_id = user_id) as ApprovedByID, (SELECT "
         "policy  FROM doc_references Where doc_references.doc_reference = "
         "amendments.doc_reference) as docref, special_instructions, status_date, objectives, "
         "(select Lookup_Table.Description from Lookup_Table where amendments.risk_factor = "
         "Lookup_Table.record_no) as RiskFactor FROM amendments WHERE contract_number = ",
         "amendment_number",
         {Text("Amendment Description:", "description"),
          Text("Reason for Amendment:", "reason_for_amendment"),
          Pairs({{"Contract Line Number:", "contract_line_number", kCount},
                 {"Transaction Type:", "TranType"}}),
          Pairs({{"Budget Detail Line:", "budget_detail_line_no", kCount},
                 {"Client:", "Organization"}}),
          Pairs({{"Approved By:", "ApprovedByID"}}),
          Pairs({{"Contact:", "contact"},
                 {"Contact Phone:", "contact_phone", kPhone},
                 {"Extension:", "contact_phone_extension"}}),
          Rule(),
          Pairs({{"Account Number:", "account_number"}, {"Accounting Period:", "AccountPeriod"}}),
          Pairs({{" Amendment Amount:", "amendment_amount", kMoney},
                 {"Revised Award Amount:", "revised_award_amount", kMoney}}),
          BoxAround(" Amendment Dates", 5),
          Pairs({{"Amendment Date:", "amendment_date", kDate},
                 {"Revised Contract Expiration:", "revised_cont_expire_date", kDate}}),
          Pairs({{"Effective Date:", "effective_date", kDate},
                 {"Revised Plan Start:", "revised_plan_start_date", kDate}}),
          Pairs({{"Date Approved:", "date_approved", kDate},
                 {"Revised Plan Completion:", "revised_plan_compl_date", kDate}}),
          Pairs({{"Sent to Contractor:", "date_sent_to_contractor", kDate},
                 {"Performance Period Extended To:", "perf_period_extended_to", kDate}}),
          Pairs({{"Contract Signed:", "date_cont_signed", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Doc. Reference:", "docref"}, {"Commodity Code:", "CommodityCode"}}),
          Pairs({{"Criticality Level:", "CriticalLevel"}, {"Risk Factor:", "RiskFactor"}}),
          Pairs({{"Priority:", "Prior"}, {"Fund Code:", "FundCode"}}),
          Pairs({{"Status:", "StatusLevel"}, {"Status Date:", "status_date", kDate}}),
          Rule(),
          Text("Remarks:", "remarks"),
          Text("Objectives:", "objectives"),
          Text("Special Instructions:", "special_instructions")}},

        {"arContractRecord_2",
         "subEncumbrances",
         "Encumbrances - Number:",
         "encumbrance_number",
         "SELECT encumbrance_number, encumbrance, amount, contact_name, contact_phone, "
         "contact_phone_extension, remarks, last_followup_date, (select Lookup_Table.Description "
         "from Lookup_Table where encumbrances.status = Lookup_Table.record_no) as StatusLevel, "
         "status_date, tickler_date, (select Lookup_Table.Description from Lookup_Table where "
         "encumbrances.criticality_level = Lookup_Table.record_no) as CriticalLevel FROM "
         "encumbrances WHERE contract_number = ",
         "encumbrance_number",
         {Text("Encumbrance:", "encumbrance"),
          Pairs({{"Amount:", "amount", kMoney}, {"Criticality Level:", "CriticalLevel"}}),
          Pairs({{"Contact Name:", "contact_name"},
                 {"Contact Phone:", "contact_phone", kPhone},
                 {"Extension:", "contact_phone_extension"}}),
          Pairs({{"Tickler Date:", "tickler_date", kDate},
                 {"Last Follow-Up Date:", "last_followup_date", kDate}}),
          Pairs({{"Status Date:", "status_date", kDate}, {"Status:", "StatusLevel"}}),
          Text("Remarks:", "remarks")}},

        {"arContractRecord_3",
         "subDeliverables",
         "Deliverables - Number:",
         "deliverable_number",
         "SELECT deliverable_number, deliverable, description, date_due, tickler_date, "
         "date_delivered, date_returned, date_redelivered, date_accepted, status_date, "
         "remarks,(select {user} from security where contract_deliverables.accepted_by_id = "
         "user_id) as AcceptedByID,(select Lookup_Table.Description from Lookup_Table where "
         "contract_deliverables.rating = Lookup_Table.record_no) as RatingLevel,(select "
         "Lookup_Table.Description from Lookup_Table where contract_deliverables.status = "
         "Lookup_Table.record_no) as StatusLevel FROM contract_deliverables WHERE contract_number "
         "= ",
         "deliverable_number",
         {Text("Deliverable:", "deliverable"), Text("Description:", "description"),
          Pairs({{"Date Delivered:", "date_delivered", kDate},
                 {"Date Returned:", "date_returned", kDate},
                 {"Date Redelivered:", "date_redelivered", kDate}}),
          Pairs({{"Date Due:", "date_due", kDate}, {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Status Date:", "status_date", kDate}, {"Status:", "StatusLevel"}}),
          Pairs({{"Date Accepted:", "date_accepted", kDate}, {"Accepted By:", "AcceptedByID"}}),
          Pairs({{"Rating:", "RatingLevel"}}), Text("Remarks:", "remarks")}},

        {"arContractRecord_4",
         "subWaivers",
         "Waivers / Exemptions / Exceptions - Item #",
         "item_number",
         "SELECT item_number, description,(select Lookup_Table.Description from Lookup_Table where "
         "waivers_exemptions_exceptions.item_type = Lookup_Table.record_no) as ItemType,(SELECT "
         "policy  FROM doc_references Where doc_references.doc_reference = "
         "waivers_exemptions_exceptions.doc_reference) as docref,effective_date, expiration_date, "
         "tickler_date, contact, contact_phone, contact_phone_ext, date_approved,(select {user} "
         "from security where waivers_exemptions_exceptions.approved_by_id = user_id) as "
         "ApprovedByID,(select Lookup_Table.Description from Lookup_Table where "
         "waivers_exemptions_exceptions.status = Lookup_Table.record_no) as "
         "StatusLevel,status_date, remarks FROM waivers_exemptions_exceptions WHERE "
         "contract_number = ",
         "item_number",
         {Text("Description:", "description"), Pairs({{"Item Type:", "ItemType"}}),
          Pairs({{"Contact Name:", "contact"},
                 {"Contact Phone:", "contact_phone", kPhone},
                 {"Extension:", "contact_phone_ext"}}),
          Pairs({{"Approved By:", "ApprovedByID"}, {"Date Approved:", "date_approved", kDate}}),
          Pairs({{"Effective Date:", "effective_date", kDate},
                 {"Expiration Date:", "expiration_date", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Status Date:", "status_date", kDate}, {"Status:", "StatusLevel"}}),
          Pairs({{"Doc. Reference:", "docref"}}), Text("Remarks:", "remarks")}},

        {"arContractRecord_5",
         "subSubcontractors",
         "Subcontractors - Vendor:                                 ",
         "VendorTitle",
         "SELECT vendor_number, (SELECT Vendors.Vendor_Name FROM vendors Where "
         "vendors.vendor_number = subcontractors.vendor_number) as VendorTitle,work_description, "
         "date_started, date_completed,(select Lookup_Table.Description from Lookup_Table where "
         "subcontractors.rating = Lookup_Table.record_no) as RatingLevel,(select {user} from "
         "security where subcontractors.rating_by_id = user_id) as RatingByID,date_rated, "
         "tickler_date, remarks FROM subcontractors WHERE contract_number = ",
         "vendor_number",
         {Text("Work Description:", "work_description"),
          Pairs({{"Date Started:", "date_started", kDate},
                 {"Date Completed:", "date_completed", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Rated By:", "RatingByID"}}),
          Pairs({{"Date Rated:", "date_rated", kDate}, {"Rating:", "RatingLevel"}}),
          Text("Remarks:", "remarks")}},

        // The bond statement selects no remarks, so the bond block has no
        // remarks row.
        {"arContractRecord_6",
         "subPerformanceBonds",
         "Performance Bonds - Number:",
         "bond_key",
         "SELECT bond_key, bond_required, date_bond_required, date_bond_received, description, "
         "date_bond_returned, date_bond_renewed, date_bond_expires, bond_tickler_date, "
         "bond_number, (select Lookup_Table.Description from Lookup_Table where "
         "performance_bond.bond_type = Lookup_Table.record_no) as BondType, bond_issued_by FROM "
         "performance_bond WHERE contract_number = ",
         "bond_key",
         {Text("Description:", "description"),
          Pairs({{"Bond Number:", "bond_number"}, {"Bond Type:", "BondType"}}),
          CheckRow({"Bond Issued By:", "bond_issued_by"}, "Bond Required", "bond_required"),
          BoxAround(" Peformance Dates ", 3),
          Pairs({{"Date Bond Required:", "date_bond_required", kDate},
                 {"Date Bond Expired:", "date_bond_expires", kDate}}),
          Pairs({{"Date Bond Renewed:", "date_bond_renewed", kDate},
                 {"Date Bond Received:", "date_bond_received", kDate}}),
          Pairs({{"Date Bond Returned:", "date_bond_returned", kDate},
                 {"Tickler Date:", "bond_tickler_date", kDate}})}},

        {"arContractRecord_7",
         "subContractClauses",
         "Clauses - Line Number:",
         "line_number",
         "SELECT line_number, clause_keyword, added_clause_detail, remarks,(SELECT policy  FROM "
         "doc_references Where doc_references.doc_reference = contract_clauses.doc_reference) as "
         "docref FROM contract_clauses WHERE contract_number = ",
         "line_number",
         {Text("Clause Keyword:", "clause_keyword"), Text("Doc. Reference:", "docref"),
          Text("Remarks:", "remarks"), Text("Added Clause Detail:", "added_clause_detail")}},

        {"arContractRecord_8",
         "subContractStatus",
         "Status - Number:",
         "status_record_no",
         "SELECT status_record_no, status_date, (select Lookup_Table.Description from Lookup_Table "
         "where contract_status.status = Lookup_Table.record_no) as StatusLevel, remarks FROM "
         "contract_status WHERE contract_number = ",
         "status_record_no",
         {Pairs({{"Status Date:", "status_date", kDate}, {"Status:", "StatusLevel"}}),
          Text("Remarks:", "remarks")}},

        {"arContractRecord_9",
         "subContractActions",
         "Actions - Number:",
         "action_number",
         "SELECT action_number, action, effective_date, initiated_by, due_date, "
         "planned_start_date, planned_completion_date, actual_start_date, actual_completion_date, "
         "tickler_date,completed_by, contact, contact_phone, remarks, contract_line_number,(select "
         "Lookup_Table.Description from Lookup_Table where contract_actions.status = "
         "Lookup_Table.record_no) as StatusLevel,status_date, last_followup_date, "
         "contact_phone_extension, objectives, special_instructions, date_verified,(select "
         "Lookup_Table.Description from Lookup_Table where contract_actions.criticality_level = "
         "Lookup_Table.record_no) as CriticalLevel,(select Lookup_Table.Description from "
         "Lookup_Table where contract_actions.priority = Lookup_Table.record_no) as Prior,(SELECT "
         "policy  FROM doc_references Where doc_references.doc_reference = "
         "contract_actions.doc_reference) as docref,(select {user} from security where "
         "contract_actions.verified_by_id = user_id) as VerifiedBy,(select "
         "Lookup_Table.Description from Lookup_Table where contract_actions.rating = "
         "Lookup_Table.record_no) as RatingLevel FROM contract_actions WHERE contract_number = ",
         "action_number",
         {Text("Action:", "action"),
          Pairs({{"Contract Line Number:", "contract_line_number", kCount}}),
          Pairs({{"Initiated By:", "initiated_by"}}), Pairs({{"Completed By:", "completed_by"}}),
          Pairs({{"Verified By:", "VerifiedBy"}, {"Date Verified:", "date_verified", kDate}}),
          Pairs({{"Contact:", "contact"},
                 {"Contact Phone:", "contact_phone", kPhone},
                 {"Extension:", "contact_phone_extension"}}),
          Rule(), BoxAround(" Action Dates", 4),
          Pairs({{"Effective Date:", "effective_date", kDate},
                 {"Actual Start Date:", "actual_start_date", kDate}}),
          Pairs({{"Due Date:", "due_date", kDate},
                 {"Actual Completion:", "actual_completion_date", kDate}}),
          Pairs({{"Planned Start Date:", "planned_start_date", kDate},
                 {"Last Follow-Up Date:", "last_followup_date", kDate}}),
          Pairs({{"Planned Completion:", "planned_completion_date", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Doc. Reference:", "docref"}, {"Criticality Level:", "CriticalLevel"}}),
          Pairs({{"Priority:", "Prior"}, {"Rating:", "RatingLevel"}}),
          Pairs({{"Status:", "StatusLevel"}, {"Status Date:", "status_date", kDate}}), Rule(),
          Text("Remarks:", "remarks"), Text("Objectives:", "objectives"),
          Text("Special Instructions:", "special_instructions")}},

        {"arContractRecord_10",
         "subProtestIssues",
         "Protests / Issues - Number:",
         "issue_number",
         "SELECT issue_number, date_initiated, initiated_by, issue, venue_of_dispute, solution, "
         "date_due, date_resolved, tickler_date, contact, contact_phone, remarks, "
         "contract_line_number,(select {user} from security where protests_issues.approved_by_id = "
         "user_id) as ApprovedByID,(select Lookup_Table.Description from Lookup_Table where "
         "protests_issues.status = Lookup_Table.record_no) as StatusLevel,date_approved, "
         "status_date, last_followup_date, contact_phone_extension,(select "
         "Lookup_Table.Description from Lookup_Table where protests_issues.criticality_level = "
         "Lookup_Table.record_no) as CriticalLevel,(SELECT policy  FROM doc_references Where "
         "doc_references.doc_reference = protests_issues.doc_reference) as docref,objectives, "
         "special_instructions FROM protests_issues WHERE contract_number = ",
         "issue_number",
         {Text("Venue of Dispute:", "venue_of_dispute"), Text("Issue:", "issue"),
          Text("Solution:", "solution"), Rule(),
          Pairs({{"Contract Line Number:", "contract_line_number", kCount}}),
          Pairs({{"Date Initiated:", "date_initiated", kDate}, {"Initiated By:", "initiated_by"}}),
          Pairs({{"Date Approved:", "date_approved", kDate}, {"Approved By:", "ApprovedByID"}}),
          Pairs({{"Date Due:", "date_due", kDate}, {"Date Resolved:", "date_resolved", kDate}}),
          Pairs({{"Last Follow-Up Date:", "last_followup_date", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Contact:", "contact"},
                 {"Contact Phone:", "contact_phone", kPhone},
                 {"Extension:", "contact_phone_extension"}}),
          Rule(), Pairs({{"Doc. Reference:", "docref"}, {"Criticality Level:", "CriticalLevel"}}),
          Pairs({{"Status:", "StatusLevel"}, {"Status Date:", "status_date", kDate}}), Rule(),
          Text("Remarks:", "remarks"), Text("Objectives:", "objectives"),
          Text("Special Instructions:", "special_instructions")}},

        {"arContractRecord_11",
         "subContractReviews",
         "Reviews - Number:",
         "review_no",
         "SELECT review_no, review_date, next_review_due, tickler_date, findings,(select "
         "Lookup_Table.Description from Lookup_Table where contract_reviews.review_type = "
         "Lookup_Table.record_no) as ReviewType,(select {user} from security where "
         "contract_reviews.review_by_id = user_id) as ReviewedByID,(select "
         "Lookup_Table.Description from Lookup_Table where contract_reviews.rating = "
         "Lookup_Table.record_no) as RatingLevel,(select Lookup_Table.Description from "
         "Lookup_Table where contract_reviews.status = Lookup_Table.record_no) as "
         "StatusLevel,(SELECT policy  FROM doc_references Where doc_references.doc_reference = "
         "contract_reviews.doc_reference) as docref,remarks, status_date FROM contract_reviews "
         "WHERE contract_number = ",
         "review_no",
         {Pairs({{"Review Type:", "ReviewType"}}),
          Pairs({{"Review Date:", "review_date", kDate},
                 {"Next Review Due:", "next_review_due", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Reviewed By:", "ReviewedByID"}}), Text("Findings:", "findings"), Rule(),
          Pairs({{"Doc. Reference:", "docref"}, {"Rating:", "RatingLevel"}}),
          Pairs({{"Status:", "StatusLevel"}, {"Status Date:", "status_date", kDate}}),
          Text("Remarks:", "remarks")}},

        {"arContractRecord_12",
         "subContractApprovals",
         "Coordination / Approvals - Number:",
         "record_no",
         "SELECT record_no, date_sent, last_follow_up_date, description, date_received, "
         "tickler_date, date_due_back,(select Lookup_Table.Description from Lookup_Table where "
         "contract_coordination_approval.coord_type = Lookup_Table.record_no) as CoordType,(select "
         "{user} from security where contract_coordination_approval.coordinator_id = user_id) as "
         "CoordByID,(select {user} from security where contract_coordination_approval.approver_id "
         "= user_id) as ApprovedByID,(select office_name from offices where "
         "contract_coordination_approval.office = offices.office) as OfficeName,coord_date, "
         "apprv_date, remarks FROM contract_coordination_approval WHERE contract_number = ",
         "record_no",
         {Pairs({{"Coordination Type:", "CoordType"}}), Text("Description:", "description"),
          Pairs({{"Date Sent:", "date_sent", kDate},
                 {"Last Follow-Up:", "last_follow_up_date", kDate}}),
          Pairs({{"Date Received:", "date_received", kDate},
                 {"Date Due Back:", "date_due_back", kDate}}),
          Pairs({{"Coordination By:", "CoordByID"}, {"Coordination Date:", "coord_date", kDate}}),
          Pairs({{"Approval By:", "ApprovedByID"}, {"Approval Date:", "apprv_date", kDate}}),
          Pairs({{"Office:", "OfficeName"}, {"Tickler Date:", "tickler_date", kDate}}),
          Text("Remarks:", "remarks")}},

        {"arContractRecord_13",
         "subRequirementTracking",
         "Requirement Tracking - Number:",
         "requirement_number",
         "SELECT requirement_number, requirement, description,(SELECT policy  FROM doc_references "
         "Where doc_references.doc_reference = compliance_req_tracking.doc_reference) as "
         "docref,(select Lookup_Table.Description from Lookup_Table where "
         "compliance_req_tracking.rating = Lookup_Table.record_no) as RatingLevel,(select "
         "Lookup_Table.Description from Lookup_Table where compliance_req_tracking.status = "
         "Lookup_Table.record_no) as StatusLevel,status_date, due_date, tickler_date, "
         "date_completed,(select {user} from security where compliance_req_tracking.verified_by_id "
         "= user_id) as VerifiedByID,date_verified, remarks FROM compliance_req_tracking WHERE "
         "contract_number = ",
         "requirement_number",
         {Text("Requirement:", "requirement"), Text("Description:", "description"),
          Pairs({{"Doc. Reference:", "docref"}}),
          Pairs({{"Status Date:", "status_date", kDate}, {"Status:", "StatusLevel"}}),
          Pairs({{"Due Date:", "due_date", kDate}, {"Date Completed:", "date_completed", kDate}}),
          Pairs({{"Verified By:", "VerifiedByID"}}),
          Pairs({{"Date Verified:", "date_verified", kDate},
                 {"Tickler Date:", "tickler_date", kDate}}),
          Pairs({{"Rating:", "RatingLevel"}}), Text("Remarks:", "remarks")}},

        {"arContractRecord_14",
         "subPeformanceEvals",
         "Performance Evaluations - Number:",
         "evaluation_no",
         "SELECT evaluation_no, evaluation_date, findings,(select Lookup_Table.Description from "
         "Lookup_Table where performance_evaluations.evaluation_type = Lookup_Table.record_no) as "
         "EvalType,(select Lookup_Table.Description from Lookup_Table where "
         "performance_evaluations.rating = Lookup_Table.record_no) as RatingLevel,(select {user} "
         "from security where performance_evaluations.rated_by_id = user_id) as RatedByID,(SELECT "
         "policy  FROM doc_references Where doc_references.doc_reference = "
         "performance_evaluations.doc_reference) as docref,next_due, tickler_date, remarks FROM "
         "performance_evaluations WHERE contract_number = ",
         "evaluation_no",
         {Pairs({{"Evaluation Type:", "EvalType"}, {"Evaluation Date:", "evaluation_date", kDate}}),
          Text("Findings:", "findings"),
          Pairs({{"Rating:", "RatingLevel"}, {"Rated By:", "RatedByID"}}),
          Pairs({{"Doc. Reference:", "docref"}}),
          Pairs({{"Next Due:", "next_due", kDate}, {"Tickler Date:", "tickler_date", kDate}}),
          Text("Remarks:", "remarks")}},

        {"arContractRecord_15",
         "subFinancialInfo",
         "Financial Information - Number:",
         "record_key",
         "SELECT record_key, award_amount, terms, first_payment_amount, first_payment_due_date, "
         "final_payment_date,number_of_payments, scheduled_pmt_amount, (select "
         "Lookup_Table.Description from Lookup_Table where "
         "contract_financial_info.scheduled_pmt_frequency = Lookup_Table.record_no) as "
         "ScheduleFreq, final_payment_amount, special_pmt_arrangements,financial_tickler_date, "
         "record_date FROM contract_financial_info WHERE contract_number = ",
         "record_key",
         {Pairs(
              {{"Award Amount:", "award_amount", kMoney}, {"Record Date:", "record_date", kDate}}),
          Pairs({{"Number of Payments:", "number_of_payments", kCount},
                 {"Scheduled Payment Frequency:", "ScheduleFreq"}}),
          Pairs({{"Scheduled Payment Amount:", "scheduled_pmt_amount", kMoney}}),
          Pairs({{"First Payment Due:", "first_payment_due_date", kDate},
                 {"Final Payment Due:", "final_payment_date", kDate}}),
          Pairs({{"First Payment Amount:", "first_payment_amount"},
                 {"Final Payment Amount:", "final_payment_amount", kMoney}}),
          Text("Terms:", "terms"), Text("Special Arrangements:", "special_pmt_arrangements"),
          Pairs({{"Tickler Date:", "financial_tickler_date", kDate}})}},
    };
}

} // namespace

// Gives the one list of sub-record kinds. ContractRecordLayout uses it twice: to create a control
// and a layout per kind, and later, in its hook, to match a control's name to its statement.
// Because both go through this list, a kind added to the table gets its place on the page and its
// data without a change to that layout. Callers receive a const reference and must not try to
// alter the entries.
const QList<RecordMember>& RecordMembers()
{
    // Filled on the first call and kept until the program ends, which is what makes it valid to
    // return a reference. Without static the reference would point to a destroyed list, and the
    // whole table with its row lists would be built again whenever a nested report asks for its
    // statement.
    static const QList<RecordMember> list = members();
    return list;
}

} // namespace qv::reports
