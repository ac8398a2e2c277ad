// The contract dates page: the fifteen milestone dates of a contract, one row
// of `contract_dates` per contract. The row has no key of its own: the page
// answers "-1" and the window keys the row by the contract it shows.

#include "ContractPages.h"

namespace qv
{

using records::FrameSpec;
using records::InputKind;
using records::InputSpec;
using records::PageDescription;

PageDescription ctlCo2Description()
{
    struct Row {
        const char* column;
        const char* caption;
        int top;
    };
    static const Row rows[] = {
        {"award_date", "Award Date:", 375},
        {"contract_expiration_date", "Expiration Date", 735},
        {"planned_start_date", "Planned Start Date:", 1095},
        {"planned_completion_date", "Planned Completion:", 1455},
        {"required_completion_date", "Required Completion:", 1830},
        {"actual_start_date", "Actual Start Date:", 2190},
        {"actual_completion_date", "Actual Completion:", 2550},
        {"agreement_date", "Agreement Date:", 2910},
        {"effective_date", "Effective Date:", 3270},
        {"date_signed", "Date Signed:", 3630},
        {"termination_date", "Termination Date:", 3990},
        {"renewal_date", "Renewal Date:", 4350},
        {"contract_tickler_date", "Contract Tickler Date:", 4725},
        {"performance_start_date", "Performance Start Date:", 5085},
        {"performance_stop_date", "Performance Stop Date:", 5445},
    };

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
    int index = 0;
    for (const Row& row : rows) {
        InputSpec s;
        s.kind = InputKind::Date;
        s.index = index;
        s.column = QString::fromLatin1(row.column);
        s.caption = QString::fromLatin1(row.caption);
        s.geometry = QRect(3120, row.top, 1650, 300);
        s.tabIndex = index;
        s.labelName = QStringLiteral("lblCDates(%1)").arg(index);
        d.inputs.push_back(s);
        ++index;
    }
    d.keyRule = records::KeyRule::PerParent;
    d.treeText.input = {InputKind::Date, 0};
    d.homeInput = {InputKind::Date, 0};
    return d;
}

} // namespace qv
