#include "frmClient.h"

#include "ClientLists.h"
#include "ClientPages.h"
#include "core/loader/WindowLoader.h"
#include "records/PageTable.h"

namespace qv
{

using records::KeyShape;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// Frame type = page number + 1 = tool bar button; frame type 0 is the list.
const PageTableRow kPages[] = {
    {"CL", "clients", "client_number", "Clients", "Add, Modify, or Delete Client Information",
     "client_number, organization_name, address, address_line_2, city, zip, security_class, "
     "tax_status, tin, url, remarks, date_started, date_ended, status_date, tickler_date, state, "
     "client_type, organization_type, account_number, fund_code, office, status, selection_flag"},
    {"CO", "client_contacts", "contact_number", "Contacts",
     "Add, Modify, or Delete Client Contact Information",
     "contact_number, first_name, last_name, extension, toll_free_extension, address, city, zip, "
     "e_mail, remarks, last_contact_date, next_contact_date, tickler_date, phone, toll_free, fax, "
     "pager, contact_for, state, client_number",
     "client_number"},
};

} // namespace

WindowDescription ClientWindowDescription()
{
    WindowDescription d;
    d.name = QStringLiteral("frmClient");
    d.shortName = QStringLiteral("frmClient");
    d.caption = QStringLiteral("Clients");
    d.moduleNumber = 0;
    d.width = 8880;
    d.height = 7965;
    records::AddPageTable(d, QStringLiteral("ctlCL"), kPages);
    // Both numbers are drawn by the program; a contact is read by its own
    // number, as contacts are numbered over every client.
    for (PageSpec& p : d.pages)
        p.keyShape = KeyShape::Drawn;
    PageSpec& contacts = d.pages[1];
    contacts.keyShape = KeyShape::DrawnOverAll;
    contacts.category = ClientContactCategory();
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("clients");
    d.parentColumn = QStringLiteral("client_number");
    d.parentCode = QStringLiteral("CL");
    d.parentList = ClientList();
    d.parentNumbered = true;
    d.imageLetters = {QStringLiteral("C"), QStringLiteral("P")};
    // A contact belongs to the client shown: none is made up for it.
    d.noParentText = QStringLiteral("Please choose or save a client first.");
    d.noParentTitle = QStringLiteral("Missing Client");
    d.wholeDelete.question = QStringLiteral(
        "Deleting this client will delete all records associated to this client. Proceed?");
    d.wholeDelete.tables = {QStringLiteral("client_number"),
                            {QStringLiteral("client_contacts"), QStringLiteral("clients")},
                            QStringLiteral("Client"),
                            QStringLiteral("frmClient-cmdDelete_Click")};
    return d;
}

std::vector<TreeNodeSpec> ClientTreeSkeleton()
{
    // The client's node (under the root) and its contacts.
    return {
        {QStringLiteral("CL"), QString(), QString(), 1},
        {QStringLiteral("CO_"), QStringLiteral("CL"), QStringLiteral("Client Contacts"), 2},
    };
}

frmClient::frmClient(QWidget* parent)
    : RecordWindow(ClientWindowDescription(), ClientTreeSkeleton(), parent)
{
    RegisterClientPages();
    Form_Load();
}

void RegisterClientWindow()
{
    RegisterClientPages();
    RegisterForm(QStringLiteral("frmClient"), [] { return new frmClient; });
}

} // namespace qv
