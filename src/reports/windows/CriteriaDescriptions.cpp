/*
 * Describes the contract, proposal and vendor criteria windows: which controls they have, where
 * these sit, and how they are rearranged for each report code. The three public functions return a
 * description holding the control list and pointers to a defaults and a layout function. Layout
 * functions take the report code, fill the lists, hide what the report does not use and close the
 * gaps. Positions are mostly worked out from other controls' current tops and heights, so the
 * order of the moves matters. Controls are found by name, so a name in a table here must match the
 * one used in the layout code.
 */
#include "CriteriaWindow.h"
#include "ReportTable.h"

#include "core/Globals.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace qv::reports
{

namespace
{

// The title of the report the window runs under this code, from the report
// table; a code of no report of the window leaves the title.
void showTitle(CriteriaWindow& w, int code)
{
    if (const ReportRow* r = ReportOf(w.objectName(), code))
        w.setWindowTitle(r->windowTitle());
}

using K = CriteriaControl::Kind;

// The date filter frame with its lists, options and inputs, as the
// contract and proposal windows share it.
QList<CriteriaControl> dateFilterControls(int optionWidth, int unitLeft)
{
    // Positions of the controls inside fraFilter are relative to that frame, which itself starts
    // at 997. cmbLookup(2) and lblCaption(3) take almost the same place, at 255 and 285, so a
    // layout shows one and hides the other. The spin inputs end at 1650 + 960 = 2610, and unitLeft
    // has to lie beyond that to keep "days" and "months" clear of them.
    return {
        {K::Frame,
         QStringLiteral("fraFilter"),
         {},
         QStringLiteral("Date Filter"),
         60,
         997,
         4860,
         2190},
        {K::List, QStringLiteral("cmbLookup(2)"), QStringLiteral("fraFilter"),
         QStringLiteral("Date type"), 270, 255, 4455, 285},
        {K::Label,
         QStringLiteral("lblCaption(3)"),
         QStringLiteral("fraFilter"),
         {},
         270,
         285,
         3330,
         210,
         true,
         false},
        {K::Option, QStringLiteral("optDate(0)"), QStringLiteral("fraFilter"),
         QStringLiteral("in the next"), 240, 630, optionWidth, 255},
        {K::Spin, QStringLiteral("wwInput(0)"), QStringLiteral("fraFilter"),
         QStringLiteral("Number of days"), 1650, 615, 960, 285},
        {K::Label, QStringLiteral("lblCaption(0)"), QStringLiteral("fraFilter"),
         QStringLiteral("days"), unitLeft, 660, 0, 0},
        {K::Option, QStringLiteral("optDate(1)"), QStringLiteral("fraFilter"),
         QStringLiteral("in the next"), 240, 1020, optionWidth, 255},
        {K::Spin, QStringLiteral("wwInput(1)"), QStringLiteral("fraFilter"),
         QStringLiteral("Number of months"), 1650, 1005, 960, 285},
        {K::Label, QStringLiteral("lblCaption(2)"), QStringLiteral("fraFilter"),
         QStringLiteral("months"), unitLeft, 1035, 0, 0},
        {K::Option, QStringLiteral("optDate(2)"), QStringLiteral("fraFilter"),
         QStringLiteral("between"), 240, 1380, optionWidth, 255},
        {K::Date, QStringLiteral("mskBeforeDate"), QStringLiteral("fraFilter"),
         QStringLiteral("First date"), 1650, 1380, 1815, 300},
        {K::Label, QStringLiteral("lblCaption(1)"), QStringLiteral("fraFilter"),
         QStringLiteral("and"), 1035, 1800, 0, 0},
        {K::Date, QStringLiteral("mskAfterDate"), QStringLiteral("fraFilter"),
         QStringLiteral("Second date"), 1650, 1770, 1815, 300},
    };
}

// The proposal window's own frames, leaving a space between them for the date filter: fraSort ends
// at 30 + 870 = 900, the filter runs from 997 to 3187, and fraType starts at 3285.
QList<CriteriaControl> pickerAndSortControls()
{
    return {
        {K::Frame,
         QStringLiteral("fraSort"),
         {},
         QStringLiteral("Proposal Type"),
         60,
         30,
         4860,
         870},
        {K::List, QStringLiteral("cmbLookup(0)"), QStringLiteral("fraSort"),
         QStringLiteral("Record"), 270, 360, 4455, 285},
        {K::Frame,
         QStringLiteral("fraType"),
         {},
         QStringLiteral("Column Sort"),
         60,
         3285,
         4860,
         870},
        {K::List, QStringLiteral("cmbLookup(1)"), QStringLiteral("fraType"), QStringLiteral("Sort"),
         270, 345, 4455, 285},
        {K::Check,
         QStringLiteral("chkOwner"),
         {},
         QStringLiteral("Show only my records"),
         120,
         4245,
         3500,
         225},
    };
}

// The date filter's inputs back to their load-time values.
void resetDateFilter(CriteriaWindow& w)
{
    w.option(0)->setChecked(true);
    // setChecked emits no toggle when the option is already on, so the handler for option 0 is
    // called directly to bring the inputs in line in that case too.
    w.optDate_Event9(0);
    w.spin(0)->setValue(7);
    w.spin(1)->setValue(0);
    w.date(QStringLiteral("mskBeforeDate"))->clearDate();
    w.date(QStringLiteral("mskAfterDate"))->clearDate();
}

void placeholders(CriteriaWindow& w)
{
    // Both lists start with a prompt row keyed "-1", which no column name used as a key here can
    // equal. In plain character order the leading space sorts ahead of letters. List 0 is left
    // alone, as the layouts fill it themselves.
    w.list(1)->clearRows();
    w.list(1)->addRow(QStringLiteral(" Select a sort item..."), QStringLiteral("-1"));
    w.list(2)->clearRows();
    w.list(2)->addRow(QStringLiteral(" Select a date type..."), QStringLiteral("-1"));
}

void selectFirstAndSort(CriteriaWindow& w, std::initializer_list<int> lists)
{
    // Index 0 is selected before sorting is turned on, so on a list not yet sorted it means the
    // row added first, such as the prompt from placeholders.
    for (int i : lists) {
        LookupCombo* l = w.list(i);
        l->setSelectedIndex(0);
        l->setSorted(true);
    }
}

void addRows(LookupCombo* list, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    // Text and key are read as Latin-1, so rows given here should stay plain ASCII; a UTF-8 accent
    // would show as two characters.
    for (const auto& [text, key] : rows)
        list->addRow(QLatin1String(text), QLatin1String(key));
}

int bottom(const CriteriaWindow& w, const QString& name)
{
    // With the design values, fraFilter at 997 and 2190 high gives 3187. Hiding a control through
    // setShown is a separate step from moving it, so layouts that hide a frame choose whether to
    // measure from its top or its bottom.
    return w.top(name) + w.height(name);
}

// The export check box 100 twips under a top, the buttons 100 under it, the
// window 400 under the buttons.
void stackFooter(CriteriaWindow& w, int exportTop)
{
    // exportTop is the check box's own top, used as it stands; callers that want a gap above it
    // add the 100 themselves. Both buttons get the same top and so form one row, and the window
    // height is taken from cmdAction(1).
    w.setTop(QStringLiteral("chkExport"), exportTop);
    const int buttons = bottom(w, QStringLiteral("chkExport")) + 100;
    w.setTop(QStringLiteral("cmdAction(0)"), buttons);
    w.setTop(QStringLiteral("cmdAction(1)"), buttons);
    w.setWindowHeight(buttons + w.height(QStringLiteral("cmdAction(1)")) + 400);
}

// ---- frmReportContract ----------------------------------------------------

void contractDefaults(CriteriaWindow& w)
{
    w.check(QStringLiteral("chkExport"))->setChecked(false);
    resetDateFilter(w);
    w.check(QStringLiteral("chkOwner"))->setChecked(false);
    w.setShown(QStringLiteral("chkOwner"), false);
    w.setShown(QStringLiteral("lblCaption(4)"), false);
    w.setShown(QStringLiteral("lblCaption(5)"), false);
    // With both separators hidden, the frames move up into their places. The order matters, since
    // each line reads the top set before it. From the design values fraFilter goes from 997 to
    // 975, then lblCaption(5) to 975 + 2190 + 98 = 3263, and fraType to the same 3263. The 98 is
    // the design gap: 997 + 2190 + 98 = 3285.
    w.setTop(QStringLiteral("fraFilter"), w.top(QStringLiteral("lblCaption(4)")));
    w.setTop(QStringLiteral("lblCaption(5)"), bottom(w, QStringLiteral("fraFilter")) + 98);
    w.setTop(QStringLiteral("fraType"), w.top(QStringLiteral("lblCaption(5)")));
    w.setWindowTitle(QString());
}

// Shown text and key of the date types offered for code 13. They are added after the prompt row,
// so the prompt is still the row at index 0 when the list is first selected.
const std::pair<const char*, const char*> kContractDateTypes[] = {
    {"Award Date", "award_date"},
    {"Expiration Date", "contract_expiration_date"},
    {"Planned Start Date", "planned_start_date"},
    {"Planned Completion Date", "planned_completion_date"},
    {"Required Completion Date", "required_completion_date"},
    {"Actual Start Date", "actual_start_date"},
    {"Actual Completion Date", "actual_completion_date"},
    {"Agreement Date", "agreement_date"},
    {"Effective Date", "effective_date"},
    {"Date Signed", "date_signed"},
    {"Termination Date", "termination_date"},
    {"Renewal Date", "renewal_date"},
    {"Tickler Date", "contract_tickler_date"},
    {"Performance Start Date", "performance_start_date"},
    {"Performance Stop Date", "performance_stop_date"},
};

void contractLayout(CriteriaWindow& w, int code)
{
    // The defaults must run first: they clear the title that showTitle then sets, and put the
    // frames at the tops the cases below measure from. A code with no report row therefore ends
    // with an empty title.
    contractDefaults(w);
    placeholders(w);
    w.ReportType = code;
    showTitle(w, code);
    // Replaces the design caption "Proposal Type" and fills the top list with contracts, for the
    // reports that can be limited to one.
    const auto contracts = [&] {
        w.setCaption(QStringLiteral("fraSort"), QStringLiteral("Contract"));
        FillCombo(w.list(0), QString(), ComboContracts, ShowAllCombo);
    };
    // For reports that filter on one fixed date. The "- OR -" label appears under the contract
    // picker, the filter frame moves down to the label's bottom edge, and a plain caption takes
    // the place of the date type list.
    const auto underSeparator = [&](const QString& dateCaption) {
        w.setShown(QStringLiteral("lblCaption(4)"), true);
        w.setTop(QStringLiteral("fraFilter"), bottom(w, QStringLiteral("lblCaption(4)")));
        w.setCaption(QStringLiteral("lblCaption(3)"), dateCaption);
        w.setShown(QStringLiteral("lblCaption(3)"), true);
        w.setShown(QStringLiteral("cmbLookup(2)"), false);
    };
    // For reports without a contract picker: the filter takes over the top of the hidden fraSort,
    // 30 by design, and so ends at 30 + 2190 = 2220.
    const auto filterAtTop = [&] {
        w.setShown(QStringLiteral("fraSort"), false);
        w.setTop(QStringLiteral("fraFilter"), w.top(QStringLiteral("fraSort")));
    };
    // This only hides the two controls and leaves their tops as they were, so a case that calls it
    // measures the footer from fraFilter instead.
    const auto noSecondList = [&] {
        w.setShown(QStringLiteral("lblCaption(5)"), false);
        w.setShown(QStringLiteral("fraType"), false);
    };
    int exportTop = 0;
    switch (code) {
    case 9:
        contracts();
        underSeparator(QStringLiteral("Invoice Date:"));
        w.setShown(QStringLiteral("lblCaption(5)"), true);
        // underSeparator has just moved fraFilter, so the second separator has to be placed again
        // from the frame's new bottom. Here fraType goes below the label; the defaults put both at
        // the same top, which works only while the label is hidden.
        w.setTop(QStringLiteral("lblCaption(5)"), bottom(w, QStringLiteral("fraFilter")) + 98);
        w.setTop(QStringLiteral("fraType"), bottom(w, QStringLiteral("lblCaption(5)")));
        w.setCaption(QStringLiteral("fraType"), QStringLiteral("Client"));
        FillCombo(w.list(1), QString(), ComboClients, ShowAllCombo);
        exportTop = bottom(w, QStringLiteral("fraType")) + 100;
        break;
    case 10:
    case 12:
        contracts();
        w.setShown(QStringLiteral("fraFilter"), false);
        noSecondList();
        // Measured from the top of the hidden filter, not its bottom, so the footer closes up
        // under the contract picker. With the design values that is 975 + 100 = 1075.
        exportTop = w.top(QStringLiteral("fraFilter")) + 100;
        break;
    case 11:
        contracts();
        underSeparator(QStringLiteral("Payment Date:"));
        noSecondList();
        exportTop = bottom(w, QStringLiteral("fraFilter")) + 100;
        break;
    case 13:
        filterAtTop();
        // This report lets the user choose which date to filter on, so the list stays in view and
        // the fixed caption that shares its place is hidden. The footer then starts at 2220 + 100
        // = 2320.
        w.setShown(QStringLiteral("lblCaption(3)"), false);
        for (const auto& [text, key] : kContractDateTypes)
            w.list(2)->addRow(QLatin1String(text), QLatin1String(key));
        noSecondList();
        exportTop = bottom(w, QStringLiteral("fraFilter")) + 100;
        break;
    case 14:
        filterAtTop();
        w.setCaption(QStringLiteral("lblCaption(3)"), QStringLiteral("Award Date:"));
        w.setShown(QStringLiteral("lblCaption(3)"), true);
        w.setShown(QStringLiteral("cmbLookup(2)"), false);
        noSecondList();
        exportTop = bottom(w, QStringLiteral("fraFilter")) + 100;
        break;
    // An unlisted code keeps the export box where it is; stackFooter then only lines up the
    // buttons and window height beneath it.
    default:
        exportTop = w.top(QStringLiteral("chkExport"));
        break;
    }
    w.setShown(QStringLiteral("chkOwner"), false);
    // Lists 1 and 2 are reset even where their frame is hidden, so they hold the prompt and not an
    // earlier choice. List 0 is not reset here.
    selectFirstAndSort(w, {1, 2});
    stackFooter(w, exportTop);
}

// ---- frmReportProp --------------------------------------------------------

void proposalDefaults(CriteriaWindow& w)
{
    for (int i : {1, 0, 2}) {
        w.list(i)->setTwoColumnDisplay(false);
        w.list(i)->clearRows();
    }
    resetDateFilter(w);
    w.check(QStringLiteral("chkOwner"))->setChecked(false);
    w.setShown(QStringLiteral("chkOwner"), false);
    // Codes start at 0 in this window, so 0 could not stand for "no report"; -1 does until
    // proposalLayout sets a code.
    w.ReportType = -1;
    w.setWindowTitle(QString());
}

void proposalLayout(CriteriaWindow& w, int code)
{
    // Unlike contractLayout, this does not call its defaults function. It moves frames from
    // wherever they stand, and the numbers given for the cases below assume the design positions.
    w.check(QStringLiteral("chkExport"))->setChecked(false);
    placeholders(w);
    w.ReportType = code;
    showTitle(w, code);
    const auto proposals = [&] {
        w.setCaption(QStringLiteral("fraSort"), QStringLiteral("Proposal"));
        FillCombo(w.list(0), QString(), ComboProposals, ShowAllCombo);
    };
    const auto owner = [&](const QString& caption) {
        w.setCaption(QStringLiteral("chkOwner"), caption);
        w.setShown(QStringLiteral("chkOwner"), true);
    };
    // For reports without a date filter: fraType moves up to the hidden filter's top, 997 by
    // design, and so ends at 997 + 870 = 1867.
    const auto typeAtFilter = [&](const QString& caption) {
        w.setShown(QStringLiteral("fraFilter"), false);
        w.setCaption(QStringLiteral("fraType"), caption);
        w.setTop(QStringLiteral("fraType"), w.top(QStringLiteral("fraFilter")));
        w.setShown(QStringLiteral("fraType"), true);
    };
    // Leaves fraSort as the only frame, under the caption given.
    const auto onePicker = [&](const QString& caption) {
        w.setShown(QStringLiteral("fraFilter"), false);
        w.setShown(QStringLiteral("fraType"), false);
        w.setCaption(QStringLiteral("fraSort"), caption);
    };
    switch (code) {
    case 0:
        w.setShown(QStringLiteral("fraSort"), false);
        w.setTop(QStringLiteral("fraFilter"), w.top(QStringLiteral("fraSort")));
        w.setShown(QStringLiteral("cmbLookup(2)"), false);
        w.setCaption(QStringLiteral("lblCaption(3)"), QStringLiteral("Date Placed:"));
        w.setShown(QStringLiteral("lblCaption(3)"), true);
        w.setShown(QStringLiteral("fraType"), false);
        // The filter now starts at 30, so the export box goes to 30 + 2190 + 100 = 2320.
        stackFooter(w, bottom(w, QStringLiteral("fraFilter")) + 100);
        break;
    case 1:
        // This report uses all three frames and the check box in their design places, so there is
        // no call to stackFooter.
        FillLookupCombo(w.list(0), 44);
        addRows(w.list(1), {{"Proposal Number", "proposal_number"},
                            {"Effective Date", "effective_date"},
                            {"Bid Opening Date", "bid_opening_date"},
                            {"Closing Date", "closing_date"},
                            {"Planned Award Date", "planned_award_date"},
                            {"Award Notification Date", "award_notification_date"},
                            {"Acceptance Date", "acceptance_date"},
                            {"Selection Date", "selection_date"},
                            {"Expiration Date", "expiration_date"}});
        // Differs from the sort list above by two rows: it has no Proposal Number, which is not a
        // date, and adds Date Approved. A change to a date they share has to be made in both.
        addRows(w.list(2), {{"Effective Date", "effective_date"},
                            {"Bid Opening Date", "bid_opening_date"},
                            {"Closing Date", "closing_date"},
                            {"Planned Award Date", "planned_award_date"},
                            {"Award Notification Date", "award_notification_date"},
                            {"Acceptance Date", "acceptance_date"},
                            {"Selection Date", "selection_date"},
                            {"Expiration Date", "expiration_date"},
                            {"Date Approved", "date_approved"}});
        owner(QStringLiteral("Show only my records"));
        break;
    case 2:
    case 5:
    case 8: {
        const bool analysis = code == 5;
        onePicker(analysis ? QStringLiteral("Cost-Benefit/Risk Analysis")
                           : QStringLiteral("Proposal"));
        FillCombo(w.list(0), QString(), analysis ? ComboAnalyses : ComboProposals, ShowAllCombo);
        // fraFilter is hidden but keeps its top, so the footer moves up to 997 + 100 = 1097.
        stackFooter(w, w.top(QStringLiteral("fraFilter")) + 100);
        break;
    }
    case 3:
        proposals();
        typeAtFilter(QStringLiteral("Column Sort"));
        // The keys carry the table name, unlike the bare column names used for the other proposal
        // reports.
        addRows(w.list(1), {{"Category", "proposal_requirements.category"},
                            {"Factor", "proposal_requirements.factor"},
                            {"Requirement Number", "proposal_requirements.requirement_no"}});
        stackFooter(w, bottom(w, QStringLiteral("fraType")) + 100);
        break;
    case 6:
        proposals();
        typeAtFilter(QStringLiteral("Vendor"));
        FillCombo(w.list(1), QString(), ComboVendors, ShowAllCombo);
        // chkOwner is reused with another meaning here and in case 7, so its state can only be
        // read together with ReportType. It goes to 1867 + 100 = 1967 and is 225 high, which puts
        // the export box at 2192 + 100 = 2292.
        owner(QStringLiteral("View Analysis of Bids"));
        w.setTop(QStringLiteral("chkOwner"), bottom(w, QStringLiteral("fraType")) + 100);
        stackFooter(w, bottom(w, QStringLiteral("chkOwner")) + 100);
        break;
    case 7:
        proposals();
        addRows(w.list(2), {{"Date Due", "date_due_back"}, {"Approval Date", "apprv_date"}});
        w.setCaption(QStringLiteral("fraType"), QStringLiteral("Office"));
        FillCombo(w.list(1), QString(), ComboOffices, ShowAllCombo);
        owner(QStringLiteral("Create Worksheet for Signatures"));
        break;
    default:
        break;
    }
    selectFirstAndSort(w, {1, 2});
}

// ---- frmReportVendor ------------------------------------------------------

void vendorDefaults(CriteriaWindow& w)
{
    // Empties all eight lists and hides the check boxes; vendorLayout fills and shows them again
    // for code 4.
    for (int i = 0; i < 8; ++i) {
        w.list(i)->setTwoColumnDisplay(false);
        w.list(i)->clearRows();
    }
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = w.check(QStringLiteral("chkType(%1)").arg(i));
        c->setChecked(false);
        c->hide();
    }
    w.ReportType = -1;
    w.setWindowTitle(QString());
}

void vendorLayout(CriteriaWindow& w, int code)
{
    w.check(QStringLiteral("chkExport"))->setChecked(false);
    // ReportType is set even for a code that is then turned away, since vendorListChanged tests
    // it. For any code but 4 the lists, title and check boxes stay as they were.
    w.ReportType = code;
    if (code != 4)
        return;
    showTitle(w, code);
    FillCombo(w.list(0), QString(), ComboVendors, ShowAllCombo);
    FillLookupCombo(w.list(1), 47);
    FillLookupCombo(w.list(2), 30);
    FillLookupCombo(w.list(3), 71);
    // The report matches a vendor by the product or service name shown. The
    // rows are keyed by their own record numbers: a list is read a page at a
    // time by its key, and a vendor carries many products.
    FillCombo(w.list(4),
              QStringLiteral("select product_record_no, product_name from vendor_products "
                             "order by product_name"),
              ComboSql, false);
    FillLookupCombo(w.list(5), 48);
    FillCombo(w.list(6),
              QStringLiteral("select service_record_no, service_name from vendor_services "
                             "order by service_name"),
              ComboSql, false);
    FillLookupCombo(w.list(7), 49);
    // Nothing moves in this window, so the height comes from the button's existing place plus the
    // same 400 margin that stackFooter uses.
    w.setWindowHeight(w.height(QStringLiteral("cmdAction(0)")) +
                      w.top(QStringLiteral("cmdAction(0)")) + 400);
    for (int i = 0; i < 8; ++i) {
        w.list(i)->setSelectedIndex(0);
        w.list(i)->setSorted(true);
        w.list(i)->show();
    }
    for (int i = 0; i < 3; ++i)
        w.check(QStringLiteral("chkType(%1)").arg(i))->show();
}

// Products and services exclude each other.
void vendorListChanged(CriteriaWindow& w, int index)
{
    // Lists 0 to 3 have no opposite. The ReportType test keeps changes made before code 4 is laid
    // out, such as the clearing in vendorDefaults, from switching lists on or off.
    if (index < 4 || w.ReportType != 4)
        return;
    const bool product = index == 4 || index == 5;
    // Lists 4 and 5 are the product pair, 6 and 7 the service pair. A change in list 5 gives {6,
    // 7}, and one in list 6 gives {4, 5}.
    const int other[2] = {product ? 6 : 4, product ? 7 : 5};
    // Row 0 counts as no choice, and so does a negative index. Should the resets below call back
    // into this function, they arrive with index 0 and only enable the pair the user is working
    // in, so the calls do not go round in circles.
    if (w.list(index)->selectedIndex() > 0) {
        for (int o : other)
            w.list(o)->setEnabled(false);
        for (int o : other)
            w.list(o)->setSelectedIndex(0);
    } else {
        for (int o : other)
            w.list(o)->setEnabled(true);
    }
}

} // namespace

CriteriaDescription ContractCriteriaDescription()
{
    CriteriaDescription d;
    d.name = QStringLiteral("frmReportContract");
    d.designCaption = QStringLiteral("Contract Report Name");
    d.width = 4980;
    d.height = 5460;
    d.controls = {
        {K::Frame,
         QStringLiteral("fraSort"),
         {},
         QStringLiteral("Proposal Type"),
         60,
         30,
         4860,
         870},
        {K::List, QStringLiteral("cmbLookup(0)"), QStringLiteral("fraSort"),
         QStringLiteral("Record"), 270, 360, 4455, 285},
        {K::Label, QStringLiteral("lblCaption(4)"), {}, QStringLiteral("- OR -"), 1890, 975, 0, 0},
    };
    // The filter is added between the two "- OR -" labels, which keeps the list in top-to-bottom
    // order. An option starts at 240, so a width of 1380 ends it at 1620, just before the inputs
    // at 1650.
    d.controls += dateFilterControls(1380, 2755);
    // The label and fraType share the top 3285. contractDefaults hides the label, and the one
    // layout that shows it moves the frame below it.
    d.controls += {
        {K::Label, QStringLiteral("lblCaption(5)"), {}, QStringLiteral("- OR -"), 1890, 3285, 0, 0},
        {K::Frame,
         QStringLiteral("fraType"),
         {},
         QStringLiteral("Column Sort"),
         60,
         3285,
         4860,
         870},
        {K::List, QStringLiteral("cmbLookup(1)"), QStringLiteral("fraType"), QStringLiteral("Sort"),
         270, 345, 4455, 285},
        {K::Check,
         QStringLiteral("chkOwner"),
         {},
         QStringLiteral("Show only my records"),
         120,
         4245,
         3500,
         225},
    };
    d.controls += CriteriaFooter(120, 4560, 2370, 4950, 3690);
    // contractLayout also calls this function itself, so a change to the defaults affects every
    // contract layout as well.
    d.defaultSettings = contractDefaults;
    d.layout = contractLayout;
    return d;
}

CriteriaDescription ProposalCriteriaDescription()
{
    CriteriaDescription d;
    d.name = QStringLiteral("frmReportProp");
    d.designCaption = QStringLiteral("Proposal Report Name");
    d.width = 4980;
    d.height = 5475;
    d.controls = pickerAndSortControls();
    d.controls += dateFilterControls(1680, 2775);
    d.controls += CriteriaFooter(120, 4560, 2370, 4950, 3690);
    d.defaultSettings = proposalDefaults;
    d.layout = proposalLayout;
    return d;
}

CriteriaDescription VendorCriteriaDescription()
{
    CriteriaDescription d;
    d.name = QStringLiteral("frmReportVendor");
    d.designCaption = QStringLiteral("Vendor Report Name");
    d.width = 9030;
    d.height = 5695;
    // The position in this array is the number of the frame and of its cmbLookup list.
    // vendorLayout fills the lists by that number and vendorListChanged pairs 4 to 7 by it, so
    // reordering captions means changing both.
    const char* captions[] = {"Vendor Name",  "Vendor Type",     "Organization Type",
                              "Status",       "Product Name",    "Product Type",
                              "Service Name", "Service Category"};
    for (int i = 0; i < 8; ++i) {
        const QString frame = QStringLiteral("fraType(%1)").arg(i);
        // Two columns of four frames: even numbers on the left, odd on the right, with i / 2 as
        // the row. For i = 5 the left edge is 4545 and the top 30 + 2 * 870 = 1770. The last row
        // ends at 2640 + 870 = 3510, above the first check box at 3585.
        d.controls << CriteriaControl{
            K::Frame,           frame, {}, QLatin1String(captions[i]), i % 2 == 0 ? 60 : 4545,
            30 + (i / 2) * 870, 4410,  870};
        d.controls << CriteriaControl{K::List, QStringLiteral("cmbLookup(%1)").arg(i),
                                      frame,   QLatin1String(captions[i]),
                                      270,     360,
                                      3990,    285};
    }
    // The check boxes appear in the order 1, 2, 0 from top to bottom, 315 apart, so the number in
    // the name does not give the position.
    d.controls << CriteriaControl{K::Check, QStringLiteral("chkType(1)"),
                                  {},       QStringLiteral("Show Preferred Providers"),
                                  2775,     3585,
                                  3500,     225}
               << CriteriaControl{K::Check, QStringLiteral("chkType(2)"),
                                  {},       QStringLiteral("Show Prequalified"),
                                  2775,     3900,
                                  3500,     225}
               << CriteriaControl{K::Check, QStringLiteral("chkType(0)"),
                                  {},       QStringLiteral("Show Vendor Contacts"),
                                  2775,     4215,
                                  3500,     225};
    d.controls += CriteriaFooter(2775, 4530, 6375, 4875, 7665);
    d.defaultSettings = vendorDefaults;
    d.layout = vendorLayout;
    // Only this window sets listChanged; the other two have no lists that exclude each other.
    d.listChanged = vendorListChanged;
    return d;
}

} // namespace qv::reports
