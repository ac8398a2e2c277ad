// The contract billing page: one invoice to a client of the contract, a row
// of `contract_billing` numbered by the save and filed under the client the
// window holds. A tax amount above the limit is refused before anything is
// written.

#include "ContractorPages.h"
#include "platform/MessageService.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv
{

using namespace contractors;
using records::InputKind;
using records::PageCheck;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;

namespace
{

constexpr double kTaxLimit = 9999.99;

} // namespace

PageDescription ctlCoC7Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoC7");
    d.pageCode = QStringLiteral("BI");
    d.frameNumber = 7;
    d.width = 6615;
    d.height = 5670;
    d.labelPrefix = QStringLiteral("lblSub");
    d.frames = {ContractFrame("Contract Billing", {30, 0, 6555, 5625}, {InputKind::Text, 1})};

    PageDefaults at;
    at.labelArray = d.labelPrefix;
    at.text = {2505, 315};
    at.memo = {4605, 630};
    at.date = {1725, 300};
    at.number = {2025, 285};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "record_number", "", -30)
        .hidden()
        .maxLength(15)
        .left(3675)
        .size(825, 315);
    rows.add("txtInput(1)", "invoice_no", "Invoice #", 390).maxLength(15).untagged().label(10);
    rows.add("txtInput(2)", "job_number", "Job #", 763).maxLength(15).untagged().label(16);
    rows.add("txtInput(3)", "work_order_no", "Work Order #", 1136)
        .maxLength(15)
        .untagged()
        .label(17);
    rows.add("wwDate(0)", "date_invoiced", "Invoice Date:", 1515).label(11);
    rows.add("wwDate(1)", "due_date", "Due Date:", 1860).label(12);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 2220).label(14);
    rows.add("txtInput(4)", "terms", "Terms:", 2583).multiLine().maxLength(60).label(8);
    rows.add("mskInput(0)", "amount_invoiced", "Invoice Amount:", 3283)
        .format(MoneyFormat())
        .label(9);
    rows.add("mskInput(1)", "tax_amount", "Tax Amount:", 3638).format(MoneyFormat()).label(13);
    rows.add("mskInput(2)", "amount_received", "Amount Received:", 3993)
        .format(MoneyFormat())
        .label(15);
    rows.add("wwDate(3)", "date_received", "Date Received:", 4350).label(19);
    rows.add("txtInput(5)", "remarks", "Remarks:", 4710).multiLine().maxLength(60).label(18);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 1};
    d.treeTextHook = [](const records::RecordPage& page) {
        return page.inputText({InputKind::Text, 1});
    };
    // The tax amount has a ceiling: above it nothing of the row is written,
    // the input turns red and the window's "Save Cancelled" follows.
    d.checkBeforeWrite = [](records::RecordPage& page) {
        const records::InputRef tax{InputKind::Number, 1};
        const auto n = ParseNumber(page.inputText(tax).trimmed());
        if (n && *n > kTaxLimit) {
            page.markInput(tax, true);
            MsgBox(QStringLiteral("Tax Amount cannot be larger than $9,999.99."),
                   vbInformation | vbOKOnly, QStringLiteral("Value to High"));
            return PageCheck::Refuse;
        }
        page.markInput(tax, false);
        return PageCheck::Accept;
    };
    return d;
}

} // namespace qv
