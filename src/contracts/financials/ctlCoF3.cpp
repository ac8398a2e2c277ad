// The encumbrances page: one encumbrance of a contract with its contact, a
// row of `encumbrances` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "records/RecordPage.h"

namespace qv
{

using namespace financial;

PageDescription ctlCoF3Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF3");
    d.pageCode = QStringLiteral("EN");
    d.frameNumber = 3;
    d.width = 6630;
    d.height = 5160;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {frame("Encumbrances", {30, 0, 6555, 5070}, {InputKind::Text, 1})};
    InputSpec extension =
        text(3, "contact_phone_extension", "Extension:", {4905, 2025, 1290, 315}, 5, "");
    extension.labelGeometry = QRect(3975, 2025, 855, 285);
    d.inputs = {
        hiddenKey(InputKind::Text, 0, "encumbrance_number", {4320, -15, 795, 315}),
        memo(1, "encumbrance", "Encumbrance:", {1815, 345, 4605, 900}, 255),
        number(0, "amount", "Amount:", {1815, 1320, 1875, 285}),
        text(2, "contact_name", "Contact:", {1815, 1680, 3390, 270}, 30, ""),
        phone(0, "contact_phone", "Contact Phone #", {1815, 2025, 1875, 300}),
        extension,
        date(0, "last_followup_date", "Follow-Up Date:", {1815, 2400, 1875, 300}),
        lookup(0, "status", "Status:", {1815, 2775, 4605, 285}, 62),
        date(1, "status_date", "Status Date:", {1815, 3135, 1875, 300}),
        date(2, "tickler_date", "Tickler Date:", {1815, 3510, 1875, 300}),
        memo(4, "remarks", "Remarks:", {1815, 3885, 4605, 645}, 60),
        lookup(1, "criticality_level", "Criticality Level:", {1815, 4605, 4605, 285}, 15),
    };
    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 1};
    // The whole description on one line; the tree's own caption stands in
    // for an empty one.
    d.treeTextHook = [](const records::RecordPage& page) {
        QString s = page.inputText({InputKind::Text, 1}).trimmed();
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s;
    };
    return d;
}

} // namespace qv
