/*
 * Describes the edit panel for a user account as data and supplies the SQL side that goes with it.
 * UserPanelDescription lays out the inputs and ties each to a column, UserPanelSelect fetches one
 * user's values for them, and SecurityColumns names the columns that are stored. The three have to
 * be kept in step: an input added to one usually needs its counterpart in the others.
 */
#include "UserPanel.h"

#include "records/PageRows.h"
#include "toolkit/forms/ComboLists.h"

namespace qv::admin
{

using records::FrameSpec;
using records::InputKind;
using records::PageDefaults;
using records::PageRows;

// Builds the description anew on each call. A row gives the control, its column, its label and its
// top position; the chained calls override the defaults set in `at`.
records::PageDescription UserPanelDescription()
{
    records::PageDescription d;
    d.className = QStringLiteral("ctlSecurity");
    d.pageCode = QStringLiteral("SE");
    d.width = 5730;
    d.height = 7200;
    d.labelPrefix = QStringLiteral("lblVendor");
    d.frames = {FrameSpec{QStringLiteral("fraControls"),
                          QStringLiteral("Security"),
                          QRect(0, 0, 5730, 7150),
                          {InputKind::Text, kFirstName}}};

    PageDefaults at;
    // With a width of 3855 the inputs end at 5520, inside the frame's 5730.
    at.left = 1665;
    at.labelArray = QStringLiteral("lblVendor");
    at.text = {3855, 315};
    at.combo = {3855, 315};
    at.date = {1500, 300};
    at.phone = {1500, 300};
    PageRows rows(d, at);
    // Name and contact.
    rows.add("txtInput(1)", "first_name", "User Name:", 300).maxLength(15).width(1500).untagged();
    // The three name boxes share one line: 1665 to 3165, 3210 to 3540 and 3585 to 5520, with gaps
    // of 45.
    rows.add("txtInput(2)", "mid_initial", "", 300).maxLength(1).left(3210).width(330).untagged();
    rows.add("txtInput(3)", "last_name", "", 300).maxLength(15).left(3585).width(1935);
    rows.add("txtInput(4)", "title", "Title:", 705).maxLength(40);
    rows.add("cmbLookup(0)", "user_office", "Office:", 1110).table(ComboOffices);
    rows.add("txtInput(5)", "e_mail", "", 1515).maxLength(60); // the e-mail button is its label
    rows.add("wwInput(0)", "user_phone", "Phone #", 1920);
    rows.add("txtInput(6)", "user_phone_extension", "Ext:", 1920)
        .maxLength(5)
        .left(3885)
        .width(735)
        .untagged();
    rows.add("wwInput(1)", "fax", "Fax #", 2325);
    // Login.
    rows.add("txtInput(0)", "user_id", "User ID:", 3135).maxLength(15).width(1935);
    rows.add("txtInput(8)", "password", "Password:", 3540).maxLength(15).width(1935);
    // Both password boxes name the same column. UserPanelSelect gives each a value of its own, and
    // SecurityColumns lists the column once.
    rows.add("txtInput(9)", "password", "Confirm Password:", 3945).maxLength(15).width(1935);
    rows.add("cmbLookup(3)", "security_level", "Security Level :", 4350).labelName("lblDisplay(0)");
    // Status.
    rows.add("cmbLookup(1)", "status", "Status:", 5160).lookup(76);
    rows.add("wwDate(0)", "status_date", "Status Date:", 5565);
    rows.add("wwDate(1)", "expiration_date", "Expiration Date:", 5970);
    rows.add("cmbLookup(2)", "supervisor_id", "Supervisor:", 6375);
    rows.add("txtInput(7)", "remarks", "Remarks:", 6780).maxLength(255);
    // Shares its top position with the remarks, which does no harm because it is hidden; it gives
    // approval_level an input on the panel.
    rows.add("cmbLookup(4)", "approval_level", "", 6780).hidden().untagged();

    // The rules lie between the groups.
    d.lines = {{QStringLiteral("Line1"), 0, 120, 5610, 2790, QStringLiteral("1")},
               {QStringLiteral("Line2"), 0, 120, 5610, 4815, QStringLiteral("1")}};
    d.keyRule = records::KeyRule::InputTrimmed;
    // The key is taken from the user ID box, while the home input is the first name, the same one
    // the frame names.
    d.keyInput = {InputKind::Text, kUserId};
    d.homeInput = {InputKind::Text, kFirstName};
    return d;
}

// Built on the first call and then shared, so the reference stays valid. It has 18 names against
// the 19 columns of UserPanelSelect, since the password confirmation is not stored.
const QStringList& SecurityColumns()
{
    static const QStringList columns{QStringLiteral("user_id"),
                                     QStringLiteral("first_name"),
                                     QStringLiteral("mid_initial"),
                                     QStringLiteral("last_name"),
                                     QStringLiteral("title"),
                                     QStringLiteral("e_mail"),
                                     QStringLiteral("user_phone_extension"),
                                     QStringLiteral("remarks"),
                                     QStringLiteral("password"),
                                     QStringLiteral("status_date"),
                                     QStringLiteral("expiration_date"),
                                     QStringLiteral("user_phone"),
                                     QStringLiteral("fax"),
                                     QStringLiteral("user_office"),
                                     QStringLiteral("status"),
                                     QStringLiteral("supervisor_id"),
                                     QStringLiteral("security_level"),
                                     QStringLiteral("approval_level")};
    return columns;
}

// The ID goes into the statement unchanged, so the caller must pass it quoted and escaped.
QString UserPanelSelect(const QString& quotedUserId)
{
    // The order is text boxes 0 to 9, the two dates, phone and fax, then lists 0 to 4. Since
    // binding is by position, moving a column here would put values into the wrong inputs.
    return QStringLiteral("select user_id, first_name, mid_initial, last_name, title, e_mail, "
                          "user_phone_extension, remarks, '' as password, '' as confirm_password, "
                          "status_date, expiration_date, user_phone, fax, user_office, status, "
                          "supervisor_id, security_level, approval_level from security "
                          "where user_id = ") +
           quotedUserId;
}

} // namespace qv::admin
