// The compliance requirement tracking page: one requirement of a contract
// with its status, dates and rating, a row of `compliance_req_tracking`
// numbered by the save.

#include "LegalInputs.h"
#include "LegalPages.h"
#include "core/LineBreaks.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"

namespace qv
{

using namespace legal;

// Fills one description and returns it by value. The defaults in `at` are set before the rows are
// added, so a row names only what differs from them, such as its height or its left edge. The key,
// tree text and home input at the end refer to controls by kind and index, so a renumbered control
// must be changed there too.
PageDescription ctlCoL3Description()
{
    PageDescription d;
    d.className = QStringLiteral("ctlCoL3");
    d.pageCode = QStringLiteral("RT");
    d.frameNumber = 3;
    d.width = 6630;
    d.height = 5655;
    d.labelPrefix = QStringLiteral("lblBudget");
    d.frames = {ContractFrame("Compliance Requirement Tracking", {30, 0, 6555, 5610},
                              {InputKind::Text, 1})};

    PageDefaults at;
    at.left = 1800;
    at.labelGap = 60;
    at.labelArray = d.labelPrefix;
    at.date = {1560, 300};
    PageRows rows(d, at);
    // Hidden, yet still a control of the page: d.keyInput below reads the key from text input 0.
    rows.add("txtInput(0)", "requirement_number", "", 0)
        .hidden()
        .maxLength(15)
        .left(3915)
        .size(405, 315);
    rows.add("txtInput(1)", "requirement", "Requirement:", 345)
        .multiLine()
        .maxLength(60)
        .height(615)
        .label(59);
    rows.add("txtInput(2)", "description", "Description:", 1035).multiLine().height(945).label(25);
    rows.add("cmbLookup(0)", "doc_reference", "Doc. Reference:", 2025)
        .table(ComboDocReferences)
        .label(57);
    rows.add("cmbLookup(1)", "status", "Status:", 2385).lookup(19).label(56);
    rows.add("wwDate(0)", "status_date", "Status Date:", 2745).label(24);
    // Shares its top, 2745, with the status date. It starts at 4905 instead of the default 1800,
    // and 4905 + 1500 = 6405 stays within the page width of 6630.
    rows.add("wwDate(1)", "tickler_date", "Tickler Date:", 2745).left(4905).width(1500).label(44);
    rows.add("wwDate(2)", "due_date", "Due Date:", 3195).label(46);
    rows.add("wwDate(3)", "date_completed", "Date Completed:", 3195)
        .left(4905)
        .width(1500)
        .label(45);
    rows.add("cmbLookup(2)", "verified_by_id", "Verified By:", 3570).table(ComboUsers).label(43);
    rows.add("wwDate(4)", "date_verified", "Date Verified:", 3930).label(64);
    rows.add("cmbLookup(3)", "rating", "Rating:", 4425).lookup(9).label(42);
    rows.add("txtInput(3)", "remarks", "Remarks:", 4785)
        .multiLine()
        .maxLength(60)
        .height(630)
        .label(65);
    d.lines = {line("Line8", 195, 6390, 3105), line("Line9", 195, 6390, 4305)};

    d.keyRule = records::KeyRule::Input;
    d.keyInput = {InputKind::Text, 0};
    d.homeInput = {InputKind::Text, 1};
    // The requirement on one line, as the trees show it.
    d.treeTextHook = [](const records::RecordPage& page) {
        // The requirement is a multi-line input, so its text may hold line breaks that a tree
        // caption cannot show. "Insurance", a break and "proof " become "Insurance proof".
        return OneLineText(page.inputText({InputKind::Text, 1}).trimmed());
    };
    return d;
}

} // namespace qv
