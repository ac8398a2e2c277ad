// What the contract window's category lists show: one statement per kind of
// sub-record, and for each row its tree node and its list row.

#include "ContractCategories.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/ListFormats.h"

#include <QDate>
#include <QDateTime>

namespace qv
{

using records::AsDate;
using records::CategoryRow;
using records::CategorySpec;
using records::CellText;
using records::ListColumn;
using records::MakeCategory;

namespace
{

// Supplies the specification of each category of contract sub-records: its statement, key column,
// headings, the message for an empty list, and a function that turns a fetched row into a tree
// node and a list row. ContractCategory picks one by page number, and the small helpers above it
// settle how text and dates look. The row functions read values by position, so the order of a
// select list and the indexes below it must change together.
const QString kNewRecord = QStringLiteral("New Record");

// A field's text: untouched, trimmed, with line breaks as blanks, or both.
QString trimmed(const records::CategoryValues& rs, int i)
{
    return GetFieldValue(rs, i, true, false);
}
QString joined(const records::CategoryValues& rs, int i)
{
    return GetFieldValue(rs, i, false, true);
}
QString trimmedJoined(const records::CategoryValues& rs, int i)
{
    return GetFieldValue(rs, i, true, true);
}
QString value(const records::CategoryValues& rs, int i)
{
    return TextForm(rs.value(i));
}

// A stored date as the lists show it, "mm/dd/yyyy"; empty when there is none.
QString dateText(const records::CategoryValues& rs, int i)
{
    const QVariant v = rs.value(i);
    // A stored text of nothing but blanks counts as no date, just like null.
    if (v.isNull() || trimmed(rs, i).isEmpty())
        return QString();
    QDate d;
    // Date and date-time values are converted directly. Anything else is read as text, of which
    // the first ten characters are parsed: 03/05/2004 10:30 is taken as 03/05/2004 and the time is
    // dropped.
    if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = Sql::parseScreenDate(trimmed(rs, i).left(10));
    // Text that does not parse as a date is shown trimmed instead of being hidden, so callers
    // cannot assume the result has the form mm/dd/yyyy.
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : trimmed(rs, i);
}

// The list's form of a date: one blank for none.
QString listDate(const records::CategoryValues& rs, int i)
{
    const QString d = dateText(rs, i);
    return d.isEmpty() ? QStringLiteral(" ") : d;
}

// Text of up to 50 characters passes unchanged. A text of 80 gives its first 50 and three dots, 53
// in all.
QString shortened(const QString& s)
{
    return s.size() <= 50 ? s : s.left(50) + QStringLiteral("...");
}

// A record known by its date: "New Record" in the tree and a blank in the
// list without one.
void byDate(CategoryRow& row, const records::CategoryValues& rs, int i)
{
    const QString s = dateText(rs, i);
    row.treeText = s.isEmpty() ? kNewRecord : s;
    row.listText = s.isEmpty() ? QStringLiteral(" ") : s;
}

} // namespace

// Answers for pages 3 to 10. Each statement stops after the equals sign, so it is not complete
// until a contract number is appended, and it must keep that condition last. Each case first
// assigns c from MakeCategory, then sets the row function, then passes c through Listed, so a
// setting made before MakeCategory would be overwritten.
CategorySpec ContractCategory(int pageNumber)
{
    CategorySpec c;
    switch (pageNumber) {
    case 3:
        c = MakeCategory("Contract Actions",
                         "select action_number, initiated_by, action from contract_actions where "
                         "contract_number = ",
                         "action_number",
                         {{QStringLiteral("Initiated By")}, {QStringLiteral("Action")}},
                         "No Contract Actions");
        // The action text, column 2, serves both as the tree caption and as the second list
        // column; the first list column is who initiated it.
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = CellText(rs, 0);
            row.treeText = CellText(rs, 2);
            row.listText = CellText(rs, 1);
            row.subItems = {CellText(rs, 2)};
            return row;
        };
        // The names follow the headings one for one, starting with the column behind listText and
        // going on through subItems. A new heading needs a name at the same place here, and this
        // holds for the cases below too.
        c = records::Listed(std::move(c), {"initiated_by", "action"});
        break;
    case 4:
        // The outer join keeps records whose type is empty or not in lookup_table; an inner join
        // would drop them from the list. Both tables have a record_no, so the key must carry its
        // table name.
        c = MakeCategory(
            "Contract Coordination / Approvals",
            "select contract_coordination_approval.record_no, lookup_table.description, "
            "last_follow_up_date, remarks from contract_coordination_approval left outer "
            "join lookup_table on contract_coordination_approval.coord_type = "
            "lookup_table.record_no where contract_number = ",
            "contract_coordination_approval.record_no",
            {{QStringLiteral("Coordination Type")},
             AsDate({QStringLiteral("Last Follow-Up"), true}),
             {QStringLiteral("Remarks")}},
            "No Contract Coordination/Approval Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            // One test drives both texts, but the wording differs: without a type the tree says
            // New Record and the list says No Coordination Type. With one, the tree gets it
            // trimmed and the list as stored.
            const bool none = CellText(rs, 1).isEmpty();
            row.treeText = none ? kNewRecord : value(rs, 1).trimmed();
            row.listText = none ? QStringLiteral("No Coordination Type") : value(rs, 1);
            row.subItems = {listDate(rs, 2), joined(rs, 3)};
            return row;
        };
        c = records::Listed(std::move(c),
                            {"lookup_table.description", "last_follow_up_date", "remarks"});
        break;
    case 5:
        c = MakeCategory(
            "Contract Flags",
            "select flag_number, due_date, flag_description, remarks from contract_flags "
            "where contract_number = ",
            "flag_number",
            {AsDate({QStringLiteral("Due Date")}),
             {QStringLiteral("Description")},
             {QStringLiteral("Remarks")}},
            "No Contract Flag Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            // Trimming comes before the test for empty, so a description made up of blanks is also
            // captioned New Record.
            const QString d = trimmedJoined(rs, 2);
            row.treeText = d.isEmpty() ? kNewRecord : shortened(d);
            row.listText = d.isEmpty() ? QStringLiteral("No Flag Description") : listDate(rs, 1);
            // The list's description is joined but not trimmed before it is cut, so leading blanks
            // count towards the 50 characters here, while in the tree they do not.
            row.subItems = {shortened(joined(rs, 2)), joined(rs, 3)};
            return row;
        };
        c = records::Listed(std::move(c), {"due_date", "flag_description", "remarks"});
        break;
    case 6:
        c = MakeCategory("Contract Notes",
                         "select note_number, note_date, subject from contract_notes where "
                         "contract_number = ",
                         "note_number",
                         {AsDate({QStringLiteral("Note Date")}), {QStringLiteral("Subject")}},
                         "No Contract Notes");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            // Sets treeText and listText together, so only the subject is left to fill in.
            byDate(row, rs, 1);
            row.subItems = {trimmedJoined(rs, 2)};
            return row;
        };
        c = records::Listed(std::move(c), {"note_date", "subject"});
        break;
    case 7:
        // The description selected here is the name of the review type from lookup_table. The
        // outer join leaves it null for a review without a type, and the row function then falls
        // back to its fixed texts.
        c = MakeCategory(
            "Contract Reviews",
            "select review_no, review_date, next_review_due, description, remarks from "
            "contract_reviews left outer join lookup_table on contract_reviews.review_type "
            "= lookup_table.record_no where contract_number = ",
            "review_no",
            {{QStringLiteral("Review Type")},
             AsDate({QStringLiteral("Review Date")}),
             AsDate({QStringLiteral("Next Review")}),
             {QStringLiteral("Remarks")}},
            "No Contract Reviews");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            const QString d = trimmedJoined(rs, 3);
            row.treeText = d.isEmpty() ? kNewRecord : d;
            row.listText = d.isEmpty() ? QStringLiteral("No Review Type") : d;
            // Holds the second to fourth columns in heading order; the first, the review type, is
            // listText.
            row.subItems = {listDate(rs, 1), listDate(rs, 2), joined(rs, 4)};
            return row;
        };
        c = records::Listed(std::move(c),
                            {"description", "review_date", "next_review_due", "remarks"});
        break;
    case 8:
        c = MakeCategory("Contract Status",
                         "select status_record_no, status_date, description, remarks from "
                         "contract_status left outer join lookup_table on contract_status.status = "
                         "lookup_table.record_no where contract_number = ",
                         "status_record_no",
                         {AsDate({QStringLiteral("Status Date")}),
                          {QStringLiteral("Status")},
                          {QStringLiteral("Remarks")}},
                         "No Contract Status Information");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            // The entry is known by its date, while its status, looked up through the outer join,
            // is just a list column and may be empty.
            byDate(row, rs, 1);
            row.subItems = {CellText(rs, 2), joined(rs, 3)};
            return row;
        };
        c = records::Listed(std::move(c), {"status_date", "description", "remarks"});
        break;
    case 9:
        // Both joined tables have a description, so each is qualified: position 1 is the name of
        // the report type and position 3 the plan's own description.
        c = MakeCategory(
            "Contract Reporting Plan",
            "select report_plan_no, lookup_table.description, first_report_due, "
            "contract_reporting_plan.description from contract_reporting_plan left outer "
            "join lookup_table on contract_reporting_plan.report_type = "
            "lookup_table.record_no where contract_number = ",
            "report_plan_no",
            {{QStringLiteral("Report Type")},
             AsDate({QStringLiteral("First Report Due"), true}),
             {QStringLiteral("Report Description")}},
            "No Contract Reporting Plans");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = value(rs, 0);
            const bool none = CellText(rs, 1).isEmpty();
            // An entry with no matching type is still listed, under New Record in the tree and No
            // Report Type in the list.
            row.treeText = none ? kNewRecord : value(rs, 1).trimmed();
            row.listText = none ? QStringLiteral("No Report Type") : value(rs, 1);
            row.subItems = {listDate(rs, 2), joined(rs, 3)};
            return row;
        };
        c = records::Listed(std::move(c), {"lookup_table.description", "first_report_due",
                                           "contract_reporting_plan.description"});
        break;
    case 10:
        c = MakeCategory(
            "Contract Reports",
            "select report_number, report_date, next_due, status_date, description, "
            "remarks, report_plan_no from contract_reports left outer join lookup_table on "
            "contract_reports.status = lookup_table.record_no where contract_number = ",
            "report_plan_no",
            {AsDate({QStringLiteral("Report Date")}),
             AsDate({QStringLiteral("Next Due"), true}),
             AsDate({QStringLiteral("Status Date"), true}),
             {QStringLiteral("Status")},
             {QStringLiteral("Remarks")}},
            "No Contract Reports");
        c.row = [](const records::CategoryValues& rs) {
            CategoryRow row;
            // A report hangs below its plan in the tree, so it needs two keys. Report 3 of plan 7
            // gets treeKey 3 and subParent 7, and its list row is keyed by 3 alone.
            row.treeKey = value(rs, 0);
            row.subParent = value(rs, 6); // the plan
            row.listKey = value(rs, 0);
            byDate(row, rs, 1);
            row.subItems = {listDate(rs, 2), listDate(rs, 3), CellText(rs, 4), joined(rs, 5)};
            return row;
        };
        c = records::Listed(std::move(c), {"report_date", "next_due", "status_date",
                                           "lookup_table.description", "remarks"});
        // The key column given to MakeCategory above is the plan's number, which several reports
        // can share. The list rows are keyed by report_number, so that column is named separately,
        // after c has been assigned for the last time.
        c.rowKey = QStringLiteral("report_number");
        break;
    // A page number without a category gets the specification as constructed, with no statement or
    // row function set here, so callers have to allow for that.
    default:
        break;
    }
    return c;
}

} // namespace qv
