// The amendments page: one amendment of a contract with the revised figures
// and dates of the contract, a row of `amendments` numbered by the save.

#include "LegalInputs.h"
#include "LegalPages.h"
#include "core/LineBreaks.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace legal;

// Builds the page from the top down: the page's size and frame, the defaults its inputs share, one
// row per input, then the key and tree rules. Each row gives the input's name, its column, its
// caption and its top position; the calls chained to it override the defaults for that input
// alone.
PageDescription ctlCoL1Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoL1");
    d.pageCode = QStringLiteral("AM");
    d.frameNumber = 1;
    d.width = 6660;
    d.height = 11520;
    d.labelPrefix = QStringLiteral("lblContract1");
    // The focus goes to the description, Text 1, because Text 0 is the hidden amendment number and
    // can't take it.
    d.frames = {ContractFrame("Amendments", {30, 0, 6555, 11475}, {InputKind::Text, 1})};

    PageDefaults at;
    at.left = 1785;
    at.labelGap = 60;
    // Copied from the description, so labelPrefix has to be set before this point.
    at.labelArray = d.labelPrefix;
    at.combo = {4605, 285};
    at.number = {1500, 285};
    PageRows rows(d, at);
    // The amendment number has an input although the user never sees it: the key rule below reads
    // the record's key from it. Removing this row would leave keyInput pointing at nothing.
    rows.add("txtInput(0)", "amendment_number", "", -30)
        .hidden()
        .maxLength(15)
        .left(2880)
        .size(1500, 315);
    // The tall inputs fit the gap to the next row: 240 + 675 ends at 915, and the next starts at
    // 960. A change of height means moving the rows below.
    rows.add("txtInput(1)", "description", "Description:", 240).multiLine().height(675);
    rows.add("txtInput(2)", "reason_for_amendment", "Reason for Amendment:", 960)
        .multiLine()
        .height(630)
        .wrap(1440, 450);
    rows.add("wwDate(0)", "amendment_date", "Amendment Date:", 1635).width(1500);
    // Shares its top, 1635, with the amendment date and sits to its right. Inputs in the right
    // column end near 6390, here 4890 + 1500, level with the full-width combos at 1785 + 4605.
    rows.add("wwDate(1)", "effective_date", "Effective Date:", 1635).left(4890).width(1500);
    rows.add("mskInput(0)", "amendment_amount", "Amend. Amount:", 1980).format(MoneyFormat());
    rows.add("cmbLookup(0)", "fund_code", "Fund Code:", 1980)
        .table(ComboFundCodes)
        .left(4395)
        .width(1995);
    rows.add("cmbLookup(1)", "transaction_type", "Transaction Type:", 2310).lookup(58);
    rows.add("cmbLookup(2)", "client_number", "Client:", 2655).table(ComboClients);
    rows.add("cmbLookup(3)", "account_number", "Account:", 3000).table(ComboAccounts);
    rows.add("cmbLookup(4)", "accounting_period", "Accounting Period:", 3345)
        .table(ComboAccountingPeriods);
    rows.add("cmbLookup(5)", "commodity_code", "Commodity Code:", 3690).lookup(46);
    // The five revised figures and dates have long captions, so their inputs start at 3600 instead
    // of the default 1785.
    rows.add("mskInput(1)", "revised_award_amount", "Revised Award Amount:", 4095)
        .format(MoneyFormat())
        .left(3600)
        .width(1830);
    rows.add("wwDate(2)", "revised_cont_expire_date", "Revised Contract Expiration Date:", 4428)
        .left(3600)
        .width(1830);
    rows.add("wwDate(3)", "revised_plan_start_date", "Revised Plan Start Date:", 4776)
        .left(3600)
        .width(1830);
    rows.add("wwDate(4)", "revised_plan_compl_date", "Revised Plan Completion Date:", 5124)
        .left(3600)
        .width(1830);
    rows.add("wwDate(5)", "perf_period_extended_to", "Performance Period Extended To:", 5475)
        .left(3600)
        .width(1830);
    rows.add("txtInput(3)", "contact", "Contact:", 5895).maxLength(30);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 6270).width(1755);
    rows.add("txtInput(4)", "contact_phone_extension", "Extension:", 6265)
        .maxLength(5)
        .untagged()
        .left(4890)
        .width(1500);
    rows.add("cmbLookup(6)", "approved_by_id", "Approved By:", 6635).table(ComboUsers);
    rows.add("wwDate(6)", "date_approved", "Date Approved:", 6975).width(1590);
    // Rows are listed by their place on the page, not by index, so wwDate(9) comes before
    // wwDate(7). The index is part of the input's name; renumbering to match the order would break
    // references to it.
    rows.add("wwDate(9)", "tickler_date", "Tickler Date:", 6975).left(4950).width(1440);
    rows.add("wwDate(7)", "date_sent_to_contractor", "Sent To Contractor:", 7335).width(1590);
    rows.add("wwDate(8)", "date_cont_signed", "Contract Signed:", 7335).left(4950).width(1440);
    rows.add("cmbLookup(7)", "status", "Status:", 7695).lookup(64).untagged().width(2010);
    rows.add("wwDate(10)", "status_date", "Status Date:", 7680).left(4950).width(1440);
    rows.add("mskInput(2)", "contract_line_number", "Contract Line #", 8040).format(kWhole);
    rows.add("mskInput(3)", "budget_detail_line_no", "Budget Detail Line #", 8040)
        .format(kWhole)
        .left(5175)
        .width(1200);
    rows.add("cmbLookup(8)", "priority", "Priority:", 8385).lookup(5);
    rows.add("cmbLookup(9)", "risk_factor", "Risk Factor:", 8730).lookup(6);
    rows.add("cmbLookup(10)", "criticality_level", "Criticality Level:", 9075).lookup(15);
    rows.add("cmbLookup(11)", "doc_reference", "Doc. Reference:", 9420).table(ComboDocReferences);
    rows.add("txtInput(5)", "remarks", "Remarks:", 9765).maxLength(60);
    rows.add("txtInput(6)", "special_instructions", "Special Instructions:", 10140)
        .multiLine()
        .height(585)
        .wrap(1440, 450);
    // The last input ends at 11400, just inside the frame's 11475 and the page's 11520. A row
    // added below it needs both heights raised.
    rows.add("txtInput(7)", "objectives", "Objectives:", 10785).multiLine().height(615);
    // The first line runs midway between two rows: the commodity code ends at 3690 + 285 = 3975
    // and the revised award amount starts at 4095.
    d.lines = {line("Line3", 180, 6375, 4035), line("Line14", 150, 6405, 5835)};

    // The key comes from the hidden amendment number, while the home input is the description, the
    // first one the user can type in.
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 1};
    // The whole description on one line; the tree's own caption stands in
    // for an empty one.
    d.treeTextHook = [](const records::RecordPage& page) {
        // Reads the input as it stands on the page, so unsaved typing counts. LegalCategory cuts
        // the same description after 30 characters for its tree rows; this text is not cut.
        return OneLineText(page.inputText({InputKind::Text, 1}).trimmed());
    };
    return d;
}

} // namespace qv
