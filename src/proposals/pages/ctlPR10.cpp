// The vendor proposals page: one row of `vendor_proposals`, the response of
// one vendor to the proposal, only shown. The first box shows the vendor's
// name in place of its number; the page keeps the vendor and proposal
// numbers for its key and for its button, which lists the vendor's bids.

#include "ProposalPages.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"
#include "toolkit/ctlAMDCButton2.h"

namespace qv
{

using records::ButtonSpec;
using records::FrameSpec;
using records::InputKind;
using records::InputRef;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;
using records::RecordPage;

namespace
{

const InputRef kName{InputKind::Text, 0};
const char* const kVendor = "VendorNumber";
const char* const kProposal = "ProposalNumber";
const QString kNoName = QStringLiteral("No Vendor Name");

// The vendor's trimmed name; empty when there is none or the number is not
// a number.
QString vendorName(const QString& number, bool& found)
{
    found = false;
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    RecordSetPtr rs =
        BuildRecordSet(QStringLiteral("select vendor_name from vendors where vendor_number = ") +
                           QString::number(n),
                       true, false, false);
    if (!rs)
        return QString();
    found = true;
    const QString name = rs->eof() ? QString() : GetFieldValue(*rs, 0, true);
    rs->close();
    return name;
}

QString kept(const RecordPage& page, const char* name)
{
    return page.property(name).toString();
}

void showBids(RecordPage& page)
{
    reference::OpenBidViewer(&page, kept(page, kProposal), -1, kept(page, kVendor),
                             page.TreeText());
}

} // namespace

PageDescription ctlPR10Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlPR10");
    d.pageCode = QStringLiteral("VP");
    d.frameNumber = 9;
    d.width = 6630;
    d.height = 9450;
    d.labelPrefix = QStringLiteral("lblVService");
    d.frames = {FrameSpec{QStringLiteral("fraProposal"), QStringLiteral("Vendor Proposals"),
                          QRect(30, 0, 6555, 9360), kName}};
    PageDefaults at;
    at.labelArray = QStringLiteral("lblVService");
    at.memo = {4605, 630};
    PageRows rows(d, at);
    // The vendor's number comes in with the row; the box then shows its name.
    rows.add("txtInput(0)", "vendor_number", "Vendor:", 300)
        .width(4590)
        .maxLength(60)
        .labelName(QStringLiteral("lblVendor(0)"));
    rows.add("txtInput(1)", "proposal_number", "", 300).hidden().untagged().maxLength(15);
    rows.add("txtInput(2)", "bid_date", "Bid Date:", 700).width(1950).maxLength(60).untagged();
    const struct {
        const char* column;
        const char* caption;
        int top;
    } boxes[] = {
        {"company_information", "Company Information: ", 1130},
        {"contact_information", "Contact Information: ", 1875},
        {"special_certifications_license", "Special\nCert. / Licenses:", 2620},
        {"pas_present_relationsip", "Past / Present Relationship: ", 3365},
        {"vendor_experience", "Vendor Experience: ", 4110},
        {"management_approach", "Management Approach: ", 4855},
        {"technical_approach", "Technical Approach: ", 5600},
        {"project_team", "Project Team:", 6330},
        {"subcontractors", "Subcontractors:", 7075},
        {"vendor_references", "Vendor References: ", 7820},
        {"related_info", "Related Info:", 8580},
    };
    int index = 3;
    for (const auto& box : boxes) {
        // Long labels wrap onto a second line beside their box.
        rows.add(QStringLiteral("txtInput(%1)").arg(index++), box.column, box.caption, box.top)
            .multiLine()
            .wrapFrom(45, 450);
    }
    ButtonSpec bids;
    bids.index = 0;
    bids.caption = QStringLiteral("View Line Item Bids");
    bids.geometry = QRect(3915, 705, 2430, 315);
    bids.tabIndex = 3; // after the bid date
    bids.action = showBids;
    d.buttons = {bids};
    d.readOnly = true;
    d.keyInput = kName;
    d.treeText.input = kName;
    d.homeInput = kName;
    d.keyTextHook = [](const RecordPage& page) { return kept(page, kVendor); };
    // Writing the key looks the vendor up; a vendor without a name says so.
    d.setKeyTextHook = [](RecordPage& page, const QString& key) {
        page.setProperty(kVendor, key);
        page.setInputText(kName, kNoName);
        if (key.isEmpty())
            return;
        bool found = false;
        const QString name = vendorName(key, found);
        if (found)
            page.setInputText(kName, name.isEmpty() ? kNoName : name);
    };
    d.afterFormHook = [](RecordPage& page, RecordSet& rs) {
        page.setProperty(kVendor, GetFieldValue(rs, 0, true));
        page.setProperty(kProposal, GetFieldValue(rs, 1, true));
        bool found = false;
        page.setInputText(kName, vendorName(kept(page, kVendor), found));
    };
    return d;
}

} // namespace qv
