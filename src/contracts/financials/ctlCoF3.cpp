// The encumbrances page: one encumbrance of a contract with its contact, a
// row of `encumbrances` numbered by the save.

#include "FinancialInputs.h"
#include "FinancialPages.h"
#include "core/LineBreaks.h"
#include "records/RecordPage.h"

namespace qv
{

using namespace financial;

// The tree caption here is free text that may run over several lines, so a hook prepares it where
// the payments page simply names an input in treeText.
PageDescription ctlCoF3Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoF3");
    d.pageCode = QStringLiteral("EN");
    d.frameNumber = 3;
    d.width = 6630;
    d.height = 5160;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame("Encumbrances", {30, 0, 6555, 5070}, {InputKind::Text, 1})};

    // No memo size is given for this page; the two multi-line rows set their own heights, 900 and
    // 645.
    PageDefaults at;
    at.left = 1815;
    at.labelGap = 60;
    at.labelArray = d.labelPrefix;
    at.date = {1875, 300};
    at.phone = {1875, 300};
    at.number = {1875, 285};
    PageRows rows(d, at);
    rows.add("txtInput(0)", "encumbrance_number", "", -15)
        .hidden()
        .maxLength(15)
        .left(4320)
        .size(795, 315);
    rows.add("txtInput(1)", "encumbrance", "Encumbrance:", 345).multiLine().height(900).label(80);
    // Labels on this page come from two arrays: label(80) counts within labelArray, lblBudget,
    // while a row whose label belongs to lblContract1 names it in full.
    rows.add("mskInput(0)", "amount", "Amount:", 1320)
        .format(MoneyFormat())
        .labelName("lblContract1(120)");
    rows.add("txtInput(2)", "contact_name", "Contact:", 1680)
        .maxLength(30)
        .untagged()
        .size(3390, 270)
        .label(99);
    rows.add("wwInput(0)", "contact_phone", "Contact Phone #", 2025).labelName("lblContract1(121)");
    // Shares y 2025 with the phone number, so it needs its own left, 4905, to stand clear of a
    // phone input that runs from 1815 to 3690.
    rows.add("txtInput(3)", "contact_phone_extension", "Extension:", 2025)
        .maxLength(5)
        .untagged()
        .left(4905)
        .width(1290)
        .labelName("lblContract1(128)");
    rows.add("wwDate(0)", "last_followup_date", "Follow-Up Date:", 2400).label(90);
    rows.add("cmbLookup(0)", "status", "Status:", 2775).lookup(62).label(100);
    rows.add("wwDate(1)", "status_date", "Status Date:", 3135).label(87);
    rows.add("wwDate(2)", "tickler_date", "Tickler Date:", 3510).label(104);
    rows.add("txtInput(4)", "remarks", "Remarks:", 3885)
        .multiLine()
        .maxLength(60)
        .height(645)
        .label(83);
    rows.add("cmbLookup(1)", "criticality_level", "Criticality Level:", 4605).lookup(15).label(81);

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 1};
    // The whole description on one line; the tree's own caption stands in
    // for an empty one.
    d.treeTextHook = [](const records::RecordPage& page) {
        // Trimming drops the outer blanks, then line breaks become spaces: "Office lease" and
        // "second floor" on two lines give "Office lease second floor". An empty description stays
        // empty.
        return OneLineText(page.inputText({InputKind::Text, 1}).trimmed());
    };
    return d;
}

} // namespace qv
