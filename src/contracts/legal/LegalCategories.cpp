// What the legal window's category lists show: one statement per kind of
// record, and for each row its tree node and its list row.

#include "LegalCategories.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"

#include <QDate>
#include <QDateTime>

namespace qv
{

using records::CategoryRow;
using records::CategorySpec;
using records::ListColumn;

namespace
{

QString text(const RecordSet& rs, int i)
{
    return GetFieldValue(rs, i, false, false);
}
QString flat(const RecordSet& rs, int i)
{
    return GetFieldValue(rs, i, false, true);
}

// A stored date as "mm/dd/yyyy", one blank when there is none.
QString listDate(const RecordSet& rs, int i)
{
    const QVariant v = rs.value(i);
    const QString s = GetFieldValue(rs, i, true, false);
    if (v.isNull() || s.isEmpty())
        return QStringLiteral(" ");
    QDate d;
    if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = Sql::parseScreenDate(s.left(10));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : s;
}

QString shortened(const QString& s)
{
    return s.size() <= 30 ? s : s.left(30) + QStringLiteral("...");
}

// The column's text, or `none` for a column without one.
QString textOr(const RecordSet& rs, int i, const char* none)
{
    const QString s = text(rs, i);
    return s.isEmpty() ? QString::fromLatin1(none) : s;
}

CategorySpec make(const char* caption, const char* select, const char* keyCondition,
                  std::vector<ListColumn> columns, const char* emptyText)
{
    CategorySpec c;
    c.caption = QString::fromLatin1(caption);
    c.select = QString::fromLatin1(select);
    c.keyCondition = QString::fromLatin1(keyCondition);
    c.columns = std::move(columns);
    c.emptyText = QString::fromLatin1(emptyText);
    return c;
}

ListColumn left(const char* caption)
{
    return {QString::fromLatin1(caption)};
}
ListColumn centre(const char* caption)
{
    return {QString::fromLatin1(caption), true};
}

} // namespace

CategorySpec LegalCategory(int frameType)
{
    CategorySpec c;
    switch (frameType) {
    case 1:
        c = make("Amendments",
                 "select amendment_number, amendment_date, description from amendments where "
                 "contract_number = ",
                 "amendment_number", {left("Amendment Date"), left("Description")},
                 "No Amendments");
        c.row = [](const RecordSet& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = text(rs, 0);
            const bool none = text(rs, 2).isEmpty();
            row.treeText = none ? QStringLiteral("No Description") : shortened(flat(rs, 2));
            // The date as the database gives it, unformatted.
            row.listText = text(rs, 1);
            row.subItems = {none ? QStringLiteral("No Description") : flat(rs, 2)};
            return row;
        };
        break;
    case 2:
        c = make("Contract Clauses",
                 "select line_number, clause_keyword, remarks from contract_clauses where "
                 "contract_number = ",
                 "line_number", {left("Line #"), left("Clause Keyword"), left("Remarks")},
                 "No Contract Clauses");
        c.row = [](const RecordSet& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = text(rs, 0);
            row.treeText = textOr(rs, 1, "No Keyword");
            row.listText = QStringLiteral("Line ") + text(rs, 0);
            row.subItems = {text(rs, 1), flat(rs, 2)};
            return row;
        };
        break;
    case 3:
        c = make("Compliance Requirement Tracking",
                 "select requirement_number, requirement, lookup_table.description, status_date, "
                 "remarks from compliance_req_tracking left outer join lookup_table on "
                 "compliance_req_tracking.status = lookup_table.record_no where "
                 "contract_number = ",
                 "requirement_number",
                 {left("Requirement #"), left("Status"), centre("Status Date"), left("Remarks")},
                 "No Compliance Requirement Tracking Information");
        c.row = [](const RecordSet& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = text(rs, 0);
            row.treeText = text(rs, 1).isEmpty()
                               ? QStringLiteral("No Requirement Description")
                               : shortened(GetFieldValue(rs, 1, true, true));
            // The list shows the requirement as the tree does, blanks as a
            // new record.
            row.listText = row.treeText.trimmed().isEmpty() ? QStringLiteral("New Record")
                                                            : row.treeText;
            row.subItems = {text(rs, 2), listDate(rs, 3), flat(rs, 4)};
            return row;
        };
        break;
    case 4:
        c = make("Performance Bonds",
                 "select bond_key, bond_number, description, date_bond_expires, bond_issued_by "
                 "from performance_bond where contract_number = ",
                 "bond_key",
                 {left("Bond #"), left("Description"), centre("Bond Expires"),
                  left("Bond Issued By")},
                 "No Performance Bonds");
        c.row = [](const RecordSet& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = text(rs, 0);
            row.treeText = textOr(rs, 1, "No Bond Number");
            row.listText = text(rs, 1);
            row.subItems = {flat(rs, 2), listDate(rs, 3), text(rs, 4)};
            return row;
        };
        break;
    case 5:
        c = make("Waiver Exemptions/Exceptions",
                 "select item_number, lookup_table.description, "
                 "waivers_exemptions_exceptions.description from waivers_exemptions_exceptions "
                 "left outer join lookup_table on waivers_exemptions_exceptions.item_type = "
                 "lookup_table.record_no where contract_number = ",
                 "item_number", {left("Item #"), left("Item Type"), left("Description")},
                 "No Waiver Exemptions/Exceptions");
        c.row = [](const RecordSet& rs) {
            CategoryRow row;
            row.treeKey = row.listKey = row.listText = text(rs, 0);
            row.treeText = QStringLiteral("Item ") + text(rs, 0);
            if (!text(rs, 1).isEmpty())
                row.treeText += QStringLiteral(" - ") + text(rs, 1);
            row.subItems = {text(rs, 1), flat(rs, 2)};
            return row;
        };
        break;
    default:
        break;
    }
    return c;
}

} // namespace qv
