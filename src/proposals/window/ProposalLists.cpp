// What the proposal window lists: the proposals under the root and, for each
// kind of sub-record, its statement, columns, rows and empty-list text.

#include "ProposalLists.h"

#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/ListFormats.h"

namespace qv
{

using records::CategoryRow;
using records::CategorySpec;
using records::CellText;
using records::CentredColumn;
using records::LeftColumn;
using records::ListColumn;
using records::ListDateCell;
using records::ListFlat;
using records::ListPhone;
using records::MakeCategory;
using records::RightColumn;

namespace
{

// One wording for the tree and the list, so that an unnamed record reads the same in both.
const QString kNewRecord = QStringLiteral("New Record");

// Tests for an empty string without trimming: text made up of spaces is passed through. A caller
// that wants such text to count as missing trims it first, as the coordination rows do.
QString orNewRecord(const QString& s)
{
    return s.isEmpty() ? kNewRecord : s;
}

QString amountCell(const QVariant& v)
{
    // A missing amount shows as a blank, which keeps it apart from a real zero, shown as "$0.00".
    if (v.isNull())
        return QStringLiteral(" ");
    // The English locale is fixed, so the figures do not follow the user's settings: 1234.5 always
    // shows as "$1,234.50".
    return QStringLiteral("$") + QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
}

QString yesNo(const QString& v)
{
    // Accepts both ways a flag may read, letter or digit, in either case: "y" and "1" both give
    // "Yes".
    const QString u = v.toUpper();
    if (u == QLatin1String("Y") || u == QLatin1String("1"))
        return QStringLiteral("Yes");
    if (u == QLatin1String("N") || u == QLatin1String("0"))
        return QStringLiteral("No");
    // An empty flag or any other text leaves the cell empty instead of claiming "No".
    return QString();
}

// A record known by a description that may be missing.
CategoryRow described(const records::CategoryValues& rs, int i)
{
    // Expects the record's key in column 0 of the statement and its description in column i. It
    // leaves subItems to the caller, which fills in the remaining list columns.
    CategoryRow row;
    row.treeKey = row.listKey = CellText(rs, 0);
    // The tree tests for null and trims the text; the list, on the next line, tests the text for
    // being empty and does not trim it.
    row.treeText = rs.value(i).isNull() ? kNewRecord : TextForm(rs.value(i)).trimmed();
    row.listText = orNewRecord(CellText(rs, i));
    return row;
}

// A line known by its number: the number in the list, the caption and the
// number on the tree ("Line #3").
CategoryRow numberedLine(const records::CategoryValues& rs, const QString& caption)
{
    // Relies on the statement selecting the line number first, since column 0 serves as key and as
    // text. The caption brings its own "#", as nothing is put between it and the number.
    CategoryRow row;
    row.treeKey = row.listKey = row.listText = CellText(rs, 0);
    row.treeText = caption + CellText(rs, 0);
    return row;
}

} // namespace

// Describes the top level of the tree: where the proposals come from, which values are read, when
// expired ones are included and how the list shows them.
records::ParentListSpec ProposalList()
{
    records::ParentListSpec l;
    l.rootKey = QStringLiteral("H");
    l.rootText = QStringLiteral("Proposals");
    l.viewCaption = QStringLiteral("Display Expired Proposals");
    // The outer join keeps proposals whose type is empty or no longer in lookup_table; an inner
    // join would drop them from the list.
    l.listFrom = QStringLiteral("proposals left outer join lookup_table on "
                                "proposals.proposal_type = lookup_table.record_no");
    // The first six values stand in the order of the six columns below; the seventh, the proposal
    // number again, has no column. Both joined tables have a description, so each is named with
    // its table.
    l.listValues = {
        QStringLiteral("proposal_number"),       QStringLiteral("title"),
        QStringLiteral("proposals.description"), QStringLiteral("contact"),
        QStringLiteral("contact_phone"),         QStringLiteral("lookup_table.description"),
        QStringLiteral("proposal_number")};
    // Takes the flag as an argument, so the condition can be built afresh for either state of the
    // expired view.
    l.listCondition = [](bool showExpired) {
        return records::ParentListCondition(QStringLiteral("proposals"),
                                            QStringLiteral("expiration_date"), showExpired, true);
    };
    l.listOrder = 1;
    l.treeCaption = 1;
    l.columns = {LeftColumn("Proposal #"),
                 LeftColumn("Title"),
                 records::ShownAs(LeftColumn("Description"), ListFlat),
                 LeftColumn("Contact"),
                 records::ShownAs(LeftColumn("Phone #"), ListPhone),
                 LeftColumn("Proposal Type")};
    l.emptyText = QStringLiteral("No Proposals");
    return l;
}

// The numbers are the pages' frame numbers, not those in their class names: ctlPR2 has frame 1 and
// ctlPR11 frame 10. Each statement ends in an open "proposal_number = " that still needs its
// value. The row functions read columns by position, so a change to a select list must be carried
// into the lambda below it.
CategorySpec ProposalCategory(int pageNumber)
{
    switch (pageNumber) {
    case 1:
        // The names in the last argument are the database expressions behind the list columns, one
        // for each and in the same order. This holds for every case here, so adding or moving a
        // column means changing both.
        return records::Listed(
            MakeCategory("Proposal Clauses",
                         "select line_number, clause_keyword from proposal_clauses where "
                         "proposal_number = ",
                         "line_number", {LeftColumn("Line #"), LeftColumn("Clause Keyword")},
                         "No Proposal Clauses",
                         [](const records::CategoryValues& rs) {
                             // The prefix matches the one the clauses page uses for its own tree
                             // caption, so an entry reads the same from either source.
                             CategoryRow row = numberedLine(rs, QStringLiteral("Line #"));
                             // The first list column is filled by listText; subItems start at the
                             // second. A row under n headings therefore brings n - 1 sub-items.
                             row.subItems = {CellText(rs, 1)};
                             return row;
                         }),
            {"line_number", "clause_keyword"});
    case 2:
        // The outer join keeps entries without a status. The status text comes from the look-up
        // table; the entry's own status column is selected last and not shown.
        return records::Listed(
            MakeCategory(
                "Proposal Status",
                "select status_record_no, status_date, description, remarks, status from "
                "proposal_status left outer join lookup_table on proposal_status.status = "
                "lookup_table.record_no where proposal_number = ",
                "status_record_no",
                {LeftColumn("Status"), AsDate(CentredColumn("Status Date")), LeftColumn("Remarks")},
                "No Proposal Status Information",
                [](const records::CategoryValues& rs) {
                    CategoryRow row;
                    row.treeKey = row.listKey = CellText(rs, 0);
                    const QString d = records::ListDateText(rs.value(1));
                    // The tree names an entry by its date, whereas the list leads with its status.
                    row.treeText = rs.value(1).isNull() ? kNewRecord : d;
                    // The status text appears only if the entry has both a date and a status; with
                    // either one null the list says "No Status".
                    row.listText = rs.value(1).isNull() || rs.value(2).isNull()
                                       ? QStringLiteral("No Status")
                                       : CellText(rs, 2);
                    row.subItems = {ListDateCell(rs.value(1)), ListFlat(CellText(rs, 3))};
                    return row;
                }),
            {"lookup_table.description", "status_date", "remarks"});
    case 3:
        return records::Listed(
            MakeCategory("Proposal Notes",
                         "select note_number, note_date, note from proposal_notes where "
                         "proposal_number = ",
                         "note_number", {AsDate(LeftColumn("Note Date")), LeftColumn("Note")},
                         "No Proposal Notes",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row;
                             row.treeKey = row.listKey = CellText(rs, 0);
                             // A note has no title, so its date identifies it in the tree and in
                             // the first list column alike.
                             row.treeText = rs.value(1).isNull()
                                                ? kNewRecord
                                                : records::ListDateText(rs.value(1));
                             row.listText = row.treeText;
                             row.subItems = {ListFlat(CellText(rs, 2))};
                             return row;
                         }),
            {"note_date", "note"});
    case 4:
        // The vendor's name comes from a subselect, which gives null when there is no such vendor;
        // the mailing is still listed, as "New Record". The same subselect is repeated in the last
        // argument, so the two must be kept alike.
        return records::Listed(
            MakeCategory(
                "Proposal Mailing",
                "select mailing_number, (select vendors.vendor_name from vendors where "
                "vendors.vendor_number = proposal_mailing.vendor_number) as VendorSelected, "
                "date_mailed, date_received, proposal_mailing.remarks from proposal_mailing "
                "where proposal_number = ",
                "mailing_number",
                {LeftColumn("Vendor Name"), AsDate(CentredColumn("Date Mailed")),
                 AsDate(CentredColumn("Date Received")), LeftColumn("Remarks")},
                "No Proposal Mailing Information",
                [](const records::CategoryValues& rs) {
                    // Column 1 is the vendor's name, already used for the tree and the list; the
                    // sub-items go on from column 2.
                    CategoryRow row = described(rs, 1);
                    row.subItems = {ListDateCell(rs.value(2)), ListDateCell(rs.value(3)),
                                    ListFlat(CellText(rs, 4))};
                    return row;
                }),
            {"(select vendors.vendor_name from vendors where vendors.vendor_number = "
             "proposal_mailing.vendor_number)",
             "date_mailed", "date_received", "proposal_mailing.remarks"});
    case 5: {
        // The outer join keeps advertisements without a known placement location, which then
        // appear as "New Record".
        CategorySpec c = MakeCategory(
            "Proposal Ad Trackings",
            "select ad_number, lookup_table.description, date_placed, start_date, end_date, "
            "ad_cost, placement_location from ad_tracking left outer join lookup_table on "
            "ad_tracking.placement_location = lookup_table.record_no where proposal_number = ",
            "ad_number",
            {LeftColumn("Placement Location"), RightColumn("Ad Cost"),
             AsDate(CentredColumn("Date Placed")), AsDate(CentredColumn("Start Date")),
             AsDate(LeftColumn("End Date"))},
            "No Proposal Ad Tracking Information", [](const records::CategoryValues& rs) {
                CategoryRow row = described(rs, 1);
                // The list order differs from the select order: the cost is read from column 5 but
                // shown right after the location, ahead of the dates in columns 2 to 4.
                row.subItems = {amountCell(rs.value(5)), ListDateCell(rs.value(2)),
                                ListDateCell(rs.value(3)), CellText(rs, 4)};
                return row;
            });
        // The spec is moved from here, so c must not be read after this call.
        return records::Listed(std::move(c), {"lookup_table.description", "ad_cost", "date_placed",
                                              "start_date", "end_date"});
    }
    case 6:
        // Two look-ups in one statement: the coordinator's name through an outer join on security,
        // the type through a subselect. Neither drops an entry when its value is missing.
        return records::Listed(
            MakeCategory("Proposal Coordination / Approvals",
                         "select coord_record_no, coordinator_id, (select lookup_table.description "
                         "from lookup_table where proposal_coordination_approval.coord_type = "
                         "lookup_table.record_no) as CoordType, date_sent, date_due_back, "
                         "proposal_coordination_approval.remarks, security.last_name, "
                         "security.first_name from proposal_coordination_approval left outer join "
                         "security on proposal_coordination_approval.coordinator_id = "
                         "security.user_id where proposal_number = ",
                         "coord_record_no",
                         {LeftColumn("Coordination By"), LeftColumn("Coordination Type"),
                          AsDate(CentredColumn("Date Sent")),
                          AsDate(CentredColumn("Date Due Back")), LeftColumn("Remarks")},
                         "No Proposal Coordination/Approval Information",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row;
                             row.treeKey = row.listKey = CellText(rs, 0);
                             QString name = CellText(rs, 6).trimmed();
                             // The first name is added only to an existing last name, giving
                             // "Last, First", or "Last" alone. An entry with just a first name has
                             // an empty name here and becomes "New Record" below.
                             if (!name.isEmpty() && !CellText(rs, 7).trimmed().isEmpty())
                                 name += QStringLiteral(", ") + CellText(rs, 7).trimmed();
                             row.treeText = row.listText = orNewRecord(name);
                             // Column 2 is the type's text; the coordinator's id in column 1 is
                             // selected but not shown.
                             row.subItems = {CellText(rs, 2), ListDateCell(rs.value(3)),
                                             ListDateCell(rs.value(4)), ListFlat(CellText(rs, 5))};
                             return row;
                         }),
            {"security.last_name",
             "(select lookup_table.description from lookup_table where "
             "proposal_coordination_approval.coord_type = lookup_table.record_no)",
             "date_sent", "date_due_back", "proposal_coordination_approval.remarks"});
    case 7:
        // A requirement is known by the look-up text of its factor. The outer join keeps one
        // without a factor, and described then names it "New Record".
        return records::Listed(
            MakeCategory("Proposal Requirements",
                         "select requirement_no, description, remarks from proposal_requirements "
                         "left outer join lookup_table on proposal_requirements.factor = "
                         "lookup_table.record_no where proposal_number = ",
                         "requirement_no", {LeftColumn("Description"), LeftColumn("Remarks")},
                         "No Proposal Requirements",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row = described(rs, 1);
                             row.subItems = {ListFlat(CellText(rs, 2))};
                             return row;
                         }),
            {"description", "remarks"});
    case 8: {
        // The inner join lists only scores whose vendor exists, so a nameless row below means a
        // vendor without a name, not a missing one.
        CategorySpec c = MakeCategory(
            "Proposal Scoring",
            "select proposal_scoring.vendor_number, vendor_name, points_given, "
            "requirement_no, met_format_requirements, met_qualifications, "
            "proposal_scoring.remarks from proposal_scoring join vendors on "
            "proposal_scoring.vendor_number = vendors.vendor_number where "
            "proposal_number = ",
            "requirement_no",
            {LeftColumn("Vendor Name"), RightColumn("Points Given"), CentredColumn("Met Format"),
             CentredColumn("Met Qualifications"), LeftColumn("Remarks")},
            "No Proposal Scoring Information", [](const records::CategoryValues& rs) {
                CategoryRow row;
                // A vendor is scored once per requirement: both keys name
                // the requirement too.
                row.treeKey = row.listKey = CellText(rs, 0);
                // Column 3 is requirement_no. The vendor number alone recurs under each
                // requirement that vendor was scored on, so it cannot tell the rows apart.
                row.subParent = CellText(rs, 3);
                row.listNamesSubParent = true;
                const QString name = CellText(rs, 1).trimmed();
                const QString points = CellText(rs, 2).trimmed();
                // With a name and 85 points the tree reads the name followed by " - 85"; with null
                // points, " - No Score". Without a name it is "Vendor - 85", or "New Record" if
                // the points are null too.
                if (!name.isEmpty())
                    row.treeText = name + (rs.value(2).isNull() ? QStringLiteral(" - No Score")
                                                                : QStringLiteral(" - ") + points);
                else
                    row.treeText =
                        rs.value(2).isNull() ? kNewRecord : QStringLiteral("Vendor - ") + points;
                row.listText = orNewRecord(CellText(rs, 1));
                // A nameless row brings only its points, as stored; the cells for both flags and
                // the remarks are not supplied.
                if (name.isEmpty()) {
                    row.subItems = {CellText(rs, 2)};
                    return row;
                }
                // The list drops any fraction and groups thousands: 87.9 shows as 87 and 1250 as
                // "1,250". The tree caption keeps the points as their text reads. Missing points
                // show as a blank.
                row.subItems = {
                    points.isEmpty()
                        ? QStringLiteral(" ")
                        : QLocale(QLocale::English).toString(qint64(rs.value(2).toDouble())),
                    yesNo(CellText(rs, 4)), yesNo(CellText(rs, 5)), ListFlat(CellText(rs, 6))};
                return row;
            });
        c = records::Listed(std::move(c), {"vendor_name", "points_given", "met_format_requirements",
                                           "met_qualifications", "proposal_scoring.remarks"});
        // Names the column that matches the row keys above, since MakeCategory was given
        // requirement_no. It needs its table name because vendors has a vendor_number too. It is
        // set after Listed, on the spec that call hands back.
        c.rowKey = QStringLiteral("proposal_scoring.vendor_number");
        // Says for the whole category what each row says for itself; the two settings belong
        // together.
        c.listNamesSubParent = true;
        return c;
    }
    case 9:
        // Both joined tables have a vendor_number, so the key column is written with its table.
        // Bids whose vendor does not exist are left out by the inner join.
        return records::Listed(
            MakeCategory("Vendor Proposals",
                         "select vendor_proposals.vendor_number, vendor_name, bid_date from "
                         "vendor_proposals join vendors on vendor_proposals.vendor_number = "
                         "vendors.vendor_number where proposal_number = ",
                         "vendor_proposals.vendor_number",
                         {LeftColumn("Vendor Name"), AsDate(LeftColumn("Bid Date"))},
                         "No Vendor Proposals",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row = described(rs, 1);
                             // Replaces the list text set by described, so an empty vendor name
                             // stays empty in the list instead of turning into "New Record"; the
                             // tree text is kept.
                             row.listText = CellText(rs, 1);
                             row.subItems = {ListDateCell(rs.value(2))};
                             return row;
                         }),
            {"vendor_name", "bid_date"});
    case 10:
        return records::Listed(
            MakeCategory("Proposal Line Items",
                         "select line_no, item_name, estimated_cost, last_update from "
                         "proposal_line_items where proposal_number = ",
                         "line_no",
                         {LeftColumn("Line #"), LeftColumn("Item Name"),
                          RightColumn("Estimated Cost"), AsDate(LeftColumn("Last Update"))},
                         "No Proposal Line Items",
                         [](const records::CategoryValues& rs) {
                             CategoryRow row = numberedLine(rs, QStringLiteral("Line Item #"));
                             // A line without an estimated cost shows a blank, not "$0.00".
                             row.subItems = {CellText(rs, 1), amountCell(rs.value(2)),
                                             ListDateCell(rs.value(3))};
                             return row;
                         }),
            {"line_no", "item_name", "estimated_cost", "last_update"});
    default:
        // Any number outside 1 to 10 gets a default-built spec, with no statement and no row
        // function set here.
        return {};
    }
}

} // namespace qv
