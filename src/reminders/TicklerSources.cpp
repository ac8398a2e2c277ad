/*
 * Builds the SQL text, item texts, keys and window targets of the reminder list from one table of
 * sources; it runs no statement itself. ListStatement selects the key columns, the caption columns
 * and the date, and ItemText and ItemKeyParts read a result row by those same positions. The key
 * parts then lead back: UpdateStatement and ViewTargetOf take the first part as the row in
 * kSources and the rest as key values. The order of kSources and of the columns within a row is
 * therefore part of the key's meaning.
 */
#include "TicklerSources.h"

#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/schema/Schema.h"
#include "records/RecordRef.h"

#include <array>

namespace qv::reminders
{

namespace
{

// row | table | caption | column list | key count | window | frame type
const std::array<TicklerSource, 28> kSources = {{
    {"vendors", "Vendors", "vendor_number, vendor_name, ", 1, 7, 0},
    {"vendor_contacts", "Vendor Contacts", "contact_no, vendor_number, name, ", 2, 7, 1},
    {"clients", "Client", "client_number, organization_name, ", 1, 6, 0},
    {"client_contacts", "Client Contact", "contact_number, client_number, first_name, last_name, ",
     2, 6, 1},
    {"proposals", "Proposals", "proposal_number, title, ", 1, 4, 1},
    {"proposal_coordination_approval", "Proposal Coordination/Approval",
     "coord_record_no, proposal_coordination_approval.proposal_number, coordinator_id, "
     "proposal_coordination_approval.",
     2, 4, 7},
    {"payments", "Contract Payments", "payment_number, payments.contract_number, payment_for, ", 2,
     1, 2},
    {"subcontractors", "Subcontractors",
     "subcontractors.vendor_number, subcontractors.contract_number, work_description, ", 2, 3, 2},
    {"contract_coordination_approval", "Contract Coordination/Approval",
     "record_no, contract_coordination_approval.contract_number, description, ", 2, 0, 5},
    {"contract_dates", "Contract Dates", "contract_dates.contract_number, award_date, contract_", 1,
     0, 3},
    {"compliance_req_tracking", "Compliance Requirement Tracking",
     "requirement_number, compliance_req_tracking.contract_number, requirement, ", 2, 2, 3},
    {"waivers_exemptions_exceptions", "Waivers Exemptions Exceptions",
     "item_number, waivers_exemptions_exceptions.contract_number, description, ", 2, 2, 5},
    {"equipment_materials_purchase", "Equipment Materials Purchase",
     "purchase_order, equipment_materials_purchase.contract_number, description, ", 2, 1, 4},
    {"contract_contacts", "Contract Contacts",
     "contact_no, contract_contacts.contract_number, name, ", 2, 3, 1},
    {"encumbrances", "Encumbrances",
     "encumbrance_number, encumbrances.contract_number, encumbrance, ", 2, 1, 3},
    {"amendments", "Amendments", "amendment_number, amendments.contract_number, description, ", 2,
     2, 1},
    {"contract_deliverables", "Contract Deliverables",
     "deliverable_number, contract_deliverables.contract_number, deliverable, ", 2, 3, 3},
    {"contract_flags", "Contract Flags",
     "flag_number, contract_flags.contract_number, flag_description, ", 2, 0, 6},
    {"contract_actions", "Contract Actions",
     "action_number, contract_actions.contract_number, action, ", 2, 0, 4},
    {"performance_bond", "performance_bond",
     "bond_key, performance_bond.contract_number, bond_number, bond_", 2, 2, 4},
    {"contract_financial_info", "Contract Financial Info",
     "contract_financial_info.contract_number, terms, financial_", 1, 1, 1},
    {"performance_evaluations", "Performance Evaluations",
     "evaluation_no, performance_evaluations.contract_number, findings, ", 2, 3, 4},
    {"protests_issues", "Protests Issues", "issue_number, protests_issues.contract_number, issue, ",
     2, 3, 5},
    {"contract_billing", "Contract Billing",
     "record_number, client_number, contract_billing.contract_number, invoice_no, ", 3, 3, 7},
    {"contract_reviews", "Contract Reviews",
     "review_no, contract_reviews.contract_number, contract_reviews.remarks, ", 2, 0, 8},
    {"contract_reports", "Contract Reports",
     "report_number, report_plan_no, contract_reports.contract_number, status, ", 3, 0, 11},
    {"correspondence_tracking", "Correspondence Tracking", "correspondence_number, item_name, ", 1,
     8, 0},
    {"projects", "Projects", "project_number, project_title, ", 1, 11, 1},
}};

// number | name | frame offset | asks for the parent first
const std::array<TicklerWindow, 9> kWindows = {{
    {0, "frmContracts", 0, true},
    {1, "frmContractFinancial", 0, true},
    {2, "frmContractLegal", 0, true},
    {3, "frmContractContractors", 0, true},
    {4, "frmProposal", 0, true},
    // The client and vendor windows number their pages after the list.
    {6, "frmClient", 1, true},
    {7, "frmVendor", 1, true},
    {8, "frmCorresTracking", 0, false},
    {11, "frmProjects", 0, true},
}};

// Key columns whose values are text and go into statements quoted; every
// other key is a number.
bool textKey(const QString& column)
{
    // Tested with contains, since a column may come with its table and a leading blank, as "
    // payments.contract_number" does. A new text key has to be added here, or UpdateStatement will
    // demand a number for it.
    for (const char* name :
         {"contract_number", "proposal_number", "project_number", "purchase_order"})
        if (column.contains(QLatin1String(name)))
            return true;
    return false;
}

// The column list split at its commas, each item keeping its leading blank.
QStringList listItems(const TicklerSource& s)
{
    // The last item is what stands before "tickler_date": a single blank for a list that ends in
    // ", ", or " contract_" for contract_dates. The functions below rely on that item being there.
    return QString::fromLatin1(s.columnList).split(QLatin1Char(','));
}

QString ownerTest(const QString& table, const QString& userId)
{
    // Both values go into one arg call, so a percent sign with a digit inside the user id is not
    // taken for a placeholder.
    const QString u = Sql::quote(userId);
    return QStringLiteral("((%1.owner_id = %2) or (%1.owner_id is null))").arg(table, u);
}

bool hasOwner(const QString& table)
{
    // A table that the schema does not know counts as having no owner, and ListFromWhere then adds
    // no owner test.
    const schema::Table* t = schema::findTable(table);
    return t && schema::findColumn(*t, QStringLiteral("owner_id"));
}

} // namespace

std::span<const TicklerSource> TicklerSources()
{
    return kSources;
}

const TicklerSource* TicklerSourceAt(int row)
{
    // The row may come from the text of a key, so it is checked before it is used as an index.
    if (row < 0 || row >= int(kSources.size()))
        return nullptr;
    return &kSources[std::size_t(row)];
}

QStringList SelectedColumns(const TicklerSource& s)
{
    QStringList items = listItems(s);
    items.removeLast(); // the prefix of the tickler column
    for (QString& c : items)
        c = c.trimmed();
    return items;
}

QStringList KeyColumns(const TicklerSource& s)
{
    // Works because the key columns lead the list: payments, with a key count of 2, gives
    // "payment_number" and "payments.contract_number".
    return SelectedColumns(s).mid(0, s.keyCount);
}

QString TicklerPrefix(const TicklerSource& s)
{
    QString last = listItems(s).constLast();
    return last.remove(QLatin1Char(' '));
}

QString TicklerColumn(const TicklerSource& s)
{
    return TicklerPrefix(s) + QStringLiteral("tickler_date");
}

QString QualifiedTicklerColumn(const TicklerSource& s)
{
    const QString table = QString::fromLatin1(s.table);
    // A prefix that already names the table must not get it twice:
    // "proposal_coordination_approval." stays as it is, while contract_dates becomes
    // "contract_dates.contract_tickler_date".
    if (TicklerPrefix(s).startsWith(table + QLatin1Char('.')))
        return TicklerColumn(s);
    return table + QLatin1Char('.') + TicklerColumn(s);
}

QString BareColumn(const QString& column)
{
    // Without a dot lastIndexOf gives -1, so the cut starts at 0 and the whole name is kept.
    return column.mid(column.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
}

const TicklerWindow* TicklerWindowOf(int number)
{
    // Searched by number, not used as an index: the numbers have gaps, and window 11 stands in the
    // ninth place.
    for (const TicklerWindow& w : kWindows)
        if (w.number == number)
            return &w;
    return nullptr;
}

QString ListDateColumn(const TicklerSource& s, bool ownerFilter)
{
    // The owner filter may join a second table, and proposals has a tickler_date of its own, so
    // the column must then be named with its table. Without the filter a single table is read and
    // the short name is enough.
    return ownerFilter ? QualifiedTicklerColumn(s) : TicklerColumn(s);
}

QString ListFromWhere(const TicklerSource& s, const DateWindow& dates, bool ownerFilter,
                      const QString& userId)
{
    // Each branch leaves the text ending in " where " or " and ", ready for another condition, and
    // the closing "is not null" completes it even when both bounds are missing. For vendors
    // without the filter and with an upper bound on the 7th, the text is " from vendors where
    // tickler_date < (the 8th) and tickler_date is not null".
    const QString table = QString::fromLatin1(s.table);
    QString sql = QStringLiteral(" from ") + table;
    if (!ownerFilter) {
        sql += QStringLiteral(" where ");
    } else if (s.window >= 0 && s.window <= 3) {
        // Records shown in windows 0 to 3 are tested by the owner of their contract, so contracts
        // is joined by number.
        sql +=
            QStringLiteral(", contracts where %1.contract_number = contracts.contract_number and ")
                .arg(table) +
            ownerTest(QStringLiteral("contracts"), userId) + QStringLiteral(" and ");
    } else if (s.window == 4 && table != QLatin1String("proposals")) {
        // The proposals table is kept out of this branch because it would be joined to itself; its
        // own owner column is tested below.
        sql +=
            QStringLiteral(", proposals where %1.proposal_number = proposals.proposal_number and ")
                .arg(table) +
            ownerTest(QStringLiteral("proposals"), userId) + QStringLiteral(" and ");
    } else if (hasOwner(table)) {
        // A record with an owner of its own (a proposal, a project, a piece
        // of correspondence) is kept to the user's and ownerless ones, as
        // every other list of them is.
        sql += QStringLiteral(" where ") + ownerTest(table, userId) + QStringLiteral(" and ");
    } else {
        sql += QStringLiteral(" where ");
    }
    const QString qualified = QualifiedTicklerColumn(s);
    const QString d = ListDateColumn(s, ownerFilter);
    // Dates are kept with their time of day: the window runs from the start
    // of its first day to the start of the day after its last.
    if (dates.lower)
        sql +=
            qualified + QStringLiteral(" >= ") + Sql::date(*dates.lower) + QStringLiteral(" and ");
    if (dates.upper)
        sql += d + QStringLiteral(" < ") + Sql::date(dates.upper->addDays(1)) +
               QStringLiteral(" and ");
    return sql + d + QStringLiteral(" is not null");
}

QString ListStatement(const TicklerSource& s, const DateWindow& dates, bool ownerFilter,
                      const QString& userId)
{
    // The column list already ends in ", " or in the prefix, so adding "tickler_date" completes
    // the last column: "terms, financial_" becomes "terms, financial_tickler_date".
    return QStringLiteral("select ") + QString::fromLatin1(s.columnList) +
           QStringLiteral("tickler_date") + ListFromWhere(s, dates, ownerFilter, userId) +
           QStringLiteral(" order by ") + ListDateColumn(s, ownerFilter);
}

QString ItemText(const TicklerSource& s, const QVariantList& values)
{
    QString text;
    // Starts after the key values and stops before the last value, which is the date. A vendors
    // row holds number, name and date, so just the name is used.
    for (qsizetype i = s.keyCount; i + 1 < values.size(); ++i) {
        if (values.at(i).isNull())
            continue;
        QString v = TextForm(values.at(i));
        v.remove(QLatin1Char('\r'));
        v.remove(QLatin1Char('\n'));
        // Every value brings its own leading blank, so a vendor named Steel reads "Vendors -
        // Steel", with two blanks after the dash.
        text += QLatin1Char(' ') + v;
    }
    const QString caption = QString::fromLatin1(s.caption);
    text = text.isEmpty() ? caption : caption + QStringLiteral(" - ") + text;
    return text.left(75);
}

QStringList ItemKeyParts(int row, const TicklerSource& s, const QVariantList& values)
{
    // A Null key value is left out, not replaced by an empty part, so the list can be shorter than
    // the key count plus one; UpdateStatement refuses such a key. A payment numbered 12 under
    // contract C-7 gives "6", "12", "C-7", as payments is row 6 counted from 0.
    QStringList parts{QString::number(row)};
    for (int i = 0; i < s.keyCount && i < values.size(); ++i)
        if (!values.at(i).isNull())
            parts << TextForm(values.at(i));
    return parts;
}

QString ItemKey(int row, const TicklerSource& s, const QVariantList& values)
{
    return ItemKeyParts(row, s, values).join(QLatin1Char(','));
}

std::optional<QString> UpdateStatement(const QStringList& keyParts, std::optional<QDate> newDate)
{
    if (keyParts.size() < 2)
        return std::nullopt;
    bool ok = false;
    // A failed toInt gives 0, which is a real row, so ok has to be tested as well as the pointer.
    const TicklerSource* s = TicklerSourceAt(keyParts.at(0).toInt(&ok));
    // The size test also makes the reads at i + 1 below valid. Extra parts are ignored.
    if (!ok || !s || keyParts.size() < s->keyCount + 1)
        return std::nullopt;
    const QStringList items = listItems(*s);
    QStringList terms;
    // One condition for each key column, so the statement is held to the full key. A single value
    // that fails the number check drops the whole statement, since leaving out its condition would
    // touch more records.
    for (int i = 0; i < s->keyCount; ++i) {
        const QString& value = keyParts.at(i + 1);
        QString literal;
        if (textKey(items.at(i))) {
            literal = Sql::quote(value);
        } else if (const auto n = Sql::number(value)) {
            // The literal returned by the check goes into the statement, not the text from the
            // key.
            literal = *n;
        } else {
            return std::nullopt;
        }
        terms << items.at(i) + QStringLiteral(" = ") + literal;
    }
    // The set column is named without its table: neither engine takes a
    // qualified name there.
    const QString last = items.constLast();
    // The leading blank of the item is kept, and any table name is cut off:
    // "proposal_coordination_approval." gives "tickler_date" and " contract_" gives
    // "contract_tickler_date".
    const QString setColumn =
        (last.startsWith(QLatin1Char(' ')) ? QStringLiteral(" ") : QString()) +
        BareColumn(last.trimmed() + QStringLiteral("tickler_date"));
    const QString value = newDate ? Sql::date(*newDate) : QStringLiteral("null");
    return QStringLiteral("Update ") + QString::fromLatin1(s->table) + QStringLiteral(" set ") +
           setColumn + QStringLiteral(" = ") + value + QStringLiteral(" where ") +
           terms.join(QStringLiteral(" and "));
}

std::optional<ViewTarget> ViewTargetOf(const QStringList& keyParts)
{
    if (keyParts.size() < 2)
        return std::nullopt;
    bool ok = false;
    const TicklerSource* s = TicklerSourceAt(keyParts.at(0).toInt(&ok));
    if (!ok || !s)
        return std::nullopt;
    const TicklerWindow* w = TicklerWindowOf(s->window);
    if (!w)
        return std::nullopt;
    ViewTarget t;
    t.windowName = QString::fromLatin1(w->name);
    // A record filed under a sub-parent (a report under its plan) is named
    // as the window's tree names it, less the page code.
    records::RecordRef record{QString(), keyParts.at(1), std::nullopt, std::nullopt};
    // Four parts mean a key of three columns. For a contract report "25", "3", "9", "C-7", the
    // report is 3, its sub-parent is plan 9 and its parent is C-7.
    if (keyParts.size() >= 4)
        record.subParent = keyParts.at(2);
    t.recordKey = records::NodeKey(record);
    // The parent is the last key column in the sources with several keys. With a single key column
    // this is the record's own key.
    t.parentKey = keyParts.constLast();
    // A vendor contact has frame type 1 and its window an offset of 1, so page 2 is asked for.
    t.frameType = s->frameType + w->frameOffset;
    t.asksParent = w->asksParent;
    return t;
}

int DaysLeft(const QDate& tickler, const QDate& today)
{
    // Positive while the date lies ahead, 0 on the day itself and negative once it has passed.
    return int(today.daysTo(tickler));
}

QString DaysLeftText(int days)
{
    if (days == 1)
        return QStringLiteral("1 Day Left");
    if (days > 1)
        return QString::number(days) + QStringLiteral(" Days Left");
    if (days == 0)
        return QStringLiteral("Expires Today");
    if (days == -1)
        return QStringLiteral("1 Day Expired");
    // Only values below -1 get here, so the sign is turned: -3 reads "3 Days Expired".
    return QString::number(-days) + QStringLiteral(" Days Expired");
}

} // namespace qv::reminders
