// The contract dates page: the fifteen milestone dates of a contract, one row
// of `contract_dates` per contract. The row has no key of its own: the page
// answers "-1" and the window keys the row by the contract it shows.

#include "ContractPages.h"
#include "records/PageRows.h"

namespace qv
{

using records::FrameSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

// Built without ContractSubPage, whose KeyRule::Input expects the record's number in a text box.
// This page has only date inputs, so there is no box to read a key from.
PageDescription ctlCo2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCo2");
    d.pageCode = QStringLiteral("DT");
    d.frameNumber = 2;
    d.width = 6645;
    d.height = 6030;
    d.labelPrefix = QStringLiteral("lblCDates");
    d.frames = {FrameSpec{QStringLiteral("fraContract"),
                          QStringLiteral("Contract Dates"),
                          QRect(30, 0, 6555, 5955),
                          {InputKind::Date, 0}}};

    PageDefaults at;
    // No row sets its own left, so this one value places all fifteen date inputs.
    at.left = 3120;
    at.labelArray = QStringLiteral("lblCDates");
    PageRows rows(d, at);
    // Indexes 0 to 14 follow the order on the page. Tops step by 360, apart from two steps of 375,
    // before "Required Completion:" and "Contract Tickler Date:". The last row starts at 5445 in a
    // frame 5955 high, which leaves room for one more at the usual step.
    rows.add("wwDate(0)", "award_date", "Award Date:", 375);
    rows.add("wwDate(1)", "contract_expiration_date", "Expiration Date", 735);
    rows.add("wwDate(2)", "planned_start_date", "Planned Start Date:", 1095);
    rows.add("wwDate(3)", "planned_completion_date", "Planned Completion:", 1455);
    rows.add("wwDate(4)", "required_completion_date", "Required Completion:", 1830);
    rows.add("wwDate(5)", "actual_start_date", "Actual Start Date:", 2190);
    rows.add("wwDate(6)", "actual_completion_date", "Actual Completion:", 2550);
    rows.add("wwDate(7)", "agreement_date", "Agreement Date:", 2910);
    rows.add("wwDate(8)", "effective_date", "Effective Date:", 3270);
    rows.add("wwDate(9)", "date_signed", "Date Signed:", 3630);
    rows.add("wwDate(10)", "termination_date", "Termination Date:", 3990);
    rows.add("wwDate(11)", "renewal_date", "Renewal Date:", 4350);
    rows.add("wwDate(12)", "contract_tickler_date", "Contract Tickler Date:", 4725);
    rows.add("wwDate(13)", "performance_start_date", "Performance Start Date:", 5085);
    rows.add("wwDate(14)", "performance_stop_date", "Performance Stop Date:", 5445);

    d.keyRule = records::KeyRule::PerParent;
    // The award date stands for the record in the tree, and the same input is the home input
    // below.
    d.treeText.input = {InputKind::Date, 0};
    d.homeInput = {InputKind::Date, 0};
    return d;
}

} // namespace qv
