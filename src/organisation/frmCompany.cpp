/*
 * Shows the first row of the company table in a fixed-size tool window and writes edits back
 * through one record set that stays open until the window closes. CompanyPage describes the
 * inputs, the constructor builds the page and buttons from it, and Form_Load fills them last. An
 * edit on the page raises Change, which reaches changedByUser and sets changed_; saving and
 * closing both decide by that mark. Code that fills the page itself has to keep the mark
 * untouched, either through filling_ or by putting the old value back.
 */
#include "frmCompany.h"

#include "OrganisationWindows.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ProgramStyle.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "records/RecordPage.h"
#include "records/SaveAndClose.h"
#include "reference/PanelInputs.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>

namespace qv::organisation
{

using records::InputKind;
using namespace reference;

namespace
{

// company_name has to stay the first column, because Form_Load reads value(0) as the name under
// which the row is found again. The order makes the lowest name the one shown if the table holds
// several rows.
const char* const kSelect =
    "select company_name, contracts_manager, contracts_manager_phone_ext, division, section, "
    "address, city, zip, toll_free_extension, e_mail, url, TIN, contracts_manager_phone, phone, "
    "fax, toll_free, state from company order by company_name";

} // namespace

// Indexes count separately for each kind of input, so text 0, phone 0 and look-up 0 stand side by
// side. Other code here relies on text 0 being the name and 9 and 10 the addresses; renumber them
// together.
records::PageDescription CompanyPage()
{
    auto text = [](int i, const char* column, const char* caption, QRect place, int length) {
        return TextInput(i, QLatin1String(column), QLatin1String(caption), place, length);
    };
    auto phone = [](int i, const char* column, const char* caption, QRect place) {
        return OtherInput(InputKind::Phone, i, QLatin1String(column), QLatin1String(caption),
                          place);
    };
    records::PageDescription d =
        Panel(QStringLiteral("frmCompanyPanel"), 6795, 4755,
              {text(0, "company_name", "Company Name:", {2235, 105, 4410, 315}, 50),
               text(1, "contracts_manager", "Contract's Manager:", {2235, 465, 4410, 315}, 30),
               phone(0, "contracts_manager_phone", "Manager Phone #", {2235, 855, 1800, 300}),
               text(2, "contracts_manager_phone_ext", "Ext:", {4830, 855, 1800, 315}, 5),
               text(3, "division", "Division:", {2235, 1275, 4410, 315}, 50),
               text(4, "section", "Section:", {2235, 1650, 4410, 315}, 50),
               text(5, "address", "Address:", {2235, 2010, 4410, 315}, 50),
               text(6, "city", "City, State Zip:", {2235, 2385, 1965, 315}, 20),
               LookupInput(0, QStringLiteral("state"), QString(), {4275, 2385, 900, 300}, 78),
               text(7, "zip", "", {5265, 2385, 1380, 315}, 10),
               phone(1, "phone", "Phone #", {2235, 2865, 1800, 300}),
               phone(2, "fax", "Fax #", {4830, 2865, 1800, 300}),
               phone(3, "toll_free", "Toll-Free Phone #", {2235, 3210, 1800, 300}),
               text(8, "toll_free_extension", "Ext:", {4830, 3210, 1800, 315}, 5),
               text(9, "e_mail", "", {2235, 3570, 4410, 315}, 60),
               text(10, "url", "", {2235, 3930, 4410, 315}, 60),
               text(11, "TIN", "TIN #", {2235, 4305, 2325, 315}, 15)},
              records::BlankText::AsTyped, {InputKind::Text, 0});
    return d;
}

frmCompany::frmCompany(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(QStringLiteral("Company"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    // In twips: the panel is 4755 high and starts at 45, so it ends at 4800, above the buttons,
    // which reach from 4980 to 5445 within 5535.
    setFixedSize(twips(6900), twips(5535));

    page_ = new records::RecordPage(CompanyPage(), this);
    page_->setObjectName(QStringLiteral("fraControls"));
    page_->move(twips(60), twips(45));
    if (QGroupBox* box = page_->frame(0))
        MakeBorderless(box);
    // Text boxes 9 and 10 have empty captions in CompanyPage to leave room for these buttons,
    // which end at 525 + 1635 = 2160, just left of the inputs at 2235.
    AddAddressButtons(*page_, 9, 10, QRect(525, 3600, 1635, 285), QRect(525, 3960, 1635, 285));
    connect(page_, &records::PageControl::Change, this, &frmCompany::changedByUser);

    cmdModify_ = new QPushButton(QStringLiteral("Modify  "), this);
    cmdModify_->setObjectName(QStringLiteral("cmdModify"));
    cmdModify_->setAccessibleName(QStringLiteral("Modify"));
    cmdModify_->setGeometry(twips(3825), twips(4980), twips(1305), twips(465));
    cmdClose_ = new QPushButton(QStringLiteral("Close  "), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAccessibleName(QStringLiteral("Close"));
    cmdClose_->setGeometry(twips(5445), twips(4980), twips(1305), twips(465));
    connect(cmdModify_, &QPushButton::clicked, this, &frmCompany::cmdModify_Click);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { records::CloseWhenIdle(this); });
    // Comes last because loading uses page_ and cmdModify_, and may end by asking for the window
    // to be closed.
    Form_Load();
}

frmCompany::~frmCompany()
{
    // An exception leaving a destructor would end the program, so the call runs inside
    // SkipOnFailure.
    SkipOnFailure([] { RefreshTabs(); });
}

void frmCompany::Form_Load()
{
    ErrorScope es(QStringLiteral("frmCompany-Form_Load"));
    try {
        es.at(10);
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
        es.at(20);
        rs_ = BuildRecordSet(QLatin1String(kSelect), false, true, true, QStringLiteral("company"));
        if (!rs_) {
            MsgBox(QStringLiteral("Error Retrieving Data from the following Table: company\r\n"
                                  "Unloading Form."),
                   vbCritical | vbOKOnly, QStringLiteral("Error"));
            // loaded_ is still false here, so closeEvent lets the window go without asking about
            // changes.
            records::CloseWhenIdle(this);
            return;
        }
        es.at(30);
        // Filling the inputs can raise Change as typing does; while this is set, changedByUser
        // ignores it.
        filling_ = true;
        if (rs_->recordCount() == 0) {
            page_->Clear();
        } else {
            rs_->moveFirst();
            page_->SetForm(*rs_);
            // Kept apart from the input because the user may edit the name, and the row must then
            // still be found by the old one.
            shownName_ = TextForm(rs_->value(0));
            hasRow_ = true;
        }
        filling_ = false;
        loaded_ = true;
        changed_ = false;
        cmdModify_->setEnabled(false);
    } catch (...) {
        // Left set after a failure, this would make changedByUser ignore each later edit.
        filling_ = false;
        es.report();
    }
}

void frmCompany::changedByUser()
{
    if (filling_)
        return;
    changed_ = true;
    cmdModify_->setEnabled(true);
}

bool frmCompany::RefreshComboLists(int iType)
{
    // Type 2 needs no work here; other types refill the page's lists, of which the state combo is
    // the only one.
    if (iType == 2)
        return true;
    // The refill keeps the chosen state and is no edit.
    const bool changed = changed_;
    page_->RefreshComboLists(1);
    // filling_ is not set during the refill, so Change may have marked the window; the mark and
    // the button return to their earlier state.
    changed_ = changed;
    cmdModify_->setEnabled(changed_);
    return true;
}

// Runs from the button and, through MayClose, from closeEvent. A missing name or a failed write
// leaves changed_ set, and that is how the closing code can tell that nothing was stored.
void frmCompany::cmdModify_Click()
{
    ErrorScope es(QStringLiteral("frmCompany-cmdModify_Click"));
    try {
        if (!changed_ || !rs_)
            return;
        es.at(10);
        // A name of blanks alone counts as missing. The check comes before the question, so the
        // user is not asked about a save that cannot happen.
        if (page_->inputText({InputKind::Text, 0}).trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Company Name is required to be filled in."),
                   vbInformation | vbOKOnly, QStringLiteral("Missing Value"));
            if (QWidget* name = page_->input(InputKind::Text, 0); name && name->isVisible())
                name->setFocus(Qt::OtherFocusReason);
            return;
        }
        es.at(20);
        if (!records::AskToSave(
                QStringLiteral("Do you wish to save changes to the Company information?"))) {
            // After No the typed text stays in the inputs; changed_ is given up only while
            // SavePrompt is set.
            if (SavePrompt)
                changed_ = false;
            return;
        }
        es.at(30);
        // The row shown, found again by its stored name; none yet: a new one.
        const bool found = hasRow_ && rs_->findKey(QStringLiteral("company_name"), shownName_);
        // A row that was shown but is no longer found under shownName_ is added again as well.
        if (!found)
            rs_->addNew();
        page_->SetRS(*rs_);
        es.at(40);
        try {
            rs_->update();
        } catch (...) {
            // Drops the pending row so that a later attempt starts afresh. A failure of this step
            // must not replace the first error, which goes on to the outer handler with changed_
            // still set.
            SkipOnFailure([this] { rs_->cancelUpdate(); });
            throw;
        }
        es.at(50);
        page_->MarkStored();
        // Set before the requery: renamed from O'Neil to Acme, the row is found as Acme next time,
        // even if the requery fails.
        shownName_ = page_->inputText({InputKind::Text, 0});
        hasRow_ = true;
        rs_->requery();
        changed_ = false;
        cmdModify_->setEnabled(false);
    } catch (...) {
        es.report();
    }
}

void frmCompany::closeEvent(QCloseEvent* event)
{
    if (loaded_ && !records::MayClose([this] { return changed_; }, [this] { cmdModify_Click(); },
                                      unloadMode_)) {
        event->ignore();
        return;
    }
    SkipOnFailure([this] {
        if (rs_)
            rs_->close();
        rs_.reset();
    });
    // A second close of the same window then asks nothing.
    loaded_ = false;
    event->accept();
    QWidget::closeEvent(event);
}

} // namespace qv::organisation
