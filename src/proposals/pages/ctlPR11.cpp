// The proposal line items page: one row of `proposal_line_items`, its line
// number typed within the proposal. Choosing a standard item fills the line
// from it; the button lists every vendor's bid on the line.

#include "ProposalPages.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "platform/MessageService.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/NumberFormat.h"
#include "toolkit/inputs/NumberInput.h"

#include <QCheckBox>
#include <cmath>

namespace qv
{

using records::ButtonSpec;
using records::ComboSource;
using records::FrameSpec;
using records::InputKind;
using records::InputRef;
using records::LineSpec;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;
using records::RecordPage;

namespace
{

// The frame, the key, both key hooks, the home input and the bid button all reach the line number
// through this reference. It has to stay in step with the "mskInput(0)" row, which binds that box
// to line_no.
const InputRef kLine{InputKind::Number, 0};
// Property name under which the page widget carries its proposal from the load and store hooks to
// showBids. Until one of them has set it, reading it gives an empty string.
const char* const kProposal = "ProposalNumber";

// The numbers passed in do not follow the order of the rows: quantity takes 9 and the unit of
// measure below it takes 8.
QString caption(int n)
{
    return QStringLiteral("lblCaption(%1)").arg(n);
}

// The chosen standard item fills the line's name, description, external
// remarks, category, type, unit, criticality, commodity flag, cost and last
// update; the rest of the line stays as typed.
void fillFromStandardItem(RecordPage& page, const InputRef& changed)
{
    // Only combo 0 gets past this test, so setting combos 1 to 4 further down cannot start a
    // second fill, even if each of them reports a change.
    if (changed.kind != InputKind::Combo || changed.index != 0)
        return;
    LookupCombo* items = page.combo(0);
    if (!items || items->selectedIndex() < 0)
        return;
    // The chosen row's own key: two standard items may share a name.
    bool ok = false;
    const qint64 key = items->rowKey(items->selectedIndex()).toLongLong(&ok);
    // An empty or non-numeric key leaves ok false, and -1 counts as no item as well; the line then
    // keeps what it has. Only a parsed number goes on into the statement.
    if (!ok || key == -1)
        return;
    RecordSetPtr rs =
        BuildRecordSet(QStringLiteral("select * from standard_items where standard_item_no = ") +
                           QString::number(key),
                       true, false, true);
    if (!rs)
        return;
    // An item that is no longer in the table changes nothing on the line.
    if (rs->eof()) {
        rs->close();
        return;
    }
    // Reads by column name, so the order of the columns behind "select *" does not matter. It
    // holds rs by reference and must not be called after the close below.
    const auto field = [&](const char* name) {
        return GetFieldValue(*rs, QString::fromLatin1(name), true, false);
    };
    page.setInputText({InputKind::Text, 0}, field("item_name"));
    page.setInputText({InputKind::Text, 1}, field("item_description"));
    page.setInputText({InputKind::Text, 2}, field("external_remarks"));
    // Counts along with the column list: item_category goes to combo 1, item_type to 2,
    // unit_of_measure to 3 and criticality_level to 4. Reordering the list alone would put values
    // into the wrong combos.
    int combo = 1;
    for (const char* column :
         {"item_category", "item_type", "unit_of_measure", "criticality_level"})
        SetComboValue(page.combo(combo++), field(column));
    // A null flag and 0 both clear the box, so a tick left by an earlier choice does not survive.
    if (auto* flag = qobject_cast<QCheckBox*>(page.input({InputKind::Check, 0})))
        flag->setChecked(!rs->value(QStringLiteral("commodity_service_flag")).isNull() &&
                         rs->value(QStringLiteral("commodity_service_flag")).toInt() != 0);
    // Number 2 is the estimated cost; the quantity, Number 1, stays as typed.
    page.setInputText({InputKind::Number, 2}, field("standard_cost"));
    // An item without a date clears the box, since the date of a previously chosen item would
    // otherwise remain.
    if (auto* date = qobject_cast<DateInput*>(page.input({InputKind::Date, 0}))) {
        if (field("last_update").isEmpty())
            date->clearDate();
        else
            date->setFieldValue(rs->value(QStringLiteral("last_update")));
    }
    rs->close();
}

// Reads the line number from the box as it stands now, stored or not, and the proposal from the
// page property set by the hooks at the end of the description.
void showBids(RecordPage& page)
{
    const auto* box = qobject_cast<const NumberInput*>(page.input(kLine));
    // A missing box and a box without a number both end up as no value, and so lead to the
    // message.
    const std::optional<double> line = box ? box->number() : std::nullopt;
    if (line && std::llround(*line) > 0 && std::llround(*line) <= INT32_MAX) {
        reference::OpenBidViewer(&page, page.property(kProposal).toString(),
                                 int(std::llround(*line)), QString(), QString());
        return;
    }
    MsgBox(QStringLiteral("Please enter a Line Item number."), vbInformation | vbOKOnly,
           QStringLiteral("Missing Value"));
    // The focus moves after the message, and only to an input that can take it.
    QWidget* input = page.input(kLine);
    if (input && input->isVisible() && input->isEnabled())
        input->setFocus(Qt::OtherFocusReason);
}

} // namespace

// Returns a description only: sizes, rows, a button and hooks. The hooks get their page as an
// argument and keep no state of their own, so what must last between calls is stored on the page.
PageDescription ctlPR11Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlPR11");
    d.pageCode = QStringLiteral("LI");
    d.frameNumber = 10;
    d.width = 6630;
    d.height = 7110;
    d.labelPrefix = QStringLiteral("lblCaption");
    d.frames = {FrameSpec{QStringLiteral("fraProposal"), QStringLiteral(" Line Items"),
                          QRect(30, 0, 6555, 7050), kLine}};
    // Sizes and positions for rows that give none of their own; these are set before the first row
    // is added.
    PageDefaults at;
    at.left = 1620;
    at.labelArray = QStringLiteral("lblCaption");
    at.text = {4770, 315};
    at.combo = {4770, 300};
    at.memo = {4755, 615};
    PageRows rows(d, at);
    rows.add("mskInput(0)", "line_no", "Line #", 345)
        .size(1620, 285)
        .format("#,##0")
        .labelName(caption(0));
    rows.add("cmbLookup(0)", "standard_item_no", "Standard Item:", 720)
        .table(ComboStandardItems)
        .labelName(caption(1));
    rows.add("txtInput(0)", "item_name", "Item Name:", 1091).maxLength(40).labelName(caption(2));
    rows.add("txtInput(1)", "item_description", "Item Description:", 1477)
        .multiLine()
        .size(4770, 660)
        .wrapFrom(45, 450)
        .labelName(caption(3));
    rows.add("cmbLookup(1)", "item_category", "Item Category:", 2208)
        .lookup(77)
        .labelName(caption(4));
    rows.add("cmbLookup(2)", "item_type", "Item Type:", 2580).lookup(56).labelName(caption(5));
    // Each tuple holds index, column, label text, left edge and caption number. Both boxes share
    // the top 2940: chkInput(0) stands at 2715, chkInput(1) at 6030.
    for (const auto& [index, column, text, left, number] :
         {std::tuple{0, "commodity_service_flag", "Commodity Service Flag:", 2715, 6},
          std::tuple{1, "tangible_non_tangible_flag", "Tangible / Non-Tangible Flag:", 6030, 7}}) {
        auto row = rows.add(QStringLiteral("chkInput(%1)").arg(index), column, text, 2940)
                       .left(left)
                       .size(210, 330)
                       .tag(QStringLiteral("CHK"))
                       .labelName(caption(number));
        // Labelled on its left, the label sized to its text.
        row.spec().labelBeside = true;
    }
    rows.add("mskInput(1)", "quantity", "Quantity:", 3285)
        .size(1890, 285)
        .format("#,##0.00;-#,##0.00;0.00")
        .labelName(caption(9));
    rows.add("cmbLookup(3)", "unit_of_measure", "Unit of Measure:", 3630)
        .lookup(79)
        .labelName(caption(8));
    rows.add("mskInput(2)", "estimated_cost", "Estimated Cost:", 4005)
        .size(1890, 285)
        .format(MoneyFormat())
        .labelName(caption(10));
    // Shares the top 4005 with the cost, whose box ends at 1620 + 1890 = 3510. The date runs from
    // 4725 to 4725 + 1665 = 6390, the right edge of the full-width inputs (1620 + 4770).
    rows.add("wwDate(0)", "last_update", "Last Update:", 4005)
        .left(4725)
        .size(1665, 300)
        .labelName(caption(11));
    rows.add("cmbLookup(4)", "criticality_level", "Criticality Level:", 4380)
        .lookup(15)
        .labelName(caption(12));
    rows.add("mskInput(3)", "estimated_completion_period", "Estimated Completion Period:", 4755)
        .left(2775)
        .size(1620, 285)
        .format("#,##0")
        .labelName(caption(13));
    rows.add("cmbLookup(5)", "completion_period_measure", "Completion Period Measure:", 5115)
        .left(2775)
        .size(3615, 300)
        .lookup(80)
        .labelName(caption(14));
    rows.add("txtInput(2)", "external_remarks", "External Remarks: ", 5625)
        .multiLine()
        .wrapFrom(45, 450)
        .labelName(caption(15));
    rows.add("txtInput(3)", "internal_remarks", "Internal Remarks: ", 6345)
        .multiLine()
        .wrapFrom(45, 450)
        .labelName(caption(16));
    d.lines = {LineSpec{QStringLiteral("Line2"), 0, 195, 6390, 5505, QStringLiteral("1")}};

    ButtonSpec bids;
    bids.index = 0;
    bids.caption = QStringLiteral("View All Bids for this Line Item");
    // Sits beside the line number, which ends at 1620 + 1620 = 3240.
    bids.geometry = QRect(3405, 345, 2970, 315);
    bids.tabIndex = 1; // after the line number
    bids.action = showBids;
    d.buttons = {bids};

    d.keyInput = kLine;
    // A box holding 12 gives the key "12" and the caption "Line Item #12". Without a number the
    // key falls back to "0", while the caption shows whatever text was typed.
    d.keyTextHook = [](const RecordPage& page) { return LineNumberKey(page, kLine); };
    d.treeTextHook = [](const RecordPage& page) {
        return QStringLiteral("Line Item #") + LineNumberCaption(page, kLine);
    };
    d.homeInput = kLine;
    // The proposal whose bids the button lists: the line's own, kept when
    // the page is cleared; a line entered here is filed under the proposal
    // the window shows once it is stored.
    const auto keepProposal = [](RecordPage& page, RecordSet& rs) {
        // No input of the page holds proposal_number, so it has to come from the record set.
        page.setProperty(kProposal,
                         GetFieldValue(rs, QStringLiteral("proposal_number"), true, false));
    };
    d.afterFormHook = keepProposal;
    // Without this second call a newly stored line would leave the button with the proposal of the
    // row loaded before it.
    d.afterStoreHook = keepProposal;
    d.inputChangedHook = fillFromStandardItem;
    return d;
}

} // namespace qv
