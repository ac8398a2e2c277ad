// The contract clauses page: one clause of a contract, a row of
// `contract_clauses` keyed by the line number the user types (a whole number
// above 0, unique within the contract). A standard contract clause can be
// copied into it.

#include "LegalInputs.h"
#include "LegalPages.h"
#include "core/ErrorHandler.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "core/database/Sql.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/LookupCombo.h"

namespace qv
{

using namespace legal;

PageDescription ctlCoL2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoL2");
    d.pageCode = QStringLiteral("CL");
    d.frameNumber = 2;
    d.width = 6615;
    d.height = 5820;
    d.labelPrefix = QStringLiteral("lblClause");
    d.frames = {ContractFrame("Contract Clauses", {30, 0, 6555, 5760}, {InputKind::Number, 0})};

    PageDefaults at;
    at.left = 1800;
    at.labelGap = 60;
    at.labelArray = d.labelPrefix;
    PageRows rows(d, at);
    rows.add("mskInput(0)", "line_number", "Line #", 705).format(kWhole).size(1485, 285).label(4);
    rows.add("txtInput(0)", "clause_keyword", "Clause Keyword:", 1065)
        .maxLength(15)
        .untagged()
        .width(2385)
        .label(0);
    rows.add("cmbLookup(0)", "doc_reference", "Doc. Reference:", 1455)
        .table(ComboDocReferences)
        .label(2);
    rows.add("txtInput(1)", "remarks", "Remarks:", 1815).maxLength(60).label(3);
    rows.add("txtInput(2)", "added_clause_detail", "Added Details:", 2205)
        .multiLine()
        .maxLength(0)
        .height(3360)
        .label(1);

    records::ButtonSpec pick;
    pick.index = 0;
    pick.caption = QStringLiteral("Add Standard Contract Clause");
    pick.geometry = {1800, 315, 3825, 315};
    pick.tabIndex = -1; // before the line number
    // The picker of standard contract clauses, modal over the page; a pick
    // comes back through the page's SetClauseItem.
    pick.action = [](records::RecordPage& page) {
        ErrorScope es(QStringLiteral("ctlCoL2-cmdButton_Click"));
        try {
            reference::OpenClausePicker(true, &page);
        } catch (...) {
            es.report();
        }
    };
    d.buttons = {pick};
    d.clauseItemHook = SetStandardClause;

    d.keyInput = {InputKind::Number, 0};
    d.keyTextHook = [](const records::RecordPage& page) {
        return WholeNumberKey(page.inputText({InputKind::Number, 0}));
    };
    d.treeText.input = {InputKind::Text, 0};
    d.homeInput = {InputKind::Number, 0};
    return d;
}

void SetStandardClause(records::RecordPage& page, const QString& clauseNumber)
{
    const QString number = clauseNumber.trimmed();
    if (number.isEmpty() || number == QLatin1String("-1"))
        return;
    // The picker hands over a record number; anything else names no clause.
    const auto n = Sql::number(number);
    if (!n)
        return;
    RecordSetPtr rs;
    try {
        rs = BuildRecordSet(QStringLiteral("select clause_keyword, remarks, doc_reference, "
                                           "contract_clause from standard_contract_clauses "
                                           "where cont_clause_record_no = ") +
                                *n,
                            true, false, false);
    } catch (...) {
        // A clause that cannot be read leaves the page as it is, as one deleted
        // since the picker listed it does.
        return;
    }
    // A clause deleted since the picker listed it leaves the page as it is.
    if (!rs || rs->eof())
        return;
    const auto step = [](const auto& body) {
        try {
            body();
        } catch (...) {
            // An input that refuses its value keeps its text; the others still
            // take theirs.
        }
    };
    step([&] { page.setInputText({InputKind::Text, 0}, GetFieldValue(*rs, 0, true, false)); });
    step([&] { page.setInputText({InputKind::Text, 1}, GetFieldValue(*rs, 1, true, false)); });
    step([&] {
        const QVariant text = rs->value(3);
        if (!text.isNull())
            page.setInputText({InputKind::Text, 2}, TextForm(text));
    });
    step([&] {
        LookupCombo* docs = page.combo(0);
        const QVariant reference = rs->value(2);
        docs->clearValue();
        if (!reference.isNull())
            docs->selectKey(TextForm(reference));
    });
    step([&] { rs->close(); });
}

} // namespace qv
