// The reference-list windows: the look-up lists, the two clause libraries,
// the document references and the standard items, each a description of
// the reference engine.

#include "ReferenceWindows.h"
#include "frmLineItems.h"

#include "PanelInputs.h"
#include "ReferenceWindow.h"
#include "core/loader/WindowLoader.h"
#include "records/RecordPage.h"
#include "toolkit/forms/ComboLists.h"
#include "toolkit/inputs/NumberFormat.h"

namespace qv::reference
{

using records::BlankText;
using records::InputKind;

// Builds the statement from the description alone, so a column joins it by being bound in the
// panel and not by being listed in d.columns. It has no "where" part; narrowing to one row or one
// list type is not done here.
QString SelectText(const ReferenceDescription& d)
{
    QString sql = QStringLiteral("select ") +
                  records::BindingColumns(d.panel).join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + d.table;
    // A description that turns orderedByKey off gets no "order by" at all, so its rows come in
    // whatever order the database gives. For the look-up window the text ends after "from
    // lookup_table".
    if (d.orderedByKey)
        sql += QStringLiteral(" order by ") + d.keyColumn;
    return sql;
}

// The position of a name, counted from 0, is the number of its list, so the order here is data.
// The panels below rely on it: 10 is "Reference Types", 15 "Criticality Levels", 43 "Contract
// Types", 44 "Proposal Types", 56 the item types of the standard items, 77 "Item Categories" and
// 79 "Unit of Measures". Add new names at the end; a name put in or taken out further up shifts
// every later number and points those inputs at the wrong list.
const QStringList& LookupTypeNames()
{
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid and callers need no copy.
    static const QStringList names = {
        "Benefit Types",
        "Cost Types",
        "Form Document Types",
        "CheckList Types",
        "Security Classifications",
        "Priorities",
        "Risk Factors",
        "Access Levels",
        "Evaluation Types",
        "Evaluation Ratings",
        "Reference Types",
        "Dependency Items",
        "Skills",
        "Approval Levels",
        "Permit Types",
        "Criticality Levels",
        "Resource Types",
        "Report Types (Contracts)",
        "Cost Factors",
        "Status (Contract Compliance Requirement Tracking)",
        "Qualifications",
        "Qualification Types",
        "Counties",
        "Proposal Categories",
        "Client Types",
        "Districts",
        "Senate Districts",
        "Other Districts",
        "Regions",
        "Purchase Types",
        "Organization Types (Vendors)",
        "Requirement Types",
        "Fund Types",
        "Account Types",
        "Vendor Classifications",
        "Fund Sources",
        "House Districts",
        "Coordination Types",
        "Cities",
        "Proposal Factors",
        "States",
        "Frequencies",
        "Project Types",
        "Contract Types",
        "Proposal Types",
        "Waiver Exemptions/Exceptions Types",
        "Commodity Codes",
        "Vendor Types",
        "Product Types",
        "Service Categories",
        "Transaction Types (Contract Equipment/Materials)",
        "Item Types (Contract Waiver Exemptions/Exceptions)",
        "Bond Types",
        "Review Types",
        "Programs",
        "Sub-Programs",
        "Item Types (Proposal Standard Items)",
        "Organization Types (Clients)",
        "Transaction Types (Contract Amendments)",
        "Placement Locations",
        "Status (Contract Waiver Exemptions/Exceptions)",
        "Status (Contract Equipment/Materials)",
        "Status (Contract Encumbrances)",
        "Status (Contract Deliverables)",
        "Status (Contract Amendments)",
        "Status (Contract Flags)",
        "Status (Contract Actions)",
        "Status (Contract Protests/Issues)",
        "Status (Contract Reviews)",
        "Status (Contract Reports)",
        "Status (Contract Status)",
        "Status (Vendors)",
        "Status (Proposal Status)",
        "Status (Critical Dependencies)",
        "Status (Correspondence Tracking)",
        "Status (Clients)",
        "Status (Security)",
        "Item Categories",
        "State Abbreviations",
        "Unit of Measures",
        "Completion Period Measures",
    };
    return names;
}

// One table holds the entries of all the look-up lists, told apart by the number in lookup_type.
// The description therefore adds a selector to the usual panel and list, and the chosen list's
// number travels through a hidden input of the panel, so that a new row is stored under the right
// list.
ReferenceDescription LookupWindowDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmLookUp");
    d.caption = QStringLiteral("LookUp Items");
    d.table = QStringLiteral("lookup_table");
    d.keyColumn = QStringLiteral("record_no");
    d.orderedByKey = false; // the list sorts itself by the description
    d.keyKind = KeyKind::DrawnAtAdd;
    // The list's number goes into a hidden input bound to lookup_type.
    records::InputSpec type = HiddenKey(QStringLiteral("lookup_type"));
    // Both hidden inputs come from HiddenKey, so the second needs an index of its own to be told
    // from the key. The selector finds it below as text input 1; the two numbers must stay the
    // same.
    type.index = 1;
    d.panel = Panel(QStringLiteral("frmLookUpPanel"), 7265, 390,
                    {HiddenKey(QStringLiteral("record_no")), type,
                     TextInput(2, QStringLiteral("description"), QStringLiteral("Description:"),
                               QRect(1695, 30, 5580, 315), 40)},
                    BlankText::AsTyped, {InputKind::Text, 2});
    // The description is the one input of this panel the user can see, the other two being hidden,
    // so the focus has to name it.
    d.focusInput = {InputKind::Text, 2};
    // The first column names no table column: here, as in the other descriptions, that place
    // belongs to the key. Its width of 0 leaves the room to the description, whose 6900 fits into
    // the list's 7215.
    d.columns = {{QStringLiteral("Record No."), {}, CellForm::AsStored, -1, 0},
                 {QStringLiteral("Description"), QStringLiteral("description"), CellForm::AsStored,
                  -1, 6900}};
    d.autosize = false;
    // Columns count from 0, so 1 is the description. This goes together with orderedByKey being
    // off above; if a column is put before it, the number must follow.
    d.sortColumn = 1;
    d.broadcastKind = 1;
    d.auditLoad = false;
    d.deleteTakesListLine = true;
    d.topLevel = true;
    // The parts are stacked by hand: the chooser ends at 525 + 300 = 825, the panel runs from 885
    // to 1275, the list from 1350 to 3270 and the bar from 3345 to 3990, inside a height of 4080.
    // A change to one height means moving everything below it. The bar is centred: (7365 - 6570) /
    // 2 gives 397 in whole numbers.
    d.designSize = QSize(7365, 4080);
    d.scrollGeometry = QRect(0, 885, 7365, 390);
    d.listGeometry = QRect(75, 1350, 7215, 1920);
    d.barGeometry = QRect(397, 3345, 6570, 645);
    TypeSelector s;
    s.caption = QStringLiteral("Select a LookUp Type to Add/View records...");
    s.labelName = QStringLiteral("lblSelect");
    // The names are handed over in their numbered order. Sorting them for display here would break
    // the tie between a name's place and the number stored in lookup_type.
    s.names = LookupTypeNames();
    s.column = QStringLiteral("lookup_type");
    // Refers to the hidden input made above with type.index = 1, which is bound to the same column
    // as the selector.
    s.input = {InputKind::Text, 1};
    s.labelGeometry = QRect(150, 105, 5500, 300);
    s.comboGeometry = QRect(1695, 525, 5580, 300);
    s.comboCaption = QStringLiteral("LookUp Type:");
    s.comboLabelName = QStringLiteral("lblVendor(19)");
    s.comboLabelGeometry = QRect(150, 555, 1470, 300);
    // The selector is copied into the description, so all its fields must be set before this line.
    d.selector = {s};
    d.sources.window = QStringLiteral("frmLookup");
    // Each pair holds a routine's name and the source text that stands for it. The texts follow no
    // common pattern ("LookupTable-Update" does not even start with the window's name), so they
    // are spelled out one by one.
    d.sources.overrides = {
        {QStringLiteral("ChooseType"), QStringLiteral("LookupTable-Update")},
        {QStringLiteral("cmdAdd_Click"), QStringLiteral("Lookup-cmdAdd_Click")},
        {QStringLiteral("ViewRecord"), QStringLiteral("frmLookup-SetRecord")},
        {QStringLiteral("Listview1_Click"), QStringLiteral("frmLookup-SetItem")},
        {QStringLiteral("Listview1_KeyUp"), QStringLiteral("frmLookup-Listview_Keyup")},
    };
    // A description is kept on one line: no blanks around it, no line
    // breaks, tabs or backspaces in it.
    d.beforeWrite = [](ReferenceWindow& w) {
        // Must name the same input as the TextInput with index 2 in the panel. The hook captures
        // nothing and reaches the panel through the window it is given, so it stays usable after
        // this function has returned and its locals are gone.
        const records::InputRef desc{InputKind::Text, 2};
        QString text = w.page()->inputText(desc).trimmed();
        // The characters are taken out, with no blank put in their place: "Road" and "works" on
        // two lines become "Roadworks". Blanks between words stay as typed.
        text.remove(QLatin1Char('\r'));
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\t'));
        text.remove(QLatin1Char('\b'));
        // The cleaned text goes back into the input itself, so the panel shows the same text that
        // the hook leaves for the write.
        w.page()->setInputText(desc, text);
    };
    return d;
}

namespace
{

// The two clause libraries differ in names, places and a few switches.
struct ClauseLibrary {
    // The texts are plain pointers that the struct does not own; string literals are passed in.
    // They are read as Latin-1 when the description is built, so other characters would come out
    // wrong.
    const char* name;
    const char* caption;
    const char* table;
    const char* key;
    const char* clause;
    const char* type;
    const char* keyHeader;
    const char* clauseLabel;
    const char* typeLabel;
    // The number of the list that fills the type combo, which is its place in LookupTypeNames().
    int lookupType;
    int left, width;
    // These are not in the order of the screen, and clauseHeight is a height among tops. On the
    // panel the order is title, keyword, type, document reference, remarks, clause.
    int titleTop, keywordTop, remarksTop, clauseTop, clauseHeight, typeTop, docTop;
    int keywordWidth;
    QSize panel, design;
    bool autosize;
};

// Builds everything the two libraries share and returns a description that the callers finish with
// their own source overrides. The name and key column are set first because the panel, the hidden
// key and the source name are made from them. The texts are turned into QStrings here, so the
// result does not depend on the struct passed in.
ReferenceDescription clauseWindow(const ClauseLibrary& c)
{
    ReferenceDescription d;
    d.name = QString::fromLatin1(c.name);
    d.caption = QString::fromLatin1(c.caption);
    d.table = QString::fromLatin1(c.table);
    d.keyColumn = QString::fromLatin1(c.key);
    const int l = c.left, w = c.width;
    // The inputs are listed from top to bottom as they stand on the panel. Text inputs are
    // numbered 1 to 4, while the two combos have their own numbers, 0 for the type and 1 for the
    // document reference. Unlike the other windows here, the clauses use BlankText::OneBlank.
    d.panel =
        Panel(d.name + QStringLiteral("Panel"), c.panel.width(), c.panel.height(),
              {HiddenKey(d.keyColumn),
               TextInput(1, QStringLiteral("clause_title"), QStringLiteral("Clause Title:"),
                         QRect(l, c.titleTop, w, 315), 60),
               TextInput(2, QStringLiteral("clause_keyword"), QStringLiteral("Clause Keyword:"),
                         QRect(l, c.keywordTop, c.keywordWidth, 315), 15),
               LookupInput(0, QLatin1String(c.type), QLatin1String(c.typeLabel),
                           QRect(l, c.typeTop, w, 300), c.lookupType),
               TableInput(1, QStringLiteral("doc_reference"), QStringLiteral("Doc. Reference:"),
                          QRect(l, c.docTop, w, 300), ComboDocReferences),
               TextInput(3, QStringLiteral("remarks"), QStringLiteral("Remarks:"),
                         QRect(l, c.remarksTop, w, 315), 60),
               TextInput(4, QLatin1String(c.clause), QLatin1String(c.clauseLabel),
                         QRect(l, c.clauseTop, w, c.clauseHeight), 0, true)},
              BlankText::OneBlank);
    // The clause text is left out of the list on purpose of cost: the list reads just the columns
    // it shows, so the long text is read for the one row chosen.
    d.columns = {
        {QLatin1String(c.keyHeader), {}, CellForm::AsStored, -1, 0},
        {QStringLiteral("Clause Title"), QStringLiteral("clause_title"), CellForm::AsStored, -1,
         1000},
        {QStringLiteral("Clause Keyword"), QStringLiteral("clause_keyword"), CellForm::AsStored, -1,
         1000},
        {QStringLiteral("Remarks"), QStringLiteral("remarks"), CellForm::AsStored, -1, 2000}};
    d.autosize = c.autosize;
    d.designSize = c.design;
    d.sources.window = d.name;
    return d;
}

} // namespace

ReferenceDescription ContractClauseDescription()
{
    // The values are matched to ClauseLibrary by position. A swap of two neighbouring numbers
    // still compiles and only misplaces an input, so check the order against the struct: after the
    // list number 43 come left 1800 and width 5250, then the tops. The clause box ends at 2205 +
    // 1725 = 3930, within the panel's 4005.
    ReferenceDescription d = clauseWindow({"frmContractClause",
                                           "Standard Contract Clauses",
                                           "standard_contract_clauses",
                                           "cont_clause_record_no",
                                           "contract_clause",
                                           "contract_type",
                                           "Contract Clause Record No",
                                           "Contract Clause:",
                                           "Contract Type:",
                                           43,
                                           1800,
                                           5250,
                                           255,
                                           645,
                                           1809,
                                           2205,
                                           1725,
                                           1047,
                                           1428,
                                           5250,
                                           QSize(7080, 4005),
                                           QSize(7320, 6315),
                                           false});
    // Set after clauseWindow() has filled the source name, which stays in force beside these
    // entries.
    d.sources.overrides = {
        {QStringLiteral("Listview1_Click"), QStringLiteral("frmContractClause-Listview_Click")},
        {QStringLiteral("Listview1_KeyUp"), QStringLiteral("frmContractClause-Listview_KeyUp")},
    };
    return d;
}

ReferenceDescription ProposalClauseDescription()
{
    // The same positional order as for the contract clauses, with list 44 for the type. Here the
    // keyword input is 2625 wide, about half of the other inputs' 5280, and autosize is on. The
    // clause box ends at 1965 + 2055 = 4020, within the panel's 4140.
    ReferenceDescription d = clauseWindow({"frmProposalClause",
                                           "Standard Proposal Clauses",
                                           "standard_proposal_clauses",
                                           "prop_clause_record_no",
                                           "proposal_clause",
                                           "proposal_type",
                                           "Proposal Clause Record No",
                                           "Proposal Clause:",
                                           "Proposal Type:",
                                           44,
                                           1890,
                                           5280,
                                           15,
                                           405,
                                           1575,
                                           1965,
                                           2055,
                                           810,
                                           1185,
                                           2625,
                                           QSize(7230, 4140),
                                           QSize(7575, 6615),
                                           true});
    d.sources.overrides = {
        {QStringLiteral("cmdAdd_Click"), QStringLiteral("ProposalClause-cmdAdd_Click")},
        {QStringLiteral("Listview1_KeyUp"), QStringLiteral("frmProposalClause-Listview1_Keyup")},
    };
    return d;
}

// Describes the table of document references with the plain engine: no selector and no hooks. The
// reference type is edited in the panel through list 10 but is not a list column, so it is seen
// only once a row is chosen.
ReferenceDescription DocReferenceDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmDocReference");
    d.caption = QStringLiteral("Document References");
    d.table = QStringLiteral("doc_references");
    d.keyColumn = QStringLiteral("doc_reference");
    d.panel =
        Panel(QStringLiteral("frmDocReferencePanel"), 6930, 3870,
              {HiddenKey(d.keyColumn),
               TextInput(1, QStringLiteral("policy"), QStringLiteral("Policy:"),
                         QRect(2010, 30, 4830, 315), 30),
               TextInput(2, QStringLiteral("other_reference"), QStringLiteral("Other Reference:"),
                         QRect(2010, 435, 4830, 315), 30),
               LookupInput(0, QStringLiteral("reference_type"), QStringLiteral("Reference Type:"),
                           QRect(2010, 840, 4830, 300), 10),
               TextInput(3, QStringLiteral("description"), QStringLiteral("Description:"),
                         QRect(2010, 1230, 4830, 2580), 255, true)},
              BlankText::AsTyped);
    // Fields left out of a column's braces keep the defaults of ListColumn. The description has a
    // form of its own because its input is a tall box for up to 255 characters, while a list row
    // has one line.
    d.columns = {
        {QStringLiteral("Doc Reference No")},
        {QStringLiteral("Policy"), QStringLiteral("policy")},
        {QStringLiteral("Other Reference"), QStringLiteral("other_reference")},
        {QStringLiteral("Description"), QStringLiteral("description"), CellForm::OneLineCut}};
    d.designSize = QSize(7245, 6510);
    d.sources.window = d.name;
    d.sources.overrides = {
        {QStringLiteral("Listview1_KeyUp"), QStringLiteral("frmDocReference-Listview_KeyUp")}};
    return d;
}

ReferenceDescription StandardItemsDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmStandardItems");
    d.caption = QStringLiteral("Standard Items");
    d.table = QStringLiteral("standard_items");
    d.keyColumn = QStringLiteral("standard_item_no");
    // Made apart from the other inputs because its display format is set on the finished spec.
    // That has to happen before the panel's list below takes its copy.
    records::InputSpec cost =
        OtherInput(InputKind::Number, 0, QStringLiteral("standard_cost"),
                   QStringLiteral("Standard Cost:"), QRect(1935, 1995, 2295, 300));
    cost.displayFormat = MoneyFormat();
    // The index counts within a kind of input, so 0 occurs several times: the number, the first
    // date, the first check box and the first combo. The order of this list matters too, since the
    // loop below finds the check boxes by their place in it.
    d.panel =
        Panel(QStringLiteral("frmStandardItemsPanel"), 7200, 4185,
              {HiddenKey(d.keyColumn),
               TextInput(1, QStringLiteral("item_name"), QStringLiteral("Item Name:"),
                         QRect(1935, 75, 5220, 315), 40),
               TextInput(2, QStringLiteral("item_description"), QStringLiteral("Item Description:"),
                         QRect(1935, 465, 5220, 660), 255, true),
               LookupInput(0, QStringLiteral("item_category"), QStringLiteral("Item Category:"),
                           QRect(1935, 1200, 5220, 300), 77),
               LookupInput(1, QStringLiteral("item_type"), QStringLiteral("Item Type:"),
                           QRect(1935, 1590, 5220, 300), 56),
               cost,
               OtherInput(InputKind::Date, 0, QStringLiteral("last_update"),
                          QStringLiteral("Last Update:"), QRect(5550, 1995, 1605, 300)),
               LookupInput(2, QStringLiteral("unit_of_measure"), QStringLiteral("Unit of Measure:"),
                           QRect(1935, 2385, 2310, 300), 79),
               OtherInput(InputKind::Date, 1, QStringLiteral("last_used"),
                          QStringLiteral("Last Used:"), QRect(5550, 2385, 1605, 300)),
               LookupInput(3, QStringLiteral("criticality_level"),
                           QStringLiteral("Criticality Level:"), QRect(1935, 2760, 5220, 300), 15),
               OtherInput(InputKind::Check, 0, QStringLiteral("outdated_flag"),
                          QStringLiteral("Outdated Flag:"), QRect(1935, 3105, 210, 330)),
               OtherInput(InputKind::Check, 1, QStringLiteral("commodity_service_flag"),
                          QStringLiteral("Commodity Service Flag:"), QRect(5520, 3105, 210, 330)),
               TextInput(3, QStringLiteral("external_remarks"), QStringLiteral("External Remarks:"),
                         QRect(1935, 3495, 5220, 660), 255, true)},
              BlankText::AsTyped);
    // The check boxes carry no caption of their own: a label sized to its
    // text stands on their left.
    for (int i = 0; i < 2; ++i) {
        // Places count from 0 with the hidden key first, so outdated_flag is at 10 and
        // commodity_service_flag at 11. An input added or removed before them must change the 10,
        // or the loop would alter other inputs.
        records::InputSpec& check = d.panel.inputs[std::size_t(10 + i)];
        check.tag = QStringLiteral("CHK");
        check.labelBeside = true;
        check.labelName = QStringLiteral("lblCheck(%1)").arg(i);
    }
    // The 0 after CellForm::ComboText is the index of the panel combo that supplies the text, here
    // the item category's LookupInput 0; the list then shows the category's words in place of the
    // stored value. Columns without a combo carry -1.
    d.columns = {
        {QStringLiteral("Item No.")},
        {QStringLiteral("Item Name"), QStringLiteral("item_name")},
        {QStringLiteral("Item Category"), QStringLiteral("item_category"), CellForm::ComboText, 0},
        {QStringLiteral("Standard Cost"), QStringLiteral("standard_cost"), CellForm::Money, -1, -1,
         true},
        {QStringLiteral("Item Description"), QStringLiteral("item_description")}};
    d.designSize = QSize(7515, 7185);
    d.sources.window = d.name;
    return d;
}

// Makes each window known by its form name together with a function that builds it. A further
// reference window needs its description function in this list, or it cannot be opened by name.
void RegisterReferenceWindows()
{
    const std::vector<std::function<ReferenceDescription()>> windows = {
        LookupWindowDescription, ContractClauseDescription, ProposalClauseDescription,
        DocReferenceDescription, StandardItemsDescription};
    for (const auto& describe : windows) {
        // This description is built just to learn the name and is then dropped.
        const ReferenceDescription d = describe();
        // The description is built anew for each window opened, so windows share no description.
        // The function is captured by value because the list it comes from is gone once this
        // routine returns, while the registered maker is called later.
        RegisterForm(d.name, [describe] { return new ReferenceWindow(describe()); });
    }
    // The line items window is not in the list above and brings its own registration.
    RegisterLineItemsWindow();
}

} // namespace qv::reference
