// The organisation's tables: accounts, fund codes, accounting periods,
// demographic areas and offices, each a description of the reference engine.

#include "OrganisationWindows.h"

#include "core/ErrorHandler.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/ShellHelpers.h"
#include "organisation/frmCompany.h"
#include "platform/Twips.h"
#include "records/AddressOpener.h"
#include "records/RecordPage.h"
#include "reference/PanelInputs.h"
#include "reference/ReferenceWindow.h"
#include "toolkit/forms/ComboLists.h"

#include <QPushButton>

namespace qv::organisation
{

using namespace reference;
using records::BlankText;
using records::InputKind;

namespace
{

// The two event names are the same for every window; only the names they lead to differ in
// spelling. For frmAccountPeriod, a click leads to "frmAccountPeriod-Listview_Click".
QMap<QString, QString> listSources(const QString& window, const QString& click,
                                   const QString& keyUp)
{
    return {{QStringLiteral("Listview1_Click"), window + QLatin1Char('-') + click},
            {QStringLiteral("Listview1_KeyUp"), window + QLatin1Char('-') + keyUp}};
}

} // namespace

// The account number is typed by the user, so it is a visible input with a wording for duplicates.
// The tables with a hidden key set neither.
ReferenceDescription AccountsDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmAccounts");
    d.caption = QStringLiteral("Accounts");
    d.table = QStringLiteral("accounts");
    d.keyColumn = QStringLiteral("account_number");
    d.keyKind = KeyKind::Typed;
    // Ends in a blank because it is the beginning of a message and not the whole of it.
    d.duplicateWording = QStringLiteral("Account number ");
    // Places are in twips, as for the address buttons of the offices. The number at the start of
    // each input counts within its kind, not down the page: texts have a series of their own,
    // while lookup and table inputs share one, so here the lookup is 0 and the table input 1. A
    // number used twice within a series would make two inputs answer to the same name.
    d.panel = Panel(
        QStringLiteral("frmAccountsPanel"), 6495, 3120,
        {TextInput(0, d.keyColumn, QStringLiteral("Account #"), QRect(2235, 0, 2280, 330), 15),
         TextInput(1, QStringLiteral("account_name"), QStringLiteral("Account Name:"),
                   QRect(2235, 401, 4245, 330), 40),
         LookupInput(0, QStringLiteral("account_type"), QStringLiteral("Account Type:"),
                     QRect(2235, 795, 4245, 300), 33),
         TableInput(1, QStringLiteral("doc_reference"), QStringLiteral("Doc. Reference:"),
                    QRect(2235, 1170, 4245, 300), ComboDocReferences),
         TextInput(2, QStringLiteral("description"), QStringLiteral("Account Description:"),
                   QRect(2235, 1545, 4245, 1485), 255, true)},
        BlankText::AsTyped, {InputKind::Text, 0});
    // The key is the first thing to type, so the focus goes to text input 0, the account number.
    d.focusInput = {InputKind::Text, 0};
    // The first column has a heading but no field, unlike the columns after it. This holds for
    // each description here, and the key column is named separately above.
    d.columns = {{QStringLiteral("Account Number")},
                 {QStringLiteral("Account Name"), QStringLiteral("account_name")},
                 {QStringLiteral("Account Description"), QStringLiteral("description"),
                  CellForm::OneLineCut}};
    d.designSize = QSize(6765, 5910);
    d.sources.window = d.name;
    return d;
}

// Built like the accounts, with a typed key. The table and its key column have the same name, so a
// change to one of the two strings must not be carried over to the other by mistake.
ReferenceDescription FundCodesDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmFundCode");
    d.caption = QStringLiteral("Fund Codes");
    d.table = QStringLiteral("fund_code");
    d.keyColumn = QStringLiteral("fund_code");
    d.keyKind = KeyKind::Typed;
    d.duplicateWording = QStringLiteral("Fund code ");
    // Two lookups take the numbers 0 and 1 of the shared series, so the table input follows with
    // 2.
    d.panel = Panel(
        QStringLiteral("frmFundCodePanel"), 6735, 4065,
        {TextInput(0, d.keyColumn, QStringLiteral("Fund Code:"), QRect(1950, 15, 2415, 330), 15),
         TextInput(1, QStringLiteral("fund_name"), QStringLiteral("Fund Name:"),
                   QRect(1950, 465, 4725, 330), 40),
         LookupInput(0, QStringLiteral("fund_type"), QStringLiteral("Fund Type:"),
                     QRect(1950, 915, 4725, 300), 32),
         LookupInput(1, QStringLiteral("fund_source"), QStringLiteral("Fund Source:"),
                     QRect(1950, 1320, 4725, 300), 35),
         TableInput(2, QStringLiteral("doc_reference"), QStringLiteral("Doc. Reference:"),
                    QRect(1950, 1740, 4725, 300), ComboDocReferences),
         TextInput(2, QStringLiteral("fund_description"), QStringLiteral("Fund Description:"),
                   QRect(1950, 2160, 4725, 1800), 255, true)},
        BlankText::AsTyped, {InputKind::Text, 0});
    d.focusInput = {InputKind::Text, 0};
    d.columns = {{QStringLiteral("Fund Code")},
                 {QStringLiteral("Fund Name"), QStringLiteral("fund_name")},
                 {QStringLiteral("Fund Description"), QStringLiteral("fund_description"),
                  CellForm::OneLine}};
    d.designSize = QSize(7050, 6525);
    d.sources.window = d.name;
    // Only the add button needs an entry of its own, as its name is written without the "frm" that
    // the window's name has.
    d.sources.overrides = {
        {QStringLiteral("cmdAdd_Click"), QStringLiteral("FundCode-cmdAdd_Click")}};
    return d;
}

// The key is hidden here, so there is no wording for duplicates and no input named for the focus.
ReferenceDescription AccountingPeriodsDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmAccountPeriod");
    d.caption = QStringLiteral("Accounting Periods");
    d.table = QStringLiteral("accounting_periods");
    d.keyColumn = QStringLiteral("accounting_period");
    // The visible texts start at 1, leaving out 0, which is the key's number where the key is
    // typed. The dates are a kind of their own and count from 0 again.
    d.panel = Panel(QStringLiteral("frmAccountPeriodPanel"), 6180, 1605,
                    {HiddenKey(d.keyColumn),
                     TextInput(1, QStringLiteral("period_name"), QStringLiteral("Period Name:"),
                               QRect(1440, 60, 4680, 315), 40),
                     OtherInput(InputKind::Date, 0, QStringLiteral("beginning_date"),
                                QStringLiteral("Begin Date:"), QRect(1440, 450, 1950, 300)),
                     OtherInput(InputKind::Date, 1, QStringLiteral("ending_date"),
                                QStringLiteral("End Date:"), QRect(1440, 825, 1950, 300)),
                     TextInput(2, QStringLiteral("remarks"), QStringLiteral("Remarks:"),
                               QRect(1440, 1200, 4680, 315), 60)},
                    BlankText::AsTyped);
    d.columns = {
        {QStringLiteral("Account Period ")},
        {QStringLiteral("Period Name"), QStringLiteral("period_name")},
        {QStringLiteral("Begin Date"), QStringLiteral("beginning_date"), CellForm::ShortDate},
        {QStringLiteral("End Date"), QStringLiteral("ending_date"), CellForm::ShortDate},
        {QStringLiteral("Remarks"), QStringLiteral("remarks"), CellForm::OneLine}};
    d.designSize = QSize(6720, 4815);
    d.sources.window = d.name;
    // This window's names are spelled "Listview_Click" and "ListView_KeyUp", without the 1 found
    // in the offices' names, and have to stay exactly so.
    d.sources.overrides =
        listSources(d.name, QStringLiteral("Listview_Click"), QStringLiteral("ListView_KeyUp"));
    return d;
}

// The inputs are collected in a vector first, because the eight area lookups between the
// description and the remarks come from a loop.
ReferenceDescription DemographicAreasDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmDemographic");
    d.caption = QStringLiteral("Demographic Areas");
    d.table = QStringLiteral("demographic_areas");
    d.keyColumn = QStringLiteral("demographic_area");
    std::vector<records::InputSpec> inputs = {
        HiddenKey(d.keyColumn),
        TextInput(1, QStringLiteral("area_name"), QStringLiteral("Area Name:"),
                  QRect(2100, 15, 4650, 315), 40),
        TextInput(2, QStringLiteral("area_description"), QStringLiteral("Area Description:"),
                  QRect(2100, 405, 4650, 930), 255, true)};
    struct Area {
        const char* column;
        const char* caption;
        int type;
    };
    // The order of the rows decides both the number of each lookup and its place on the page.
    // Moving a row therefore moves the input and renumbers it; a new one is best added at the end.
    const Area areas[] = {{"region", "Region:", 28},
                          {"state", "State:", 40},
                          {"county", "County:", 22},
                          {"city", "City:", 38},
                          {"district", "District:", 25},
                          {"house_district", "House District:", 36},
                          {"senate_district", "Senate District:", 26},
                          {"other_district", "Other District:", 27}};
    // The 8 has to match the rows of the table above. Each lookup sits 375 below the last: Region
    // at 1410, the eighth at 1410 + 375 * 7 = 4035. That one ends at 4335, just above the remarks
    // at 4410, so a ninth would need the remarks and the panel's height moved as well.
    for (int i = 0; i < 8; ++i)
        inputs.push_back(LookupInput(i, QLatin1String(areas[i].column),
                                     QLatin1String(areas[i].caption),
                                     QRect(2100, 1410 + 375 * i, 4650, 300), areas[i].type));
    inputs.push_back(TextInput(3, QStringLiteral("remarks"), QStringLiteral("Remarks:"),
                               QRect(2100, 4410, 4650, 315), 60));
    // The vector is handed over here and must not be used afterwards.
    d.panel = Panel(QStringLiteral("frmDemographicPanel"), 6945, 4890, std::move(inputs),
                    BlankText::AsTyped);
    // The list shows none of the eight areas; they are seen only on the page.
    d.columns = {
        {QStringLiteral("Demographic Area")},
        {QStringLiteral("Area Name"), QStringLiteral("area_name")},
        {QStringLiteral("Area Description"), QStringLiteral("area_description"), CellForm::OneLine},
        {QStringLiteral("Remarks"), QStringLiteral("remarks")}};
    d.designSize = QSize(7185, 6795);
    d.sources.window = d.name;
    d.sources.overrides = {
        {QStringLiteral("cmdAdd_Click"), QStringLiteral("Demographic-cmdAdd_Click")}};
    return d;
}

// Puts a button beside each of two text inputs, one for mail and one for a web address. The button
// serves as the caption of its input and opens what the input holds. The page must already be
// built, since the inputs are looked up on it.
void AddAddressButtons(records::RecordPage& page, int emailInput, int urlInput,
                       const QRect& emailButton, const QRect& urlButton)
{
    struct Link {
        int input;
        QRect place;
        const char* caption;
        bool mail;
    };
    // The position in this table gives the button's number: cmdButton(0) is mail and cmdButton(1)
    // the web address.
    const Link links[] = {{emailInput, emailButton, "E-mail Address", true},
                          {urlInput, urlButton, "Web URL", false}};
    for (int i = 0; i < 2; ++i) {
        const Link& l = links[i];
        // An input the page does not have is passed over without a button. The other one keeps its
        // number, so the web button is cmdButton(1) even when there is no mail input.
        QWidget* input = page.input(InputKind::Text, l.input);
        if (!input)
            continue;
        // Sharing the input's parent puts the button in the same coordinates as the input, and
        // lets Qt delete it together with the page's other controls.
        auto* button = new QPushButton(QLatin1String(l.caption), input->parentWidget());
        button->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        button->setAccessibleName(QLatin1String(l.caption));
        button->setGeometry(twips(l.place.x()), twips(l.place.y()), twips(l.place.width()),
                            twips(l.place.height()));
        // The button can be reached with Tab, but a mouse click does not take the focus away from
        // the input being edited.
        button->setFocusPolicy(Qt::TabFocus);
        // In the input's font, as every control of the page: not the frame's
        // bold, underlined caption font.
        button->setFont(input->font());
        // The input has no caption text of its own, so a screen reader is given the button's.
        input->setAccessibleName(QLatin1String(l.caption));
        // Copied out of the table because the table ends with this function, while the click comes
        // later.
        const bool mail = l.mail;
        const int index = l.input;
        // The click handler keeps this pointer, so the page has to live as long as the button. The
        // connection itself ends when the button is destroyed.
        records::RecordPage* p = &page;
        QObject::connect(button, &QPushButton::clicked, button, [p, mail, index] {
            // Read at the time of the click, so the button opens what is in the input now, saved
            // or not.
            const QString text = p->inputText({InputKind::Text, index});
            SkipOnFailure([&] {
                // Mail goes through the one opener every page's mail button
                // uses; the web address is handed on as typed.
                if (mail)
                    records::OpenAddress(records::AddressKind::Mail, text);
                else
                    ShellExecuteFile(QStringLiteral("open"), text);
            });
        });
    }
}

// The only description here that adds controls of its own once the window is built. The numbers of
// its inputs do not follow their order on the page: the office manager is table input 3 but comes
// second.
ReferenceDescription OfficesDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmOffice");
    d.caption = QStringLiteral("Offices");
    d.table = QStringLiteral("offices");
    d.keyColumn = QStringLiteral("office");
    // Four inputs have an empty caption. State and zip stand in the row captioned "City, State
    // Zip:", and the e-mail and web inputs get buttons in place of captions from the step after
    // building.
    d.panel =
        Panel(QStringLiteral("frmOfficePanel"), 6780, 4620,
              {HiddenKey(d.keyColumn),
               TextInput(1, QStringLiteral("office_name"), QStringLiteral("Office Name:"),
                         QRect(1845, 15, 4905, 315), 50),
               TableInput(3, QStringLiteral("office_manager_id"), QStringLiteral("Office Manager:"),
                          QRect(1845, 407, 4905, 300), ComboUsers),
               OtherInput(InputKind::Phone, 1, QStringLiteral("office_phone"),
                          QStringLiteral("Office Phone #"), QRect(1845, 785, 1860, 300)),
               TextInput(2, QStringLiteral("office_phone_ext"), QStringLiteral("Extension:"),
                         QRect(4890, 785, 1845, 315), 5),
               TextInput(3, QStringLiteral("mail_stop"), QStringLiteral("Mail Stop:"),
                         QRect(1845, 1155, 1860, 300), 10),
               OtherInput(InputKind::Phone, 0, QStringLiteral("fax"), QStringLiteral("Fax #"),
                          QRect(4890, 1155, 1860, 300)),
               TextInput(4, QStringLiteral("address"), QStringLiteral("Address:"),
                         QRect(1845, 1540, 4905, 315), 50),
               TextInput(5, QStringLiteral("city"), QStringLiteral("City, State Zip:"),
                         QRect(1845, 1920, 2325, 315), 20),
               LookupInput(0, QStringLiteral("state"), QString(), QRect(4290, 1920, 915, 300), 78),
               TextInput(6, QStringLiteral("zip"), QString(), QRect(5325, 1920, 1425, 315), 10),
               TableInput(1, QStringLiteral("account_number"), QStringLiteral("Account:"),
                          QRect(1845, 2310, 4905, 300), ComboAccounts),
               TableInput(2, QStringLiteral("fund_code"), QStringLiteral("Fund Code:"),
                          QRect(1845, 2670, 4905, 300), ComboFundCodes),
               TextInput(7, QStringLiteral("e_mail"), QString(), QRect(1845, 3030, 4905, 315), 60),
               TextInput(8, QStringLiteral("url"), QString(), QRect(1845, 3405, 4905, 315), 60),
               TextInput(9, QStringLiteral("remarks"), QStringLiteral("Remarks:"),
                         QRect(1845, 3795, 4905, 735), 60, true)},
              BlankText::AsTyped);
    d.columns = {
        {QString()},
        {QStringLiteral("Office Name"), QStringLiteral("office_name")},
        {QStringLiteral("Office Phone No."), QStringLiteral("office_phone"), CellForm::Phone},
        {QStringLiteral("Extension"), QStringLiteral("office_phone_ext")},
        {QStringLiteral("E-mail Address"), QStringLiteral("e_mail")}};
    d.designSize = QSize(7110, 6645);
    // Set only for this window; the other descriptions leave the default.
    d.focusOnClear = false;
    d.sources.window = d.name;
    d.sources.overrides =
        listSources(d.name, QStringLiteral("Listview1_Click"), QStringLiteral("Listview1_Keyup"));
    // Added after the assignment above, which replaces the whole map and would drop an entry made
    // before it.
    d.sources.overrides.insert(QStringLiteral("cmdAdd_Click"),
                               QStringLiteral("Office-cmdAdd_Click"));
    // 7 and 8 are the text numbers of e_mail and url in the panel above and have to change with
    // them. The buttons run from 150 to 1785, just left of the inputs at 1845, and start 15 below
    // the top of each.
    d.afterBuild = [](ReferenceWindow& w) {
        AddAddressButtons(*w.page(), 7, 8, QRect(150, 3045, 1635, 285),
                          QRect(150, 3420, 1635, 285));
    };
    return d;
}

// Makes each window known by its name, together with a function that builds it when it is opened.
void RegisterOrganisationWindows()
{
    const std::vector<std::function<ReferenceDescription()>> windows = {
        AccountsDescription, FundCodesDescription, AccountingPeriodsDescription,
        DemographicAreasDescription, OfficesDescription};
    // The description is built once here just for its name, and again on each opening, so every
    // window gets a fresh one and no window can change another's.
    for (const auto& describe : windows) {
        const ReferenceDescription d = describe();
        // The function is captured by value, because the list it comes from is gone when this
        // method returns.
        RegisterForm(d.name, [describe] { return new ReferenceWindow(describe()); });
    }
    // The company has a window class of its own instead of a description, so it is registered
    // apart from the loop.
    RegisterForm(QStringLiteral("frmCompany"), [] { return new frmCompany; });
}

} // namespace qv::organisation
