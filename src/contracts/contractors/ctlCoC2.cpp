// The subcontractors page: a vendor working on the contract, a row of
// `subcontractors` keyed by the vendor chosen in its first list.

#include "ContractorPages.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace contractors;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

PageDescription ctlCoC2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC2");
    d.pageCode = QStringLiteral("SU");
    d.frameNumber = 2;
    d.width = 6645;
    d.height = 4665;
    d.labelPrefix = QStringLiteral("lblSub");
    d.frames = {ContractFrame("Subcontractors", {30, 0, 6555, 4620}, {InputKind::Combo, 0})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    at.labelGap = 45;
    PageRows rows(d, at);
    // This row uses label 20, while the rows below number theirs 0 to 7 from top to bottom. The
    // numbers are set one by one, so a row put in between must not reuse one.
    rows.add("cmbLookup(0)", "vendor_number", "Vendor:", 405).table(ComboVendors).label(20);
    rows.add("txtInput(0)", "work_description", "Work Description:", 780)
        .multiLine()
        .height(675)
        .label(0);
    // The description above starts at 780 and is 675 high, ending at 1455, so this row begins at
    // 1530 and the usual step of 375 resumes from here.
    rows.add("wwDate(0)", "date_started", "Date Started:", 1530).label(1);
    rows.add("wwDate(1)", "date_completed", "Date Completed:", 1905).label(2);
    rows.add("cmbLookup(1)", "rating", "Rating:", 2280).lookup(9).label(3);
    rows.add("cmbLookup(2)", "rating_by_id", "Rated By:", 2655).table(ComboUsers).label(4);
    rows.add("wwDate(2)", "date_rated", "Date Rated:", 3030).label(5);
    rows.add("wwDate(3)", "tickler_date", "Tickler Date:", 3405).label(6);
    rows.add("txtInput(1)", "remarks", "Remarks:", 3780)
        .multiLine()
        .maxLength(60)
        .height(675)
        .label(7);

    // Sets the key rule, key input, home input and both key hooks, so none of them is set here.
    KeyedByFirstList(d);
    d.treeTextHook = [](const records::RecordPage& page) {
        const QString name = page.inputText({InputKind::Combo, 0});
        return name.trimmed().isEmpty() ? QStringLiteral("No Vendor Name") : name;
    };
    return d;
}

} // namespace qv
