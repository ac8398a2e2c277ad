// The scoring page: how one vendor scored on one requirement item of a
// proposal (`proposal_scoring`). The row is keyed by the vendor chosen on the
// page, within the window's current requirement and proposal: the key is the
// chosen item's own, so two vendors of one name are never confused. Without
// a vendor nothing is written. Captioned in the record tree by the vendor's
// name and the points given.

#include "ProposalPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"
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

const InputRef kVendor{InputKind::Combo, 0};
const QString kNoVendor = QString::fromLatin1(LookupCombo::kNoValueKey);

QString chosenVendor(const RecordPage& page)
{
    const LookupCombo* vendors = page.combo(0);
    if (!vendors || vendors->selectedIndex() < 0)
        return kNoVendor;
    const QString key = vendors->rowKey(vendors->selectedIndex());
    return key.isEmpty() ? kNoVendor : key;
}

QString scoreCaption(const RecordPage& page)
{
    const auto* points = qobject_cast<const NumberInput*>(page.input(InputKind::Number, 0));
    QString score = QStringLiteral("No Score");
    if (points && !points->rawText().isEmpty()) {
        const QString whole = points->fieldText();
        score = whole.isEmpty() ? points->rawText() : whole;
    }
    return page.inputText(kVendor) + QStringLiteral(" - ") + score;
}

} // namespace

PageDescription ctlPR9Description()
{
    PageDescription d =
        ProposalSubPage(9, "SC", 6615, 4050, 4005, "Proposal Scoring", {InputKind::Combo, 0});
    PageDefaults at;
    at.left = 1890;
    at.labelArray = QStringLiteral("lblCBRA");
    at.combo = {4530, 285};
    at.check = {210, 330};
    at.date = {1620, 300};
    at.memo = {4530, 630};
    PageRows rows(d, at);
    rows.add("cmbLookup(0)", "vendor_number", "Vendor:", 360).table(ComboVendors).label(24);
    rows.add("chkInput(0)", "met_format_requirements", "Met Format Req:", 684).tag("CHK");
    rows.add("chkInput(1)", "met_qualifications", "Met Qualifications:", 1038).tag("CHK");
    rows.add("mskInput(0)", "points_given", "Points Given:", 1395)
        .width(1605)
        .format(QStringLiteral("#,##0"))
        .label(2);
    rows.add("mskInput(1)", "proposed_cost", "Proposed Cost:", 1770)
        .width(2445)
        .format(MoneyFormat())
        .label(3);
    rows.add("cmbLookup(1)", "scored_by_id", "Scored By:", 2137).table(ComboUsers).label(1);
    rows.add("wwDate(0)", "date_scored", "Date Scored:", 2505).label(4);
    rows.add("cmbLookup(2)", "rating", "Rating:", 2880).lookup(9).label(5);
    rows.add("txtInput(0)", "remarks", "Remarks:", 3270).multiLine().maxLength(60).label(7);
    for (records::InputSpec& input : d.inputs)
        if (input.kind == InputKind::Check) {
            input.labelBeside = true;
            input.labelName = QStringLiteral("lblCBRA(%1)").arg(input.index == 0 ? 0 : 6);
        }
    d.keyInput = kVendor;
    d.keyTextHook = chosenVendor;
    d.setKeyTextHook = [](RecordPage& page, const QString& key) {
        try {
            SetComboValue(page.combo(0), key);
        } catch (...) {
            // A vendor the list does not hold leaves the combo as it was.
        }
    };
    d.treeTextHook = scoreCaption;
    d.checkBeforeWrite = [](RecordPage& page) {
        if (chosenVendor(page) != kNoVendor)
            return PageCheck::Accept;
        // The vendor stays marked until the page goes.
        page.markInput(kVendor, true);
        return PageCheck::Refuse;
    };
    return d;
}

} // namespace qv
