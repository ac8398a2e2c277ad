/*
 * Prints the full record of one contract in portrait: a block with the contract's own fields, then
 * one nested report for each kind of sub-record. ContractRecordPlan selects the single contract
 * row and puts readable names in place of stored codes. The layout takes the nested reports from
 * RecordMembers, and its hook goes through that same list to find the statement for a control. The
 * contract number travels from the fetched row to that hook in the run's properties.
 */
#include "CompanyHeader.h"
#include "ContractReports.h"
#include "RecordBlock.h"
#include "core/database/Sql.h"
#include "reports/engine/ReportRun.h"

namespace qv::reports
{

namespace
{

// Passed as the third value of a pair; pairs without a third value name no format.
const char* const kDate = "mm/dd/yyyy";

// The rows of the contract's own block, from top to bottom. A name such as ContractType, DemoArea
// or Prior is an alias from ContractRecordPlan's statement, not a column of contracts, so a new
// row needs its field selected there too.
const QList<BlockRow>& headerRows()
{
    static const QList<BlockRow> rows = {
        Pairs({{"Contract Number:", "contract_number"}, {"Contract Type:", "ContractType"}}),
        Pairs({{"Contract Title:", "title"}, {"Project Number:", "project_number"}}),
        Text("Contract Description:", "contract_description"),
        Pairs({{"Job Number:", "job_number"}, {"Work Order #:", "work_order_number"}}),
        Pairs({{"Proposal Number:", "proposal_number"}, {"Vendor:", "VendorTitle"}}),
        Pairs({{"Supercedes Contract #", "supercedes_contract_no"},
               {"Sub-Contract of:", "sub_contract_of"}}),
        Text("Reason For Contract:", "reason_contracted"),
        Rule(),
        Pairs({{"Demographic Area:", "DemoArea"}, {"Doc. Reference:", "docref"}}),
        Pairs({{"Criticality Level:", "CriticalLevel"}, {"Risk Factor:", "RiskFactor"}}),
        Pairs({{"Priority:", "Prior"}}),
        Pairs({{"Rating:", "RatingLevel"},
               {"Rated By:", "Ratedby"},
               {"Date Rated:", "date_rated", kDate}}),
        Rule(),
        Pairs({{"File Location:", "file_location"}, {"Owner:", "OwnerID"}}),
        Pairs({{"Contract Manager:", "contract_manager"},
               {"Manager's Phone:", "contract_mgr_phone", "(000) 000-0000"},
               {"Extension:", "contract_mgr_phone_ext"}}),
        Rule(),
        Text("Special Instructions:", "special_instructions"),
        Text("Remarks:", "remarks"),
        Text("Work Arounds:", "limfac_work_arounds"),
        Text("Commitments:", "commitments"),
        Text("Certifications:", "certifications"),
        Text("Licenses:", "licenses"),
        Text("Objectives:", "objectives"),
        Text("Patents/Copyrights:", "patents_copyrights"),
        Text("Authorizations:", "authorizations"),
        Text("Flowdown Provisions:", "flowdown_provisions"),
        Text("Provisions:", "provisions"),
        Text("Obligations:", "obligations"),
        Text("Limitations:", "limitations"),
    };
    return rows;
}

// Common left edge of the title band, the field block and the nested reports.
constexpr int kIndent = 200;

} // namespace

std::shared_ptr<const Layout> ContractRecordLayout()
{
    static const std::shared_ptr<const Layout> layout = [] {
        auto l = std::make_shared<Layout>();
        l->name = QStringLiteral("arContractRecord");
        l->orientation = QPageLayout::Portrait;
        AddReportFrame(*l, QStringLiteral("Contract Record"));
        l->pageHeader.name = QStringLiteral("PageHeader");
        l->reportFooter.name = QStringLiteral("ReportFooter");

        Section& d = l->detail;
        d.name = QStringLiteral("Detail");
        // AddBand and AddBlockRows each return the position where the next part starts, so y has
        // to be handed on from one to the other. The band gets an empty field name because this
        // title is a caption alone.
        int y = AddBand(d, QStringLiteral("Contract Header Information"), QString(), kIndent, 60);
        // The extra 120 separates the block from the first nested report.
        y = AddBlockRows(d, headerRows(), kIndent, y) + 120;
        // The fifteen kinds of sub-record, one under the other; each reads
        // the contract's rows of its kind and takes no room without any.
        for (const RecordMember& m : RecordMembers()) {
            // Each control is 90 high and starts where the one before it ends. If y is 9000 on
            // entry, the first stands at 9000, the second at 9090 and the fifteenth at 10260.
            Control sub;
            sub.name = QLatin1String(m.control);
            sub.kind = ControlKind::SubReport;
            sub.left = kIndent;
            sub.top = y;
            sub.width = kRecordWidth;
            sub.height = 90;
            // Called once per kind, while this layout is being built; the result is then kept with
            // the shared layout.
            sub.subLayout = RecordMemberLayout(m);
            d.controls << sub;
            y += 90;
        }
        // Has to follow the loop: y is now the lower edge of the last nested report, so the detail
        // just encloses them all.
        d.height = y;

        // Keeps the number of the fetched contract for the nested reports, whose hook reads it
        // from the properties.
        l->hooks.fetch = [](ReportRun& run) {
            run.properties()[QStringLiteral("ContractNumber")] =
                run.value(QStringLiteral("contract_number")).toString();
        };
        l->hooks.subReport = [](ReportRun& run, Band&, const QString& control,
                                SubReportSource& source) {
            const QString number =
                run.properties().value(QStringLiteral("ContractNumber")).toString();
            // Finds the kind by its control name, without regard to case. The names in the list
            // are distinct, so one entry at most sets the statement; a control that is not in the
            // list leaves the source as it came.
            for (const RecordMember& m : RecordMembers())
                if (control.compare(QLatin1String(m.control), Qt::CaseInsensitive) == 0)
                    source.statement = RecordMemberStatement(m, number);
        };
        return l;
    }();
    return layout;
}

// Without a contract it returns only the message to show. Otherwise the statement selects by
// contract number alone and needs no sorting.
RunnerPlan ContractRecordPlan(const Criteria& criteria)
{
    RunnerPlan plan;
    const QString number = criteria.key(0);
    if (number.isEmpty()) {
        plan.message = QStringLiteral("You must select a Contract.");
        plan.messageTitle = QStringLiteral("Missing Contract");
        return plan;
    }
    plan.properties[QStringLiteral("ContractNumber")] = number;
    // WithUserNames is given the text with the {user} marks for the owner and the rater. The
    // contract number is appended to its result, so a number is never searched for such marks, and
    // the text has to end with the open comparison. The lookups are subselects: a code without a
    // match yields null and the contract still prints. Their aliases are the field names used in
    // headerRows.
    plan.sql =
        WithUserNames(QStringLiteral(
            "SELECT contract_number, project_number, title, (SELECT Vendors.Vendor_Name FROM "
            "vendors Where vendors.vendor_number = contracts.vendor_number) as VendorTitle, "
            "job_number, proposal_number, work_order_number, reason_contracted, (SELECT "
            "Lookup_Table.Description FROM Lookup_Table Where contracts.contract_type = "
            "lookup_table.record_no) as ContractType, "
            "supercedes_contract_no, contract_manager, contract_mgr_phone, contract_mgr_phone_ext, "
            "remarks, contract_description, "
            "(select area_name from demographic_areas where contracts.demographic_area = "
            "demographic_areas.demographic_area) as DemoArea, "
            "limfac_work_arounds, sub_contract_of, commitments, file_location, certifications, "
            "licenses, patents_copyrights, "
            "(SELECT policy  FROM doc_references Where doc_references.doc_reference = "
            "contracts.doc_reference) as docref, "
            "provisions, obligations, authorizations, flowdown_provisions, (select {user} from "
            "security where contracts.owner_id = user_id) as OwnerID, "
            "(select Lookup_Table.Description from Lookup_Table where contracts.rating = "
            "Lookup_Table.record_no) as RatingLevel, "
            "(select {user} from security where contracts.rated_by_id = user_id) as Ratedby, "
            "date_rated, "
            "(select Lookup_Table.Description from Lookup_Table where contracts.criticality_level "
            "= Lookup_Table.record_no) as CriticalLevel, "
            "(select Lookup_Table.Description from Lookup_Table where contracts.priority = "
            "Lookup_Table.record_no) as Prior, "
            "special_instructions, objectives, limitations, "
            "(select Lookup_Table.Description from Lookup_Table where contracts.risk_factor = "
            "Lookup_Table.record_no) as RiskFactor "
            "FROM contracts WHERE contract_number = ")) +
        Sql::quote(number);
    return plan;
}

} // namespace qv::reports
