// The proposal clauses page: one row of `proposal_clauses`, its line number
// typed within the proposal. Its button picks a standard proposal clause,
// whose keyword and text the picker's call back copies into the page.

#include "ProposalPages.h"
#include "core/database/Database.h"
#include "core/database/RecordSet.h"
#include "records/PageRows.h"
#include "records/RecordPage.h"
#include "reference/frmLineItems.h"
#include "toolkit/inputs/NumberInput.h"

#include <cmath>

namespace qv
{

using records::ButtonSpec;
using records::FrameSpec;
using records::InputKind;
using records::InputRef;
using records::PageDefaults;
using records::PageDescription;
using records::PageRows;
using records::RecordPage;

QString LineNumberKey(const RecordPage& page, const InputRef& input)
{
    const auto* box = qobject_cast<const NumberInput*>(page.input(input));
    const std::optional<double> n = box ? box->number() : std::nullopt;
    return n ? QString::number(std::llround(*n)) : QStringLiteral("0");
}

QString LineNumberCaption(const RecordPage& page, const InputRef& input)
{
    const auto* box = qobject_cast<const NumberInput*>(page.input(input));
    const std::optional<double> n = box ? box->number() : std::nullopt;
    return n ? QString::number(std::llround(*n)) : box ? box->rawText().trimmed() : QString();
}

namespace
{

const InputRef kLine{InputKind::Number, 0};

// The chosen standard clause's keyword (trimmed) and text (as stored; a
// clause without text leaves the box as it is). A number that is not one
// finds nothing.
void takeClause(RecordPage& page, const QString& item)
{
    bool ok = false;
    const qint64 number = item.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select clause_keyword, proposal_clause  from standard_proposal_clauses "
                       "where prop_clause_record_no = ") +
            QString::number(number),
        true, false, false);
    if (!rs)
        return;
    // A clause deleted since it was listed empties the keyword alone.
    const bool found = !rs->eof();
    page.setInputText({InputKind::Text, 0}, found ? GetFieldValue(*rs, 0, true) : QString());
    if (found && !rs->value(1).isNull())
        page.setInputText({InputKind::Text, 1}, TextForm(rs->value(1)));
    rs->close();
}

void pickClause(RecordPage& page)
{
    reference::OpenClausePicker(false, &page);
    if (QWidget* line = page.input(kLine); line && line->isVisible())
        line->setFocus(Qt::OtherFocusReason);
}

} // namespace

PageDescription ctlPR2Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlPR2");
    d.pageCode = QStringLiteral("CL");
    d.frameNumber = 1;
    d.width = 6630;
    d.height = 5040;
    d.labelPrefix = QStringLiteral("lblVService");
    // The page opens with the focus on its button.
    d.frames = {FrameSpec{QStringLiteral("fraProposal"), QStringLiteral(" Clauses"),
                          QRect(30, 0, 6555, 4980), kLine, 0}};
    PageDefaults at;
    at.labelArray = QStringLiteral("lblVService");
    PageRows rows(d, at);
    rows.add("mskInput(0)", "line_number", "Line #", 740).size(1650, 285).format("#,##0");
    rows.add("txtInput(0)", "clause_keyword", "Clause Keyword:", 1105)
        .size(2265, 315)
        .maxLength(15)
        .tag(QStringLiteral("INT"));
    rows.add("txtInput(1)", "added_clause_detail", "Added Clause Detail: ", 1500)
        .multiLine()
        .size(4605, 3360)
        .wrap(1380, 615);
    ButtonSpec pick;
    pick.index = 0;
    pick.caption = QStringLiteral("Add Standard Proposal Clause");
    pick.geometry = QRect(1785, 345, 3825, 315);
    pick.tabIndex = -1;
    pick.action = pickClause;
    d.buttons = {pick};
    d.keyInput = kLine;
    d.keyTextHook = [](const RecordPage& page) { return LineNumberKey(page, kLine); };
    d.treeTextHook = [](const RecordPage& page) {
        return QStringLiteral("Line #") + LineNumberCaption(page, kLine);
    };
    d.homeInput = kLine;
    d.clauseItemHook = takeClause;
    d.afterBuildHook = [](RecordPage& page) {
        if (QWidget* button = page.findChild<QWidget*>(QStringLiteral("cmdButton(0)")))
            button->setToolTip(QStringLiteral("Add from Standard Proposal Clause"));
    };
    return d;
}

} // namespace qv
