// The correspondence window: one description of the reference engine. The
// panel binds text, date, telephone and list inputs in that order, so the
// statement names the columns in the same order.

#include "frmCorresTracking.h"

#include "core/loader/WindowLoader.h"
#include "reference/PanelInputs.h"
#include "reference/ReferenceWindow.h"
#include "toolkit/forms/ComboLists.h"

namespace qv::correspondence
{

using namespace reference;
using records::BlankText;
using records::ComboFill;
using records::ComboSource;
using records::InputKind;
using records::InputSpec;

namespace
{

// Positions and sizes share one unit with the panel size below. The wide inputs end at 1905 + 6420
// = 8325, the same edge as the right-hand dates at 6720 + 1605, inside the panel's 8430.
constexpr int kLeft = 1905;  // the left column of inputs
constexpr int kRight = 6720; // the dates on the right
constexpr int kDateWidth = 1605;
// Used for both the status input and its list fill; the two must name the same lookup type.
constexpr int kStatusLookup = 74; // "Status (Correspondence Tracking)"

// Labels stand right-aligned in the room left of their inputs, so that no
// font makes them run into the input or off the panel.
InputSpec labelled(InputSpec s, int labelLeft)
{
    // The label ends 75 before the input. For an input at 1905 with labelLeft 0 it runs from 0 to
    // 1830; for a date at 6720 with labelLeft 5250 it is 1395 wide. labelLeft must stay below the
    // input's left edge minus 75, or the width turns negative.
    const int right = s.geometry.x() - 75;
    s.labelGeometry = QRect(labelLeft, s.geometry.y() + 30, right - labelLeft, 285);
    return s;
}

// The index counts within one kind, so Date 0, Phone 0 and Combo 0 are different inputs. The dates
// do not stand on the panel in index order, and code that addresses an input by kind and index
// depends on these numbers.
InputSpec date(int index, const char* column, const char* caption, int left, int top)
{
    return OtherInput(InputKind::Date, index, QLatin1String(column), QLatin1String(caption),
                      QRect(left, top, kDateWidth, 315));
}

// Telephones stand only in the left column, so there is no left parameter.
InputSpec phone(int index, const char* column, const char* caption, int top)
{
    return OtherInput(InputKind::Phone, index, QLatin1String(column), QLatin1String(caption),
                      QRect(kLeft, top, 1785, 315));
}

// The defaults fit an input of one line; the item description passes 660 and true for several
// lines.
InputSpec text(int index, const char* column, const char* caption, int left, int top, int width,
               int maxLength, int height = 315, bool multiLine = false)
{
    return TextInput(index, QLatin1String(column), QLatin1String(caption),
                     QRect(left, top, width, height), maxLength, multiLine);
}

} // namespace

// Builds a new description at each call and returns it by value, so a caller can change its copy,
// for example by adding a beforeWrite hook, without touching other windows.
ReferenceDescription CorrespondenceDescription()
{
    ReferenceDescription d;
    d.name = QStringLiteral("frmCorresTracking");
    d.caption = QStringLiteral("Correspondence Tracking");
    d.table = QStringLiteral("correspondence_tracking");
    d.keyColumn = QStringLiteral("correspondence_number");
    d.keyKind = KeyKind::NextNumber;

    // The three combos are numbered 0 to 2, and the fills further down refer to them by these
    // numbers.
    InputSpec status = LookupInput(0, QStringLiteral("status"), QStringLiteral("Status:"),
                                   QRect(kLeft, 2400, 3240, 300), kStatusLookup);
    InputSpec assigned =
        TableInput(1, QStringLiteral("assigned_to_id"), QStringLiteral("Assigned To:"),
                   QRect(kLeft, 2790, 3225, 300), ComboUsers);
    InputSpec owner = OtherInput(InputKind::Combo, 2, QStringLiteral("owner_id"),
                                 QStringLiteral("Owner:"), QRect(kLeft, 4365, 3390, 300));
    // The source argument is the index of the combo to copy, here 1 for Assigned To. That list has
    // to be filled before this one, which is why the owner comes last in comboFills.
    owner.source = ComboSource::CopyOf;
    owner.sourceArg = 1;

    // In the order of the Tab key: row by row, left before right.
    d.panel = Panel(
        QStringLiteral("frmCorresTrackingPanel"), 8430, 5175,
        {HiddenKey(d.keyColumn),
         labelled(text(1, "item_name", "Item Name:", kLeft, 45, 6420, 40), 0),
         labelled(
             text(2, "item_description", "Item Description:", kLeft, 452, 6420, 255, 660, true), 0),
         labelled(text(3, "received_from", "Received From:", kLeft, 1204, 3195, 30), 0),
         labelled(date(0, "date_received", "Date Received:", kRight, 1204), 5250),
         labelled(phone(0, "rec_from_phone", "Received Phone #", 1605), 0),
         labelled(text(4, "rec_from_phone_ext", "Extension:", 4905, 1605, 1140, 5), 3750),
         labelled(date(1, "date_reply_due", "Reply Due:", kLeft, 2010), 0),
         labelled(date(5, "date_reply_mailed", "Date Reply Mailed:", kRight, 2010), 3600),
         labelled(status, 0),
         labelled(date(2, "status_date", "Status Date:", kRight, 2400), 5250),
         labelled(assigned, 0),
         labelled(date(3, "assigned_due_date", "Assigned Due:", kRight, 2790), 5250),
         labelled(date(6, "last_followup_date", "Last Follow-up:", kLeft, 3180), 0),
         labelled(date(4, "date_recvd_frm_assigned", "Date Received From Assigned:", kRight, 3180),
                  3600),
         labelled(text(5, "contact", "Contact:", kLeft, 3571, 4095, 30), 0),
         labelled(phone(1, "contact_phone", "Contact Phone #", 3975), 0),
         labelled(text(6, "contact_phone_ext", "Extension:", 4905, 3975, 1140, 5), 3750),
         labelled(owner, 0),
         labelled(date(7, "tickler_date", "Tickler Date:", kRight, 4365), 5250),
         labelled(text(7, "remarks", "Remarks:", kLeft, 4770, 6420, 60), 0)},
        BlankText::AsTyped);
    // The owner list is a copy of the freshly filled Assigned To list.
    d.panel.comboFills = {ComboFill{0, ComboSource::Lookup, kStatusLookup},
                          ComboFill{1, ComboSource::Table, ComboUsers},
                          ComboFill{2, ComboSource::CopyOf, 1}};

    // The order here sets the column numbers of the list, counted from 0. Column 0 has no heading
    // and carries the key. Column 4 joins telephone and extension, and column 5 shows the text
    // that combo 0 has for the stored status, for example "Open" for 3.
    d.columns = {
        {QString()},
        {QStringLiteral("Item Name"), QStringLiteral("item_name")},
        {QStringLiteral("Date Received"), QStringLiteral("date_received"), CellForm::ListDate},
        {QStringLiteral("Received From"), QStringLiteral("received_from")},
        {QStringLiteral("Received From Phone"), QStringLiteral("rec_from_phone"),
         CellForm::PhoneWithExtension, -1, -1, false, QStringLiteral("rec_from_phone_ext")},
        {QStringLiteral("Status"), QStringLiteral("status"), CellForm::ComboText, 0}};
    d.designSize = QSize(8820, 7320);
    // When another user has already stored the number just drawn, the save goes on with the next
    // one instead of failing.
    d.retakeTakenNumber = true;
    // With unsaved edits on the panel, the user is asked whether to save them before another item
    // is shown.
    d.askBeforeShowing = true;
    // Copies the name, so it has to come after d.name is set.
    d.sources.window = d.name;
    return d;
}

// Registers a way to make the window and opens none. It must run before the window is loaded by
// name, and every load builds its own description.
void RegisterCorrespondenceWindow()
{
    RegisterForm(QStringLiteral("frmCorresTracking"),
                 [] { return new ReferenceWindow(CorrespondenceDescription()); });
}

} // namespace qv::correspondence
