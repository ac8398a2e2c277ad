#include "frmContractLegal.h"

#include "LegalCategories.h"
#include "LegalPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
#include "platform/MessageService.h"
#include "records/PageControl.h"
#include "records/PageToolbar.h"

namespace qv
{

using records::FrameTypeSpec;
using records::KeyKind;
using records::KeyShape;
using records::PageKind;
using records::PageSpec;
using records::TreeNodeSpec;
using records::TypedKeyTexts;
using records::WindowDescription;

namespace
{

std::vector<FrameTypeSpec> legalFrameTypes()
{
    auto frame = [](int type, const char* code, const char* caption, const char* tip) {
        return ContractRecordFrame("ctlCoL", type, code, caption, tip);
    };
    return {
        ContractListFrame(),
        frame(1, "AM", "Amendments", "Add, Modify, or Delete Amendments Information"),
        frame(2, "CL", "Clauses", "Add, Modify, or Delete Contract Clauses Information"),
        frame(3, "RT", "Compliance",
              "Add, Modify, or Delete Compliance Requirement Tracking Information"),
        frame(4, "PE", "Performance", "Add, Modify, or Delete Performance Bonds"),
        frame(5, "WA", "Waivers", "Add, Modify, or Delete Waiver Exemptions/Exceptions"),
    };
}

PageSpec page(int number, const char* code, const char* table, const char* keyField,
              const char* keyCaption, const char* cols)
{
    PageSpec p =
        ContractKeyedPage(number, code, table, keyField, keyCaption, PageKind::Child, cols);
    p.category = LegalCategory(number);
    return p;
}

// A number typed within the contract: its messages, the renumbering's
// status texts and the question when another user took it meanwhile.
void typedNumber(PageSpec& p, const char* noun, const char* word, const char* title)
{
    const QString n = QString::fromLatin1(noun); // "Line"
    p.keyKind = KeyKind::TypedNumber;
    p.nodeKeyHasParent = true;
    p.keyTexts = TypedKeyTexts{
        n + QStringLiteral(" # already exists.  Unable to change ") + n + QStringLiteral(" #."),
        n + QStringLiteral(" Number already Exists"),
        n + QStringLiteral(" # has been changed.  Do you wish to continue?"),
        QStringLiteral("Invalid ") + n + QStringLiteral(" # entered."),
        QStringLiteral("Invalid ") + n + QStringLiteral(" #"),
        QStringLiteral("Updating ") + n + QStringLiteral(" #%1 to %2 ..... "),
        n + QStringLiteral(" #%1 updated successfully to %2."),
    };
    p.duplicateQuestion = QString::fromLatin1(word) +
                          QStringLiteral(" %1 already exists.\r\nDo you wish to overwrite it?");
    p.duplicateTitle = QString::fromLatin1(title);
}

std::vector<PageSpec> legalPages()
{
    std::vector<PageSpec> pages = {
        page(1, "AM", "amendments", "amendment_number", "Amendment Number",
             "amendment_number, description, reason_for_amendment, contact, "
             "contact_phone_extension, remarks, special_instructions, objectives, "
             "amendment_date, effective_date, revised_cont_expire_date, "
             "revised_plan_start_date, revised_plan_compl_date, perf_period_extended_to, "
             "date_approved, date_sent_to_contractor, date_cont_signed, tickler_date, "
             "status_date, contact_phone, amendment_amount, revised_award_amount, "
             "contract_line_number, budget_detail_line_no, fund_code, transaction_type, "
             "client_number, account_number, accounting_period, commodity_code, "
             "approved_by_id, status, priority, risk_factor, criticality_level, doc_reference, "
             "contract_number"),
        page(2, "CL", "contract_clauses", "line_number", "Line Number",
             "clause_keyword, remarks, added_clause_detail, line_number, doc_reference, "
             "contract_number"),
        page(3, "RT", "compliance_req_tracking", "requirement_number", "Requirement Number",
             "requirement_number, requirement, description, remarks, status_date, "
             "tickler_date, due_date, date_completed, date_verified, doc_reference, status, "
             "verified_by_id, rating, contract_number"),
        page(4, "PE", "performance_bond", "bond_key", "Bond Key",
             "bond_key, bond_number, description, bond_issued_by, date_bond_required, "
             "date_bond_received, date_bond_returned, date_bond_renewed, date_bond_expires, "
             "bond_tickler_date, bond_type, bond_required, contract_number"),
        page(5, "WA", "waivers_exemptions_exceptions", "item_number", "Item Number",
             "description, contact, contact_phone_ext, remarks, effective_date, "
             "expiration_date, tickler_date, date_approved, status_date, contact_phone, "
             "item_number, item_type, doc_reference, approved_by_id, status, contract_number"),
    };
    // Requirements and waivers are read by their number first.
    pages[2].keyShape = pages[4].keyShape = KeyShape::KeyFirst;
    typedNumber(pages[1], "Line", "Line", "Duplicate Line");
    typedNumber(pages[4], "Item", "Item", "Duplicate Item");
    return pages;
}

} // namespace

WindowDescription LegalWindowDescription()
{
    WindowDescription d = ContractKeyedDescription("frmContractLegal", "Contract Legal", 8);
    d.frameTypes = legalFrameTypes();
    d.pages = legalPages();
    d.imageLetters = {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("L"),
                      QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("W")};
    // On a category's list the question is asked too; Yes deletes nothing.
    d.childDelete.askedOnList = true;
    return d;
}

std::vector<TreeNodeSpec> LegalTreeSkeleton()
{
    return {
        ContractRootNode(),
        {QStringLiteral("AM_"), QStringLiteral("CO_"), QStringLiteral("Amendments"), 2},
        {QStringLiteral("CL_"), QStringLiteral("CO_"), QStringLiteral("Contract Clauses"), 3},
        {QStringLiteral("RT_"), QStringLiteral("CO_"),
         QStringLiteral("Compliance Requirement Tracking"), 4},
        {QStringLiteral("PE_"), QStringLiteral("CO_"), QStringLiteral("Performance Bonds"), 5},
        {QStringLiteral("WA_"), QStringLiteral("CO_"),
         QStringLiteral("Waiver Exemptions/Exceptions"), 6},
    };
}

frmContractLegal::frmContractLegal(QWidget* parent)
    : RecordWindow(LegalWindowDescription(), LegalTreeSkeleton(), parent)
{
    RegisterLegalPages();
    Form_Load();
}

void frmContractLegal::tbrHeader_ButtonClick(int index)
{
    RecordWindow::tbrHeader_ButtonClick(index);
    // "Amendments" without a stored amendment offers nothing else until a
    // record page is shown again.
    if (index == 1 && page() && currentFrameType() == 1 && page()->KeyText().isEmpty())
        for (int b = 2; b <= 5; ++b)
            tbrHeader()->setButtonEnabled(b, false);
}

void RegisterLegalWindow()
{
    RegisterLegalPages();
    RegisterForm(QStringLiteral("frmContractLegal"), [] { return new frmContractLegal; });
}

} // namespace qv
