/*
 * Turns the choices made in a report's criteria window into a RunnerPlan: the statement to run,
 * the properties the layout reads, and a message or question for the user. A plan that lacks a
 * required choice carries only a message and no statement. Where all criteria are optional and
 * none is given, the plan holds both the statement and a question to confirm. The statements for
 * sub-reports and a few helpers for titles and money amounts follow. Chosen values enter the SQL
 * through Sql::quote or Sql::checkedNumber, and column names only if they are found in a fixed
 * list.
 */
#include "ProposalReports.h"

#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/Dialect.h"
#include "core/database/Sql.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportRows.h"

#include <cmath>

namespace qv::reports
{

namespace
{

// The SQL expression for a user's name differs between databases, so the dialect supplies it. It
// is spliced into sub-queries on the security table as the selected column.
QString userName()
{
    return CurrentDialect().userName();
}

// The statement stays empty, so such a plan has nothing to run, only the message to show.
RunnerPlan missing(const QString& message, const QString& title)
{
    RunnerPlan p;
    p.message = message;
    p.messageTitle = title;
    return p;
}

RunnerPlan missingProposal()
{
    return missing(QStringLiteral("You must select a Proposal."),
                   QStringLiteral("Missing Proposal"));
}

// Sets only the question; the plan's statement is still completed by the caller and stands ready
// for a Yes.
void askAll(RunnerPlan& p, const QString& what)
{
    p.question =
        QStringLiteral("You have chosen to view all %1.\nPress Yes to continue or No to Cancel.")
            .arg(what);
    p.questionTitle = QStringLiteral("No Criteria Given");
}

// Joins conditions with " and ".
void addCondition(QString& conditions, const QString& condition)
{
    if (!conditions.isEmpty())
        conditions += QStringLiteral(" and ");
    conditions += condition;
}

// The statement's conditions, or with none the question whether every row
// is wanted; and at security level 1 only rows of the user's own and
// ownerless proposals, either way.
void addWhere(RunnerPlan& p, QString conditions, const QString& what, const Criteria& c,
              const QString& proposalColumn)
{
    // This test comes before the restriction to own proposals is added. A user at security level 1
    // who gave no criteria is therefore still asked, even though the statement does get a where
    // clause.
    if (conditions.trimmed().isEmpty()) {
        askAll(p, what);
        conditions.clear();
    }
    // An empty text means that no restriction applies. Otherwise it is joined to the user's
    // conditions or stands alone as the whole where clause.
    if (const QString own = OwnProposalsOnly(c, proposalColumn); !own.isEmpty())
        addCondition(conditions, own);
    if (!conditions.isEmpty())
        p.sql += QStringLiteral(" where ") + conditions;
}

} // namespace

// The date range is the only criterion. Without one the condition stays empty and addWhere raises
// the question about viewing everything. The location's description is looked up in a sub-query,
// so an advertisement whose location has no entry still appears, with an empty description.
RunnerPlan AdTrackingPlan(const Criteria& c, const QDate& today)
{
    RunnerPlan p;
    QString condition;
    if (const auto range = DateFilterRange(c, today))
        condition = DateCondition(QStringLiteral("date_placed"), *range);
    p.sql = QStringLiteral(
        "SELECT placement_location, (SELECT Lookup_Table.Description FROM Lookup_Table Where "
        "ad_tracking.placement_location= Lookup_Table.record_no) as AdLocation, proposal_number, "
        "date_placed, ad_cost, no_of_inquiries, no_bids_generated FROM ad_tracking ");
    addWhere(p, condition, QStringLiteral("Proposal Records"), c,
             QStringLiteral("ad_tracking.proposal_number"));
    // Added after addWhere, because the order has to follow the where clause. Sorting by location
    // first keeps the rows of one location together.
    p.sql += QStringLiteral(" ORDER BY ad_tracking.placement_location, ad_tracking.date_placed");
    return p;
}

// Takes the proposal type from key 0, the sort column from key 1 and the kind of date from key 2;
// the owner flag limits the list to proposals of the given user. Each is optional and they are
// joined with " and ".
RunnerPlan MasterProposalPlan(const Criteria& c, const QDate& today, const QString& user)
{
    RunnerPlan p;
    QString conditions;
    if (!c.key(0).isEmpty())
        addCondition(conditions, QStringLiteral(" proposal_type = ") +
                                     Sql::checkedNumber(c.key(0)) + QLatin1Char(' '));
    // The date kind and the sort column are column names: only those of the
    // window's lists are taken.
    static const QStringList dateKinds = {
        "effective_date",     "bid_opening_date",        "closing_date",
        "planned_award_date", "award_notification_date", "acceptance_date",
        "selection_date",     "expiration_date",         "date_approved"};
    // A kind that is not in the list drops the date range without a message. If nothing else was
    // chosen, the user is then asked about viewing all records.
    const QString kind = c.key(2);
    if (dateKinds.contains(kind))
        if (const auto range = DateFilterRange(c, today))
            addCondition(conditions, DateCondition(kind, *range));
    if (c.owner)
        addCondition(conditions,
                     QStringLiteral(" owner_id = ") + Sql::quote(user) + QLatin1Char(' '));
    p.sql = QStringLiteral(
        "select proposal_number, title, project_number, (SELECT clients.organization_name FROM "
        "clients Where proposals.client_number = clients.client_number) as Organization, (SELECT "
        "Lookup_Table.Description FROM Lookup_Table Where proposals.proposal_type = "
        "lookup_table.record_no) as ProposalType, effective_date, bid_opening_date, closing_date, "
        "planned_award_date, award_notification_date, acceptance_date , selection_date, "
        "expiration_date from proposals ");
    addWhere(p, conditions, QStringLiteral("Proposal Records"), c,
             QStringLiteral("proposals.proposal_number"));
    // The first eight date kinds are the ones in the select list; date_approved is last because it
    // can be filtered on but not sorted by. A new kind that may be sorted by has to go before it,
    // and the count of 8 must rise with it. An unknown sort column leaves the statement without an
    // order.
    static const QStringList sorts = QStringList{"proposal_number"} + dateKinds.mid(0, 8);
    if (sorts.contains(c.key(1)))
        p.sql += QStringLiteral(" order by ") + c.key(1);
    return p;
}

// Joins the mailings of one proposal to the proposal itself, so there is a row for each mailing,
// and vendor_selected is repeated on each of them for comparison with the row's vendor_number. A
// proposal without mailings gives no rows.
RunnerPlan ProposalResultsPlan(const Criteria& c)
{
    const QString proposal = c.key(0);
    if (proposal.isEmpty())
        return missingProposal();
    RunnerPlan p;
    p.sql = QStringLiteral(
                "SELECT proposal_mailing.proposal_number, proposal_mailing.vendor_number, (SELECT "
                "Vendors.Vendor_Name FROM vendors Where vendors.vendor_number = "
                "proposal_mailing.vendor_number) as VendorName, proposal_mailing.date_mailed, "
                "proposal_mailing.date_received, proposal_mailing.finalist_selection, "
                "proposals.vendor_selected From proposals, proposal_mailing Where "
                "proposals.proposal_number = proposal_mailing.proposal_number AND "
                "proposal_mailing.proposal_number = ") +
            Sql::quote(proposal) + QStringLiteral(" ORDER BY proposal_mailing.proposal_number");
    // The number is also passed as a property, so it is at hand even when the statement returns no
    // rows.
    p.properties[QStringLiteral("ProposalNumber")] = proposal;
    return p;
}

// A row is one requirement scored for one vendor. The join runs through requirement_no, so a
// requirement that has no scoring yet does not appear. Descriptions come from sub-queries, which
// give null instead of dropping the row when a code has no entry.
RunnerPlan ProposalScoresheetPlan(const Criteria& c)
{
    const QString proposal = c.key(0);
    if (proposal.isEmpty())
        return missingProposal();
    RunnerPlan p;
    p.sql = QStringLiteral(
                "SELECT proposal_requirements.proposal_number, proposal_scoring.vendor_number, "
                "(SELECT Vendors.Vendor_Name FROM vendors Where vendors.vendor_number = "
                "proposal_scoring.vendor_number) as VendorName, (SELECT Lookup_Table.Description "
                "FROM Lookup_Table Where proposal_requirements.factor= Lookup_Table.record_no) as "
                "Factor, (SELECT Lookup_Table.Description FROM Lookup_Table Where "
                "proposal_requirements.category= Lookup_Table.record_no) as Category, "
                "proposal_scoring.met_format_requirements, proposal_scoring.met_qualifications, "
                "proposal_scoring.points_given, proposal_scoring.proposed_cost, (select ") +
            userName() +
            QStringLiteral(
                " from security where proposal_scoring.scored_by_id = user_id) as ScoredBy, "
                "(SELECT Lookup_Table.Description FROM Lookup_Table Where proposal_scoring.rating "
                "= Lookup_Table.record_no) as Rating FROM proposal_requirements, proposal_scoring "
                "WHERE proposal_requirements.requirement_no = proposal_scoring.requirement_no AND "
                "proposal_requirements.proposal_number = ") +
            Sql::quote(proposal) + QStringLiteral(" ORDER BY proposal_scoring.vendor_number");
    static const QStringList sorts = {"proposal_requirements.category",
                                      "proposal_requirements.factor",
                                      "proposal_requirements.requirement_no"};
    // The statement already ends in an order by vendor, so the chosen column is added after a
    // comma as the second key: "... ORDER BY proposal_scoring.vendor_number,
    // proposal_requirements.factor". That keeps each vendor's rows together whatever is chosen.
    // Anything outside the list is ignored.
    if (sorts.contains(c.key(1)))
        p.sql += QStringLiteral(", ") + c.key(1);
    return p;
}

// The aliases, such as Organization, docref, OwnerID and VendorSelected, are the field names of
// the grid in ProposalDetailLayout; renaming one here leaves its field there without a column.
// Each code is resolved in a sub-query of its own, so a proposal without a vendor, an approver or
// a reference still gives its row.
RunnerPlan ProposalDetailPlan(const Criteria& c)
{
    const QString proposal = c.key(0);
    if (proposal.isEmpty())
        return missingProposal();
    RunnerPlan p;
    p.sql =
        QStringLiteral(
            "SELECT proposal_number, title, description, project_number, effective_date, "
            "closing_date, bid_opening_date, tickler_date, planned_award_date, "
            "award_notification_date, selection_date, (SELECT Vendors.Vendor_Name FROM vendors "
            "Where vendors.vendor_number = proposals.vendor_selected) as VendorSelected, (SELECT "
            "clients.organization_name FROM clients Where proposals.client_number = "
            "clients.client_number) as Organization, (SELECT Lookup_Table.Description FROM "
            "Lookup_Table Where proposals.proposal_type = lookup_table.record_no) as "
            "ProposalType, (select ") +
        userName() +
        QStringLiteral(
            " from security where proposals.approved_by_id = user_id) as ApprovedBy, (select ") +
        userName() +
        QStringLiteral(
            " from security where proposals.owner_id = user_id) as OwnerID, (SELECT policy  FROM "
            "doc_references Where doc_references.doc_reference = proposals.doc_reference) as "
            "docref, person_notified, expiration_date, notification_method, contact, "
            "acceptance_date, remarks, contact_phone, contact_phone_extension, date_approved, "
            "special_instructions From proposals Where proposals.proposal_number = ") +
        Sql::quote(proposal) + QStringLiteral(" ORDER BY proposals.proposal_number");
    // The sub-report hook of ProposalDetailLayout reads this property to build the statements of
    // the four lists. Without it they would ask for an empty proposal number.
    p.properties[QStringLiteral("ProposalNumber")] = proposal;
    return p;
}

// The analysis number is a numeric key, so it goes through checkedNumber and stands in the
// statement without quotes, unlike the proposal numbers elsewhere, which are quoted text.
RunnerPlan CostBenefitPlan(const Criteria& c)
{
    const QString key = c.key(0);
    if (key.isEmpty())
        return missing(QStringLiteral("You must select a Cost-Benefit/Risk Analysis."),
                       QStringLiteral("Missing CBA"));
    RunnerPlan p;
    const QString number = Sql::checkedNumber(key);
    p.sql =
        QStringLiteral("SELECT CBA_number, description, analysis_date, completion_date, (select ") +
        userName() +
        QStringLiteral(
            " from security where cost_benefit_risk_analysis.analyst_id = user_id) as "
            "AnalystID, (SELECT policy  FROM doc_references Where doc_references.doc_reference "
            "= cost_benefit_risk_analysis.doc_reference) as docref, specific_risks, "
            "risk_work_around, limitations, limitation_work_around From "
            "cost_benefit_risk_analysis Where cost_benefit_risk_analysis.CBA_number = ") +
        number;
    // Stored as a 64-bit number, the type that the statements for costs and benefits take.
    p.properties[QStringLiteral("CBA")] = number.toLongLong();
    return p;
}

// The proposal in key 0 is required, the vendor in key 1 is optional. Without a vendor the
// proposals of all vendors are listed, ordered by bid date.
RunnerPlan VendorProposalPlan(const Criteria& c)
{
    QString vendor;
    // Starts with " and " because it is always appended to the condition on the proposal number,
    // which is there in every statement this method builds.
    if (!c.key(1).isEmpty())
        vendor = QStringLiteral(" and vendor_number = ") + Sql::checkedNumber(c.key(1));
    const QString proposal = c.key(0);
    if (proposal.isEmpty())
        return missingProposal();
    RunnerPlan p;
    p.sql =
        QStringLiteral(
            "SELECT vendor_number, vendor_proposals.proposal_number, title, project_number, "
            "bid_date, company_information, contact_information, special_certifications_license, "
            "pas_present_relationsip, vendor_experience, management_approach, technical_approach, "
            "project_team, subcontractors, vendor_references, related_info FROM "
            "vendor_proposals, proposals WHERE vendor_proposals.proposal_number = "
            "proposals.proposal_number and vendor_proposals.proposal_number = ") +
        Sql::quote(proposal) + QLatin1Char(' ') + vendor + QStringLiteral(" ORDER BY bid_date");
    p.properties[QStringLiteral("ProposalNumber")] = proposal;
    // For this report the owner flag carries the choice to show the analysis and does not filter
    // by owner. It is handed on as 1 or 0.
    p.properties[QStringLiteral("ShowAnalysis")] = c.owner ? 1 : 0;
    return p;
}

// Proposal, office and kind of date come from keys 0, 1 and 2 and are all optional; with none of
// them the user is asked first. The proposal number is quoted as text, while the office is a
// number.
RunnerPlan ProposalCoordinationPlan(const Criteria& c, const QDate& today)
{
    RunnerPlan p;
    QString conditions;
    if (!c.key(0).isEmpty())
        conditions =
            QStringLiteral(" proposal_number = ") + Sql::quote(c.key(0)) + QLatin1Char(' ');
    const QString kind = c.key(2);
    // The kind is a column name and cannot be quoted as a value, so only these two are let
    // through. Any other kind leaves the date range unused.
    if (kind == QLatin1String("date_due_back") || kind == QLatin1String("apprv_date"))
        if (const auto range = DateFilterRange(c, today))
            addCondition(conditions, DateCondition(kind, *range));
    if (!c.key(1).isEmpty())
        addCondition(conditions, QStringLiteral(" office = ") + Sql::checkedNumber(c.key(1)) +
                                     QLatin1Char(' '));
    p.sql =
        QStringLiteral(
            "SELECT proposal_number, office, coord_type, date_sent, date_due_back, tickler_date, "
            "date_received, coord_date, (SELECT Lookup_Table.Description FROM Lookup_Table "
            "Where proposal_coordination_approval.coord_type= Lookup_Table.record_no) as "
            "CoordType, (select ") +
        userName() +
        QStringLiteral(" from security where proposal_coordination_approval.coordinator_id = "
                       "user_id) as CoordID, (select ") +
        userName() +
        QStringLiteral(" from security where proposal_coordination_approval.approver_id = "
                       "user_id) as ApprvID, apprv_date, last_followup_date FROM "
                       "proposal_coordination_approval");
    addWhere(p, conditions, QStringLiteral("Proposal Coordination and Approvals"), c,
             QStringLiteral("proposal_coordination_approval.proposal_number"));
    // Rows of several proposals: each proposal gets its own bar, so the
    // proposal comes first in the order.
    p.sql += QStringLiteral(" ORDER BY proposal_coordination_approval.proposal_number, "
                            "proposal_coordination_approval.office, "
                            "proposal_coordination_approval.coord_type, "
                            "proposal_coordination_approval.last_followup_date");
    // Here the owner flag means the opposite of a report: IsReport is true when the flag is not
    // set.
    p.properties[QStringLiteral("IsReport")] = !c.owner;
    return p;
}

// Keys 0 to 3 filter the vendor's own columns, entries 4 and 5 its products, 6 and 7 its services;
// checks 1 and 2 filter on flags, and check 0 only switches the contacts on. It does not use
// addWhere, as there is no proposal column to which a restriction to own proposals could apply.
// The value calls give an empty text or false for an entry that is not there.
RunnerPlan MasterVendorPlan(const Criteria& c)
{
    RunnerPlan p;
    QString conditions;
    if (!c.key(0).isEmpty())
        addCondition(conditions, QStringLiteral(" vendors.vendor_number = ") +
                                     Sql::checkedNumber(c.key(0)) + QLatin1Char(' '));
    if (!c.key(1).isEmpty())
        addCondition(conditions, QStringLiteral(" vendor_type = ") + Sql::checkedNumber(c.key(1)) +
                                     QLatin1Char(' '));
    if (!c.key(2).isEmpty())
        addCondition(conditions, QStringLiteral(" organization_type = ") +
                                     Sql::checkedNumber(c.key(2)) + QLatin1Char(' '));
    if (!c.key(3).isEmpty())
        addCondition(conditions, QStringLiteral(" status = ") + Sql::checkedNumber(c.key(3)) +
                                     QLatin1Char(' '));
    // Products win over services. A vendor with several matching products or
    // services is listed once: they are matched in a sub-query.
    QString match;
    // Trimming serves only to detect blank input; the name itself is compared as typed, spaces
    // included.
    const QString product = c.texts.value(4);
    if (!product.trimmed().isEmpty())
        match = QStringLiteral(" product_name = ") + Sql::quote(product) + QLatin1Char(' ');
    if (!c.key(5).isEmpty())
        addCondition(match, QStringLiteral(" product_type = ") + Sql::checkedNumber(c.key(5)) +
                                QLatin1Char(' '));
    // Name and type must match in the same product row, since both stand in one sub-query. For
    // product type 7 the condition reads "vendors.vendor_number IN (SELECT vendor_number FROM
    // vendor_products WHERE product_type = 7 )". With a product given, a service chosen as well is
    // not looked at.
    if (!match.isEmpty()) {
        addCondition(conditions,
                     QStringLiteral(" vendors.vendor_number IN (SELECT vendor_number FROM "
                                    "vendor_products WHERE ") +
                         match + QLatin1Char(')'));
    } else {
        // The match text is known to be empty in this branch, so it can be reused for the service.
        const QString service = c.texts.value(6);
        if (!service.trimmed().isEmpty())
            match = QStringLiteral(" service_name = ") + Sql::quote(service) + QLatin1Char(' ');
        if (!c.key(7).isEmpty())
            addCondition(match, QStringLiteral(" service_category = ") +
                                    Sql::checkedNumber(c.key(7)) + QLatin1Char(' '));
        if (!match.isEmpty())
            addCondition(conditions,
                         QStringLiteral(" vendors.vendor_number IN (SELECT vendor_number "
                                        "FROM vendor_services WHERE ") +
                             match + QLatin1Char(')'));
    }
    if (c.checks.value(1))
        addCondition(conditions, QStringLiteral(" preferred_provider_list = '1'"));
    if (c.checks.value(2))
        addCondition(conditions, QStringLiteral(" prequalified = '1'"));
    p.sql = QStringLiteral(
        "select vendors.vendor_number, vendor_name, vendor_city,(SELECT Lookup_Table.Description "
        "FROM "
        "Lookup_Table Where vendors.vendor_state = lookup_table.record_no) as vendorstate, "
        "vendor_phone, vendor_fax, (SELECT Lookup_Table.Description FROM Lookup_Table Where "
        "vendors.status = lookup_table.record_no) as vendorstatus, url, e_mail, prequalified, "
        "preferred_provider_list, (SELECT Lookup_Table.Description FROM Lookup_Table Where "
        "vendors.vendor_type = lookup_table.record_no) as vendortype, (SELECT "
        "Lookup_Table.Description FROM Lookup_Table Where vendors.organization_type = "
        "lookup_table.record_no) as organizationtype, vendors.vendor_type , "
        "vendors.organization_type FROM vendors ");
    // Either the question is set or the where clause is added, never both, because nothing is
    // added to the conditions on the program's side.
    if (conditions.trimmed().isEmpty())
        askAll(p, QStringLiteral("Vendor Records"));
    else
        p.sql += QStringLiteral(" where ") + conditions;
    // Sorting by the two codes, not by their descriptions, keeps vendors of the same type and
    // organization type next to each other, with the names in order inside.
    p.sql +=
        QStringLiteral(" order by vendors.vendor_type, vendors.organization_type, vendor_name ");
    p.properties[QStringLiteral("ShowContact")] = c.checks.value(0);
    return p;
}

// Runs the scoresheet statement to choose the title. One row with empty or zero points is enough
// for "Proposal Scoresheet": points of 5 and 0 give that title, 5 and 8 give "Proposal
// Score/Selection Results". The results title is also what remains when there are no rows, no
// cursor or no points_given column.
QString ScoresheetTitle(const QString& sql)
{
    std::unique_ptr<Rows> rows = StatementRows(sql);
    int column = -1;
    // Compared without regard to case, as databases may report column names in upper or lower
    // case. The rows pointer is tested in both loops because it may be null.
    for (int i = 0; rows && i < rows->columnCount(); ++i)
        if (rows->columnName(i).compare(QLatin1String("points_given"), Qt::CaseInsensitive) == 0)
            column = i;
    for (; rows && column >= 0 && !rows->atEnd(); rows->next()) {
        const QString points = rows->value(column).toString().trimmed();
        bool ok = false;
        const double n = points.toDouble(&ok);
        // Text that is not a number counts as given points, since only a successful conversion to
        // 0 is taken as not scored.
        if (points.isEmpty() || (ok && n == 0))
            return QStringLiteral("Proposal Scoresheet");
    }
    return QStringLiteral("Proposal Score/Selection Results");
}

// Whole cents can be added up without the drift of binary fractions. Rounding is needed in the
// conversion: 19.99 * 100.0 comes out slightly below 1999, and cutting it off would lose a cent.
// Null, invalid and non-numeric amounts count as 0.
qint64 Cents(const QVariant& amount)
{
    if (amount.isNull() || !amount.isValid())
        return 0;
    bool ok = false;
    const double v = amount.toDouble(&ok);
    return ok ? qint64(std::llround(v * 100.0)) : 0;
}

// The way back from Cents, to be used once the sum is complete: 1999 becomes 19.99 and is then
// formatted.
QString FormatCents(qint64 cents, const QString& format)
{
    return FormatValue(double(cents) / 100.0, format);
}

// Gives the rows for the list layout of the same number, and the selected names must match that
// layout's fields. Unlike ProposalDetailListLayout, which returns null for an unknown number,
// every value other than 1 to 3 gives the line items here.
QString ProposalDetailListStatement(int n, const QString& proposal)
{
    const QString q = Sql::quote(proposal);
    switch (n) {
    case 1:
        return QStringLiteral("SELECT line_number, added_clause_detail FROM proposal_clauses WHERE "
                              "proposal_number = ") +
               q + QStringLiteral(" ORDER BY proposal_clauses.line_number");
    // Notes, like the status rows below, come newest first, while clauses follow their line
    // number.
    case 2:
        return QStringLiteral(
                   "SELECT note, note_date FROM proposal_notes WHERE proposal_number = ") +
               q + QStringLiteral(" ORDER BY proposal_notes.note_date DESC");
    case 3:
        return QStringLiteral(
                   "SELECT status_date, (SELECT Lookup_Table.Description FROM Lookup_Table "
                   "Where proposal_status.status = lookup_table.record_no) as StatusLU, remarks "
                   "FROM proposal_status WHERE proposal_number = ") +
               q + QStringLiteral(" ORDER BY proposal_status.status_date DESC");
    default:
        // Category and type lead the order because the layout's groups break whenever the value
        // changes; unsorted rows would give the same group several headers and totals. Both are
        // selected twice, as the code to group by and as the description to show. The alias
        // standardno holds the standard item's name, not its number.
        return QStringLiteral(
                   "SELECT line_no, (SELECT standard_items.item_name  FROM standard_items Where "
                   "standard_items.standard_item_no = proposal_line_items.standard_item_no) as "
                   "standardno, item_name, quantity, (SELECT Lookup_Table.Description FROM "
                   "Lookup_Table Where proposal_line_items.unit_of_measure = "
                   "lookup_table.record_no) "
                   "as unitofmeasure, estimated_cost, estimated_completion_period, (SELECT "
                   "Lookup_Table.Description FROM Lookup_Table Where "
                   "proposal_line_items.completion_period_measure = lookup_table.record_no) as "
                   "completionperiod, item_category, item_type, (SELECT Lookup_Table.Description "
                   "FROM Lookup_Table Where proposal_line_items.item_category = "
                   "lookup_table.record_no) as itemcategory, (SELECT Lookup_Table.Description FROM "
                   "Lookup_Table Where proposal_line_items.item_type = lookup_table.record_no) as "
                   "itemtype FROM proposal_line_items WHERE proposal_number = ") +
               q +
               QStringLiteral(
                   " ORDER BY proposal_line_items.item_category, proposal_line_items.item_type, "
                   "proposal_line_items.line_no");
    }
}

// The number is a 64-bit integer, so what arg puts into the text can only be digits and a sign,
// and no quoting is needed.
QString CostBenefitCostsStatement(qint64 cba)
{
    return QStringLiteral(
               "select CBA_number, cost_number, item, cost, description from costs where "
               "CBA_number = %1 ORDER BY cost_number")
        .arg(cba);
}

// Needs both numbers, as it fetches the benefits that belong to one cost within one analysis. The
// first arg fills %1 with the analysis, the second %2 with the cost.
QString CostBenefitBenefitsStatement(qint64 cba, qint64 cost)
{
    return QStringLiteral(
               "select cost_number, benefit_number, description, benefit_amount from "
               "benefits where CBA_number = %1 and cost_number = %2 ORDER BY benefit_number")
        .arg(cba)
        .arg(cost);
}

QString VendorProposalBidsStatement(const QString& proposal, qint64 vendor)
{
    // Only this vendor's bids stand under its proposal.
    return QStringLiteral(
               "SELECT proposal_line_items.line_no, (SELECT standard_items.item_name  FROM "
               "standard_items Where standard_items.standard_item_no = "
               "proposal_line_items.standard_item_no) as standardno, item_name, quantity, (SELECT "
               "Lookup_Table.Description FROM Lookup_Table Where "
               "proposal_line_items.unit_of_measure "
               "= lookup_table.record_no) as unitofmeasure, estimated_cost,bid_amount, (SELECT "
               "Lookup_Table.Description FROM Lookup_Table Where "
               "proposal_line_items.completion_period_measure = lookup_table.record_no) as "
               "completionperiod, estimated_completion_period,proposed_completion_period from "
               "proposal_line_items, vendor_line_item_bid where "
               "proposal_line_items.proposal_number "
               "= vendor_line_item_bid.proposal_number and proposal_line_items.line_no = "
               "vendor_line_item_bid.line_no and vendor_line_item_bid.vendor_number = ") +
           QString::number(vendor) + QStringLiteral(" and proposal_line_items.proposal_number = ") +
           Sql::quote(proposal) + QStringLiteral(" Order by proposal_line_items.line_no");
}

// Sorting by contact type first keeps contacts of one type together, with the names in order
// within it.
QString VendorContactsStatement(qint64 vendor)
{
    return QStringLiteral(
               "SELECT name, phone, extension, fax, e_mail, contact_for, contact_type  FROM "
               "vendor_contacts  WHERE vendor_number = %1 ORDER BY vendor_contacts.contact_type, "
               "vendor_contacts.name")
        .arg(vendor);
}

} // namespace qv::reports
