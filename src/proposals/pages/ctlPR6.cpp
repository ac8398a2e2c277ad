// The advertisement tracking page: one advertisement placed for a proposal
// (`ad_tracking`): where and when it ran, what it cost and what it brought
// in. A cost above $9,999.99 is refused before anything of the row is
// written. Captioned in the record tree by its placement location.

#include "ProposalPages.h"
#include "platform/MessageService.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/NumberFormat.h"
#include "toolkit/inputs/NumberInput.h"

namespace qv
{

using records::InputKind;
using records::InputRef;
using records::PageCheck;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;
using records::RecordPage;

namespace
{

const QString kWhole = QStringLiteral("#,##0");
const InputRef kAdCost{InputKind::Number, 0};

PageCheck adCostWithinLimit(RecordPage& page)
{
    const auto* cost = qobject_cast<const NumberInput*>(page.input(kAdCost));
    const std::optional<double> value = cost ? cost->number() : std::nullopt;
    if (value && *value > 9999.99) {
        page.markInput(kAdCost, true);
        MsgBox(QStringLiteral("Ad Cost cannot be larger than $9,999.99."), vbInformation | vbOKOnly,
               QStringLiteral("Value to High"));
        return PageCheck::Refuse;
    }
    page.markInput(kAdCost, false);
    return PageCheck::Accept;
}

} // namespace

PageDescription ctlPR6Description()
{
    PageDescription d =
        ProposalSubPage(6, "AD", 6645, 3090, 3015, " Ad Tracking", {InputKind::Combo, 0});
    PageDefaults at;
    at.left = 1920;
    at.labelArray = QStringLiteral("lblVService");
    at.date = {1740, 300};
    at.number = {1740, 285};
    at.combo = {4500, 285};
    at.memo = {4500, 615};
    PageRows rows(d, at);
    rows.add("cmbLookup(0)", "placement_location", "Placement Location:", 375).lookup(59);
    rows.add("wwDate(0)", "date_placed", "Date Placed:", 765);
    rows.add("mskInput(0)", "ad_cost", "Ad Cost:", 765)
        .left(4830)
        .width(1590)
        .format(MoneyFormat());
    rows.add("wwDate(1)", "start_date", "Start Date:", 1155);
    rows.add("wwDate(2)", "end_date", "End Date:", 1155).left(4830).width(1590);
    rows.add("mskInput(1)", "no_of_inquiries", "No. of Inquiries:", 1530).format(kWhole);
    rows.add("mskInput(2)", "no_bids_generated", "No. Bids Generated:", 1905).format(kWhole);
    rows.add("txtInput(1)", "remarks", "Remarks:", 2280).multiLine().maxLength(60);
    rows.add("txtInput(0)", "ad_number", "", -15).hidden().left(5565).size(825, 315).maxLength(15);
    d.treeText = {{InputKind::Combo, 0}, true};
    d.checkBeforeWrite = adCostWithinLimit;
    return d;
}

} // namespace qv
