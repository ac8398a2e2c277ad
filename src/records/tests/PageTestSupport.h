/*
 * Builds page descriptions as plain values, each paired with the column list of its statement,
 * which carries neither "select" nor a table name. An input is identified by its kind and its
 * index within that kind, so Text 0, Number 0 and Combo 0 stand side by side, and the key, tree
 * text and home settings refer to inputs by that pair. The column lists follow the inputs in
 * binding order, by kind and then by index. Adding, removing or renumbering an input therefore
 * means changing the matching column list too.
 */
#pragma once

// Descriptions of two small pages over real tables, for the page engine's
// tests: an action page with every kind of input but the check box, and a
// standard-item page with check boxes and an amount.

#include "records/PageDescription.h"

namespace recordtest
{

using qv::records::ComboSource;
using qv::records::InputKind;
using qv::records::InputSpec;
using qv::records::PageDescription;

// Fills in what the inputs have in common; callers set lengths, formats, sources and frames on the
// returned value. Only `top` varies the geometry: each input starts at x 1785, 3000 wide and 300
// high, so callers must space the tops themselves.
inline InputSpec input(InputKind kind, int index, const char* column, const char* caption, int top,
                       const char* tag = "")
{
    InputSpec s;
    s.kind = kind;
    s.index = index;
    s.column = QString::fromLatin1(column);
    s.caption = QString::fromLatin1(caption);
    s.geometry = QRect(1785, top, 3000, 300);
    s.tag = QString::fromLatin1(tag);
    return s;
}

// contract_actions: "select action_number, action, initiated_by, due_date,
// contact_phone, contract_line_number, priority, doc_reference,
// verified_by_id, rating, contract_number ..."
inline PageDescription actionPage()
{
    PageDescription d;
    d.className = QStringLiteral("ctlTestActions");
    d.pageCode = QStringLiteral("AC");
    d.frameNumber = 3;
    d.width = 6660;
    d.height = 6000;
    InputSpec key = input(InputKind::Text, 0, "action_number", "", 30);
    // Hidden but still bound: `keyInput` below names this box and action_number leads the column
    // list. `homeInput` names Text 1 instead.
    key.hidden = true;
    InputSpec action = input(InputKind::Text, 1, "action", "Action:", 300, "1REQ");
    action.multiLine = true;
    action.maxLength = 255;
    InputSpec initiated = input(InputKind::Text, 2, "initiated_by", "Initiated By:", 1000, "1");
    initiated.maxLength = 30;
    InputSpec line = input(InputKind::Number, 0, "contract_line_number", "Contract Line #", 2500);
    line.displayFormat = QStringLiteral("#,##0");
    InputSpec priority = input(InputKind::Combo, 0, "priority", "Priority:", 3000, "1");
    priority.source = ComboSource::Lookup;
    priority.sourceArg = 5;
    InputSpec docRef = input(InputKind::Combo, 1, "doc_reference", "Doc. Reference:", 3400, "1");
    docRef.source = ComboSource::Table;
    docRef.sourceArg = 9;
    InputSpec verifier = input(InputKind::Combo, 2, "verified_by_id", "Verified By:", 3800, "1");
    verifier.source = ComboSource::Table;
    verifier.sourceArg = 16;
    InputSpec rating = input(InputKind::Combo, 3, "rating", "Rating:", 4200, "1");
    // The number in `sourceArg` depends on `source`: this 9 goes with Lookup, while the 9 of
    // doc_reference goes with Table, so the two change together.
    rating.source = ComboSource::Lookup;
    rating.sourceArg = 9;
    // Declared out of binding order on purpose: the engine sorts them.
    d.inputs = {rating,
                priority,
                key,
                action,
                initiated,
                input(InputKind::Date, 0, "due_date", "Due Date:", 1500),
                input(InputKind::Phone, 0, "contact_phone", "Contact Phone #", 2000),
                line,
                docRef,
                verifier};
    d.frames = {{QStringLiteral("fraContract"),
                 QStringLiteral("Contract Actions"),
                 QRect(30, 0, 6555, 5900),
                 {InputKind::Text, 1}}};
    d.keyRule = qv::records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.treeText = {{InputKind::Text, 1}, false, true, QStringLiteral("No Action")};
    d.homeInput = {InputKind::Text, 1};
    return d;
}

// The order is the texts 0 to 2, the date, the phone, the number, then combos 0 to 3. So rating,
// declared first but Combo 3, comes tenth. The last column, contract_number, is bound to no input
// of the page.
inline QString actionColumns()
{
    return QStringLiteral("action_number, action, initiated_by, due_date, contact_phone, "
                          "contract_line_number, priority, doc_reference, verified_by_id, "
                          "rating, contract_number");
}

// standard_items: "select standard_item_no, item_name, standard_cost,
// outdated_flag, commodity_service_flag ..."; two frames.
inline PageDescription itemPage()
{
    PageDescription d;
    d.className = QStringLiteral("ctlTestItems");
    d.pageCode = QStringLiteral("SI");
    d.frameNumber = 1;
    d.width = 6660;
    d.height = 3000;
    InputSpec key = input(InputKind::Text, 0, "standard_item_no", "Item #", 300);
    InputSpec name = input(InputKind::Text, 1, "item_name", "Item Name:", 700, "1");
    InputSpec cost = input(InputKind::Number, 0, "standard_cost", "Standard Cost:", 300);
    // Sections for positive, negative and zero amounts: 1234.5 reads $1,234.50, -1234.5 reads
    // -$1,234.50 and 0 reads $0.00.
    cost.displayFormat = QStringLiteral("$#,##0.00;-$#,##0.00;$0.00");
    // Tops 300 and 700 are used again by the inputs of the second frame; `frame` is what tells
    // them apart from the item's number and name.
    cost.frame = 1;
    InputSpec outdated = input(InputKind::Check, 0, "outdated_flag", "Outdated", 700, "CHK");
    outdated.frame = 1;
    InputSpec commodity = input(InputKind::Check, 1, "commodity_service_flag", "Commodity", 1100);
    commodity.frame = 1;
    d.inputs = {key, name, cost, outdated, commodity};
    d.frames = {{QStringLiteral("fraContract"),
                 QStringLiteral("Item"),
                 QRect(30, 0, 6555, 1500),
                 {InputKind::Text, 1}},
                {QStringLiteral("fraContract1"),
                 QStringLiteral("Item Extras"),
                 QRect(30, 0, 6555, 1500),
                 {InputKind::Number, 0}}};
    // The action page uses KeyRule::Input, so between them the two pages exercise both rules. Here
    // the key box is visible and is the home input as well.
    d.keyRule = qv::records::KeyRule::InputTrimmed;
    d.keyInput = {InputKind::Text, 0};
    d.treeText.input = {InputKind::Text, 1};
    d.homeInput = {InputKind::Text, 0};
    return d;
}

// Text 0 and 1, the number, then checks 0 and 1; each column has an input, with none left over at
// the end.
inline QString itemColumns()
{
    return QStringLiteral(
        "standard_item_no, item_name, standard_cost, outdated_flag, commodity_service_flag");
}

} // namespace recordtest
