#include "frmClient.h"

#include "ClientLists.h"
#include "ClientPages.h"
#include "core/loader/WindowLoader.h"
#include "records/PageTable.h"

namespace qv
{

using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::PageTableRow;
using records::TreeNodeSpec;
using records::WindowDescription;

namespace
{

// One row per page; frame type = row = tool bar button, frame type 0 is the
// list. Both numbers are drawn by the program; a contact is read by its own
// number, as contacts are numbered over every client.
std::vector<PageTableRow> clientPages()
{
    return {
        {.page = ctlCL1Description,
         .table = "clients",
         .key = "client_number",
         .caption = "Clients",
         .toolTip = "Add, Modify, or Delete Client Information",
         .picture = "C",
         .kind = PageKind::Parent,
         .treeImage = 1,
         .details = [](PageSpec& p) { p.keyShape = KeyShape::Drawn; }},
        {.page = ctlCL2Description,
         .table = "client_contacts",
         .key = "contact_number",
         .caption = "Contacts",
         .toolTip = "Add, Modify, or Delete Client Contact Information",
         .picture = "P",
         .windowColumns = "client_number",
         .treeCaption = "Client Contacts",
         .treeImage = 2,
         .category = ClientContactCategory(),
         .details = [](PageSpec& p) { p.keyShape = KeyShape::DrawnOverAll; }},
    };
}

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
    records::AddPageTable(d, clientPages());
    d.defaultPage = 0;
    d.parentTable = QStringLiteral("clients");
    d.parentColumn = QStringLiteral("client_number");
    d.parentCode = QStringLiteral("CL");
    d.parentList = ClientList();
    d.parentNumbered = true;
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
    return records::PageTableTree(clientPages());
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
