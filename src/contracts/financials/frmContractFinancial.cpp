#include "frmContractFinancial.h"

#include "FinancialCategories.h"
#include "FinancialPages.h"
#include "contracts/keyed/ContractKeyedWindow.h"
#include "core/loader/WindowLoader.h"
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
using records::WindowDescription;

namespace
{

std::vector<FrameTypeSpec> financialFrameTypes()
{
    auto frame = [](int type, const char* code, const char* caption, const char* tip) {
        return ContractRecordFrame("ctlCoF", type, code, caption, tip);
    };
    std::vector<FrameTypeSpec> f = {
        ContractListFrame(),
        frame(1, "FI", "Financial", "Add, Modify, or Delete Financial Information"),
        frame(2, "PA", "Payments", "Add, Modify, or Delete Payments Information"),
        frame(3, "EN", "Encumbrances", "Add, Modify, or Delete Encumbrances Information"),
        frame(4, "EQ", "Equipment",
              "Add, Modify, or Delete Equipment + Materials Purchase Information"),
        frame(5, "FU", "Funds", "Add, Modify, or Delete Funds Recoup Information"),
        frame(6, "BU", "Budget", "Add, Modify, or Delete Financial Budgets"),
        frame(7, "BD", "Details", "Add, Modify, or Delete Financial Budget Details"),
    };
    // Details belong to a budget line: offered while a line or a detail shows.
    f[7].onlyWhileShown = true;
    f[7].alsoWhileShown = 6;
    return f;
}

PageSpec page(int number, const char* code, const char* table, const char* keyField,
              const char* keyCaption, PageKind kind, const char* cols)
{
    PageSpec p = ContractKeyedPage(number, code, table, keyField, keyCaption, kind, cols);
    p.category = FinancialCategory(number);
    return p;
}

std::vector<PageSpec> financialPages()
{
    std::vector<PageSpec> pages = {
        page(1, "FI", "contract_financial_info", "record_key", "Record Key", PageKind::OnePerParent,
             "record_key, terms, special_pmt_arrangements, first_payment_due_date, "
             "final_payment_date, financial_tickler_date, record_date, award_amount, "
             "first_payment_amount, number_of_payments, scheduled_pmt_amount, "
             "final_payment_amount, scheduled_pmt_frequency, contract_number"),
        page(2, "PA", "payments", "payment_number", "Payment Number", PageKind::Child,
             "payment_number, payment_for, invoice_number, payment_voucher_number, "
             "payment_method, receipt_number, remarks, payment_date, invoice_date, "
             "next_payment_due_date, tickler_date, payment_amount, fund_code, account_number, "
             "contract_number"),
        page(3, "EN", "encumbrances", "encumbrance_number", "Encumbrance Number", PageKind::Child,
             "encumbrance_number, encumbrance, contact_name, contact_phone_extension, remarks, "
             "last_followup_date, status_date, tickler_date, contact_phone, amount, status, "
             "criticality_level, contract_number"),
        page(4, "EQ", "equipment_materials_purchase", "purchase_order", "Purchase Order",
             PageKind::Child,
             "purchase_order, description, make, model, purchase_from, contact, "
             "contact_phone_extension, remarks, special_instructions, date_ordered, "
             "date_received, due_date, last_follow_up_date, status_date, tickler_date, "
             "contact_phone, quantity, cost_each, purchase_type, transaction_type, "
             "commodity_code, status, criticality_level, priority, unit_of_measure, "
             "contract_number"),
        page(5, "FU", "funds_recoup", "recoup_record_number", "Funds Recoup Number",
             PageKind::Child,
             "recoup_record_number, description, recoup_reason, remarks, recoup_date, "
             "date_verified, amount_recoup, verified_by_id, contract_number"),
        page(6, "BU", "contract_budget", "line_number", "Line Number", PageKind::Child,
             "line_item, description, justification, remarks, line_number, commodity_code, "
             "cost_factor, accounting_period, priority, doc_reference, contract_number"),
        page(7, "BD", "contract_budget_detail", "detail_number", "Detail Number", PageKind::Child,
             "remarks, funds_obligation_date, last_revision_date, detail_number, "
             "estimated_need_amount, amount_requested, original_budgeted_amount, "
             "revised_budgeted_amount, amount_obligated, account_number, fund_code, client_no, "
             "contract_number, line_number"),
    };
    PageSpec& encumbrances = pages[2];
    PageSpec& purchases = pages[3];
    PageSpec& lines = pages[5];
    PageSpec& details = pages[6];
    encumbrances.keyShape = purchases.keyShape = lines.keyShape = KeyShape::KeyFirst;

    purchases.keyKind = KeyKind::TypedText;
    purchases.nodeKeyHasParent = true;
    purchases.keyTexts = {
        QStringLiteral("Purchase Order # already exists.  Unable to change Purchase Order #."),
        QStringLiteral("Purchase Order # already Exists"),
        QStringLiteral("Purchase Order # has been changed.  Do you wish to continue?"),
        QString(),
        QString(),
        QStringLiteral("Updating Purchase Order #%1 to %2 ..... "),
        QStringLiteral("Purchase Order #%1 updated successfully to %2."),
    };

    lines.keyKind = KeyKind::TypedNumber;
    lines.nodeKeyHasParent = true;
    lines.setsSubParent = true;
    lines.deleteFirst = {QStringLiteral("contract_budget_detail")}; // its details
    lines.keyTexts = {
        QStringLiteral("Line # already exists.  Unable to change Line #."),
        QStringLiteral("Line Number already Exists"),
        QStringLiteral("Line # has been changed.  Do you wish to continue?"),
        QStringLiteral("Invalid Line # entered."),
        QStringLiteral("Invalid Line #"),
        QStringLiteral("Updating Line #%1 to %2 ..... "),
        QStringLiteral("Line #%1 updated successfully to %2."),
    };
    lines.duplicateQuestion =
        QStringLiteral("Line number %1 already exists.\r\nDo you wish to overwrite it?");
    lines.duplicateTitle = QStringLiteral("Duplicate Item");

    details.underSubParent = true;
    details.windowColumns << QStringLiteral("line_number");
    return pages;
}

} // namespace

WindowDescription FinancialWindowDescription()
{
    WindowDescription d = ContractKeyedDescription("frmContractFinancial", "Contract Financial", 6);
    d.frameTypes = financialFrameTypes();
    d.pages = financialPages();
    d.subParentColumn = QStringLiteral("line_number");
    d.subCategoryCaption = QStringLiteral("Financial Budget Details");
    d.subCategoryCode = QStringLiteral("BD");
    d.subCategoryImage = 8;
    d.imageLetters = {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("P"),
                      QStringLiteral("E"), QStringLiteral("Q"), QStringLiteral("R"),
                      QStringLiteral("B"), QStringLiteral("D")};
    d.missingSubParentText = QStringLiteral("You must create a Budget Item first.");
    d.missingSubParentTitle = QStringLiteral("Missing Budget Item");
    d.missingSubParentShowsItsPage = true;
    return d;
}

std::vector<TreeNodeSpec> FinancialTreeSkeleton()
{
    return {
        ContractRootNode(),
        {QStringLiteral("FI_"), QStringLiteral("CO_"), QStringLiteral("Financial Information"), 2},
        {QStringLiteral("PA_"), QStringLiteral("CO_"), QStringLiteral("Payments"), 3},
        {QStringLiteral("EN_"), QStringLiteral("CO_"), QStringLiteral("Encumbrances"), 4},
        {QStringLiteral("EQ_"), QStringLiteral("CO_"),
         QStringLiteral("Equipment + Materials Purchase"), 5},
        {QStringLiteral("FU_"), QStringLiteral("CO_"), QStringLiteral("Funds Recoup"), 6},
        {QStringLiteral("BU_"), QStringLiteral("CO_"), QStringLiteral("Financial Budgets"), 7},
    };
}

frmContractFinancial::frmContractFinancial(QWidget* parent)
    : RecordWindow(FinancialWindowDescription(), FinancialTreeSkeleton(), parent)
{
    RegisterFinancialPages();
    Form_Load();
}

void frmContractFinancial::tbrHeader_ButtonClick(int index)
{
    RecordWindow::tbrHeader_ButtonClick(index);
    // "Financial" without a stored record offers nothing else until a record
    // page is shown again.
    if (index == 1 && page() && currentFrameType() == 1 && page()->KeyText().isEmpty())
        for (int b = 2; b <= 7; ++b)
            tbrHeader()->setButtonEnabled(b, false);
}

void RegisterFinancialWindow()
{
    RegisterFinancialPages();
    RegisterForm(QStringLiteral("frmContractFinancial"), [] { return new frmContractFinancial; });
}

} // namespace qv
