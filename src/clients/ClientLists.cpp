/*
 * Builds the descriptions from which the record-window engine lists clients and the contacts of
 * one client. ClientList gives the tables, the selected values, the columns and a condition that
 * depends on whether inactive clients are wanted. ClientContactCategory gives a statement still
 * open at its end for the client number, and a function that turns each fetched row into tree text
 * and list cells, naming it through ContactCaption. Values are matched to columns and cells by
 * position, so selected values, columns and cells have to change together.
 */
#include "ClientLists.h"

#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/ListFormats.h"

namespace qv
{

using records::AsDate;
using records::CategoryRow;
using records::CategorySpec;
using records::CellText;
using records::ListColumn;
using records::ListDateCell;
using records::ListedDate;
using records::ListFlat;
using records::ListPhone;
using records::ShownAs;

QString ContactCaption(const QVariant& lastName, const QVariant& firstName)
{
    // Null alone counts as missing, and the last name decides: a null last name with the first
    // name "Di" still gives "New Record".
    if (lastName.isNull())
        return QStringLiteral("New Record");
    const QString last = TextForm(lastName).trimmed();
    if (firstName.isNull())
        return last;
    return last + QStringLiteral(", ") + TextForm(firstName).trimmed();
}

records::ParentListSpec ClientList()
{
    records::ParentListSpec l;
    l.rootKey = QStringLiteral("H");
    l.rootText = QStringLiteral("Clients");
    l.viewCaption = QStringLiteral("Display Inactive Clients");
    // The outer join keeps clients that have no status or no matching look-up row; an inner join
    // would drop them from the list.
    l.listFrom = QStringLiteral(
        "clients left outer join lookup_table on clients.status = lookup_table.record_no");
    // The first four values fill the four columns below in this order. The client number comes
    // last and has no column.
    l.listValues = {QStringLiteral("organization_name"), QStringLiteral("lookup_table.description"),
                    QStringLiteral("status_date"), QStringLiteral("clients.remarks"),
                    QStringLiteral("client_number")};
    l.listCondition = [](bool showAll) {
        return records::ParentListCondition(QStringLiteral("clients"), QStringLiteral("date_ended"),
                                            showAll, false);
    };
    // A client without a name is one blank in the list, "New Record" in the
    // tree.
    ListColumn name{QStringLiteral("Organization Name")};
    name.text = [](const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : TextForm(v); };
    l.columns = {name,
                 {QStringLiteral("Status")},
                 ListedDate({QStringLiteral("Status Date"), true}),
                 ShownAs({QStringLiteral("Remarks")}, ListFlat)};
    l.emptyText = QStringLiteral("No Clients");
    return l;
}

CategorySpec ClientContactCategory()
{
    CategorySpec c;
    c.caption = QStringLiteral("Client Contacts");
    c.select = QStringLiteral("select contact_number, last_name, first_name, phone, extension, "
                              "e_mail, next_contact_date from client_contacts where "
                              "client_number = ");
    c.keyCondition = QStringLiteral("contact_number");
    c.columns = {{QStringLiteral("Contact Name")},
                 {QStringLiteral("Phone #")},
                 {QStringLiteral("Email")},
                 AsDate({QStringLiteral("Next Contact")})};
    c.emptyText = QStringLiteral("No Client Contacts");
    // The indexes 0 to 6 are positions in the select list above.
    c.row = [](const records::CategoryValues& rs) {
        CategoryRow row;
        row.treeKey = row.listKey = CellText(rs, 0);
        row.treeText = row.listText = ContactCaption(rs.value(1), rs.value(2));
        // The extension stands only beside a telephone: after two blanks for
        // a contact with both names, after one for the others.
        const QString phone = CellText(rs, 3);
        QString cell;
        if (!phone.isEmpty()) {
            cell = ListPhone(phone);
            const QString extension = CellText(rs, 4);
            if (!extension.isEmpty()) {
                // Bo, Al with telephone 5551234567 and extension 12 reads "(555) 123-4567  x12".
                const bool bothNames = !rs.value(1).isNull() && !rs.value(2).isNull();
                cell += (bothNames ? QStringLiteral("  x") : QStringLiteral(" x")) + extension;
            }
        }
        // These are the second to fourth columns; listText fills the first.
        row.subItems = {cell, CellText(rs, 5), ListDateCell(rs.value(6))};
        return row;
    };
    // Named as the caption reads: by last name, then first.
    return records::Listed(std::move(c), {"last_name || ', ' || coalesce(first_name, '')", "phone",
                                          "e_mail", "next_contact_date"});
}

} // namespace qv
